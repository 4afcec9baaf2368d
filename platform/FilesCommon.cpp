// The parts of the file services that are the same on every system.
#include "platform/Files.h"
#include "platform/Path.h"

namespace qv::platform {

// Returns everything up to and including the last character found in DirectorySeparators(), so a
// path with no separator gives an empty string rather than ".".
std::string ExtractFilePath(std::string_view path) {
  std::size_t at = path.find_last_of(DirectorySeparators());
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one ending, but LF CR counts as two: "a\r\nb" gives "a", "b", while "a\n\rb"
    // gives "a", "", "b".
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Only an unterminated tail adds a line, so "a\n" gives just "a" and an empty text gives no
  // lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
  return SplitLines(ReadFileBytes(path));
}

}  // namespace qv::platform
