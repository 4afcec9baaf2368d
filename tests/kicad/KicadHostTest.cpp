// quorvel-host run as a program on KiCad boards: the library beside the board, the KiCad library
// beside that, the line of what was not carried, and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/client/KicadLibraryWriter.h"
#include "host/editor/KicadBoardReader.h"
#include "platform/Module.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kHostProgram = "quorvel-host.exe";
#else
constexpr const char* kHostProgram = "quorvel-host";
#endif

// Reads the whole file in binary mode, so the bytes come back exactly as written, with no line-end
// translation.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a program printed, with the line ends of the system's text mode read as "\n".
std::string ReadPrinted(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One footprint on the back, turned by 90 degrees, at whole mils, with a 3D model.
const char* const kBoard = R"((kicad_pcb (version 20211014) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (36 "B.SilkS" user) (37 "F.SilkS" user)
          (48 "B.Fab" user) (49 "F.Fab" user))
  (net 0 "")
  (net 1 "GND")
  (footprint "Lib:SO8" (layer "B.Cu")
    (at 25.4 12.7 90)
    (fp_text reference "U1" (at 0 -2.54 270) (layer "B.SilkS")
      (effects (font (size 1.27 1.27) (thickness 0.254)) (justify mirror)))
    (fp_line (start -2.54 1.27) (end 2.54 1.27) (layer "B.SilkS") (width 0.254))
    (fp_circle (center 0 0) (end 1.27 0) (layer "B.Fab") (width 0.254))
    (pad "1" smd roundrect (at -2.54 0 180) (size 1.27 2.54) (layers "B.Cu" "B.Paste" "B.Mask")
      (roundrect_rratio 0.25) (net 1 "GND"))
    (pad "2" thru_hole oval (at 2.54 0 90) (size 1.27 1.27) (drill 0.762) (layers "*.Cu" "*.Mask"))
    (model "${KICAD6_3DMODEL_DIR}/SO8.wrl")
  )
)
)";

// Each test gets its own folder in the system's temp directory, named after the test. The test
// writes its board there and runs the host program on it. The libraries the host writes beside the
// board land in that folder too, so tests never see each other's files.
class KicadHost : public ::testing::Test {
 protected:
  // status stays -1 until a run fills it; out and err hold what the program printed to stdout and
  // stderr.
  struct Run {
    int status = -1;
    std::string out, err;
  };

  // An earlier run may have left this folder behind, so it is removed first. Without that, an old
  // B.pretty would push the host to pick B1 and break the name checks.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quorvel-kicad-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Uses the error_code form of remove_all, so a folder that cannot be removed does not throw
  // during teardown.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Binary mode writes the text byte for byte, so a later Read of the board can be compared with
  // kBoard exactly.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  // Runs the host program found in the same folder as the module these tests run in. Its stdout
  // and stderr are sent to files in the test folder and then read back into a Run.
  Run Host(const std::string& arguments) {
    fs::path host =
        fs::path(qv::platform::ModuleFileName(qv::platform::HostModule())).parent_path() /
        kHostProgram;
    // Each call in a test gets new file names (stdout1.txt, then stdout2.txt, and so on), so a
    // second run never reads the first run's output.
    std::string id = std::to_string(++runs_);
    fs::path out = folder_ / ("stdout" + id + ".txt"), err = folder_ / ("stderr" + id + ".txt");
    std::string command = "\"" + host.string() + "\" --headless " + arguments + " >\"" +
                          out.string() + "\" 2>\"" + err.string() + "\"";
#ifdef _WIN32
    // std::system hands the line to cmd /c. When the line starts with a quote, cmd strips the
    // first and last quote. The extra outer pair is what gets stripped, which leaves the quotes
    // around the program path and the redirect paths intact.
    command = "\"" + command + "\"";
#endif
    Run run;
    run.status = std::system(command.c_str());
#ifndef _WIN32
    // On POSIX, std::system returns a wait status with the exit code in bits 8 to 15. For example,
    // exit code 3 comes back as 0x300, and shifting and masking turns it back into 3.
    run.status = (run.status >> 8) & 0xff;
#endif
    run.out = ReadPrinted(out);
    run.err = ReadPrinted(err);
    return run;
  }
  // Wraps the path in double quotes so a path containing spaces stays one argument to the shell.
  static std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
  }

  // The footprint text the writer makes of the board's own footprint, read in-process: the
  // command's copy through the editor must come out the same.
  static std::string Expected() {
    // Reads the same kBoard under the same file name the tests write, so the writer gets the same
    // footprint the host command reads from disk.
    gorvath::Editor editor;
    std::string error;
    gorvath::Document* doc = gorvath::ReadKicadBoard(editor, kBoard, "B.kicad_pcb", error);
    qvhost::KicadWriteNotes notes;
    return qvhost::KicadFootprintText(*doc->Footprints().at(0), "SO8", notes);
  }

  fs::path folder_;
  // Counts the Host calls made in the current test; it is used only to name the output files.
  int runs_ = 0;
};

TEST_F(KicadHost, WritesBothLibrariesBesideTheBoardAndCountsWhatWasNotCarried) {
  fs::path board = Write("B.kicad_pcb", kBoard);
  Run run = Host(Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "BuildPCBLibrary returned 0\nLibrary " + (folder_ / "B.PcbLib").string() +
                         ": 1 footprint, 5 primitives\nKiCad library " +
                         (folder_ / "B.pretty").string() + ": 1 footprint\nNot carried from " +
                         board.string() + ": 1 3D model\n");
  EXPECT_EQ(Read(folder_ / "B.pretty" / "SO8.kicad_mod"), Expected());
  EXPECT_EQ(Read(board), kBoard);  // the board file is never written

  // A second run: the next free library name, and its KiCad library beside it.
  run = Host(Quoted(board));
  // After the first run, B.PcbLib and B.pretty both exist, so the host takes the next free name.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("KiCad library " + (folder_ / "B1.pretty").string() + ": 1 footprint"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(Read(folder_ / "B1.pretty" / "SO8.kicad_mod"), Expected());
}

TEST_F(KicadHost, NeverWritesIntoAFolderThatExists) {
  fs::path board = Write("B.kicad_pcb", kBoard);
  fs::create_directory(folder_ / "B.pretty");
  Write("B.pretty/Mine.kicad_mod", "mine");
  Run run = Host(Quoted(board));
  // Exit status 3 is the refusal here: the user's own file must stay untouched, and nothing may be
  // added beside it.
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find((folder_ / "B.pretty").string() +
                         ": already exists; a KiCad library is never written into it"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Read(folder_ / "B.pretty" / "Mine.kicad_mod"), "mine");
  EXPECT_FALSE(fs::exists(folder_ / "B.pretty" / "SO8.kicad_mod"));
}

TEST_F(KicadHost, KicadLibraryOptionServesBoardsOfOurOwnFormat) {
  fs::path board = Write("Amp.PcbDoc", R"(QuorvelPcb 1 board
component Pattern="R1" X=1000000 Y=2000000
  pad X=-30000 Name="1" TopShape=2 HoleSize=0 Layer=1
  track Layer=33 X=-50000 X2=50000
end
)");
  // A board in this format produces no KiCad library and no "not carried" line unless one is asked
  // for.
  Run run = Host(Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("KiCad"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Not carried"), std::string::npos) << run.out;

  fs::path kicad = folder_ / "Out.pretty";
  run = Host("--kicad-library " + Quoted(kicad) + " " + Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  // The file checked next shows the unit conversion: pad X=-30000 becomes -0.0762 mm, and the
  // track's X from -50000 to 50000 becomes -0.127 to 0.127 mm.
  EXPECT_NE(run.out.find("KiCad library " + kicad.string() + ": 1 footprint"), std::string::npos)
      << run.out;
  // A pad that says nothing of paste and mask gets KiCad's usual ones for its kind, and the
  // footprint its reference and value, hidden.
  EXPECT_EQ(Read(kicad / "R1.kicad_mod"), R"((footprint "R1" (version 20211014) (generator quorvel)
  (layer "F.Cu")
  (fp_text reference "REF**" (at 0 0) (layer "F.SilkS") hide
    (effects (font (size 1 1) (thickness 0.15)))
  )
  (fp_text value "R1" (at 0 0) (layer "F.Fab") hide
    (effects (font (size 1 1) (thickness 0.15)))
  )
  (fp_line (start -0.127 0) (end 0.127 0) (layer "F.SilkS") (width 0.254))
  (pad "1" smd rect (at -0.0762 0) (size 1.524 1.524) (layers "F.Cu" "F.Paste" "F.Mask"))
)
)");
}

TEST_F(KicadHost, BadKicadBoardIsRefusedAndNothingIsWritten) {
  fs::path board =
      Write("Bad.kicad_pcb", "(kicad_pcb (version 20211014)\n  (footprint (layer \"F.Cu\"))\n)\n");
  Run run = Host(Quoted(board));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Bad.kicad_pcb:2: footprint has no name"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "Bad.PcbLib"));
  EXPECT_FALSE(fs::exists(folder_ / "Bad.pretty"));
}

}  // namespace
