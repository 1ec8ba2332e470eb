/*
 * Counts dirt by kind and by order of arrival; `Allows` only reads the counts that `Added` and
 * `Removed` change.
 */
#include "levels/cleaning/dirt_counters.h"

namespace levels {

bool DirtCounters::Allows(int32_t kind, int32_t maxTotalDirtyPlaces) const {
  if (totalDirtyPlaces >= maxTotalDirtyPlaces) return false;
  // Counted before the new place, so `<= 1` admits a second and stops a third.
  if (kind == 2) return dirtyPlacesAmountType2 <= 1 && glassCleanDirtsInRow <= 1;
  if (kind == 1) return dirtyPlacesAmountType1 <= 1 && glassCleanDirtsInRow <= 1;
  return mopDirtsInRow <= 1;
}

void DirtCounters::Added(int32_t kind) {
  totalDirtyPlaces += 1;
  if (IsGlass(kind)) {
    (kind == 1 ? dirtyPlacesAmountType1 : dirtyPlacesAmountType2) += 1;
    glassCleanDirtsInRow += 1;
    mopDirtsInRow = 0;
  } else {
    glassCleanDirtsInRow = 0;
    mopDirtsInRow += 1;
  }
}

// The runs in a row stay untouched: they record arrivals, not what is still dirty.
void DirtCounters::Removed(int32_t kind) {
  if (totalDirtyPlaces > 0) totalDirtyPlaces -= 1;
  int32_t* ofKind = kind == 1 ? &dirtyPlacesAmountType1 : kind == 2 ? &dirtyPlacesAmountType2 : nullptr;
  if (ofKind && *ofKind > 0) *ofKind -= 1;
}

}  // namespace levels
