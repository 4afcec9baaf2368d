// The editor's handle table and pools: entries made, found, destroyed.
#include "host/editor/Editor.h"

#include <algorithm>
#include <utility>

#include "host/editor/Document.h"

namespace gorvath {

Editor::Editor() = default;

// The pools end their entries block by block; no object is ended one by one.
Editor::~Editor() = default;

// Fills the one-entry cache that FindBoard checks first. A miss leaves the cache as it was. The
// cache fields are mutable, which lets this const method set them.
Document* Editor::FindBoardInTable(ObjectHandle handle) const {
  Document* d = Find<Document>(handle);
  if (d != nullptr) {
    lastBoardHandle_ = handle;
    lastBoard_ = d;
  }
  return d;
}

template <class T>
bool Editor::Register(Pool<T>& pool, T* entry) {
  entry->handle = handles_.Add(entry);
  if (entry->handle != 0) return true;
  pool.Free(entry);
  return false;
}

Object* Editor::CreateObject(ObjectId kind) {
  // Defaults are set before the handle is given, so a handle never leads to an object without
  // them. The handle is assigned by Register after the defaults are set.
  auto make = [&](auto& pool, auto&&... args) -> Object* {
    auto* o = pool.Make(std::forward<decltype(args)>(args)...);
    SetNewObjectDefaults(*o);
    return Register(pool, o) ? o : nullptr;
  };
  switch (kind) {
    case kArc:
      return make(arcs_, kind, ArcRecord{});
    case kPad:
      return make(pads_, kind, PadRecord{});
    case kVia:
      return make(vias_, kind, ViaRecord{});
    case kTrack:
      return make(tracks_, kind, TrackRecord{});
    case kText:
      return make(texts_, kind, TextRecord{});
    case kFill:
      return make(fills_, kind, FillRecord{});
    case kFromTo:
      return make(fromTos_, kind, FromToRecord{});
    case kNet:
      return make(nets_, kind, NetRecord{});
    case kComponent:
      // Components are made with no kind or record argument, unlike every other kind.
      return make(components_);
    case kPolygon:
    // Polygons and board outlines share one pool and one object type. The stored kind tells them
    // apart.
    case kBoardOutline:
      return make(polygons_, kind, PolygonRecord{});
    case kDimension:
      return make(dimensions_, kind, DimensionRecord{});
    case kCoordinate:
      return make(coordinates_, kind, CoordinateRecord{});
    case kClass:
      return make(classes_, kind, ClassRecord{});
    case kRule:
      return make(rules_, kind, RuleRecord{});
    case kManualFromTo:
      return make(manualFromTos_, kind, ManualFromToRecord{});
    default:
      return nullptr;
  }
}

void Editor::Free(Object& o) {
  // The handle is removed before the entry is freed, so a lookup through the handle never reaches
  // a freed entry. A kind not listed only loses its handle.
  handles_.Remove(o.handle);
  switch (o.kind) {
    case kArc:
      return arcs_.Free(static_cast<ArcObject*>(&o));
    case kPad:
      return pads_.Free(static_cast<PadObject*>(&o));
    case kVia:
      return vias_.Free(static_cast<ViaObject*>(&o));
    case kTrack:
      return tracks_.Free(static_cast<TrackObject*>(&o));
    case kText:
      return texts_.Free(static_cast<TextObject*>(&o));
    case kFill:
      return fills_.Free(static_cast<FillObject*>(&o));
    case kFromTo:
      return fromTos_.Free(static_cast<FromToObject*>(&o));
    case kNet:
      return nets_.Free(static_cast<NetObject*>(&o));
    case kComponent:
      return components_.Free(static_cast<ComponentObject*>(&o));
    case kPolygon:
    case kBoardOutline:
      return polygons_.Free(static_cast<PolygonObject*>(&o));
    case kDimension:
      return dimensions_.Free(static_cast<DimensionObject*>(&o));
    case kCoordinate:
      return coordinates_.Free(static_cast<CoordinateObject*>(&o));
    case kClass:
      return classes_.Free(static_cast<ClassObject*>(&o));
    case kRule:
      return rules_.Free(static_cast<RuleObject*>(&o));
    case kManualFromTo:
      return manualFromTos_.Free(static_cast<ManualFromToObject*>(&o));
    default:
      return;
  }
}

Document& Editor::CreateDocument(std::string fileName, bool isLibrary) {
  // Documents are owned by documents_ rather than a pool. The returned reference stays valid until
  // CloseDocument or CloseAll removes the document.
  auto doc = std::make_unique<Document>(*this, std::move(fileName), isLibrary);
  doc->handle = handles_.Add(doc.get());
  return *documents_.emplace_back(std::move(doc));
}

ObjectHandle Editor::CreateIterator(std::vector<ObjectHandle> items) {
  Iterator* it = iterators_.Make(std::move(items));
  // An iterator whose handle could not be given is freed again by Register, and the caller gets 0.
  return Register(iterators_, it) ? it->handle : 0;
}

bool Editor::DestroyIterator(ObjectHandle handle) {
  Iterator* it = Find<Iterator>(handle);
  if (it == nullptr) return false;
  // The handle is removed before the entry is freed, so a second call with the same handle answers
  // false.
  handles_.Remove(handle);
  iterators_.Free(it);
  return true;
}

ObjectHandle Editor::ViewOf(Document& document) {
  // The view's handle is made on the first request and the same one is answered afterwards.
  if (document.view.handle == 0) document.view.handle = handles_.Add(&document.view);
  return document.view.handle;
}

void Editor::Destroy(Object& object) {
  // A component's primitives are freed first, then the component itself. Any other object is freed
  // alone.
  if (object.kind == kComponent) {
    for (auto& list : static_cast<ComponentObject&>(object).primitives)
      for (Object* p : list) Free(*p);
  }
  Free(object);
}

void Editor::CloseDocument(Document& document) {
  // The current document and FindBoard's cache are cleared first, so neither still points at the
  // document after it is erased below.
  if (current_ == &document) current_ = nullptr;
  if (lastBoard_ == &document) lastBoardHandle_ = 0, lastBoard_ = nullptr;
  // Every object of the document goes back to its pool, with a component's primitives as well,
  // before the view and board handles are removed.
  for (Object* o : document.Objects()) Destroy(*o);
  handles_.Remove(document.view.handle);
  handles_.Remove(document.handle);
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [&](const auto& d) { return d.get() == &document; });
  if (it != documents_.end()) documents_.erase(it);
}

void Editor::CloseAll() {
  current_ = nullptr;
  lastBoardHandle_ = 0;
  lastBoard_ = nullptr;
  // The handle table is emptied before the pools, so no handle can lead to an entry the pools then
  // release. The pools release their entries in bulk rather than one by one.
  handles_.RemoveAll();
  documents_.clear();
  arcs_.Clear();
  pads_.Clear();
  vias_.Clear();
  tracks_.Clear();
  texts_.Clear();
  fills_.Clear();
  fromTos_.Clear();
  nets_.Clear();
  components_.Clear();
  polygons_.Clear();
  dimensions_.Clear();
  coordinates_.Clear();
  classes_.Clear();
  rules_.Clear();
  manualFromTos_.Clear();
  iterators_.Clear();
}

std::vector<Document*> Editor::Documents() const {
  // A copy of the pointers, in the order the documents were opened. The documents stay owned by
  // the editor.
  std::vector<Document*> result;
  for (const auto& d : documents_) result.push_back(d.get());
  return result;
}

Document* Editor::FindDocumentByFile(std::string_view fileName) const {
  // The name is compared exactly as given. A caller that wants one document per file must pass the
  // same form of the name each time.
  for (const auto& d : documents_)
    if (d->FileName() == fileName) return d.get();
  return nullptr;
}

}  // namespace gorvath
