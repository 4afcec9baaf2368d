// A board or a library: its layer stack, the objects on it and their lists by kind.
#include "host/editor/Document.h"

#include <algorithm>
#include <utility>

namespace gorvath {

// The flip table is built as soon as the document exists, so FlipLayers is usable before any file
// is read; a reader that changes the stack calls UpdateLayerStack again.
Document::Document(Editor& editor, std::string fileName, bool isLibrary)
    : Entry(EntryType::Board, 0),
      editor_(editor),
      fileName_(std::move(fileName)),
      isLibrary_(isLibrary) {
  UpdateLayerStack();
}

Document::~Document() = default;

void Document::UpdateLayerStack() {
  // Starts from SidedFlipLayers' table for the sided layers; the loop below only fills in the mid
  // layers.
  flipLayers_ = SidedFlipLayers();
  // The mid layers in stack order, walking down from the top layer.
  std::vector<LayerId> mids;
  std::array<bool, kLayerCount> seen{};
  LayerId layer = kTopLayer;
  // The walk stops at a zero link, at a link past kLastLayer or at a layer already seen, so a
  // looping or broken NextLayer chain cannot run forever.
  while (layer != 0 && layer <= kLastLayer && !seen[layer]) {
    seen[layer] = true;
    if (layer >= 2 && layer <= 31) mids.push_back(layer);
    layer = board.Layers[layer].NextLayer;
  }
  // Pairs the mid layers from both ends: with mids 2, 3 and 4 in stack order, 2 and 4 swap and 3
  // maps to itself.
  for (std::size_t i = 0; i < mids.size(); ++i) flipLayers_[mids[i]] = mids[mids.size() - 1 - i];
}

void Document::List(const Object& object) {
  if (object.kind > kMaxKind) return;
  Members& m = members_[object.kind];
  // Handles usually arrive in rising order. One below the last, such as 7 after 9, marks the list
  // for a sort at the next Select.
  if (!m.handles.empty() && m.handles.back() > object.handle) m.sorted = false;
  m.handles.push_back(object.handle);
}

std::vector<ObjectHandle> Document::Select(ObjectId kind, LayerId layer) {
  if (kind > kMaxKind || layer >= kLayerCount) return {};
  Members& m = members_[kind];
  // The sort is put off until here, so many List calls between selections cost only one sort.
  if (!m.sorted) {
    std::sort(m.handles.begin(), m.handles.end());
    m.sorted = true;
  }
  // Passes over the objects ended since (a handle is never given out again), dropping them.
  std::vector<ObjectHandle> result;
  std::size_t kept = 0;
  for (ObjectHandle h : m.handles) {
    const Object* o = editor_.FindObject(h);
    // A handle whose object is gone, or now on another document, is dropped. With handles 3, 5 and
    // 8 and object 5 gone, `kept` ends at 2 and the list becomes 3, 8.
    if (o == nullptr || o->document != this) continue;
    m.handles[kept++] = h;
    if (layer == 0 || BoardLayer(*o) == layer) result.push_back(h);
  }
  m.handles.resize(kept);
  return result;
}

bool Document::Add(Object& object) {
  // An object already on a document or inside a component is refused, so no object is listed
  // twice.
  if (object.document || object.owner) return false;
  // In a library a loose primitive cannot sit on the board. It joins the footprint being edited,
  // and the call fails when there is none.
  if (isLibrary_ && IsPrimitiveKind(object.kind)) {
    if (!currentFootprint_) return false;
    return AddToComponent(*currentFootprint_, object);
  }
  object.document = this;
  objects_.push_back(&object);
  List(object);
  // A component brings its primitives with it, and they are listed too, so Select finds them under
  // their own kinds.
  if (object.kind == kComponent)
    for (auto& list : static_cast<ComponentObject&>(object).primitives)
      for (Object* p : list) {
        p->document = this;
        List(*p);
      }
  // The first component added to a library with no current footprint becomes the footprint being
  // edited.
  if (isLibrary_ && object.kind == kComponent && !currentFootprint_)
    currentFootprint_ = static_cast<ComponentObject*>(&object);
  ++changes;
  return true;
}

void Document::Remove(ComponentObject& component) {
  if (component.document != this) return;
  std::erase(objects_, &component);
  // Removing the footprint being edited moves the choice to the first footprint left, or to none.
  if (currentFootprint_ == &component) {
    auto footprints = Footprints();
    currentFootprint_ = footprints.empty() ? nullptr : footprints.front();
  }
  ++changes;
  editor_.Destroy(component);
}

std::vector<ComponentObject*> Document::Footprints() const {
  std::vector<ComponentObject*> result;
  for (Object* o : objects_)
    if (o->kind == kComponent) result.push_back(static_cast<ComponentObject*>(o));
  return result;
}

}  // namespace gorvath
