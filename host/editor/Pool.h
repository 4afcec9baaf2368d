#pragma once
// Where the editor keeps its entries of one type: in blocks of many, so that a board of millions of
// objects costs no allocation per object, and freeing them all costs one release per block. A
// freed place is taken again by the next entry made. Every type kept here begins with an Entry, a
// plain struct whose first byte is its type, and has at least 16 bytes: a freed place is marked in
// its first byte and holds the link to the next freed place, so that the pool knows its live
// entries without a list of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace gorvath {

template <class T>
class Pool {
 public:
  Pool() = default;
  ~Pool() { Clear(); }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Makes an entry in a free place.
  template <class... A>
  T* Make(A&&... args) {
    void* place = free_;
    if (place != nullptr) {
      free_ = NextFree(place);
    } else {
      if (blocks_.empty() || used_ == kPerBlock) {
        blocks_.push_back(std::make_unique_for_overwrite<Block>());
        used_ = 0;
      }
      place = blocks_.back()->bytes + used_ * sizeof(T);
      ++used_;
    }
    ++live_;
    return ::new (place) T(std::forward<A>(args)...);
  }

  // Ends an entry made here; its place is taken again by a later one.
  void Free(T* entry) {
    std::destroy_at(entry);
    auto* place = reinterpret_cast<unsigned char*>(entry);
    place[0] = kFreeMark;
    std::memcpy(place + kLinkOffset, &free_, sizeof free_);
    free_ = place;
    --live_;
  }

  // Ends every entry and releases the blocks.
  void Clear() {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (std::size_t b = 0; b < blocks_.size() && live_ != 0; ++b) {
        std::size_t count = b + 1 == blocks_.size() ? used_ : kPerBlock;
        for (std::size_t i = 0; i < count; ++i) {
          unsigned char* place = blocks_[b]->bytes + i * sizeof(T);
          if (place[0] == kFreeMark) continue;
          std::destroy_at(std::launder(reinterpret_cast<T*>(place)));
          --live_;
        }
      }
    }
    blocks_.clear();
    used_ = 0;
    free_ = nullptr;
    live_ = 0;
  }

  std::size_t Live() const { return live_; }

 private:
  static_assert(sizeof(T) >= 16, "a freed place holds a mark and a link");
  static constexpr unsigned char kFreeMark = 0xFF;
  static constexpr std::size_t kLinkOffset = 8;
  // Blocks of about 256 KiB: few enough that releasing them is cheap, small enough for a test's
  // handful of objects.
  static constexpr std::size_t kPerBlock = std::max<std::size_t>(16, (256 * 1024) / sizeof(T));
  struct Block {
    alignas(T) unsigned char bytes[kPerBlock * sizeof(T)];
  };
  static void* NextFree(void* place) {
    void* next = nullptr;
    std::memcpy(&next, static_cast<unsigned char*>(place) + kLinkOffset, sizeof next);
    return next;
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t used_ = 0;  // places handed out of the last block
  void* free_ = nullptr;  // the last freed place, linking to the one freed before it
  std::size_t live_ = 0;
};

}  // namespace gorvath
