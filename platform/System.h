#pragma once
// The operating system itself: its version, clocks, memory use, environment and processes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::platform {

struct OsVersion {
  int Major = 0;
  int Minor = 0;
};

// The operating system's version as it reports it. Linux reports itself as version 10.0: a
// present-day desktop, so the themed look that a newer system gets is chosen there too.
OsVersion OperatingSystemVersion();

// The most memory the process has held at once so far (resident set / peak working set), in bytes.
uint64_t PeakMemoryBytes();
// Seconds on a steady clock, for measuring durations.
double MonotonicSeconds();
// Processor time the process has used so far, in user and in system (kernel) mode together, in
// seconds. On a shared machine it tells the work done where the wall clock also counts waiting.
double ProcessCpuSeconds();

// Sets a variable of the process's environment, seen by modules loaded afterwards.
void SetEnvironmentValue(const std::string& name, const std::string& value);

// Copies of the running process, for running many variants of one run from the point where they
// part (the stand-in host's sweep of editor faults). Offered on Linux only.
bool ForkSupported();
// Splits the process: the copy's id in this process, 0 in the copy, -1 when it cannot be done.
int ForkProcess();
struct ProcessEnd {
  bool Exited = false;  // ended by exiting, with Status; else killed by Signal
  int Status = 0;
  int Signal = 0;
};
// Waits until the copy `id` ends.
ProcessEnd WaitForProcess(int id);
// What a copy used over its whole life, read from the system once it ended: processor time and the
// most memory it held at once (its peak resident set, whatever program it ran).
struct ProcessUsage {
  double UserSeconds = 0;
  double SystemSeconds = 0;
  uint64_t PeakBytes = 0;
};
// Waits until the copy `id` ends, and tells what it used.
ProcessEnd WaitForProcess(int id, ProcessUsage& usage);
// In a copy made by ForkProcess: runs the program args[0] (looked up in PATH when it names no
// folder) with `args` in place of the copy. Returns only when it cannot, with errno's text.
std::string ReplaceWithProgram(const std::vector<std::string>& args);
// Waits until any copy ends; its id (-1 when there is none) and how it ended.
std::pair<int, ProcessEnd> WaitForAnyProcess();
// Sends standard output (1) or standard error (2) to the file `path`, replaced; false on failure.
bool RedirectStandardStream(int stream, const std::string& path);

// True in a build checked by the address sanitizer, whose leak check runs when the process ends
// the ordinary way: such a build must free what it holds rather than leave it to the system.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLeakCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kLeakCheckedBuild = true;
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif

// Ends the process at once with `status` once the standard streams are flushed: no destructor,
// exit handler or module unload runs, so ending costs the same however much memory the process
// holds. Only for a program that has closed every file it wrote.
[[noreturn]] void ExitAtOnce(int status);

}  // namespace qv::platform
