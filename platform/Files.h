#pragma once
// Folders and files: the user's application-data folder, the host executable's path, existence
// tests, reading a text file as lines and replacing a file's contents as a whole.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

// The separator between the parts of a path on this system: "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr std::string_view PathSeparator = "\\";
#else
inline constexpr std::string_view PathSeparator = "/";
#endif

// The current user's roaming application-data folder, without a trailing separator and without
// creating it; empty when the system names none. On Linux: $XDG_CONFIG_HOME when it holds an
// absolute path, else $HOME/.config (the home folder from the user database when HOME is unset).
std::string ApplicationDataFolder();

// True when `path` names an existing folder.
bool DirectoryExists(const std::string& path);
// Creates the folder `path` (one level; its parent must exist), readable only by the user on
// systems with permission bits. False when it could not be created (including when it exists).
bool MakeDirectory(const std::string& path);
// True when `path` names an existing file (not a folder).
bool FileExists(const std::string& path);

// The full path of the running process's program file; empty when unknown.
std::string HostExecutablePath();
// The folder part of `path` with its trailing separator ("" when it holds no separator).
std::string ExtractFilePath(std::string_view path);

// Splits text into lines; a line ends at CR, LF or CR LF. A final line without an ending counts;
// text that ends with a line ending has no extra empty line after it.
std::vector<std::string> SplitLines(std::string_view text);
// Reads the whole file as 8-bit text split into lines as SplitLines does. Throws
// std::runtime_error naming the file when it cannot be opened or read.
std::vector<std::string> ReadTextLines(const std::string& path);
// Reads the whole file as bytes. Throws std::runtime_error naming the file when it cannot be
// opened or read.
std::string ReadFileBytes(const std::string& path);

// Replaces the file `path` with `contents`: writes them under a temporary name in the same folder,
// flushes them to the disk and renames the temporary file over `path`. Any failure removes the
// temporary file, leaves an existing `path` as it was and throws std::runtime_error naming the
// file and the reason.
// The temporary file is created exclusively under a name of its own (never through a link planted
// there), and a link at `path` itself is replaced, never followed.
void WriteFileReplacing(const std::string& path, std::string_view contents);
// Contents written as they are produced: the producer hands each piece, in order, to the function
// it is given.
using PieceSink = std::function<void(std::string_view piece)>;
using ContentsProducer = std::function<void(const PieceSink& put)>;
// Replaces the file `path` as WriteFileReplacing does, with contents written while `produce` makes
// them, so that they are never held whole. An exception of `produce` removes the temporary file,
// leaves `path` as it was and goes on to the caller.
void WriteFileReplacingAsProduced(const std::string& path, const ContentsProducer& produce);
// Writes a new file `path` holding `contents`, only when nothing of that name exists (no file, no
// folder, no link, even a dangling one). The contents go under a temporary name first and appear
// at `path` whole in one step that fails when the name is taken, so no other program ever sees the
// file part-written and two writers never both get it. False when the name is taken; any other
// failure leaves nothing behind and throws std::runtime_error naming the file and the reason.
bool WriteFileExclusive(const std::string& path, std::string_view contents);

// Reads a whole file as bytes after making sure it is a regular file: a folder, a pipe or a device
// is refused before anything is read from it, so reading never waits for a writer nor goes on for
// ever. Throws std::runtime_error "<path>: what was wrong".
std::string ReadRegularFileBytes(const std::string& path);
// Reads a file as ReadRegularFileBytes does (the same refusals and errors), but a chunk at a time
// into a buffer of its own: `take` gets each chunk in order, with the file's size, and may stop the
// reading by answering false. The whole file is never held.
void ReadRegularFileChunks(const std::string& path,
                           const std::function<bool(std::string_view chunk, uint64_t size)>& take);

}  // namespace qv::platform
