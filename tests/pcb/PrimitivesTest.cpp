// The six primitives against the recording fake editor: their queries and field order, the pad's
// stack and its per-layer geometry, and the per-layer getters of vias.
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

// The script lambda fills positions 0 to 7 of one query for one handle, and common checks them on
// the object after a read. Each kind's own fields then start at position 8, and the expected
// getter values below prove that order.
TEST_F(PcbObject, PrimitiveQueriesCarryTheCommonPartFirstThenTheirOwnFields) {
  // Common part of every primitive query: Flags, CommonWord, Layer, NetHandle, CommonByte,
  // ComponentHandle, X, Y.
  auto script = [&](const std::string& q, ObjectHandle h) {
    // SetField sets the value the fake editor hands back at one field position of one query for
    // one handle. NoKey marks a query that is not keyed by layer.
    Editor().SetField(q, h, NoKey, 0, uint16_t{0x1234});
    Editor().SetField(q, h, NoKey, 1, uint16_t{0x5678});
    Editor().SetField(q, h, NoKey, 2, LayerId{32});
    Editor().SetField(q, h, NoKey, 3, ObjectHandle{77});
    Editor().SetField(q, h, NoKey, 4, uint8_t{9});
    Editor().SetField(q, h, NoKey, 5, ObjectHandle{88});
    Editor().SetField(q, h, NoKey, 6, Coord{-1000});
    Editor().SetField(q, h, NoKey, 7, Coord{2000});
  };
  auto common = [](const TPCBObject& o) {
    EXPECT_EQ(o.Flags, 0x1234);
    EXPECT_EQ(o.CommonWord, 0x5678);
    EXPECT_EQ(o.Layer, 32);
    EXPECT_EQ(o.NetHandle, 77u);
    EXPECT_EQ(o.CommonByte, 9);
    EXPECT_EQ(o.ComponentHandle, 88u);
    EXPECT_EQ(o.X, -1000);
    EXPECT_EQ(o.Y, 2000);
  };

  // An arc's own fields follow the common part in this order: radius, start angle, end angle, line
  // width and Link1. A get where the query answers returns 0.
  script("PcbApi_QueryArc", 1);
  Editor().SetField("PcbApi_QueryArc", 1, NoKey, 8, Coord{500});
  Editor().SetField("PcbApi_QueryArc", 1, NoKey, 9, 10.5);
  Editor().SetField("PcbApi_QueryArc", 1, NoKey, 10, 200.25);
  Editor().SetField("PcbApi_QueryArc", 1, NoKey, 11, Coord{12});
  Editor().SetField("PcbApi_QueryArc", 1, NoKey, 12, int32_t{-3});
  TPcbArc arc(1);
  EXPECT_EQ(arc.TransferRecord(qmGet), 0);
  common(arc);
  EXPECT_EQ(arc.GetRadius(), 500);
  EXPECT_EQ(arc.GetStartAngle(), 10.5);
  EXPECT_EQ(arc.GetEndAngle(), 200.25);
  EXPECT_EQ(arc.GetLineWidth(), 12);
  EXPECT_EQ(arc.GetLink1(), -3);

  // A via has size at position 8 and hole size at 9, then the low and high layer. GetXSize returns
  // the same single size as GetSize, 600.
  script("PcbApi_QueryVia", 2);
  Editor().SetField("PcbApi_QueryVia", 2, NoKey, 8, Coord{600});
  Editor().SetField("PcbApi_QueryVia", 2, NoKey, 9, Coord{300});
  Editor().SetField("PcbApi_QueryVia", 2, NoKey, 10, LayerId{1});
  Editor().SetField("PcbApi_QueryVia", 2, NoKey, 11, LayerId{32});
  TPcbVia via(2);
  via.TransferRecord(qmGet);
  common(via);
  EXPECT_EQ(via.GetSize(), 600);
  EXPECT_EQ(via.GetXSize(), 600);
  EXPECT_EQ(via.GetHoleSize(), 300);
  EXPECT_EQ(via.GetLowLayer(), 1);
  EXPECT_EQ(via.GetHighLayer(), 32);

  // The track's six fields get the values 100 to 105 by position, so each expected value gives its
  // slot: X2 at 8 reads 100, and Link3 at 13 reads 105.
  script("PcbApi_QueryTrack", 3);
  for (int i = 0; i < 6; ++i)
    Editor().SetField("PcbApi_QueryTrack", 3, NoKey, 8 + i, int32_t{100 + i});
  TPcbTrack track(3);
  track.TransferRecord(qmGet);
  common(track);
  EXPECT_EQ(track.GetX2(), 100);
  EXPECT_EQ(track.GetY2(), 101);
  EXPECT_EQ(track.GetWidth(), 102);
  EXPECT_EQ(track.GetLink1(), 103);
  EXPECT_EQ(track.GetLink2(), 104);
  EXPECT_EQ(track.GetLink3(), 105);

  // After the mirrored byte at 11, the text's string comes at 12 as a ShortString<254>, followed
  // by line width and the two links. GetText copies it into a String255.
  script("PcbApi_QueryText", 4);
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 8, Coord{60});
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 9, int32_t{2});
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 10, 90.0);
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 11, uint8_t{1});
  ShortString<254> designator;
  designator.Assign("R12");
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 12, designator);
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 13, Coord{8});
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 14, int32_t{14});
  Editor().SetField("PcbApi_QueryText", 4, NoKey, 15, int32_t{15});
  TPcbText text(4);
  text.TransferRecord(qmGet);
  common(text);
  String255 got;
  text.GetText(got);
  EXPECT_EQ(got.View(), "R12");
  EXPECT_EQ(text.GetSize(), 60);
  EXPECT_EQ(text.GetFont(), 2);
  EXPECT_EQ(text.GetRotation(), 90.0);
  EXPECT_TRUE(text.GetMirrored());
  EXPECT_EQ(text.GetLineWidth(), 8);
  EXPECT_EQ(text.GetLink2(), 14);
  EXPECT_EQ(text.GetLink3(), 15);

  // A fill has X2, Y2, Link1 and rotation as its own fields, at positions 8 to 11.
  script("PcbApi_QueryFill", 5);
  Editor().SetField("PcbApi_QueryFill", 5, NoKey, 8, Coord{70});
  Editor().SetField("PcbApi_QueryFill", 5, NoKey, 9, Coord{80});
  Editor().SetField("PcbApi_QueryFill", 5, NoKey, 10, int32_t{5});
  Editor().SetField("PcbApi_QueryFill", 5, NoKey, 11, 45.0);
  TPcbFill fill(5);
  fill.TransferRecord(qmGet);
  common(fill);
  EXPECT_EQ(fill.GetX2(), 70);
  EXPECT_EQ(fill.GetY2(), 80);
  EXPECT_EQ(fill.GetLink1(), 5);
  EXPECT_EQ(fill.GetRotation(), 45.0);
}

// Positions 8 to 14 get the sizes 1 to 7, so TopXSize is 1, BottomYSize is 6 and HoleSize is 7.
// Then come three shape bytes, the name, PadByte1, PadByte2 and the rotation last, at 21.
TEST_F(PcbObject, PadQueryPassesPadByte2BeforeRotation) {
  const ObjectHandle h = 6;
  for (int i = 0; i < 7; ++i) Editor().SetField("PcbApi_QueryPad", h, NoKey, 8 + i, Coord{i + 1});
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 15, uint8_t{21});
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 16, uint8_t{22});
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 17, uint8_t{23});
  ShortString<20> name;
  name.Assign("A1");
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 18, name);
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 19, uint8_t{31});
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 20, uint8_t{32});
  Editor().SetField("PcbApi_QueryPad", h, NoKey, 21, 30.0);
  TPcbPad pad(h);
  EXPECT_EQ(pad.TransferRecord(qmGet), 0);
  EXPECT_EQ(pad.GetTopXSize(), 1);
  EXPECT_EQ(pad.GetBottomYSize(), 6);
  EXPECT_EQ(pad.GetHoleSize(), 7);
  EXPECT_EQ(pad.GetTopShape(), 21);
  EXPECT_EQ(pad.GetBottomShape(), 23);
  EXPECT_EQ(pad.Name.View(), "A1");
  EXPECT_EQ(pad.PadByte1, 31);
  EXPECT_EQ(pad.PadByte2, 32);
  EXPECT_EQ(pad.GetRotation(), 30.0);
}

// With StackMode 2, a set sends the pad record, then the stack mode, then one shape call and one
// size call for each of the 32 signal layers.
TEST_F(PcbObject, PadWithLayerByLayerStackSendsEverySignalLayerInOrder) {
  TPcbPad pad(6);
  pad.StackMode = 2;
  for (unsigned l = 1; l <= 32; ++l) {
    pad.ShapeOnLayer[l] = static_cast<uint8_t>(l % 4);
    pad.XSizeOnLayer[l] = static_cast<Coord>(1000 + l);
    pad.YSizeOnLayer[l] = static_cast<Coord>(2000 + l);
  }
  EXPECT_EQ(pad.TransferRecord(qmSet), 0);
  const auto& log = Editor().Log;
  // The expected size is 2 + 1 + 1 + 64 = 68 entries. The first two are the bit-field reads that
  // PadWhoseRecordQueryFailsTouchesNoStack also sees before PcbApi_QueryPad.
  ASSERT_EQ(log.size(), 2u + 1 + 1 + 64);
  EXPECT_EQ(log[2].Name, "PcbApi_QueryPad");
  EXPECT_EQ(log[3].Name, "PcbApi_QueryPadStackMode");
  EXPECT_EQ(log[3].Field<uint8_t>(0), 2);
  for (unsigned l = 1; l <= 32; ++l) {
    SCOPED_TRACE("layer " + std::to_string(l));
    // Layer l's shape call sits at 4 + 2(l-1) and its size call right after it. Layer 1 uses
    // entries 4 and 5, and layer 32 uses 66 and 67, the last two in the log.
    const FakeCall& shape = log[4 + 2 * (l - 1)];
    const FakeCall& size = log[5 + 2 * (l - 1)];
    EXPECT_EQ(shape.Name, "PcbApi_SetPadShapeOnLayer");
    // The arguments are handle, layer and value. For layer 5 the shape sent is 5 % 4 = 1, and the
    // size call carries X 1005 and Y 2005.
    EXPECT_EQ(shape.Args, (std::vector<int64_t>{6, l, l % 4}));
    EXPECT_EQ(size.Name, "PcbApi_SetPadSizeOnLayer");
    EXPECT_EQ(size.Args, (std::vector<int64_t>{6, l, 1000 + l, 2000 + l}));
  }
}

// A read that finds stack mode 2 queries shape and size once for each signal layer, keyed by the
// layer, and stores each answer in the arrays. Only layer 5 is scripted here.
TEST_F(PcbObject, PadReadsItsStackOnlyInLayerByLayerMode) {
  Editor().SetField("PcbApi_QueryPadStackMode", 6, NoKey, 0, uint8_t{2});
  Editor().SetField("PcbApi_QueryPadOrViaShapeOnLayer", 6, 5, 0, uint8_t{3});
  ScriptPadSize(Editor(), 6, 5, 111, 222);
  TPcbPad pad(6);
  EXPECT_EQ(pad.TransferRecord(qmGet), 0);
  EXPECT_EQ(pad.StackMode, 2);
  EXPECT_EQ(pad.ShapeOnLayer[5], 3);
  EXPECT_EQ(pad.XSizeOnLayer[5], 111);
  EXPECT_EQ(pad.YSizeOnLayer[5], 222);
  // There are 32 shape queries, one for each signal layer, and the last size query is keyed by
  // layer 32.
  EXPECT_EQ(Editor().CallsOf("PcbApi_QueryPadOrViaShapeOnLayer").size(), 32u);
  EXPECT_EQ(Editor().CallsOf("PcbApi_QueryPadOrViaSizeOnLayer").back().Args,
            (std::vector<int64_t>{6, 32}));

  // The log is cleared so the second read's calls are counted on their own. With stack mode 1 that
  // read ends at the stack mode query and sends no per-layer query.
  Editor().Log.clear();
  Editor().SetField("PcbApi_QueryPadStackMode", 6, NoKey, 0, uint8_t{1});
  EXPECT_EQ(pad.TransferRecord(qmGet), 0);
  EXPECT_EQ(Editor().Names().back(), "PcbApi_QueryPadStackMode");
  EXPECT_EQ(Editor().CallsOf("PcbApi_QueryPadStackMode").size(), 1u);
}

// For each kind, and for each query its read depends on, WasReadWhole becomes true only after a
// get in which every query answered. A failure in any one of them keeps it false, and a later
// update leaves the flag as the get set it. Handle 0 never counts as read whole.
TEST_F(PcbObject, EachKindIsReadWholeOnlyWhenEveryQueryOfItsReadAnswers) {
  using Make = std::function<std::unique_ptr<TPCBObject>(ObjectHandle)>;
  // The tag object is built only to carry its type; the factory it returns builds a fresh object
  // of that type for each handle.
  auto make = [](auto tag) -> Make {
    return [](ObjectHandle h) { return std::make_unique<decltype(tag)>(h); };
  };
  struct Case {
    const char* Kind;
    Make New;
    const char* Query;
    int64_t Key;
  };
  const Case cases[] = {
      {"object", make(TPCBObject(0)), "PcbApi_QueryPrimitive", NoKey},
      {"arc", make(TPcbArc(0)), "PcbApi_QueryArc", NoKey},
      {"pad", make(TPcbPad(0)), "PcbApi_QueryPad", NoKey},
      {"pad", make(TPcbPad(0)), "PcbApi_QueryPadStackMode", NoKey},
      {"pad", make(TPcbPad(0)), "PcbApi_QueryPadOrViaShapeOnLayer", 17},
      {"pad", make(TPcbPad(0)), "PcbApi_QueryPadOrViaSizeOnLayer", 32},
      {"via", make(TPcbVia(0)), "PcbApi_QueryVia", NoKey},
      {"track", make(TPcbTrack(0)), "PcbApi_QueryTrack", NoKey},
      {"text", make(TPcbText(0)), "PcbApi_QueryText", NoKey},
      {"fill", make(TPcbFill(0)), "PcbApi_QueryFill", NoKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + c.Query);
    for (bool fails : {false, true}) {
      SCOPED_TRACE(fails ? "the query fails" : "every query answers");
      // The fake is reset for each run so that a status set to fail one query does not carry over
      // into the next.
      Editor() = FakeEditorState{};
      // Each case scripts layer-by-layer mode so that the pad's per-layer queries are sent and can
      // be failed. Keys 17 and 32 pick one layer each for those queries.
      Editor().SetField("PcbApi_QueryPadStackMode", 6, NoKey, 0, TPcbPad::LayerByLayerStack);
      // A status of 3 on this query, for handle 6 and this key, makes that query fail.
      if (fails) Editor().SetStatus(c.Query, 6, c.Key, 3);
      std::unique_ptr<TPCBObject> o = c.New(6);
      EXPECT_FALSE(o->WasReadWhole());
      o->TransferRecord(qmGet);
      EXPECT_EQ(o->WasReadWhole(), !fails);
      o->TransferRecord(qmUpdate);
      EXPECT_EQ(o->WasReadWhole(), !fails);
    }
    Editor() = FakeEditorState{};
    std::unique_ptr<TPCBObject> none = c.New(0);
    none->TransferRecord(qmGet);
    EXPECT_FALSE(none->WasReadWhole());
  }
}

// When the record query returns status 9, a set passes that status back. The stack mode and
// per-layer calls are never sent, even with StackMode at 2, so the log ends at PcbApi_QueryPad.
TEST_F(PcbObject, PadWhoseRecordQueryFailsTouchesNoStack) {
  Editor().SetStatus("PcbApi_QueryPad", 6, NoKey, 9);
  TPcbPad pad(6);
  pad.StackMode = 2;
  EXPECT_EQ(pad.TransferRecord(qmSet), 9);
  EXPECT_EQ(Editor().Names(),
            (std::vector<std::string>{"PcbApi_GetObjectBitField2", "PcbApi_GetObjectBitField3",
                                      "PcbApi_QueryPad"}));
}

// One pad case has its location, sizes, rotation in degrees and expansion, with the expected
// corners as x,y pairs 1 to 4.
struct PadCornerCase {
  Coord X, Y, XSize, YSize;
  double Rotation;
  Coord Expansion;
  Coord Corners[8];
};

TEST_F(PcbObject, PadCornersOnALayer) {
  // Each corner is the location plus or minus half of the size grown by the expansion on each
  // side, then turned by the rotation. So 100 by 40 gives x ±50 and y ±20, and an expansion of 5
  // makes that ±55 and ±25. Turned 90 degrees about (1000, 2000), corner 1 at (-50, -20) lands at
  // (1020, 1950).
  const PadCornerCase cases[] = {
      {0, 0, 100, 40, 0, 0, {-50, -20, 50, -20, -50, 20, 50, 20}},
      {0, 0, 100, 40, 0, 5, {-55, -25, 55, -25, -55, 25, 55, 25}},
      {1000, 2000, 100, 40, 90, 0, {1020, 1950, 1020, 2050, 980, 1950, 980, 2050}},
      // No height: the corners lie on the line through the location, without dividing by 0.
      {10, 20, 10, 0, 30, 0, {5, 20, 15, 20, 5, 20, 15, 20}},
      {10, 20, 10, -10, 0, 5, {0, 20, 20, 20, 0, 20, 20, 20}},
      // clang-format off
      // Corners beyond the 32-bit range stop at its ends; a rotation that is no number gives 0.
      {2100000000, -2147483600, 200000000, 100, 0, 0,
       {2000000000, INT32_MIN, INT32_MAX, INT32_MIN,
        2000000000, -2147483550, INT32_MAX, -2147483550}},
      {0, 0, 100, 40, std::numeric_limits<double>::infinity(), 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      // clang-format on
  };
  // For the negative height the y values stay at 20 while the expansion widens x to 0..20. In the
  // clamped case the half-width of 100000000 puts x2 at 2200000000, which becomes INT32_MAX, and
  // y1 at -2147483650, which becomes INT32_MIN.
  for (const PadCornerCase& c : cases) {
    TPcbPad pad(6);
    pad.X = c.X, pad.Y = c.Y, pad.Rotation = c.Rotation;
    ScriptPadSize(Editor(), 6, TopLayer, c.XSize, c.YSize);
    const Coord e = c.Expansion;
    const Coord got[8] = {pad.GetCornerX1OnLayer(TopLayer, e), pad.GetCornerY1OnLayer(TopLayer, e),
                          pad.GetCornerX2OnLayer(TopLayer, e), pad.GetCornerY2OnLayer(TopLayer, e),
                          pad.GetCornerX3OnLayer(TopLayer, e), pad.GetCornerY3OnLayer(TopLayer, e),
                          pad.GetCornerX4OnLayer(TopLayer, e), pad.GetCornerY4OnLayer(TopLayer, e)};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(got[i], c.Corners[i]) << "corner value " << i << " of a pad " << c.XSize << " by "
                                      << c.YSize << " rot " << c.Rotation << " exp " << e;
  }
  Editor().Log.clear();
  TPcbPad pad(6);
  pad.GetCornerX1OnLayer(TopLayer, 0);
  EXPECT_EQ(Editor().Log.size(), 2u);  // one size query for each of W and H
}

TEST_F(PcbObject, PadCentreLineAndWidthOnALayer) {
  const struct {
    Coord XSize, YSize;
    double Rotation;
    Coord Points[4];
  } cases[] = {
      {100, 40, 0, {-30, 0, 30, 0}},  {40, 100, 0, {0, 30, 0, -30}},
      {101, 40, 0, {-30, 0, 30, 0}},  {50, 50, 0, {7, -3, 7, -3}},
      {100, 40, 90, {7, -33, 7, 27}}, {40, 100, 90, {-23, -3, 37, -3}},
  };
  for (const auto& c : cases) {
    TPcbPad pad(6);
    // Only the rotated and square cases move the pad to (7, -3). Turning 100 by 40 by 90 degrees
    // there makes the line run along y from -33 to 27.
    if (c.Rotation != 0 || c.XSize == c.YSize) pad.X = 7, pad.Y = -3;
    pad.Rotation = c.Rotation;
    ScriptPadSize(Editor(), 6, BottomLayer, c.XSize, c.YSize);
    EXPECT_EQ(pad.GetXOnLayer(BottomLayer), c.Points[0]) << c.XSize << "x" << c.YSize;
    EXPECT_EQ(pad.GetYOnLayer(BottomLayer), c.Points[1]) << c.XSize << "x" << c.YSize;
    EXPECT_EQ(pad.GetX2OnLayer(BottomLayer), c.Points[2]) << c.XSize << "x" << c.YSize;
    EXPECT_EQ(pad.GetY2OnLayer(BottomLayer), c.Points[3]) << c.XSize << "x" << c.YSize;
  }
  // The width on a layer is the smaller of the two sizes: 40 for 100 by 40, and 30 for 30 by 40.
  TPcbPad pad(6);
  ScriptPadSize(Editor(), 6, TopLayer, 100, 40);
  EXPECT_EQ(pad.GetWidthOnLayer(TopLayer), 40);
  ScriptPadSize(Editor(), 6, TopLayer, 30, 40);
  EXPECT_EQ(pad.GetWidthOnLayer(TopLayer), 30);
}

// A successful per-layer get also writes its answer into the pad's array entry. A failed query
// answers 0 and leaves the stored 300 as it was.
TEST_F(PcbObject, PadPerLayerGettersRefreshTheirEntryAndAnswerZeroOnFailure) {
  TPcbPad pad(6);
  ScriptPadSize(Editor(), 6, 7, 300, 400);
  Editor().SetField("PcbApi_QueryPadOrViaShapeOnLayer", 6, 7, 0, uint8_t{2});
  EXPECT_EQ(pad.GetXSizeOnLayer(7), 300);
  EXPECT_EQ(pad.GetYSizeOnLayer(7), 400);
  EXPECT_EQ(pad.GetShapeOnLayer(7), 2);
  EXPECT_EQ(pad.XSizeOnLayer[7], 300);
  Editor().SetStatus("PcbApi_QueryPadOrViaSizeOnLayer", 6, 7, 1);
  EXPECT_EQ(pad.GetXSizeOnLayer(7), 0);
  EXPECT_EQ(pad.XSizeOnLayer[7], 300);  // the failed query left the entry as it was
}

// Ids from 83 up answer 0 from every per-layer getter without asking the editor, so the log stays
// empty.
TEST_F(PcbObject, PerLayerGettersAnswerZeroForALayerIdBeyondTheLastLayer) {
  TPcbPad pad(6);
  for (LayerId l : {LayerId{83}, LayerId{200}, LayerId{255}}) {
    SCOPED_TRACE("layer " + std::to_string(l));
    EXPECT_EQ(pad.GetXSizeOnLayer(l), 0);
    EXPECT_EQ(pad.GetYSizeOnLayer(l), 0);
    EXPECT_EQ(pad.GetShapeOnLayer(l), 0);
    EXPECT_EQ(pad.GetWidthOnLayer(l), 0);
    EXPECT_EQ(pad.GetCornerX2OnLayer(l, 0), 0);
    EXPECT_EQ(pad.GetX2OnLayer(l), 0);
  }
  EXPECT_TRUE(Editor().Log.empty());
}

// A via's per-layer getters return the queried value without storing it, so Size keeps 123. A
// failed size query answers 0.
TEST_F(PcbObject, ViaPerLayerGettersUseLocalsAndLeaveTheRecordAlone) {
  TPcbVia via(9);
  via.Size = 123;
  ScriptPadSize(Editor(), 9, 3, 456, 789);
  Editor().SetField("PcbApi_QueryPadOrViaShapeOnLayer", 9, 3, 0, uint8_t{1});
  EXPECT_EQ(via.GetSizeOnLayer(3), 456);
  EXPECT_EQ(via.GetShapeOnLayer(3), 1);
  EXPECT_EQ(via.Size, 123);
  Editor().SetStatus("PcbApi_QueryPadOrViaSizeOnLayer", 9, 3, 2);
  EXPECT_EQ(via.GetSizeOnLayer(3), 0);
}

// SetText keeps at most 254 of 255 characters, and a pad name keeps its first 20 of 25. A via's
// SetName stores nothing, so GetName gives an empty string.
TEST_F(PcbObject, StringSettersKeepTheirCapacity) {
  TPcbText text(1);
  text.SetText(Text255(std::string(255, 'x')));
  EXPECT_EQ(text.Text.View().size(), 254u);
  TPcbPad pad(2);
  pad.SetName(Text255("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  String255 name;
  pad.GetName(name);
  EXPECT_EQ(name.View(), "ABCDEFGHIJKLMNOPQRST");
  TPcbVia via(3);
  via.SetName(Text255("V"));
  via.GetName(name);
  EXPECT_EQ(name.View(), "");
}

// A text's width is its line width. SetWidth(99) leaves it at 25.
TEST_F(PcbObject, TextWidthIsItsLineWidthAndCannotBeSet) {
  TPcbText text(1);
  text.SetLineWidth(25);
  text.SetWidth(99);
  EXPECT_EQ(text.GetWidth(), 25);
  EXPECT_EQ(text.GetLineWidth(), 25);
}

}  // namespace
}  // namespace qv::test
