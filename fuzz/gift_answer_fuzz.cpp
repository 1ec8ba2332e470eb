// The gift service's answer, read as the gift window reads it: a list of at most ten gifts with
// sound text, no gifts, or malformed with nothing taken.

#include <string>

#include "fuzz_support.h"
#include "online/gifts/gift_answer.h"
#include "platform/utf8.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const online::GiftAnswer answer = online::ReadGiftAnswer(fuzz::Text(data, size));
  switch (answer.kind) {
    case online::GiftAnswer::Kind::Gifts:
      if (answer.gifts.empty() || answer.gifts.size() > 10) __builtin_trap();
      for (const online::GiftStruct& gift : answer.gifts) {
        if (!gift.isFull) __builtin_trap();
        // Kept in the save as it is: it must already be sound UTF-8.
        if (platform::Utf16ToUtf8(platform::Utf8ToUtf16(gift.Reason)) != gift.Reason) __builtin_trap();
      }
      break;
    case online::GiftAnswer::Kind::NoGifts:
      if (!answer.gifts.empty()) __builtin_trap();
      break;
    case online::GiftAnswer::Kind::Malformed:
      if (!answer.gifts.empty() || answer.problem.empty()) __builtin_trap();
      break;
  }
  return 0;
}
