// The parts of the keyed-settings services that are the same on every system.
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/IniStore.h"

namespace qv::platform {

namespace {
// Only space and tab count as blanks; the other whitespace characters are kept.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

// Trims blanks and allows one leading '+', which std::from_chars does not take. The whole rest
// must then be one int32_t: " +42 " gives 42, while "", "42x", "0x10" and "3000000000" give
// fallback.
int32_t ParseInteger(std::string_view text, int32_t fallback) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

// Returns the text of the first fault found, or an empty string when the names are acceptable. The
// order of the checks decides which fault is named.
std::string IniNameFault(std::string_view section, std::string_view name) {
  auto breaks = [](std::string_view s) {
    // The view has a length of 3 so that the NUL is in the set; the literal alone would end at it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  auto blanksAround = [](std::string_view s) {
    return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
  };
  if (breaks(section)) return "the section name holds a line break or a NUL";
  if (blanksAround(section)) return "the section name begins or ends with a blank";
  if (section.find(']') != std::string_view::npos) return "the section name holds \"]\"";
  if (name.empty()) return "the value name is empty";
  if (breaks(name)) return "the value name holds a line break or a NUL";
  if (blanksAround(name)) return "the value name begins or ends with a blank";
  // A line beginning with ';' reads as a comment and one beginning with '[' reads as a section
  // header, so such a name could never be read back.
  if (name.front() == ';' || name.front() == '[')
    return "the value name begins with \"" + std::string(1, name.front()) + "\"";
  if (name.find('=') != std::string_view::npos) return "the value name holds \"=\"";
  return {};
}

void CheckIniNames(const std::string& path, std::string_view section, std::string_view name) {
  std::string fault = IniNameFault(section, name);
  if (fault.empty()) return;
  // The names as C would write them, so that a line break or a NUL shows.
  auto shown = [](std::string_view s) {
    std::string out;
    for (char c : s) {
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7f || c == '\\') {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", u);
        out += hex;
      } else {
        out += c;
      }
    }
    return out;
  };
  throw std::runtime_error("Cannot write \"" + path + "\": " + fault + " ([" + shown(section) +
                           "] " + shown(name) + ")");
}

// Reading trims blanks and strips one pair of matching quotes, so such values are wrapped in
// double quotes to survive. For example, " a" is written as "\" a\"", and "'x'" is written as
// "\"'x'\"", which reads back as 'x'. An empty value is kept as it is.
std::string ProtectIniValue(std::string_view value) {
  bool changedOnReading =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                         (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                          value.back() == value.front()));
  if (!changedOnReading) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

}  // namespace qv::platform
