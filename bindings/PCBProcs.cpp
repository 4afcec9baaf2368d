/*
 * Binds the editor's PcbApi functions by name into one shared table, and gives the module one C++
 * function per entry that calls the bound function with exactly the arguments it was given.
 * BindPcbApi fills the table from the editor module, and a wrapper only reaches the editor once
 * that has happened. Each wrapper takes its slot through PcbApiIndex with the function's own name,
 * reads it as the contract's pointer type for that function and calls it, so the call uses the
 * contract's calling convention. When the slot holds no function, the wrapper calls nothing,
 * leaves every out-parameter as the caller set it and answers a fixed value: 0 for most, 1 for a
 * few.
 */
#include "bindings/PCBProcs.h"

#include "platform/Module.h"
#include "platform/SymbolTable.h"

namespace qv {

namespace {

// Written once at load, only read afterwards.
platform::SymbolTable<PcbApiNames.size()> entries;

// Reads the slot at index as a pointer of type Proc. Proc must be the _Proc type of the function
// whose name gave the index: calling through any other pointer type would pass arguments the
// exported function does not expect.
template <class Proc>
Proc Entry(std::size_t index) {
  return entries.Get<Proc>(index);
}

}  // namespace

// Finds the editor module by the platform's name for it and binds the names in PcbApiNames. That
// same list sizes the table, so every name has a slot of its own.
void BindPcbApi() {
  entries.Bind(platform::FindLoadedModule(platform::EditorModuleName()), PcbApiNames);
}

// Answers the slot's raw address with no type attached. A caller must cast it to that function's
// own _Proc type before calling it, as the typed wrappers below do through Entry.
void (*PcbApiEntry(std::size_t index))() {
  return entries.At(index);
}

// Unbound, this answers 0. The floor editor answers the same 0 while no document is current, so
// the handle alone cannot tell the two cases apart.
ObjectHandle PcbApi_GetCurrentBoardHandle() {
  auto f = Entry<PcbApi_GetCurrentBoardHandle_Proc>(PcbApiIndex("PcbApi_GetCurrentBoardHandle"));
  return f != nullptr ? f() : 0;
}

// Unbound, no object is made and the handle 0 comes back. Every handle the floor editor creates
// carries a tag in its top four bits, so a created handle is never 0 there.
ObjectHandle PcbApi_CreateObject(ObjectId kind) {
  auto f = Entry<PcbApi_CreateObject_Proc>(PcbApiIndex("PcbApi_CreateObject"));
  return f != nullptr ? f(kind) : 0;
}

// Unbound, this answers 0, the same status the floor editor answers for a call that succeeded,
// although nothing was added to the container.
Status PcbApi_AddObjectToContainer(ObjectHandle container, ObjectHandle object) {
  auto f = Entry<PcbApi_AddObjectToContainer_Proc>(PcbApiIndex("PcbApi_AddObjectToContainer"));
  return f != nullptr ? f(container, object) : 0;
}

// Unbound, this answers 0. The floor editor answers 0 as well for a handle whose tag names no
// kind, so 0 means no known kind either way.
ObjectId PcbApi_GetObjectIdFromObjectHandle(ObjectHandle object) {
  auto f = Entry<PcbApi_GetObjectIdFromObjectHandle_Proc>(
      PcbApiIndex("PcbApi_GetObjectIdFromObjectHandle"));
  return f != nullptr ? f(object) : 0;
}

// The method byte is passed through unchanged; the floor editor does not read it. Unbound, this
// answers 0. GetFirstObject and GetNextObject, unbound too, answer 0 for any iterator, so a loop
// that stops at the handle 0 ends at once.
ObjectHandle PcbApi_CreateIterator(ObjectHandle container, ObjectId kind, uint8_t method,
                                   LayerId layer) {
  auto f = Entry<PcbApi_CreateIterator_Proc>(PcbApiIndex("PcbApi_CreateIterator"));
  return f != nullptr ? f(container, kind, method, layer) : 0;
}

// In the floor editor this rewinds the iterator to its start before stepping. Calling it a second
// time therefore walks the same objects again from the first.
ObjectHandle PcbApi_GetFirstObject(ObjectHandle iterator) {
  auto f = Entry<PcbApi_GetFirstObject_Proc>(PcbApiIndex("PcbApi_GetFirstObject"));
  return f != nullptr ? f(iterator) : 0;
}

// A walk is GetFirstObject and then GetNextObject until the handle 0 comes back. After that end,
// the floor editor keeps answering 0 until the iterator is rewound.
ObjectHandle PcbApi_GetNextObject(ObjectHandle iterator) {
  auto f = Entry<PcbApi_GetNextObject_Proc>(PcbApiIndex("PcbApi_GetNextObject"));
  return f != nullptr ? f(iterator) : 0;
}

// Unbound, this answers 0, while the floor editor answers 1 for an iterator handle it does not
// know. The floor editor holds eight iterators at once and frees a slot only here, so each
// iterator has to come back through this call.
Status PcbApi_DestroyIterator(ObjectHandle iterator) {
  auto f = Entry<PcbApi_DestroyIterator_Proc>(PcbApiIndex("PcbApi_DestroyIterator"));
  return f != nullptr ? f(iterator) : 0;
}

// The editor writes the four corners through the pointers only when it is bound. Unbound, x1 to y2
// keep the caller's values, so a caller that reads them afterwards must have set them first.
Status PcbApi_QueryObjectBoundingRectangle(ObjectHandle object, Coord* x1, Coord* y1, Coord* x2,
                                           Coord* y2) {
  auto f = Entry<PcbApi_QueryObjectBoundingRectangle_Proc>(
      PcbApiIndex("PcbApi_QueryObjectBoundingRectangle"));
  return f != nullptr ? f(object, x1, y1, x2, y2) : 0;
}

// Takes only the object and answers only a status. Unbound it changes nothing and answers 0.
Status PcbApi_QueryObjectImport_FromUser(ObjectHandle object) {
  auto f = Entry<PcbApi_QueryObjectImport_FromUser_Proc>(
      PcbApiIndex("PcbApi_QueryObjectImport_FromUser"));
  return f != nullptr ? f(object) : 0;
}

Status PcbApi_QueryObjectGraphicallyInvalidate(ObjectHandle object) {
  auto f = Entry<PcbApi_QueryObjectGraphicallyInvalidate_Proc>(
      PcbApiIndex("PcbApi_QueryObjectGraphicallyInvalidate"));
  return f != nullptr ? f(object) : 0;
}

// The function has no result, so the if with an initializer stands in for the null test. Unbound,
// it does nothing and bitField2 keeps the caller's value.
void PcbApi_GetObjectBitField2(QueryMode mode, ObjectHandle object, uint8_t* bitField2) {
  if (auto f = Entry<PcbApi_GetObjectBitField2_Proc>(PcbApiIndex("PcbApi_GetObjectBitField2")))
    f(mode, object, bitField2);
}

// The 16-bit field goes by address whatever the mode. Unbound, it is untouched, as with
// GetObjectBitField2.
void PcbApi_GetObjectBitField3(QueryMode mode, ObjectHandle object, uint16_t* bitField3) {
  if (auto f = Entry<PcbApi_GetObjectBitField3_Proc>(PcbApiIndex("PcbApi_GetObjectBitField3")))
    f(mode, object, bitField3);
}

// The contract puts componentHandle before commonByte here, while QueryArc and the kind queries
// after it put commonByte first. A parameter must be added at the same place in the Proc type, in
// this signature and in the call.
Status PcbApi_QueryPrimitive(QueryMode mode, ObjectHandle object, uint16_t* flags,
                             uint16_t* commonWord, LayerId* layer, ObjectHandle* netHandle,
                             ObjectHandle* componentHandle, uint8_t* commonByte) {
  auto f = Entry<PcbApi_QueryPrimitive_Proc>(PcbApiIndex("PcbApi_QueryPrimitive"));
  return f != nullptr
             ? f(mode, object, flags, commonWord, layer, netHandle, componentHandle, commonByte)
             : 0;
}

// startAngle and endAngle are doubles and are the only parameters of their type here. Every other
// out-parameter shares its type with a neighbour, so a swap among them would still compile.
Status PcbApi_QueryArc(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                       LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                       ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* radius,
                       double* startAngle, double* endAngle, Coord* lineWidth, int32_t* link1) {
  auto f = Entry<PcbApi_QueryArc_Proc>(PcbApiIndex("PcbApi_QueryArc"));
  return f != nullptr ? f(mode, object, flags, commonWord, layer, netHandle, commonByte,
                          componentHandle, x, y, radius, startAngle, endAngle, lineWidth, link1)
                      : 0;
}

// Twenty-four arguments. The six size Coords and the three shape bytes each sit in a row of the
// same type, so a misordered pair compiles silently. The call must follow the contract argument
// for argument.
Status PcbApi_QueryPad(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                       LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                       ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* topXSize,
                       Coord* topYSize, Coord* midXSize, Coord* midYSize, Coord* bottomXSize,
                       Coord* bottomYSize, Coord* holeSize, uint8_t* topShape, uint8_t* midShape,
                       uint8_t* bottomShape, ShortString<20>* name, uint8_t* padByte1,
                       uint8_t* padByte2, double* rotation) {
  auto f = Entry<PcbApi_QueryPad_Proc>(PcbApiIndex("PcbApi_QueryPad"));
  return f != nullptr
             ? f(mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x,
                 y, topXSize, topYSize, midXSize, midYSize, bottomXSize, bottomYSize, holeSize,
                 topShape, midShape, bottomShape, name, padByte1, padByte2, rotation)
             : 0;
}

// lowLayer and highLayer are LayerId pointers at the end, after the Coord values. Unbound, both
// keep the caller's values.
Status PcbApi_QueryVia(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                       LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                       ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* size,
                       Coord* holeSize, LayerId* lowLayer, LayerId* highLayer) {
  auto f = Entry<PcbApi_QueryVia_Proc>(PcbApiIndex("PcbApi_QueryVia"));
  return f != nullptr ? f(mode, object, flags, commonWord, layer, netHandle, commonByte,
                          componentHandle, x, y, size, holeSize, lowLayer, highLayer)
                      : 0;
}

// link1 to link3 are three int32_t pointers in a row. Swapping two of them in the call compiles
// without complaint, so their order is held only by matching the contract.
Status PcbApi_QueryTrack(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                         LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                         ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* x2, Coord* y2,
                         Coord* width, int32_t* link1, int32_t* link2, int32_t* link3) {
  auto f = Entry<PcbApi_QueryTrack_Proc>(PcbApiIndex("PcbApi_QueryTrack"));
  return f != nullptr ? f(mode, object, flags, commonWord, layer, netHandle, commonByte,
                          componentHandle, x, y, x2, y2, width, link1, link2, link3)
                      : 0;
}

// text is a ShortString<254>. It goes by the caller's address, so whatever the editor writes there
// lands in the caller's own buffer.
Status PcbApi_QueryText(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                        LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                        ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* size,
                        int32_t* font, double* rotation, uint8_t* mirrored, ShortString<254>* text,
                        Coord* lineWidth, int32_t* link2, int32_t* link3) {
  auto f = Entry<PcbApi_QueryText_Proc>(PcbApiIndex("PcbApi_QueryText"));
  return f != nullptr
             ? f(mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x,
                 y, size, font, rotation, mirrored, text, lineWidth, link2, link3)
             : 0;
}

// Unlike QueryTrack, this query carries one link and ends with a rotation double.
Status PcbApi_QueryFill(QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord,
                        LayerId* layer, ObjectHandle* netHandle, uint8_t* commonByte,
                        ObjectHandle* componentHandle, Coord* x, Coord* y, Coord* x2, Coord* y2,
                        int32_t* link1, double* rotation) {
  auto f = Entry<PcbApi_QueryFill_Proc>(PcbApiIndex("PcbApi_QueryFill"));
  return f != nullptr ? f(mode, object, flags, commonWord, layer, netHandle, commonByte,
                          componentHandle, x, y, x2, y2, link1, rotation)
                      : 0;
}

// The floor editor writes stack mode 0 for every pad when mode is qmGet. Unbound, stackMode keeps
// the caller's value and 0 comes back, so a preset the caller made is what it reads.
Status PcbApi_QueryPadStackMode(QueryMode mode, ObjectHandle pad, uint8_t* stackMode) {
  auto f = Entry<PcbApi_QueryPadStackMode_Proc>(PcbApiIndex("PcbApi_QueryPadStackMode"));
  return f != nullptr ? f(mode, pad, stackMode) : 0;
}

// The layer goes by value and only the shape comes back through a pointer. Unbound, shape is left
// as it was.
Status PcbApi_QueryPadOrViaShapeOnLayer(ObjectHandle object, LayerId layer, uint8_t* shape) {
  auto f =
      Entry<PcbApi_QueryPadOrViaShapeOnLayer_Proc>(PcbApiIndex("PcbApi_QueryPadOrViaShapeOnLayer"));
  return f != nullptr ? f(object, layer, shape) : 0;
}

// xSize and ySize come back through their own pointers. Unbound, both stay as the caller set them.
Status PcbApi_QueryPadOrViaSizeOnLayer(ObjectHandle object, LayerId layer, Coord* xSize,
                                       Coord* ySize) {
  auto f =
      Entry<PcbApi_QueryPadOrViaSizeOnLayer_Proc>(PcbApiIndex("PcbApi_QueryPadOrViaSizeOnLayer"));
  return f != nullptr ? f(object, layer, xSize, ySize) : 0;
}

// Every value goes by value, so nothing comes back but the status. Unbound, no shape is set and 0
// comes back.
Status PcbApi_SetPadShapeOnLayer(ObjectHandle pad, LayerId layer, uint8_t shape) {
  auto f = Entry<PcbApi_SetPadShapeOnLayer_Proc>(PcbApiIndex("PcbApi_SetPadShapeOnLayer"));
  return f != nullptr ? f(pad, layer, shape) : 0;
}

// As with SetPadShapeOnLayer, unbound nothing is set on the pad and the answer is 0.
Status PcbApi_SetPadSizeOnLayer(ObjectHandle pad, LayerId layer, Coord xSize, Coord ySize) {
  auto f = Entry<PcbApi_SetPadSizeOnLayer_Proc>(PcbApiIndex("PcbApi_SetPadSizeOnLayer"));
  return f != nullptr ? f(pad, layer, xSize, ySize) : 0;
}

// Here layer comes after x and y, and there is no netHandle or componentHandle, unlike the
// primitive queries above.
Status PcbApi_QueryCoordinate(QueryMode mode, ObjectHandle object, uint16_t* flags,
                              uint16_t* commonWord, uint8_t* commonByte, Coord* x, Coord* y,
                              LayerId* layer, int32_t* field1, int32_t* field2, int32_t* field3,
                              int32_t* field4, int32_t* field5, int32_t* field6) {
  auto f = Entry<PcbApi_QueryCoordinate_Proc>(PcbApiIndex("PcbApi_QueryCoordinate"));
  return f != nullptr ? f(mode, object, flags, commonWord, commonByte, x, y, layer, field1, field2,
                          field3, field4, field5, field6)
                      : 0;
}

// layer sits between dimValue2 and dimValue3, so the numbered names do not give the contract's
// order. The call keeps that order.
Status PcbApi_QueryDimension(QueryMode mode, ObjectHandle object, uint16_t* flags,
                             uint16_t* commonWord, uint8_t* commonByte, Coord* x, Coord* y,
                             int32_t* dimValue1, int32_t* dimValue2, LayerId* layer,
                             int32_t* dimValue3, int32_t* dimValue4, int32_t* dimValue5,
                             int32_t* dimValue6, int32_t* dimValue7, uint8_t* dimValue8) {
  auto f = Entry<PcbApi_QueryDimension_Proc>(PcbApiIndex("PcbApi_QueryDimension"));
  return f != nullptr ? f(mode, object, flags, commonWord, commonByte, x, y, dimValue1, dimValue2,
                          layer, dimValue3, dimValue4, dimValue5, dimValue6, dimValue7, dimValue8)
                      : 0;
}

// Twenty-one out-parameters, three of them String255 records (ext7, ext10, ext11). All of them go
// by the caller's addresses.
Status PcbApi_QueryExtDimension(QueryMode mode, ObjectHandle object, uint8_t* ext1, int32_t* ext2,
                                int32_t* ext3, int32_t* ext4, uint8_t* ext5, int32_t* ext6,
                                String255* ext7, uint8_t* ext8, int32_t* ext9, String255* ext10,
                                String255* ext11, double* ext12, int32_t* ext13, int32_t* ext14,
                                int32_t* ext15, uint8_t* ext16, int32_t* ext17, int32_t* ext18,
                                int32_t* ext19) {
  auto f = Entry<PcbApi_QueryExtDimension_Proc>(PcbApiIndex("PcbApi_QueryExtDimension"));
  return f != nullptr ? f(mode, object, ext1, ext2, ext3, ext4, ext5, ext6, ext7, ext8, ext9, ext10,
                          ext11, ext12, ext13, ext14, ext15, ext16, ext17, ext18, ext19)
                      : 0;
}

// Unbound, count keeps the caller's value and 0 comes back. Any index a caller then passes to
// References_At comes from the count it started with.
Status PcbApi_References_Count(ObjectHandle dimension, int32_t* count) {
  auto f = Entry<PcbApi_References_Count_Proc>(PcbApiIndex("PcbApi_References_Count"));
  return f != nullptr ? f(dimension, count) : 0;
}

// index is passed as given; no check against References_Count is made here.
Status PcbApi_References_At(QueryMode mode, ObjectHandle dimension, int32_t index, int32_t* ref1,
                            int32_t* ref2, int32_t* ref3, int32_t* ref4) {
  auto f = Entry<PcbApi_References_At_Proc>(PcbApiIndex("PcbApi_References_At"));
  return f != nullptr ? f(mode, dimension, index, ref1, ref2, ref3, ref4) : 0;
}

// field10 and field11 come between field6 and field7, and field1 comes after field7. The names are
// not the order; the call keeps the contract's order.
Status PcbApi_QueryPolygon(QueryMode mode, ObjectHandle object, uint16_t* flags,
                           uint16_t* commonWord, LayerId* layer, ObjectHandle* netHandle,
                           uint8_t* commonByte, uint8_t* field2, uint8_t* field3, uint8_t* field4,
                           int32_t* field5, int32_t* field6, uint8_t* field10, uint16_t* field11,
                           int32_t* field7, uint8_t* field1, int32_t* field8, int32_t* field9) {
  auto f = Entry<PcbApi_QueryPolygon_Proc>(PcbApiIndex("PcbApi_QueryPolygon"));
  return f != nullptr
             ? f(mode, object, flags, commonWord, layer, netHandle, commonByte, field2, field3,
                 field4, field5, field6, field10, field11, field7, field1, field8, field9)
             : 0;
}

// fromLayer and toLayer each follow their own coordinate pair, so each end of the query is its x,
// y and layer in turn.
Status PcbApi_QueryFromTo(QueryMode mode, ObjectHandle object, uint16_t* commonWord, Coord* x,
                          Coord* y, LayerId* fromLayer, Coord* x2, Coord* y2, LayerId* toLayer,
                          ObjectHandle* netHandle) {
  auto f = Entry<PcbApi_QueryFromTo_Proc>(PcbApiIndex("PcbApi_QueryFromTo"));
  return f != nullptr ? f(mode, object, commonWord, x, y, fromLayer, x2, y2, toLayer, netHandle)
                      : 0;
}

// Unlike the queries above it, this answers 1 unbound, not the 0 that the contract's answers use
// for success. The three String255 fields are left as the caller had them.
Status PcbApi_QueryManualFromTo(QueryMode mode, ObjectHandle object, uint16_t* commonWord,
                                String255* field1, String255* field2, String255* field3,
                                int32_t* field4) {
  auto f = Entry<PcbApi_QueryManualFromTo_Proc>(PcbApiIndex("PcbApi_QueryManualFromTo"));
  return f != nullptr ? f(mode, object, commonWord, field1, field2, field3, field4) : 1;
}

// Unbound, this answers 0, and name and both bytes keep the caller's values.
Status PcbApi_QueryNet(QueryMode mode, ObjectHandle object, uint16_t* commonWord, String255* name,
                       uint8_t* netByte1, uint8_t* netByte2) {
  auto f = Entry<PcbApi_QueryNet_Proc>(PcbApiIndex("PcbApi_QueryNet"));
  return f != nullptr ? f(mode, object, commonWord, name, netByte1, netByte2) : 0;
}

Status PcbApi_QueryClass(QueryMode mode, ObjectHandle object, uint16_t* commonWord,
                         uint8_t* classByte1, uint8_t* classByte2, String255* name) {
  auto f = Entry<PcbApi_QueryClass_Proc>(PcbApiIndex("PcbApi_QueryClass"));
  return f != nullptr ? f(mode, object, commonWord, classByte1, classByte2, name) : 0;
}

// Unbound, this answers 1 before any copy is made.
Status PcbApi_AddMemberToClass(ObjectHandle objectClass, String255* name) {
  auto f = Entry<PcbApi_AddMemberToClass_Proc>(PcbApiIndex("PcbApi_AddMemberToClass"));
  if (f == nullptr) return 1;
  // The editor gets a copy of its own, never the caller's buffer.
  String255 copy = *name;
  // The copy lives only until f returns. Whatever the editor writes into it is dropped with it, so
  // the caller's name is read but never written, even though the parameter is a pointer to
  // non-const.
  return f(objectClass, &copy);
}

// Here name is the editor's to fill, so it goes by the caller's own address, unlike
// AddMemberToClass. Unbound, this answers 1 and name is untouched.
Status PcbApi_GetMemberFromClassAt(ObjectHandle objectClass, int32_t index, String255* name) {
  auto f = Entry<PcbApi_GetMemberFromClassAt_Proc>(PcbApiIndex("PcbApi_GetMemberFromClassAt"));
  return f != nullptr ? f(objectClass, index, name) : 1;
}

// Unbound, this answers 1, like the other class calls above it.
Status PcbApi_RemoveAllMembersFromClass(ObjectHandle objectClass) {
  auto f =
      Entry<PcbApi_RemoveAllMembersFromClass_Proc>(PcbApiIndex("PcbApi_RemoveAllMembersFromClass"));
  return f != nullptr ? f(objectClass) : 1;
}

// Twenty-three pointers after mode and object, ten of them String255 records. Unbound, all of them
// keep the caller's values.
Status PcbApi_QueryRule(QueryMode mode, ObjectHandle object, uint8_t* f1, uint8_t* f2, uint8_t* f3,
                        uint8_t* f4, uint8_t* f5, uint8_t* f6, uint8_t* f7, String255* f8,
                        String255* f9, String255* f10, String255* f11, uint8_t* f12, uint8_t* f13,
                        int32_t* f14, int32_t* f15, int32_t* f16, int32_t* f17, String255* f18,
                        String255* f19, String255* f20, String255* f21, String255* f22,
                        String255* f23) {
  auto f = Entry<PcbApi_QueryRule_Proc>(PcbApiIndex("PcbApi_QueryRule"));
  return f != nullptr ? f(mode, object, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14,
                          f15, f16, f17, f18, f19, f20, f21, f22, f23)
                      : 0;
}

// With qmGet, the floor editor writes only pattern, layer, x, y and rotation, all derived from the
// component's index. With any other mode it answers 0 and writes nothing.
Status PcbApi_QueryComponent(QueryMode mode, ObjectHandle component, uint16_t* flags,
                             uint16_t* commonWord, LayerId* layer, uint8_t* commonByte,
                             ObjectHandle* nameHandle, ObjectHandle* commentHandle,
                             ShortString<250>* pattern, uint8_t* componentByte1,
                             uint8_t* componentByte2, Coord* x, Coord* y, int32_t* componentValue,
                             double* rotation, uint8_t* componentByte3) {
  auto f = Entry<PcbApi_QueryComponent_Proc>(PcbApiIndex("PcbApi_QueryComponent"));
  return f != nullptr ? f(mode, component, flags, commonWord, layer, commonByte, nameHandle,
                          commentHandle, pattern, componentByte1, componentByte2, x, y,
                          componentValue, rotation, componentByte3)
                      : 0;
}

// Unbound, this answers 0 and leaves the four extra fields as the caller set them.
Status PcbApi_QueryComponentEx(QueryMode mode, ObjectHandle component, int32_t* exValue1,
                               uint8_t* exByte1, uint8_t* exByte2, int32_t* exValue2) {
  auto f = Entry<PcbApi_QueryComponentEx_Proc>(PcbApiIndex("PcbApi_QueryComponentEx"));
  return f != nullptr ? f(mode, component, exValue1, exByte1, exByte2, exValue2) : 0;
}

// Seven String255 records go by the caller's addresses, so each one is the editor's to fill when
// bound.
Status PcbApi_QueryComponentSourceLinks(QueryMode mode, ObjectHandle component, String255* link1,
                                        String255* link2, String255* link3, String255* link4,
                                        String255* link5, String255* link6, String255* link7) {
  auto f =
      Entry<PcbApi_QueryComponentSourceLinks_Proc>(PcbApiIndex("PcbApi_QueryComponentSourceLinks"));
  return f != nullptr ? f(mode, component, link1, link2, link3, link4, link5, link6, link7) : 0;
}

// Unbound, channelOffset keeps the caller's value.
Status PcbApi_QueryComponentChannelOffset(QueryMode mode, ObjectHandle component,
                                          int32_t* channelOffset) {
  auto f = Entry<PcbApi_QueryComponentChannelOffset_Proc>(
      PcbApiIndex("PcbApi_QueryComponentChannelOffset"));
  return f != nullptr ? f(mode, component, channelOffset) : 0;
}

// Unbound, componentKind is left as it was and 0 comes back.
Status PcbApi_QueryComponentKind(QueryMode mode, ObjectHandle component, uint8_t* componentKind) {
  auto f = Entry<PcbApi_QueryComponentKind_Proc>(PcbApiIndex("PcbApi_QueryComponentKind"));
  return f != nullptr ? f(mode, component, componentKind) : 0;
}

// The floor editor answers 1 for a handle that is not one of its documents. With qmGet it writes
// only fileName and isLibrary.
Status PcbApi_QueryBoard(QueryMode mode, ObjectHandle board, int32_t* boardValue1,
                         String255* fileName, uint8_t* isLibrary, int32_t* boardValue2,
                         int32_t* boardValue3, int32_t* boardValue4, int32_t* boardValue5,
                         uint8_t* boardByte1, uint8_t* boardByte2, int32_t* boardValue6) {
  auto f = Entry<PcbApi_QueryBoard_Proc>(PcbApiIndex("PcbApi_QueryBoard"));
  return f != nullptr ? f(mode, board, boardValue1, fileName, isLibrary, boardValue2, boardValue3,
                          boardValue4, boardValue5, boardByte1, boardByte2, boardValue6)
                      : 0;
}

// Unbound, this answers 0, and none of the sixteen grid out-parameters is written.
Status PcbApi_QueryBoardGridsEx(QueryMode mode, ObjectHandle board, uint8_t* gridByte1,
                                uint8_t* gridByte2, uint8_t* gridByte3, uint8_t* gridByte4,
                                double* gridValue1, double* gridValue2, double* gridValue3,
                                double* gridValue4, int32_t* gridInteger1, uint8_t* gridByte5,
                                double* gridValue5, double* gridValue6, double* gridValue7,
                                double* gridValue8) {
  auto f = Entry<PcbApi_QueryBoardGridsEx_Proc>(PcbApiIndex("PcbApi_QueryBoardGridsEx"));
  return f != nullptr ? f(mode, board, gridByte1, gridByte2, gridByte3, gridByte4, gridValue1,
                          gridValue2, gridValue3, gridValue4, gridInteger1, gridByte5, gridValue5,
                          gridValue6, gridValue7, gridValue8)
                      : 0;
}

// Unbound, this answers 1 and count stays as the caller set it. The floor editor always writes a
// count of 1 and answers 0.
Status PcbApi_QueryBoardLayerPairsCount(ObjectHandle board, int32_t* count) {
  auto f =
      Entry<PcbApi_QueryBoardLayerPairsCount_Proc>(PcbApiIndex("PcbApi_QueryBoardLayerPairsCount"));
  return f != nullptr ? f(board, count) : 1;
}

// The contract puts pairByteB before pairByteA, and the call keeps that order.
Status PcbApi_QueryBoardLayerPairAt(QueryMode mode, ObjectHandle board, int32_t index,
                                    LayerId* layer1, LayerId* layer2, uint8_t* pairByteB,
                                    uint8_t* pairByteA) {
  auto f = Entry<PcbApi_QueryBoardLayerPairAt_Proc>(PcbApiIndex("PcbApi_QueryBoardLayerPairAt"));
  return f != nullptr ? f(mode, board, index, layer1, layer2, pairByteB, pairByteA) : 0;
}

// ecoText is a String255 passed by the caller's address.
Status PcbApi_QueryBoardEngineeringChangeOrderOptions(QueryMode mode, ObjectHandle board,
                                                      uint8_t* ecoByte, String255* ecoText) {
  auto f = Entry<PcbApi_QueryBoardEngineeringChangeOrderOptions_Proc>(
      PcbApiIndex("PcbApi_QueryBoardEngineeringChangeOrderOptions"));
  return f != nullptr ? f(mode, board, ecoByte, ecoText) : 0;
}

// value1 and value2 lead, then b1 to b22, twenty-two byte pointers in a row; a swap among them
// compiles unnoticed.
Status PcbApi_QueryBoardOutputOptions(QueryMode mode, ObjectHandle board, int32_t* value1,
                                      int32_t* value2, uint8_t* b1, uint8_t* b2, uint8_t* b3,
                                      uint8_t* b4, uint8_t* b5, uint8_t* b6, uint8_t* b7,
                                      uint8_t* b8, uint8_t* b9, uint8_t* b10, uint8_t* b11,
                                      uint8_t* b12, uint8_t* b13, uint8_t* b14, uint8_t* b15,
                                      uint8_t* b16, uint8_t* b17, uint8_t* b18, uint8_t* b19,
                                      uint8_t* b20, uint8_t* b21, uint8_t* b22) {
  auto f =
      Entry<PcbApi_QueryBoardOutputOptions_Proc>(PcbApiIndex("PcbApi_QueryBoardOutputOptions"));
  return f != nullptr ? f(mode, board, value1, value2, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11,
                          b12, b13, b14, b15, b16, b17, b18, b19, b20, b21, b22)
                      : 0;
}

// index is a LayerId passed by value; only plotLayer comes back.
Status PcbApi_QueryBoardOutputOptionsPlotLayers(QueryMode mode, ObjectHandle board, LayerId index,
                                                uint8_t* plotLayer) {
  auto f = Entry<PcbApi_QueryBoardOutputOptionsPlotLayers_Proc>(
      PcbApiIndex("PcbApi_QueryBoardOutputOptionsPlotLayers"));
  return f != nullptr ? f(mode, board, index, plotLayer) : 0;
}

// Same shape as the plot-layers query: a LayerId by value and one byte out.
Status PcbApi_QueryBoardOutputOptionsFlipLayers(QueryMode mode, ObjectHandle board, LayerId index,
                                                uint8_t* flipLayer) {
  auto f = Entry<PcbApi_QueryBoardOutputOptionsFlipLayers_Proc>(
      PcbApiIndex("PcbApi_QueryBoardOutputOptionsFlipLayers"));
  return f != nullptr ? f(mode, board, index, flipLayer) : 0;
}

// text1 and text2 come before the four bytes.
Status PcbApi_QueryBoardAdvancedPlacerOptions(QueryMode mode, ObjectHandle board, String255* text1,
                                              String255* text2, uint8_t* b1, uint8_t* b2,
                                              uint8_t* b3, uint8_t* b4) {
  auto f = Entry<PcbApi_QueryBoardAdvancedPlacerOptions_Proc>(
      PcbApiIndex("PcbApi_QueryBoardAdvancedPlacerOptions"));
  return f != nullptr ? f(mode, board, text1, text2, b1, b2, b3, b4) : 0;
}

// The one String255, text, sits between v5 and v6.
Status PcbApi_QueryBoardGerberOptions(QueryMode mode, ObjectHandle board, uint8_t* b1, uint8_t* b2,
                                      uint8_t* b3, uint8_t* b4, uint8_t* b5, uint8_t* b6,
                                      uint8_t* b7, int32_t* v1, int32_t* v2, int32_t* v3,
                                      int32_t* v4, int32_t* v5, String255* text, int32_t* v6,
                                      uint8_t* b8, uint8_t* b9, int32_t* v7, int32_t* v8) {
  auto f =
      Entry<PcbApi_QueryBoardGerberOptions_Proc>(PcbApiIndex("PcbApi_QueryBoardGerberOptions"));
  return f != nullptr ? f(mode, board, b1, b2, b3, b4, b5, b6, b7, v1, v2, v3, v4, v5, text, v6, b8,
                          b9, v7, v8)
                      : 0;
}

// Twenty-eight arguments, among them a ByteBlock<22> record, which goes by the caller's address
// like the other records.
Status PcbApi_QueryBoardPrinterOptions(QueryMode mode, ObjectHandle board, String255* text1,
                                       String255* text2, String255* text3, uint8_t* b1, uint8_t* b2,
                                       uint8_t* b3, uint8_t* b4, uint8_t* b5, uint8_t* b6,
                                       int32_t* v1, double* v2, double* v3, double* v4,
                                       ByteBlock<22>* field, uint8_t* b7, uint8_t* b8, double* v5,
                                       double* v6, double* v7, int32_t* v8, int32_t* v9,
                                       uint8_t* b9, uint8_t* b10, uint8_t* b11, uint8_t* b12,
                                       uint8_t* b13) {
  auto f =
      Entry<PcbApi_QueryBoardPrinterOptions_Proc>(PcbApiIndex("PcbApi_QueryBoardPrinterOptions"));
  return f != nullptr ? f(mode, board, text1, text2, text3, b1, b2, b3, b4, b5, b6, v1, v2, v3, v4,
                          field, b7, b8, v5, v6, v7, v8, v9, b9, b10, b11, b12, b13)
                      : 0;
}

// pen goes by value; only penValueA and penValueB come back.
Status PcbApi_QueryBoardPrinterOptionsPlotterPen(QueryMode mode, ObjectHandle board, int32_t pen,
                                                 int32_t* penValueA, int32_t* penValueB) {
  auto f = Entry<PcbApi_QueryBoardPrinterOptionsPlotterPen_Proc>(
      PcbApiIndex("PcbApi_QueryBoardPrinterOptionsPlotterPen"));
  return f != nullptr ? f(mode, board, pen, penValueA, penValueB) : 0;
}

// layer goes by value, then four out-parameters of mixed types.
Status PcbApi_QueryBoardPrinterOptionsCompositeLayer(QueryMode mode, ObjectHandle board,
                                                     LayerId layer, int32_t* compositeA,
                                                     int32_t* compositeB, uint8_t* compositeC,
                                                     int32_t* compositeD) {
  auto f = Entry<PcbApi_QueryBoardPrinterOptionsCompositeLayer_Proc>(
      PcbApiIndex("PcbApi_QueryBoardPrinterOptionsCompositeLayer"));
  return f != nullptr ? f(mode, board, layer, compositeA, compositeB, compositeC, compositeD) : 0;
}

// The top and bottom groups each run material, type, constant and height in the same order.
Status PcbApi_QueryBoardExternalDielectrics(QueryMode mode, ObjectHandle board,
                                            String255* topMaterial, uint8_t* topType,
                                            double* topConstant, Coord* topHeight,
                                            String255* bottomMaterial, uint8_t* bottomType,
                                            double* bottomConstant, Coord* bottomHeight) {
  auto f = Entry<PcbApi_QueryBoardExternalDielectrics_Proc>(
      PcbApiIndex("PcbApi_QueryBoardExternalDielectrics"));
  return f != nullptr ? f(mode, board, topMaterial, topType, topConstant, topHeight, bottomMaterial,
                          bottomType, bottomConstant, bottomHeight)
                      : 0;
}

// Unbound, layerInfo and both scratch bytes keep the caller's values.
Status PcbApi_QueryBoardLayerInfo(QueryMode mode, ObjectHandle board, LayerId layer,
                                  int32_t* layerInfo, uint8_t* scratch1, uint8_t* scratch2) {
  auto f = Entry<PcbApi_QueryBoardLayerInfo_Proc>(PcbApiIndex("PcbApi_QueryBoardLayerInfo"));
  return f != nullptr ? f(mode, board, layer, layerInfo, scratch1, scratch2) : 0;
}

// Here the layer comes before the board, the reverse of QueryBoardLayerInfo above.
// QueryInternalPlane and QueryLayerDielectric below keep this order.
Status PcbApi_QueryLayer(QueryMode mode, LayerId layer, ObjectHandle board, String255* name,
                         Coord* copperThickness, uint8_t* layerByte1, uint8_t* layerByte2,
                         LayerId* previousLayer, LayerId* nextLayer, uint8_t* layerByte3) {
  auto f = Entry<PcbApi_QueryLayer_Proc>(PcbApiIndex("PcbApi_QueryLayer"));
  return f != nullptr ? f(mode, layer, board, name, copperThickness, layerByte1, layerByte2,
                          previousLayer, nextLayer, layerByte3)
                      : 0;
}

// Matches QueryLayer up to nextLayer, then ends with a netName record where QueryLayer ends with a
// byte.
Status PcbApi_QueryInternalPlane(QueryMode mode, LayerId layer, ObjectHandle board, String255* name,
                                 Coord* copperThickness, uint8_t* layerByte1, uint8_t* layerByte2,
                                 LayerId* previousLayer, LayerId* nextLayer, String255* netName) {
  auto f = Entry<PcbApi_QueryInternalPlane_Proc>(PcbApiIndex("PcbApi_QueryInternalPlane"));
  return f != nullptr ? f(mode, layer, board, name, copperThickness, layerByte1, layerByte2,
                          previousLayer, nextLayer, netName)
                      : 0;
}

// Unbound, this answers 0 and material, type, constant and height are left untouched.
Status PcbApi_QueryLayerDielectric(QueryMode mode, LayerId layer, ObjectHandle board,
                                   String255* material, uint8_t* type, double* constant,
                                   Coord* height) {
  auto f = Entry<PcbApi_QueryLayerDielectric_Proc>(PcbApiIndex("PcbApi_QueryLayerDielectric"));
  return f != nullptr ? f(mode, layer, board, material, type, constant, height) : 0;
}

}  // namespace qv
