// The editor's exported PcbApi functions for the objects that are not primitives: coordinates,
// dimensions, polygons, from-tos, nets, classes with their members, rules and components.
#include <string>

#include "host/editor/ExportCall.h"
#include "host/editor/FieldExchange.h"
#include "host/editor/PcbApiExports.h"

using namespace gorvath;
using namespace gorvath::exports;

// Each Query export in this file takes a mode and one pointer per field. The lambda given to
// Record pairs every pointer with a record field, and the bool it receives tells Ex which way the
// value goes. For coordinates, the six trailing integers map by position onto the coordinate
// record's Values array, so field4 pairs with Values[3].
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryCoordinate(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, uint8_t* commonByte,
    Coord* x, Coord* y, LayerId* layer, int32_t* field1, int32_t* field2, int32_t* field3,
    int32_t* field4, int32_t* field5, int32_t* field6) {
  // Every export in this file hands Call the same things in the same order: its own name, a
  // fallback status, the body, and then the raw arguments.
  return Call(
      "PcbApi_QueryCoordinate", kBadArgument,
      [&] {
        return Record<CoordinateObject>(
            mode, object, kCoordinate,
            [&](bool get, CommonRecord& c, CoordinateRecord& r, ObjectHandle&, const Object&) {
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord);
              Ex(get, commonByte, c.CommonByte), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, layer, c.Layer);
              // Gathering the six pointers in an array lets one loop pair pointer i with
              // Values[i]. The array order is the argument order, so reordering it would shift
              // every field.
              int32_t* fields[] = {field1, field2, field3, field4, field5, field6};
              for (int i = 0; i < 6; ++i) Ex(get, fields[i], r.Values[i]);
            });
      },
      mode, object, flags, commonWord, commonByte, x, y, layer, field1, field2, field3, field4,
      field5, field6);
}

// The arguments interleave common and dimension fields. Layer sits between dimValue2 and
// dimValue3, yet dimValue3 still pairs with DimValues[2]. dimValue8 is not in the array but is a
// field of its own, DimValue8.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryDimension(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, uint8_t* commonByte,
    Coord* x, Coord* y, int32_t* dimValue1, int32_t* dimValue2, LayerId* layer, int32_t* dimValue3,
    int32_t* dimValue4, int32_t* dimValue5, int32_t* dimValue6, int32_t* dimValue7,
    uint8_t* dimValue8) {
  return Call(
      "PcbApi_QueryDimension", kBadArgument,
      [&] {
        return Record<DimensionObject>(
            mode, object, kDimension,
            [&](bool get, CommonRecord& c, DimensionRecord& r, ObjectHandle&, const Object&) {
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord);
              Ex(get, commonByte, c.CommonByte), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, dimValue1, r.DimValues[0]), Ex(get, dimValue2, r.DimValues[1]);
              Ex(get, layer, c.Layer);
              Ex(get, dimValue3, r.DimValues[2]), Ex(get, dimValue4, r.DimValues[3]);
              Ex(get, dimValue5, r.DimValues[4]), Ex(get, dimValue6, r.DimValues[5]);
              Ex(get, dimValue7, r.DimValues[6]), Ex(get, dimValue8, r.DimValue8);
            });
      },
      mode, object, flags, commonWord, commonByte, x, y, dimValue1, dimValue2, layer, dimValue3,
      dimValue4, dimValue5, dimValue6, dimValue7, dimValue8);
}

// Uses the same dimension record as PcbApi_QueryDimension, but its lambda ignores the common
// record, so only the Ext fields are read or written. Of these, ext7, ext10 and ext11 are
// String255 and ext12 is a double.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryExtDimension(
    QueryMode mode, ObjectHandle object, uint8_t* ext1, int32_t* ext2, int32_t* ext3, int32_t* ext4,
    uint8_t* ext5, int32_t* ext6, String255* ext7, uint8_t* ext8, int32_t* ext9, String255* ext10,
    String255* ext11, double* ext12, int32_t* ext13, int32_t* ext14, int32_t* ext15, uint8_t* ext16,
    int32_t* ext17, int32_t* ext18, int32_t* ext19) {
  return Call(
      "PcbApi_QueryExtDimension", kBadArgument,
      [&] {
        return Record<DimensionObject>(
            mode, object, kDimension,
            [&](bool get, CommonRecord&, DimensionRecord& r, ObjectHandle&, const Object&) {
              Ex(get, ext1, r.Ext1), Ex(get, ext2, r.Ext2), Ex(get, ext3, r.Ext3);
              Ex(get, ext4, r.Ext4), Ex(get, ext5, r.Ext5), Ex(get, ext6, r.Ext6);
              Ex(get, ext7, r.Ext7), Ex(get, ext8, r.Ext8), Ex(get, ext9, r.Ext9);
              Ex(get, ext10, r.Ext10), Ex(get, ext11, r.Ext11), Ex(get, ext12, r.Ext12);
              Ex(get, ext13, r.Ext13), Ex(get, ext14, r.Ext14), Ex(get, ext15, r.Ext15);
              Ex(get, ext16, r.Ext16), Ex(get, ext17, r.Ext17), Ex(get, ext18, r.Ext18);
              Ex(get, ext19, r.Ext19);
            });
      },
      mode, object, ext1, ext2, ext3, ext4, ext5, ext6, ext7, ext8, ext9, ext10, ext11, ext12,
      ext13, ext14, ext15, ext16, ext17, ext18, ext19);
}

// count receives the length of the dimension's reference list. A handle that is not a dimension
// gives kNoObject and leaves count untouched.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_References_Count(ObjectHandle dimension,
                                                               int32_t* count) {
  return Call(
      "PcbApi_References_Count", kBadArgument,
      [&] {
        auto* d = FindKind<DimensionObject>(dimension, kDimension);
        if (!d) return kNoObject;
        *count = static_cast<int32_t>(d->rec.References.size());
        return kOk;
      },
      dimension, count);
}

// Reads or writes one reference, which is four int32 values, at a zero-based index. A write at an
// index equal to the current size appends a new reference before filling it.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_References_At(QueryMode mode, ObjectHandle dimension,
                                                            int32_t index, int32_t* ref1,
                                                            int32_t* ref2, int32_t* ref3,
                                                            int32_t* ref4) {
  return Call(
      "PcbApi_References_At", kBadArgument,
      [&] {
        // The mode is checked before the lookup, so a bad mode gives kBadArgument even for an
        // unknown handle.
        if (!ValidMode(mode)) return kBadArgument;
        auto* d = FindKind<DimensionObject>(dimension, kDimension);
        if (!d) return kNoObject;
        auto& refs = d->rec.References;
        bool get = mode == qv::qmGet;
        // A write one past the end adds a reference, up to the 200 a dimension holds.
        if (index < 0 || index > static_cast<int32_t>(refs.size()) ||
            (index == static_cast<int32_t>(refs.size()) && (get || refs.size() >= 200)))
          return kBadArgument;
        // Take three references as an example. A set at index 3 passes the check above, pushes an
        // empty reference and fills it. A get at 3, or any mode at 4, returns kBadArgument. With
        // 200 references, a set at 200 is refused as well.
        if (index == static_cast<int32_t>(refs.size())) refs.push_back({});
        auto& r = refs[static_cast<std::size_t>(index)];
        // ref1 to ref4 pair with slots 0 to 3 of the chosen reference.
        Ex(get, ref1, r[0]), Ex(get, ref2, r[1]), Ex(get, ref3, r[2]), Ex(get, ref4, r[3]);
        // Only a set raises the owning document's change counter, and only when the dimension
        // belongs to a document.
        if (!get && d->document) ++d->document->changes;
        return kOk;
      },
      mode, dimension, index, ref1, ref2, ref3, ref4);
}

// The pointer names do not follow record order. field10 and field11 come before field7, and field1
// sits between field7 and field8, yet each pairs with the record field of the same name. The net
// handle goes through the net reference the lambda receives, not through the polygon record.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPolygon(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, uint8_t* field2, uint8_t* field3, uint8_t* field4,
    int32_t* field5, int32_t* field6, uint8_t* field10, uint16_t* field11, int32_t* field7,
    uint8_t* field1, int32_t* field8, int32_t* field9) {
  return Call(
      "PcbApi_QueryPolygon", kBadArgument,
      [&] {
        return Record<PolygonObject>(
            mode, object, kPolygon,
            [&](bool get, CommonRecord& c, PolygonRecord& r, ObjectHandle& net, const Object&) {
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, field2, r.Field2), Ex(get, field3, r.Field3), Ex(get, field4, r.Field4);
              Ex(get, field5, r.Field5), Ex(get, field6, r.Field6), Ex(get, field10, r.Field10);
              Ex(get, field11, r.Field11), Ex(get, field7, r.Field7), Ex(get, field1, r.Field1);
              Ex(get, field8, r.Field8), Ex(get, field9, r.Field9);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, field2, field3, field4, field5,
      field6, field10, field11, field7, field1, field8, field9);
}

// ---- Nets, classes, rules, from-tos ----

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryFromTo(QueryMode mode, ObjectHandle object,
                                                          uint16_t* commonWord, Coord* x, Coord* y,
                                                          LayerId* fromLayer, Coord* x2, Coord* y2,
                                                          LayerId* toLayer,
                                                          ObjectHandle* netHandle) {
  return Call(
      "PcbApi_QueryFromTo", kBadArgument,
      [&] {
        // For any mode other than a get, both layer pointers are read before Record runs. A bad
        // from-layer or to-layer therefore returns kBadArgument with nothing written.
        if (mode != qv::qmGet && (!ValidLayer(*fromLayer) || !ValidLayer(*toLayer)))
          return kBadArgument;
        // x and y come from the common record, while x2, y2 and both layers live in the from-to
        // record.
        return Record<FromToObject>(
            mode, object, kFromTo,
            [&](bool get, CommonRecord& c, FromToRecord& r, ObjectHandle& net, const Object&) {
              Ex(get, commonWord, c.CommonWord), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, fromLayer, r.FromLayer), Ex(get, x2, r.X2), Ex(get, y2, r.Y2);
              Ex(get, toLayer, r.ToLayer), Ex(get, netHandle, net);
            });
      },
      mode, object, commonWord, x, y, fromLayer, x2, y2, toLayer, netHandle);
}

// Exchanges the common word plus three strings and one integer of the manual from-to record. No
// net, layer or coordinates take part.
extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryManualFromTo(QueryMode mode, ObjectHandle object, uint16_t* commonWord,
                         String255* field1, String255* field2, String255* field3, int32_t* field4) {
  return Call(
      "PcbApi_QueryManualFromTo", kBadArgument,
      [&] {
        return Record<ManualFromToObject>(
            mode, object, kManualFromTo,
            [&](bool get, CommonRecord& c, ManualFromToRecord& r, ObjectHandle&, const Object&) {
              Ex(get, commonWord, c.CommonWord);
              Ex(get, field1, r.Field1), Ex(get, field2, r.Field2);
              Ex(get, field3, r.Field3), Ex(get, field4, r.Field4);
            });
      },
      mode, object, commonWord, field1, field2, field3, field4);
}

// Of the common record only the common word takes part. The name and both bytes belong to the
// net's own record.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryNet(QueryMode mode, ObjectHandle object,
                                                       uint16_t* commonWord, String255* name,
                                                       uint8_t* netByte1, uint8_t* netByte2) {
  return Call(
      "PcbApi_QueryNet", kBadArgument,
      [&] {
        return Record<NetObject>(
            mode, object, kNet,
            [&](bool get, CommonRecord& c, NetRecord& r, ObjectHandle&, const Object&) {
              Ex(get, commonWord, c.CommonWord), Ex(get, name, r.Name);
              Ex(get, netByte1, r.NetByte1), Ex(get, netByte2, r.NetByte2);
            });
      },
      mode, object, commonWord, name, netByte1, netByte2);
}

// The name comes last here, whereas PcbApi_QueryNet takes it second, so callers must not share one
// argument list between the two.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryClass(QueryMode mode, ObjectHandle object,
                                                         uint16_t* commonWord, uint8_t* classByte1,
                                                         uint8_t* classByte2, String255* name) {
  return Call(
      "PcbApi_QueryClass", kBadArgument,
      [&] {
        return Record<ClassObject>(
            mode, object, kClass,
            [&](bool get, CommonRecord& c, ClassRecord& r, ObjectHandle&, const Object&) {
              Ex(get, commonWord, c.CommonWord), Ex(get, classByte1, r.ClassByte1);
              Ex(get, classByte2, r.ClassByte2), Ex(get, name, r.Name);
            });
      },
      mode, object, commonWord, classByte1, classByte2, name);
}

// Appends the name as given, with no check against existing members, so a name already in the
// class is added a second time. The change counter rises only when the class belongs to a
// document.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddMemberToClass(ObjectHandle objectClass,
                                                               String255* name) {
  return Call(
      "PcbApi_AddMemberToClass", kBadArgument,
      [&] {
        auto* c = FindKind<ClassObject>(objectClass, kClass);
        if (!c) return kNoObject;
        c->rec.Members.emplace_back(name->View());
        if (c->document) ++c->document->changes;
        return kOk;
      },
      objectClass, name);
}

// Copies the member name at a zero-based index. With two members, indexes 0 and 1 fill name, while
// 2 or -1 return kNoObject, the same status as an unknown class.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_GetMemberFromClassAt(ObjectHandle objectClass,
                                                                   int32_t index, String255* name) {
  return Call(
      "PcbApi_GetMemberFromClassAt", kNoObject,
      [&] {
        auto* c = FindKind<ClassObject>(objectClass, kClass);
        if (!c || index < 0 || index >= static_cast<int32_t>(c->rec.Members.size()))
          return kNoObject;  // 1: no member at the index
        name->Assign(c->rec.Members[static_cast<std::size_t>(index)]);
        return kOk;
      },
      objectClass, index, name);
}

// Empties the member list. The change counter rises even when the list was already empty.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_RemoveAllMembersFromClass(ObjectHandle objectClass) {
  return Call(
      "PcbApi_RemoveAllMembersFromClass", kNoObject,
      [&] {
        auto* c = FindKind<ClassObject>(objectClass, kClass);
        if (!c) return kNoObject;
        c->rec.Members.clear();
        if (c->document) ++c->document->changes;
        return kOk;
      },
      objectClass);
}

// The arguments after the handle map by position onto four arrays and two single fields. f1 to f7
// go to Bytes1[0..6], f8 to f11 to Texts1, f12 and f13 to their own fields, f14 to f17 to Values,
// and f18 to f23 to Texts2. So f20 pairs with Texts2[2].
extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryRule(QueryMode mode, ObjectHandle object, uint8_t* f1, uint8_t* f2, uint8_t* f3,
                 uint8_t* f4, uint8_t* f5, uint8_t* f6, uint8_t* f7, String255* f8, String255* f9,
                 String255* f10, String255* f11, uint8_t* f12, uint8_t* f13, int32_t* f14,
                 int32_t* f15, int32_t* f16, int32_t* f17, String255* f18, String255* f19,
                 String255* f20, String255* f21, String255* f22, String255* f23) {
  return Call(
      "PcbApi_QueryRule", kBadArgument,
      [&] {
        return Record<RuleObject>(
            mode, object, kRule,
            [&](bool get, CommonRecord&, RuleRecord& r, ObjectHandle&, const Object&) {
              uint8_t* bytes[] = {f1, f2, f3, f4, f5, f6, f7};
              for (int i = 0; i < 7; ++i) Ex(get, bytes[i], r.Bytes1[i]);
              String255* texts1[] = {f8, f9, f10, f11};
              for (int i = 0; i < 4; ++i) Ex(get, texts1[i], r.Texts1[i]);
              Ex(get, f12, r.Field12), Ex(get, f13, r.Field13);
              int32_t* values[] = {f14, f15, f16, f17};
              for (int i = 0; i < 4; ++i) Ex(get, values[i], r.Values[i]);
              String255* texts2[] = {f18, f19, f20, f21, f22, f23};
              for (int i = 0; i < 6; ++i) Ex(get, texts2[i], r.Texts2[i]);
            });
      },
      mode, object, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18,
      f19, f20, f21, f22, f23);
}

// ---- Components ----

namespace {

// Holds the shared body of the component exports. It reads the whole component into a common
// record and a component record, and lets exchange work on those copies and on local copies of the
// name and comment text handles. On a set, everything is written back only after validation.
template <class F>
Status ComponentRecordQuery(QueryMode mode, ObjectHandle component, F exchange) {
  if (!ValidMode(mode)) return kBadArgument;
  auto* c = FindKind<ComponentObject>(component, kComponent);
  if (!c) return kNoObject;
  bool get = mode == qv::qmGet;
  CommonRecord common;
  ComponentRecord rec;
  ReadComponent(*c, common, rec);
  // Because the handles are local copies, a rejected set leaves c->nameText and c->commentText as
  // they were.
  ObjectHandle nameText = c->nameText, commentText = c->commentText;
  exchange(get, common, rec, nameText, commentText);
  // A get returns straight after the exchange, so a read never reaches WriteComponent.
  if (get) return kOk;
  // A text handle is accepted when it is 0 or when it names a text object owned by this component.
  // A text owned by another component, or a handle of another kind, is refused.
  auto ownText = [&](ObjectHandle h) {
    if (h == 0) return true;
    const Object* t = TheEditor().FindObject(h);
    return t && t->kind == kText && t->owner == c;
  };
  // All checks run before any write, so a set with one bad value changes none of the component's
  // fields.
  if (!ValidLayer(common.Layer) || !ownText(nameText) || !ownText(commentText)) return kBadArgument;
  // The full records are written back, so exports that exchange only a few fields still store the
  // rest with the values ReadComponent just produced.
  WriteComponent(*c, common, rec);
  c->nameText = nameText;
  c->commentText = commentText;
  return kOk;
}

}  // namespace

// nameHandle and commentHandle are handles of text objects. On a set, each must pass the ownership
// check in ComponentRecordQuery.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponent(
    QueryMode mode, ObjectHandle component, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    uint8_t* commonByte, ObjectHandle* nameHandle, ObjectHandle* commentHandle,
    ShortString<250>* pattern, uint8_t* componentByte1, uint8_t* componentByte2, Coord* x, Coord* y,
    int32_t* componentValue, double* rotation, uint8_t* componentByte3) {
  return Call(
      "PcbApi_QueryComponent", kBadArgument,
      [&] {
        return ComponentRecordQuery(
            mode, component,
            [&](bool get, CommonRecord& c, ComponentRecord& r, ObjectHandle& name,
                ObjectHandle& comment) {
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, commonByte, c.CommonByte), Ex(get, nameHandle, name);
              Ex(get, commentHandle, comment), Ex(get, pattern, r.Pattern);
              Ex(get, componentByte1, r.ComponentByte1), Ex(get, componentByte2, r.ComponentByte2);
              // x and y belong to the common record, while rotation, a double, belongs to the
              // component record.
              Ex(get, x, c.X), Ex(get, y, c.Y), Ex(get, componentValue, r.ComponentValue);
              Ex(get, rotation, r.Rotation), Ex(get, componentByte3, r.ComponentByte3);
            });
      },
      mode, component, flags, commonWord, layer, commonByte, nameHandle, commentHandle, pattern,
      componentByte1, componentByte2, x, y, componentValue, rotation, componentByte3);
}

// This and the component exports below it exchange only a few component-record fields.
// ComponentRecordQuery carries every other field through a set unchanged.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentEx(QueryMode mode,
                                                               ObjectHandle component,
                                                               int32_t* exValue1, uint8_t* exByte1,
                                                               uint8_t* exByte2,
                                                               int32_t* exValue2) {
  return Call(
      "PcbApi_QueryComponentEx", kBadArgument,
      [&] {
        return ComponentRecordQuery(
            mode, component,
            [&](bool get, CommonRecord&, ComponentRecord& r, ObjectHandle&, ObjectHandle&) {
              Ex(get, exValue1, r.ExValue1), Ex(get, exByte1, r.ExByte1),
                  Ex(get, exByte2, r.ExByte2);
              Ex(get, exValue2, r.ExValue2);
            });
      },
      mode, component, exValue1, exByte1, exByte2, exValue2);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentSourceLinks(
    QueryMode mode, ObjectHandle component, String255* link1, String255* link2, String255* link3,
    String255* link4, String255* link5, String255* link6, String255* link7) {
  return Call(
      "PcbApi_QueryComponentSourceLinks", kBadArgument,
      [&] {
        return ComponentRecordQuery(
            mode, component,
            [&](bool get, CommonRecord&, ComponentRecord& r, ObjectHandle&, ObjectHandle&) {
              // link1 to link7 pair with SourceLinks[0] to SourceLinks[6].
              String255* links[] = {link1, link2, link3, link4, link5, link6, link7};
              for (int i = 0; i < 7; ++i) Ex(get, links[i], r.SourceLinks[i]);
            });
      },
      mode, component, link1, link2, link3, link4, link5, link6, link7);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentChannelOffset(QueryMode mode,
                                                                          ObjectHandle component,
                                                                          int32_t* channelOffset) {
  return Call(
      "PcbApi_QueryComponentChannelOffset", kBadArgument,
      [&] {
        return ComponentRecordQuery(
            mode, component,
            [&](bool get, CommonRecord&, ComponentRecord& r, ObjectHandle&, ObjectHandle&) {
              Ex(get, channelOffset, r.ChannelOffset);
            });
      },
      mode, component, channelOffset);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentKind(QueryMode mode,
                                                                 ObjectHandle component,
                                                                 uint8_t* componentKind) {
  return Call(
      "PcbApi_QueryComponentKind", kBadArgument,
      [&] {
        return ComponentRecordQuery(
            mode, component,
            [&](bool get, CommonRecord&, ComponentRecord& r, ObjectHandle&, ObjectHandle&) {
              Ex(get, componentKind, r.ComponentKind);
            });
      },
      mode, component, componentKind);
}
