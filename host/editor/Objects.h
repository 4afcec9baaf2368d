#pragma once
// The editor's objects: every board, object, view and iterator is an entry of the editor's one
// handle table; an object is an entry with a kind, its common record and the record of its kind.
// Entries are plain structs without virtual functions: the editor keeps them in pools by type
// (Pool.h) and knows each one's type from its first bytes, so an object costs no more than its
// fields.
#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/editor/Records.h"

namespace gorvath {

class Document;

enum class EntryType : uint8_t { Object, Board, View, Iterator };

// The first bytes of every entry. `type` comes first: the pools mark a freed place there.
struct Entry {
  Entry(EntryType t, ObjectId k) : type(t), kind(k) {}
  const EntryType type;
  const ObjectId kind;  // an object's kind; 0 for the other entries
  ObjectHandle handle = 0;
};

struct Object : Entry {
  explicit Object(ObjectId k) : Entry(EntryType::Object, k) {}
  Document* document = nullptr;  // the board or library holding it; none while free
  Object* owner = nullptr;       // the component holding a primitive
  CommonRecord common;
  ObjectHandle net = 0;
};

template <class R>
struct RecordObject : Object {
  RecordObject(ObjectId k, R r) : Object(k), rec(std::move(r)) {}
  using Record = R;
  R rec;
};
using ArcObject = RecordObject<ArcRecord>;
using PadObject = RecordObject<PadRecord>;
using ViaObject = RecordObject<ViaRecord>;
using TrackObject = RecordObject<TrackRecord>;
using TextObject = RecordObject<TextRecord>;
using FillObject = RecordObject<FillRecord>;
using CoordinateObject = RecordObject<CoordinateRecord>;
using DimensionObject = RecordObject<DimensionRecord>;
using PolygonObject = RecordObject<PolygonRecord>;
using FromToObject = RecordObject<FromToRecord>;
using ManualFromToObject = RecordObject<ManualFromToRecord>;
using NetObject = RecordObject<NetRecord>;
using ClassObject = RecordObject<ClassRecord>;
using RuleObject = RecordObject<RuleRecord>;

struct ComponentObject : Object {
  ComponentObject() : Object(kComponent) {}
  ComponentRecord rec;
  ObjectHandle nameText = 0;                       // the designator text, one of its own texts
  ObjectHandle commentText = 0;                    // the comment text, one of its own texts
  std::array<std::vector<Object*>, 7> primitives;  // by kind 1 to 6, in the order added
  bool Flipped() const { return common.Layer == kBottomLayer; }
};

// True when an object of `kind` is a T (Object: every kind).
template <class T>
constexpr bool IsKindOf(ObjectId kind) {
  if constexpr (std::is_same_v<T, Object>)
    return true;
  else if constexpr (std::is_same_v<T, ComponentObject>)
    return kind == kComponent;
  else if constexpr (std::is_same_v<T, ArcObject>)
    return kind == kArc;
  else if constexpr (std::is_same_v<T, PadObject>)
    return kind == kPad;
  else if constexpr (std::is_same_v<T, ViaObject>)
    return kind == kVia;
  else if constexpr (std::is_same_v<T, TrackObject>)
    return kind == kTrack;
  else if constexpr (std::is_same_v<T, TextObject>)
    return kind == kText;
  else if constexpr (std::is_same_v<T, FillObject>)
    return kind == kFill;
  else if constexpr (std::is_same_v<T, FromToObject>)
    return kind == kFromTo;
  else if constexpr (std::is_same_v<T, NetObject>)
    return kind == kNet;
  else if constexpr (std::is_same_v<T, PolygonObject>)
    return kind == kPolygon || kind == kBoardOutline;
  else if constexpr (std::is_same_v<T, DimensionObject>)
    return kind == kDimension;
  else if constexpr (std::is_same_v<T, CoordinateObject>)
    return kind == kCoordinate;
  else if constexpr (std::is_same_v<T, ClassObject>)
    return kind == kClass;
  else if constexpr (std::is_same_v<T, RuleObject>)
    return kind == kRule;
  else if constexpr (std::is_same_v<T, ManualFromToObject>)
    return kind == kManualFromTo;
  else
    static_assert(std::is_same_v<T, void>, "not an object type");
}

// Gives a new object of a kind its defaults: pads and vias on the multi-layer, objects that lie on
// no layer on none.
void SetNewObjectDefaults(Object& object);

}  // namespace gorvath
