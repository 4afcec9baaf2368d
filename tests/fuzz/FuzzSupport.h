#pragma once
// Helpers shared by the fuzz targets: splitting one input into parts, a failed property that stops
// the run with what was wrong, and a scratch folder for the targets that go through files.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qv::fuzz {

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its last `count - 1` NUL bytes into `count` parts, the first holding whatever
// comes before (NULs included); missing parts are empty.
inline std::vector<std::string> SplitFromEnd(std::string_view input, std::size_t count) {
  std::vector<std::string> parts(count);
  for (std::size_t i = count; i-- > 1;) {
    std::size_t nul = input.rfind('\0');
    if (nul == std::string_view::npos) {
      parts[0] = std::string(input);  // parts 1 to i stay empty
      return parts;
    }
    parts[i] = std::string(input.substr(nul + 1));
    input = input.substr(0, nul);
  }
  parts[0] = std::string(input);
  return parts;
}

// Stops the run: the fuzzer keeps the input that got here.
[[noreturn]] inline void PropertyFailed(std::string_view what) {
  std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what) {
  if (!holds) PropertyFailed(what);
}

// A folder of its own (in memory where the system offers one, else in the temporary folder), made
// once per process and removed at its exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    // A folder in memory where there is one: the stores sync every file they replace.
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qv-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) PropertyFailed("no scratch folder");
    return std::filesystem::path(pattern);
  }();
  // Registered once the folder's name is made, so it runs before that name goes away.
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ignored;
                                      std::filesystem::remove_all(folder, ignored);
                                    }) == 0;
  (void)removedAtExit;
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qv::fuzz
