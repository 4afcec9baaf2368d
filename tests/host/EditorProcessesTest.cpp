// The stand-in editor through its exports: the "PCB:" processes on a library.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/host/EditorFixture.h"

namespace editortest {
namespace {

// Walks a new library through its processes: the footprint it starts with, a created SO8 that
// receives a track, a move of the reference, a deletion and a save. At the end it checks the
// file's exact text.
TEST_F(EditorTest, LibraryProcessesBuildFootprints) {
  EDITOR_FN(PcbApi_GetCurrentBoardHandle);
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_AddObjectToContainer);
  std::string file = Path("Amp.PcbLib");
  ASSERT_EQ(Gorvath_CreateLibraryFile(file.c_str()), 1) << Gorvath_LastError();
  EXPECT_EQ(Gorvath_CreateLibraryFile(file.c_str()), 0);  // never replaces a file
  ObjectHandle lib = Gorvath_OpenDocument(file.c_str());
  ASSERT_NE(lib, 0u) << Gorvath_LastError();
  EXPECT_EQ(Gorvath_DocumentIsLibrary(lib), 1);
  ASSERT_EQ(Gorvath_SetCurrentDocument(lib), 1);
  // In the PcbApi calls the board handle follows the current document, here the library itself, so
  // the container calls below act on the library.
  EXPECT_EQ(PcbApi_GetCurrentBoardHandle(), lib);
  ObjectHandle view = Gorvath_GetView(lib);
  ASSERT_NE(view, 0u);

  ASSERT_EQ(Gorvath_RunProcess("PCB:CreateComponent", "FootPrint=SO8", view), 1);
  Track t;
  // The new track is read before it is written, so the record sent back keeps the new object's
  // other fields and only the four coordinates change.
  ObjectHandle track = PcbApi_CreateObject(4);
  ASSERT_EQ(QueryTrack(qmGet, track, t), 0);
  t.x = 25000, t.y = -10000, t.x2 = 45000, t.y2 = 30000;
  ASSERT_EQ(QueryTrack(qmSet, track, t), 0);
  // The track is added while SO8 is the footprint just created, and it ends up inside SO8: after
  // PCBComponent_1 is deleted the summary still counts one primitive.
  ASSERT_EQ(PcbApi_AddObjectToContainer(lib, track), 0);
  EXPECT_NE(PcbApi_AddObjectToContainer(lib, track), 0);  // already held
  // Moving the reference to (2, −1) shifts every primitive the opposite way. The expected track is
  // the written one moved by −20000 in x and +10000 in y, so x goes from 25000 to 5000 and y from
  // −10000 to 0.
  ASSERT_EQ(Gorvath_RunProcess("PCB:SetComponentReference", "Location.X=2|Location.Y=-1", view), 1);
  ASSERT_EQ(Gorvath_RunProcess("PCB:Zoom", "Action=All", view), 1);
  ASSERT_EQ(QueryTrack(qmGet, track, t), 0);
  EXPECT_EQ(std::tuple(t.x, t.y, t.x2, t.y2), std::tuple(5000, 0, 25000, 40000));

  // Lists the footprint patterns in iteration order. A new library's own PCBComponent_1 comes
  // before any footprint created later.
  auto patterns = [&] {
    std::vector<std::string> names;
    for (ObjectHandle c : Iterate(lib, 9, 0, 0)) {
      Component rec;
      EXPECT_EQ(QueryComponent(qmGet, c, rec), 0);
      names.emplace_back(rec.pattern.View());
    }
    return names;
  };
  EXPECT_EQ(patterns(), (std::vector<std::string>{"PCBComponent_1", "SO8"}));
  ASSERT_EQ(Gorvath_RunProcess("PCB:DeleteComponentFromLibrary", "FootPrint=PCBComponent_1", view),
            1);
  ASSERT_EQ(Gorvath_RunProcess("PCB:FirstComponent", "", view), 1);
  EXPECT_EQ(patterns(), std::vector<std::string>{"SO8"});

  int32_t footprints = 0, primitives = 0;
  // One footprint and one primitive remain: the deletion took the empty footprint and left SO8
  // with its track.
  ASSERT_EQ(Gorvath_DocumentSummary(lib, &footprints, &primitives), 1);
  EXPECT_EQ(std::tuple(footprints, primitives), std::tuple(1, 1));
  // With nullptr the document is saved to the path it was opened from, which is read back just
  // below.
  ASSERT_EQ(Gorvath_SaveDocument(lib, nullptr), 1) << Gorvath_LastError();
  // Fields left at zero are not written: the track's Y=0 is absent, while Y2 appears because it is
  // 40000.
  EXPECT_EQ(ReadFile(file),
            "QuorvelPcb 1 library\ncomponent Pattern=\"SO8\"\n  track X=5000 X2=25000 "
            "Y2=40000\nend\n");
}

TEST_F(EditorTest, DeletingAFootprintByNameRemovesTheFirstOfThatName) {
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_AddObjectToContainer);
  // A board may well have a footprint named like a new library's empty one; deleting that name
  // must remove the empty one the library started with, not the footprint just built.
  std::string file = Path("Same.PcbLib");
  ASSERT_EQ(Gorvath_CreateLibraryFile(file.c_str()), 1);
  ObjectHandle lib = Gorvath_OpenDocument(file.c_str());
  ObjectHandle view = Gorvath_GetView(lib);
  ASSERT_EQ(Gorvath_RunProcess("PCB:CreateComponent", "FootPrint=PCBComponent_1", view), 1);
  ASSERT_EQ(PcbApi_AddObjectToContainer(lib, PcbApi_CreateObject(4)), 0);
  ASSERT_EQ(Gorvath_RunProcess("PCB:DeleteComponentFromLibrary", "FootPrint=PCBComponent_1", view),
            1);
  auto footprints = Iterate(lib, 9, 0, 0);
  ASSERT_EQ(footprints.size(), 1u);
  // The surviving footprint still holds the track, so the deletion took the earlier, empty
  // footprint of that name.
  EXPECT_EQ(Iterate(footprints[0], 4, 2, 0).size(), 1u);
}

// Each case must fail with status 0 and leave an error whose text contains the case's message.
// boardView belongs to an ordinary board, so the library processes are refused there.
TEST_F(EditorTest, ProcessesRefuseWhatTheyCannotDo) {
  ObjectHandle board = Open("p.PcbDoc", kTwoSided);
  ObjectHandle boardView = Gorvath_GetView(board);
  std::string file = Path("p.PcbLib");
  ASSERT_EQ(Gorvath_CreateLibraryFile(file.c_str()), 1);
  ObjectHandle view = Gorvath_GetView(Gorvath_OpenDocument(file.c_str()));
  struct Case {
    const char* name;
    const char* parameters;
    ObjectHandle view;
    const char* message;
  } cases[] = {
      {"PCB:CreateComponent", "FootPrint=X", boardView, "is not a library"},
      {"PCB:CreateComponent", "Foot=X", view, "parameter FootPrint missing"},
      {"PCB:SetComponentReference", "Location.X=1", view, "parameter Location.Y missing"},
      {"PCB:SetComponentReference", "Location.X=a|Location.Y=1", view, "not a number"},
      {"PCB:SetComponentReference", "Location.X=1e12|Location.Y=1", view, "not a number"},
      {"PCB:DeleteComponentFromLibrary", "FootPrint=None", view, "no footprint None"},
      {"PCB:Explode", "", view, "unknown process"},
      {"PCB:Zoom", "Action=All", 0, "no document view"},
  };
  // A value that parses as a number but is too large, such as 1e12, is reported with the same "not
  // a number" message as letters.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.parameters);
    EXPECT_EQ(Gorvath_RunProcess(c.name, c.parameters, c.view), 0);
    EXPECT_NE(std::string(Gorvath_LastError()).find(c.message), std::string::npos)
        << Gorvath_LastError();
  }
}

}  // namespace
}  // namespace editortest
