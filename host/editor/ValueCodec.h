#pragma once
// The document format's values: how a field's value is written (numbers in their shortest exact
// form, texts quoted, reserved bytes in hexadecimal) and read back, with the errors a reader
// reports and the input quoted safely in them.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "host/editor/Records.h"

namespace gorvath {

// Appends `text` quoted as the format writes texts: "\"" and "\\" escaped, bytes below 32 and from
// 127 on as \xHH, so that any bytes fit on one line and read back unchanged.
void PutText(std::string& out, std::string_view text);

// A piece of the input as an error message shows it: bytes below 32 and from 127 on as \xHH (so a
// NUL byte does not end the message), and at most 40 of them, so that a huge value is not echoed
// whole.
std::string Echo(std::string_view in);

// True when two field values are the same, a negative zero not the same as zero.
template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>)
    return a == b && std::signbit(a) == std::signbit(b);
  else
    return a == b;
}

template <class T>
struct IsText : std::false_type {};
template <std::size_t N>
struct IsText<Text<N>> : std::true_type {};

template <class T>
void PutValue(std::string& out, const T& value) {
  if constexpr (IsText<T>::value) {
    PutText(out, value.value);
  } else if constexpr (std::is_same_v<T, Bytes<kPrinterFieldSize>>) {
    static constexpr char hex[] = "0123456789abcdef";
    for (uint8_t b : value) {
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  } else {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
  }
}

// The value of a hexadecimal digit; -1 for any other character.
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The common case of a whole number, read without the general parser: an optional minus and one
// to eighteen digits, which cannot overflow. False for anything else, which the general parser
// then reads (or refuses) as always.
inline bool ParseShortWholeNumber(std::string_view in, int64_t& value) {
  std::size_t i = !in.empty() && in[0] == '-' ? 1 : 0;
  std::size_t digits = in.size() - i;
  if (digits == 0 || digits > 18) return false;
  int64_t v = 0;
  for (; i < in.size(); ++i) {
    unsigned d = static_cast<unsigned char>(in[i]) - unsigned{'0'};
    if (d > 9) return false;
    v = v * 10 + static_cast<int64_t>(d);
  }
  value = in[0] == '-' ? -v : v;
  return true;
}

// Parses a quoted text; false with `error` set when it is malformed.
bool ParseText(std::string_view in, std::string& out, std::string& error);

template <class T>
bool ParseValue(std::string_view in, T& value, std::string& error) {
  if constexpr (IsText<T>::value) {
    std::string s;
    if (!ParseText(in, s, error)) return false;
    if (s.size() > T::capacity) {
      error = "a text of " + std::to_string(s.size()) + " characters where at most " +
              std::to_string(T::capacity) + " fit";
      return false;
    }
    value.value = std::move(s);
    return true;
  } else if constexpr (std::is_same_v<T, Bytes<kPrinterFieldSize>>) {
    if (in.size() != 2 * value.size()) {
      error = "expected " + std::to_string(2 * value.size()) + " hexadecimal digits";
      return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      int hi = HexDigit(in[2 * i]), lo = HexDigit(in[2 * i + 1]);
      if (hi < 0 || lo < 0) {
        error = "expected hexadecimal digits";
        return false;
      }
      value[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), value);
    if (ec != std::errc() || end != in.data() + in.size() || in.empty()) {
      error = "'" + Echo(in) + "' is not a number";
      return false;
    }
    return true;
  } else {
    int64_t v = 0;
    if (ParseShortWholeNumber(in, v)) {
      if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
        value = static_cast<T>(v);
        return true;
      }
    }
    auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), v);
    if (ec != std::errc() || end != in.data() + in.size() || in.empty()) {
      error = "'" + Echo(in) + "' is not a whole number";
      return false;
    }
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
      error = Echo(in) + " is out of range (" +
              std::to_string(int64_t(std::numeric_limits<T>::min())) + " to " +
              std::to_string(int64_t(std::numeric_limits<T>::max())) + ")";
      return false;
    }
    value = static_cast<T>(v);
    return true;
  }
}

}  // namespace gorvath
