#pragma once
// The editor: one handle table of every board, object, view and iterator, looked up by number in
// constant time. A handle is never given out twice, so a stale handle finds an empty entry.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/editor/Objects.h"

namespace gorvath {

class Document;
class Iterator;
struct View;

template <class T>
constexpr EntryType TypeOf() {
  if constexpr (std::is_base_of_v<Object, T>)
    return EntryType::Object;
  else if constexpr (std::is_same_v<T, Document>)
    return EntryType::Board;
  else if constexpr (std::is_same_v<T, View>)
    return EntryType::View;
  else
    return EntryType::Iterator;
}

class Editor {
 public:
  Editor() = default;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // The entry of a handle if it is of type T (Object and its kinds, Document, View, Iterator).
  template <class T>
  T* Find(ObjectHandle handle) const {
    Entry* e = FindEntry(handle);
    if (!e || e->type != TypeOf<T>()) return nullptr;
    if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<Object, T>)
      return dynamic_cast<T*>(e);
    else
      return static_cast<T*>(e);
  }
  Entry* FindEntry(ObjectHandle handle) const {
    return handle < entries_.size() ? entries_[handle].get() : nullptr;
  }
  Object* FindObject(ObjectHandle handle) const;
  Document* FindBoard(ObjectHandle handle) const;

  // Creates a free object of a kind with its defaults; none for a kind the editor has not.
  Object* CreateObject(ObjectId kind);
  Document& CreateDocument(std::string fileName, bool isLibrary);
  ObjectHandle CreateIterator(std::vector<ObjectHandle> items);
  bool DestroyIterator(ObjectHandle handle);
  ObjectHandle ViewOf(Document& document);
  void CloseDocument(Document& document);
  void CloseAll();
  // Destroys an object and everything it holds; its handle becomes stale.
  void Destroy(Object& object);

  Document* Current() const { return current_; }
  void SetCurrent(Document* document) { current_ = document; }
  std::vector<Document*> Documents() const;
  Document* FindDocumentByFile(std::string_view fileName) const;

 private:
  ObjectHandle Register(std::unique_ptr<Entry> entry);
  std::vector<std::unique_ptr<Entry>> entries_{1};  // handle 0 is none
  std::vector<ObjectHandle> documents_;
  Document* current_ = nullptr;
};

}  // namespace gorvath
