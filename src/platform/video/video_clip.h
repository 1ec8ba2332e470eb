#pragma once

// A video clip is a data asset, assets/video/<Name>.json, named "video/<Name>":
//   {"fps": 12, "frameCount": 36, "firstFrame": 0, "sound": "audio/IntroVoice.wav"}
// or with the pictures listed, one per frame, in place of the count:
//   {"fps": 12, "frames": ["video/Intro/000.png", "video/Intro/001.png"]}
// Frame i of a counted clip is shown as sprite frame firstFrame + i of the screen's visual; a
// clip that lists its pictures puts them on the screen's picture (a sprite or UI image) and
// shows the i-th. "sound"
// is the clip's first (and only) audio track. Its length is frames / fps seconds. The clip is
// read through the field codecs, so an unknown key or a value of the wrong kind is reported the
// way a scene's is, naming the clip and the field.

#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

class Resources;
template <typename T>
class FieldList;

struct VideoClip {
  std::string assetPath;
  double fps = 0;
  int frameCount = 0;
  int firstFrame = 0;
  std::vector<std::string> framePictures;  // empty when the clip gives a count
  std::string sound;                       // empty when the clip is silent

  double length() const { return fps > 0 ? frameCount / fps : 0; }

  // The authored fields (assetPath is where the clip was found, not one of them).
  static void Describe(FieldList<VideoClip>& list);
};

// Reads a clip's data; false with `error` (naming the clip) when it is malformed.
bool ReadVideoClip(std::string_view assetPath, const Json& data, VideoClip* out, std::string* error);
// Loads the clip at `assetPath` from the assets folder.
bool LoadVideoClip(Resources& resources, std::string_view assetPath, VideoClip* out, std::string* error);

}  // namespace platform
