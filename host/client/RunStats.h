#pragma once
// What --stats reports of a run: where the time went, phase by phase (loading the editor, the
// board and the module; the command; saving the libraries), on the wall clock and in processor
// time, the editor calls of the command, and the most memory the process held over the whole run,
// save included.
#include <cstdint>
#include <string>

namespace qvhost {

class RunStats {
 public:
  // Starts the first phase, loading, now; its processor time counts from the process's start.
  RunStats();

  void CommandStarted();
  void CommandEnded(uint64_t editorCalls);
  // Ends the save, the last phase; the peak memory is read here, after everything the run held.
  void SaveEnded();

  double CommandSeconds() const { return commandEnd_.Wall - commandStart_.Wall; }
  // One line: "Stats: load A s, command B s, save C s; processor time load D s, command E s,
  // save F s; editor calls N; peak memory K KiB".
  std::string Line() const;

 private:
  struct Mark {
    double Wall = 0;
    double Cpu = 0;
  };
  static Mark Now();

  Mark start_;
  Mark commandStart_;
  Mark commandEnd_;
  Mark saveEnd_;
  uint64_t calls_ = 0;
  uint64_t peakBytes_ = 0;
};

}  // namespace qvhost
