// Fault injection: editor calls failed in turn, each run checked for a whole board and library.
#include "host/client/FaultSweep.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/Files.h"
#include "platform/System.h"

namespace qvhost {

namespace fs = std::filesystem;

namespace {
// Gives the text kept in fired_: call number 12 with name N becomes "call 12 (N)".
std::string Describe(uint64_t k, const char* name) {
  return "call " + std::to_string(k) + " (" + name + ")";
}

// Bytes of a file; empty when it cannot be read.
std::string Contents(const std::string& path) {
  // Any failure to read, such as a missing file, gives empty bytes, so callers treat a missing
  // file and an empty one alike.
  try {
    return qv::platform::ReadRegularFileBytes(path);
  } catch (const std::exception&) {
    return {};
  }
}

bool IsLibraryName(const fs::path& path) {
  // extension() keeps the dot, and only ASCII A to Z are lowered, so ".PcbLib" and ".PCBLIB" both
  // match.
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".pcblib";
}

int Footprints(std::string_view text) {
  int n = 0;
  // Counts each "component" that follows a newline; `at` moves one past each match so the search
  // goes on. "x\ncomponent a\ncomponent b" gives 2.
  for (std::size_t at = 0; (at = text.find("\ncomponent", at)) != std::string_view::npos; ++at) ++n;
  return n;
}

std::string Shortened(std::string_view line) {
  // A line longer than 100 characters keeps its first 100 and gains "...".
  if (line.size() > 100) return std::string(line.substr(0, 100)) + "...";
  return std::string(line);
}

// The first line where two texts differ, shown both ways.
std::string FirstDifference(std::string_view a, std::string_view b) {
  // Walks the common prefix and counts newlines, so `line` is 1-based and `start` is the offset
  // where the differing line begins in both texts.
  std::size_t at = 0, line = 1, start = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') {
      ++line;
      start = at + 1;
    }
    ++at;
  }
  // Both texts agree up to `at`, so the same `start` frames the differing line in each; that line
  // ends at the next newline or at the text's end.
  auto lineOf = [&](std::string_view t) {
    std::size_t end = t.find('\n', start);
    return Shortened(
        t.substr(start, end == std::string_view::npos ? t.size() - start : end - start));
  };
  return "line " + std::to_string(line) + " '" + lineOf(a) + "' became '" + lineOf(b) + "'";
}

// The regular files of a folder with their bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // The error_code overloads do not throw, so an unreadable folder or entry just leaves fewer
  // files. The keys are path strings as directory_iterator forms them, and Restore and Judge look
  // them up the same way.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) files[entry.path().string()] = Contents(entry.path().string());
  return files;
}

// Puts a folder back as a snapshot holds it.
void Restore(const std::string& folder, const std::map<std::string, std::string>& snapshot) {
  std::error_code ec;
  // Paths are gathered first and removed after the loop, so the folder is not changed while it is
  // being iterated. remove_all also takes away folders that a run made.
  std::vector<fs::path> extra;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (snapshot.count(entry.path().string()) == 0) extra.push_back(entry.path());
  for (const auto& path : extra) fs::remove_all(path, ec);
  for (const auto& [path, bytes] : snapshot) {
    // Files already equal to the snapshot are left alone; changed or deleted ones are rewritten. A
    // failed write is printed and the sweep goes on.
    if (fs::is_regular_file(path, ec) && Contents(path) == bytes) continue;
    try {
      qv::platform::WriteFileReplacing(path, bytes);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quorvel-host: sweep: %s\n", e.what());
    }
  }
}

// What a sanitizer or the system said when a worker died: the report's first lines.
std::string DeathReport(const std::string& output) {
  // Marks are tried in this list's order, so the first listed mark present wins, not the one
  // earliest in the output.
  for (std::string_view mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                "runtime error:", "ERROR: UndefinedBehaviorSanitizer"}) {
    std::size_t at = output.find(mark);
    if (at == std::string::npos) continue;
    std::size_t start = output.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::string report = "sanitizer report: ";
    std::istringstream lines(output.substr(start));
    std::string line;
    for (int n = 0; n < 4 && std::getline(lines, line); ++n) {
      // The line holding the mark always comes first. Of the next three lines, only those starting
      // with four spaces and '#' (stack frames) are added, each joined with " | ".
      if (n > 0 && line.find("    #") != 0) continue;
      report += (n > 0 ? " | " : "") + Shortened(line);
    }
    return report;
  }
  return {};
}

// Judges what one run left in its folder.
class Judge {
 public:
  // `before` is the canonical saved board, which every run's saved board at `after` must equal;
  // `initial` is the folder before any run, used to tell new or changed libraries apart.
  Judge(std::string folder, std::string after, std::string before,
        std::map<std::string, std::string> initial)
      : folder_(std::move(folder)),
        after_(std::move(after)),
        before_(std::move(before)),
        initial_(std::move(initial)) {}

  // The run's problems, empty when it kept every rule. The first judged run is the fault-free
  // one: its library becomes the one every other run must match.
  std::string Run(int status) {
    std::string problem;
    std::error_code ec;
    if (!fs::is_regular_file(after_, ec))
      problem = "the board was not saved afterwards";
    else if (std::string after = Contents(after_); after != before_)
      problem = "source board changed: " + FirstDifference(before_, after);
    std::string library = Library(status);
    // The board problem and the library problem are both reported, joined by "; ".
    if (!problem.empty() && !library.empty()) problem += "; ";
    return problem + library;
  }

 private:
  std::string Library(int status) {
    // The libraries of this run: new files, or files it changed.
    std::error_code ec;
    std::vector<std::pair<std::string, std::string>> libraries;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
      if (!IsLibraryName(entry.path()) || !entry.is_regular_file(ec)) continue;
      std::string path = entry.path().string();
      std::string bytes = Contents(path);
      auto old = initial_.find(path);
      // Only .pcblib files that are new, or whose bytes differ from initial_, count as this run's
      // libraries.
      if (old == initial_.end() || old->second != bytes) libraries.emplace_back(path, bytes);
    }
    // judged_ flips on the first call only, so that run alone can set name_ and reference_.
    bool first = !judged_;
    judged_ = true;
    if (libraries.empty()) {
      if (first) return "the fault-free run wrote no library";
      // A run that failed and wrote no library keeps the rules; only exit status 0 with no library
      // is a problem.
      return status == 0 ? "no library, but exit status 0" : std::string();
    }
    if (libraries.size() > 1)
      return std::to_string(libraries.size()) + " libraries written (" + libraries[0].first + ", " +
             libraries[1].first + ")";
    const auto& [path, bytes] = libraries.front();
    if (first) {
      name_ = path;
      // The fault-free run's library becomes the reference; a nonzero status from that run is
      // itself reported.
      reference_ = bytes;
      return status == 0 ? std::string()
                         : "the fault-free run ended with exit status " + std::to_string(status);
    }
    if (path != name_) return "library written as " + path + " instead of " + name_;
    if (bytes == reference_) return {};
    // When the path matches but the bytes do not, the footprint counts of both are given, followed
    // by the first differing line.
    return "library not whole: " + std::to_string(Footprints(bytes)) + " footprints where " +
           std::to_string(Footprints(reference_)) + " belong; " +
           FirstDifference(reference_, bytes);
  }

  std::string folder_, after_, before_;
  std::map<std::string, std::string> initial_;
  bool judged_ = false;
  std::string name_, reference_;
};

// One line of a worker's log.
void Log(FILE* log, const std::string& line) {
  std::fputs((line + "\n").c_str(), log);
  // Flushing after each line means that a worker which dies mid-run still leaves every earlier
  // line for the parent to read.
  std::fflush(log);
}
}  // namespace

void CallFaults::Install(const HostEditor& editor) {
  base_ = editor.CallCount();
  editor.SetCallFilter(&CallFaults::Filter, this);
}

int32_t CallFaults::Filter(uint64_t call, const char* name, void* self) {
  auto& faults = *static_cast<CallFaults*>(self);
  uint64_t k = call - faults.base_;
  // A call is made to fail when its number counted from base_ is listed in numbers_, or its name
  // is listed in names_.
  if (faults.numbers_.count(k) == 0 &&
      faults.names_.find(std::string_view(name)) == faults.names_.end())
    return 0;
  // firedCount_ counts every firing, but only the first five descriptions are kept.
  if (++faults.firedCount_ <= 5) faults.fired_.push_back(Describe(k, name));
  if (faults.OnFire) faults.OnFire(k, name);
  return 1;
}

FaultSweep::FaultSweep(std::string board, int jobs)
    : board_(fs::absolute(board).lexically_normal().string()), jobs_(jobs) {}

void FaultSweep::Work(const Worker& w, int job, uint64_t first, const SweepRun& run) {
  // This runs in the forked child; its output goes to the Output file, which DeathReport searches
  // if the worker dies.
  qv::platform::RedirectStandardStream(1, w.Output);
  qv::platform::RedirectStandardStream(2, w.Output);
  FILE* log = std::fopen(w.Log.c_str(), "a");
  // Ends at once with status 1 and no "end" line, which the parent reports as a death.
  if (log == nullptr) std::_Exit(1);
  auto fired = [&](const char* name) { Log(log, std::string("fired ") + name); };
  // The board's canonical form: the board saved as the editor reads it, before any run.
  std::map<std::string, std::string> initial = Snapshot(w.Folder);
  uint64_t calls = 0;
  std::vector<std::string> elsewhere;
  // Files written beside the board only: a run that writes elsewhere breaks a rule.
  auto judged = [&](Judge& judge, int status) {
    std::string problem = judge.Run(status);
    for (const auto& file : elsewhere)
      problem += (problem.empty() ? "" : "; ") + std::string("created ") + file +
                 ", outside the board's folder";
    return problem;
  };
  // With kNoCommand, the run's saved board gives `before`. If that fails, call 0 is logged as
  // broken and the protocol lines let the parent count the worker as ended.
  int status = run(w.Board, w.After, kNoCommand, fired, calls, elsewhere);
  std::string before = Contents(w.After);
  if (status != 0 || before.empty()) {
    Log(log, "broke 0 - " + std::to_string(status) + " the board cannot be saved as it was read");
    Log(log, "calls 0");
    Log(log, "end");
    std::exit(0);
  }
  Restore(w.Folder, initial);
  Judge judge(w.Folder, w.After, before, initial);
  // Command 0 fails no call. This run's count in `calls` sets the range that is swept.
  status = run(w.Board, w.After, 0, fired, calls, elsewhere);
  // Every worker makes the fault-free run; the first, on its first start, reports it.
  bool reports = job == 0 && first == 1;
  if (std::string problem = judged(judge, status); !problem.empty() && reports)
    Log(log, "broke 0 - " + std::to_string(status) + " " + problem);
  Restore(w.Folder, initial);
  Log(log, "calls " + std::to_string(calls));
  // Each job takes every jobs_-th call from `first`: with 3 jobs and 10 calls, job 0 runs 1, 4, 7
  // and 10.
  for (uint64_t k = first; k <= calls; k += static_cast<uint64_t>(jobs_)) {
    // Logged before the run, so a worker that dies shows the parent which call it was on.
    Log(log, "start " + std::to_string(k));
    uint64_t made = 0;
    status = run(w.Board, w.After, k, fired, made, elsewhere);
    if (std::string problem = judged(judge, status); !problem.empty())
      Log(log, "broke " + std::to_string(k) + " - " + std::to_string(status) + " " + problem);
    Restore(w.Folder, initial);
  }
  Log(log, "end");
  std::fclose(log);
  // std::exit keeps the forked child from ever returning into the parent's loop.
  std::exit(0);
}

int FaultSweep::Run(const SweepRun& run, std::string& error) {
  if (!qv::platform::ForkSupported()) {
    error = "--sweep-calls needs a system that can split a process (Linux)";
    return 1;
  }
  double started = qv::platform::MonotonicSeconds();
  fs::path board(board_);
  std::string bytes;
  try {
    bytes = qv::platform::ReadRegularFileBytes(board_);
  } catch (const std::exception& e) {
    error = e.what();
    return 1;
  }
  std::vector<Worker> workers(static_cast<std::size_t>(jobs_));
  for (int j = 0; j < jobs_; ++j) {
    Worker& w = workers[static_cast<std::size_t>(j)];
    // A board /b/x.PcbDoc with 2 jobs uses /b/x.sweep1 and /b/x.sweep2, with x.sweep1.log and
    // x.sweep1.output beside them. Leftovers of these names are removed first.
    fs::path folder =
        board.parent_path() / (board.stem().string() + ".sweep" + std::to_string(j + 1));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(folder.string() + ".log", ec);
    if (!fs::create_directory(folder, ec)) {
      error = folder.string() + ": cannot be made (" + ec.message() + ")";
      return 1;
    }
    w.Folder = folder.string();
    w.Board = (folder / board.filename()).string();
    w.After = (folder / (board.stem().string() + ".after.PcbDoc")).string();
    // Beside the folder, which every run puts back as it was.
    w.Log = folder.string() + ".log";
    w.Output = folder.string() + ".output";
    try {
      qv::platform::WriteFileReplacing(w.Board, bytes);
    } catch (const std::exception& e) {
      error = e.what();
      return 1;
    }
  }

  struct Finding {
    uint64_t Call;
    std::string Name, Problem;
    int Status;
  };
  std::vector<Finding> findings;
  uint64_t calls = 0, swept = 0;
  std::map<int, int> running;  // process id -> job
  auto start = [&](int j, uint64_t first) {
    // Buffers are flushed before forking so that output still buffered is not written twice, once
    // by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    int id = qv::platform::ForkProcess();
    if (id == 0) Work(workers[static_cast<std::size_t>(j)], j, first, run);
    if (id > 0) running[id] = j;
    return id > 0;
  };
  for (int j = 0; j < jobs_; ++j)
    if (!start(j, static_cast<uint64_t>(j + 1))) {
      error = "a sweep worker could not be started";
      return 1;
    }
  std::vector<std::size_t> readUpTo(workers.size(), 0);
  while (!running.empty()) {
    // Ids that are not in `running` are skipped.
    auto [id, end] = qv::platform::WaitForAnyProcess();
    auto found = running.find(id);
    if (found == running.end()) continue;
    int j = found->second;
    running.erase(found);
    const Worker& w = workers[static_cast<std::size_t>(j)];
    std::string log = Contents(w.Log);
    // A restarted worker appends to the same log, so readUpTo makes each reading parse only what
    // was written since the last one.
    std::istringstream lines(log.substr(readUpTo[static_cast<std::size_t>(j)]));
    readUpTo[static_cast<std::size_t>(j)] = log.size();
    std::string line, name;
    uint64_t current = 0;
    bool ended = false;
    while (std::getline(lines, line)) {
      if (line.rfind("calls ", 0) == 0) {
        calls = std::strtoull(line.c_str() + 6, nullptr, 10);
      } else if (line.rfind("start ", 0) == 0) {
        current = std::strtoull(line.c_str() + 6, nullptr, 10);
        // The name stays "?" until a "fired" line names the call that failed in this run.
        name = "?";
        ++swept;
      } else if (line.rfind("fired ", 0) == 0) {
        name = line.substr(6);
      } else if (line.rfind("broke ", 0) == 0) {
        std::istringstream f(line.substr(6));
        Finding finding;
        std::string dash;
        // Parses "broke k - status problem": `dash` takes the "-", and the rest of the line, less
        // its leading space, is the problem.
        f >> finding.Call >> dash >> finding.Status;
        std::getline(f, finding.Problem);
        if (!finding.Problem.empty() && finding.Problem[0] == ' ') finding.Problem.erase(0, 1);
        finding.Name = finding.Call == 0 ? "no call failed" : name;
        findings.push_back(finding);
      } else if (line == "end") {
        ended = true;
      }
    }
    // A worker that wrote "end" and exited with 0 needs no report.
    if (ended && end.Exited && end.Status == 0) continue;
    // The worker died: in the run it had started, or (no run started) before or after them all.
    std::string report = DeathReport(Contents(w.Output));
    if (report.empty())
      report = end.Exited ? "the run ended the host with exit status " + std::to_string(end.Status)
                          : "crashed (signal " + std::to_string(end.Signal) + ")";
    // A report after the last run (a leak found at exit) belongs to no one run.
    if (ended)
      findings.push_back({0, "the worker's end, after its runs", report, -1});
    else
      findings.push_back({current, current == 0 ? "-" : name, report, -1});
    // A worker that died inside a run is restarted at the next call of its stride, current+jobs_,
    // while that is within calls. The call it died on is not run again.
    if (current != 0 && !ended && current + static_cast<uint64_t>(jobs_) <= calls &&
        !start(j, current + static_cast<uint64_t>(jobs_))) {
      error = "a sweep worker could not be started again";
      return 1;
    }
  }
  // The folders, logs and outputs of all workers are removed, whatever was found.
  for (const Worker& w : workers) {
    std::error_code ec;
    fs::remove_all(w.Folder, ec);
    fs::remove(w.Log, ec);
    fs::remove(w.Output, ec);
  }
  std::printf(
      "Sweep: %llu editor calls, each made to fail in turn (%llu runs, %d jobs): %zu "
      "broke a rule, %.1f s\n",
      static_cast<unsigned long long>(calls), static_cast<unsigned long long>(swept), jobs_,
      findings.size(), qv::platform::MonotonicSeconds() - started);
  for (const Finding& f : findings)
    std::printf("call %llu (%s): %s; exit status %d\n", static_cast<unsigned long long>(f.Call),
                f.Name.c_str(), f.Problem.c_str(), f.Status);
  // 6 is kSweepFinding.
  return findings.empty() ? 0 : 6;
}

}  // namespace qvhost
