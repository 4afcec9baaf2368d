// The file-backed registry key store. Input: a store file, a NUL, a section, a NUL, a name, a NUL,
// a value. Properties: a damaged file is refused with a reason; a file that is read writes a
// store that reads back and writes again as the same text; a value written reads back after
// reopening.
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/IniStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
const char* const Key = "Software\\Norvek\\Fuzz";

std::filesystem::path StoreFile() {
  return qv::fuzz::ScratchFolder() / "Registry" / "HKEY_CURRENT_USER.reg";
}

// Writes the store out even when nothing changed, and answers the text written.
std::string Rewritten(qv::platform::UserRegistryKey& key) {
  key.WriteString("Fuzz Probe", "Probe", "x");
  key.EraseSection("Fuzz Probe");
  key.Commit();
  return qv::fuzz::ReadFile(StoreFile());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_CONFIG_HOME", qv::fuzz::ScratchFolder().c_str(), 1);
  std::filesystem::create_directories(StoreFile().parent_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using qv::platform::UserRegistryKey;
  std::vector<std::string> parts = qv::fuzz::SplitFromEnd(qv::fuzz::AsText(data, size), 4);
  const std::string &file = parts[0], &section = parts[1], &name = parts[2], &value = parts[3];
  qv::fuzz::WriteFile(StoreFile(), file);

  std::string first;
  try {
    UserRegistryKey key(Key);
    first = Rewritten(key);
  } catch (const std::runtime_error& e) {
    qv::fuzz::Check(std::string(e.what()).find("line") != std::string::npos,
                    "a damaged store refused without its line");
    return 0;
  }
  {
    UserRegistryKey key(Key);
    qv::fuzz::Check(Rewritten(key) == first, "the written store reads back differently");
    key.WriteString(section, name, value);
    key.WriteInteger(section, name + "#", static_cast<int32_t>(size));
    key.Commit();
  }
  UserRegistryKey key(Key);
  qv::fuzz::Check(key.ReadString(section, name, "\x01none") == value, "a string did not read back");
  qv::fuzz::Check(key.ReadInteger(section, name + "#", -1) == static_cast<int32_t>(size),
                  "an integer did not read back");
  return 0;
}
