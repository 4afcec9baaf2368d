// An iteration over a snapshot of handles.
#include "host/editor/Iterator.h"

#include "host/editor/Editor.h"

namespace gorvath {

ObjectHandle Iterator::Advance(const Editor& editor) {
  while (position_ < items_.size()) {
    ObjectHandle h = items_[position_];
    if (editor.FindObject(h)) return h;
    ++position_;  // destroyed since the iterator was made
  }
  return 0;
}

ObjectHandle Iterator::First(const Editor& editor) {
  position_ = 0;
  return Advance(editor);
}

ObjectHandle Iterator::Next(const Editor& editor) {
  if (position_ < items_.size()) ++position_;
  return Advance(editor);
}

}  // namespace gorvath
