#pragma once

// How one advert request ended, in the numbering every caller (and the analytics events) use.
// `Showed` and `Installed` count as success everywhere; no network produces `Installed`.

#include <cstdint>

namespace ads {

enum class AdShowResult : int32_t { Failed = 0, CancelledByUser = 1, Showed = 2, Installed = 3, ReachLimit = 4 };

inline bool Succeeded(AdShowResult result) { return result == AdShowResult::Showed || result == AdShowResult::Installed; }

inline const char* AdShowResultName(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed: return "Failed";
    case AdShowResult::CancelledByUser: return "CancelledByUser";
    case AdShowResult::Showed: return "Showed";
    case AdShowResult::Installed: return "Installed";
    case AdShowResult::ReachLimit: return "ReachLimit";
  }
  return "Failed";
}

}  // namespace ads
