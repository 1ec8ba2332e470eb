/*
 * Picks the picture to show; with three frames, `frame` 5 gives index 2 and -1 gives 0.
 */
#include "platform/render/framed_picture.h"

#include <algorithm>

namespace platform {

const std::string& FramedPicture::CurrentSprite() const {
  if (frames.empty()) return sprite;
  return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))];
}

}  // namespace platform
