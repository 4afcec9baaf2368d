// The operating system's version, clocks, environment and processes on Linux.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/Path.h"
#include "platform/System.h"

namespace qv::platform {

OsVersion OperatingSystemVersion() {
  return {10, 0};
}

// The process's own peak resident size; 0 when getrusage fails, which a caller cannot tell apart
// from no data.
uint64_t PeakMemoryBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // reported in KiB
}

// Seconds since the steady clock's unspecified epoch, so only the difference of two readings means
// anything.
double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

bool ForkSupported() {
  return true;
}

int ForkProcess() {
  return static_cast<int>(::fork());
}

// waitpid is retried when a signal interrupts it; any other failure is reported as an exit with
// code -1. A child ended by a signal is reported as not exited, with its signal number.
ProcessEnd WaitForProcess(int id) {
  int status = 0;
  while (::waitpid(id, &status, 0) < 0)
    if (errno != EINTR) return {true, -1, 0};
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

ProcessEnd WaitForProcess(int id, ProcessUsage& usage) {
  int status = 0;
  rusage used{};
  // wait4 returns the finished child's own resource usage along with its status; usage is left
  // untouched when waiting fails.
  while (::wait4(id, &status, 0, &used) < 0)
    if (errno != EINTR) return {true, -1, 0};
  usage.UserSeconds = static_cast<double>(used.ru_utime.tv_sec) + used.ru_utime.tv_usec * 1e-6;
  usage.SystemSeconds = static_cast<double>(used.ru_stime.tv_sec) + used.ru_stime.tv_usec * 1e-6;
  usage.PeakBytes = static_cast<uint64_t>(used.ru_maxrss) * 1024;  // reported in KiB
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

std::string ReplaceWithProgram(const std::vector<std::string>& args) {
  if (args.empty()) return "no program named";
  std::vector<char*> argv;
  // The pointers point into the strings of args, which must stay alive until execvp runs.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  // execvp returns only when it failed, so errno here names why the program could not be started.
  return std::strerror(errno);
}

std::pair<int, ProcessEnd> WaitForAnyProcess() {
  int status = 0;
  pid_t id;
  // -1 waits for whichever child ends first; the returned id tells which one it was.
  while ((id = ::waitpid(-1, &status, 0)) < 0)
    if (errno != EINTR) return {-1, {true, -1, 0}};
  if (WIFEXITED(status)) return {id, {true, WEXITSTATUS(status), 0}};
  return {id, {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0}};
}

bool RedirectStandardStream(int stream, const std::string& path) {
  if (stream != 1 && stream != 2) return false;
  // O_NOFOLLOW refuses a symbolic link at the path and O_TRUNC empties an existing file. The copy
  // dup2 makes does not inherit close-on-exec, so the redirected stream survives a later exec.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::dup2(fd, stream) >= 0;
  ::close(fd);
  return ok;
}

// _exit skips stdio flushing, atexit handlers and static destructors, so the C++ and C buffers are
// flushed first to keep output already written.
void ExitAtOnce(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace qv::platform
