#pragma once
// How far a long piece of the editor's work has come (reading a board file, converting it as read),
// for a host that shows it. The host sets one sink; the readers report through a Progress object,
// which calls the sink only when the work has moved on by a thousandth or more, so a reader may
// tell it every line at the cost of one comparison.
#include <cstdint>
#include <limits>

namespace gorvath {

// Receives the phase ("reading"), the work done and the whole work, in the phase's own units
// (bytes). Called with done == total when a phase ends.
using ProgressSink = void (*)(const char* phase, uint64_t done, uint64_t total, void* context);

// Sets the sink for every later report; null ends reporting.
void SetProgressSink(ProgressSink sink, void* context);

class Progress {
 public:
  Progress(const char* phase, uint64_t total);
  // Reports the end of the phase, also when the work stopped early (a refused file).
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Update(uint64_t done) {
    if (done >= next_) Report(done);
  }

 private:
  void Report(uint64_t done);

  const char* phase_;
  uint64_t total_;
  uint64_t step_;
  uint64_t next_ = std::numeric_limits<uint64_t>::max();  // none: no sink, nothing to report
  uint64_t reported_ = 0;                                 // the last work done reported
};

}  // namespace gorvath
