// Wrappers of the group objects other than components.
#include "pcb/GroupObjects.h"

#include "bindings/PCBProcs.h"

namespace qv {

Status TPcbCoordinate::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& f = CoordinateField;
  const Status s = PcbApi_QueryCoordinate(mode, Handle, &Flags, &CommonWord, &CommonByte, &X, &Y,
                                          &Layer, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
  NoteRead(mode, s == 0);
  return s;
}

// Both dimension queries run before the reference list. The whole-read mark needs both of them,
// the count and every reference to answer 0.
Status TPcbDimension::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& d = DimValue;
  Status s = PcbApi_QueryDimension(mode, Handle, &Flags, &CommonWord, &CommonByte, &X, &Y, &d[0],
                                   &d[1], &Layer, &d[2], &d[3], &d[4], &d[5], &d[6], &DimValue8);
  const Status ext = PcbApi_QueryExtDimension(
      mode, Handle, &ExtValue1, &ExtValue2, &ExtValue3, &ExtValue4, &ExtValue5, &ExtValue6,
      &ExtValue7, &ExtValue8, &ExtValue9, &ExtValue10, &ExtValue11, &ExtValue12, &ExtValue13,
      &ExtValue14, &ExtValue15, &ExtValue16, &ExtValue17, &ExtValue18, &ExtValue19);
  bool whole = s == 0 && ext == 0;
  s &= ext;
  // The count query takes no mode, so ReferenceCount is refreshed from the editor even in qmSet.
  // The loop below therefore uses the editor's count rather than a locally changed one.
  whole &= PcbApi_References_Count(Handle, &ReferenceCount) == 0;
  // The record holds MaxReferences entries; references past them are not exchanged.
  const int32_t count = ReferenceCount < MaxReferences ? ReferenceCount : MaxReferences;
  // Example: a count of 250 exchanges references 0 to 199; a count of 0 or below skips the loop
  // entirely.
  for (int32_t i = 0; i < count; ++i) {
    TDimensionReference& r = References[i];
    whole &= PcbApi_References_At(mode, Handle, i, &r.RefValue1, &r.RefValue2, &r.RefValue3,
                                  &r.RefValue4) == 0;
  }
  NoteRead(mode, whole);
  return s;
}

// The pointers follow the query's parameter order, not the field numbers (10 and 11 come before 7
// and 1), so they must not be reordered by name. PolygonBlock is not passed at all.
Status TPcbPolygon::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPolygon(
      mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte, &PolygonField2,
      &PolygonField3, &PolygonField4, &PolygonField5, &PolygonField6, &PolygonField10,
      &PolygonField11, &PolygonField7, &PolygonField1, &PolygonField8, &PolygonField9);
  NoteRead(mode, s == 0);
  return s;
}

// Name is what GetName returns, so it reflects the editor only after a qmGet.
Status TPcbNet::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryNet(mode, Handle, &CommonWord, &Name, &NetByte1, &NetByte2);
  NoteRead(mode, s == 0);
  return s;
}

}  // namespace qv
