/*
 * Converts between an array of switches and its packed integer. Both indexers check the index
 * first, and Message throws, so a bad index touches no slot.
 */
#include "core/bitwise_flag.h"

#include "core/programming_fault.h"

namespace core {

void BitwiseFlag::Message(const std::string& text) { throw ProgrammingFault(text); }

void BitwiseFlag::CheckIndex(int index) {
  if (index < 0 || index >= CAPACITY) Message(std::to_string(index) + "is out of range");
}

BitwiseFlag::Slot BitwiseFlag::operator[](int index) {
  CheckIndex(index);
  return Slot(*this, index);
}

bool BitwiseFlag::operator[](int index) const {
  CheckIndex(index);
  return flags[static_cast<size_t>(index)];
}

int32_t BitwiseFlag::PowTwo(int p) {
  if (p <= 0) return 1;
  return static_cast<int32_t>(1u << p);
}

int32_t BitwiseFlag::ToInt() const {
  // All 31 slots set add up to 2147483647, the largest int32_t, so the sum cannot overflow.
  int32_t sum = 0;
  for (int i = 0; i < CAPACITY; ++i) {
    if (flags[static_cast<size_t>(i)]) sum += PowTwo(i);
  }
  return sum;
}

BitwiseFlag BitwiseFlag::FromInt(int32_t value) {
  BitwiseFlag result;
  for (int i = 0; i < CAPACITY; ++i) {
    // The value 5 sets slots 0 and 2; for -3 the remainder is -1, so nothing is set.
    result[i] = (value % 2 == 1);
    value >>= 1;  // arithmetic: a negative value stays negative
  }
  return result;
}

std::string BitwiseFlag::ToString() const {
  std::string text;
  // Room for "=" and up to ten digits.
  text.reserve(CAPACITY + 12);
  for (int i = CAPACITY - 1; i >= 0; --i) text += (*this)[i] ? '1' : '0';
  return text + "=" + std::to_string(ToInt());
}

void BitwiseFlag::ResetAll() {
  for (int i = 0; i < CAPACITY; ++i) (*this)[i] = false;
}

}  // namespace core
