#pragma once

// A set of 31 on/off slots packed into one 32-bit integer, so a handful of switches (which
// advert systems are turned off, for one) fit in a single saved int. Slot 31 does not exist:
// the packed value stays non-negative.
//
// An index outside 0..30 is a programming fault: it throws core::ProgrammingFault with the
// message "<index>is out of range" and leaves the set as it was.

#include <array>
#include <cstdint>
#include <string>

namespace core {

class BitwiseFlag {
 public:
  static constexpr int CAPACITY = 31;

  // Writable slot handed out by the indexer; checks the index when it is made.
  class Slot {
   public:
    operator bool() const { return owner_.flags[static_cast<size_t>(index_)]; }
    Slot& operator=(bool value) {
      owner_.flags[static_cast<size_t>(index_)] = value;
      return *this;
    }

   private:
    friend class BitwiseFlag;
    Slot(BitwiseFlag& owner, int index) : owner_(owner), index_(index) {}
    BitwiseFlag& owner_;
    int index_;
  };

  Slot operator[](int index);
  bool operator[](int index) const;

  int32_t ToInt() const;
  // Slot i is set when the value's i-th bit is; a negative value gives an empty set, because
  // its remainders by 2 are never 1.
  static BitwiseFlag FromInt(int32_t value);
  // 31 characters, slot 30 first, "1" or "0" each, then "=" and ToInt().
  std::string ToString() const;
  void ResetAll();

  std::array<bool, CAPACITY> flags{};

 private:
  static int32_t PowTwo(int p);
  [[noreturn]] static void Message(const std::string& text);
  static void CheckIndex(int index);
};

}  // namespace core
