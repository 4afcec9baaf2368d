#pragma once
// What of a KiCad board the editor's records cannot carry (polygons, zones, 3D models, ...),
// counted by kind so that it is reported, never dropped silently.
#include <map>
#include <string>

namespace gorvath {

// The items and settings of a KiCad board that the records cannot carry, by kind.
struct KicadUncarried {
  std::map<std::string, int> counts;
  void Add(const std::string& kind, int n = 1) { counts[kind] += n; }
  int Total() const;
  // "2 polygon, 14 3D model" in the order of the kinds' names, or "nothing".
  std::string Summary() const;
};

}  // namespace gorvath
