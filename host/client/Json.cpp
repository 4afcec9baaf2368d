// A small JSON writer for the run summary.
#include "host/client/Json.h"

#include <charconv>
#include <cmath>

namespace qvhost {

namespace {

// The length of the UTF-8 sequence starting at `text[i]`, or 0 when it is not a valid one
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  // Lead bytes are sorted by their high bits: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives
  // 3, 11110xxx gives 4; continuation bytes and F8 to FF give 0.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // C0 and C1 could only start two-byte forms of values below 0x80, which are overlong.
  if (n == 2 && c < 0xC2) return 0;
  if (n == 3) {
    unsigned char d = byte(i + 1);
    // After E0, a second byte below A0 is overlong; after ED, a second byte of A0 or more would
    // encode a surrogate, U+D800 to U+DFFF.
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;
  }
  if (n == 4) {
    unsigned char d = byte(i + 1);
    // After F0, a second byte below 90 is overlong; after F4, 90 or more goes past U+10FFFF; F5 to
    // F7 always do.
    if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90) || c > 0xF4) return 0;
  }
  return n;
}

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = Utf8Length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      // Skipping one byte lets decoding pick up again at once: "\xC3A" becomes U+FFFD followed by
      // 'A'.
      ++i;
      continue;
    }
    // A valid multibyte sequence is copied as it is, since JSON strings may hold raw UTF-8.
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    char c = text[i++];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += hex[(c >> 4) & 15];
          out += hex[c & 15];
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

void JsonWriter::Value() {
  // A value right after a key takes no comma; Key already wrote one before the name if one was
  // needed.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // At the top level the stack is empty, so no comma is ever written there.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  Value();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  // Precondition: a matching BeginObject pushed an entry; popping an empty stack is undefined.
  first_.pop_back();
  out_ += '}';
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Value();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  first_.pop_back();
  out_ += ']';
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Value();
  out_ += JsonString(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Value();
  out_ += JsonString(text);
  return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
  Value();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  // Null goes through Value itself, so the comma handling is the same as for a number.
  if (!std::isfinite(value)) return Null();
  Value();
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, ec == std::errc() ? end : buffer);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Value();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Value();
  out_ += "null";
  return *this;
}

}  // namespace qvhost
