#pragma once
// The editor's handles: numbers given out in increasing order, each naming one entry (a board, an
// object, a view or an iterator) until it ends. A handle is never given out twice, so a stale
// handle finds nothing. Kept in pages, so that a table of many millions grows without copying
// itself.
#include <cstdint>
#include <memory>
#include <vector>

namespace gorvath {

struct Entry;
using ObjectHandle = uint32_t;

class HandleTable {
 public:
  // The entry a handle names; none for 0, for a handle not given out and for an ended one.
  Entry* Get(ObjectHandle handle) const {
    if (handle >= next_) return nullptr;
    const auto& page = pages_[handle >> kPageBits];
    return page ? page[handle & kPageMask] : nullptr;
  }
  // Gives out the next handle for `entry`; 0 when every handle has been given out.
  ObjectHandle Add(Entry* entry);
  // The handle names nothing from now on.
  void Remove(ObjectHandle handle) {
    if (Entry* e = Get(handle); e != nullptr)
      pages_[handle >> kPageBits][handle & kPageMask] = nullptr;
  }
  // Every handle given out so far names nothing from now on; later ones go on from the last.
  void RemoveAll();
  ObjectHandle Next() const { return next_; }

 private:
  static constexpr unsigned kPageBits = 16;
  static constexpr ObjectHandle kPageMask = (ObjectHandle{1} << kPageBits) - 1;
  std::vector<std::unique_ptr<Entry*[]>> pages_;
  ObjectHandle next_ = 1;  // handle 0 is none
};

}  // namespace gorvath
