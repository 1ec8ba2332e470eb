#pragma once

// Working space for one conversion: on the stack for the lines the game shows, on the heap
// only for long texts. Nothing is kept between calls.

#include <cstddef>
#include <memory>

namespace text::detail {

// Lines the game shows fit in this many characters without touching the heap.
inline constexpr size_t kInline = 512;

template <class T, size_t kInline>
class Buffer {
 public:
  explicit Buffer(size_t n) {
    if (n > kInline) {
      heap_ = std::make_unique_for_overwrite<T[]>(n);
      data_ = heap_.get();
    }
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  T* data() { return data_; }
  T& operator[](size_t i) { return data_[i]; }

 private:
  T inline_[kInline];
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_;
};

}  // namespace text::detail
