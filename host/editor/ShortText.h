#pragma once
// Comparing the short texts the editor handles by the million (field names while reading, the
// texts of records written back): a word at a time, the last word overlapping the one before,
// rather than through a call to memcmp or a byte at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gorvath {

// True when the two texts hold the same bytes.
inline bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto word = [](const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  auto half = [](const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const char *x = a.data(), *y = b.data();
  const std::size_t n = a.size();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (word(x + i) != word(y + i)) return false;
    return word(x + n - 8) == word(y + n - 8);
  }
  if (n >= 4) return half(x) == half(y) && half(x + n - 4) == half(y + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace gorvath
