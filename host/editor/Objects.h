#pragma once
// The editor's objects: every board, object, view and iterator is an entry of the editor's one
// handle table; an object is an entry with a kind, its common record and the record of its kind.
#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/editor/Records.h"

namespace gorvath {

class Document;

enum class EntryType : uint8_t { Object, Board, View, Iterator };

struct Entry {
  explicit Entry(EntryType t) : type(t) {}
  virtual ~Entry() = default;
  const EntryType type;
  ObjectHandle handle = 0;
};

struct Object : Entry {
  explicit Object(ObjectId k) : Entry(EntryType::Object), kind(k) {}
  const ObjectId kind;
  Document* document = nullptr;  // the board or library holding it; none while free
  Object* owner = nullptr;       // the component holding a primitive
  CommonRecord common;
  ObjectHandle net = 0;
};

template <class R>
struct RecordObject : Object {
  RecordObject(ObjectId k, R r) : Object(k), rec(std::move(r)) {}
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

// A free object of a kind with its defaults (pads and vias on the multi-layer, objects that lie on
// no layer on none); none for a kind the editor has not.
std::unique_ptr<Object> NewObject(ObjectId kind);

}  // namespace gorvath
