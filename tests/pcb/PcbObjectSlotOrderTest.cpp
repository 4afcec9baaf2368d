// The property interface of the PCB object wrappers is a table of 147 virtual operations in a fixed
// order: a caller that holds a TPCBObject reaches an operation by its entry in that table. An entry
// declared in another place compiles and runs, so the order is checked here against the list.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "pcb/Pcbclass.h"

namespace qv {
namespace {

// The table slot of a virtual operation, read from its member pointer: in the C++ ABI of every
// target we build for, a pointer to a virtual member function holds 1 + the slot's byte offset.
template <class M>
std::ptrdiff_t SlotOf(M member) {
  static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;  // not a virtual operation
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

struct Slot {
  std::string_view Operation;
  std::ptrdiff_t Index;
};

#define SLOT(op)                 \
  Slot {                         \
#op, SlotOf(&TPCBObject::op) \
  }

// The operations in their fixed order.
const std::vector<Slot>& CommonOperations() {
  static const std::vector<Slot> slots = {
      SLOT(TransferRecord),
      SLOT(GetBoundingRect),
      SLOT(ImportFromUser),
      SLOT(GraphicallyInvalidate),
      SLOT(GetFlagBit4),
      SLOT(GetBitField2Bit4),
      SLOT(GetBitField2Bit0),
      SLOT(GetBitField2Bit1),
      SLOT(GetBitField2Bit3),
      SLOT(GetBitField2Bit5),
      SLOT(GetBitField2Bit6),
      SLOT(SetFlagBit4),
      SLOT(GetFlagBit3),
      SLOT(SetFlagBit3),
      SLOT(GetFlagBit8Clear),
      SLOT(SetFlagBit8Clear),
      SLOT(GetBitField3Bit1Or2),
      SLOT(SetBitField3Bits1And2),
      SLOT(GetBitField3Bit1),
      SLOT(SetBitField3Bit1),
      SLOT(GetBitField3Bit2),
      SLOT(SetBitField3Bit2),
      SLOT(GetFlagBit11),
      SLOT(SetFlagBit11),
      SLOT(GetFlagBit13),
      SLOT(SetFlagBit13),
      SLOT(GetFlagBit12),
      SLOT(SetFlagBit12),
      SLOT(GetFlagBit14),
      SLOT(SetFlagBit14),
      SLOT(GetFlagBit15),
      SLOT(SetFlagBit15),
      SLOT(GetHandle),
      SLOT(GetObjectId),
      SLOT(GetX),
      SLOT(GetY),
      SLOT(GetX2),
      SLOT(GetY2),
      SLOT(GetFlags),
      SLOT(GetCommonWord),
      SLOT(GetLayer),
      SLOT(GetCommonByte),
      SLOT(GetNetHandle),
      SLOT(GetComponentHandle),
      SLOT(GetLink1),
      SLOT(GetLink2),
      SLOT(GetLink3),
      SLOT(GetTopXSize),
      SLOT(GetTopYSize),
      SLOT(GetMidXSize),
      SLOT(GetMidYSize),
      SLOT(GetBottomXSize),
      SLOT(GetBottomYSize),
      SLOT(GetHoleSize),
      SLOT(GetTopShape),
      SLOT(GetMidShape),
      SLOT(GetBottomShape),
      SLOT(GetName),
      SLOT(GetRotation),
      SLOT(GetWidth),
      SLOT(GetShape),
      SLOT(GetSize),
      SLOT(GetXSize),
      SLOT(GetYSize),
      SLOT(GetLowLayer),
      SLOT(GetHighLayer),
      SLOT(GetRadius),
      SLOT(GetStartAngle),
      SLOT(GetEndAngle),
      SLOT(GetLineWidth),
      SLOT(GetBoundingRectX1),
      SLOT(GetBoundingRectY1),
      SLOT(GetBoundingRectX2),
      SLOT(GetBoundingRectY2),
      SLOT(GetFont),
      SLOT(GetMirrored),
      SLOT(GetText),
      SLOT(GetFromLayer),
      SLOT(GetToLayer),
      SLOT(GetCornerX1),
      SLOT(GetCornerY1),
      SLOT(GetCornerX2),
      SLOT(GetCornerY2),
      SLOT(GetCornerX3),
      SLOT(GetCornerY3),
      SLOT(GetCornerX4),
      SLOT(GetCornerY4),
      SLOT(GetSizeOnLayer),
      SLOT(GetXSizeOnLayer),
      SLOT(GetYSizeOnLayer),
      SLOT(GetShapeOnLayer),
      SLOT(GetWidthOnLayer),
      SLOT(GetCornerX1OnLayer),
      SLOT(GetCornerY1OnLayer),
      SLOT(GetCornerX2OnLayer),
      SLOT(GetCornerY2OnLayer),
      SLOT(GetCornerX3OnLayer),
      SLOT(GetCornerY3OnLayer),
      SLOT(GetCornerX4OnLayer),
      SLOT(GetCornerY4OnLayer),
      SLOT(GetXOnLayer),
      SLOT(GetYOnLayer),
      SLOT(GetX2OnLayer),
      SLOT(GetY2OnLayer),
      SLOT(SetHandle),
      SLOT(SetObjectId),
      SLOT(SetX),
      SLOT(SetY),
      SLOT(SetX2),
      SLOT(SetY2),
      SLOT(SetFlags),
      SLOT(SetCommonWord),
      SLOT(SetLayer),
      SLOT(SetCommonByte),
      SLOT(SetNetHandle),
      SLOT(SetComponentHandle),
      SLOT(SetLink1),
      SLOT(SetLink2),
      SLOT(SetLink3),
      SLOT(SetTopXSize),
      SLOT(SetTopYSize),
      SLOT(SetMidXSize),
      SLOT(SetMidYSize),
      SLOT(SetBottomXSize),
      SLOT(SetBottomYSize),
      SLOT(SetHoleSize),
      SLOT(SetTopShape),
      SLOT(SetMidShape),
      SLOT(SetBottomShape),
      SLOT(SetName),
      SLOT(SetRotation),
      SLOT(SetWidth),
      SLOT(SetShape),
      SLOT(SetSize),
      SLOT(SetXSize),
      SLOT(SetYSize),
      SLOT(SetLowLayer),
      SLOT(SetHighLayer),
      SLOT(SetRadius),
      SLOT(SetStartAngle),
      SLOT(SetEndAngle),
      SLOT(SetLineWidth),
      SLOT(SetFont),
      SLOT(SetMirrored),
      SLOT(SetText),
      SLOT(SetFromLayer),
      SLOT(SetToLayer),
  };
  return slots;
}

#undef SLOT

// A class that adds one operation of its own: it gets the first entry after the common ones.
struct Extended : TPCBObject {
  using TPCBObject::TPCBObject;
  virtual void Added() {}
};

TEST(CommonOperations, HoldTheirEntriesInTheFixedOrderWithNothingBetweenOrAfter) {
  const std::vector<Slot>& slots = CommonOperations();
  ASSERT_EQ(slots.size(), 147u);
  const std::ptrdiff_t first = slots.front().Index;
  ASSERT_GE(first, 0) << "TransferRecord is not a virtual operation";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "operation " << i + 1 << ", " << slots[i].Operation);
    EXPECT_EQ(slots[i].Index, first + static_cast<std::ptrdiff_t>(i));
  }
  EXPECT_EQ(SlotOf(&Extended::Added), first + 147) << "a virtual operation follows the last one";
}

}  // namespace
}  // namespace qv
