// The library builder when something goes wrong: a run it refuses, a library the host does not
// open or create, a board or footprint name it cannot use, a record the editor did not give whole,
// and a build that fails midway. Nothing is drawn where it must not be, and the board is left as
// it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "builder/Upcblib.h"
#include "tests/builder/BuilderFixture.h"

namespace qv::test {
namespace {

TEST_F(BuilderTest, RefusesWithoutABoardOrOnALibrary) {
  // With no current board, the run must be refused with the error title and the no-board message.
  Editor().CurrentBoard = 0;
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("No board is currently open."),
            std::string::npos);
  EXPECT_NE(ui::headless::LastModalTranscript().find("Vantrope Error"), std::string::npos);

  Editor().CurrentBoard = Board;
  // The board file is a .PcbLib, so the builder must refuse to build a library from a library.
  BoardFile("/work/lib/Parts.PcbLib", 1);
  AddComponent(201, TopLayer, "DIP14");
  Editor().Log.clear();
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("The current board is a library..."),
            std::string::npos);
  EXPECT_EQ(ui::headless::ModalRunCount(), 2);
  // A refused run may only read. Every query that takes a mode first must have used qmGet, and the
  // excluded names are queries whose first argument is not a mode.
  for (const FakeCall& c : Editor().Log) {
    bool takesMode =
        c.Name.rfind("PcbApi_Query", 0) == 0 && c.Name != "PcbApi_QueryBoardLayerPairsCount" &&
        c.Name.rfind("PcbApi_QueryPadOrVia", 0) != 0 && c.Name.rfind("PcbApi_QueryObject", 0) != 0;
    if (takesMode) {
      EXPECT_EQ(c.Args[0], qmGet) << c.Name << " sent a record on a refused run";
    }
  }
  // Neither refusal may touch the file system.
  EXPECT_TRUE(fileLog.empty());
}

TEST_F(BuilderTest, ALibraryThatCannotBeOpenedIsReportedAndNothingIsBuilt) {
  AddComponent(201, TopLayer, "DIP14");
  // The host fails to open the library, so nothing may be drawn or sent for the component.
  openSucceeds = false;
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("Could not create a library document"),
            std::string::npos);
  EXPECT_TRUE(Processes().empty());
  EXPECT_TRUE(ComponentSends(201).empty());
  EXPECT_EQ(client->AfterOpenValues, std::vector<int32_t>{-1});  // the host's notifications pair
}

TEST_F(BuilderTest, ALibraryThatDoesNotBecomeTheCurrentBoardIsNeverDrawnInto) {
  AddComponent(201, TopLayer, "DIP14");
  // The host opens the document but the editor still shows the source board.
  client = std::make_unique<qvhost::HostClient>(qvhost::HostServices{
      [](const std::string&, const std::string&, uint32_t& d) { return d = 1, true; }, nullptr});
  SetCurrentClient(client.get());
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("Could not create a library document"),
            std::string::npos);
  EXPECT_TRUE(Editor().CallsOf("PcbApi_AddObjectToContainer").empty());
  EXPECT_TRUE(ComponentSends(201).empty());
}

TEST_F(BuilderTest, AComponentIsTurnedBackWhenTheBuildFailsMidway) {
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 45.5);
  // Makes one process fail midway, so the build throws.
  failingProcess = "PCB:SetComponentReference";
  EXPECT_THROW(BuildLibraryFromCurrentBoard(), std::runtime_error);
  // The sends end with rotation 45.5 at the unchanged position 10000, 20000, although the build
  // threw.
  EXPECT_EQ(
      ComponentSends(210),
      (std::vector<std::string>{"2 1 45.5 10000 20000", "2 1 0 10000 20000", "2 32 0 10000 20000",
                                "2 32 45.5 10000 20000", "2 32 45.5 10000 20000"}));
  std::vector<int64_t> boardModes;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryBoard"))
    if (c.Args[1] == Board) boardModes.push_back(c.Args[0]);
  // The source board is read once with qmGet and written back once with qmUpdate, even on failure.
  EXPECT_EQ(boardModes, (std::vector<int64_t>{qmGet, qmUpdate}));
  // No builder stays registered after the exception.
  EXPECT_EQ(CurrentLibraryBuilder(), nullptr);
}

// A board with one bottom-side component holding one primitive of each kind, the pad with a
// stack of its own, and the board with a layer pair.
class BuilderReadFailureTest : public BuilderTest {
 protected:
  static constexpr ObjectHandle Component = 210;
  static constexpr ObjectHandle Arc = 401, Pad = 402, Via = 403, Track = 404, Text = 405,
                                Fill = 406;
  static constexpr ObjectHandle FirstCreated = 5000;  // the fake editor's first new object

  // Each primitive is registered with its kind and as the only content of that kind under the
  // component. The pad's layer-by-layer stack brings in the per-layer shape and size queries, and
  // the one layer pair brings in QueryBoardLayerPairAt.
  void SetUp() override {
    BuilderTest::SetUp();
    AddComponent(Component, BottomLayer, "DIP14", 10000, 20000, 90.0);
    for (auto [h, kind] : {std::pair{Arc, ArcObject}, std::pair{Pad, PadObject},
                           std::pair{Via, ViaObject}, std::pair{Track, TrackObject},
                           std::pair{Text, TextObject}, std::pair{Fill, FillObject}}) {
      Editor().Kinds[h] = kind;
      Editor().Contents[{Component, kind, 0}] = {h};
    }
    Editor().SetField("PcbApi_QueryPadStackMode", Pad, NoKey, 0, TPcbPad::LayerByLayerStack);
    Editor().SetField("PcbApi_QueryBoardLayerPairsCount", Board, NoKey, 0, int32_t{1});
  }
};

// Each case fails one read, selected by function, handle and key, or removes a thing the build
// needs. The outcome says how far the build may go.
TEST_F(BuilderReadFailureTest, NoRecordThatWasNotReadWholeIsEverSent) {
  enum Outcome { NoBoard, NoLibrary, FootprintNotWhole };
  struct Case {
    const char* Function;  // the read that fails; empty for the special cases below
    ObjectHandle Handle;
    int64_t Key;
    Outcome Expected;
    // Six primitives exist. A failed source read leaves five created; a failure on the new object
    // itself, or no new object, means a sixth create that is never added.
    int Created = 5;  // new library objects asked of the editor
  };
  const Case cases[] = {
      {"PcbApi_QueryBoard", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardLayerInfo", Board, 32, NoBoard},
      {"PcbApi_QueryLayer", Board, 1, NoBoard},
      {"PcbApi_QueryInternalPlane", Board, 39, NoBoard},
      {"PcbApi_QueryLayerDielectric", Board, 2, NoBoard},
      {"PcbApi_QueryBoardGridsEx", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardOutputOptions", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardOutputOptionsPlotLayers", Board, 100, NoBoard},
      {"PcbApi_QueryBoardOutputOptionsFlipLayers", Board, 3, NoBoard},
      {"PcbApi_QueryBoardGerberOptions", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardPrinterOptions", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardPrinterOptionsPlotterPen", Board, 1, NoBoard},
      {"PcbApi_QueryBoardPrinterOptionsCompositeLayer", Board, 82, NoBoard},
      {"PcbApi_QueryBoardAdvancedPlacerOptions", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardEngineeringChangeOrderOptions", Board, NoKey, NoBoard},
      {"PcbApi_QueryBoardLayerPairAt", Board, 0, NoBoard},
      {"PcbApi_QueryBoardExternalDielectrics", Board, NoKey, NoBoard},
      {"PcbApi_QueryComponentChannelOffset", Component, NoKey, NoLibrary},
      {"PcbApi_QueryComponentKind", Component, NoKey, NoLibrary},
      {"PcbApi_QueryComponent", Component, NoKey, NoLibrary},
      {"PcbApi_QueryComponentEx", Component, NoKey, NoLibrary},
      {"PcbApi_QueryComponentSourceLinks", Component, NoKey, NoLibrary},
      {"PcbApi_QueryBoard", Library, NoKey, NoLibrary},
      {"PcbApi_QueryLayer", Library, 5, NoLibrary},
      {"PcbApi_QueryBoardPrinterOptionsCompositeLayer", Library, 1, NoLibrary},
      {"PcbApi_QueryArc", Arc, NoKey, FootprintNotWhole},
      {"PcbApi_QueryPad", Pad, NoKey, FootprintNotWhole},
      {"PcbApi_QueryPadStackMode", Pad, NoKey, FootprintNotWhole},
      {"PcbApi_QueryPadOrViaShapeOnLayer", Pad, 5, FootprintNotWhole},
      {"PcbApi_QueryPadOrViaSizeOnLayer", Pad, 31, FootprintNotWhole},
      {"PcbApi_QueryVia", Via, NoKey, FootprintNotWhole},
      {"PcbApi_QueryTrack", Track, NoKey, FootprintNotWhole},
      {"PcbApi_QueryText", Text, NoKey, FootprintNotWhole},
      {"PcbApi_QueryFill", Fill, NoKey, FootprintNotWhole},
      // The new arc's defaults cannot be read: it is never sent or added.
      {"PcbApi_QueryArc", FirstCreated, NoKey, FootprintNotWhole, 6},
      {"no kind for the track", Track, NoKey, FootprintNotWhole},
      {"no new object", 0, NoKey, FootprintNotWhole, 6},
      {"no iterator over the board", 0, NoKey, NoLibrary},
  };
  // All editor, host, dialog and file state is reset, so each case starts from the same board.
  for (const Case& c : cases) {
    const std::string label = std::string(c.Function) + " of " + std::to_string(c.Handle);
    SCOPED_TRACE(label);
    Editor().Log.clear();
    Editor().Statuses.clear();
    Editor().NextObject = FirstCreated;
    Editor().NextIterator = 900000;
    Editor().CurrentBoard = Board;
    Editor().Kinds[Track] = TrackObject;
    ui::headless::Reset();
    existingFiles.clear();
    fileLog.clear();
    client->ProcessLog.clear();
    const std::string name = c.Function;
    const Outcome expected = c.Expected;
    if (name == "no kind for the track") {
      Editor().Kinds.erase(Track);
    } else if (name == "no new object") {
      Editor().NextObject = 0;
    } else if (name == "no iterator over the board") {
      Editor().NextIterator = 0;
    } else {
      // Status 1 makes exactly this read of this handle and key fail.
      Editor().SetStatus(name, c.Handle, c.Key, 1);
    }

    BuildLibraryFromCurrentBoard();

    // Whatever failed, the handle whose read failed is never written to.
    EXPECT_EQ(WritesTo(c.Handle), std::vector<std::string>{}) << "a record it did not read";
    switch (expected) {
      // A failed board read stops the run before any file call.
      case NoBoard:
        EXPECT_NE(Transcript().find(NoBoardMessage), std::string::npos) << Transcript();
        EXPECT_TRUE(fileLog.empty());
        break;
      // A failed component read or library read stops the build before any process or new object.
      // The file was already made only when the library itself failed.
      case NoLibrary:
        EXPECT_NE(Transcript().find(NoLibraryDocumentMessage), std::string::npos) << Transcript();
        EXPECT_TRUE(Processes().empty());
        EXPECT_TRUE(ComponentSends(Component).empty());
        EXPECT_TRUE(Editor().CallsOf("PcbApi_CreateObject").empty());
        if (c.Handle != Library) {
          EXPECT_TRUE(fileLog.empty());
        }
        break;
      // The footprint is still built and the component is turned and turned back. Five primitives
      // are added, and the failure is reported by footprint name.
      case FootprintNotWhole:
        EXPECT_EQ(Processes().size(), 5u);
        EXPECT_EQ(ComponentSends(Component).size(), 5u);  // turned and turned back
        EXPECT_EQ(Editor().CallsOf("PcbApi_CreateObject").size(),
                  static_cast<std::size_t>(c.Created));
        EXPECT_EQ(Editor().CallsOf("PcbApi_AddObjectToContainer").size(), 5u);
        EXPECT_NE(Transcript().find("Not every footprint was built whole in "
                                    "/work/designs/Amp.PcbLib:\n\"DIP14\": not complete"),
                  std::string::npos)
            << Transcript();
        break;
    }
    if (expected != NoBoard) {
      // The source board was read whole: it goes back once, as it was read.
      std::vector<int64_t> boardModes;
      for (const FakeCall& call : Editor().CallsOf("PcbApi_QueryBoard"))
        if (call.Args[1] == Board) boardModes.push_back(call.Args[0]);
      EXPECT_EQ(boardModes, (std::vector<int64_t>{qmGet, qmUpdate}));
    }
  }
}

TEST_F(BuilderTest, ALibraryFileThatTheHostDidNotCreateEndsTheBuild) {
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  for (Creation refusal : {Creation::TakenMeanwhile, Creation::CannotWrite}) {
    SCOPED_TRACE(static_cast<int>(refusal));
    ui::headless::Reset();
    fileLog.clear();
    existingFiles.clear();
    // Each refusal is one way for the host's create call not to produce the file.
    creation = refusal;
    client->BeforeOpenCount = 0;
    BuildLibraryFromCurrentBoard();
    EXPECT_NE(Transcript().find(NoLibraryDocumentMessage), std::string::npos) << Transcript();
    // The builder checks whether the file exists, then asks the host to create it, and stops
    // there.
    EXPECT_EQ(fileLog, (std::vector<std::string>{"exists /work/designs/Amp.PcbLib",
                                                 "create /work/designs/Amp.PcbLib PCBLib []"}));
    // The host opens no document for a file it did not create: it may be another run's library.
    EXPECT_EQ(client->BeforeOpenCount, 1);
    EXPECT_TRUE(client->Documents().empty());
    EXPECT_TRUE(Processes().empty());
    EXPECT_TRUE(ComponentSends(210).empty());
  }
}

TEST_F(BuilderTest, ABoardNameThatMayHaveBeenCutIsNeverBuiltBeside) {
  const std::string folder = "/work/designs/";
  const std::string suffix = ".PcbDoc";
  // Builds a path of exactly `length` characters. For 255: 14 folder characters, 234 'b's and 7
  // suffix characters.
  auto named = [&](std::size_t length) {
    return folder + std::string(length - folder.size() - suffix.size(), 'b') + suffix;
  };
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  struct Case {
    std::string Board;
    bool Built;
  };
  // A 255-character name and an empty name are refused before any file call, while 254 characters
  // is built.
  for (const Case& c : {Case{named(255), false}, Case{"", false}, Case{named(254), true}}) {
    SCOPED_TRACE(c.Board.size());
    ui::headless::Reset();
    fileLog.clear();
    existingFiles.clear();
    client->ProcessLog.clear();
    BoardFile(c.Board);
    BuildLibraryFromCurrentBoard();
    if (c.Built) {
      // The expected library path for the board, with 0 as the second argument as in this case.
      const std::string library = LibraryFileName(c.Board, 0);
      EXPECT_EQ(library.rfind(folder, 0), 0u);
      EXPECT_EQ(fileLog, (std::vector<std::string>{"exists " + library,
                                                   "create " + library + " PCBLib []"}));
      EXPECT_EQ(Processes().size(), 5u);
    } else {
      EXPECT_NE(Transcript().find(NoLibraryDocumentMessage), std::string::npos);
      EXPECT_TRUE(fileLog.empty());  // not even a name asked after
      EXPECT_TRUE(Processes().empty());
      EXPECT_TRUE(ComponentSends(210).empty());
    }
  }
}

TEST_F(BuilderTest, AFootprintNameThatCannotBeAProcessParameterIsNotBuiltAndIsReported) {
  // 201 and 203 share a name containing "|" and are reported as one line. The name of 204 holds
  // byte 0x01 and "|", and the report escapes the 0x01.
  AddComponent(201, TopLayer, "A|FootPrint=B", 10000, 0);
  AddComponent(202, TopLayer, "SO8", 20000, 0);
  AddComponent(203, TopLayer, "A|FootPrint=B", 30000, 0);  // the same name: one line
  AddComponent(204, TopLayer, std::string("Z\x01|", 3), 40000, 0);
  BuildLibraryFromCurrentBoard();
  // Only SO8 becomes processes, and the rejected names never reach a process parameter.
  EXPECT_EQ(Processes(), (std::vector<std::string>{
                             "PCB:CreateComponent FootPrint=SO8",
                             "PCB:SetComponentReference Location.X=2|Location.Y=0",
                             "PCB:Zoom Action=All",
                             "PCB:DeleteComponentFromLibrary FootPrint=PCBComponent_1",
                             "PCB:FirstComponent ",
                         }));
  for (ObjectHandle h : {201u, 203u, 204u}) EXPECT_TRUE(ComponentSends(h).empty()) << h;
  // All rejected names share one report dialog.
  EXPECT_EQ(ui::headless::ModalRunCount(), 1);
  EXPECT_NE(
      Transcript().find(
          "[Vantrope Error] Not every footprint was built whole in /work/designs/Amp.PcbLib:\n"
          "\"A|FootPrint=B\": not built, a footprint name cannot hold \"|\" or a zero byte\n"
          "\"Z\\x01|\": not built, a footprint name cannot hold \"|\" or a zero byte"),
      std::string::npos)
      << Transcript();
}

TEST_F(BuilderTest, NothingIsCreatedWhenNoFootprintNameCanBeAProcessParameter) {
  AddComponent(201, TopLayer, "A|FootPrint=B", 10000, 0);
  // When no footprint name is usable, neither a library file nor a process is made, and only the
  // report appears.
  BuildLibraryFromCurrentBoard();
  EXPECT_TRUE(fileLog.empty());
  EXPECT_TRUE(Processes().empty());
  EXPECT_NE(Transcript().find("No footprint could be built:\n\"A|FootPrint=B\": not built"),
            std::string::npos)
      << Transcript();
}

}  // namespace
}  // namespace qv::test
