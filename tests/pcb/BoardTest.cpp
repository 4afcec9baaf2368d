// The board wrapper, its layer stack and pairs, and the iteration routine, against the recording
// fake editor.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/pcb/PcbFixture.h"

namespace qv::test {
namespace {

using PcbBoard = FakeEditorTest;

// Every scripted record and expected call is keyed on this handle. It is nonzero because the tests
// treat handle 0 as no board, and such a board is never read whole.
constexpr ObjectHandle BoardHandle = 100;

// One call as the fake editor should log it: the function name and its integer arguments, compared
// one by one with the log.
struct Expected {
  std::string Name;
  std::vector<int64_t> Args;
};

// The calls of one board transfer, in order, before and after the layer pairs.
std::vector<Expected> BoardTraffic(QueryMode m, ObjectHandle b, int pairs, bool countFirst) {
  // The fixed part adds up to 562 calls. These are 1 board query, 82 layer infos, 82 × 2 layer and
  // dielectric queries, grids and output options, 2 × 109 plot and flip layers, Gerber and printer
  // options, 8 pens, 82 composite layers, placer and order options, and the external dielectrics.
  // The count call and one call per pair come on top.
  std::vector<Expected> e;
  e.push_back({"PcbApi_QueryBoard", {m, b}});
  for (int l = 1; l <= 82; ++l) e.push_back({"PcbApi_QueryBoardLayerInfo", {m, b, l}});
  for (int l = 1; l <= 82; ++l) {
    // Layers 39 to 54 are internal planes and go through their own query. Layer queries take the
    // layer before the board, while the board's indexed queries take the board first.
    const bool plane = l >= 39 && l <= 54;
    e.push_back({plane ? "PcbApi_QueryInternalPlane" : "PcbApi_QueryLayer", {m, l, b}});
    e.push_back({"PcbApi_QueryLayerDielectric", {m, l, b}});
  }
  e.push_back({"PcbApi_QueryBoardGridsEx", {m, b}});
  e.push_back({"PcbApi_QueryBoardOutputOptions", {m, b}});
  for (int i = 1; i <= 109; ++i)
    e.push_back({"PcbApi_QueryBoardOutputOptionsPlotLayers", {m, b, i}});
  for (int i = 1; i <= 109; ++i)
    e.push_back({"PcbApi_QueryBoardOutputOptionsFlipLayers", {m, b, i}});
  e.push_back({"PcbApi_QueryBoardGerberOptions", {m, b}});
  e.push_back({"PcbApi_QueryBoardPrinterOptions", {m, b}});
  for (int p = 1; p <= 8; ++p)
    e.push_back({"PcbApi_QueryBoardPrinterOptionsPlotterPen", {m, b, p}});
  for (int l = 1; l <= 82; ++l)
    e.push_back({"PcbApi_QueryBoardPrinterOptionsCompositeLayer", {m, b, l}});
  e.push_back({"PcbApi_QueryBoardAdvancedPlacerOptions", {m, b}});
  e.push_back({"PcbApi_QueryBoardEngineeringChangeOrderOptions", {m, b}});
  // Only a read asks for the count, and that call carries just the board, with no mode. A write
  // sends the pairs the board already holds.
  if (countFirst) e.push_back({"PcbApi_QueryBoardLayerPairsCount", {b}});
  // Pairs are numbered from 0, while layers and pens are numbered from 1.
  for (int i = 0; i < pairs; ++i) e.push_back({"PcbApi_QueryBoardLayerPairAt", {m, b, i}});
  e.push_back({"PcbApi_QueryBoardExternalDielectrics", {m, b}});
  return e;
}

void ExpectTraffic(const FakeEditorState& editor, const std::vector<Expected>& expected) {
  // An assert rather than an expect, so a log of the wrong length stops the test before the loop
  // reads past its end.
  ASSERT_EQ(editor.Log.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(editor.Log[i].Name, expected[i].Name) << "call " << i;
    EXPECT_EQ(editor.Log[i].Args, expected[i].Args) << "call " << i << " " << expected[i].Name;
  }
}

// A stack TopLayer -> MidLayer1 -> BottomLayer, as the editor reports it.
void ScriptStack(FakeEditorState& editor) {
  // Positions 4 and 5 of the layer query are the previous and next layer, and 0 means there is
  // none.
  auto link = [&](LayerId layer, LayerId previous, LayerId next) {
    editor.SetField("PcbApi_QueryLayer", BoardHandle, layer, 4, previous);
    editor.SetField("PcbApi_QueryLayer", BoardHandle, layer, 5, next);
  };
  // Layer 1 has no previous layer, so the chain runs 1, 2, 32 and ends there.
  link(1, 0, 2);
  link(2, 1, 32);
  link(32, 2, 0);
  // Every other layer has a previous layer of its own, so only TopLayer starts a stack.
  for (int l = 3; l <= 82; ++l) {
    // Layer 32 is linked above and must keep its previous layer 2.
    if (l == 32) continue;
    const bool plane = l >= 39 && l <= 54;
    // Planes take their links from the plane query, so for layers 39 to 54 the field is set there.
    editor.SetField(plane ? "PcbApi_QueryInternalPlane" : "PcbApi_QueryLayer", BoardHandle, l, 4,
                    LayerId{74});
  }
}

void ScriptPairs(FakeEditorState& editor, std::vector<std::pair<LayerId, LayerId>> pairs) {
  // The count is field 0 of the count query. Each pair's two layers are fields 0 and 1 of its
  // indexed query.
  editor.SetField("PcbApi_QueryBoardLayerPairsCount", BoardHandle, NoKey, 0,
                  static_cast<int32_t>(pairs.size()));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    editor.SetField("PcbApi_QueryBoardLayerPairAt", BoardHandle, i, 0, pairs[i].first);
    editor.SetField("PcbApi_QueryBoardLayerPairAt", BoardHandle, i, 1, pairs[i].second);
  }
}

TEST_F(PcbBoard, ReadingIsTheWholeRecordInOrderWithThePairs) {
  ScriptPairs(Editor(), {{1, 32}, {2, 3}});
  TPcbBoard board(BoardHandle);
  // The read returns the board query's status, which is 0 here.
  EXPECT_EQ(board.TransferRecord(qmGet), 0);
  ExpectTraffic(Editor(), BoardTraffic(qmGet, BoardHandle, 2, true));
  // 562 fixed calls, one count call and one call for each of the 2 pairs.
  EXPECT_EQ(Editor().Log.size(), 562u + 1 + 2);
  EXPECT_EQ(board.LayerPairs.size(), 2u);
}

TEST_F(PcbBoard, WritingSendsTheKeptPairsWithoutAskingTheirCount) {
  ScriptPairs(Editor(), {{1, 32}, {2, 3}, {4, 5}});
  TPcbBoard board(BoardHandle);
  // The read fills the board's pairs, which the write below sends back.
  board.TransferRecord(qmGet);
  // Cleared so that only the write's calls are compared.
  Editor().Log.clear();
  board.TransferRecord(qmUpdate);
  ExpectTraffic(Editor(), BoardTraffic(qmUpdate, BoardHandle, 3, false));
  auto pairs = Editor().CallsOf("PcbApi_QueryBoardLayerPairAt");
  // The third pair goes back with the layers 4 and 5 it was read with.
  EXPECT_EQ(pairs[2].Field<LayerId>(0), 4);
  EXPECT_EQ(pairs[2].Field<LayerId>(1), 5);
}

TEST_F(PcbBoard, ReadsItsFieldsAndMirrorsTwoGridValues) {
  Editor().SetField("PcbApi_QueryBoard", BoardHandle, NoKey, 1, Text255("C:\\a\\Board.PcbDoc"));
  Editor().SetField("PcbApi_QueryBoard", BoardHandle, NoKey, 2, uint8_t{1});
  // Grid positions 6 and 12 are copied into the two mirror fields.
  Editor().SetField("PcbApi_QueryBoardGridsEx", BoardHandle, NoKey, 6, 2.5);
  Editor().SetField("PcbApi_QueryBoardGridsEx", BoardHandle, NoKey, 12, 7.5);
  // Positions 2 and 3 of a pair land in PairByteB and then PairByteA, so B travels before A.
  Editor().SetField("PcbApi_QueryBoardLayerPairAt", BoardHandle, 0, 2, uint8_t{0xB});
  Editor().SetField("PcbApi_QueryBoardLayerPairAt", BoardHandle, 0, 3, uint8_t{0xA});
  // With a count of 1, pair 0 is read and its scripted bytes reach the board.
  Editor().SetField("PcbApi_QueryBoardLayerPairsCount", BoardHandle, NoKey, 0, int32_t{1});
  Editor().SetField("PcbApi_QueryInternalPlane", BoardHandle, 40, 6, Text255("GND"));
  Editor().SetStatus("PcbApi_QueryBoard", BoardHandle, NoKey, 0);
  TPcbBoard board(BoardHandle);
  board.TransferRecord(qmGet);
  EXPECT_EQ(board.FileName.View(), "C:\\a\\Board.PcbDoc");
  EXPECT_EQ(board.IsLibrary, 1);
  EXPECT_EQ(board.GridMirror1, 2.5);
  EXPECT_EQ(board.GridMirror2, 7.5);
  EXPECT_EQ(board.LayerPairs[0]->PairByteB, 0xB);
  EXPECT_EQ(board.LayerPairs[0]->PairByteA, 0xA);
  // Layer 40 is a plane, so its slot holds a TInternalPlane, and the net name comes from position
  // 6 of the plane query.
  EXPECT_EQ(static_cast<TInternalPlane&>(*board.Layers[40]).NetName.View(), "GND");
}

TEST_F(PcbBoard, OnlyTheBoardQueryStatusIsReturnedAndEveryStepStillRuns) {
  // The board query fails with 4, and every layer query fails with 6.
  Editor().SetStatus("PcbApi_QueryBoard", BoardHandle, NoKey, 4);
  Editor().SetStatus("PcbApi_QueryLayer", AnyHandle, NoKey, 6);
  TPcbBoard board(BoardHandle);
  // Only the board query's 4 is returned; the 6 from the layer queries is dropped.
  EXPECT_EQ(board.TransferRecord(qmSet), 4);
  // All 562 fixed calls still run. A set sends no count call, and a fresh board holds no pairs to
  // send.
  EXPECT_EQ(Editor().Log.size(), 562u);
}

TEST_F(PcbBoard, SendsBackEveryFieldItReadIncludingBothLayerInfoBytes) {
  const ScriptedRecords scripted = ScriptEveryBoardField(Editor(), BoardHandle, 2);
  TPcbBoard board(BoardHandle);
  board.TransferRecord(qmGet);
  EXPECT_TRUE(board.WasReadWhole());
  EXPECT_NE(board.InfoByte1[7], board.InfoByte2[7]);  // two answers, kept apart
  Editor().Log.clear();
  board.TransferRecord(qmUpdate);
  // Every field the read received, both info bytes included, goes back at its position.
  ExpectBoardSentAsScripted(Editor(), BoardHandle, qmUpdate, scripted);
}

TEST_F(PcbBoard, IsReadWholeOnlyWhenEveryQueryOfTheReadAnswers) {
  struct Case {
    // Function is the query made to fail, or "" for none. Key picks which of its calls fails (a
    // layer, an index or NoKey). Whole is the expected answer.
    const char* Function;
    int64_t Key;
    bool Whole;
  };
  const Case cases[] = {
      {"", NoKey, true},
      {"PcbApi_QueryBoard", NoKey, false},
      {"PcbApi_QueryBoardLayerInfo", 5, false},
      {"PcbApi_QueryLayer", 1, false},
      {"PcbApi_QueryInternalPlane", 40, false},
      {"PcbApi_QueryLayerDielectric", 82, false},
      {"PcbApi_QueryBoardGridsEx", NoKey, false},
      {"PcbApi_QueryBoardOutputOptions", NoKey, false},
      {"PcbApi_QueryBoardOutputOptionsPlotLayers", 109, false},
      {"PcbApi_QueryBoardOutputOptionsFlipLayers", 1, false},
      {"PcbApi_QueryBoardGerberOptions", NoKey, false},
      {"PcbApi_QueryBoardPrinterOptions", NoKey, false},
      {"PcbApi_QueryBoardPrinterOptionsPlotterPen", 8, false},
      {"PcbApi_QueryBoardPrinterOptionsCompositeLayer", 33, false},
      {"PcbApi_QueryBoardAdvancedPlacerOptions", NoKey, false},
      {"PcbApi_QueryBoardEngineeringChangeOrderOptions", NoKey, false},
      {"PcbApi_QueryBoardLayerPairAt", 1, false},
      {"PcbApi_QueryBoardExternalDielectrics", NoKey, false},
      // No pair is read, and none is sent back: the board's pairs stay as they are.
      {"PcbApi_QueryBoardLayerPairsCount", NoKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Function);
    // A fresh fake for each case, so a status scripted for one case cannot fail the next.
    Editor() = FakeEditorState{};
    ScriptPairs(Editor(), {{1, 32}, {2, 3}});
    // Status 7 marks that one call as failed, and the empty name fails nothing.
    if (*c.Function != '\0') Editor().SetStatus(c.Function, BoardHandle, c.Key, 7);
    TPcbBoard board(BoardHandle);
    EXPECT_FALSE(board.WasReadWhole());  // nothing read yet
    board.TransferRecord(qmGet);
    EXPECT_EQ(board.WasReadWhole(), c.Whole);
    board.TransferRecord(qmSet);  // a send does not change what was read
    EXPECT_EQ(board.WasReadWhole(), c.Whole);
  }
  Editor() = FakeEditorState{};
  // Handle 0 is never read whole, even when no query fails.
  TPcbBoard none(0);
  none.TransferRecord(qmGet);
  EXPECT_FALSE(none.WasReadWhole());
}

TEST_F(PcbBoard, IterationSaysWhenTheEditorCouldNotMakeAnIterator) {
  Editor().Contents[{BoardHandle, ComponentObject, TopLayer}] = {11};
  TPcbBoard board(BoardHandle);
  std::vector<ObjectHandle> seen;
  auto collect = [&](ObjectHandle h) { seen.push_back(h); };
  // True when the editor made every iterator asked for.
  EXPECT_TRUE(IterateBoardObjects(board, collect, ComponentSet, AllLayers, 0));
  Editor().NextIterator = 0;  // the first iterator asked for is none
  // False once any iterator could not be made, though the walk still goes on.
  EXPECT_FALSE(IterateBoardObjects(board, collect, ComponentSet, AllLayers, 0));
  EXPECT_EQ(seen, (std::vector<ObjectHandle>{11, 11}));  // the other layers are still visited
}

TEST_F(PcbBoard, PairsAreNamedInStackOrder) {
  ScriptStack(Editor());
  // Each pair names the layer with the lower stack position first. Both {32, 1} and {1, 32} give
  // TopLayer first, and TopOverlay, at position 0, comes before MidLayer1. Layers 4 and 3, which
  // share a position, keep the pair's order.
  ScriptPairs(Editor(), {{32, 1}, {1, 32}, {4, 3}, {33, 2}, {0, 1}, {1, 0}, {90, 1}});
  TPcbBoard board(BoardHandle);
  board.TransferRecord(qmGet);
  // A LayerId without a description (0, or above 82) has no place in the stack: it comes first.
  const char* names[] = {"TopLayer - BottomLayer",
                         "TopLayer - BottomLayer",
                         "MidLayer3 - MidLayer2",
                         "TopOverlay - MidLayer1",
                         "NoLayer - TopLayer",
                         "NoLayer - TopLayer",
                         " - TopLayer"};
  // An assert, so the loop never indexes past the pairs.
  ASSERT_EQ(board.LayerPairs.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(board.LayerPairs[i]->Name.View(), names[i]) << "pair " << i;
}

TEST_F(PcbBoard, StackPositionsCountTheLayersOfTheSetInStackOrder) {
  ScriptStack(Editor());
  TPcbBoard board(BoardHandle);
  board.TransferRecord(qmGet);
  // Signal and plane layers together; TopOverlay is outside this set.
  const LayerSet stack = SignalLayers | PlaneLayers;
  // The first layer is the one whose previous layer is 0.
  EXPECT_EQ(board.FirstLayerInStack(), board.Layers[1].get());
  EXPECT_EQ(board.NextLayerInStack(*board.Layers[2]), board.Layers[32].get());
  EXPECT_EQ(board.NextLayerInStack(*board.Layers[32]), nullptr);
  const struct {
    LayerId Layer;
    int32_t Position;
  } cases[] = {{1, 1}, {2, 2}, {32, 3}, {TopOverlay, 0}, {5, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(board.StackPosition(stack, *board.Layers[c.Layer]), c.Position) << int(c.Layer);
  // A set of only layer 32 counts just that layer, so 32 is position 1.
  EXPECT_EQ(board.StackPosition(LayerSet::Range(32, 32), *board.Layers[32]), 1);
}

TEST_F(PcbBoard, AStackWhoseLinksRunInACircleStillEnds) {
  TPcbBoard board(BoardHandle);
  // Every layer points back to 1, except layer 1 itself below, so only layer 1 starts a stack.
  for (int l = 1; l <= 82; ++l) board.Layers[l]->PreviousLayer = 1;
  board.Layers[1]->PreviousLayer = 0;
  board.Layers[1]->NextLayer = 2;
  // Layers 1 and 2 point at each other, so the walk must stop at a layer it has already seen.
  board.Layers[2]->NextLayer = 1;
  // Layer 32 is never reached. The walk counts 1 and 2 once and ends, giving 2.
  EXPECT_EQ(board.StackPosition(SignalLayers, *board.Layers[32]), 2);
  EXPECT_EQ(board.StackPosition(SignalLayers, *board.Layers[2]), 2);
}

TEST_F(PcbBoard, AddObjectAsksTheEditorOnlyForARealHandle) {
  TPcbBoard board(BoardHandle);
  // Handle 0 returns 1 without calling the editor.
  EXPECT_EQ(board.AddObject(0), 1);
  EXPECT_TRUE(Editor().Log.empty());
  Editor().SetStatus("PcbApi_AddObjectToContainer", BoardHandle, NoKey, 5);
  // A real handle returns the editor's status, and the call passes the board, then the object.
  EXPECT_EQ(board.AddObject(77), 5);
  EXPECT_EQ(Editor().Log[0].Args, (std::vector<int64_t>{BoardHandle, 77}));
}

TEST_F(PcbBoard, IterationVisitsKindByKindAndLayerByLayer) {
  Editor().Contents[{BoardHandle, ComponentObject, BottomLayer}] = {21, 22};
  Editor().Contents[{BoardHandle, ComponentObject, TopLayer}] = {11, 12, 13};
  Editor().Contents[{BoardHandle, PadObject, TopLayer}] = {31};
  TPcbBoard board(BoardHandle);
  std::vector<ObjectHandle> seen;
  auto collect = [&](ObjectHandle h) { seen.push_back(h); };
  IterateBoardObjects(board, collect, ComponentSet, AllLayers, 0);
  // TopLayer's components come before BottomLayer's, and the pad, which is not in the set, is
  // skipped.
  EXPECT_EQ(seen, (std::vector<ObjectHandle>{11, 12, 13, 21, 22}));
  auto created = Editor().CallsOf("PcbApi_CreateIterator");
  // 82 iterators are made, and each one is destroyed below.
  ASSERT_EQ(created.size(), 82u);
  // The third argument carries the last argument of IterateBoardObjects, 0 here. The fourth is the
  // layer, 1 for the first iterator.
  EXPECT_EQ(created[0].Args, (std::vector<int64_t>{BoardHandle, 9, 0, 1}));
  EXPECT_EQ(Editor().CallsOf("PcbApi_DestroyIterator").size(), 82u);

  seen.clear();
  Editor().Log.clear();
  IterateBoardObjects(board, collect, ObjectSetOf(PadObject) | ComponentSet, LayerSet::Range(0, 1),
                      2);
  // The pad kind is walked before the components, each kind over layers 0 and 1.
  EXPECT_EQ(seen, (std::vector<ObjectHandle>{31, 11, 12, 13}));
  // The passed 2 now appears third, and layer 0 is the first layer walked.
  EXPECT_EQ(Editor().CallsOf("PcbApi_CreateIterator")[0].Args,
            (std::vector<int64_t>{BoardHandle, 2, 2, 0}));

  Editor().Log.clear();
  // A set of these two bits alone makes no editor call at all.
  IterateBoardObjects(board, collect, ObjectSet{1} << 21 | ObjectSet{1} << 31, AllLayers, 0);
  EXPECT_TRUE(Editor().Log.empty());
}

}  // namespace
}  // namespace qv::test
