// The document format's values: quoting texts, and echoing input in error messages.
#include "host/editor/ValueCodec.h"

namespace gorvath {

// Quotes a text so that ParseText reads it back. A double quote or backslash gets a backslash, and
// any byte below 0x20 or from 0x7f up becomes \x with two lower-case hex digits; a newline, for
// example, becomes \x0a.
void PutText(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Shows at most the first 40 bytes, writing non-printing bytes as \x with two hex digits. When the
// input is longer, the full length is added, so a 100-byte input ends in "... (100 characters)".
std::string Echo(std::string_view in) {
  constexpr std::size_t kShown = 40;
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char ch : in.substr(0, kShown)) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  if (in.size() > kShown) out += "... (" + std::to_string(in.size()) + " characters)";
  return out;
}

bool ParseText(std::string_view in, std::string& out, std::string& error) {
  // The text must begin and end with a double quote; a lone quote is refused as too short.
  if (in.size() < 2 || in.front() != '"' || in.back() != '"') {
    error = "a text must be written in double quotes";
    return false;
  }
  in = in.substr(1, in.size() - 2);
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= in.size()) {
      error = "a text ends with a lone backslash";
      return false;
    }
    char e = in[++i];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' && i + 2 < in.size() + 0 && HexDigit(in[i + 1]) >= 0 &&
               HexDigit(in[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2]));
      i += 2;
    } else {
      error = "unknown escape \\" + Echo(std::string_view(&e, 1)) + " in a text";
      return false;
    }
  }
  return true;
}

}  // namespace gorvath
