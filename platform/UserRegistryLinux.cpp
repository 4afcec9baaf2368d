// The per-user registry on systems without one: keys, string values and 32-bit integer values kept
// in one text file of the application-data folder, "Registry/HKEY_CURRENT_USER.reg":
//
//   [Software\Norvek\Vantrope\Some Key]
//   "Name"="text"
//   "Count"=dword:00000003
//
// Names and texts escape a backslash, a double quote and control characters as in C ("\\", "\"",
// "\r", "\n", "\t", "\xHH"). In a key path the backslash separates the keys; there a control
// character or "%" is written as "%" and two hexadecimal digits. Names compare without regard to
// ASCII case and keep the case they were made with.
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"

namespace qv::platform {

namespace {
// Lowers ASCII letters only: every other byte, including those of UTF-8 sequences, is kept, so the
// ordering does not depend on the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Orders names as if lowered byte by byte and compared unsigned; on a shared prefix the shorter
// name comes first. So "Key" sorts before "key\Sub", and "a" and "A" are one entry in a map.
struct NameLess {
  bool operator()(const std::string& a, const std::string& b) const {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      char x = Lower(a[i]), y = Lower(b[i]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
  }
};

// Equality under the same folding as NameLess, for cases a map lookup cannot serve, such as
// matching a path prefix.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// kind chooses which of text and number is read; the other is ignored, though WriteInteger clears
// text.
struct Value {
  UserRegistryKey::ValueKind kind = UserRegistryKey::ValueKind::String;
  std::string text;
  uint32_t number = 0;
};
using Values = std::map<std::string, Value, NameLess>;
// Every key by its full path, parents before their subkeys.
using Keys = std::map<std::string, Values, NameLess>;

// Escapes a quoted name or text, which Reader::Unescaped undoes. Any other control byte or DEL
// becomes \xHH (byte 1 gives \x01), and bytes from 0x80 up are written unchanged.
std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      // Five bytes: backslash, x, two digits and the terminator.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// A key path is written between brackets without quotes, so only control bytes and % are encoded;
// % becomes %25 so that reading can tell it from an encoded byte, and backslashes stay as
// separators.
std::string EscapedPath(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the file's lines; throws a runtime_error naming the file and line at the first fault.
class Reader {
 public:
  // keys is filled in place: a line naming a key already seen adds to it, and a repeated value
  // name replaces the earlier value.
  Reader(std::string path, Keys& keys) : path_(std::move(path)), keys_(keys) {}

  void Read() {
    std::vector<std::string> lines = ReadTextLines(path_);
    Values* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      line_ = i + 1;
      std::string_view l = lines[i];
      // Empty lines and lines starting with ; are comments, like the header line Commit writes.
      if (l.empty() || l.front() == ';') continue;
      if (l.front() == '[') {
        if (l.size() < 2 || l.back() != ']') Fault("a key line must end with \"]\"");
        // The bracket contents are the key's full path; the key is made even if no value follows,
        // so an empty key survives a round trip.
        current = &keys_[UnescapedPath(l.substr(1, l.size() - 2))];
        continue;
      }
      if (current == nullptr) Fault("a value comes before any key");
      if (l.front() != '"') Fault("a value line must begin with a quoted name");
      std::size_t at = 1;
      std::string name = Unescaped(l, at);
      // Unescaped has left at just past the name's closing quote, so = must follow with no space.
      if (at >= l.size() || l[at] != '=') Fault("\"=\" expected after the value's name");
      std::string_view rest = l.substr(at + 1);
      Value value;
      if (!rest.empty() && rest.front() == '"') {
        std::size_t from = 1;
        value.text = Unescaped(rest, from);
        if (from != rest.size()) Fault("text after the value");
      } else if (rest.starts_with("dword:") && rest.size() == 14) {
        value.kind = UserRegistryKey::ValueKind::Integer;
        for (char c : rest.substr(6)) {
          int d = HexDigit(c);
          if (d < 0) Fault("a dword value needs eight hexadecimal digits");
          // Eight hexadecimal digits fill 32 bits exactly, so the running value cannot overflow.
          value.number = value.number * 16 + static_cast<uint32_t>(d);
        }
      } else {
        Fault("a value must be a quoted text or dword:XXXXXXXX");
      }
      (*current)[name] = std::move(value);
    }
  }

 private:
  // line_ is the 1-based number of the line being read, set before each line is parsed.
  [[noreturn]] void Fault(std::string_view what) const {
    throw std::runtime_error("The registry file \"" + path_ + "\" is damaged at line " +
                             std::to_string(line_) + ": " + std::string(what));
  }

  // Reads an escaped text from `at` up to its closing quote and leaves `at` after that quote.
  std::string Unescaped(std::string_view l, std::size_t& at) const {
    std::string out;
    while (at < l.size()) {
      char c = l[at++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= l.size()) Fault("an escape is cut off");
      switch (l[at++]) {
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'r':
          out += '\r';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'x':
          // \x takes exactly two digits, the form Escaped writes.
          out += Hex(l, at, "\\x");
          break;
        default:
          Fault("unknown escape");
      }
    }
    // Reached only when the line ends before the closing quote; Fault never returns, so no return
    // value is needed.
    Fault("a quoted text is not closed");
  }

  std::string UnescapedPath(std::string_view l) const {
    std::string out;
    for (std::size_t at = 0; at < l.size();) {
      char c = l[at++];
      // Every % must start a two-digit code, and a lone % faults; for example, Some%25Key reads as
      // Some%Key.
      out += c == '%' ? Hex(l, at, "%") : c;
    }
    return out;
  }

  // The character of two hexadecimal digits at `at`, which it leaves after them.
  char Hex(std::string_view l, std::size_t& at, std::string_view escape) const {
    // Each digit is checked against the end of the line separately, so a code cut off after one
    // digit faults instead of reading past the view.
    int hi = at < l.size() ? HexDigit(l[at]) : -1;
    int lo = at + 1 < l.size() ? HexDigit(l[at + 1]) : -1;
    if (hi < 0 || lo < 0) Fault(std::string(escape) + " needs two hexadecimal digits");
    at += 2;
    // For example, %0A gives hi 0 and lo 10, so byte 10.
    return static_cast<char>(hi * 16 + lo);
  }

  std::string path_;
  Keys& keys_;
  std::size_t line_ = 0;
};

// Derived from ApplicationDataFolder() on each call, so a redirect of that folder takes effect for
// keys opened afterwards.
std::string StoreFolder() {
  std::string base = ApplicationDataFolder();
  return base + std::string(PathSeparator) + "Registry";
}

// An empty section means the opened key itself; otherwise the section is appended below it, so key
// A\B with section C gives A\B\C.
std::string Joined(std::string_view key, std::string_view section) {
  std::string path(key);
  if (!section.empty()) path += "\\" + std::string(section);
  return path;
}
}  // namespace

// Holds a whole copy of the file, read when the key is opened and written back by Commit only
// while changed is set; two objects on the same file each keep their own copy.
struct UserRegistryKey::State {
  std::string file;
  std::string key;  // the opened key's full path
  Keys keys;
  bool changed = false;

  // Makes the key and each of its parents exist.
  Values& Create(const std::string& path) {
    // Walks each backslash: for A\B\C it makes A, then A\B, and A\B\C itself below; changed is set
    // only when a new key appears.
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
      if (!keys.contains(path.substr(0, at))) {
        keys[path.substr(0, at)];
        changed = true;
      }
    if (!keys.contains(path)) changed = true;
    return keys[path];
  }

  const Value* Find(std::string_view section, std::string_view name) const {
    auto k = keys.find(Joined(key, section));
    if (k == keys.end()) return nullptr;
    auto v = k->second.find(std::string(name));
    return v == k->second.end() ? nullptr : &v->second;
  }
};

UserRegistryKey::UserRegistryKey(std::string_view path) : state_(std::make_unique<State>()) {
  std::string folder = StoreFolder();
  state_->file = folder + std::string(PathSeparator) + "HKEY_CURRENT_USER.reg";
  // A missing file starts an empty registry; a damaged one throws from Reader, so no object is
  // made.
  if (FileExists(state_->file)) Reader(state_->file, state_->keys).Read();
  // Trailing backslashes are dropped next, so that Joined does not produce doubled separators.
  state_->key = std::string(path);
  while (!state_->key.empty() && state_->key.back() == '\\') state_->key.pop_back();
  // Opening a key that did not exist marks it changed, so the next Commit writes it to the file.
  state_->Create(state_->key);
}

UserRegistryKey::~UserRegistryKey() = default;

void UserRegistryKey::EraseSection(std::string_view section) {
  std::string path = Joined(state_->key, section);
  for (auto it = state_->keys.begin(); it != state_->keys.end();) {
    const std::string& k = it->first;
    // A key is under path when it equals path or continues it after a backslash; the backslash
    // check keeps A\Bc from matching A\B. An empty section erases the opened key itself with all
    // its subkeys.
    bool under = SameName(k, path) || (k.size() > path.size() && k[path.size()] == '\\' &&
                                       SameName(std::string_view(k).substr(0, path.size()), path));
    if (under) {
      it = state_->keys.erase(it);
      state_->changed = true;
    } else {
      ++it;
    }
  }
}

void UserRegistryKey::WriteString(std::string_view section, std::string_view name,
                                  std::string_view value) {
  // Writing creates the section and its parents as needed, as opening does.
  Values& values = state_->Create(Joined(state_->key, section));
  Value& v = values[std::string(name)];
  v.kind = ValueKind::String;
  v.text = value;
  state_->changed = true;
}

void UserRegistryKey::WriteInteger(std::string_view section, std::string_view name, int32_t value) {
  Values& values = state_->Create(Joined(state_->key, section));
  Value& v = values[std::string(name)];
  v.kind = ValueKind::Integer;
  v.text.clear();
  // A negative number keeps its bits: -1 is stored as FFFFFFFF and reads back as -1.
  v.number = static_cast<uint32_t>(value);
  state_->changed = true;
}

std::string UserRegistryKey::ReadString(std::string_view section, std::string_view name,
                                        std::string_view fallback) {
  const Value* v = state_->Find(section, name);
  if (v == nullptr) return std::string(fallback);
  // An integer value reads as its signed decimal text.
  if (v->kind == ValueKind::Integer) return std::to_string(static_cast<int32_t>(v->number));
  return v->text;
}

int32_t UserRegistryKey::ReadInteger(std::string_view section, std::string_view name,
                                     int32_t fallback) {
  const Value* v = state_->Find(section, name);
  if (v == nullptr) return fallback;
  if (v->kind == ValueKind::Integer) return static_cast<int32_t>(v->number);
  // A text value is handed to ParseInteger along with the same fallback.
  return ParseInteger(v->text, fallback);
}

std::vector<std::string> UserRegistryKey::ValueNames(std::string_view section) {
  std::vector<std::string> names;
  auto k = state_->keys.find(Joined(state_->key, section));
  if (k == state_->keys.end()) return names;
  // Names come in NameLess order, with the case they were made with.
  for (const auto& [name, value] : k->second) names.push_back(name);
  return names;
}

UserRegistryKey::ValueKind UserRegistryKey::KindOf(std::string_view section,
                                                   std::string_view name) {
  const Value* v = state_->Find(section, name);
  return v == nullptr ? ValueKind::None : v->kind;
}

bool UserRegistryKey::SectionExists(std::string_view section) {
  // Only keys present in the map count; because Create makes every parent, the parents of a
  // written subkey exist too.
  return state_->keys.contains(Joined(state_->key, section));
}

void UserRegistryKey::Commit() {
  if (!state_->changed) return;
  std::string folder = StoreFolder();
  std::string base = ApplicationDataFolder();
  // The application-data folder and then its Registry subfolder are made, parent first.
  if (!base.empty() && !DirectoryExists(base)) MakeDirectory(base);
  if (!DirectoryExists(folder)) MakeDirectory(folder);
  std::string text = "; The current user's registry keys, kept by Quorvel.\n";
  // Keys go out in map order, which writes each parent before its subkeys; a key without values
  // still gets its bracket line.
  for (const auto& [path, values] : state_->keys) {
    text += "[" + EscapedPath(path) + "]\n";
    for (const auto& [name, value] : values) {
      text += "\"" + Escaped(name) + "\"=";
      if (value.kind == ValueKind::Integer) {
        char hex[16];
        // Eight uppercase digits, the exact form Reader accepts.
        std::snprintf(hex, sizeof hex, "dword:%08X", value.number);
        text += hex;
      } else {
        text += "\"" + Escaped(value.text) + "\"";
      }
      text += "\n";
    }
  }
  WriteFileReplacing(state_->file, text);
  // Cleared only after the write, so a throwing write leaves the changes pending for another
  // Commit.
  state_->changed = false;
}

}  // namespace qv::platform
