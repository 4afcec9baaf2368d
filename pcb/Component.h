#pragma once
// The wrapper of a component.
#include <array>
#include <cstdint>

#include "bindings/ObjectKinds.h"
#include "pcb/PcbObject.h"

namespace qv {

// A placed component of a board, or a footprint of a library.
class TPcbComponent : public TPcbGroupObject {
 public:
  explicit TPcbComponent(ObjectHandle handle) : TPcbGroupObject(handle) {
    ObjectId = ComponentObject;
  }
  Status TransferRecord(QueryMode mode) override;
  // The component's designator: the text of the object behind NameHandle.
  void GetName(String255& name) override;
  double GetRotation() override { return Rotation; }

  int32_t ChannelOffset = 0;
  uint8_t ComponentKind = 0;
  ObjectHandle NameHandle = 0;
  ObjectHandle CommentHandle = 0;
  ShortString<250> Pattern;
  uint8_t ComponentByte1 = 0;
  uint8_t ComponentByte2 = 0;
  int32_t ComponentValue = 0;
  double Rotation = 0;
  uint8_t ComponentByte3 = 0;
  int32_t ExValue1 = 0;
  uint8_t ExByte1 = 0;
  uint8_t ExByte2 = 0;
  int32_t ExValue2 = 0;
  std::array<String255, 7> SourceLinks{};  // SourceLink1 to SourceLink7
};

}  // namespace qv
