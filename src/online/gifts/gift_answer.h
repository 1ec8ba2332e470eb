#pragma once

// Reading the gift service's answer, plain text line by line:
//   done                  (after trimming and lower-casing, the first line starts with "done")
//   -1                    the category number (a decimal integer)
//   500                   the item number (a decimal integer)
//   ...                   one or more reason lines, joined with "\n"
//   ---                   a line beginning with --- ends the gift
// and so on for each gift, at most ten: reading stops after the tenth. Blank lines between
// gifts and at the end are skipped; a "\r" ending a line is not part of it.
//
// An answer whose first line is not "done" holds no gifts (a code unknown or used up). An answer
// that begins with "done" and then breaks the format (a category or item line that is not a
// number, a gift with no reason, a gift not closed by --- before the text ends, a reason past
// 2,000 bytes) is malformed as a whole: none of its gifts are taken, not even those before the
// fault, since an answer broken in one place cannot be trusted in another.

#include <string>
#include <string_view>
#include <vector>

#include "online/gifts/gift_struct.h"

namespace online {

struct GiftAnswer {
  enum class Kind { Gifts, NoGifts, Malformed };
  Kind kind = Kind::NoGifts;
  std::vector<GiftStruct> gifts;  // Gifts: at least one, at most ten
  std::string problem;            // Malformed: the line and what is wrong with it, for the log
};

inline constexpr size_t kLongestGiftReason = 2000;

GiftAnswer ReadGiftAnswer(std::string_view text);

}  // namespace online
