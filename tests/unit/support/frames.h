#pragma once

// The frame lengths the tests step their worlds by, shared so that every test file means the
// same by each name.

// The game's own frame, as scripts and the headless runner step it.
inline constexpr double kFrame = 1.0 / 30;
// Frames that are exact in binary, so that sums of frames meet durations and state ends exactly.
inline constexpr double kQuarterSecondFrame = 0.25;
inline constexpr double kEighthSecondFrame = 0.125;
