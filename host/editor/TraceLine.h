#pragma once
// How a traced editor call shows its arguments: numbers as they are, a byte as a number, texts
// quoted, a pointer to a number as "*" and the number behind it, a block of bytes in hexadecimal,
// a null pointer as "null".
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

#include "host/editor/ValueCodec.h"

namespace gorvath::exports {

// Appends the bytes as two lower-case hexadecimal digits each.
void PutHex(std::string& out, std::span<const uint8_t> bytes);

// Appends one argument (or result) of a call as the trace shows it.
template <class T>
void Put(std::string& out, const T& v) {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (v == nullptr) {
      out += "null";
    } else if constexpr (std::is_same_v<P, char>) {
      out += '"';
      out += v;
      out += '"';
    } else if constexpr (requires { v->View(); }) {
      PutText(out, v->View());
    } else if constexpr (requires { v->Bytes; }) {
      PutHex(out, v->Bytes);
    } else if constexpr (std::is_arithmetic_v<P>) {
      out += '*';
      Put(out, *v);
    } else {
      out += "ptr";
    }
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    out += std::to_string(unsigned(v));
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc() ? end : buffer);
  }
}

}  // namespace gorvath::exports
