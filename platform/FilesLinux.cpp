// Folders and files on Linux.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace qv::platform {

namespace {
std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  throw std::runtime_error(std::string(what) + " \"" + path + "\": " + Reason(error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and tells whether the system accepted the close (a late write error shows here).
  int Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};
}  // namespace

std::string ApplicationDataFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  std::string base = home != nullptr ? home : "";
  if (base.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
      base = user->pw_dir;
  }
  if (base.empty()) return {};
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base == "/" ? "/.config" : base + "/.config";
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeDirectory(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string HostExecutablePath() {
  std::string buffer(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

std::string ReadFileBytes(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("Cannot open", path, errno);
  std::string contents;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read", path, errno);
    }
    if (n == 0) break;
    contents.append(chunk, static_cast<std::size_t>(n));
  }
  return contents;
}

namespace {
// Writes `contents` to a new file of a unique name beside `path`, created exclusively (so never
// through a link planted there), and flushed to the disk; its name. `mode`, when given, is the
// permissions the file gets. Throws as WriteFileReplacing does, leaving no temporary file.
std::string WriteTemporary(const std::string& path, const ContentsProducer& produce,
                           const struct stat* mode) {
  // A name of its own in the same folder, so that the final rename stays on one file system.
  static std::atomic<unsigned> serial{0};
  std::string temporary =
      path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
  Descriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.Get() < 0) Fail("Cannot write", path, errno);
  int error = 0;
  if (mode != nullptr && ::fchmod(fd.Get(), mode->st_mode & 07777) != 0) error = errno;
  // After a failed write the rest is not written; the failure is reported once it is all produced.
  auto put = [&](std::string_view piece) {
    std::size_t done = 0;
    while (error == 0 && done < piece.size()) {
      ssize_t n = ::write(fd.Get(), piece.data() + done, piece.size() - done);
      if (n < 0) {
        if (errno != EINTR) error = errno;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
  };
  try {
    produce(put);
  } catch (...) {
    fd.Close();
    ::unlink(temporary.c_str());
    throw;
  }
  if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
  if (int closed = fd.Close(); error == 0) error = closed;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail("Cannot write", path, error);
  }
  return temporary;
}

std::string WriteTemporary(const std::string& path, std::string_view contents,
                           const struct stat* mode) {
  return WriteTemporary(
      path, [&](const PieceSink& put) { put(contents); }, mode);
}

}  // namespace

void WriteFileReplacing(const std::string& path, std::string_view contents) {
  WriteFileReplacingAsProduced(path, [&](const PieceSink& put) { put(contents); });
}

void WriteFileReplacingAsProduced(const std::string& path, const ContentsProducer& produce) {
  // A replaced file keeps its permissions.
  struct stat old {};
  bool exists = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temporary = WriteTemporary(path, produce, exists ? &old : nullptr);
  // The rename replaces the name itself: a link of that name is replaced, never followed.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    Fail("Cannot write", path, error);
  }
}

bool WriteFileExclusive(const std::string& path, std::string_view contents) {
  std::string temporary = WriteTemporary(path, contents, nullptr);
  // A hard link fails when the name is taken (by a file, a folder or a link, even a dangling one)
  // and otherwise makes the whole file appear at once.
  int error = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  ::unlink(temporary.c_str());
  if (error == EEXIST) return false;
  if (error != 0) Fail("Cannot create", path, error);
  return true;
}

void ReadRegularFileChunks(const std::string& path,
                           const std::function<bool(std::string_view chunk, uint64_t size)>& take) {
  // Not blocking on open: a pipe without a writer would otherwise wait here for ever.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0)
    throw std::runtime_error(path + ": cannot be opened for reading (" + Reason(errno) + ")");
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0)
    throw std::runtime_error(path + ": cannot be read (" + Reason(errno) + ")");
  if (S_ISDIR(info.st_mode)) throw std::runtime_error(path + ": is a folder, not a file");
  if (!S_ISREG(info.st_mode))
    throw std::runtime_error(path + ": is not a regular file (a pipe, socket or device)");
  const auto size = static_cast<uint64_t>(info.st_size);
  std::vector<char> chunk(1 << 20);
  for (;;) {
    ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(path + ": cannot be read (" + Reason(errno) + ")");
    }
    if (n == 0) break;
    if (!take(std::string_view(chunk.data(), static_cast<std::size_t>(n)), size)) break;
  }
}

std::string ReadRegularFileBytes(const std::string& path) {
  std::string contents;
  ReadRegularFileChunks(path, [&](std::string_view chunk, uint64_t size) {
    if (contents.empty()) contents.reserve(static_cast<std::size_t>(size));
    contents.append(chunk);
    return true;
  });
  return contents;
}

}  // namespace qv::platform
