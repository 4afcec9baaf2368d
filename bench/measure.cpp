// quorvel-measure: runs a program as its own child and, once it ended, tells what the whole
// process used, read from the system: its processor time and its true peak memory (the most it
// held at once, over everything it did up to its end). The benchmark (bench/bench.py) starts
// every measured run through it: a process started straight from the benchmark's interpreter
// would carry the interpreter's memory into its own peak.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/System.h"

namespace {

constexpr std::string_view Usage =
    "Usage: quorvel-measure RESULT PROGRAM [ARGUMENTS...]\n"
    "\n"
    "Runs PROGRAM with its ARGUMENTS (standard streams shared) and writes to the file RESULT\n"
    "first \"pid N\" (the program's process id, as soon as it runs), then, once it ended,\n"
    "\"exit S signal G user U system Y peak B\": its exit status (or the signal that ended it),\n"
    "its processor time in user and system mode (seconds) and its peak resident memory (bytes).\n"
    "Exits with the program's status (128 + the signal, when a signal ended it).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fwrite(Usage.data(), 1, Usage.size(), stdout);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "quorvel-measure: a RESULT file and a PROGRAM are needed\n\n%.*s",
                 static_cast<int>(Usage.size()), Usage.data());
    return 125;
  }
  if (!qv::platform::ForkSupported()) {
    std::fprintf(stderr, "quorvel-measure: not offered on this system\n");
    return 125;
  }
  std::FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr) {
    std::fprintf(stderr, "quorvel-measure: cannot write %s\n", argv[1]);
    return 125;
  }
  std::vector<std::string> program(argv + 2, argv + argc);
  std::fflush(stdout);
  const int child = qv::platform::ForkProcess();
  if (child < 0) {
    std::fprintf(stderr, "quorvel-measure: cannot start %s\n", argv[2]);
    return 125;
  }
  if (child == 0) {
    const std::string error = qv::platform::ReplaceWithProgram(program);
    std::fprintf(stderr, "quorvel-measure: cannot run %s: %s\n", argv[2], error.c_str());
    std::fflush(stderr);
    std::_Exit(127);
  }
  std::fprintf(result, "pid %d\n", child);
  std::fflush(result);
  qv::platform::ProcessUsage usage;
  const qv::platform::ProcessEnd end = qv::platform::WaitForProcess(child, usage);
  std::fprintf(result, "exit %d signal %d user %.6f system %.6f peak %llu\n", end.Status,
               end.Signal, usage.UserSeconds, usage.SystemSeconds,
               static_cast<unsigned long long>(usage.PeakBytes));
  const bool written = std::fclose(result) == 0;
  if (!written) std::fprintf(stderr, "quorvel-measure: cannot write %s\n", argv[1]);
  if (!end.Exited) return 128 + end.Signal;
  return written ? end.Status : 125;
}
