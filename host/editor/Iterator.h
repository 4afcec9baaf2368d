#pragma once
// An iteration over a snapshot of handles, taken when the iterator is made: objects destroyed since
// are passed over, objects made since are not visited.
#include <cstddef>
#include <utility>
#include <vector>

#include "host/editor/Objects.h"

namespace gorvath {

class Editor;

class Iterator : public Entry {
 public:
  explicit Iterator(std::vector<ObjectHandle> items)
      : Entry(EntryType::Iterator, 0), items_(std::move(items)) {}
  ObjectHandle First(const Editor& editor);
  ObjectHandle Next(const Editor& editor);

 private:
  ObjectHandle Advance(const Editor& editor);
  std::vector<ObjectHandle> items_;
  std::size_t position_ = 0;
};

}  // namespace gorvath
