// What of a KiCad board the editor's records cannot carry, counted by kind.
#include "host/editor/KicadUncarried.h"

namespace gorvath {

int KicadUncarried::Total() const {
  int total = 0;
  for (const auto& [kind, n] : counts) total += n;
  return total;
}

std::string KicadUncarried::Summary() const {
  std::string out;
  for (const auto& [kind, n] : counts) {
    if (n == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + kind;
  }
  return out.empty() ? "nothing" : out;
}

}  // namespace gorvath
