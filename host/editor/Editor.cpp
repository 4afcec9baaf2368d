// The editor's handle table: entries made, found, destroyed.
#include "host/editor/Editor.h"

#include <utility>

#include "host/editor/Document.h"
#include "host/editor/Iterator.h"

namespace gorvath {

Object* Editor::FindObject(ObjectHandle handle) const {
  return Find<Object>(handle);
}

Document* Editor::FindBoard(ObjectHandle handle) const {
  return Find<Document>(handle);
}

ObjectHandle Editor::Register(std::unique_ptr<Entry> entry) {
  auto handle = static_cast<ObjectHandle>(entries_.size());
  entry->handle = handle;
  entries_.push_back(std::move(entry));
  return handle;
}

Object* Editor::CreateObject(ObjectId kind) {
  std::unique_ptr<Object> o = NewObject(kind);
  if (!o) return nullptr;
  Object* raw = o.get();
  Register(std::move(o));
  return raw;
}

Document& Editor::CreateDocument(std::string fileName, bool isLibrary) {
  auto doc = std::make_unique<Document>(*this, std::move(fileName), isLibrary);
  Document* raw = doc.get();
  documents_.push_back(Register(std::move(doc)));
  return *raw;
}

ObjectHandle Editor::CreateIterator(std::vector<ObjectHandle> items) {
  return Register(std::make_unique<Iterator>(std::move(items)));
}

bool Editor::DestroyIterator(ObjectHandle handle) {
  if (!Find<Iterator>(handle)) return false;
  entries_[handle].reset();
  return true;
}

ObjectHandle Editor::ViewOf(Document& document) {
  if (!Find<View>(document.view)) document.view = Register(std::make_unique<View>(&document));
  return document.view;
}

void Editor::Destroy(Object& object) {
  if (object.kind == kComponent) {
    for (auto& list : static_cast<ComponentObject&>(object).primitives)
      for (Object* p : list) entries_[p->handle].reset();
  }
  entries_[object.handle].reset();
}

void Editor::CloseDocument(Document& document) {
  if (current_ == &document) current_ = nullptr;
  for (Object* o : document.Objects()) Destroy(*o);
  if (Find<View>(document.view)) entries_[document.view].reset();
  ObjectHandle handle = document.handle;
  std::erase(documents_, handle);
  entries_[handle].reset();
}

void Editor::CloseAll() {
  for (Document* d : Documents()) CloseDocument(*d);
  for (auto& e : entries_)
    if (e) e.reset();  // free objects and iterators
}

std::vector<Document*> Editor::Documents() const {
  std::vector<Document*> result;
  for (ObjectHandle h : documents_)
    if (Document* d = FindBoard(h)) result.push_back(d);
  return result;
}

Document* Editor::FindDocumentByFile(std::string_view fileName) const {
  for (Document* d : Documents())
    if (d->FileName() == fileName) return d;
  return nullptr;
}

}  // namespace gorvath
