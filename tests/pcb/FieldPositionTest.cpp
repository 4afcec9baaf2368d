// The place of every record field in the editor's queries. A query passes its fields as a list of
// pointers whose order the editor fixes; two fields of one width that trade places compile and run.
// Here the editor writes a value of its own into every pointer, by position, and each must arrive
// in its field (qmGet); and each field's value must reach the editor at its position (qmSet).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/pcb/PcbFixture.h"

namespace qv::test {
namespace {

constexpr ObjectHandle BoardHandle = 77;

// A field of a wrapper as one query passes it.
struct Wired {
  void* Address;
  std::size_t Width;
  const char* Name;
};
#define F(field)                    \
  Wired {                           \
    &(field), sizeof(field), #field \
  }

// One query of a transfer: its fields in the order of its pointers. A query that runs once per
// layer, pen or index names the key and the position of the key among the call's arguments.
struct Query {
  const char* Function;
  std::vector<Wired> Fields;
  int64_t Key = NoKey;
  std::size_t KeyArgument = 0;
};

// Bytes that no other field of the test holds: `id` numbers the field within the test and `seed`
// the direction. The first byte stays below the width, so that it is a valid length byte of a
// string field; an 8-byte field (an angle or a distance in floating point) keeps a normal exponent.
Bytes Distinct(std::size_t id, std::size_t width, unsigned seed) {
  Bytes b(width);
  for (std::size_t k = 0; k < width; ++k) b[k] = static_cast<uint8_t>(id * 7 + k * 13 + seed);
  if (width > 8) b[0] = static_cast<uint8_t>((id * 7 + seed) % width);
  if (width == 8) b[7] = 0x40;
  return b;
}

Bytes BytesAt(const Wired& field) {
  const auto* p = static_cast<const uint8_t*>(field.Address);
  return Bytes(p, p + field.Width);
}

class FieldPositions : public FakeEditorTest {
 protected:
  // Reads with qmGet while the editor answers every position with distinct bytes, then writes
  // with qmSet distinct values held in the fields, and checks both directions for every query.
  void ExpectWiring(ObjectHandle handle, const std::vector<Query>& queries,
                    const std::function<void(QueryMode)>& transfer) {
    std::size_t id = 0;
    for (const Query& q : queries)
      for (std::size_t p = 0; p < q.Fields.size(); ++p) {
        auto& fields = Editor().Records[{q.Function, handle, q.Key}];
        fields.resize(q.Fields.size());
        fields[p] = Distinct(id++, q.Fields[p].Width, 1);
      }
    transfer(qmGet);
    id = 0;
    for (const Query& q : queries)
      for (std::size_t p = 0; p < q.Fields.size(); ++p) {
        SCOPED_TRACE(testing::Message() << q.Function << " key " << q.Key << ", position " << p);
        EXPECT_EQ(BytesAt(q.Fields[p]), Distinct(id++, q.Fields[p].Width, 1))
            << q.Fields[p].Name << " did not receive the value at its position";
      }

    id = 0;
    for (const Query& q : queries)
      for (const Wired& f : q.Fields) {
        const Bytes b = Distinct(id++, f.Width, 101);
        std::memcpy(f.Address, b.data(), f.Width);
      }
    Editor().Log.clear();
    transfer(qmSet);
    id = 0;
    for (const Query& q : queries) {
      SCOPED_TRACE(testing::Message() << q.Function << " key " << q.Key);
      const FakeCall* call = nullptr;
      for (const FakeCall& c : Editor().Log)
        if (c.Name == q.Function &&
            (q.Key == NoKey || (q.KeyArgument < c.Args.size() && c.Args[q.KeyArgument] == q.Key))) {
          call = &c;
          break;
        }
      if (call == nullptr) {
        ADD_FAILURE() << "not called";
        id += q.Fields.size();
        continue;
      }
      ASSERT_EQ(call->Fields.size(), q.Fields.size());
      for (std::size_t p = 0; p < q.Fields.size(); ++p)
        EXPECT_EQ(call->Fields[p], Distinct(id++, q.Fields[p].Width, 101))
            << q.Fields[p].Name << " was not sent at position " << p;
    }
  }
};

TEST_F(FieldPositions, BoardRecordAndOptionQueries) {
  TPcbBoard board(BoardHandle);
  TPcbBoard& b = board;
  // One layer pair, whose fields are checked after the board record.
  Editor().SetField("PcbApi_QueryBoardLayerPairsCount", BoardHandle, NoKey, 0, int32_t{1});
  TLayerObject& mid = *b.Layers[5];
  auto& plane = static_cast<TInternalPlane&>(*b.Layers[44]);
  std::vector<Query> queries = {
      {"PcbApi_QueryBoard",
       {F(b.BoardValue1), F(b.FileName), F(b.IsLibrary), F(b.BoardValue2), F(b.BoardValue3),
        F(b.BoardValue4), F(b.BoardValue5), F(b.BoardByte1), F(b.BoardByte2), F(b.BoardValue6)}},
      {"PcbApi_QueryBoardGridsEx",
       {F(b.GridByte1), F(b.GridByte2), F(b.GridByte3), F(b.GridByte4), F(b.GridValue1),
        F(b.GridValue2), F(b.GridValue3), F(b.GridValue4), F(b.GridInteger1), F(b.GridByte5),
        F(b.GridValue5), F(b.GridValue6), F(b.GridValue7), F(b.GridValue8)}},
      {"PcbApi_QueryBoardOutputOptions", {F(b.OutputValue1), F(b.OutputValue2)}},
      {"PcbApi_QueryBoardOutputOptionsPlotLayers", {F(b.PlotLayer[109])}, 109, 2},
      {"PcbApi_QueryBoardOutputOptionsFlipLayers", {F(b.FlipLayer[1])}, 1, 2},
      {"PcbApi_QueryBoardGerberOptions",
       {F(b.GerberByte[0]), F(b.GerberByte[1]), F(b.GerberByte[2]), F(b.GerberByte[3]),
        F(b.GerberByte[4]), F(b.GerberByte[5]), F(b.GerberByte[6]), F(b.GerberValue[0]),
        F(b.GerberValue[1]), F(b.GerberValue[2]), F(b.GerberValue[3]), F(b.GerberValue[4]),
        F(b.GerberText), F(b.GerberValue[5]), F(b.GerberByte[7]), F(b.GerberByte[8]),
        F(b.GerberValue[6]), F(b.GerberValue[7])}},
      {"PcbApi_QueryBoardPrinterOptions",
       {F(b.PrinterText[0]),  F(b.PrinterText[1]), F(b.PrinterText[2]), F(b.PrinterByte[0]),
        F(b.PrinterByte[1]),  F(b.PrinterByte[2]), F(b.PrinterByte[3]), F(b.PrinterByte[4]),
        F(b.PrinterByte[5]),  F(b.PrinterValue1),  F(b.PrinterValue2),  F(b.PrinterValue3),
        F(b.PrinterValue4),   F(b.PrinterField),   F(b.PrinterByte[6]), F(b.PrinterByte[7]),
        F(b.PrinterValue5),   F(b.PrinterValue6),  F(b.PrinterValue7),  F(b.PrinterValue8),
        F(b.PrinterValue9),   F(b.PrinterByte[8]), F(b.PrinterByte[9]), F(b.PrinterByte[10]),
        F(b.PrinterByte[11]), F(b.PrinterByte[12])}},
      {"PcbApi_QueryBoardPrinterOptionsPlotterPen", {F(b.PenValueA[3]), F(b.PenValueB[3])}, 3, 2},
      {"PcbApi_QueryBoardPrinterOptionsCompositeLayer",
       {F(b.CompositeA[40]), F(b.CompositeB[40]), F(b.CompositeC[40]), F(b.CompositeD[40])},
       40,
       2},
      {"PcbApi_QueryBoardAdvancedPlacerOptions",
       {F(b.PlacerText1), F(b.PlacerText2), F(b.PlacerByte[0]), F(b.PlacerByte[1]),
        F(b.PlacerByte[2]), F(b.PlacerByte[3])}},
      {"PcbApi_QueryBoardEngineeringChangeOrderOptions", {F(b.EcoByte), F(b.EcoText)}},
      {"PcbApi_QueryBoardExternalDielectrics",
       {F(b.TopDielectric.Material), F(b.TopDielectric.Type), F(b.TopDielectric.Constant),
        F(b.TopDielectric.Height), F(b.BottomDielectric.Material), F(b.BottomDielectric.Type),
        F(b.BottomDielectric.Constant), F(b.BottomDielectric.Height)}},
      {"PcbApi_QueryLayer",
       {F(mid.Name), F(mid.CopperThickness), F(mid.LayerByte1), F(mid.LayerByte2),
        F(mid.PreviousLayer), F(mid.NextLayer), F(mid.LayerByte3)},
       5,
       1},
      {"PcbApi_QueryLayerDielectric",
       {F(mid.DielectricMaterial), F(mid.DielectricType), F(mid.DielectricConstant),
        F(mid.DielectricHeight)},
       5,
       1},
      {"PcbApi_QueryInternalPlane",
       {F(plane.Name), F(plane.CopperThickness), F(plane.LayerByte1), F(plane.LayerByte2),
        F(plane.PreviousLayer), F(plane.NextLayer), F(plane.NetName)},
       44,
       1},
  };
  // The output options: the two values, then the 22 bytes in order.
  for (uint8_t& byte : b.OutputByte) queries[2].Fields.push_back(Wired{&byte, 1, "OutputByte"});
  ExpectWiring(BoardHandle, queries, [&](QueryMode mode) { board.TransferRecord(mode); });

  // The pair is made by the qmGet; its fields travel B before A.
  const char* pairAt = "PcbApi_QueryBoardLayerPairAt";
  Editor().SetField(pairAt, BoardHandle, 0, 0, LayerId{3});
  Editor().SetField(pairAt, BoardHandle, 0, 1, LayerId{4});
  Editor().SetField(pairAt, BoardHandle, 0, 2, uint8_t{0xB1});
  Editor().SetField(pairAt, BoardHandle, 0, 3, uint8_t{0xA1});
  board.TransferRecord(qmGet);
  ASSERT_EQ(board.LayerPairs.size(), 1u);
  TPcblayerPair& pair = *board.LayerPairs[0];
  EXPECT_EQ(std::vector<int>({pair.PairLayer1, pair.PairLayer2, pair.PairByteB, pair.PairByteA}),
            std::vector<int>({3, 4, 0xB1, 0xA1}));
  pair.PairLayer1 = 7, pair.PairLayer2 = 8, pair.PairByteB = 0xB2, pair.PairByteA = 0xA2;
  Editor().Log.clear();
  board.TransferRecord(qmSet);
  const std::vector<FakeCall> sent = Editor().CallsOf(pairAt);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Fields, (std::vector<Bytes>{{7}, {8}, {0xB2}, {0xA2}}));
}

TEST_F(FieldPositions, ComponentExchanges) {
  TPcbComponent c(31);
  ExpectWiring(
      31,
      {{"PcbApi_GetObjectBitField2", {F(c.BitField2)}},
       {"PcbApi_GetObjectBitField3", {F(c.BitField3)}},
       {"PcbApi_QueryComponentChannelOffset", {F(c.ChannelOffset)}},
       {"PcbApi_QueryComponentKind", {F(c.ComponentKind)}},
       {"PcbApi_QueryComponent",
        {F(c.Flags), F(c.CommonWord), F(c.Layer), F(c.CommonByte), F(c.NameHandle),
         F(c.CommentHandle), F(c.Pattern), F(c.ComponentByte1), F(c.ComponentByte2), F(c.X), F(c.Y),
         F(c.ComponentValue), F(c.Rotation), F(c.ComponentByte3)}},
       {"PcbApi_QueryComponentEx", {F(c.ExValue1), F(c.ExByte1), F(c.ExByte2), F(c.ExValue2)}},
       {"PcbApi_QueryComponentSourceLinks",
        {F(c.SourceLinks[0]), F(c.SourceLinks[1]), F(c.SourceLinks[2]), F(c.SourceLinks[3]),
         F(c.SourceLinks[4]), F(c.SourceLinks[5]), F(c.SourceLinks[6])}}},
      [&](QueryMode mode) { c.TransferRecord(mode); });
  // Never exchanged by a component.
  EXPECT_EQ(c.NetHandle, 0u);
  EXPECT_EQ(c.ComponentHandle, 0u);
}

TEST_F(FieldPositions, DimensionQueries) {
  TPcbDimension d(41);
  Editor().SetField("PcbApi_References_Count", 41, NoKey, 0, int32_t{3});
  TDimensionReference& last = d.References[2];
  ExpectWiring(
      41,
      {{"PcbApi_QueryDimension",
        {F(d.Flags), F(d.CommonWord), F(d.CommonByte), F(d.X), F(d.Y), F(d.DimValue[0]),
         F(d.DimValue[1]), F(d.Layer), F(d.DimValue[2]), F(d.DimValue[3]), F(d.DimValue[4]),
         F(d.DimValue[5]), F(d.DimValue[6]), F(d.DimValue8)}},
       {"PcbApi_QueryExtDimension",
        {F(d.ExtValue1), F(d.ExtValue2), F(d.ExtValue3), F(d.ExtValue4), F(d.ExtValue5),
         F(d.ExtValue6), F(d.ExtValue7), F(d.ExtValue8), F(d.ExtValue9), F(d.ExtValue10),
         F(d.ExtValue11), F(d.ExtValue12), F(d.ExtValue13), F(d.ExtValue14), F(d.ExtValue15),
         F(d.ExtValue16), F(d.ExtValue17), F(d.ExtValue18), F(d.ExtValue19)}},
       {"PcbApi_References_At",
        {F(last.RefValue1), F(last.RefValue2), F(last.RefValue3), F(last.RefValue4)},
        2,
        2}},
      [&](QueryMode mode) { d.TransferRecord(mode); });
}

TEST_F(FieldPositions, PolygonAndCoordinateQueries) {
  TPcbPolygon p(51);
  ExpectWiring(51,
               {{"PcbApi_QueryPolygon",
                 {F(p.Flags), F(p.CommonWord), F(p.Layer), F(p.NetHandle), F(p.CommonByte),
                  F(p.PolygonField2), F(p.PolygonField3), F(p.PolygonField4), F(p.PolygonField5),
                  F(p.PolygonField6), F(p.PolygonField10), F(p.PolygonField11), F(p.PolygonField7),
                  F(p.PolygonField1), F(p.PolygonField8), F(p.PolygonField9)}}},
               [&](QueryMode mode) { p.TransferRecord(mode); });
  TPcbCoordinate c(52);
  ExpectWiring(52,
               {{"PcbApi_QueryCoordinate",
                 {F(c.Flags), F(c.CommonWord), F(c.CommonByte), F(c.X), F(c.Y), F(c.Layer),
                  F(c.CoordinateField[0]), F(c.CoordinateField[1]), F(c.CoordinateField[2]),
                  F(c.CoordinateField[3]), F(c.CoordinateField[4]), F(c.CoordinateField[5])}}},
               [&](QueryMode mode) { c.TransferRecord(mode); });
}

TEST_F(FieldPositions, RuleQuery) {
  TPcbRule r(61);
  ExpectWiring(61,
               {{"PcbApi_QueryRule",
                 {F(r.RuleByte[0]),  F(r.RuleByte[1]),  F(r.RuleByte[2]),  F(r.RuleByte[3]),
                  F(r.RuleByte[4]),  F(r.RuleByte[5]),  F(r.RuleByte[6]),  F(r.RuleText1[0]),
                  F(r.RuleText1[1]), F(r.RuleText1[2]), F(r.RuleText1[3]), F(r.RuleField12),
                  F(r.RuleField13),  F(r.RuleValue[0]), F(r.RuleValue[1]), F(r.RuleValue[2]),
                  F(r.RuleValue[3]), F(r.RuleText2[0]), F(r.RuleText2[1]), F(r.RuleText2[2]),
                  F(r.RuleText2[3]), F(r.RuleText2[4]), F(r.RuleText2[5])}}},
               [&](QueryMode mode) { r.TransferRecord(mode); });
}

#undef F

}  // namespace
}  // namespace qv::test
