#pragma once
// Rules of path names: the characters that end a folder part; the development host's name.
#include <string_view>

namespace qv::platform {

// The characters that end the folder part of a path that comes from the host (a server module's
// file, the host executable): "\", "/" and ":" on every system, since the host names its files the
// Windows way wherever the module runs.
inline constexpr std::string_view HostDirectorySeparators = "\\/:";

// The characters that end the directory part of a file name on this platform: "\", "/" (which
// Windows accepts as well) and ":" on Windows, "/" elsewhere.
constexpr std::string_view DirectorySeparators() {
#ifdef _WIN32
  return HostDirectorySeparators;
#else
  return "/";
#endif
}

// What follows the last of `separators` in `path`: its file name part (all of it when it has no
// separator, nothing when it ends in one).
constexpr std::string_view FileNamePart(std::string_view path, std::string_view separators) {
  std::size_t at = path.find_last_of(separators);
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

// The file name of the executable of the development environment in which the module's forms are
// designed (where the module runs without its form hooks).
constexpr std::string_view DevelopmentHostFileName() {
#ifdef _WIN32
  return "qvdesign.exe";
#else
  return "qvdesign";
#endif
}

}  // namespace qv::platform
