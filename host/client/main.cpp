// quorvel-host: the stand-in host client. Loads the PCB editor and the Quorvel module, opens a
// board as the current document, runs a command, saves the libraries the command made or changed
// and unloads everything again.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/client/FaultSweep.h"
#include "host/client/HostClient.h"
#include "host/client/HostEditor.h"
#include "host/client/HostExports.h"
#include "host/client/HostSession.h"
#include "host/client/KicadLibraryWriter.h"
#include "host/client/RunStats.h"
#include "host/editor/KicadBoardReader.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

// Started before main, so that loading counts from the program's start.
qvhost::RunStats runStats;

constexpr std::string_view Usage =
    "Usage: quorvel-host [options] [BOARD]\n"
    "\n"
    "Loads the PCB editor module and the Quorvel module the way the design application does,\n"
    "opens BOARD (a .PcbDoc document, or a KiCad board .kicad_pcb) in the editor as the current\n"
    "board, creates the module's server through ServerFactory, gives it idle time and launches\n"
    "a command. Every library document (.PcbLib) the command created or changed is then saved\n"
    "to its file, and one line per library tells its path, its footprints and its primitives.\n"
    "Boards are never written.\n"
    "For a KiCad board the library is also written as a KiCad footprint library beside it\n"
    "(Board.pretty for Board.PcbLib, never into an existing folder), and one line counts what\n"
    "the editor's records could not carry of the board (polygons, zones, 3D models, ...).\n"
    "\n"
    "Options:\n"
    "  --command NAME   the command to launch (default: BuildPCBLibrary)\n"
    "  --trace          print every call the module makes into the editor, with its arguments\n"
    "                   and the values behind its pointers after the call, one per line, and\n"
    "                   every process run, to standard error\n"
    "  --module FILE    the module to load (default: Quorvel beside this program)\n"
    "  --editor FILE    the PCB editor module to load first (default: Gorvath beside this\n"
    "                   program, when present)\n"
    "  --no-editor      load no PCB editor module (no BOARD can then be opened)\n"
    "  --save-board-as FILE\n"
    "                   after the command, write BOARD as the editor now holds it to FILE (to\n"
    "                   check that the command left the board as it was)\n"
    "  --fail-process NAME\n"
    "                   answer every run of the host process NAME (e.g. PCB:Zoom) as failed\n"
    "                   without running it, to see how the module copes\n"
    "  --kicad-library DIR\n"
    "                   write the library also as the KiCad footprint library DIR (a new\n"
    "                   folder), for a board of either format\n"
    "  --fail-call K|NAME\n"
    "                   make the K-th editor call of the command (counted from 1, as --stats\n"
    "                   and --trace count them), or every editor call named NAME (e.g.\n"
    "                   PcbApi_QueryPad), answer its failure value without acting (a call\n"
    "                   that answers nothing has none, and always acts); may be given more\n"
    "                   than once; a run with a failed call saves no library, exit status 5\n"
    "  --sweep-calls    run the command once for every editor call K it makes, with call K\n"
    "                   failed, and check each run: no crash, no sanitizer report, the board\n"
    "                   afterwards (as --save-board-as writes it) exactly its form before, and\n"
    "                   the library either the one a fault-free run writes or absent with a\n"
    "                   non-zero exit status, and no file made outside BOARD's folder. The\n"
    "                   runs are made in worker processes (Linux\n"
    "                   only), each in a folder of its own beside BOARD, removed afterwards; a\n"
    "                   worker that dies is reported with the call it was running and started\n"
    "                   again after it. Prints one line per run that broke a rule\n"
    "  --sweep-jobs N   the sweep's worker processes, running at once (default 1)\n"
    "  --stats          after the save, print where the time went: loading (the editor, the\n"
    "                   board and the module), the command and the save, each on the wall\n"
    "                   clock and in processor time; the command's editor calls; and the\n"
    "                   most memory the program held over the whole run, save included\n"
    "  --headless       show the module's message boxes without windows: each is printed to\n"
    "                   standard error and answered with its default button (always so where\n"
    "                   there is no desktop, and on Linux)\n"
    "  --help           show this text\n"
    "\n"
    "A run that fails says why on standard error and removes every file it created and did\n"
    "not finish (a library it created but did not fill or save); when a host process fails,\n"
    "none of the run's libraries is saved.\n"
    "\n"
    "Exit status: 0 when the command ran, 1 on a usage error or a board that cannot be read\n"
    "(missing, unreadable or malformed: the message names the file and line), 2 when a module\n"
    "cannot be loaded, 3 when a library cannot be created or saved or the board cannot be\n"
    "saved (--save-board-as), 4 when a host process failed, 5 when an editor call was made\n"
    "to fail (--fail-call), 6 when a sweep found a run that broke a rule.\n";

struct Options {
  std::string Command = "BuildPCBLibrary";
  qvhost::SessionPaths Paths = qvhost::DefaultSessionPaths();
  std::string Board;
  std::string SaveBoardAs;
  std::string FailProcess;
  std::string KicadLibrary;
  qvhost::CallFaults FailCalls;
  bool Sweep = false;
  int SweepJobs = 1;
  bool Stats = false;
  bool Trace = false;
  bool Headless = false;
  bool Help = false;
};

bool Parse(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--command") {
      if (!value(options.Command)) return false;
    } else if (arg == "--module") {
      if (!value(options.Paths.Module)) return false;
    } else if (arg == "--editor") {
      if (!value(options.Paths.Editor)) return false;
    } else if (arg == "--no-editor") {
      options.Paths.Editor.clear();
    } else if (arg == "--trace") {
      options.Trace = true;
    } else if (arg == "--stats") {
      options.Stats = true;
    } else if (arg == "--headless") {
      options.Headless = true;
    } else if (arg == "--save-board-as") {
      if (!value(options.SaveBoardAs)) return false;
    } else if (arg == "--fail-process") {
      if (!value(options.FailProcess)) return false;
    } else if (arg == "--kicad-library") {
      if (!value(options.KicadLibrary)) return false;
    } else if (arg == "--fail-call") {
      std::string call;
      if (!value(call)) return false;
      if (!call.empty() && call.find_first_not_of("0123456789") == std::string::npos) {
        uint64_t k = 0;
        auto [end, ec] = std::from_chars(call.data(), call.data() + call.size(), k);
        if (ec != std::errc() || k == 0) {
          error = "--fail-call " + call + ": calls are counted from 1";
          return false;
        }
        options.FailCalls.AddNumber(k);
      } else if (call.rfind("PcbApi_", 0) == 0) {
        options.FailCalls.AddName(call);
      } else {
        error = "--fail-call " + call + ": neither a call's number nor an editor call's name " +
                "(PcbApi_...)";
        return false;
      }
    } else if (arg == "--sweep-calls") {
      options.Sweep = true;
    } else if (arg == "--sweep-jobs") {
      std::string jobs;
      if (!value(jobs)) return false;
      int j = 0;
      auto [end, ec] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), j);
      if (ec != std::errc() || end != jobs.data() + jobs.size() || j < 1 || j > 64) {
        error = "--sweep-jobs " + jobs + ": give a number of runs at once from 1 to 64";
        return false;
      }
      options.SweepJobs = j;
    } else if (!arg.empty() && arg[0] != '-' && options.Board.empty()) {
      options.Board = arg;
    } else {
      error = "unknown option or argument: " + std::string(arg);
      return false;
    }
  }
  return true;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "quorvel-host: %s\n", message.c_str());
  return status;
}

// What went wrong in a run, besides what ends it at once.
struct RunFailures {
  std::string Process;  // the first host process that failed
  int Processes = 0;
};

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

bool Listed(const std::vector<std::string>& files, const std::string& file) {
  for (const auto& f : files)
    if (SameFile(f, file)) return true;
  return false;
}

// Saves the libraries the command made or changed and removes every file the run created and did
// not finish; the exit status so far.
int SaveLibraries(const Options& options, const qvhost::HostEditor& editor,
                  const RunFailures& failures, bool faulted) {
  int status = 0;
  const bool kicadBoard = gorvath::IsKicadBoardFileName(options.Board);
  std::string error;
  std::vector<std::string> finished;
  for (const auto& document : editor.Documents()) {
    if (!document.IsLibrary || !document.Changed) continue;
    if (failures.Processes != 0) continue;  // built with a failed process: not trusted
    if (faulted) continue;  // built while the editor failed calls: not trusted either
    if (Listed(qvhost::RefusedFiles(), document.FileName) &&
        !Listed(qvhost::CreatedFiles(), document.FileName)) {
      // Another program (another host) made the file first: it is not this run's to write.
      status = Fail(3, document.FileName + ": the library was not created by this run (its name " +
                           "was taken); not written");
      continue;
    }
    if (!editor.Save(document.Board, error)) {
      status = Fail(3, error);
      continue;
    }
    finished.push_back(document.FileName);
    std::printf("Library %s: %d footprint%s, %d primitive%s\n", document.FileName.c_str(),
                document.Components, document.Components == 1 ? "" : "s", document.Primitives,
                document.Primitives == 1 ? "" : "s");
    if (kicadBoard || !options.KicadLibrary.empty()) {
      std::string report;
      if (!qvhost::WriteKicadLibraryOf(document.FileName, options.KicadLibrary, report, error))
        status = Fail(3, error);
      std::fputs(report.c_str(), stdout);
    }
  }
  if (kicadBoard && !faulted && failures.Processes == 0) {
    std::string line;
    if (!qvhost::KicadUncarriedLine(options.Board, line, error)) status = Fail(1, error);
    std::fputs(line.c_str(), stdout);
  }
  for (const auto& created : qvhost::CreatedFiles()) {
    if (Listed(finished, created)) continue;
    std::error_code ec;
    std::filesystem::remove(created, ec);
    std::fprintf(stderr, "quorvel-host: %s: removed, this run created it and did not finish it\n",
                 created.c_str());
  }
  // A name that was taken counts when the run then made no library of its own.
  if (!qvhost::RefusedFiles().empty() && finished.empty() && status == 0) status = 3;
  if (failures.Processes != 0) {
    std::fprintf(stderr,
                 "quorvel-host: the command did not finish: host process %s failed%s; no library "
                 "of this run is saved\n",
                 failures.Process.c_str(),
                 failures.Processes > 1
                     ? (" (" + std::to_string(failures.Processes) + " process runs failed)").c_str()
                     : "");
    if (status == 0) status = 4;
  }
  return status;
}

// One run of the command on an opened board: launched, the board saved when asked, the libraries
// saved or removed; the exit status. `faults` fail editor calls of the command.
int RunCommand(const Options& options, const std::string& saveBoardAs, qvhost::HostEditor& editor,
               qvhost::HostSession& session, uint32_t board, RunFailures& failures,
               qvhost::CallFaults& faults, uint64_t& calls) {
  std::string error;
  if (!session.CreateServerModule(error)) return Fail(2, error);
  session.GiveIdleTime();
  uint64_t callsBefore = editor.Bound() ? editor.CallCount() : 0;
  if (!faults.Empty()) faults.Install(editor);
  runStats.CommandStarted();
  int32_t result = session.LaunchCommand(options.Command);
  if (editor.Bound()) editor.SetCallFilter(nullptr, nullptr);
  calls = editor.Bound() ? editor.CallCount() - callsBefore : 0;
  runStats.CommandEnded(calls);
  std::printf("%s returned %d\n", options.Command.c_str(), result);
  int status = 0;
  if (!saveBoardAs.empty() && !editor.Save(board, saveBoardAs, error)) status = Fail(3, error);
  if (editor.Bound()) {
    editor.Trace({});
    const bool faulted = faults.FiredCount() != 0;
    if (int saved = SaveLibraries(options, editor, failures, faulted); status == 0) status = saved;
  }
  if (faults.FiredCount() != 0) {
    std::string fired;
    for (const auto& f : faults.Fired()) fired += (fired.empty() ? "" : ", ") + f;
    uint64_t more = faults.FiredCount() - faults.Fired().size();
    std::fprintf(stderr, "quorvel-host: editor %s made to fail%s\n", fired.c_str(),
                 more != 0 ? (" and " + std::to_string(more) + " more").c_str() : "");
    if (status == 0) status = 5;
  }
  // After the save: the peak then covers everything the run held.
  runStats.SaveEnded();
  if (options.Stats) std::printf("%s\n", runStats.Line().c_str());
  return status;
}

// Every editor call of the command failed in turn, each in a run of its own in this process.
int Sweep(const Options& options, qvhost::HostEditor& editor, qvhost::HostSession& session,
          RunFailures& failures) {
  qvhost::SweepRun run = [&](const std::string& boardFile, const std::string& saveBoardAs,
                             uint64_t failCall, const std::function<void(const char*)>& fired,
                             uint64_t& calls, std::vector<std::string>& elsewhere) {
    failures = {};
    qvhost::ForgetFiles();
    elsewhere.clear();
    // Whatever the run created outside the board's folder is reported, and removed.
    struct Stray {
      const std::string& board;
      std::vector<std::string>& files;
      ~Stray() {
        namespace fs = std::filesystem;
        fs::path folder = fs::absolute(board).lexically_normal().parent_path();
        for (const auto& created : qvhost::CreatedFiles()) {
          fs::path file = fs::absolute(created).lexically_normal();
          if (file.parent_path() == folder) continue;
          files.push_back(file.string());
          std::error_code ec;
          fs::remove(file, ec);
        }
      }
    } stray{boardFile, elsewhere};
    std::string error;
    uint32_t board = editor.Open(boardFile, error);
    if (board == 0) return Fail(1, error);
    editor.MakeCurrent(board);
    int status = 0;
    if (failCall == qvhost::kNoCommand) {
      if (!editor.Save(board, saveBoardAs, error)) status = Fail(3, error);
    } else {
      qvhost::CallFaults faults;
      if (failCall != 0) faults.AddNumber(failCall);
      faults.OnFire = [&](uint64_t, const char* name) { fired(name); };
      status = RunCommand(options, saveBoardAs, editor, session, board, failures, faults, calls);
      session.ReleaseServerModule();
    }
    editor.CloseAll();
    return status;
  };
  qvhost::FaultSweep sweep(options.Board, options.SweepJobs);
  std::string error;
  int status = sweep.Run(run, error);
  if (!error.empty()) Fail(status, error);
  return status;
}

// Runs the command with the editor and module loaded; the libraries are saved before unloading.
int Run(Options& options, qvhost::HostEditor& editor, qvhost::HostSession& session,
        RunFailures& failures) {
  std::string error;
  // Read by the module before it shows its first dialog.
  if (options.Headless) qv::platform::SetEnvironmentValue("QUORVEL_UI", "headless");
  if (!session.Load(options.Paths, error)) return Fail(2, error);
  if (session.Editor() != nullptr && !editor.Bind(*session.Editor(), error)) return Fail(2, error);
  if ((options.Sweep || !options.FailCalls.Empty()) && (options.Board.empty() || !editor.Bound()))
    return Fail(1, "failing editor calls needs a BOARD and the PCB editor");
  if (options.Sweep) {
    int status = Sweep(options, editor, session, failures);
    if (!session.Unload(error) && status == 0) status = Fail(2, error);
    return status;
  }
  uint32_t board = 0;
  if (!options.Board.empty()) {
    if (!editor.Bound()) return Fail(1, options.Board + ": no PCB editor is loaded to open it");
    board = editor.Open(options.Board, error);
    if (board == 0) return Fail(1, error);
    editor.MakeCurrent(board);
  }
  if (!options.SaveBoardAs.empty() && board == 0) return Fail(1, "--save-board-as needs a BOARD");
  if (options.Trace && editor.Bound())
    editor.Trace([](const char* line) { std::fprintf(stderr, "%s\n", line); });
  uint64_t calls = 0;
  int status = RunCommand(options, options.SaveBoardAs, editor, session, board, failures,
                          options.FailCalls, calls);
  if (!session.Unload(error) && status == 0) status = Fail(2, error);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "quorvel-host: %s\n\n%.*s", error.c_str(), static_cast<int>(Usage.size()),
                 Usage.data());
    return 1;
  }
  if (options.Help) {
    std::fwrite(Usage.data(), 1, Usage.size(), stdout);
    return 0;
  }
  // Without an editor module beside the host the module runs with its editor functions unbound.
  if (!options.Paths.Editor.empty() && !qv::platform::FileExists(options.Paths.Editor) &&
      options.Paths.Editor == qvhost::DefaultSessionPaths().Editor)
    options.Paths.Editor.clear();

  qvhost::HostEditor editor;
  qvhost::HostServices services;
  services.OpenDocument = [&](const std::string& kind, const std::string& fileName,
                              uint32_t& document) {
    if (!editor.Bound()) return false;
    // A library file whose creation this host refused (another run holds the name) is not this
    // run's to open: the module then builds into no one's library.
    if (Listed(qvhost::RefusedFiles(), fileName) && !Listed(qvhost::CreatedFiles(), fileName)) {
      std::fprintf(stderr, "quorvel-host: %s: not opened, this run did not create it\n",
                   fileName.c_str());
      return false;
    }
    std::string openError;
    document = editor.Open(fileName, openError);
    if (document == 0) {
      std::fprintf(stderr, "quorvel-host: %s (opening a %s document)\n", openError.c_str(),
                   kind.c_str());
      return false;
    }
    return editor.MakeCurrent(document);
  };
  RunFailures failures;
  services.RunProcess = [&](const std::string& name, const std::string& parameters,
                            qvhost::HostView* view) {
    std::string runError;
    if (!editor.Bound() || view == nullptr)
      runError = "no PCB editor view to run it on";
    else if (name == options.FailProcess)
      runError = "answered as failed (--fail-process)";
    else if (editor.RunProcess(view->Document, name, parameters, runError))
      return true;
    if (failures.Processes++ == 0) failures.Process = name;
    std::fprintf(stderr, "quorvel-host: host process %s(\"%s\") failed: %s\n", name.c_str(),
                 parameters.c_str(), runError.c_str());
    return false;
  };
  qvhost::HostClient client(services);
  qvhost::SetExportedClient(&client);
  qvhost::SetExportedEditor(&editor);
  int status;
  {
    qvhost::HostSession session(client);
    status = Run(options, editor, session, failures);
  }
  qvhost::SetExportedEditor(nullptr);
  qvhost::SetExportedClient(nullptr);
  return status;
}
