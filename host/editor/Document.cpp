// A board or a library: its layer stack, the objects on it and their index by kind and layer.
#include "host/editor/Document.h"

#include <algorithm>
#include <utility>

namespace gorvath {

Document::Document(Editor& editor, std::string fileName, bool isLibrary)
    : Entry(EntryType::Board),
      editor_(editor),
      fileName_(std::move(fileName)),
      isLibrary_(isLibrary) {
  UpdateLayerStack();
}

Document::~Document() = default;

void Document::UpdateLayerStack() {
  flipLayers_ = SidedFlipLayers();
  // The mid layers in stack order, walking down from the top layer.
  std::vector<LayerId> mids;
  std::array<bool, kLayerCount> seen{};
  LayerId layer = kTopLayer;
  while (layer != 0 && layer <= kLastLayer && !seen[layer]) {
    seen[layer] = true;
    if (layer >= 2 && layer <= 31) mids.push_back(layer);
    layer = board.Layers[layer].NextLayer;
  }
  for (std::size_t i = 0; i < mids.size(); ++i) flipLayers_[mids[i]] = mids[mids.size() - 1 - i];
}

void Document::IndexOne(const Object& object, bool insert) {
  if (object.kind > kMaxKind) return;
  LayerId layer = BoardLayer(object);
  auto apply = [&](IndexSet& set) {
    if (insert)
      set.insert(object.handle);
    else
      set.erase(object.handle);
  };
  apply(byKind_[object.kind]);
  if (layer < kLayerCount) apply(byKindLayer_[object.kind][layer]);
}

void Document::Index(const Object& object) {
  IndexOne(object, true);
  if (object.kind == kComponent)
    for (const auto& list : static_cast<const ComponentObject&>(object).primitives)
      for (const Object* p : list) IndexOne(*p, true);
}

void Document::Unindex(const Object& object) {
  IndexOne(object, false);
  if (object.kind == kComponent)
    for (const auto& list : static_cast<const ComponentObject&>(object).primitives)
      for (const Object* p : list) IndexOne(*p, false);
}

std::vector<ObjectHandle> Document::Select(ObjectId kind, LayerId layer) const {
  if (kind > kMaxKind || layer >= kLayerCount) return {};
  const IndexSet& set = layer == 0 ? byKind_[kind] : byKindLayer_[kind][layer];
  return {set.begin(), set.end()};
}

bool Document::Add(Object& object) {
  if (object.document || object.owner) return false;
  if (isLibrary_ && IsPrimitiveKind(object.kind)) {
    if (!currentFootprint_) return false;
    return AddToComponent(*currentFootprint_, object);
  }
  object.document = this;
  if (object.kind == kComponent)
    for (auto& list : static_cast<ComponentObject&>(object).primitives)
      for (Object* p : list) p->document = this;
  objects_.push_back(&object);
  Index(object);
  if (isLibrary_ && object.kind == kComponent && !currentFootprint_)
    currentFootprint_ = static_cast<ComponentObject*>(&object);
  ++changes;
  return true;
}

void Document::Remove(ComponentObject& component) {
  if (component.document != this) return;
  Unindex(component);
  std::erase(objects_, &component);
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
