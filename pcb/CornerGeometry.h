#pragma once
// The arithmetic behind the corners of an object's rectangle, shared by the object base and the
// pads: 32-bit integer steps that wrap as the editor's do, and the corners of a turned rectangle.
#include <cmath>
#include <cstdint>

namespace qv::geometry {

// 32-bit integer arithmetic that wraps instead of overflowing.
inline int32_t Wrap(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}
// The absolute value in 32-bit arithmetic: the lowest value is its own.
inline int32_t Abs32(int32_t value) {
  return value < 0 ? Wrap(-int64_t{value}) : value;
}

// The corners of a rectangle of width w and height h about (cx, cy), turned: indexes 0 to 7 are
// X1, Y1, X2, Y2, X3, Y3, X4, Y4. `s` is the direction of corners 1 and 4 and `t` that of
// corners 2 and 3, both already turned by the rotation.
inline long double TurnedCorner(int index, long double cx, long double cy, long double r,
                                long double s, long double t) {
  switch (index) {
    case 0:
      return cx - r * std::sin(s);
    case 1:
      return cy - r * std::cos(s);
    case 2:
      return cx + r * std::cos(t);
    case 3:
      return cy - r * std::sin(t);
    case 4:
      return cx - r * std::cos(t);
    case 5:
      return cy + r * std::sin(t);
    case 6:
      return cx + r * std::sin(s);
    default:
      return cy + r * std::cos(s);
  }
}

// A rectangle without height: its corners lie on one horizontal line through the centre, and the
// rotation is not consulted.
inline long double FlatCorner(int index, long double cx, long double cy, int32_t w) {
  if (index % 2 == 1) return cy;
  const bool left = index == 0 || index == 4;
  return left ? cx - w / 2.0L : cx + w / 2.0L;
}

}  // namespace qv::geometry
