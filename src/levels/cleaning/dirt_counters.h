#pragma once

// The hall's tally of dirt, shared by all its places, and the rules that spread fresh dirt out:
// at most `maxTotalDirtyPlaces` places dirty at once, at most two dirty windows of each kind,
// and never more than two dirts of the same sort (glass or floor) in a row before the other sort
// has its turn.
//
// Place kinds: 1 and 2 are the two kinds of glass dirt, anything else is floor dirt.

#include <cstdint>

namespace levels {

struct DirtCounters {
  int32_t dirtyPlacesAmountType1 = 0;
  int32_t dirtyPlacesAmountType2 = 0;
  int32_t totalDirtyPlaces = 0;
  int32_t glassCleanDirtsInRow = 0;
  int32_t mopDirtsInRow = 0;

  static bool IsGlass(int32_t kind) { return kind == 1 || kind == 2; }

  // Whether a place of `kind` may get dirty now.
  bool Allows(int32_t kind, int32_t maxTotalDirtyPlaces) const;
  // A place of `kind` got dirty (whatever made it so: the spread, or the tutorial).
  void Added(int32_t kind);
  // A dirty place of `kind` was cleaned.
  void Removed(int32_t kind);
};

}  // namespace levels
