// The stand-in editor through its exports: record queries in each mode for objects, components,
// boards and the objects that are not primitives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/host/EditorFixture.h"

namespace editortest {
namespace {

// Each write mode, qmSet and then qmUpdate, gets freshly created objects, so a value read back can
// only have come through that pass's write.
TEST_F(EditorTest, NewObjectsHaveDefaultsAndRecordsRoundTripInEveryWriteMode) {
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_QueryPad);
  EDITOR_FN(PcbApi_QueryPadStackMode);
  EDITOR_FN(PcbApi_SetPadShapeOnLayer);
  EDITOR_FN(PcbApi_SetPadSizeOnLayer);
  EDITOR_FN(PcbApi_QueryPadOrViaSizeOnLayer);
  EDITOR_FN(PcbApi_QueryPadOrViaShapeOnLayer);
  EDITOR_FN(PcbApi_GetObjectBitField2);
  EDITOR_FN(PcbApi_GetObjectBitField3);
  for (QueryMode mode : {qmSet, qmUpdate}) {
    SCOPED_TRACE(int(mode));
    // Before anything is written, a new track is on layer 1 and 100000 wide.
    ObjectHandle track = PcbApi_CreateObject(4);
    Track t;
    ASSERT_EQ(QueryTrack(qmGet, track, t), 0);
    EXPECT_EQ(t.layer, 1);
    EXPECT_EQ(t.width, 100000);
    // The record mixes flag words with high bits set, both ends of the int32 range and signed
    // coordinates. A field that is truncated, sign-extended or swapped with a neighbour breaks the
    // equality below. The lowest int32 is spelled −2147483647 − 1 because 2147483648 does not fit
    // an int literal.
    t = {0x8001, 0xfffe, 57, 0, 0xaa, 0, -2147483647 - 1, 2147483647, 3, -4, 5, -6, 7, 8};
    ASSERT_EQ(QueryTrack(mode, track, t), 0);
    Track back;
    ASSERT_EQ(QueryTrack(qmGet, track, back), 0);
    EXPECT_EQ(back, t);

    // The bit-field calls also take a mode. Each is written with the pass's mode, the locals are
    // cleared, and then read with qmGet; the return values of these calls are not checked.
    uint8_t bits2 = 0x5a;
    uint16_t bits3 = 0xa55a;
    PcbApi_GetObjectBitField2(mode, track, &bits2);
    PcbApi_GetObjectBitField3(mode, track, &bits3);
    bits2 = 0;
    bits3 = 0;
    PcbApi_GetObjectBitField2(qmGet, track, &bits2);
    PcbApi_GetObjectBitField3(qmGet, track, &bits3);
    EXPECT_EQ(bits2, 0x5a);
    EXPECT_EQ(bits3, 0xa55a);

    ObjectHandle pad = PcbApi_CreateObject(2);
    uint16_t f = 0, w = 0;
    LayerId l = 0;
    ObjectHandle n = 0, comp = 0;
    uint8_t cb = 0, s1 = 0, s2 = 0, s3 = 0, b1 = 0, b2 = 0;
    Coord x = 0, y = 0, sz[7] = {};
    ShortString<20> name;
    double rot = 0;
    // The lambda binds every output once, so the same call can write with the loop's mode and read
    // with qmGet.
    auto pad_query = [&](QueryMode m) {
      return PcbApi_QueryPad(m, pad, &f, &w, &l, &n, &cb, &comp, &x, &y, &sz[0], &sz[1], &sz[2],
                             &sz[3], &sz[4], &sz[5], &sz[6], &s1, &s2, &s3, &name, &b1, &b2, &rot);
    };
    ASSERT_EQ(pad_query(qmGet), 0);
    EXPECT_EQ(l, 74);  // a new pad is on the multi layer
    // The name fills all 20 places of ShortString<20>, so it comes back whole only if the full
    // capacity is kept.
    name.Assign("ABCDEFGHIJKLMNOPQRST");
    sz[0] = 11, sz[5] = 66, s2 = 9, b1 = 1, b2 = 2, rot = 33.3;
    ASSERT_EQ(pad_query(mode), 0);
    // The name and angle are cleared before reading back, so a match can only come from the pad.
    name.Assign("");
    rot = 0;
    ASSERT_EQ(pad_query(qmGet), 0);
    EXPECT_EQ(name.View(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rot, 33.3);
    EXPECT_EQ(sz[5], 66);

    // The stack mode and per-layer size and shape are each written and then read back unchanged:
    // layer 7 gets its own size (70, 71) and shape 4.
    uint8_t stack = 2;
    ASSERT_EQ(PcbApi_QueryPadStackMode(mode, pad, &stack), 0);
    stack = 0;
    ASSERT_EQ(PcbApi_QueryPadStackMode(qmGet, pad, &stack), 0);
    EXPECT_EQ(stack, 2);
    ASSERT_EQ(PcbApi_SetPadSizeOnLayer(pad, 7, 70, 71), 0);
    ASSERT_EQ(PcbApi_SetPadShapeOnLayer(pad, 7, 4), 0);
    Coord xs = 0, ys = 0;
    uint8_t shape = 0;
    ASSERT_EQ(PcbApi_QueryPadOrViaSizeOnLayer(pad, 7, &xs, &ys), 0);
    ASSERT_EQ(PcbApi_QueryPadOrViaShapeOnLayer(pad, 7, &shape), 0);
    EXPECT_EQ(xs, 70);
    EXPECT_EQ(ys, 71);
    EXPECT_EQ(shape, 4);
    // Layers without their own entry follow the top, mid and bottom values.
    ASSERT_EQ(PcbApi_QueryPadOrViaSizeOnLayer(pad, 32, &xs, &ys), 0);
    EXPECT_EQ(ys, 66);
    ASSERT_EQ(PcbApi_QueryPadOrViaShapeOnLayer(pad, 2, &shape), 0);
    EXPECT_EQ(shape, 9);
    // Layer 83 is refused with a nonzero status.
    EXPECT_NE(PcbApi_QueryPadOrViaSizeOnLayer(pad, 83, &xs, &ys), 0);
  }
}

// Reads a component from the two-sided board and writes every field, through the main record and
// each extension call. It clears the locals and checks that everything reads back.
TEST_F(EditorTest, ComponentExchangesCarryEveryField) {
  EDITOR_FN(PcbApi_QueryComponentEx);
  EDITOR_FN(PcbApi_QueryComponentSourceLinks);
  EDITOR_FN(PcbApi_QueryComponentChannelOffset);
  EDITOR_FN(PcbApi_QueryComponentKind);
  ObjectHandle board = Open("c.PcbDoc", kTwoSided);
  ObjectHandle comp = Iterate(board, 9, 0, 1).front();
  Component c;
  ASSERT_EQ(QueryComponent(qmGet, comp, c), 0);
  EXPECT_EQ(c.pattern.View(), "DIP14");
  EXPECT_EQ(c.name, Iterate(comp, 5, 2, 0).front());  // the designator text
  // A 250-character pattern checks that a long text is kept whole through a write and read.
  c.pattern.Assign(std::string(250, 'p'));
  c.flags = 7, c.word = 8, c.byte = 9, c.byte1 = 10, c.byte2 = 11, c.value = -12, c.byte3 = 13;
  ASSERT_EQ(QueryComponent(qmSet, comp, c), 0);
  Component back;
  ASSERT_EQ(QueryComponent(qmGet, comp, back), 0);
  EXPECT_EQ(back, c);
  // A designator must be one of the component's own texts.
  Component bad = c;
  // A kind-4 primitive, one of the component's own but not a text, is refused as the designator.
  bad.name = Iterate(comp, 4, 2, 0).front();
  EXPECT_NE(QueryComponent(qmSet, comp, bad), 0);

  int32_t ex1 = -1, ex2 = 2, offset = 77;
  uint8_t eb1 = 3, eb2 = 4, kind = 5;
  // The Ex record is written with qmUpdate and the others with qmSet. Every local is then reset to
  // 0, so the values seen afterwards must come from the component.
  ASSERT_EQ(PcbApi_QueryComponentEx(qmUpdate, comp, &ex1, &eb1, &eb2, &ex2), 0);
  ASSERT_EQ(PcbApi_QueryComponentChannelOffset(qmSet, comp, &offset), 0);
  ASSERT_EQ(PcbApi_QueryComponentKind(qmSet, comp, &kind), 0);
  String255 links[7];
  // The slots hold distinct texts, link0 to link6, so a read that put one slot's text into another
  // would fail the check on link6.
  for (int i = 0; i < 7; ++i) links[i].Assign("link" + std::to_string(i));
  ASSERT_EQ(PcbApi_QueryComponentSourceLinks(qmSet, comp, &links[0], &links[1], &links[2],
                                             &links[3], &links[4], &links[5], &links[6]),
            0);
  ex1 = ex2 = offset = 0;
  eb1 = eb2 = kind = 0;
  for (auto& link : links) link.Assign("");
  ASSERT_EQ(PcbApi_QueryComponentEx(qmGet, comp, &ex1, &eb1, &eb2, &ex2), 0);
  ASSERT_EQ(PcbApi_QueryComponentChannelOffset(qmGet, comp, &offset), 0);
  ASSERT_EQ(PcbApi_QueryComponentKind(qmGet, comp, &kind), 0);
  ASSERT_EQ(PcbApi_QueryComponentSourceLinks(qmGet, comp, &links[0], &links[1], &links[2],
                                             &links[3], &links[4], &links[5], &links[6]),
            0);
  EXPECT_EQ(std::tuple(ex1, eb1, eb2, ex2, offset, kind), std::tuple(-1, 3, 4, 2, 77, 5));
  EXPECT_EQ(links[6].View(), "link6");
}

TEST_F(EditorTest, BoardRecordsRoundTripAndKeepAConsistentStack) {
  EDITOR_FN(PcbApi_QueryBoard);
  EDITOR_FN(PcbApi_QueryLayer);
  EDITOR_FN(PcbApi_QueryBoardLayerPairsCount);
  EDITOR_FN(PcbApi_QueryBoardLayerPairAt);
  EDITOR_FN(PcbApi_QueryBoardOutputOptionsPlotLayers);
  EDITOR_FN(PcbApi_QueryBoardPrinterOptionsPlotterPen);
  EDITOR_FN(PcbApi_QueryBoardGridsEx);
  // A board given only its header line still gets a default layer stack and one drill pair, which
  // the queries below read.
  ObjectHandle board = Open("Board.PcbDoc", "QuorvelPcb 1 board\n");
  int32_t v[6] = {};
  String255 file;
  // isLibrary starts at 9, so the check for 0 shows that the query wrote it.
  uint8_t isLibrary = 9, b1 = 0, b2 = 0;
  ASSERT_EQ(PcbApi_QueryBoard(qmGet, board, &v[0], &file, &isLibrary, &v[1], &v[2], &v[3], &v[4],
                              &b1, &b2, &v[5]),
            0);
  // The file field holds the path the document was opened from.
  EXPECT_EQ(file.View(), Path("Board.PcbDoc"));
  EXPECT_EQ(isLibrary, 0);
  // v[5] is written with qmUpdate and checked again after the save and fresh load.
  v[5] = 42;
  ASSERT_EQ(PcbApi_QueryBoard(qmUpdate, board, &v[0], &file, &isLibrary, &v[1], &v[2], &v[3], &v[4],
                              &b1, &b2, &v[5]),
            0);

  // A new board's stack: TopLayer over BottomLayer, one drill pair between them.
  String255 name;
  Coord copper = 0;
  uint8_t l1 = 0, l2 = 0, l3 = 0;
  LayerId previous = 9, next = 9;
  ASSERT_EQ(PcbApi_QueryLayer(qmGet, 1, board, &name, &copper, &l1, &l2, &previous, &next, &l3), 0);
  EXPECT_EQ(name.View(), "TopLayer");
  // Layer 1 has copper 14000, no previous layer (0), and layer 32 next.
  EXPECT_EQ(std::tuple(copper, previous, next), std::tuple(14000, 0, 32));
  ASSERT_EQ(PcbApi_QueryLayer(qmGet, 6, board, &name, &copper, &l1, &l2, &previous, &next, &l3), 0);
  EXPECT_EQ(name.View(), "MidLayer5");
  int32_t count = 0;
  ASSERT_EQ(PcbApi_QueryBoardLayerPairsCount(board, &count), 0);
  ASSERT_EQ(count, 1);
  LayerId p1 = 0, p2 = 0;
  uint8_t pa = 0, pb = 0;
  ASSERT_EQ(PcbApi_QueryBoardLayerPairAt(qmGet, board, 0, &p1, &p2, &pb, &pa), 0);
  EXPECT_EQ(std::tuple(p1, p2), std::tuple(1, 32));
  // Pairs are indexed from 0. Index 1 is past the single pair and is refused.
  EXPECT_NE(PcbApi_QueryBoardLayerPairAt(qmGet, board, 1, &p1, &p2, &pb, &pa), 0);
  pb = 5;
  // pb becomes 5 on pair 0 and must survive the reload.
  ASSERT_EQ(PcbApi_QueryBoardLayerPairAt(qmSet, board, 0, &p1, &p2, &pb, &pa), 0);

  // Plot entries run 1 to 109; pens 1 to 8.
  uint8_t plot = 3;
  // 109 is the last plot entry accepted; 110 and 0 both fall outside and are refused.
  EXPECT_EQ(PcbApi_QueryBoardOutputOptionsPlotLayers(qmSet, board, 109, &plot), 0);
  EXPECT_NE(PcbApi_QueryBoardOutputOptionsPlotLayers(qmSet, board, 110, &plot), 0);
  EXPECT_NE(PcbApi_QueryBoardOutputOptionsPlotLayers(qmSet, board, 0, &plot), 0);
  int32_t penA = 1, penB = 2;
  // Pen 8 is accepted and pen 9 refused.
  EXPECT_EQ(PcbApi_QueryBoardPrinterOptionsPlotterPen(qmSet, board, 8, &penA, &penB), 0);
  EXPECT_NE(PcbApi_QueryBoardPrinterOptionsPlotterPen(qmSet, board, 9, &penA, &penB), 0);
  uint8_t g[5] = {1, 2, 3, 4, 5};
  // Values such as 0.1, 1e300 and −2.5 test that the saved text keeps doubles exactly, because the
  // check after the reload compares with == and no tolerance.
  double gv[8] = {0.1, 1e300, -2.5, 3, 4, 5, 6, 7};
  int32_t gi = -9;
  ASSERT_EQ(PcbApi_QueryBoardGridsEx(qmSet, board, &g[0], &g[1], &g[2], &g[3], &gv[0], &gv[1],
                                     &gv[2], &gv[3], &gi, &g[4], &gv[4], &gv[5], &gv[6], &gv[7]),
            0);

  // What was written survives a save and a fresh load.
  ASSERT_EQ(Gorvath_DocumentChanged(board), 1);
  ASSERT_EQ(Gorvath_SaveDocument(board, nullptr), 1) << Gorvath_LastError();
  // Saving clears the changed flag. Closing and reopening from the path means every value checked
  // below comes from the file.
  EXPECT_EQ(Gorvath_DocumentChanged(board), 0);
  ASSERT_EQ(Gorvath_CloseDocument(board), 1);
  board = Gorvath_OpenDocument(Path("Board.PcbDoc").c_str());
  ASSERT_NE(board, 0u) << Gorvath_LastError();
  double back[8] = {};
  uint8_t gb[5] = {};
  ASSERT_EQ(PcbApi_QueryBoardGridsEx(qmGet, board, &gb[0], &gb[1], &gb[2], &gb[3], &back[0],
                                     &back[1], &back[2], &back[3], &gi, &gb[4], &back[4], &back[5],
                                     &back[6], &back[7]),
            0);
  EXPECT_EQ(std::vector(back, back + 8), std::vector(gv, gv + 8));
  ASSERT_EQ(PcbApi_QueryBoard(qmGet, board, &v[0], &file, &isLibrary, &v[1], &v[2], &v[3], &v[4],
                              &b1, &b2, &v[5]),
            0);
  EXPECT_EQ(v[5], 42);
  ASSERT_EQ(PcbApi_QueryBoardLayerPairAt(qmGet, board, 0, &p1, &p2, &pb, &pa), 0);
  EXPECT_EQ(pb, 5);
  plot = 0;
  ASSERT_EQ(PcbApi_QueryBoardOutputOptionsPlotLayers(qmGet, board, 109, &plot), 0);
  EXPECT_EQ(plot, 3);
}

// A text written back is compared with the field's before it is taken: a difference in any one
// byte, at any length and in a longer or shorter text, must still be taken.
TEST_F(EditorTest, ATextWrittenBackTakesADifferenceInAnyByte) {
  // A text is written back into layer 3's name for every length from 0 to 40, each time with one
  // byte changed, and each version must read back as written.
  EDITOR_FN(PcbApi_QueryLayer);
  ObjectHandle board = Open("Board.PcbDoc", "QuorvelPcb 1 board\n");
  // write reads layer 3 first so the other fields go back unchanged. It replaces only the name,
  // writes with qmSet and returns the name read back.
  auto write = [&](const std::string& text) {
    String255 name;
    Coord copper = 0;
    uint8_t l1 = 0, l2 = 0, l3 = 0;
    LayerId previous = 0, next = 0;
    EXPECT_EQ(PcbApi_QueryLayer(qmGet, 3, board, &name, &copper, &l1, &l2, &previous, &next, &l3),
              0);
    name.Assign(text);
    EXPECT_EQ(PcbApi_QueryLayer(qmSet, 3, board, &name, &copper, &l1, &l2, &previous, &next, &l3),
              0);
    EXPECT_EQ(PcbApi_QueryLayer(qmGet, 3, board, &name, &copper, &l1, &l2, &previous, &next, &l3),
              0);
    return std::string(name.View());
  };
  // Lengths 0 to 40 cover the empty text and texts longer than the 26 letters, where the letters
  // repeat (length 27 ends in "A").
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string base;
    for (std::size_t i = 0; i < length; ++i) base += static_cast<char>('A' + i % 26);
    ASSERT_EQ(write(base), base) << length;
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE("length " + std::to_string(length) + ", byte " + std::to_string(at));
      std::string changed = base;
      // XOR with 0x20 flips one bit, switching a letter's case. For example, base "ABC" changed at
      // byte 1 becomes "AbC", the same length and differing in one byte.
      changed[at] = static_cast<char>(changed[at] ^ 0x20);
      EXPECT_EQ(write(changed), changed);
      // Writing base again after each change restores the field, so every change is measured
      // against the same stored text.
      EXPECT_EQ(write(base), base);
    }
    // A text one byte longer and then the original again check a change in length where the shared
    // part is equal.
    EXPECT_EQ(write(base + "x"), base + "x");
    EXPECT_EQ(write(base), base);
  }
}

TEST_F(EditorTest, NetsClassesFromTosDimensionsAndPolygonsAnswerTheirQueries) {
  EDITOR_FN(PcbApi_QueryClass);
  EDITOR_FN(PcbApi_GetMemberFromClassAt);
  EDITOR_FN(PcbApi_AddMemberToClass);
  EDITOR_FN(PcbApi_RemoveAllMembersFromClass);
  EDITOR_FN(PcbApi_References_Count);
  EDITOR_FN(PcbApi_References_At);
  EDITOR_FN(PcbApi_QueryPolygon);
  EDITOR_FN(PcbApi_QueryFromTo);
  EDITOR_FN(PcbApi_QueryNet);
  EDITOR_FN(PcbApi_QueryDimension);
  EDITOR_FN(PcbApi_QueryManualFromTo);
  // The board text gives one record of each kind. Nets are referred to by number (Net=1), and
  // fields are named by their record's field names.
  ObjectHandle board = Open("o.PcbDoc", R"(QuorvelPcb 1 board
net Name="GND"
class Name="Power"
member Name="GND"
member Name="VCC"
fromto X=1 X2=2 Net=1
manualfromto ManualField1="a" ManualField4=4
polygon Layer=2 PolygonField11=513 Net=1
boardoutline Layer=56
dimension Layer=57 DimValue3=3 DimValue8=8
reference Value1=1
reference Value4=4
)");
  // Each of these kinds finds exactly one record. The polygon query below tells kind 10 from kind
  // 21 by their layers: 2 is the polygon and 56 the board outline.
  for (ObjectId kind : {7, 8, 10, 11, 13, 15, 21}) EXPECT_EQ(Iterate(board, kind, 0, 0).size(), 1u);
  EXPECT_EQ(Iterate(board, 10, 0, 2).size(), 1u);
  ObjectHandle net = Iterate(board, 8, 0, 0).front();
  uint16_t word = 0;
  String255 text;
  uint8_t b1 = 0, b2 = 0;
  ASSERT_EQ(PcbApi_QueryNet(qmGet, net, &word, &text, &b1, &b2), 0);
  EXPECT_EQ(text.View(), "GND");

  // Class members: read until status 1, replaced by remove-all and add.
  ObjectHandle cls = Iterate(board, 13, 0, 0).front();
  // Reads the only class, Power, whose member lines in the file are GND and then VCC.
  ASSERT_EQ(PcbApi_QueryClass(qmGet, cls, &word, &b1, &b2, &text), 0);
  EXPECT_EQ(text.View(), "Power");
  String255 member;
  // Members are indexed from 0 in file order, so index 1 is VCC, the second member line.
  ASSERT_EQ(PcbApi_GetMemberFromClassAt(cls, 1, &member), 0);
  EXPECT_EQ(member.View(), "VCC");
  // Index 2, one past the last member, and −1 both give status 1.
  EXPECT_EQ(PcbApi_GetMemberFromClassAt(cls, 2, &member), 1);
  EXPECT_EQ(PcbApi_GetMemberFromClassAt(cls, -1, &member), 1);
  // After remove-all the class is empty, so the added AGND becomes index 0 and index 1 is again
  // past the end.
  ASSERT_EQ(PcbApi_RemoveAllMembersFromClass(cls), 0);
  member.Assign("AGND");
  ASSERT_EQ(PcbApi_AddMemberToClass(cls, &member), 0);
  member.Assign("");
  ASSERT_EQ(PcbApi_GetMemberFromClassAt(cls, 0, &member), 0);
  EXPECT_EQ(member.View(), "AGND");
  EXPECT_EQ(PcbApi_GetMemberFromClassAt(cls, 1, &member), 1);

  // A from-to names its net; a net of another kind is refused.
  ObjectHandle fromTo = Iterate(board, 7, 0, 0).front();
  Coord x = 0, y = 0, x2 = 0, y2 = 0;
  LayerId from = 0, to = 0;
  ObjectHandle fromToNet = 0;
  // Net=1 in the text resolves to the handle of GND, the file's one net, and X and X2 come back as
  // 1 and 2.
  ASSERT_EQ(PcbApi_QueryFromTo(qmGet, fromTo, &word, &x, &y, &from, &x2, &y2, &to, &fromToNet), 0);
  EXPECT_EQ(std::tuple(x, x2, fromToNet), std::tuple(1, 2, net));
  fromToNet = cls;
  // Writing the class handle as the from-to's net is refused.
  EXPECT_NE(PcbApi_QueryFromTo(qmSet, fromTo, &word, &x, &y, &from, &x2, &y2, &to, &fromToNet), 0);

  String255 m1, m2, m3;
  int32_t m4 = 0;
  // Kind 15 is the manual from-to. ManualField1 comes back in m1 and ManualField4 in m4.
  ASSERT_EQ(
      PcbApi_QueryManualFromTo(qmGet, Iterate(board, 15, 0, 0).front(), &word, &m1, &m2, &m3, &m4),
      0);
  EXPECT_EQ(std::tuple(std::string(m1.View()), m4), std::tuple(std::string("a"), 4));

  // The board outline answers the polygon query.
  for (ObjectId kind : {10, 21}) {
    uint16_t flags = 0, f11 = 0;
    LayerId layer = 0;
    ObjectHandle polygonNet = 0;
    uint8_t cb = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f10 = 0;
    int32_t f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0;
    ASSERT_EQ(PcbApi_QueryPolygon(qmGet, Iterate(board, kind, 0, 0).front(), &flags, &word, &layer,
                                  &polygonNet, &cb, &f2, &f3, &f4, &f5, &f6, &f10, &f11, &f7, &f1,
                                  &f8, &f9),
              0);
    // The polygon gives layer 2 and PolygonField11 513. The outline gives its layer 56 and 0 for
    // the field it never set.
    EXPECT_EQ(layer, kind == 10 ? 2 : 56);
    EXPECT_EQ(f11, kind == 10 ? 513 : 0);
  }

  // Dimension references: counted, read and written one by one, at most 200.
  ObjectHandle dim = Iterate(board, 11, 0, 0).front();
  uint16_t flags = 0;
  uint8_t cb = 0, d8 = 0;
  LayerId layer = 0;
  int32_t d[7] = {};
  // DimValue3 comes back in d[2] and DimValue8 in d8, with the dimension's layer 57.
  ASSERT_EQ(PcbApi_QueryDimension(qmGet, dim, &flags, &word, &cb, &x, &y, &d[0], &d[1], &layer,
                                  &d[2], &d[3], &d[4], &d[5], &d[6], &d8),
            0);
  EXPECT_EQ(std::tuple(d[2], d8, layer), std::tuple(3, 8, 57));
  int32_t count = 0;
  ASSERT_EQ(PcbApi_References_Count(dim, &count), 0);
  ASSERT_EQ(count, 2);
  int32_t r[4] = {};
  // Index 1 is the second reference line, whose Value4=4 arrives in r[3]. Index 2 is past the end
  // and is refused.
  ASSERT_EQ(PcbApi_References_At(qmGet, dim, 1, &r[0], &r[1], &r[2], &r[3]), 0);
  EXPECT_EQ(r[3], 4);
  EXPECT_NE(PcbApi_References_At(qmGet, dim, 2, &r[0], &r[1], &r[2], &r[3]), 0);
  // Writing at an index equal to the current count appends, so each pass writes at i == count and
  // the list grows from 2 to 200.
  for (int32_t i = 2; i < 200; ++i)
    ASSERT_EQ(PcbApi_References_At(qmSet, dim, i, &r[0], &r[1], &r[2], &r[3]), 0) << i;
  // At 200 references the next write is refused and the count stays 200.
  EXPECT_NE(PcbApi_References_At(qmSet, dim, 200, &r[0], &r[1], &r[2], &r[3]), 0);
  ASSERT_EQ(PcbApi_References_Count(dim, &count), 0);
  EXPECT_EQ(count, 200);
}

}  // namespace
}  // namespace editortest
