/*
 * Reads a clip in two stages: the field codec fills the struct from JSON, then CheckClip tests
 * ranges and combinations. Problems gather in one LoadContext, so several can be reported
 * together. LoadVideoClip merely fetches the data first and hands it to ReadVideoClip.
 */
#include "platform/video/video_clip.h"

#include "platform/load_context.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace platform {

namespace {

// The ranges the codecs cannot state: kinds and unknown keys are theirs, these are the clip's.
void CheckClip(const Json& data, const VideoClip& clip, LoadContext& ctx) {
  auto failAt = [&](const char* field, const std::string& why) { ctx.FailAt(std::string(".") + field, why); };
  // Presence is asked of the JSON, because in the struct an absent count looks the same as an
  // authored 0.
  const bool haveCount = data.Find("frameCount") != nullptr;
  const bool havePictures = data.Find("frames") != nullptr;
  if (!data.Find("fps")) {
    ctx.Fail("needs \"fps\"");
  } else if (clip.fps <= 0 || clip.fps > 240) {
    failAt("fps", "must be a number of frames per second above 0 (at most 240)");
  }
  // Equal flags mean both or neither were given, and both cases are refused.
  if (haveCount == havePictures) ctx.Fail("needs either \"frameCount\" or \"frames\", not both");
  if (haveCount && (clip.frameCount < 1 || clip.frameCount > 1000000)) {
    failAt("frameCount", "must be a whole number of frames, at least 1");
  }
  if (clip.firstFrame < 0 || clip.firstFrame > 1000000) failAt("firstFrame", "must be a whole number, 0 or more");
  if (havePictures && clip.framePictures.empty()) failAt("frames", "must be a non-empty list of pictures");
  for (size_t i = 0; i < clip.framePictures.size(); ++i) {
    if (!IsSafeRelativePath(clip.framePictures[i])) {
      ctx.FailAt(".frames[" + std::to_string(i) + "]", "must be a picture path inside the assets folder");
    }
  }
  if (!clip.sound.empty() && !IsSafeRelativePath(clip.sound)) failAt("sound", "must be a clip path inside the assets folder");
}

}  // namespace

void VideoClip::Describe(FieldList<VideoClip>& list) {
  list.Field("fps", &VideoClip::fps);
  list.Field("frameCount", &VideoClip::frameCount);
  list.Field("firstFrame", &VideoClip::firstFrame);
  // The key differs from the member name, and error paths such as ".frames[2]" use the key.
  list.Field("frames", &VideoClip::framePictures);
  list.Field("sound", &VideoClip::sound);
}

bool ReadVideoClip(std::string_view assetPath, const Json& data, VideoClip* out, std::string* error) {
  LoadContext ctx("video clip \"" + std::string(assetPath) + "\"");
  // Filled locally, so a failed read leaves *out as it was.
  VideoClip clip;
  if (FieldCodec<VideoClip>::Read(data, clip, ctx)) CheckClip(data, clip, ctx);
  if (ctx.failed()) {
    if (error) *error = ctx.JoinedErrors();
    return false;
  }
  clip.assetPath = std::string(assetPath);
  // The list sets the count, so length() serves both kinds: 24 pictures at 12 fps last 2 seconds.
  if (!clip.framePictures.empty()) clip.frameCount = static_cast<int>(clip.framePictures.size());
  *out = std::move(clip);
  return true;
}

bool LoadVideoClip(Resources& resources, std::string_view assetPath, VideoClip* out, std::string* error) {
  std::string why;
  // An empty path never reaches the resources; why then stays empty and the error reads "no clip
  // given".
  const Json* data = assetPath.empty() ? nullptr : resources.Data(assetPath, &why);
  if (!data) {
    if (error) *error = "video clip \"" + std::string(assetPath) + "\": " + (why.empty() ? "no clip given" : why);
    return false;
  }
  return ReadVideoClip(assetPath, *data, out, error);
}

}  // namespace platform
