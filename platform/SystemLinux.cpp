#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/Path.h"
#include "platform/System.h"

namespace qv::platform {

OsVersion OperatingSystemVersion() {
  return {10, 0};
}

uint64_t PeakMemoryBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // reported in KiB
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string_view DirectorySeparators() {
  return "/";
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

ProcessEnd WaitForProcess(int id) {
  int status = 0;
  while (::waitpid(id, &status, 0) < 0)
    if (errno != EINTR) return {true, -1, 0};
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

std::pair<int, ProcessEnd> WaitForAnyProcess() {
  int status = 0;
  pid_t id;
  while ((id = ::waitpid(-1, &status, 0)) < 0)
    if (errno != EINTR) return {-1, {true, -1, 0}};
  if (WIFEXITED(status)) return {id, {true, WEXITSTATUS(status), 0}};
  return {id, {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0}};
}

bool RedirectStandardStream(int stream, const std::string& path) {
  if (stream != 1 && stream != 2) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::dup2(fd, stream) >= 0;
  ::close(fd);
  return ok;
}

}  // namespace qv::platform
