// The library builder against the recording fake editor and a host client: what it sends to the
// editor and the host, in which order, and that the source board is left as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "builder/Upcblib.h"
#include "tests/builder/BuilderFixture.h"

namespace qv::test {
namespace {

// With no component on the board the builder checks and creates no library file, runs no host
// process and opens no modal dialog.
TEST_F(BuilderTest, ABoardWithoutComponentsCreatesNothing) {
  BuildLibraryFromCurrentBoard();
  EXPECT_TRUE(fileLog.empty());
  EXPECT_TRUE(Processes().empty());
  EXPECT_EQ(ui::headless::ModalRunCount(), 0);
}

// The bottom-side DIP14 is added first, yet its reference point (50000, 60000) comes from the
// top-side 201, so the top layer is walked first. SO8 and so8 both get footprints, so names are
// compared case-sensitively.
TEST_F(BuilderTest, BuildsOneFootprintPerDistinctNameFromTheFirstComponentMet) {
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  AddComponent(201, TopLayer, "DIP14", 50000, 60000);
  AddComponent(202, TopLayer, "SO8", 25000, -12345);
  AddComponent(203, TopLayer, "so8", 35000, 0);
  // Amp.PcbLib and Amp1.PcbLib are taken, so the builder probes names in counter order and creates
  // the first free one, Amp2.PcbLib.
  existingFiles = {"/work/designs/Amp.PcbLib", "/work/designs/Amp1.PcbLib"};

  BuildLibraryFromCurrentBoard();

  EXPECT_EQ(fileLog,
            (std::vector<std::string>{
                "exists /work/designs/Amp.PcbLib", "exists /work/designs/Amp1.PcbLib",
                "exists /work/designs/Amp2.PcbLib", "create /work/designs/Amp2.PcbLib PCBLib []"}));
  // The host client sees one open of the new library, and its after-open hook gets -1.
  EXPECT_EQ(client->BeforeOpenCount, 1);
  EXPECT_EQ(client->AfterOpenValues, std::vector<int32_t>{-1});
  // Each footprint gets create, reference and zoom, in order of first appearance. The reference is
  // in whole mils: 25000 becomes 2 and -12345 becomes -1, as MilsText below shows. The run ends by
  // deleting PCBComponent_1 and selecting the first component.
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
  // A top-side component gets the same five sends as a bottom-side one, each carrying its
  // unchanged layer, rotation and location.
  EXPECT_EQ(
      ComponentSends(202),
      (std::vector<std::string>{"2 1 0 25000 -12345", "2 1 0 25000 -12345", "2 1 0 25000 -12345",
                                "2 1 0 25000 -12345", "2 1 0 25000 -12345"}));
}

// The sends are expected in the order layer, rotation, then location. The component is first put
// on the top layer and unturned, then restored step by step.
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
  // Only the source board's own queries count. Library-board traffic would carry handle 300, not
  // 100.
  for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryBoard"))
    if (c.Args[1] == Board) boardModes.push_back(c.Args[0]);
  EXPECT_EQ(boardModes, (std::vector<int64_t>{qmGet, qmUpdate}));
}

// Fields 1, 3 and 5 (CommonWord, NetHandle, ComponentHandle) come back 0. That is because the new
// object's record is not scripted here, so its defaults are zero, and they are not copied from the
// source.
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
  e.SetField("PcbApi_QueryVia", via, NoKey, 8, Coord{500000});  // Size
  e.SetField("PcbApi_QueryVia", via, NoKey, 9, Coord{280000});  // HoleSize
  e.SetField("PcbApi_QueryVia", via, NoKey, 10, LayerId{1});    // LowLayer
  e.SetField("PcbApi_QueryVia", via, NoKey, 11, LayerId{32});   // HighLayer

  BuildLibraryFromCurrentBoard();

  auto creates = e.CallsOf("PcbApi_CreateObject");
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].Args[0], ViaObject);
  // 5000 is the first handle the fake editor gives a new object.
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
  // The copy is added to the library's board, not to the source board.
  EXPECT_EQ(adds[0].Args, (std::vector<int64_t>{Library, created}));
}

// The pad iterator hands out a polygon, which is skipped, so no object is created. All five host
// processes still run for the footprint.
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
  // Kind ids 1 to 6 are each iterated once on the component, in that order.
  EXPECT_EQ(kinds, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Editor().CallsOf("PcbApi_CreateIterator").size(),
            Editor().CallsOf("PcbApi_DestroyIterator").size());
}

// Every board field is scripted, then the name (field 1) and library flag (field 2) are
// overwritten. The script is refreshed from the editor's records so it holds the values actually
// read.
TEST_F(BuilderTest, SendsTheSourceBoardBackExactlyAsItWasRead) {
  ScriptedRecords scripted = ScriptEveryBoardField(Editor(), Board, 2);
  BoardFile("/work/designs/Amp.PcbDoc");  // a real name and not a library, all else scripted
  scripted[{"PcbApi_QueryBoard", Board, NoKey}] =
      Editor().Records[{"PcbApi_QueryBoard", Board, NoKey}];
  AddComponent(210, BottomLayer, "DIP14", 10000, 20000, 90.0);
  BuildLibraryFromCurrentBoard();
  ASSERT_EQ(Processes().size(), 5u);
  ExpectBoardSentAsScripted(Editor(), Board, qmUpdate, scripted);
  // One write per scripted query: any extra write, or a write in another mode, changes the count.
  EXPECT_TRUE(WritesTo(Board).size() == scripted.size());  // and nothing else, in no other mode
}

// Patterns are compared as raw bytes. An embedded NUL, a case change or a leading space makes a
// new name, while a repeat, including a second empty pattern, is dropped.
TEST_F(BuilderTest, KeepsTheFirstComponentOfEachNameByteForByteReadingEachOnce) {
  using namespace std::string_literals;
  const std::vector<std::pair<ObjectHandle, std::string>> components = {
      {201, "A\0B"s},  {202, "A\0C"s}, {203, "A\0B"s}, {204, "a\0B"s},
      {205, " A\0B"s}, {206, "A\0C"s}, {207, ""},      {208, ""}};
  for (const auto& [h, pattern] : components) AddComponent(h, TopLayer, pattern);
  TPcbBoard board(Board);
  board.TransferRecord(qmGet);
  TLibraryBuilder builder(board);
  // The log is cleared after the board read, so only AddDistinctFootprint's own reads are counted
  // below.
  Editor().Log.clear();
  for (const auto& [h, pattern] : components) builder.AddDistinctFootprint(h);
  std::vector<std::pair<ObjectHandle, std::string>> kept;
  for (const auto& f : builder.Footprints()) kept.emplace_back(f->Handle, f->Pattern.View());
  EXPECT_EQ(kept, (std::vector<std::pair<ObjectHandle, std::string>>{
                      {201, "A\0B"s}, {202, "A\0C"s}, {204, "a\0B"s}, {205, " A\0B"s}, {207, ""}}));
  // Each component record is read exactly once, even when its name turns out to be a duplicate.
  for (const auto& [h, pattern] : components) {
    int reads = 0;
    for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryComponent")) reads += c.Args[1] == h;
    EXPECT_EQ(reads, 1) << h;
  }
}

// Counter 0 adds no number. Only the file name's own last dot starts the extension, so "v1.2" in
// the directory stays whole. An empty board name yields just ".PcbLib".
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
  // A 300-character base name is cut to 255 characters before the extension is added.
  std::string longName = "/d/" + std::string(300, 'n') + ".PcbDoc";
  EXPECT_EQ(LibraryFileName(longName, 0), "/d/" + std::string(255, 'n') + ".PcbLib");
}

// The unit is 10000 per mil, rounded half to even: 25000 (2.5) gives 2, 35000 (3.5) gives 4, and
// -25000 gives -2. The int32 extremes give 214748 and -214748 without overflow.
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
