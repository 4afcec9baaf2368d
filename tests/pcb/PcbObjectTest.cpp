// The object base against the recording fake editor: its kind, its flags, the common record, and
// the geometry it derives from it.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pcb/PcbFixture.h"

namespace qv::test {
namespace {

using PcbObject = FakeEditorTest;

// Pads, vias, arcs, texts and the base class keep one point: X2 and Y2 answer X and Y, and their
// setters are ignored. A track keeps its own X2.
TEST_F(PcbObject, OnePointObjectsEndWhereTheyStart) {
  TPcbPad pad(1);
  TPcbVia via(2);
  TPcbArc arc(3);
  TPcbText text(4);
  TPCBObject base(5);
  for (TPCBObject* o : std::vector<TPCBObject*>{&pad, &via, &arc, &text, &base}) {
    SCOPED_TRACE("object kind " + std::to_string(o->GetObjectId()));
    o->SetX(17);
    o->SetY(-4);
    o->SetX2(99);  // changes nothing on these kinds
    o->SetY2(99);
    EXPECT_EQ(o->GetX2(), 17);
    EXPECT_EQ(o->GetY2(), -4);
  }
  TPcbTrack track(6);
  track.SetX2(99);
  EXPECT_EQ(track.GetX2(), 99);
}

// Kinds 1 to 6 and 9 match the factory's table, and a bare TPCBObject is kind 0.
TEST_F(PcbObject, ConstructorsSetTheKindAndContactNoEditor) {
  EXPECT_EQ(TPcbArc(1).GetObjectId(), 1);
  EXPECT_EQ(TPcbPad(1).GetObjectId(), 2);
  EXPECT_EQ(TPcbVia(1).GetObjectId(), 3);
  EXPECT_EQ(TPcbTrack(1).GetObjectId(), 4);
  EXPECT_EQ(TPcbText(1).GetObjectId(), 5);
  EXPECT_EQ(TPcbFill(1).GetObjectId(), 6);
  EXPECT_EQ(TPcbComponent(1).GetObjectId(), 9);
  EXPECT_EQ(TPCBObject(1).GetObjectId(), 0);
  EXPECT_TRUE(Editor().Log.empty());
}

// A new object's GetFlagBit8Clear answers true; setting that flag to false puts 0x0100 into Flags.
TEST_F(PcbObject, FlagSettersThatSendTransferAtOnceAndOthersDoNot) {
  TPCBObject o(8);
  EXPECT_TRUE(o.GetFlagBit8Clear());
  o.SetFlagBit8Clear(false);
  EXPECT_EQ(o.Flags, 0x0100);
  EXPECT_FALSE(o.GetFlagBit8Clear());
  // This setter sends the object at once: its two bit fields, then the primitive record, all in
  // set mode, with the flags as field 0 of the primitive.
  ASSERT_EQ(Editor().Names(),
            (std::vector<std::string>{"PcbApi_GetObjectBitField2", "PcbApi_GetObjectBitField3",
                                      "PcbApi_QueryPrimitive"}));
  for (const FakeCall& c : Editor().Log) EXPECT_EQ(c.Args[0], qmSet) << c.Name;
  EXPECT_EQ(Editor().Log[2].Field<uint16_t>(0), 0x0100);

  Editor().Log.clear();
  o.SetFlagBit3(true);
  EXPECT_TRUE(o.GetFlagBit3());
  EXPECT_EQ(Editor().Log.size(), 3u);

  Editor().Log.clear();
  // Setting bits 1 and 2 gives 0x0006, and Bit1Or2 stays true until both are cleared.
  o.SetBitField3Bits1And2(true);
  EXPECT_EQ(o.BitField3, 0x0006);
  EXPECT_TRUE(o.GetBitField3Bit1Or2());
  o.SetBitField3Bit1(false);
  EXPECT_TRUE(o.GetBitField3Bit1Or2());
  o.SetBitField3Bit2(false);
  EXPECT_FALSE(o.GetBitField3Bit1Or2());
  o.SetFlagBit15(true);
  o.SetFlagBit4(true);
  // 0x8118 is bits 15, 8, 4 and 3: the two bits just set, on top of the 0x0108 left by the earlier
  // setters. None of these later setters contacted the editor.
  EXPECT_EQ(o.Flags, 0x8118);
  EXPECT_TRUE(Editor().Log.empty());
}

// Fields 3, 4 and 5 of the primitive record fill NetHandle, ComponentHandle and CommonByte in that
// order. Bit field 2 of 0x41 sets bits 0 and 6 and leaves bit 5 clear.
TEST_F(PcbObject, BaseTransferPassesComponentHandleBeforeCommonByte) {
  Editor().SetField("PcbApi_QueryPrimitive", 8, NoKey, 3, ObjectHandle{300});
  Editor().SetField("PcbApi_QueryPrimitive", 8, NoKey, 4, ObjectHandle{400});
  Editor().SetField("PcbApi_QueryPrimitive", 8, NoKey, 5, uint8_t{5});
  Editor().SetField("PcbApi_GetObjectBitField2", 8, NoKey, 0, uint8_t{0x41});
  TPCBObject o(8);
  EXPECT_EQ(o.TransferRecord(qmGet), 0);
  EXPECT_EQ(o.NetHandle, 300u);
  EXPECT_EQ(o.ComponentHandle, 400u);
  EXPECT_EQ(o.CommonByte, 5);
  EXPECT_TRUE(o.GetBitField2Bit0());
  EXPECT_TRUE(o.GetBitField2Bit6());
  EXPECT_FALSE(o.GetBitField2Bit5());
}

// The per-layer getters answer the object's own values only on its layer, and 0 on any other,
// corners included.
TEST_F(PcbObject, LayerGettersAnswerZeroOffTheObjectsLayer) {
  TPcbTrack t(1);
  t.SetLayer(TopLayer);
  t.X = 10;
  t.Width = 7;
  EXPECT_EQ(t.GetXOnLayer(TopLayer), 10);
  EXPECT_EQ(t.GetWidthOnLayer(TopLayer), 7);
  EXPECT_EQ(t.GetXOnLayer(BottomLayer), 0);
  EXPECT_EQ(t.GetWidthOnLayer(BottomLayer), 0);
  EXPECT_EQ(t.GetCornerX1OnLayer(BottomLayer, 5), 0);
}

// Each case holds one rectangle from (X,Y) to (X2,Y2), its rotation and expansion, and the eight
// corner values expected.
struct CornerCase {
  Coord X, Y, X2, Y2;
  double Rotation;
  Coord Expansion;
  Coord Corners[8];  // X1, Y1, X2, Y2, X3, Y3, X4, Y4
};

// Expansion grows each side: with 5, the box -50..50 by -20..20 becomes -55..55 by -25..25. At 90
// degrees the 100 by 40 box about (50,20) stands on end, giving x of 50±20 and y of 20±50, so
// corners sit at 30 or 70 and -30 or 70.
TEST_F(PcbObject, BaseCornersOfTheEnlargedTurnedRectangle) {
  const CornerCase cases[] = {
      {-50, -20, 50, 20, 0, 5, {-55, -25, 55, -25, -55, 25, 55, 25}},
      {-50, -20, 50, 20, 0, 0, {-50, -20, 50, -20, -50, 20, 50, 20}},
      {3, 0, 3, 0, 0, 0, {2, 0, 2, 0, 2, 0, 2, 0}},  // flat: the rotation is not consulted
      {3, 0, 3, 0, 45, 0, {2, 0, 2, 0, 2, 0, 2, 0}},
      {0, 0, 10, 0, 0, 0, {0, 0, 10, 0, 0, 0, 10, 0}},
      {0, 0, 100, 40, 90, 0, {70, -30, 70, 70, 30, -30, 30, 70}},
      // clang-format off
      // The width is |X2 - X| in 32-bit arithmetic: a span of 4e9 wraps to -294967296 before the
      // absolute value is taken, so the width is 294967296 about the centre 0.
      {-2000000000, 0, 2000000000, 0, 0, 0,
       {-147483648, 0, 147483648, 0, -147483648, 0, 147483648, 0}},
      // Corners beyond the 32-bit range stop at its ends; a rotation that is no number gives 0.
      {2000000000, 0, 2100000000, 100, 0, 100000000,
       {1900000000, -100000000, INT32_MAX, -100000000,
        1900000000, 100000100, INT32_MAX, 100000100}},
      {-2100000000, 0, -2000000000, 100, 0, 100000000,
       {INT32_MIN, -100000000, -1900000000, -100000000,
        INT32_MIN, 100000100, -1900000000, 100000100}},
      {-50, -20, 50, 20, std::numeric_limits<double>::quiet_NaN(), 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      // clang-format on
  };
  // Each case uses a fresh fill, with its geometry set directly on the members.
  for (const CornerCase& c : cases) {
    TPcbFill f(1);
    f.X = c.X, f.Y = c.Y, f.X2 = c.X2, f.Y2 = c.Y2, f.Rotation = c.Rotation;
    const Coord got[8] = {f.GetCornerX1(c.Expansion), f.GetCornerY1(c.Expansion),
                          f.GetCornerX2(c.Expansion), f.GetCornerY2(c.Expansion),
                          f.GetCornerX3(c.Expansion), f.GetCornerY3(c.Expansion),
                          f.GetCornerX4(c.Expansion), f.GetCornerY4(c.Expansion)};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(got[i], c.Corners[i]) << "corner value " << i << " of (" << c.X << "," << c.Y
                                      << ")-(" << c.X2 << "," << c.Y2 << ") rot " << c.Rotation;
  }
}

// A failed bounding-rectangle query makes each getter answer 0. Once the status is gone, the same
// object answers the scripted -8, so each getter asks the editor again; an unscripted field such
// as X2 gives 0.
TEST_F(PcbObject, BoundingRectangleGettersAnswerZeroWhenTheQueryFails) {
  Editor().SetStatus("PcbApi_QueryObjectBoundingRectangle", 4, NoKey, 3);
  TPCBObject o(4);
  EXPECT_EQ(o.GetBoundingRectX1(), 0);
  EXPECT_EQ(o.GetBoundingRectY2(), 0);
  Editor().Statuses.clear();
  Editor().SetField("PcbApi_QueryObjectBoundingRectangle", 4, NoKey, 3, Coord{-8});
  EXPECT_EQ(o.GetBoundingRectY2(), -8);
  EXPECT_EQ(o.GetBoundingRectX2(), 0);
}

}  // namespace
}  // namespace qv::test
