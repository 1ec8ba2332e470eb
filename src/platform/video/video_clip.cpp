#include "platform/video/video_clip.h"

#include <cmath>

#include "platform/resources.h"

namespace platform {

bool ReadVideoClip(std::string_view assetPath, const Json& data, VideoClip* out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "video clip \"" + std::string(assetPath) + "\": " + why;
    return false;
  };
  if (!data.IsObject()) return fail("expected an object");
  VideoClip clip;
  clip.assetPath = std::string(assetPath);
  bool haveCount = false, havePictures = false;
  for (const auto& [key, value] : data.AsObject()) {
    if (key == "fps") {
      if (!value.IsNumber() || !std::isfinite(value.AsNumber()) || value.AsNumber() <= 0 || value.AsNumber() > 240) {
        return fail("\"fps\" must be a number of frames per second above 0 (at most 240)");
      }
      clip.fps = value.AsNumber();
    } else if (key == "frameCount") {
      if (!value.IsInteger() || value.AsNumber() < 1 || value.AsNumber() > 1e6) {
        return fail("\"frameCount\" must be a whole number of frames, at least 1");
      }
      clip.frameCount = static_cast<int>(value.AsNumber());
      haveCount = true;
    } else if (key == "firstFrame") {
      if (!value.IsInteger() || value.AsNumber() < 0 || value.AsNumber() > 1e6) {
        return fail("\"firstFrame\" must be a whole number, 0 or more");
      }
      clip.firstFrame = static_cast<int>(value.AsNumber());
    } else if (key == "frames") {
      if (!value.IsArray() || value.AsArray().empty()) return fail("\"frames\" must be a non-empty list of pictures");
      for (const Json& picture : value.AsArray()) {
        if (!picture.IsString() || !IsSafeRelativePath(picture.AsString())) {
          return fail("every entry of \"frames\" must be a picture path inside the assets folder");
        }
        clip.framePictures.push_back(picture.AsString());
      }
      havePictures = true;
    } else if (key == "sound") {
      if (!value.IsString() || (!value.AsString().empty() && !IsSafeRelativePath(value.AsString()))) {
        return fail("\"sound\" must be a clip path inside the assets folder");
      }
      clip.sound = value.AsString();
    } else {
      return fail("unknown key \"" + key + "\"");
    }
  }
  if (clip.fps <= 0) return fail("needs \"fps\"");
  if (haveCount == havePictures) return fail("needs either \"frameCount\" or \"frames\", not both");
  if (havePictures) clip.frameCount = static_cast<int>(clip.framePictures.size());
  *out = std::move(clip);
  return true;
}

bool LoadVideoClip(Resources& resources, std::string_view assetPath, VideoClip* out, std::string* error) {
  std::string why;
  const Json* data = assetPath.empty() ? nullptr : resources.Data(assetPath, &why);
  if (!data) {
    if (error) *error = "video clip \"" + std::string(assetPath) + "\": " + (why.empty() ? "no clip given" : why);
    return false;
  }
  return ReadVideoClip(assetPath, *data, out, error);
}

}  // namespace platform
