// quorvel-host run as a program on board files: the library it writes, its refusals of bad input,
// and its trace of the editor calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Module.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kHostProgram = "quorvel-host.exe";
#else
constexpr const char* kHostProgram = "quorvel-host";
#endif

struct HostRun {
  int status = -1;
  std::string out, err;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HostEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quorvel-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  HostRun Host(const std::string& arguments) {
    // The host program lies beside this test program.
    fs::path host =
        fs::path(qv::platform::ModuleFileName(qv::platform::HostModule())).parent_path() /
        kHostProgram;
    // Output files of their own for every run, so that no run waits on another's files.
    std::string run_id = std::to_string(++runs_);
    fs::path out = folder_ / ("stdout" + run_id + ".txt");
    fs::path err = folder_ / ("stderr" + run_id + ".txt");
    std::string command = "\"" + host.string() + "\" " + arguments + " >\"" + out.string() +
                          "\" 2>\"" + err.string() + "\"";
#ifdef _WIN32
    command = "\"" + command + "\"";  // the command processor drops the outermost quotes
#endif
    HostRun run;
    run.status = std::system(command.c_str());
#ifndef _WIN32
    run.status = (run.status >> 8) & 0xff;  // the exit status of the shell's wait status
#endif
    run.out = Read(out);
    run.err = Read(err);
    return run;
  }
  std::string Quoted(const fs::path& p) const {
    return "\"" + p.string() + "\"";
  }

  fs::path folder_;
  int runs_ = 0;
};

// Components on both sides, turned ones, a shared footprint and a footprint without primitives.
const char* const kBoard = R"(QuorvelPcb 1 board
component Pattern="DIP14" X=1000000 Y=2000000 NameText=1
  text Layer=33 Y=100000 Text="U1"
  pad X=-30000 Name="1"
  track Layer=33 X=-50000 X2=50000
end
component Pattern="DIP14" Layer=32 X=5000000 Rotation=90
  pad Name="1"
end
component Pattern="SO8" Layer=32 X=25000 Y=-12345 Rotation=33.3
  arc Radius=5000
  via X=10000
  fill X2=10 Y2=20
end
component Pattern="so8" X=35000
end
)";

// kBoard as the editor writes it.
const char* const kBoardCanonical = R"(QuorvelPcb 1 board
component X=1000000 Y=2000000 Pattern="DIP14" NameText=1
  pad X=-30000 Name="1"
  track Layer=33 X=-50000 X2=50000
  text Layer=33 Y=100000 Text="U1"
end
component Layer=32 X=5000000 Pattern="DIP14" Rotation=90
  pad Name="1"
end
component Layer=32 X=25000 Y=-12345 Pattern="SO8" Rotation=33.3
  arc Radius=5000
  via X=10000
  fill X2=10 Y2=20
end
component X=35000 Pattern="so8"
end
)";

TEST_F(HostEndToEnd, BuildsTheBoardsLibraryBesideItAndThenANumberedOne) {
  fs::path board = Write("Amp.PcbDoc", kBoard);
  HostRun run = Host(Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  fs::path library = folder_ / "Amp.PcbLib";
  EXPECT_NE(run.out.find("Library " + library.string() + ": 3 footprints, 6 primitives"),
            std::string::npos)
      << run.out;
  // Top-side components come first and the top-side DIP14 is the one copied; the SO8 is turned back
  // to the top unrotated, its reference put at (2, -1) mils.
  EXPECT_EQ(Read(library), R"(QuorvelPcb 1 library
component Pattern="DIP14"
  pad X=-30000 Name="1"
  track Layer=33 X=-50000 X2=50000
  text Layer=33 Y=100000 Text="U1"
end
component Pattern="so8"
end
component Pattern="SO8"
  arc X=5000 Y=-2345 Radius=5000
  via X=15000 Y=-2345
  fill X=5000 Y=-2345 X2=5010 Y2=-2325
end
)");
  EXPECT_EQ(Read(board), kBoard);  // boards are never written

  std::string first = Read(library);
  run = Host(Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "Amp1.PcbLib"));
  EXPECT_EQ(Read(library), first);
}

TEST_F(HostEndToEnd, BadInputIsRefusedWithItsFileAndLineAndNothingIsWritten) {
  fs::path malformed = Write("Bad.PcbDoc", "QuorvelPcb 1 board\ncomponent Pattern=\"A\"\n");
  fs::create_directory(folder_ / "Folder.PcbDoc");
  struct Case {
    std::string arguments;
    std::string message;
  } cases[] = {
      {Quoted(folder_ / "Missing.PcbDoc"), "Missing.PcbDoc: cannot be opened for reading"},
      {Quoted(malformed), "Bad.PcbDoc:2: component is not closed by 'end'"},
      {"--colour " + Quoted(malformed), "unknown option or argument: --colour"},
      {"--command", "option --command needs a value"},
      {Quoted(folder_ / "Folder.PcbDoc"), "Folder.PcbDoc: is a folder, not a file"},
#ifndef _WIN32
      {"/dev/zero", "/dev/zero: is not a regular file (a pipe, socket or device)"},
#endif
      {"--fail-call 0 " + Quoted(malformed), "--fail-call 0: calls are counted from 1"},
      {"--fail-call Zoom " + Quoted(malformed), "--fail-call Zoom: neither a call's number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    HostRun run = Host(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_NE(entry.path().extension(), ".PcbLib") << entry.path();
}

// Lists the library files of a folder.
std::vector<std::string> Libraries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".PcbLib") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A run that fails says what failed, ends with a non-zero status and leaves no file it did not
// finish: the next run gets the board's own library name.
TEST_F(HostEndToEnd, AFailedRunSaysWhatFailedExitsNonZeroAndLeavesNoUnfinishedFile) {
  fs::path board = Write("Amp.PcbDoc", kBoard);
  struct Case {
    std::string options;
    int status;
    std::string message;
    std::vector<std::string> libraries;
  } cases[] = {
      {"--fail-process PCB:CreateComponent",
       4,
       "host process PCB:CreateComponent(\"FootPrint=DIP14\") failed: answered as failed",
       {}},
      {"--fail-process PCB:SetComponentReference",
       4,
       "the command did not finish: host process PCB:SetComponentReference failed",
       {}},
      {"--fail-call 1", 5, "editor call 1 (PcbApi_GetCurrentBoardHandle) made to fail", {}},
      {"--fail-call PcbApi_GetCurrentBoardHandle",
       5,
       "editor call 1 (PcbApi_GetCurrentBoardHandle) made to fail",
       {}},
      {"--save-board-as " + Quoted(folder_ / "missing" / "Saved.PcbDoc"),
       3,
       "Saved.PcbDoc",
       {"Amp.PcbLib"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    HostRun run = Host(c.options + " " + Quoted(board));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(Libraries(folder_), c.libraries);
    for (const auto& entry : fs::directory_iterator(folder_))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    for (const auto& name : c.libraries) fs::remove(folder_ / name);
  }
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  EXPECT_EQ(Read(board), kBoard);
}

#ifndef _WIN32
// A link planted at a name the host might write through (the old fixed temporary name, or the
// file to save itself) never leads a write elsewhere: the file it names stays as it was.
TEST_F(HostEndToEnd, ALinkPlantedAtATemporaryOrTargetNameIsNeverFollowed) {
  fs::path board = Write("Amp.PcbDoc", kBoard);
  const std::string notes = "the user's own notes\n";
  fs::path target = Write("notes.txt", notes);
  fs::path saved = folder_ / "Saved.PcbDoc";
  fs::create_symlink(target, folder_ / "Amp.PcbLib.tmp");
  fs::create_symlink(target, folder_ / "Saved.PcbDoc.tmp");
  HostRun run = Host("--save-board-as " + Quoted(saved) + " " + Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read(target), notes);
  EXPECT_TRUE(fs::is_symlink(folder_ / "Amp.PcbLib.tmp"));
  EXPECT_EQ(Read(saved), kBoardCanonical);
  EXPECT_EQ(Libraries(folder_), std::vector<std::string>{"Amp.PcbLib"});

  // The file to write is itself a link: the link is replaced, what it names is left alone.
  fs::remove(saved);
  fs::create_symlink(target, saved);
  run = Host("--save-board-as " + Quoted(saved) + " " + Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read(target), notes);
  EXPECT_FALSE(fs::is_symlink(saved));
  EXPECT_EQ(Read(saved), kBoardCanonical);
}

// Many hosts at once on one board in one folder: each run that succeeds has a library of its own,
// whole; a run that does not get one says so; no file is shared and none is left half-written.
TEST_F(HostEndToEnd, ConcurrentRunsInOneFolderNeverShareALibrary) {
  fs::path board = Write("Amp.PcbDoc", kBoard);
  HostRun solo = Host(Quoted(board));
  ASSERT_EQ(solo.status, 0) << solo.err;
  const std::string expected = Read(folder_ / "Amp.PcbLib");
  fs::path host = fs::path(qv::platform::ModuleFileName(qv::platform::HostModule())).parent_path() /
                  kHostProgram;
  constexpr int kRuns = 16, kRounds = 3;
  int succeeded = 0, refused = 0;
  std::set<std::string> claimed;
  for (int round = 0; round < kRounds; ++round) {
    std::string script;
    for (int i = 0; i < kRuns; ++i) {
      std::string n = std::to_string(round) + "-" + std::to_string(i);
      script += "( \"" + host.string() + "\" " + Quoted(board) + " >\"" +
                (folder_ / ("race-out" + n)).string() + "\" 2>\"" +
                (folder_ / ("race-err" + n)).string() + "\"; echo $? >\"" +
                (folder_ / ("race-status" + n)).string() + "\" ) & ";
    }
    script += "wait";
    ASSERT_EQ(std::system(script.c_str()), 0);
    for (int i = 0; i < kRuns; ++i) {
      std::string n = std::to_string(round) + "-" + std::to_string(i);
      SCOPED_TRACE("run " + n);
      int status = std::stoi(Read(folder_ / ("race-status" + n)));
      std::string out = Read(folder_ / ("race-out" + n)), err = Read(folder_ / ("race-err" + n));
      std::size_t at = out.find("\nLibrary ");
      if (status == 0) {
        ++succeeded;
        ASSERT_NE(at, std::string::npos) << out;
        std::string name = out.substr(at + 9, out.find(':', at + 9) - at - 9);
        EXPECT_TRUE(claimed.insert(name).second) << name << " claimed twice";
        EXPECT_EQ(Read(name), expected) << name;
      } else {
        ++refused;
        EXPECT_EQ(at, std::string::npos) << out;
        EXPECT_NE(err.find("quorvel-host: "), std::string::npos) << "a refusal says why";
      }
    }
  }
  // Every library in the folder is one run's, whole; no temporary file is left.
  std::vector<std::string> libraries = Libraries(folder_);
  EXPECT_EQ(libraries.size(), claimed.size() + 1);
  for (const auto& name : libraries) EXPECT_EQ(Read(folder_ / name), expected) << name;
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  std::printf("%d runs raced in %d rounds: %d libraries, %d clear refusals\n", kRuns * kRounds,
              kRounds, succeeded, refused);
}
#endif

TEST_F(HostEndToEnd, ALibraryAsTheCurrentBoardIsRefusedByTheCommand) {
  fs::path library = Write("Parts.PcbLib", "QuorvelPcb 1 library\ncomponent Pattern=\"X\"\nend\n");
  HostRun run = Host(Quoted(library));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("The current board is a library..."), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("\nLibrary "), std::string::npos) << run.out;
}

TEST_F(HostEndToEnd, TracePrintsEveryEditorCallWithItsArguments) {
  fs::path board = Write("T.PcbDoc", kBoard);
  HostRun run = Host("--trace " + Quoted(board));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.rfind("PcbApi_GetCurrentBoardHandle() = ", 0), 0u) << run.err.substr(0, 200);
  EXPECT_NE(run.err.find("\nPcbApi_CreateObject(2) = "), std::string::npos);
  EXPECT_NE(run.err.find("\nprocess PCB:CreateComponent(\"FootPrint=DIP14\", view "),
            std::string::npos);
  EXPECT_NE(run.err.find("\nprocess PCB:SetComponentReference(\"Location.X=2|Location.Y=-1\""),
            std::string::npos);
}

// The host ends without freeing the board once everything is written and told: what it printed to
// a file (fully buffered) is whole, its status is the run's, and the files it saved are whole.
TEST_F(HostEndToEnd, EndingAtOnceLosesNoOutputAndKeepsTheStatus) {
  fs::path board = Write("Amp.PcbDoc", kBoard);
  fs::path copy = folder_ / "Copy.PcbDoc";
  struct Case {
    std::string options;
    int status;
    std::string outEnd;  // the last bytes of standard output
  } cases[] = {
      {"--save-board-as " + Quoted(copy), 0,
       "Footprints whose instances differ: \"DIP14\" (1 of 2); --report tells how\n"},
      {"--json --save-board-as " + Quoted(copy), 0,
       "\"errors\":[],\"exit_status\":0,\"exit_meaning\":\"success\"}\n"},
      {"--json --fail-call 1", 5, "\"exit_status\":5,\"exit_meaning\":"},
      {"--report --save-board-as " + Quoted(copy), 0, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    fs::remove(copy);
    HostRun run = Host(c.options + " " + Quoted(board));
    EXPECT_EQ(run.status, c.status) << run.err;
    std::erase(run.out, '\r');  // Windows ends the lines of standard output with CR LF
    if (c.outEnd == "\n") {
      // The report is the last thing printed: it is there, down to its last whole line.
      EXPECT_NE(run.out.find("DIP14"), std::string::npos) << run.out;
      ASSERT_FALSE(run.out.empty());
      EXPECT_EQ(run.out.back(), '\n') << run.out;
    } else if (c.outEnd.back() == ':') {
      EXPECT_NE(run.out.find(c.outEnd), std::string::npos) << run.out;
      EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n") << run.out;
    } else {
      ASSERT_GE(run.out.size(), c.outEnd.size()) << run.out;
      EXPECT_EQ(run.out.substr(run.out.size() - c.outEnd.size()), c.outEnd) << run.out;
    }
    if (c.options.find("--save-board-as") != std::string::npos) {
      EXPECT_EQ(Read(copy), kBoardCanonical);
    }
    for (const auto& name : Libraries(folder_)) fs::remove(folder_ / name);
  }
}

}  // namespace
