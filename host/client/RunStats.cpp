// What --stats reports: the time of a run phase by phase.
#include "host/client/RunStats.h"

#include <cstdio>

#include "platform/System.h"

namespace qvhost {

RunStats::Mark RunStats::Now() {
  return {qv::platform::MonotonicSeconds(), qv::platform::ProcessCpuSeconds()};
}

// Cpu starts at 0 so that the load phase's processor time is the whole process's so far; all marks
// equal start_, so phases not reached yet read 0.
RunStats::RunStats() : start_{qv::platform::MonotonicSeconds(), 0.0} {
  commandStart_ = commandEnd_ = saveEnd_ = start_;
}

void RunStats::CommandStarted() {
  // The later marks move too, so a run whose command never ends shows 0 for command and save
  // rather than a negative span.
  commandStart_ = commandEnd_ = saveEnd_ = Now();
}

void RunStats::CommandEnded(uint64_t editorCalls) {
  commandEnd_ = saveEnd_ = Now();
  calls_ = editorCalls;
}

void RunStats::SaveEnded() {
  saveEnd_ = Now();
  // Without SaveEnded the peak memory stays 0.
  peakBytes_ = qv::platform::PeakMemoryBytes();
}

std::string RunStats::Line() const {
  char line[512];
  std::snprintf(line, sizeof line,
                "Stats: load %.6f s, command %.6f s, save %.6f s; processor time load %.6f s, "
                "command %.6f s, save %.6f s; editor calls %llu; peak memory %llu KiB",
                commandStart_.Wall - start_.Wall, commandEnd_.Wall - commandStart_.Wall,
                saveEnd_.Wall - commandEnd_.Wall, commandStart_.Cpu - start_.Cpu,
                commandEnd_.Cpu - commandStart_.Cpu, saveEnd_.Cpu - commandEnd_.Cpu,
                static_cast<unsigned long long>(calls_),
                static_cast<unsigned long long>(peakBytes_ / 1024));
  return line;
}

}  // namespace qvhost
