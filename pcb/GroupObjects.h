#pragma once
// The wrappers of the group objects other than components: coordinates, dimensions, polygons with
// the board outline, and nets.
#include <array>
#include <cstdint>

#include "bindings/ObjectKinds.h"
#include "pcb/PcbObject.h"

namespace qv {

// A coordinate marker.
class TPcbCoordinate : public TPcbGroupObject {
 public:
  explicit TPcbCoordinate(ObjectHandle handle) : TPcbGroupObject(handle) {
    ObjectId = CoordinateObject;
  }
  Status TransferRecord(QueryMode mode) override;

  std::array<int32_t, 6> CoordinateField{};  // CoordinateField1 to CoordinateField6
};

// One reference of a dimension.
struct TDimensionReference {
  int32_t RefValue1 = 0;
  int32_t RefValue2 = 0;
  int32_t RefValue3 = 0;
  int32_t RefValue4 = 0;
};

// A dimension, with the references it measures between.
class TPcbDimension : public TPcbGroupObject {
 public:
  explicit TPcbDimension(ObjectHandle handle) : TPcbGroupObject(handle) {
    ObjectId = DimensionObject;
  }
  // Both dimension queries (their statuses combined with a bitwise AND), then the reference
  // count, always asked of the editor, and the references one by one.
  Status TransferRecord(QueryMode mode) override;

  static constexpr int32_t MaxReferences = 200;

  uint8_t ExtValue1 = 0;
  int32_t ExtValue2 = 0;
  int32_t ExtValue3 = 0;
  std::array<int32_t, 7> DimValue{};  // DimValue1 to DimValue7
  int32_t ExtValue4 = 0;
  uint8_t ExtValue5 = 0;
  int32_t ExtValue6 = 0;
  String255 ExtValue7;
  uint8_t ExtValue8 = 0;
  int32_t ExtValue9 = 0;
  String255 ExtValue10;
  String255 ExtValue11;
  double ExtValue12 = 0;
  int32_t ExtValue13 = 0;
  int32_t ExtValue14 = 0;
  int32_t ExtValue15 = 0;
  uint8_t ExtValue16 = 0;
  int32_t ExtValue17 = 0;
  int32_t ExtValue18 = 0;
  int32_t ExtValue19 = 0;
  uint8_t DimValue8 = 0;
  std::array<TDimensionReference, MaxReferences> References{};
  int32_t ReferenceCount = 0;
};

// A polygon pour.
class TPcbPolygon : public TPcbGroupObject {
 public:
  explicit TPcbPolygon(ObjectHandle handle) : TPcbGroupObject(handle) { ObjectId = PolygonObject; }
  Status TransferRecord(QueryMode mode) override;

  uint8_t PolygonField1 = 0;
  uint8_t PolygonField2 = 0;
  uint8_t PolygonField3 = 0;
  uint8_t PolygonField4 = 0;
  int32_t PolygonField5 = 0;
  int32_t PolygonField6 = 0;
  int32_t PolygonField7 = 0;
  int32_t PolygonField8 = 0;
  int32_t PolygonField9 = 0;
  ByteBlock<18533> PolygonBlock;  // reserved by the record; never read or written
  uint8_t PolygonField10 = 0;
  uint16_t PolygonField11 = 0;
};

// The board outline: a polygon of its own kind.
class TPcbBoardOutline : public TPcbPolygon {
 public:
  explicit TPcbBoardOutline(ObjectHandle handle) : TPcbPolygon(handle) {
    ObjectId = BoardOutlineObject;
  }
};

class TPcbNet : public TPcbGroupObject {
 public:
  explicit TPcbNet(ObjectHandle handle) : TPcbGroupObject(handle) { ObjectId = NetObject; }
  Status TransferRecord(QueryMode mode) override;
  void GetName(String255& name) override { name = Name; }

  String255 Name;
  uint8_t NetByte1 = 0;
  uint8_t NetByte2 = 0;
};

}  // namespace qv
