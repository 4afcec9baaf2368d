// The library builder against the recording fake editor and a host client: what it sends to the
// editor and the host, in which order, and that the source board is left as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bindings/VFSAPI.h"
#include "builder/Upcblib.h"
#include "host/client/HostClient.h"
#include "runtime/RT_ServerImplementation.h"
#include "tests/pcb/PcbFixture.h"
#include "ui/Headless.h"

// The host's file system, as this test program exports it for the module to bind.
namespace {
std::set<std::string> existingFiles;
std::vector<std::string> fileLog;
// How the host answers a creation: it creates a file only where none exists.
enum class Creation { Creates, TakenMeanwhile, CannotWrite } creation = Creation::Creates;
}  // namespace

extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFS_FileExists(const char* fileName) {
  fileLog.push_back(std::string("exists ") + fileName);
  return existingFiles.count(fileName) != 0 ? 0x7F01 : 0x7F00;  // only the low byte counts
}
extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFSCreateFile(const char* fileName, const char* kind,
                                                              const char* extra) {
  fileLog.push_back(std::string("create ") + fileName + " " + kind + " [" + extra + "]");
  if (creation == Creation::TakenMeanwhile) existingFiles.insert(fileName);  // by another run
  if (creation != Creation::Creates || !existingFiles.insert(fileName).second) return 0x100;
  return 0x201;  // only the low byte counts
}

namespace qv::test {
namespace {

constexpr ObjectHandle Board = 100;
constexpr ObjectHandle Library = 300;
constexpr LayerId TopLayer = 1, BottomLayer = 32;

// Field positions in the component query, after the mode and the handle.
constexpr std::size_t ComponentLayer = 2, ComponentPattern = 6, ComponentX = 9, ComponentY = 10,
                      ComponentRotation = 12;

class BuilderTest : public FakeEditorTest {
 protected:
  void SetUp() override {
    FakeEditorTest::SetUp();
    ui::headless::Reset();
    existingFiles.clear();
    fileLog.clear();
    creation = Creation::Creates;
    BindVfsApi();
    qvhost::HostServices services;
    services.OpenDocument = [this](const std::string&, const std::string&, uint32_t& document) {
      if (!openSucceeds) return false;
      Editor().CurrentBoard = Library;
      document = 1;
      return true;
    };
    services.RunProcess = [this](const std::string& name, const std::string&, qvhost::HostView*) {
      if (name == failingProcess) throw std::runtime_error("host failed");
      return true;
    };
    client = std::make_unique<qvhost::HostClient>(services);
    SetCurrentClient(client.get());
    Editor().CurrentBoard = Board;
    BoardFile("/work/designs/Amp.PcbDoc");
  }
  void TearDown() override {
    SetCurrentClient(nullptr);
    UnbindVfsApi();
  }

  void BoardFile(const std::string& name, uint8_t isLibrary = 0) {
    Editor().SetField("PcbApi_QueryBoard", Board, NoKey, 1, Text255(name));
    Editor().SetField("PcbApi_QueryBoard", Board, NoKey, 2, isLibrary);
  }
  void AddComponent(ObjectHandle h, LayerId layer, const std::string& pattern, Coord x = 0,
                    Coord y = 0, double rotation = 0.0) {
    ShortString<250> p;
    p.Assign(pattern);
    auto& e = Editor();
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentLayer, layer);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentPattern, p);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentX, x);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentY, y);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentRotation, rotation);
    e.Contents[{Board, ComponentObject, layer}].push_back(h);
  }
  std::vector<std::string> Processes() const { return client->ProcessLog; }
  // The component sends (qmSet/qmUpdate) of one handle, as "mode layer rotation x y".
  std::vector<std::string> ComponentSends(ObjectHandle h) {
    std::vector<std::string> sends;
    for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryComponent")) {
      if (c.Args[1] != h || c.Args[0] == qmGet) continue;
      char line[128];
      std::snprintf(line, sizeof line, "%d %d %g %d %d", static_cast<int>(c.Args[0]),
                    c.Field<LayerId>(ComponentLayer), c.Field<double>(ComponentRotation),
                    c.Field<Coord>(ComponentX), c.Field<Coord>(ComponentY));
      sends.push_back(line);
    }
    return sends;
  }

  // Every record write (a query in qmSet or qmUpdate, a pad's per-layer set, an addition to a
  // container) that addresses the handle, as "function mode".
  std::vector<std::string> WritesTo(ObjectHandle h) {
    std::vector<std::string> writes;
    for (const FakeCall& c : Editor().Log) {
      if (c.Name == "PcbApi_AddObjectToContainer") {
        if (static_cast<ObjectHandle>(c.Args[1]) == h) writes.push_back(c.Name);
        continue;
      }
      if (c.Name == "PcbApi_SetPadShapeOnLayer" || c.Name == "PcbApi_SetPadSizeOnLayer") {
        if (static_cast<ObjectHandle>(c.Args[0]) == h) writes.push_back(c.Name);
        continue;
      }
      const bool takesMode = (c.Name.rfind("PcbApi_Query", 0) == 0 ||
                              c.Name.rfind("PcbApi_GetObjectBitField", 0) == 0) &&
                             c.Name != "PcbApi_QueryBoardLayerPairsCount" &&
                             c.Name.rfind("PcbApi_QueryPadOrVia", 0) != 0 &&
                             c.Name.rfind("PcbApi_QueryObject", 0) != 0;
      if (!takesMode) continue;
      const auto target = static_cast<ObjectHandle>(IsLayerQuery(c.Name) ? c.Args[2] : c.Args[1]);
      if (target == h && c.Args[0] != qmGet)
        writes.push_back(c.Name + " " + std::to_string(c.Args[0]));
    }
    return writes;
  }
  std::string Transcript() const { return ui::headless::LastModalTranscript(); }

  std::unique_ptr<qvhost::HostClient> client;
  bool openSucceeds = true;
  std::string failingProcess;
};

TEST_F(BuilderTest, RefusesWithoutABoardOrOnALibrary) {
  Editor().CurrentBoard = 0;
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("No board is currently open."),
            std::string::npos);
  EXPECT_NE(ui::headless::LastModalTranscript().find("Vantrope Error"), std::string::npos);

  Editor().CurrentBoard = Board;
  BoardFile("/work/lib/Parts.PcbLib", 1);
  AddComponent(201, TopLayer, "DIP14");
  Editor().Log.clear();
  BuildLibraryFromCurrentBoard();
  EXPECT_NE(ui::headless::LastModalTranscript().find("The current board is a library..."),
            std::string::npos);
  EXPECT_EQ(ui::headless::ModalRunCount(), 2);
  for (const FakeCall& c : Editor().Log) {
    bool takesMode = c.Name.rfind("PcbApi_Query", 0) == 0 &&
                     c.Name != "PcbApi_QueryBoardLayerPairsCount" &&
                     c.Name.rfind("PcbApi_QueryPadOrVia", 0) != 0 &&
                     c.Name.rfind("PcbApi_QueryObject", 0) != 0;
    if (takesMode) {
      EXPECT_EQ(c.Args[0], qmGet) << c.Name << " sent a record on a refused run";
    }
  }
  EXPECT_TRUE(fileLog.empty());
}

TEST_F(BuilderTest, ABoardWithoutComponentsCreatesNothing) {
  BuildLibraryFromCurrentBoard();
  EXPECT_TRUE(fileLog.empty());
  EXPECT_TRUE(Processes().empty());
  EXPECT_EQ(ui::headless::ModalRunCount(), 0);
}

TEST_F(BuilderTest, BuildsOneFootprintPerDistinctNameFromTheFirstComponentMet) {
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  AddComponent(201, TopLayer, "DIP14", 50000, 60000);
  AddComponent(202, TopLayer, "SO8", 25000, -12345);
  AddComponent(203, TopLayer, "so8", 35000, 0);
  existingFiles = {"/work/designs/Amp.PcbLib", "/work/designs/Amp1.PcbLib"};

  BuildLibraryFromCurrentBoard();

  EXPECT_EQ(fileLog, (std::vector<std::string>{
                         "exists /work/designs/Amp.PcbLib", "exists /work/designs/Amp1.PcbLib",
                         "exists /work/designs/Amp2.PcbLib",
                         "create /work/designs/Amp2.PcbLib PCBLib []"}));
  EXPECT_EQ(client->BeforeOpenCount, 1);
  EXPECT_EQ(client->AfterOpenValues, std::vector<int32_t>{-1});
  EXPECT_EQ(Processes(), (std::vector<std::string>{
                             "PCB:CreateComponent FootPrint=DIP14",
                             "PCB:SetComponentReference Location.X=5|Location.Y=6",
                             "PCB:Zoom Action=All",
                             "PCB:CreateComponent FootPrint=SO8",
                             "PCB:SetComponentReference Location.X=2|Location.Y=-1",
                             "PCB:Zoom Action=All",
                             "PCB:CreateComponent FootPrint=so8",
                             "PCB:SetComponentReference Location.X=4|Location.Y=0",
                             "PCB:Zoom Action=All",
                             "PCB:DeleteComponentFromLibrary FootPrint=PCBComponent_1",
                             "PCB:FirstComponent ",
                         }));
  // The bottom-side DIP14 is never turned: the top-side one is met first.
  EXPECT_TRUE(ComponentSends(210).empty());
  EXPECT_EQ(ComponentSends(202), (std::vector<std::string>{
                                     "2 1 0 25000 -12345", "2 1 0 25000 -12345",
                                     "2 1 0 25000 -12345", "2 1 0 25000 -12345",
                                     "2 1 0 25000 -12345"}));
}

TEST_F(BuilderTest, TurnsABottomComponentToTheTopAndBackInOrder) {
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  BuildLibraryFromCurrentBoard();
  EXPECT_EQ(ComponentSends(210), (std::vector<std::string>{
                                     "2 1 90 10000 20000",   // to the top layer
                                     "2 1 0 10000 20000",    // then unturned
                                     "2 32 0 10000 20000",   // back to the bottom layer
                                     "2 32 90 10000 20000",  // then its rotation
                                     "2 32 90 10000 20000",  // then its location
                                 }));
  // The board is read once and sent back once, when the builder is done.
  std::vector<int64_t> boardModes;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryBoard"))
    if (c.Args[1] == Board) boardModes.push_back(c.Args[0]);
  EXPECT_EQ(boardModes, (std::vector<int64_t>{qmGet, qmUpdate}));
}

TEST_F(BuilderTest, CopiesAViaWithItsSizeHoleAndLayerSpan) {
  AddComponent(201, TopLayer, "VIAFOOT", 10000, 10000);
  constexpr ObjectHandle via = 401;
  Editor().Kinds[via] = ViaObject;
  Editor().Contents[{201, ViaObject, 0}] = {via};
  auto& e = Editor();
  e.SetField("PcbApi_QueryVia", via, NoKey, 0, uint16_t{0x0005});  // Flags
  e.SetField("PcbApi_QueryVia", via, NoKey, 1, uint16_t{0x7777});  // CommonWord: not copied
  e.SetField("PcbApi_QueryVia", via, NoKey, 2, LayerId{74});       // MultiLayer
  e.SetField("PcbApi_QueryVia", via, NoKey, 3, ObjectHandle{55});  // NetHandle: not copied
  e.SetField("PcbApi_QueryVia", via, NoKey, 4, uint8_t{9});        // CommonByte
  e.SetField("PcbApi_QueryVia", via, NoKey, 6, Coord{1234});
  e.SetField("PcbApi_QueryVia", via, NoKey, 7, Coord{-5678});
  e.SetField("PcbApi_QueryVia", via, NoKey, 8, Coord{500000});   // Size
  e.SetField("PcbApi_QueryVia", via, NoKey, 9, Coord{280000});   // HoleSize
  e.SetField("PcbApi_QueryVia", via, NoKey, 10, LayerId{1});     // LowLayer
  e.SetField("PcbApi_QueryVia", via, NoKey, 11, LayerId{32});    // HighLayer

  BuildLibraryFromCurrentBoard();

  auto creates = e.CallsOf("PcbApi_CreateObject");
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].Args[0], ViaObject);
  ObjectHandle created = 5000;
  std::vector<FakeCall> sent;
  for (const FakeCall& c : e.CallsOf("PcbApi_QueryVia"))
    if (c.Args[1] == created && c.Args[0] == qmSet) sent.push_back(c);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field<uint16_t>(0), 0x0005);
  EXPECT_EQ(sent[0].Field<uint16_t>(1), 0);
  EXPECT_EQ(sent[0].Field<LayerId>(2), 74);
  EXPECT_EQ(sent[0].Field<ObjectHandle>(3), 0u);
  EXPECT_EQ(sent[0].Field<uint8_t>(4), 9);
  EXPECT_EQ(sent[0].Field<ObjectHandle>(5), 0u);
  EXPECT_EQ(sent[0].Field<Coord>(6), 1234);
  EXPECT_EQ(sent[0].Field<Coord>(7), -5678);
  EXPECT_EQ(sent[0].Field<Coord>(8), 500000);
  EXPECT_EQ(sent[0].Field<Coord>(9), 280000);
  EXPECT_EQ(sent[0].Field<LayerId>(10), 1);
  EXPECT_EQ(sent[0].Field<LayerId>(11), 32);
  auto adds = e.CallsOf("PcbApi_AddObjectToContainer");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].Args, (std::vector<int64_t>{Library, created}));
}

TEST_F(BuilderTest, AFootprintWithoutPrimitivesStillGetsItsProcesses) {
  AddComponent(201, TopLayer, "EMPTY", 0, 0);
  constexpr ObjectHandle polygon = 402;
  Editor().Kinds[polygon] = PolygonObject;
  Editor().Contents[{201, PadObject, 0}] = {polygon};  // an iterator handing out another kind
  BuildLibraryFromCurrentBoard();
  EXPECT_EQ(Processes().size(), 5u);
  EXPECT_TRUE(Editor().CallsOf("PcbApi_CreateObject").empty());
  // Each of the six kinds is iterated with method 2 on layer 0, and every iterator destroyed.
  std::vector<int64_t> kinds;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_CreateIterator"))
    if (c.Args[0] == 201) {
      kinds.push_back(c.Args[1]);
      EXPECT_EQ(c.Args[2], 2);
      EXPECT_EQ(c.Args[3], 0);
    }
  EXPECT_EQ(kinds, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Editor().CallsOf("PcbApi_CreateIterator").size(),
            Editor().CallsOf("PcbApi_DestroyIterator").size());
}

TEST_F(BuilderTest, ALibraryThatCannotBeOpenedIsReportedAndNothingIsBuilt) {
  AddComponent(201, TopLayer, "DIP14");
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
  failingProcess = "PCB:SetComponentReference";
  EXPECT_THROW(BuildLibraryFromCurrentBoard(), std::runtime_error);
  EXPECT_EQ(ComponentSends(210), (std::vector<std::string>{
                                     "2 1 45.5 10000 20000", "2 1 0 10000 20000",
                                     "2 32 0 10000 20000", "2 32 45.5 10000 20000",
                                     "2 32 45.5 10000 20000"}));
  std::vector<int64_t> boardModes;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryBoard"))
    if (c.Args[1] == Board) boardModes.push_back(c.Args[0]);
  EXPECT_EQ(boardModes, (std::vector<int64_t>{qmGet, qmUpdate}));
  EXPECT_EQ(CurrentLibraryBuilder(), nullptr);
}

TEST_F(BuilderTest, SendsTheSourceBoardBackExactlyAsItWasRead) {
  ScriptedRecords scripted = ScriptEveryBoardField(Editor(), Board, 2);
  BoardFile("/work/designs/Amp.PcbDoc");  // a real name and not a library, all else scripted
  scripted[{"PcbApi_QueryBoard", Board, NoKey}] =
      Editor().Records[{"PcbApi_QueryBoard", Board, NoKey}];
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  BuildLibraryFromCurrentBoard();
  ASSERT_EQ(Processes().size(), 5u);
  ExpectBoardSentAsScripted(Editor(), Board, qmUpdate, scripted);
  EXPECT_TRUE(WritesTo(Board).size() == scripted.size());  // and nothing else, in no other mode
}

// A board with one bottom-side component holding one primitive of each kind, the pad with a
// stack of its own, and the board with a layer pair.
class BuilderReadFailureTest : public BuilderTest {
 protected:
  static constexpr ObjectHandle Component = 210;
  static constexpr ObjectHandle Arc = 401, Pad = 402, Via = 403, Track = 404, Text = 405,
                                Fill = 406;
  static constexpr ObjectHandle FirstCreated = 5000;  // the fake editor's first new object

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

TEST_F(BuilderReadFailureTest, NoRecordThatWasNotReadWholeIsEverSent) {
  enum Outcome { NoBoard, NoLibrary, FootprintNotWhole };
  struct Case {
    const char* Function;  // the read that fails; empty for the special cases below
    ObjectHandle Handle;
    int64_t Key;
    Outcome Expected;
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
      Editor().SetStatus(name, c.Handle, c.Key, 1);
    }

    BuildLibraryFromCurrentBoard();

    EXPECT_EQ(WritesTo(c.Handle), std::vector<std::string>{}) << "a record it did not read";
    switch (expected) {
      case NoBoard:
        EXPECT_NE(Transcript().find(NoBoardMessage), std::string::npos) << Transcript();
        EXPECT_TRUE(fileLog.empty());
        break;
      case NoLibrary:
        EXPECT_NE(Transcript().find(NoLibraryDocumentMessage), std::string::npos) << Transcript();
        EXPECT_TRUE(Processes().empty());
        EXPECT_TRUE(ComponentSends(Component).empty());
        EXPECT_TRUE(Editor().CallsOf("PcbApi_CreateObject").empty());
        if (c.Handle != Library) {
          EXPECT_TRUE(fileLog.empty());
        }
        break;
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
    creation = refusal;
    BuildLibraryFromCurrentBoard();
    EXPECT_NE(Transcript().find(NoLibraryDocumentMessage), std::string::npos) << Transcript();
    EXPECT_EQ(fileLog, (std::vector<std::string>{"exists /work/designs/Amp.PcbLib",
                                                 "create /work/designs/Amp.PcbLib PCBLib []"}));
    EXPECT_EQ(client->BeforeOpenCount, 0);  // never opened: it may be another run's library
    EXPECT_TRUE(Processes().empty());
    EXPECT_TRUE(ComponentSends(210).empty());
  }
}

TEST_F(BuilderTest, ABoardNameThatMayHaveBeenCutIsNeverBuiltBeside) {
  const std::string folder = "/work/designs/";
  const std::string suffix = ".PcbDoc";
  auto named = [&](std::size_t length) {
    return folder + std::string(length - folder.size() - suffix.size(), 'b') + suffix;
  };
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  struct Case {
    std::string Board;
    bool Built;
  };
  for (const Case& c : {Case{named(255), false}, Case{"", false}, Case{named(254), true}}) {
    SCOPED_TRACE(c.Board.size());
    ui::headless::Reset();
    fileLog.clear();
    existingFiles.clear();
    client->ProcessLog.clear();
    BoardFile(c.Board);
    BuildLibraryFromCurrentBoard();
    if (c.Built) {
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
  AddComponent(201, TopLayer, "A|FootPrint=B", 10000, 0);
  AddComponent(202, TopLayer, "SO8", 20000, 0);
  AddComponent(203, TopLayer, "A|FootPrint=B", 30000, 0);  // the same name: one line
  AddComponent(204, TopLayer, std::string("Z\x01|", 3), 40000, 0);
  BuildLibraryFromCurrentBoard();
  EXPECT_EQ(Processes(), (std::vector<std::string>{
                             "PCB:CreateComponent FootPrint=SO8",
                             "PCB:SetComponentReference Location.X=2|Location.Y=0",
                             "PCB:Zoom Action=All",
                             "PCB:DeleteComponentFromLibrary FootPrint=PCBComponent_1",
                             "PCB:FirstComponent ",
                         }));
  for (ObjectHandle h : {201u, 203u, 204u}) EXPECT_TRUE(ComponentSends(h).empty()) << h;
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
  BuildLibraryFromCurrentBoard();
  EXPECT_TRUE(fileLog.empty());
  EXPECT_TRUE(Processes().empty());
  EXPECT_NE(Transcript().find("No footprint could be built:\n\"A|FootPrint=B\": not built"),
            std::string::npos)
      << Transcript();
}

TEST_F(BuilderTest, KeepsTheFirstComponentOfEachNameByteForByteReadingEachOnce) {
  using namespace std::string_literals;
  const std::vector<std::pair<ObjectHandle, std::string>> components = {
      {201, "A\0B"s},  {202, "A\0C"s}, {203, "A\0B"s}, {204, "a\0B"s},
      {205, " A\0B"s}, {206, "A\0C"s}, {207, ""},      {208, ""}};
  for (const auto& [h, pattern] : components) AddComponent(h, TopLayer, pattern);
  TPcbBoard board(Board);
  board.TransferRecord(qmGet);
  TLibraryBuilder builder(board);
  Editor().Log.clear();
  for (const auto& [h, pattern] : components) builder.AddDistinctFootprint(h);
  std::vector<std::pair<ObjectHandle, std::string>> kept;
  for (const auto& f : builder.Footprints()) kept.emplace_back(f->Handle, f->Pattern.View());
  EXPECT_EQ(kept, (std::vector<std::pair<ObjectHandle, std::string>>{
                      {201, "A\0B"s}, {202, "A\0C"s}, {204, "a\0B"s}, {205, " A\0B"s}, {207, ""}}));
  for (const auto& [h, pattern] : components) {
    int reads = 0;
    for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryComponent")) reads += c.Args[1] == h;
    EXPECT_EQ(reads, 1) << h;
  }
}

TEST(LibraryFileName, SitsBesideTheBoardWithTheNextFreeNumber) {
  struct Case {
    const char* board;
    int counter;
    const char* library;
  };
  for (Case c : {Case{"/work/Amp.PcbDoc", 0, "/work/Amp.PcbLib"},
                 Case{"/work/Amp.PcbDoc", 1, "/work/Amp1.PcbLib"},
                 Case{"/work/Amp.PcbDoc", 12, "/work/Amp12.PcbLib"},
                 Case{"/work/my.amp.PcbDoc", 0, "/work/my.amp.PcbLib"},
                 Case{"/work/v1.2/Amp", 0, "/work/v1.2/Amp.PcbLib"},
                 Case{"Amp.PcbDoc", 2, "Amp2.PcbLib"}, Case{"", 0, ".PcbLib"}}) {
    EXPECT_EQ(LibraryFileName(c.board, c.counter), c.library) << c.board;
  }
  std::string longName = "/d/" + std::string(300, 'n') + ".PcbDoc";
  EXPECT_EQ(LibraryFileName(longName, 0), "/d/" + std::string(255, 'n') + ".PcbLib");
}

TEST(MilsText, RoundsToWholeMilsHalvesToEven) {
  struct Case {
    Coord coord;
    const char* text;
  };
  for (Case c : {Case{25000, "2"}, Case{35000, "4"}, Case{-12345, "-1"}, Case{15000, "2"},
                 Case{-25000, "-2"}, Case{4999, "0"}, Case{0, "0"}, Case{2147483647, "214748"},
                 Case{-2147483647 - 1, "-214748"}}) {
    EXPECT_EQ(MilsText(c.coord), c.text) << c.coord;
  }
}

}  // namespace
}  // namespace qv::test
