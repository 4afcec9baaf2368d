#pragma once
// The editor's documents: a board or a library, with the objects on it indexed by kind and layer.
// This is the chief header of the editor's document store: it also brings in the objects, their
// placement and board views, iterators and the editor's handle table, so that one include serves.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/editor/Editor.h"
#include "host/editor/Iterator.h"
#include "host/editor/Objects.h"
#include "host/editor/Placement.h"
#include "host/editor/RecordView.h"

namespace gorvath {

// A board or a library. A library's footprints are components on its board; objects added to a
// library's board join the footprint being edited.
class Document : public Entry {
 public:
  Document(Editor& editor, std::string fileName, bool isLibrary);
  ~Document() override;

  Editor& editor() { return editor_; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  bool IsLibrary() const { return isLibrary_; }

  BoardRecord board = DefaultBoardRecord();
  // The sided layer each layer becomes when a component flips: copper, overlay, paste and solder
  // top to bottom, mid layers in reverse stack order. Kept in step with the layer stack.
  const std::array<LayerId, kLayerCount>& FlipLayers() const { return flipLayers_; }
  void UpdateLayerStack();

  // Objects directly on the board (components and footprints included), in the order added.
  const std::vector<Object*>& Objects() const { return objects_; }
  // Takes a free object onto the board (or, for a primitive in a library, into the footprint
  // being edited). False when the object cannot go there.
  bool Add(Object& object);
  // Removes a footprint and destroys its primitives.
  void Remove(ComponentObject& component);

  // Iteration snapshot: objects of a kind on a layer (layer 0: on any layer).
  std::vector<ObjectHandle> Select(ObjectId kind, LayerId layer) const;
  // Re-files an object (and a component's primitives) after its board layer may have changed.
  void Unindex(const Object& object);
  void Index(const Object& object);

  ComponentObject* CurrentFootprint() const { return currentFootprint_; }
  void SetCurrentFootprint(ComponentObject* footprint) { currentFootprint_ = footprint; }
  std::vector<ComponentObject*> Footprints() const;

  uint64_t changes = 0;  // bumped by every change, so the host knows what to save
  // What the records could not carry of the file the document was read from, by kind (KiCad).
  std::map<std::string, int> notCarried;
  ObjectHandle view = 0;

 private:
  using IndexSet = std::set<ObjectHandle>;  // handles grow with creation: creation order
  void IndexOne(const Object& object, bool insert);

  Editor& editor_;
  std::string fileName_;
  bool isLibrary_;
  std::array<LayerId, kLayerCount> flipLayers_{};
  std::vector<Object*> objects_;
  std::array<IndexSet, kMaxKind + 1> byKind_;
  std::array<std::array<IndexSet, kLayerCount>, kMaxKind + 1> byKindLayer_;
  ComponentObject* currentFootprint_ = nullptr;
};

// A document's view: the context that the "PCB:" processes act on.
struct View : Entry {
  explicit View(Document* d) : Entry(EntryType::View), document(d) {}
  Document* document;
};

}  // namespace gorvath
