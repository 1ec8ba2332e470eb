// The street's zones play camera clips through street_parts.h, which knows nothing of cinema/:
// this hands them the scene's clip player.

#include "cinema/cam_clip.h"
#include "cinema/cam_clip_player.h"
#include "platform/object.h"
#include "street/controller/street_parts.h"

namespace cinema {
namespace {

bool PlayClipOn(platform::Object& object, std::function<void()> end) {
  CamClip* clip = object.GetComponent<CamClip>();
  CamClipPlayer* player = CamClipPlayer::Instance();
  if (!clip || !player) return false;
  player->Play(clip, std::move(end));
  return true;
}

[[maybe_unused]] const bool kRegistered = (street::StreetParts::Register(&PlayClipOn), true);

}  // namespace
}  // namespace cinema
