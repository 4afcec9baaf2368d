// The recording fake editor: exports the PcbApi functions that the module calls, logs each call
// and answers from the scripted state in FakeEditor.h. The functions that record in the common way
// (see Exchange) are generated from the contract's types into FakeEditorExchanges.inc; those that
// keep objects or iterators, or act otherwise, are written here.
#include "tests/support/FakeEditor.h"

#include <cstring>
#include <initializer_list>

#include "host/editor/PcbApiExports.h"

namespace qv::test {
namespace {

// The one process-wide script and log, read and written by tests through FakeEditor_State.
FakeEditorState state;

template <class T>
Bytes BytesOf(const T* field) {
  Bytes b(sizeof(T));
  std::memcpy(b.data(), field, sizeof(T));
  return b;
}

// The returned reference is valid only until the next push_back to Log, which may reallocate.
FakeCall& Record(const char* name, std::initializer_list<int64_t> args) {
  state.Log.push_back(FakeCall{name, std::vector<int64_t>(args), {}});
  return state.Log.back();
}

// Logs the arguments and answers the status scripted for this name and handle under NoKey.
Status Plain(const char* name, ObjectHandle handle, std::initializer_list<int64_t> args) {
  Record(name, args);
  return state.StatusOf(name, handle, NoKey);
}

// Copies only when a scripted entry exists at index and has exactly sizeof(T) bytes; otherwise the
// field keeps the caller's value.
template <class T>
void Take(const std::vector<Bytes>* fields, std::size_t index, T* field) {
  if (fields == nullptr || index >= fields->size()) return;
  const Bytes& b = (*fields)[index];
  if (b.size() == sizeof(T)) std::memcpy(field, b.data(), sizeof(T));
}

// Logs the call; when its scripted status is 0, a qmGet fills the fields from the script and
// any other mode stores them there. A call without fields only logs and answers its status.
template <class... F>
Status Exchange(const char* name, QueryMode mode, ObjectHandle handle, int64_t key,
                std::initializer_list<int64_t> args, F*... fields) {
  // The fold logs each field's bytes as they were on entry, before any qmGet fills them.
  [[maybe_unused]] FakeCall& call = Record(name, args);
  (call.Fields.push_back(BytesOf(fields)), ...);
  Status status = state.StatusOf(name, handle, key);
  // A nonzero status returns before Records is read or written, so the fields stay untouched.
  if (status != 0) return status;
  // Keying on name, handle and key scripts the same function separately per object and index.
  auto k = std::tuple{std::string(name), handle, key};
  if (mode == qmGet) {
    auto it = state.Records.find(k);
    [[maybe_unused]] const std::vector<Bytes>* scripted =
        it != state.Records.end() ? &it->second : nullptr;
    [[maybe_unused]] std::size_t i = 0;
    (Take(scripted, i++, fields), ...);
  } else {
    // Replaces the whole stored record, which a later qmGet with the same key reads back field by
    // field.
    state.Records[k] = {BytesOf(fields)...};
  }
  return status;
}

}  // namespace
}  // namespace qv::test

using namespace qv;
using namespace qv::test;

extern "C" QV_EXPORT FakeEditorState* FakeEditor_State() {
  return &state;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetCurrentBoardHandle() {
  Record("PcbApi_GetCurrentBoardHandle", {});
  return state.CurrentBoard;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateObject(ObjectId kind) {
  Record("PcbApi_CreateObject", {kind});
  // Handles come from a running counter; the kind is remembered so GetObjectIdFromObjectHandle can
  // answer it.
  ObjectHandle h = state.NextObject++;
  state.Kinds[h] = kind;
  return h;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddObjectToContainer(ObjectHandle container,
                                                                   ObjectHandle object) {
  return Plain("PcbApi_AddObjectToContainer", container, {container, object});
}

extern "C" QV_EXPORT ObjectId QV_STDCALL PcbApi_GetObjectIdFromObjectHandle(ObjectHandle object) {
  Record("PcbApi_GetObjectIdFromObjectHandle", {object});
  auto it = state.Kinds.find(object);
  // A handle this fake never created answers 0.
  return it != state.Kinds.end() ? it->second : 0;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateIterator(ObjectHandle container,
                                                                   ObjectId kind, uint8_t method,
                                                                   LayerId layer) {
  Record("PcbApi_CreateIterator", {container, kind, method, layer});
  ObjectHandle it = state.NextIterator++;
  // The method is logged but takes no part in the lookup; contents are found by container, kind
  // and layer.
  auto found = state.Contents.find({container, kind, layer});
  // The conditional yields a vector value, so the iterator walks a snapshot that later edits to
  // Contents do not change.
  state.Iterators[it] = {
      found != state.Contents.end() ? found->second : std::vector<ObjectHandle>{}, 0};
  return it;
}

namespace {
// 0 marks the end and an unknown iterator. With objects {5, 9}: first gives 5, next gives 9, next
// gives 0, and first again gives 5.
ObjectHandle Step(ObjectHandle iterator, bool first) {
  auto it = state.Iterators.find(iterator);
  if (it == state.Iterators.end()) return 0;
  auto& [objects, next] = it->second;
  if (first) next = 0;
  return next < objects.size() ? objects[next++] : 0;
}
}  // namespace

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetFirstObject(ObjectHandle iterator) {
  Record("PcbApi_GetFirstObject", {iterator});
  return Step(iterator, true);
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetNextObject(ObjectHandle iterator) {
  Record("PcbApi_GetNextObject", {iterator});
  return Step(iterator, false);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_DestroyIterator(ObjectHandle iterator) {
  Record("PcbApi_DestroyIterator", {iterator});
  // Steps on a destroyed iterator answer 0; the status is 0 even for an unknown handle.
  state.Iterators.erase(iterator);
  return 0;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddMemberToClass(ObjectHandle objectClass,
                                                               String255* name) {
  FakeCall& call = Record("PcbApi_AddMemberToClass", {objectClass});
  // The log keeps the name as passed, before any scribbling below.
  call.Fields.push_back(BytesOf(name));
  if (state.ScribbleOnMemberNames) {
    name->Length = 3;
    std::memcpy(name->Chars, "???", 3);
  }
  return state.StatusOf("PcbApi_AddMemberToClass", objectClass, NoKey);
}

// A class without a scripted member at an index answers 1, the editor's "no member here".
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_GetMemberFromClassAt(ObjectHandle objectClass,
                                                                   int32_t index, String255* name) {
  const char* fn = "PcbApi_GetMemberFromClassAt";
  bool scripted = state.Records.count({fn, objectClass, index}) != 0;
  // Without a scripted record, the call ends here with 1 whenever StatusOf, given 1 as its last
  // argument, answers 1. Any other answer goes through Exchange, which returns a nonzero status
  // unchanged, or for 0 leaves name as it was.
  if (!scripted && state.StatusOf(fn, objectClass, index, 1) == 1) {
    Record(fn, {objectClass, index}).Fields.push_back(BytesOf(name));
    return 1;
  }
  return Exchange(fn, qmGet, objectClass, index, {objectClass, index}, name);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadShapeOnLayer(ObjectHandle pad, LayerId layer,
                                                                 uint8_t shape) {
  // Each argument is widened to int64_t for the log; the status comes from the script keyed on the
  // pad.
  return Plain(
      "PcbApi_SetPadShapeOnLayer", pad,
      {static_cast<int64_t>(pad), static_cast<int64_t>(layer), static_cast<int64_t>(shape)});
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadSizeOnLayer(ObjectHandle pad, LayerId layer,
                                                                Coord xSize, Coord ySize) {
  return Plain("PcbApi_SetPadSizeOnLayer", pad,
               {static_cast<int64_t>(pad), static_cast<int64_t>(layer), static_cast<int64_t>(xSize),
                static_cast<int64_t>(ySize)});
}

#include "FakeEditorExchanges.inc"
