// Coordinates, dimensions, polygons and nets against the recording fake editor; also the rule that
// each kind of object other than the primitives is read whole only when every query of its read
// answers.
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

using PcbGroupObjects = FakeEditorTest;

// Each row scripts the statuses of the two dimension queries and the status TransferRecord must
// return. For 6 and 3 that is 0b110 & 0b011 = 2, and a 0 on either side gives 0 whatever the other
// is.
TEST_F(PcbGroupObjects, DimensionStatusIsTheBitwiseAndOfItsTwoQueries) {
  const struct {
    Status Dimension, Ext, Result;
  } cases[] = {{5, 0, 0}, {5, 4, 4}, {0, 3, 0}, {0, 0, 0}, {6, 3, 2}};
  for (const auto& c : cases) {
    Editor().SetStatus("PcbApi_QueryDimension", 11, NoKey, c.Dimension);
    Editor().SetStatus("PcbApi_QueryExtDimension", 11, NoKey, c.Ext);
    TPcbDimension d(11);
    EXPECT_EQ(d.TransferRecord(qmGet), c.Result) << c.Dimension << " and " << c.Ext;
  }
}

// Each row names one query of a kind's read and the key it is asked with. The read runs once with
// every query answering and once with that one query given status 5.
TEST_F(PcbGroupObjects, EachKindIsReadWholeOnlyWhenEveryQueryOfItsReadAnswers) {
  using Make = std::function<std::unique_ptr<TPCBObject>(ObjectHandle)>;
  // The argument is only a prototype whose type picks the class. Each Make then builds a fresh
  // object of that class on the handle it is given.
  auto make = [](auto tag) -> Make {
    return [](ObjectHandle h) { return std::make_unique<decltype(tag)>(h); };
  };
  struct Case {
    const char* Kind;
    Make New;
    const char* Query;
    int64_t Key;
  };
  // Dimension rows ask References_At at key 1 and class rows ask GetMemberFromClassAt at key 1.
  // The failing query is then the second of two, which needs the count of 2 and the two members
  // scripted below.
  const Case cases[] = {
      {"coordinate", make(TPcbCoordinate(0)), "PcbApi_QueryCoordinate", NoKey},
      {"dimension", make(TPcbDimension(0)), "PcbApi_QueryDimension", NoKey},
      {"dimension", make(TPcbDimension(0)), "PcbApi_QueryExtDimension", NoKey},
      {"dimension", make(TPcbDimension(0)), "PcbApi_References_Count", NoKey},
      {"dimension", make(TPcbDimension(0)), "PcbApi_References_At", 1},
      {"polygon", make(TPcbPolygon(0)), "PcbApi_QueryPolygon", NoKey},
      {"net", make(TPcbNet(0)), "PcbApi_QueryNet", NoKey},
      {"class", make(TPCBObjectClass(0)), "PcbApi_QueryClass", NoKey},
      {"class", make(TPCBObjectClass(0)), "PcbApi_GetMemberFromClassAt", 1},
      {"rule", make(TPcbRule(0)), "PcbApi_QueryRule", NoKey},
      {"from-to", make(TPcbFromTo(0)), "PcbApi_QueryFromTo", NoKey},
      {"manual from-to", make(TPcbManualFromTo(0)), "PcbApi_QueryManualFromTo", NoKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + c.Query);
    for (bool fails : {false, true}) {
      SCOPED_TRACE(fails ? "the query fails" : "every query answers");
      // Resetting the whole fake state drops the status left by the previous case, so only this
      // case's query can fail.
      Editor() = FakeEditorState{};
      // These records give dimensions two references and classes two members, so the key-1 queries
      // in the table are actually asked.
      Editor().SetField("PcbApi_References_Count", 11, NoKey, 0, int32_t{2});
      Editor().SetField("PcbApi_GetMemberFromClassAt", 11, 0, 0, Text255("GND"));
      Editor().SetField("PcbApi_GetMemberFromClassAt", 11, 1, 0, Text255("VCC"));
      if (fails) Editor().SetStatus(c.Query, 11, c.Key, 5);
      std::unique_ptr<TPCBObject> o = c.New(11);
      o->TransferRecord(qmGet);
      EXPECT_EQ(o->WasReadWhole(), !fails);
    }
  }
}

// Fields are addressed by position counted from 0. So field 6 lands in DimValue[1], ext field 6 in
// ExtValue7, ext field 18 in ExtValue19, and field 3 of reference 1 in RefValue4.
TEST_F(PcbGroupObjects, DimensionReadsItsFieldsAndEachReference) {
  Editor().SetField("PcbApi_QueryDimension", 11, NoKey, 2, uint8_t{3});    // CommonByte
  Editor().SetField("PcbApi_QueryDimension", 11, NoKey, 3, Coord{-40});    // X
  Editor().SetField("PcbApi_QueryDimension", 11, NoKey, 6, int32_t{62});   // DimValue2
  Editor().SetField("PcbApi_QueryDimension", 11, NoKey, 7, LayerId{57});   // Layer
  Editor().SetField("PcbApi_QueryDimension", 11, NoKey, 13, uint8_t{88});  // DimValue8
  Editor().SetField("PcbApi_QueryExtDimension", 11, NoKey, 6, Text255("mil"));
  Editor().SetField("PcbApi_QueryExtDimension", 11, NoKey, 18, int32_t{19});
  Editor().SetField("PcbApi_References_Count", 11, NoKey, 0, int32_t{2});
  Editor().SetField("PcbApi_References_At", 11, 1, 3, int32_t{1004});
  TPcbDimension d(11);
  EXPECT_EQ(d.TransferRecord(qmGet), 0);
  EXPECT_EQ(d.CommonByte, 3);
  EXPECT_EQ(d.X, -40);
  EXPECT_EQ(d.DimValue[1], 62);
  EXPECT_EQ(d.Layer, 57);
  EXPECT_EQ(d.DimValue8, 88);
  EXPECT_EQ(d.ExtValue7.View(), "mil");
  EXPECT_EQ(d.ExtValue19, 19);
  EXPECT_EQ(d.ReferenceCount, 2);
  EXPECT_EQ(d.References[1].RefValue4, 1004);
  EXPECT_EQ(d.GetX(), -40);
  EXPECT_EQ(d.GetRotation(), 0.0);
}

// With no count scripted, the count reads as 0. The count is asked once and no reference query
// follows.
TEST_F(PcbGroupObjects, DimensionWithoutReferencesExchangesNone) {
  TPcbDimension d(11);
  d.TransferRecord(qmGet);
  EXPECT_EQ(Editor().CallsOf("PcbApi_References_Count").size(), 1u);
  EXPECT_TRUE(Editor().CallsOf("PcbApi_References_At").empty());
}

// The editor's count of 3 decides how many references are sent, not the five filled in the record.
TEST_F(PcbGroupObjects, DimensionWriteAsksTheCountFirstAndSendsThatMany) {
  Editor().SetField("PcbApi_References_Count", 11, NoKey, 0, int32_t{3});
  TPcbDimension d(11);
  for (int i = 0; i < 5; ++i) d.References[i].RefValue1 = 100 + i;
  d.TransferRecord(qmSet);
  const std::vector<std::string> names = Editor().Names();
  // Eight calls are expected: four before the count, the count itself at index 4, then one send
  // per reference.
  ASSERT_EQ(names.size(), 2u + 2 + 1 + 3);
  EXPECT_EQ(names[4], "PcbApi_References_Count");
  auto refs = Editor().CallsOf("PcbApi_References_At");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("reference " + std::to_string(i));
    // Each reference send carries the mode, the handle and the reference's index counted from 0.
    EXPECT_EQ(refs[i].Args, (std::vector<int64_t>{qmSet, 11, i}));
    EXPECT_EQ(refs[i].Field<int32_t>(0), 100 + i);
  }
}

// A count of 250 is cut to 200 exchanges, indices 0 through 199, so the read stays within the
// record's reference slots.
TEST_F(PcbGroupObjects, DimensionExchangesNoMoreReferencesThanItsRecordHolds) {
  Editor().SetField("PcbApi_References_Count", 11, NoKey, 0, int32_t{250});
  TPcbDimension d(11);
  d.TransferRecord(qmGet);
  auto refs = Editor().CallsOf("PcbApi_References_At");
  ASSERT_EQ(refs.size(), 200u);
  EXPECT_EQ(refs.back().Args[2], 199);
}

// The trailing comments name the member each field position fills. Polygon positions do not follow
// the members' numbering: field 12 fills PolygonField7 and field 13 fills PolygonField1.
TEST_F(PcbGroupObjects, CoordinateAndPolygonQueriesInTheirOwnFieldOrder) {
  Editor().SetField("PcbApi_QueryCoordinate", 12, NoKey, 2, uint8_t{7});   // CommonByte
  Editor().SetField("PcbApi_QueryCoordinate", 12, NoKey, 5, LayerId{33});  // Layer
  Editor().SetField("PcbApi_QueryCoordinate", 12, NoKey, 11, int32_t{66});
  TPcbCoordinate c(12);
  EXPECT_EQ(c.TransferRecord(qmGet), 0);
  EXPECT_EQ(c.GetObjectId(), 12);
  EXPECT_EQ(c.CommonByte, 7);
  EXPECT_EQ(c.Layer, 33);
  EXPECT_EQ(c.CoordinateField[5], 66);

  const char* q = "PcbApi_QueryPolygon";
  Editor().SetField(q, 21, NoKey, 3, ObjectHandle{500});  // NetHandle
  Editor().SetField(q, 21, NoKey, 5, uint8_t{2});         // PolygonField2
  Editor().SetField(q, 21, NoKey, 10, uint8_t{10});       // PolygonField10
  Editor().SetField(q, 21, NoKey, 11, uint16_t{0xBEEF});  // PolygonField11
  Editor().SetField(q, 21, NoKey, 12, int32_t{7});        // PolygonField7
  Editor().SetField(q, 21, NoKey, 13, uint8_t{1});        // PolygonField1
  Editor().SetField(q, 21, NoKey, 15, int32_t{9});        // PolygonField9
  Editor().SetStatus(q, 21, NoKey, 0);
  // A board outline is its own class but reads through the polygon query, as the last logged call
  // shows.
  TPcbBoardOutline outline(21);
  EXPECT_EQ(outline.GetObjectId(), 21);
  EXPECT_EQ(outline.TransferRecord(qmGet), 0);
  EXPECT_EQ(Editor().Names().back(), q);
  EXPECT_EQ(outline.NetHandle, 500u);
  EXPECT_EQ(outline.PolygonField2, 2);
  EXPECT_EQ(outline.PolygonField10, 10);
  EXPECT_EQ(outline.PolygonField11, 0xBEEF);
  EXPECT_EQ(outline.PolygonField7, 7);
  EXPECT_EQ(outline.PolygonField1, 1);
  EXPECT_EQ(outline.PolygonField9, 9);
}

// The net's name is field 1 of its record and NetByte2 is field 3; GetName copies the name out.
TEST_F(PcbGroupObjects, NetQuery) {
  Editor().SetField("PcbApi_QueryNet", 8, NoKey, 1, Text255("GND"));
  Editor().SetField("PcbApi_QueryNet", 8, NoKey, 3, uint8_t{2});
  TPcbNet net(8);
  EXPECT_EQ(net.TransferRecord(qmGet), 0);
  String255 name;
  net.GetName(name);
  EXPECT_EQ(name.View(), "GND");
  EXPECT_EQ(net.NetByte2, 2);
}

}  // namespace
}  // namespace qv::test
