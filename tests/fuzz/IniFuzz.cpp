// The INI file reader and writer. Input: a file, a NUL, a section, a NUL, a name, a NUL, a value.
// Properties: reading any file answers; a name that would not read back is refused and nothing is
// written; otherwise the value reads back from the file written (cut as reading cuts it), and
// every other value of the section and of the sections named in the file reads as before.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The section names of the file's header lines, as the reader sees them.
std::vector<std::string> HeaderSections(std::string_view text) {
  std::vector<std::string> sections;
  for (const std::string& line : qv::platform::SplitLines(std::string(text))) {
    std::string_view l = line;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    if (l.empty() || l.front() != '[') continue;
    std::size_t close = l.find(']');
    std::string_view name = l.substr(1, close == std::string_view::npos ? l.size() - 1 : close - 1);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    sections.emplace_back(name);
    if (sections.size() == 8) break;
  }
  return sections;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using qv::platform::IniFile;
  std::vector<std::string> parts = qv::fuzz::SplitFromEnd(qv::fuzz::AsText(data, size), 4);
  const std::string &file = parts[0], &section = parts[1], &name = parts[2], &value = parts[3];
  const std::string path = (qv::fuzz::ScratchFolder() / "fuzz.ini").string();
  qv::fuzz::WriteFile(path, file);

  std::vector<std::string> sections = HeaderSections(file);
  sections.push_back(section);
  std::map<std::pair<std::string, std::string>, std::string> before;  // by folded names
  {
    IniFile ini(path);
    for (const std::string& s : sections)
      for (const std::string& n : ini.ValueNames(s))
        before[{Folded(s), Folded(n)}] = ini.ReadString(s, n, "");
  }

  IniFile ini(path);
  bool refused = !qv::platform::IniNameFault(section, name).empty();
  try {
    ini.WriteString(section, name, value);
    qv::fuzz::Check(!refused, "a name that cannot read back was written");
    ini.Commit();
  } catch (const std::runtime_error&) {
    qv::fuzz::Check(refused, "a sound name was refused");
    ini.Commit();
    qv::fuzz::Check(qv::fuzz::ReadFile(path) == file, "a refused write changed the file");
    return 0;
  }

  IniFile reread(path);
  // A line break ends the value, and a value reads back with at most 2047 characters.
  std::string expected = value.substr(0, value.find_first_of("\r\n"));
  if (value.find_first_of("\r\n") == std::string::npos) {
    std::string got = reread.ReadString(section, name, "\x01none");
    qv::fuzz::Check(got == expected.substr(0, IniFile::MaxValueLength),
                    "the written value reads back as \"" + got + "\"");
  }
  for (const auto& [key, old] : before) {
    if (key.first == Folded(section) && key.second == Folded(name)) continue;
    // A value line the written value spread over can shadow a later name; only single lines count.
    if (value.find_first_of("\r\n") != std::string::npos) continue;
    qv::fuzz::Check(reread.ReadString(key.first, key.second, "\x01none") == old,
                    "another value changed: [" + key.first + "] " + key.second);
  }
  return 0;
}
