// Folders and files on Windows.
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/SystemErrorWindows.h"

namespace qv::platform {

namespace {

// Builds "what \"path\": text", with the text SystemErrorText gives for the error code, and throws
// it.
[[noreturn]] void Fail(std::string_view what, const std::string& path, DWORD error) {
  throw std::runtime_error(std::string(what) + " \"" + path + "\": " + SystemErrorText(error));
}

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  // Owns one handle; INVALID_HANDLE_VALUE, which is also what a failed CreateFileA returns, means
  // it holds none.
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Get() const { return handle_; }
  // The handle is marked empty before it is closed, so the destructor never closes it twice. The
  // result is 0 or the system error, so a failed close can be reported like a failed write.
  DWORD Close() {
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) ? 0 : GetLastError();
  }

 private:
  HANDLE handle_;
};
}  // namespace

// Any answer but S_OK, S_FALSE included, gives the empty string.
std::string ApplicationDataFolder() {
  char path[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return {};
  return path;
}

bool DirectoryExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MakeDirectory(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// GetModuleFileNameA returns the buffer's size when the path is cut short, so n == size means
// retry. The buffer starts at MAX_PATH and doubles each time.
std::string HostExecutablePath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);  // cut short: try a larger buffer
  }
}

std::string ReadFileBytes(const std::string& path) {
  // Sharing read and write lets a file that another process holds open for writing still be read.
  // The loop ends when ReadFile reports 0 bytes at the end of the file.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) Fail("Cannot open", path, GetLastError());
  std::string contents;
  char chunk[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &n, nullptr))
      Fail("Cannot read", path, GetLastError());
    if (n == 0) break;
    contents.append(chunk, n);
  }
  return contents;
}

namespace {
// Writes `contents` to a new file of a unique name in the folder of `path`, flushed to the disk;
// its name. Throws as WriteFileReplacing does, leaving no temporary file.
std::string WriteTemporary(const std::string& path, const ContentsProducer& produce) {
  std::string folder = ExtractFilePath(path);
  // GetTempFileNameA needs a folder, and a bare file name lives in the current one.
  if (folder.empty()) folder = ".";
  char temporary[MAX_PATH] = {};
  // Creates an empty file of a unique name in the same folder.
  if (GetTempFileNameA(folder.c_str(), "qv", 0, temporary) == 0)
    Fail("Cannot write", path, GetLastError());
  DWORD error = 0;
  {
    // Opens the empty file GetTempFileNameA just created, sharing nothing. If this open fails,
    // error is set, put writes nothing and produce still runs before the failure is reported.
    FileHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) error = GetLastError();
    // After a failed write the rest is not written; the failure is reported once it is all
    // produced.
    auto put = [&](std::string_view piece) {
      std::size_t done = 0;
      while (error == 0 && done < piece.size()) {
        // Pieces are written at most 1 MiB at a time, so the DWORD count never overflows for
        // pieces over 4 GiB.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(piece.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file.Get(), piece.data() + done, chunk, &written, nullptr))
          error = GetLastError();
        done += written;
      }
    };
    try {
      produce(put);
    } catch (...) {
      // The handle is closed before DeleteFileA, because a file still open without delete sharing
      // cannot be deleted.
      file.Close();
      DeleteFileA(temporary);
      throw;
    }
    // The flush is skipped once any error is set, which includes a handle that never opened.
    if (error == 0 && !FlushFileBuffers(file.Get())) error = GetLastError();
    if (file.Get() != INVALID_HANDLE_VALUE) {
      DWORD closed = file.Close();
      if (error == 0) error = closed;
    }
  }
  // The enclosing block has already closed the handle, so the temporary file can be deleted here.
  if (error != 0) {
    DeleteFileA(temporary);
    Fail("Cannot write", path, error);
  }
  return temporary;
}

std::string WriteTemporary(const std::string& path, std::string_view contents) {
  return WriteTemporary(path, [&](const PieceSink& put) { put(contents); });
}

}  // namespace

void WriteFileReplacing(const std::string& path, std::string_view contents) {
  WriteFileReplacingAsProduced(path, [&](const PieceSink& put) { put(contents); });
}

void WriteFileReplacingAsProduced(const std::string& path, const ContentsProducer& produce) {
  std::string temporary = WriteTemporary(path, produce);
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move itself is flushed. On failure
  // the temporary file is removed, and an existing file at path is left as it was.
  if (!MoveFileExA(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    Fail("Cannot write", path, error);
  }
}

bool WriteFileExclusive(const std::string& path, std::string_view contents) {
  std::string temporary = WriteTemporary(path, contents);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  DWORD error = GetLastError();
  DeleteFileA(temporary.c_str());
  // A refused move counts as a taken name when something still answers at path.
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ||
      (error == ERROR_ACCESS_DENIED && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES))
    return false;
  Fail("Cannot create", path, error);
}

void ReadRegularFileChunks(const std::string& path,
                           const std::function<bool(std::string_view chunk, uint64_t size)>& take) {
  // A folder is caught here so that it gets its own message rather than a failed open.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw std::runtime_error(path + ": is a folder, not a file");
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE)
    throw std::runtime_error(path + ": cannot be opened for reading (" +
                             SystemErrorText(GetLastError()) + ")");
  // Only disk files pass. Pipes and devices are refused before any read that could block or never
  // end.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK)
    throw std::runtime_error(path + ": is not a regular file (a pipe or device)");
  LARGE_INTEGER size{};
  // When the size cannot be had, take is told 0.
  if (!GetFileSizeEx(file.Get(), &size)) size.QuadPart = 0;
  std::vector<char> chunk(1 << 20);
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr))
      throw std::runtime_error(path + ": cannot be read (" + SystemErrorText(GetLastError()) + ")");
    if (n == 0) break;
    // The chunk buffer is reused, so each view is valid only during its call to take. An answer of
    // false ends the reading.
    if (!take(std::string_view(chunk.data(), n), static_cast<uint64_t>(size.QuadPart))) break;
  }
}

std::string ReadRegularFileBytes(const std::string& path) {
  std::string contents;
  // Unlike the Linux version, the size is ignored and nothing is reserved ahead.
  ReadRegularFileChunks(path, [&](std::string_view chunk, uint64_t) {
    contents.append(chunk);
    return true;
  });
  return contents;
}

}  // namespace qv::platform
