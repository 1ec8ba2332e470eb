#pragma once

// The asked-question marks of the question sets, when the story goes back. A set's marks are kept
// for good so a script can branch on them, but a part of the story played again (an episode
// started again from the episode list, a move of the position) must offer its questions again:
// otherwise a set without a close button could never be left, and one with it would show
// nothing to ask. So every set asked at (episode, checkpoint) or later (its Episode and
// CheckPoint, multi_question_data.h) has its marks deleted, in the same stored change as the
// move itself (Episodes::StartNewEpisode, StoryData::Play) and the drop of the kept events.

#include <cstdint>

namespace platform {
class Resources;
}

namespace conversation {

// Every set under questions/ of `resources`. Returns how many marks were deleted; a set that
// cannot be read is logged and passed over.
int ResetQuestionMarksFrom(platform::Resources& resources, int32_t episode, int32_t checkpoint);
// The same over the current world's assets (nothing without a world).
int ResetQuestionMarksFrom(int32_t episode, int32_t checkpoint);

}  // namespace conversation
