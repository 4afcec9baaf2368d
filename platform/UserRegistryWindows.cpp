// The per-user registry on Windows: a key under HKEY_CURRENT_USER, its sections being subkeys.
#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/IniStore.h"
#include "platform/SystemErrorWindows.h"

namespace qv::platform {

namespace {
// Formats the failing call, the full key path under HKEY_CURRENT_USER and the system's text for
// the error.
[[noreturn]] void Fail(std::string_view what, const std::string& key, LONG error) {
  std::string reason = SystemErrorText(static_cast<DWORD>(error));
  throw std::runtime_error(std::string(what) + " HKEY_CURRENT_USER\\" + key + ": " + reason);
}

// Closes a registry key when it goes out of scope.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  ~Key() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY Get() const { return key_; }
  // Gives the slot to an API that opens a key; the Key then owns whatever handle is stored there
  // and closes it.
  HKEY* Out() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

// Deletes `name` below `parent` with all its subkeys (the system's own deletion refuses a key that
// still has subkeys).
LONG DeleteTree(HKEY parent, const std::string& name) {
  Key key;
  // Opened with write access because the subkeys are deleted through this handle.
  LONG r = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.Out());
  if (r != ERROR_SUCCESS) return r;
  for (;;) {
    // 256 characters hold the longest key name the registry allows, plus its terminator.
    char child[256];
    DWORD size = sizeof child;
    // Always the first subkey: the one before was just deleted.
    r = RegEnumKeyExA(key.Get(), 0, child, &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS) return r;
    // Deleting depth first empties each child before RegDeleteKeyA is asked to remove it.
    r = DeleteTree(key.Get(), std::string(child, size));
    if (r != ERROR_SUCCESS) return r;
  }
  // The handle in key is still open here; it is closed when key goes out of scope, after the
  // deletion.
  return RegDeleteKeyA(parent, name.c_str());
}
}  // namespace

// root stays open for the object's lifetime; each section is opened relative to it and closed
// again by the caller's Key.
struct UserRegistryKey::State {
  std::string path;
  Key root;

  std::string Where(std::string_view section) const {
    // Used only in error texts: the full path below HKEY_CURRENT_USER.
    return section.empty() ? path : path + "\\" + std::string(section);
  }

  // The subkey opened for reading; none when it does not exist.
  HKEY OpenForReading(std::string_view section, Key& key) const {
    std::string s(section);
    // An empty section opens the root key itself; any failure, not only absence, reads as a
    // missing section.
    if (RegOpenKeyExA(root.Get(), s.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
      return nullptr;
    return key.Get();
  }

  HKEY OpenForWriting(std::string_view section, Key& key) const {
    std::string s(section);
    // Creates the section and any missing parents, or opens it if it is already there.
    LONG r = RegCreateKeyExA(root.Get(), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, key.Out(), nullptr);
    if (r != ERROR_SUCCESS) Fail("Cannot create", Where(section), r);
    return key.Get();
  }
};

UserRegistryKey::UserRegistryKey(std::string_view path) : state_(std::make_unique<State>()) {
  state_->path = std::string(path);
  LONG r =
      RegCreateKeyExA(HKEY_CURRENT_USER, state_->path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, state_->root.Out(), nullptr);
  // Opening creates the key when it is missing, so the object holds an open root from the start.
  if (r != ERROR_SUCCESS) Fail("Cannot open", state_->path, r);
}

UserRegistryKey::~UserRegistryKey() = default;

void UserRegistryKey::EraseSection(std::string_view section) {
  LONG r = DeleteTree(state_->root.Get(), std::string(section));
  // A section that does not exist is not an error.
  if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND)
    Fail("Cannot delete", state_->Where(section), r);
}

void UserRegistryKey::WriteString(std::string_view section, std::string_view name,
                                  std::string_view value) {
  Key key;
  std::string n(name), v(value);
  // size + 1 stores the terminating zero with the text.
  LONG r =
      RegSetValueExA(state_->OpenForWriting(section, key), n.c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(v.c_str()), static_cast<DWORD>(v.size() + 1));
  if (r != ERROR_SUCCESS) Fail("Cannot write " + n + " in", state_->Where(section), r);
}

void UserRegistryKey::WriteInteger(std::string_view section, std::string_view name, int32_t value) {
  Key key;
  std::string n(name);
  // Stored as its 32-bit pattern: -1 becomes 0xFFFFFFFF, and the reading methods cast it back.
  DWORD data = static_cast<DWORD>(value);
  LONG r = RegSetValueExA(state_->OpenForWriting(section, key), n.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof data);
  if (r != ERROR_SUCCESS) Fail("Cannot write " + n + " in", state_->Where(section), r);
}

namespace {
// Reads a value's kind and bytes; false when it is not there.
bool QueryValue(HKEY key, const std::string& name, DWORD& type, std::vector<BYTE>& data) {
  // OpenForReading gives a null key for a missing section, so its callers can pass its result
  // straight here.
  if (key == nullptr) return false;
  DWORD size = 0;
  // This first query only learns the size and the type.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  for (;;) {
    data.assign(size + 1, 0);  // room for a terminator the stored text may lack
    DWORD got = size;
    LONG r = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &got);
    // The value grew between the two queries; got now holds the size needed, so the buffer is
    // allocated again.
    if (r == ERROR_MORE_DATA) {
      size = got;
      continue;
    }
    if (r != ERROR_SUCCESS) return false;
    // Trims to the bytes actually returned, dropping the spare byte when it went unused.
    data.resize(got);
    return true;
  }
}

std::string TextOf(const std::vector<BYTE>& data) {
  // Trailing zeros are stripped, whether the stored text had its own or the spare byte added one;
  // for example, the 4 bytes abc\0 give abc.
  std::string text(reinterpret_cast<const char*>(data.data()), data.size());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}
}  // namespace

std::string UserRegistryKey::ReadString(std::string_view section, std::string_view name,
                                        std::string_view fallback) {
  Key key;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!QueryValue(state_->OpenForReading(section, key), std::string(name), type, data))
    return std::string(fallback);
  // A DWORD of any other length is treated like an unknown type and gives the fallback.
  if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
    DWORD v = 0;
    std::memcpy(&v, data.data(), sizeof v);
    return std::to_string(static_cast<int32_t>(v));
  }
  // Expandable texts are returned as stored, with their variables not expanded.
  if (type == REG_SZ || type == REG_EXPAND_SZ) return TextOf(data);
  return std::string(fallback);
}

int32_t UserRegistryKey::ReadInteger(std::string_view section, std::string_view name,
                                     int32_t fallback) {
  Key key;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!QueryValue(state_->OpenForReading(section, key), std::string(name), type, data))
    return fallback;
  if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
    DWORD v = 0;
    std::memcpy(&v, data.data(), sizeof v);
    return static_cast<int32_t>(v);
  }
  // A text value is handed to ParseInteger along with the same fallback.
  if (type == REG_SZ || type == REG_EXPAND_SZ) return ParseInteger(TextOf(data), fallback);
  return fallback;
}

std::vector<std::string> UserRegistryKey::ValueNames(std::string_view section) {
  std::vector<std::string> names;
  Key key;
  if (state_->OpenForReading(section, key) == nullptr) return names;
  DWORD longest = 0;
  if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  // The longest name length leaves out the terminator, hence the extra character.
  std::vector<char> name(longest + 1, '\0');
  for (DWORD index = 0;; ++index) {
    // size goes in as the buffer's capacity and comes back as the name's length, so it is reset
    // before each call.
    DWORD size = static_cast<DWORD>(name.size());
    LONG r =
        RegEnumValueA(key.Get(), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (r != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS at the end
    names.emplace_back(name.data(), size);
  }
  return names;
}

UserRegistryKey::ValueKind UserRegistryKey::KindOf(std::string_view section,
                                                   std::string_view name) {
  Key key;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!QueryValue(state_->OpenForReading(section, key), std::string(name), type, data))
    return ValueKind::None;
  // Unlike ReadInteger, KindOf counts a REG_DWORD of any length as an integer.
  if (type == REG_DWORD) return ValueKind::Integer;
  // Any other type reports None even though the value exists.
  return type == REG_SZ || type == REG_EXPAND_SZ ? ValueKind::String : ValueKind::None;
}

bool UserRegistryKey::SectionExists(std::string_view section) {
  Key key;
  return state_->OpenForReading(section, key) != nullptr;
}

void UserRegistryKey::Commit() {
  // RegFlushKey writes the key's changes to disk; the writes above have already taken effect in
  // the registry itself.
  LONG r = RegFlushKey(state_->root.Get());
  if (r != ERROR_SUCCESS) Fail("Cannot save", state_->path, r);
}

}  // namespace qv::platform
