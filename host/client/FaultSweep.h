#pragma once
// Faults injected into the stand-in editor: chosen editor calls answer their failure value without
// acting (--fail-call), or every call of the command is failed in turn, one run per call, and what
// each run leaves behind is checked (--sweep-calls).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/client/HostEditor.h"

namespace qvhost {

// The calls that --fail-call names: by number (counted from the command's start, from 1) or by
// name (every call of that name).
class CallFaults {
 public:
  void AddNumber(uint64_t k) { numbers_.insert(k); }
  void AddName(std::string name) { names_.insert(std::move(name)); }
  bool Empty() const { return numbers_.empty() && names_.empty(); }
  void Clear() { *this = CallFaults(); }

  // Installs the filter; calls are counted from the editor's present call count.
  void Install(const HostEditor& editor);
  // The calls that were made to fail, in order, the first few: "call 12 (PcbApi_QueryPad)".
  const std::vector<std::string>& Fired() const { return fired_; }
  uint64_t FiredCount() const { return firedCount_; }
  // Called at each call made to fail, with its number and name.
  std::function<void(uint64_t, const char*)> OnFire;

 private:
  static int32_t Filter(uint64_t call, const char* name, void* self);

  std::set<uint64_t> numbers_;
  std::set<std::string, std::less<>> names_;
  uint64_t base_ = 0;
  uint64_t firedCount_ = 0;
  std::vector<std::string> fired_;
};

// One run of the command as the sweep asks for it: on `board`, saving the board afterwards to
// `saveBoardAs`, with editor call `failCall` failed (0: none; kNoCommand: only open the board and
// save it, without running the command), calling `fired` with the name of the call made to fail.
// Answers the run's exit status, sets `calls` to the editor calls the command made and
// `elsewhere` to the files it created outside the board's folder (removed again).
constexpr uint64_t kNoCommand = ~uint64_t{0};
using SweepRun = std::function<int(const std::string& board, const std::string& saveBoardAs,
                                   uint64_t failCall, const std::function<void(const char*)>& fired,
                                   uint64_t& calls, std::vector<std::string>& elsewhere)>;

// Fails every editor call of one command run in turn. Each of `jobs` workers (a copy of this
// process) works in a folder of its own beside the board, holding a copy of it: it keeps the
// board's canonical form, makes a fault-free run for the library every other run must match, and
// then runs the command once for each of its calls (k = j, j + jobs, ...) with that call failed,
// checks what the run left and puts the folder back as it was. A worker that dies (a crash, a
// sanitizer report) is reported for the call it was running and started again after it.
class FaultSweep {
 public:
  FaultSweep(std::string board, int jobs);
  // Runs the sweep; prints what was swept and every run that broke a rule. 0 when none did, 6
  // when one did, 1 when the sweep could not be made (with `error` set).
  int Run(const SweepRun& run, std::string& error);

 private:
  struct Worker {
    std::string Folder, Board, After, Log, Output;
  };
  // The worker's part of the sweep from call `first` on; ends the process.
  [[noreturn]] void Work(const Worker& w, int job, uint64_t first, const SweepRun& run);

  std::string board_;
  int jobs_;
};

}  // namespace qvhost
