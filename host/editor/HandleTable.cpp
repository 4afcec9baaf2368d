// The editor's handles, in pages.
#include "host/editor/HandleTable.h"

#include <limits>

namespace gorvath {

ObjectHandle HandleTable::Add(Entry* entry) {
  // The largest handle is never given out, so next_ cannot wrap round to reuse old handles.
  if (next_ == std::numeric_limits<ObjectHandle>::max()) return 0;
  ObjectHandle handle = next_;
  // High bits choose the page, the low 16 the slot: handle 70000 is page 1, slot 4464.
  std::size_t page = handle >> kPageBits;
  if (pages_.size() <= page) pages_.resize(page + 1);
  if (!pages_[page]) pages_[page] = std::make_unique<Entry*[]>(std::size_t{1} << kPageBits);
  pages_[page][handle & kPageMask] = entry;
  ++next_;
  return handle;
}

void HandleTable::RemoveAll() {
  // next_ is kept, so old handles find null pages.
  for (auto& page : pages_) page.reset();
}

}  // namespace gorvath
