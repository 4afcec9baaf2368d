// Process parameter texts. Input: the text, a NUL, a name, a NUL, a value. Properties: the text's
// parameters write and parse back as themselves; setting the name in a buffer holding the text
// gives that parameter the (trimmed) value and leaves every other parameter as it was; a buffer
// that cannot take the result keeps its contents.
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Rt_Param.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
bool Same(const qv::TParameterList& a, const qv::TParameterList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Value != b[i].Value) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace qv;
  std::vector<std::string> parts = fuzz::SplitFromEnd(fuzz::AsText(data, size), 3);
  std::string text = parts[0].substr(0, parts[0].find('\0'));  // a C text ends at its NUL
  const std::string& name = parts[1];
  const std::string& value = parts[2];

  TParameterList before;
  ParseParameters(before, text);
  TParameterList reparsed;
  ParseParameters(reparsed, FormatParameters(before));
  fuzz::Check(Same(before, reparsed), "written parameters parse back differently");
  for (const TParameter& p : before) {
    fuzz::Check(!p.Name.empty() && p.Name.size() <= MaxParameterName, "a bad parsed name");
    fuzz::Check(TrimControl(p.Name) == p.Name, "a parsed name is not trimmed");
  }

  // The grammar has no escape: a name holding "=" or "|", or a value holding "|", cannot be
  // written so that it reads back, and a name or value over 255 characters is cut.
  if (name.find_first_of("=|") != std::string::npos || value.find('|') != std::string::npos ||
      name.find('\0') != std::string::npos || value.find('\0') != std::string::npos ||
      name.size() > 255 || value.size() > 255)
    return 0;

  std::vector<char> buffer(ParameterBufferSize, 'x');
  if (!WriteParameters(before, buffer)) return 0;  // the text does not fit a buffer of the module
  const std::vector<char> old = buffer;
  bool set = SetParameterValue(buffer, name, value);
  if (!set) {
    fuzz::Check(buffer == old, "a refused set changed the buffer");
    return 0;
  }
  fuzz::Check(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr, "no terminator");
  TParameterList after;
  ParseParameters(after, buffer.data());

  TParameterList expected = before;
  std::string trimmedName(TrimControl(name));
  std::string trimmedValue(TrimControl(value));
  if (TParameter* found = FindParameter(expected, name))
    found->Value = trimmedValue;
  else if (!trimmedName.empty())
    expected.push_back(TParameter{trimmedName, trimmedValue});
  fuzz::Check(Same(after, expected), "setting a parameter changed another or lost its value");
  return 0;
}
