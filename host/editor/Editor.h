#pragma once
// The editor: one handle table of every board, object, view and iterator, looked up by number in
// constant time. A handle is never given out twice, so a stale handle finds an empty entry. The
// entries themselves live in pools by type, so that making and ending millions of them costs no
// allocation each, and ending the editor releases them block by block.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/editor/HandleTable.h"
#include "host/editor/Iterator.h"
#include "host/editor/Objects.h"
#include "host/editor/Pool.h"

namespace gorvath {

class Document;
struct View;

class Editor {
 public:
  Editor();
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // The entry of a handle if it is a T (Object and its kinds, Document, View, Iterator).
  template <class T>
  T* Find(ObjectHandle handle) const {
    Entry* e = handles_.Get(handle);
    if (e == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      if (e->type != EntryType::Object || !IsKindOf<T>(e->kind)) return nullptr;
    } else if constexpr (std::is_same_v<T, Document>) {
      if (e->type != EntryType::Board) return nullptr;
    } else if constexpr (std::is_same_v<T, View>) {
      if (e->type != EntryType::View) return nullptr;
    } else {
      static_assert(std::is_same_v<T, Iterator>);
      if (e->type != EntryType::Iterator) return nullptr;
    }
    return static_cast<T*>(e);
  }
  Entry* FindEntry(ObjectHandle handle) const { return handles_.Get(handle); }
  Object* FindObject(ObjectHandle handle) const { return Find<Object>(handle); }
  // The board of a handle. Every board query asks for one; the last board found answers again
  // without a look in the table.
  Document* FindBoard(ObjectHandle handle) const {
    if (handle == lastBoardHandle_ && handle != 0) return lastBoard_;
    return FindBoardInTable(handle);
  }

  // Creates a free object of a kind with its defaults; none for a kind the editor has not.
  Object* CreateObject(ObjectId kind);
  Document& CreateDocument(std::string fileName, bool isLibrary);
  ObjectHandle CreateIterator(std::vector<ObjectHandle> items);
  bool DestroyIterator(ObjectHandle handle);
  ObjectHandle ViewOf(Document& document);
  void CloseDocument(Document& document);
  // Closes every document and ends every object, view and iterator at once.
  void CloseAll();
  // Destroys an object and everything it holds; its handle becomes stale.
  void Destroy(Object& object);

  Document* Current() const { return current_; }
  void SetCurrent(Document* document) { current_ = document; }
  std::vector<Document*> Documents() const;
  Document* FindDocumentByFile(std::string_view fileName) const;

 private:
  // Gives a made entry its handle; false (the entry ended again) when no handle is left.
  template <class T>
  bool Register(Pool<T>& pool, T* entry);
  void Free(Object& object);
  Document* FindBoardInTable(ObjectHandle handle) const;

  HandleTable handles_;
  Pool<ArcObject> arcs_;
  Pool<PadObject> pads_;
  Pool<ViaObject> vias_;
  Pool<TrackObject> tracks_;
  Pool<TextObject> texts_;
  Pool<FillObject> fills_;
  Pool<FromToObject> fromTos_;
  Pool<NetObject> nets_;
  Pool<ComponentObject> components_;
  Pool<PolygonObject> polygons_;
  Pool<DimensionObject> dimensions_;
  Pool<CoordinateObject> coordinates_;
  Pool<ClassObject> classes_;
  Pool<RuleObject> rules_;
  Pool<ManualFromToObject> manualFromTos_;
  Pool<Iterator> iterators_;
  std::vector<std::unique_ptr<Document>> documents_;  // the open documents, in the order opened
  Document* current_ = nullptr;
  mutable ObjectHandle lastBoardHandle_ = 0;
  mutable Document* lastBoard_ = nullptr;
};

}  // namespace gorvath
