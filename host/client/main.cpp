// quorvel-host: the stand-in host client. Loads the PCB editor and the Quorvel module, opens a
// board as the current document, runs a command, saves the libraries the command made or changed
// and unloads everything again.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/client/ExitStatus.h"
#include "host/client/FaultSweep.h"
#include "host/client/HostClient.h"
#include "host/client/HostEditor.h"
#include "host/client/HostExports.h"
#include "host/client/HostOptions.h"
#include "host/client/HostSession.h"
#include "host/client/KicadLibraryWriter.h"
#include "host/client/ProgressLine.h"
#include "host/client/ReferencePoints.h"
#include "host/client/RunStats.h"
#include "host/client/RunSummary.h"
#include "host/editor/BoardReport.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"
#include "host/view/LibraryInput.h"
#include "host/view/LibrarySheet.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Terminal.h"

namespace {

using qvhost::Options;

// Started before main, so that loading counts from the program's start.
qvhost::RunStats runStats;

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  fs::path pa = fs::absolute(a, ea), pb = fs::absolute(b, eb);
  if (ea || eb) return a == b;
  return pa.lexically_normal() == pb.lexically_normal();
}

bool Listed(const std::vector<std::string>& files, const std::string& file) {
  for (const auto& f : files)
    if (SameFile(f, file)) return true;
  return false;
}

// A file name fit for one line of a terminal: its last part, control bytes as "?".
std::string Printable(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string out;
  for (char c : path) out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  return out;
}

std::string Percent(uint64_t done, uint64_t total) {
  return std::to_string(total == 0 ? 100 : done * 100 / total) + "%";
}

// What went wrong in a run, besides what ends it at once.
struct RunFailures {
  std::string Process;  // the first host process that failed
  int Processes = 0;
};

// One invocation of the host: its options, the editor and module it drives, and what it tells.
class Host {
 public:
  explicit Host(Options& options)
      : options_(options),
        progress_(
            !options.Quiet && !options.Trace &&
                qv::platform::IsTerminal(qv::platform::StandardStream::Error),
            [](std::string_view text) {
              std::fwrite(text.data(), 1, text.size(), stderr);
              std::fflush(stderr);
            },
            qv::platform::MonotonicSeconds) {
    summary_.command = options.Command;
    summary_.board = options.Board;
  }

  qvhost::RunSummary& Summary() { return summary_; }

  int Main();
  // True when the run left the editor loaded for the process to end at once (ExitAtOnce).
  bool ExitsAtOnce() const { return exitsAtOnce_; }
  // After an internal error: says so and removes every file the run created and did not finish.
  void InternalFailure(const std::string& what);

 private:
  int Fail(int status, const std::string& message) {
    progress_.Clear();
    std::fprintf(stderr, "quorvel-host: %s\n", message.c_str());
    summary_.errors.push_back(message);
    return status;
  }
  // A line for the user on standard output; in JSON mode the summary says it instead.
  void Say(const std::string& line) {
    if (options_.Json) return;
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  void RaiseIfAsked(std::string_view step) {
    if (options_.InternalErrorAt == step)
      throw qvhost::InternalError("raised after step '" + std::string(step) +
                                  "' (--internal-error-at)");
  }
  // An exception that a callback from the module could not let through, raised again once the
  // module has returned.
  void RaisePending() {
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
  }
  template <class Body>
  auto Guarded(bool failure, Body body) {
    try {
      return body();
    } catch (...) {
      if (!pending_) pending_ = std::current_exception();
      return failure;
    }
  }

  bool OpenDocument(const std::string& kind, const std::string& fileName, uint32_t& document);
  bool RunProcess(const std::string& name, const std::string& parameters, qvhost::HostView* view);
  void RemoveUnfinished();
  int Run();
  int Sweep();
  int RunCommand(const std::string& saveBoardAs, uint32_t board, qvhost::CallFaults& faults,
                 uint64_t& calls);
  int SaveLibraries(bool faulted);
  int WriteCopies(const std::vector<std::string>& saved,
                  const std::vector<std::vector<qvhost::OriginShift>>& shifts);
  void ReadBoardReport(uint32_t board);

  Options& options_;
  qvhost::HostEditor editor_;
  qvhost::ProgressLine progress_;
  qvhost::RunSummary summary_;
  RunFailures failures_;
  std::vector<std::string> finished_;  // libraries this run saved whole
  std::exception_ptr pending_;
  std::size_t toBuild_ = 0, built_ = 0;                     // footprints to build, and built so far
  std::optional<qvhost::ReferencePoints> referencePoints_;  // of the board's footprints
  qvhost::HostSession* session_ = nullptr;                  // while Main runs
  bool exitsAtOnce_ = false;
};

void Host::RemoveUnfinished() {
  for (const auto& created : qvhost::CreatedFiles()) {
    if (Listed(finished_, created)) continue;
    std::error_code ec;
    if (!std::filesystem::exists(created, ec)) continue;
    std::filesystem::remove(created, ec);
    std::fprintf(stderr, "quorvel-host: %s: removed, this run created it and did not finish it\n",
                 created.c_str());
  }
}

void Host::InternalFailure(const std::string& what) {
  Fail(qvhost::kInternalError, what);
  RemoveUnfinished();
}

bool Host::OpenDocument(const std::string& kind, const std::string& fileName, uint32_t& document) {
  return Guarded(false, [&] {
    if (!editor_.Bound()) return false;
    // A library file whose creation this host refused (another run holds the name) is not this
    // run's to open: the module then builds into no one's library.
    if (Listed(qvhost::RefusedFiles(), fileName) && !Listed(qvhost::CreatedFiles(), fileName)) {
      Fail(0, fileName + ": not opened, this run did not create it");
      return false;
    }
    std::string openError;
    document = editor_.Open(fileName, openError);
    if (document == 0) {
      Fail(0, openError + " (opening a " + kind + " document)");
      return false;
    }
    return editor_.MakeCurrent(document);
  });
}

bool Host::RunProcess(const std::string& name, const std::string& parameters,
                      qvhost::HostView* view) {
  return Guarded(false, [&] {
    std::string runError;
    if (!editor_.Bound() || view == nullptr) {
      runError = "no PCB editor view to run it on";
    } else if (name == options_.FailProcess) {
      runError = "answered as failed (--fail-process)";
    } else if (editor_.RunProcess(view->Document, name, parameters, runError)) {
      // Each footprint the command builds begins with a new component.
      if (name == "PCB:CreateComponent" && toBuild_ != 0)
        progress_.Update(std::to_string(++built_) + " of " + std::to_string(toBuild_));
      if (referencePoints_) referencePoints_->Note(view->Document, name, parameters);
      return true;
    }
    if (failures_.Processes++ == 0) failures_.Process = name;
    Fail(0, "host process " + name + "(\"" + parameters + "\") failed: " + runError);
    return false;
  });
}

void Host::ReadBoardReport(uint32_t board) {
  std::string text, error;
  if (!editor_.Report(board, text, error))
    throw qvhost::InternalError("the PCB editor gave no report of " + options_.Board + ": " +
                                error);
  gorvath::BoardReport report;
  if (!gorvath::ReadBoardReport(text, report, error))
    throw qvhost::InternalError("the PCB editor's report of " + options_.Board +
                                " cannot be read: " + error);
  summary_.report = std::move(report);
  referencePoints_.emplace(*summary_.report);
}

// Draws and writes what the saved libraries also go to: the KiCad library and the picture.
int Host::WriteCopies(const std::vector<std::string>& saved,
                      const std::vector<std::vector<qvhost::OriginShift>>& shifts) {
  const bool kicadBoard = gorvath::IsKicadBoardFileName(options_.Board);
  const bool kicad = kicadBoard || !options_.KicadLibrary.empty();
  int status = 0;
  std::vector<qvview::Library> libraries;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (!kicad && options_.Svg.empty()) break;
    std::string error;
    qvview::Library& library = libraries.emplace_back();
    if (!qvview::ReadLibrary(saved[i], library, error)) {
      status = Fail(qvhost::kNotWritten, error);
      libraries.pop_back();
      continue;
    }
    if (!kicad) continue;
    std::string folder = options_.KicadLibrary.empty() ? qvhost::KicadLibraryFolderFor(saved[i])
                                                       : options_.KicadLibrary;
    qvhost::KicadLibraryResult result;
    result.path = folder;
    qvhost::KicadWriteNotes notes;
    if (!qvhost::WriteKicadLibrary(*library.document, folder, shifts[i], result.footprints, notes,
                                   error)) {
      status = Fail(qvhost::kNotWritten, error);
      continue;
    }
    result.notWritten = notes.counts;
    Say("KiCad library " + folder + ": " + std::to_string(result.footprints) + " footprint" +
        (result.footprints == 1 ? "" : "s"));
    if (!notes.counts.empty()) Say("Not written to " + folder + ": " + notes.Summary());
    summary_.libraries[summary_.libraries.size() - saved.size() + i].kicad = std::move(result);
  }
  if (options_.Svg.empty()) return status;
  if (libraries.empty()) {
    Fail(0, options_.Svg + ": not drawn, the run saved no library");
    return status;
  }
  std::vector<qvview::SheetSection> sections;
  for (const qvview::Library& l : libraries)
    sections.push_back({std::filesystem::path(l.path).filename().string(), l.footprints});
  std::string error;
  if (!gorvath::WriteTextFile(options_.Svg, qvview::DrawSheet(sections), error))
    return Fail(qvhost::kNotWritten, error);
  summary_.picture = options_.Svg;
  Say("Sheet " + options_.Svg + ": the footprints of " + std::to_string(libraries.size()) +
      " librar" + (libraries.size() == 1 ? "y" : "ies"));
  return status;
}

// Saves the libraries the command made or changed and removes every file the run created and did
// not finish; the exit status so far.
int Host::SaveLibraries(bool faulted) {
  int status = 0;
  const bool kicadBoard = gorvath::IsKicadBoardFileName(options_.Board);
  std::string error;
  std::vector<std::string> saved;
  std::vector<std::vector<qvhost::OriginShift>> shifts;
  for (const auto& document : editor_.Documents()) {
    if (!document.IsLibrary || !document.Changed) continue;
    if (failures_.Processes != 0) continue;  // built with a failed process: not trusted
    if (faulted) continue;  // built while the editor failed calls: not trusted either
    if (Listed(qvhost::RefusedFiles(), document.FileName) &&
        !Listed(qvhost::CreatedFiles(), document.FileName)) {
      // Another program (another host) made the file first: it is not this run's to write.
      status = Fail(qvhost::kNotWritten, document.FileName + ": the library was not created by " +
                                             "this run (its name was taken); not written");
      continue;
    }
    if (!editor_.Save(document.Board, error)) {
      status = Fail(qvhost::kNotWritten, error);
      continue;
    }
    finished_.push_back(document.FileName);
    saved.push_back(document.FileName);
    shifts.push_back(referencePoints_ ? referencePoints_->Of(document.Board)
                                      : std::vector<qvhost::OriginShift>{});
    qvhost::LibraryResult result;
    result.path = document.FileName;
    result.footprints = document.Components;
    result.primitives = document.Primitives;
    std::string text;
    gorvath::BoardReport report;
    if (!editor_.Report(document.Board, text, error) ||
        !gorvath::ReadBoardReport(text, report, error))
      throw qvhost::InternalError("the PCB editor's report of " + document.FileName +
                                  " cannot be had: " + error);
    result.byKind = report.boardPrimitives;
    for (const gorvath::FootprintInfo& f : report.footprints)
      for (std::size_t k = 0; k < result.byKind.size(); ++k)
        result.byKind[k] += f.primitives[k] * static_cast<int64_t>(f.instances.size());
    summary_.libraries.push_back(std::move(result));
    Say("Library " + document.FileName + ": " + std::to_string(document.Components) + " footprint" +
        (document.Components == 1 ? "" : "s") + ", " + std::to_string(document.Primitives) +
        " primitive" + (document.Primitives == 1 ? "" : "s"));
  }
  if (int copies = WriteCopies(saved, shifts); status == 0) status = copies;
  if (kicadBoard && !faulted && failures_.Processes == 0 && summary_.report && !options_.Report)
    Say("Not carried from " + options_.Board + ": " +
        gorvath::KicadUncarried{summary_.report->notCarried}.Summary());
  RemoveUnfinished();
  // A name that was taken counts when the run then made no library of its own.
  if (!qvhost::RefusedFiles().empty() && saved.empty() && status == 0) status = qvhost::kNotWritten;
  if (failures_.Processes != 0) {
    Fail(0, "the command did not finish: host process " + failures_.Process + " failed" +
                (failures_.Processes > 1
                     ? " (" + std::to_string(failures_.Processes) + " process runs failed)"
                     : "") +
                "; no library of this run is saved");
    if (status == 0) status = qvhost::kProcessFailed;
  }
  return status;
}

// One run of the command on an opened board: launched, the board saved when asked, the libraries
// saved or removed; the exit status. `faults` fail editor calls of the command.
int Host::RunCommand(const std::string& saveBoardAs, uint32_t board, qvhost::CallFaults& faults,
                     uint64_t& calls) {
  std::string error;
  if (!session_->CreateServerModule(error)) return Fail(qvhost::kModuleNotLoaded, error);
  session_->GiveIdleTime();
  uint64_t callsBefore = editor_.Bound() ? editor_.CallCount() : 0;
  if (!faults.Empty()) faults.Install(editor_);
  toBuild_ = 0;
  built_ = 0;
  if (summary_.report && options_.Command == "BuildPCBLibrary") {
    for (const gorvath::FootprintInfo& f : summary_.report->footprints)
      toBuild_ += f.built >= 0 ? 1 : 0;
    if (toBuild_ != 0) progress_.Start("Building footprints", "0 of " + std::to_string(toBuild_));
  }
  runStats.CommandStarted();
  int32_t result = session_->LaunchCommand(options_.Command);
  progress_.Clear();
  toBuild_ = 0;
  if (editor_.Bound()) editor_.SetCallFilter(nullptr, nullptr);
  RaisePending();
  calls = editor_.Bound() ? editor_.CallCount() - callsBefore : 0;
  runStats.CommandEnded(calls);
  summary_.commandResult = result;
  summary_.commandSeconds = runStats.CommandSeconds();
  summary_.editorCalls = calls;
  Say(options_.Command + " returned " + std::to_string(result));
  RaiseIfAsked("built");
  int status = 0;
  if (!saveBoardAs.empty() && !editor_.Save(board, saveBoardAs, error))
    status = Fail(qvhost::kNotWritten, error);
  if (editor_.Bound()) {
    editor_.Trace({});
    const bool faulted = faults.FiredCount() != 0;
    if (int saved = SaveLibraries(faulted); status == 0) status = saved;
  }
  if (faults.FiredCount() != 0) {
    std::string fired;
    for (const auto& f : faults.Fired()) fired += (fired.empty() ? "" : ", ") + f;
    uint64_t more = faults.FiredCount() - faults.Fired().size();
    Fail(0, "editor " + fired + " made to fail" +
                (more != 0 ? " and " + std::to_string(more) + " more" : ""));
    if (status == 0) status = qvhost::kCallFailed;
  }
  // After the save: the peak then covers everything the run held.
  runStats.SaveEnded();
  if (options_.Stats) Say(runStats.Line());
  return status;
}

// Every editor call of the command failed in turn, each in a run of its own in this process.
int Host::Sweep() {
  qvhost::SweepRun run = [&](const std::string& boardFile, const std::string& saveBoardAs,
                             uint64_t failCall, const std::function<void(const char*)>& fired,
                             uint64_t& calls, std::vector<std::string>& elsewhere) {
    failures_ = {};
    finished_.clear();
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
    uint32_t board = editor_.Open(boardFile, error);
    if (board == 0) return Fail(qvhost::kBadInput, error);
    editor_.MakeCurrent(board);
    int status = 0;
    if (failCall == qvhost::kNoCommand) {
      if (!editor_.Save(board, saveBoardAs, error)) status = Fail(qvhost::kNotWritten, error);
    } else {
      qvhost::CallFaults faults;
      if (failCall != 0) faults.AddNumber(failCall);
      faults.OnFire = [&](uint64_t, const char* name) { fired(name); };
      status = RunCommand(saveBoardAs, board, faults, calls);
      session_->ReleaseServerModule();
    }
    editor_.CloseAll();
    return status;
  };
  qvhost::FaultSweep sweep(options_.Board, options_.SweepJobs);
  std::string error;
  int status = sweep.Run(run, error);
  if (!error.empty()) Fail(status, error);
  return status;
}

// Runs the command with the editor and module loaded; the libraries are saved before unloading.
int Host::Run() {
  std::string error;
  // Read by the module before it shows its first dialog.
  if (options_.Headless) qv::platform::SetEnvironmentValue("QUORVEL_UI", "headless");
  if (!session_->Load(options_.Paths, error)) return Fail(qvhost::kModuleNotLoaded, error);
  if (session_->Editor() != nullptr && !editor_.Bind(*session_->Editor(), error))
    return Fail(qvhost::kModuleNotLoaded, error);
  if ((options_.Sweep || !options_.FailCalls.Empty()) &&
      (options_.Board.empty() || !editor_.Bound()))
    return Fail(qvhost::kBadInput, "failing editor calls needs a BOARD and the PCB editor");
  if (options_.Sweep) {
    int status = Sweep();
    if (!session_->Unload(error) && status == 0) status = Fail(qvhost::kModuleNotLoaded, error);
    return status;
  }
  uint32_t board = 0;
  if (!options_.Board.empty()) {
    if (!editor_.Bound())
      return Fail(qvhost::kBadInput, options_.Board + ": no PCB editor is loaded to open it");
    double started = qv::platform::MonotonicSeconds();
    progress_.Start("Loading " + Printable(options_.Board), "reading 0%");
    editor_.SetProgress([this](const char* phase, uint64_t done, uint64_t total) {
      progress_.Update(std::string(phase) + " " + Percent(done, total));
    });
    board = editor_.Open(options_.Board, error);
    editor_.SetProgress({});
    progress_.Clear();
    summary_.loadSeconds = qv::platform::MonotonicSeconds() - started;
    if (board == 0) return Fail(qvhost::kBadInput, error);
    editor_.MakeCurrent(board);
    ReadBoardReport(board);
  }
  RaiseIfAsked("loaded");
  if (!options_.SaveBoardAs.empty() && board == 0)
    return Fail(qvhost::kBadInput, "--save-board-as needs a BOARD");
  if (options_.Trace && editor_.Bound())
    editor_.Trace([](const char* line) { std::fprintf(stderr, "%s\n", line); });
  uint64_t calls = 0;
  int status = RunCommand(options_.SaveBoardAs, board, options_.FailCalls, calls);
  RaiseIfAsked("saved");
  if (summary_.report) {
    if (std::string line = qvhost::VariantSummaryLine(*summary_.report); !line.empty()) Say(line);
    if (options_.Report && !options_.Json) {
      std::string text = qvhost::ReportText(*summary_.report, options_.Board);
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
  }
  // Everything is saved and told: the editor's documents need not be freed one object at a time
  // when the process is about to end (main ends it at once). A build whose leak check runs at the
  // ordinary end frees them, so that the check still sees what the editor and module hold.
  exitsAtOnce_ = !qv::platform::kLeakCheckedBuild;
  bool unloaded = exitsAtOnce_ ? session_->UnloadLeavingEditor(error) : session_->Unload(error);
  if (!unloaded && status == 0) status = Fail(qvhost::kModuleNotLoaded, error);
  return status;
}

int Host::Main() {
  // Without an editor module beside the host the module runs with its editor functions unbound.
  if (!options_.Paths.Editor.empty() && !qv::platform::FileExists(options_.Paths.Editor) &&
      options_.Paths.Editor == qvhost::DefaultSessionPaths().Editor)
    options_.Paths.Editor.clear();

  qvhost::HostServices services;
  services.OpenDocument = [this](const std::string& kind, const std::string& fileName,
                                 uint32_t& document) {
    return OpenDocument(kind, fileName, document);
  };
  services.RunProcess = [this](const std::string& name, const std::string& parameters,
                               qvhost::HostView* view) {
    return RunProcess(name, parameters, view);
  };
  qvhost::HostClient client(services);
  qvhost::SetExportedClient(&client);
  qvhost::SetExportedEditor(&editor_);
  // Taken back on every way out, also when the run raises.
  struct Exported {
    ~Exported() {
      qvhost::SetExportedEditor(nullptr);
      qvhost::SetExportedClient(nullptr);
    }
  } exported;
  qvhost::HostSession session(client);
  session_ = &session;
  struct Forget {
    qvhost::HostSession*& session;
    ~Forget() { session = nullptr; }
  } forget{session_};
  return Run();
}

}  // namespace

int main(int argc, char** argv) {
  const double started = qv::platform::MonotonicSeconds();
  Options options;
  std::string error;
  // Asked for in any place of the command line, the summary tells of a bad one too.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--json") options.Json = true;
  if (!qvhost::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "quorvel-host: %s\n\n%s", error.c_str(), qvhost::Usage().c_str());
    if (options.Json) {
      qvhost::RunSummary summary;
      summary.command = options.Command;
      summary.board = options.Board;
      summary.errors.push_back(error);
      summary.exitStatus = qvhost::kBadInput;
      std::printf("%s\n", qvhost::SummaryJson(summary).c_str());
    }
    return qvhost::kBadInput;
  }
  if (options.Help) {
    std::string usage = qvhost::Usage();
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return qvhost::kSuccess;
  }
  Host host(options);
  int status = qvhost::RunGuarded([&] { return host.Main(); },
                                  [&](const std::string& what) { host.InternalFailure(what); });
  if (options.Json) {
    qvhost::RunSummary& summary = host.Summary();
    summary.exitStatus = status;
    summary.totalSeconds = qv::platform::MonotonicSeconds() - started;
    summary.peakMemoryBytes = qv::platform::PeakMemoryBytes();
    std::string json = qvhost::SummaryJson(summary);
    std::printf("%s\n", json.c_str());
  }
  std::fflush(stdout);
  if (host.ExitsAtOnce()) qv::platform::ExitAtOnce(status);
  return status;
}
