#pragma once
// How the editor's record queries move fields between the caller's variables and an object's
// records: each field is read into the caller's variable on qmGet, and taken from it on qmSet and
// qmUpdate, whereupon the record is applied at once. Unknown modes, handles of another kind, layers
// beyond the last and nets of another document are refused with the editor's statuses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bindings/PcbApiContract.h"
#include "host/editor/Document.h"
#include "host/editor/ExportState.h"
#include "host/editor/ShortText.h"

namespace gorvath::exports {

using qv::ByteBlock;
using qv::QueryMode;
using qv::ShortString;
using qv::Status;
using qv::String255;

constexpr Status kOk = 0;
constexpr Status kNoObject = 1;     // unknown or stale handle, or an object of another kind
constexpr Status kBadArgument = 2;  // null pointer, unknown mode, index or layer out of range

inline bool ValidMode(QueryMode mode) {
  return mode == qv::qmSet || mode == qv::qmGet || mode == qv::qmUpdate;
}

template <class T>
void Ex(bool get, T* p, T& field) {
  if (get)
    *p = field;
  else
    field = *p;
}
// A text moves straight between the caller's length-prefixed buffer and the field: no text is
// made on the way, and a field written keeps its room.
template <std::size_t N, std::size_t M>
void Ex(bool get, ShortString<N>* p, Text<M>& field) {
  if (get) {
    std::size_t n = std::min(field.value.size(), N);
    std::memcpy(p->Chars, field.value.data(), n);
    p->Length = static_cast<uint8_t>(n);
  } else {
    std::string_view in = p->View().substr(0, M);
    // A transfer mostly writes back what the field holds: comparing costs less than assigning.
    std::string& value = field.value;
    if (!SameShortText(value, in)) value.assign(in.data(), in.size());
  }
}
void Ex(bool get, ByteBlock<kPrinterFieldSize>* p, Bytes<kPrinterFieldSize>& field);

template <class T>
T* FindKind(ObjectHandle handle, ObjectId kind) {
  Object* o = TheEditor().FindObject(handle);
  if (!o || o->kind != kind) return nullptr;
  return static_cast<T*>(o);
}

inline Document* Board(ObjectHandle handle) {
  return TheEditor().FindBoard(handle);
}

inline bool ValidLayer(LayerId layer) {
  return layer <= kLastLayer;
}

// A net an object may name: none, or a net of the object's own document.
bool ValidNet(const Object& o, ObjectHandle net);

inline ObjectHandle ComponentOf(const Object& o) {
  return o.owner ? o.owner->handle : 0;
}

// Reads a record, lets `exchange` move the fields, and on a write applies the result at once.
template <class O, class F>
Status Record(QueryMode mode, ObjectHandle handle, ObjectId kind, F exchange) {
  if (!ValidMode(mode)) return kBadArgument;
  O* o = FindKind<O>(handle, kind);
  if (!o && kind == kPolygon) o = FindKind<O>(handle, kBoardOutline);
  if (!o) return kNoObject;
  bool get = mode == qv::qmGet;
  CommonRecord c;
  auto r = o->rec;
  ReadView(*o, c, r);
  ObjectHandle net = o->net;
  exchange(get, c, r, net, *o);
  if (get) return kOk;
  if (!ValidLayer(c.Layer) || !ValidNet(*o, net)) return kBadArgument;
  WriteView(*o, c, r);
  o->net = net;
  return kOk;
}

// Applies `f` to the object with its record type, for the queries common to every kind.
template <class F>
Status WithObject(Object& o, F f) {
  switch (o.kind) {
    case kArc:
      return f(static_cast<ArcObject&>(o));
    case kPad:
      return f(static_cast<PadObject&>(o));
    case kVia:
      return f(static_cast<ViaObject&>(o));
    case kTrack:
      return f(static_cast<TrackObject&>(o));
    case kText:
      return f(static_cast<TextObject&>(o));
    case kFill:
      return f(static_cast<FillObject&>(o));
    case kFromTo:
      return f(static_cast<FromToObject&>(o));
    case kNet:
      return f(static_cast<NetObject&>(o));
    case kPolygon:
    case kBoardOutline:
      return f(static_cast<PolygonObject&>(o));
    case kDimension:
      return f(static_cast<DimensionObject&>(o));
    case kCoordinate:
      return f(static_cast<CoordinateObject&>(o));
    case kClass:
      return f(static_cast<ClassObject&>(o));
    case kRule:
      return f(static_cast<RuleObject&>(o));
    case kManualFromTo:
      return f(static_cast<ManualFromToObject&>(o));
    default:
      return kNoObject;
  }
}

// Exchanges a part of the common record that needs no geometry: the bit fields.
template <class T>
void BitField(QueryMode mode, ObjectHandle handle, T* value, T CommonRecord::*member) {
  if (!ValidMode(mode)) return;
  Object* o = TheEditor().FindObject(handle);
  if (!o) return;
  Ex(mode == qv::qmGet, value, o->common.*member);
  if (mode != qv::qmGet && o->document) ++o->document->changes;
}

}  // namespace gorvath::exports
