#pragma once

// Picking one of a few clips at random without playing the same one twice in a row: a worker
// who says the same sentence twice running sounds broken. The draw is repeated while it lands
// on the clip played last. When every choice is that clip (a list of one, or copies of the same
// file) nothing else can be said, so the repeat is played rather than silence.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/random.h"

namespace conversation {

// An index into `choices` (uniform over those that differ from `last`), or nothing when
// `choices` is empty. `last` is the value played last, if any.
template <typename T>
std::optional<size_t> PickWithoutRepeat(platform::Random& random, const std::vector<T>& choices,
                                        const std::optional<T>& last) {
  if (choices.empty()) return std::nullopt;
  const int count = static_cast<int>(choices.size());
  auto draw = [&] { return static_cast<size_t>(random.Range(0, count)); };
  size_t pick = draw();
  if (!last) return pick;
  bool anotherExists = false;
  for (const T& c : choices) anotherExists = anotherExists || !(c == *last);
  if (!anotherExists) return pick;
  while (choices[pick] == *last) pick = draw();
  return pick;
}

}  // namespace conversation
