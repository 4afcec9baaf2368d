#pragma once
// The wrappers of the objects that describe connections rather than copper: object classes, design
// rules, and from-tos made by the editor or by hand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bindings/ObjectKinds.h"
#include "pcb/PcbObject.h"

namespace qv {

// An object class: a named set of members known by their names.
class TPCBObjectClass : public TPCBObject {
 public:
  explicit TPCBObjectClass(ObjectHandle handle) : TPCBObject(handle) { ObjectId = ClassObject; }
  // Reading appends the editor's members to Members; writing replaces the editor's members with
  // Members. Returns the status of the last member call.
  Status TransferRecord(QueryMode mode) override;

  String255 Name;
  uint8_t ClassByte1 = 0;
  uint8_t ClassByte2 = 0;
  std::vector<std::string> Members;
};

class TPcbRule : public TPCBObject {
 public:
  explicit TPcbRule(ObjectHandle handle) : TPCBObject(handle) { ObjectId = RuleObject; }
  Status TransferRecord(QueryMode mode) override;

  std::array<uint8_t, 7> RuleByte{};     // RuleField1 to RuleField7
  std::array<String255, 4> RuleText1{};  // RuleField8 to RuleField11
  uint8_t RuleField12 = 0;
  uint8_t RuleField13 = 0;
  std::array<int32_t, 4> RuleValue{};    // RuleField14 to RuleField17
  std::array<String255, 6> RuleText2{};  // RuleField18 to RuleField23
};

class TPcbFromTo : public TPCBObject {
 public:
  explicit TPcbFromTo(ObjectHandle handle) : TPCBObject(handle) { ObjectId = FromToObject; }
  Status TransferRecord(QueryMode mode) override;
  Coord GetX2() override { return X2; }
  Coord GetY2() override { return Y2; }
  qv::LayerId GetFromLayer() override { return FromLayer; }
  qv::LayerId GetToLayer() override { return ToLayer; }
  void SetX2(Coord value) override { X2 = value; }
  void SetY2(Coord value) override { Y2 = value; }
  void SetFromLayer(qv::LayerId value) override { FromLayer = value; }
  void SetToLayer(qv::LayerId value) override { ToLayer = value; }

  Coord X2 = 0;
  Coord Y2 = 0;
  qv::LayerId FromLayer = 0;
  qv::LayerId ToLayer = 0;
};

class TPcbManualFromTo : public TPCBObject {
 public:
  explicit TPcbManualFromTo(ObjectHandle handle) : TPCBObject(handle) {
    ObjectId = ManualFromToObject;
  }
  Status TransferRecord(QueryMode mode) override;

  String255 ManualField1;
  String255 ManualField2;
  String255 ManualField3;
  int32_t ManualField4 = 0;
};

}  // namespace qv
