// How a traced editor call shows its arguments.
#include "host/editor/TraceLine.h"

namespace gorvath::exports {

void PutHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  for (uint8_t b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
}

}  // namespace gorvath::exports
