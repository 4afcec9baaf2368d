#pragma once
// The editor's documents: a board or a library, with the objects on it listed by kind.
// This is the chief header of the editor's document store: it also brings in the objects, their
// placement and board views, iterators and the editor's handle table, so that one include serves.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/editor/Editor.h"
#include "host/editor/Iterator.h"
#include "host/editor/Objects.h"
#include "host/editor/Placement.h"
#include "host/editor/RecordView.h"

namespace gorvath {

// A document's view: the context that the "PCB:" processes act on. Its handle is given out the
// first time it is asked for.
struct View : Entry {
  explicit View(Document* d) : Entry(EntryType::View, 0), document(d) {}
  Document* document;
};

// A board or a library. A library's footprints are components on its board; objects added to a
// library's board join the footprint being edited.
class Document : public Entry {
 public:
  Document(Editor& editor, std::string fileName, bool isLibrary);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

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

  // Iteration snapshot: objects of a kind on a layer (layer 0: on any layer), in the order they
  // were made.
  std::vector<ObjectHandle> Select(ObjectId kind, LayerId layer);
  // Lists an object that has just come onto this document (a component without its primitives),
  // so that Select finds it.
  void List(const Object& object);

  ComponentObject* CurrentFootprint() const { return currentFootprint_; }
  void SetCurrentFootprint(ComponentObject* footprint) { currentFootprint_ = footprint; }
  std::vector<ComponentObject*> Footprints() const;

  uint64_t changes = 0;  // bumped by every change, so the host knows what to save
  // What the records could not carry of the file the document was read from, by kind (KiCad).
  std::map<std::string, int> notCarried;
  View view{this};

 private:
  Editor& editor_;
  std::string fileName_;
  bool isLibrary_;
  std::array<LayerId, kLayerCount> flipLayers_{};
  std::vector<Object*> objects_;
  // Every object that came onto the document, by kind, by handle; an object ended since stays
  // until the next selection of its kind passes over it. Layers are not listed: an object's layer
  // is looked at when a selection asks for it, so that turning, flipping or moving an object
  // costs no list work.
  struct Members {
    std::vector<ObjectHandle> handles;
    bool sorted = true;
  };
  std::array<Members, kMaxKind + 1> members_;
  ComponentObject* currentFootprint_ = nullptr;
};

}  // namespace gorvath
