#pragma once
// The extent of an object on the board, as the bounding-rectangle query answers it: a primitive by
// its geometry and line width (a turned pad by its corners), a component by its primitives.
#include <algorithm>
#include <cstdint>

#include "host/editor/Objects.h"

namespace gorvath::exports {

// A rectangle that grows to take in points.
struct Box {
  int64_t x1 = INT64_MAX, y1 = INT64_MAX, x2 = INT64_MIN, y2 = INT64_MIN;
  void Add(int64_t x, int64_t y, int64_t margin = 0) {
    x1 = std::min(x1, x - margin);
    y1 = std::min(y1, y - margin);
    x2 = std::max(x2, x + margin);
    y2 = std::max(y2, y + margin);
  }
  bool Empty() const { return x1 > x2; }
};

// Adds the extent of an object to `box`.
void Extent(const Object& o, Box& box);

// A value held within the range of a Coord.
Coord Clamp(int64_t v);

}  // namespace gorvath::exports
