/*
 * Turns a conversation's JSON into a shared, read-only ConversationData, and supplies the enum
 * names and the bulk edits for two-person scripts. Load fetches the JSON from Resources, reads it
 * through the field codec and hands out the result only if the whole read succeeded. The bulk
 * edits change Dialogues in place and share one helper that walks every second line.
 */
#include "conversation/conversation_data.h"

#include <array>

#include "platform/load_context.h"
#include "platform/resources.h"

namespace platform {
std::span<const char* const> EnumNames<conversation::FaceMode>::Get() {
  // The names stand in the order of the enumerators, so Smile, value 4, is entry 4. A new
  // enumerator needs its name at the same position and a larger array size.
  static constexpr std::array<const char*, 5> kNames{"Normal", "Angry", "Sad", "Fear", "Smile"};
  return kNames;
}
std::span<const char* const> EnumNames<conversation::VisionAlign>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Right", "Left"};
  return kNames;
}
}  // namespace platform

namespace conversation {

namespace {
template <typename F>
void EachAt(std::vector<ConversationData::Dialogue>& lines, size_t first, F change) {
  for (size_t i = first; i < lines.size(); i += 2) change(lines[i]);
}
}  // namespace

void ConversationData::Editor_SetKesto1to2() {
  EachAt(Dialogues, 0, [](Dialogue& d) {
    d.WithoutAvatar = false;
    d.AvatarIndex = 1;
    d.Vision = VisionAlign::Right;
  });
}
void ConversationData::Editor_SetKesto1to1() {
  EachAt(Dialogues, 1, [](Dialogue& d) {
    d.WithoutAvatar = false;
    d.AvatarIndex = 0;
  });
}
void ConversationData::Editor_SetKestoLeftto1() { EachAt(Dialogues, 1, [](Dialogue& d) { d.Vision = VisionAlign::Left; }); }
void ConversationData::Editor_SetKestoRightto1() { EachAt(Dialogues, 1, [](Dialogue& d) { d.Vision = VisionAlign::Right; }); }
void ConversationData::Editor_SetKestoLeftto2() { EachAt(Dialogues, 0, [](Dialogue& d) { d.Vision = VisionAlign::Left; }); }
void ConversationData::Editor_SetKestoRightto2() { EachAt(Dialogues, 0, [](Dialogue& d) { d.Vision = VisionAlign::Right; }); }
void ConversationData::Editor_SetInvertAlign() {
  for (Dialogue& d : Dialogues) d.Vision = d.Vision == VisionAlign::Right ? VisionAlign::Left : VisionAlign::Right;
}

std::shared_ptr<const ConversationData> ConversationData::Load(platform::Resources& resources, const std::string& path,
                                                               std::string* error) {
  // Errors are gathered locally because the caller may pass a null error pointer; on success the
  // caller's string is not touched.
  std::string why;
  const platform::Json* json = resources.Data(path, &why);
  if (!json) {
    if (error) *error = why;
    return nullptr;
  }
  auto data = std::make_shared<ConversationData>();
  platform::LoadContext ctx("conversation \"" + path + "\"");
  ctx.SetAssetsRoot(&resources.root());
  // Either a false return or a problem noted in the context rejects the whole asset, so callers
  // never receive a half-read conversation.
  if (!platform::FieldCodec<ConversationData>::Read(*json, *data, ctx) || ctx.failed()) {
    if (error) *error = ctx.firstError();
    return nullptr;
  }
  // Name is not among the described fields, so it has to be set here, before the data becomes
  // const to its holders.
  data->Name = path;
  return data;
}

}  // namespace conversation
