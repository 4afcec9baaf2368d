// Where a component puts its primitives: the placement's maps of points, angles and layers, exact
// for quarter turns.
#include "host/editor/Placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "host/editor/Document.h"

namespace gorvath {

namespace {

// Clamps a 64-bit sum into the Coord range instead of letting it wrap: one past the Coord maximum
// becomes the maximum.
Coord Saturate(int64_t v) {
  return static_cast<Coord>(
      std::clamp<int64_t>(v, std::numeric_limits<Coord>::min(), std::numeric_limits<Coord>::max()));
}

// NaN is the one value unequal to itself and maps to 0; values at or past the 32-bit bounds clamp
// before llround, which rounds halves away from zero (2.5 to 3, -2.5 to -3).
Coord RoundToCoord(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<Coord>::max();
  if (v <= -2147483648.0) return std::numeric_limits<Coord>::min();
  return static_cast<Coord>(std::llround(v));
}

// 0 to 3 for a whole number of quarter turns, -1 otherwise.
int QuarterTurns(double rotation) {
  // fmod keeps the sign of its first operand, so -90 gives -90, and adding 360 makes 270, that is
  // 3 turns. Only exact matches count: 90.0000001 returns -1 and takes the trigonometric path.
  double r = std::fmod(rotation, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0.0) return 0;
  if (r == 90.0) return 1;
  if (r == 180.0) return 2;
  if (r == 270.0) return 3;
  return -1;
}

double Normalize(double a) {
  // Infinities and NaN are passed back unchanged.
  if (!std::isfinite(a)) return a;
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  // A tiny negative angle such as -1e-20 plus 360 rounds to 360.0, which this step brings back to
  // 0.
  if (r >= 360.0) r -= 360.0;
  // -0.0 equals 0.0, so a negative zero is returned as plain 0.
  return r == 0.0 ? 0.0 : r;
}

template <class T>
void Rotate(T& x, T& y, double degrees) {
  // Turns counterclockwise: a quarter turn maps (10, 0) to (0, 10), and the four exact cases only
  // swap and negate, with no rounding.
  switch (QuarterTurns(degrees)) {
    case 0:
      return;
    case 1: {
      T t = x;
      x = -y;
      y = t;
      return;
    }
    case 2:
      x = -x;
      y = -y;
      return;
    case 3: {
      T t = x;
      x = y;
      y = -t;
      return;
    }
    default: {
      double t = degrees * std::numbers::pi / 180.0;
      double c = std::cos(t), s = std::sin(t);
      double rx = static_cast<double>(x) * c - static_cast<double>(y) * s;
      double ry = static_cast<double>(x) * s + static_cast<double>(y) * c;
      // Integer coordinates are rounded to the nearest value; doubles, as for a fill centre, keep
      // the fraction.
      if constexpr (std::is_integral_v<T>) {
        x = std::llround(rx);
        y = std::llround(ry);
      } else {
        x = rx;
        y = ry;
      }
    }
  }
}

}  // namespace

const std::array<LayerId, kLayerCount>& SidedFlipLayers() {
  // Built once on first use; each swap is two-way, so applying the map twice gives back the layer
  // it started from.
  static const std::array<LayerId, kLayerCount> map = [] {
    std::array<LayerId, kLayerCount> m{};
    for (int i = 0; i < kLayerCount; ++i) m[i] = static_cast<LayerId>(i);
    auto pair = [&](int a, int b) {
      m[a] = static_cast<LayerId>(b);
      m[b] = static_cast<LayerId>(a);
    };
    pair(kTopLayer, kBottomLayer);
    pair(33, 34);  // overlay
    pair(35, 36);  // paste
    pair(37, 38);  // solder
    return m;
  }();
  return map;
}

void ArcToBoard(const Placement& p, double& start, double& end) {
  if (!p.flipped && p.rotation == 0.0) return;
  // span is read before either end moves, to tell a full circle from an arc.
  double span = end - start;
  // A mirror reverses the sense of turning, so the board start is the mapped end.
  double s = p.flipped ? p.AngleToBoard(end) : p.AngleToBoard(start);
  double e = p.flipped ? p.AngleToBoard(start) : p.AngleToBoard(end);
  // A full circle would otherwise collapse: flipped with no turn, 0 to 360 maps to 180 and 180,
  // and this makes it 180 to 540.
  if (span == 360.0 || span == -360.0) e = s + 360.0;
  start = s;
  end = e;
}

void ArcFromBoard(const Placement& p, double& start, double& end) {
  if (!p.flipped && p.rotation == 0.0) return;
  double span = end - start;
  double s = p.flipped ? p.AngleFromBoard(end) : p.AngleFromBoard(start);
  double e = p.flipped ? p.AngleFromBoard(start) : p.AngleFromBoard(end);
  if (span == 360.0 || span == -360.0) e = s + 360.0;
  start = s;
  end = e;
}

void FillCornersToBoard(const Placement& p, Coord& x1, Coord& y1, Coord& x2, Coord& y2) {
  if (p.Identity()) return;
  // Differences are taken in 64 bits so they cannot overflow; the centre may fall on a half unit.
  int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  double cx = x1 + dx / 2.0, cy = y1 + dy / 2.0;
  if (p.flipped) cx = -cx;
  Rotate(cx, cy, p.rotation);
  cx += p.x;
  cy += p.y;
  // The corners are rebuilt about the moved centre with the same extent, so the rectangle itself
  // is not turned: placed at (100, 0) with 90 degrees, corners (0, 0) and (10, 20) have centre (5,
  // 10), which goes to (-10, 5) and then (90, 5), giving (85, -5) and (95, 15).
  x1 = RoundToCoord(cx - dx / 2.0);
  y1 = RoundToCoord(cy - dy / 2.0);
  x2 = Saturate(x1 + dx);
  y2 = Saturate(y1 + dy);
}

void FillCornersFromBoard(const Placement& p, Coord& x1, Coord& y1, Coord& x2, Coord& y2) {
  if (p.Identity()) return;
  int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  // Runs the steps of FillCornersToBoard in reverse order: move back, turn back, then mirror.
  double cx = x1 + dx / 2.0 - p.x, cy = y1 + dy / 2.0 - p.y;
  Rotate(cx, cy, -p.rotation);
  if (p.flipped) cx = -cx;
  x1 = RoundToCoord(cx - dx / 2.0);
  y1 = RoundToCoord(cy - dy / 2.0);
  x2 = Saturate(x1 + dx);
  y2 = Saturate(y1 + dy);
}

void Placement::ToBoard(Coord& px, Coord& py) const {
  if (Identity()) return;
  // Mirror, turn, move, in that order: flipped at (1000, 0) with 90 degrees, (10, 5) becomes (-10,
  // 5), then (-5, -10), then (995, -10).
  int64_t lx = flipped ? -int64_t(px) : int64_t(px), ly = py;
  Rotate(lx, ly, rotation);
  px = Saturate(lx + x);
  py = Saturate(ly + y);
}

void Placement::FromBoard(Coord& px, Coord& py) const {
  if (Identity()) return;
  // Undoes ToBoard step by step: (995, -10) becomes (-5, -10), a turn of -90 (three quarter turns)
  // gives (-10, 5), and the mirror gives (10, 5) again.
  int64_t lx = int64_t(px) - x, ly = int64_t(py) - y;
  Rotate(lx, ly, -rotation);
  if (flipped) lx = -lx;
  px = Saturate(lx);
  py = Saturate(ly);
}

double Placement::AngleToBoard(double a) const {
  if (!flipped && rotation == 0.0) return a;
  // A mirror in X maps angle a to 180 - a: flipped with 90 degrees, 30 becomes 150 and then 240.
  return Normalize((flipped ? 180.0 - a : a) + rotation);
}

double Placement::AngleFromBoard(double a) const {
  if (!flipped && rotation == 0.0) return a;
  // The inverse of AngleToBoard: 240 less 90 is 150, and 180 - 150 gives 30 back.
  double b = a - rotation;
  return Normalize(flipped ? 180.0 - b : b);
}

LayerId Placement::LayerToBoard(LayerId layer) const {
  // Unflipped placements and ids at or past kLayerCount keep the layer; the document's map, when
  // set, takes the place of the sided one.
  if (!flipped || layer >= kLayerCount) return layer;
  return (flipLayers ? *flipLayers : SidedFlipLayers())[layer];
}

Placement PlacementOf(const Object& object) {
  Placement p;
  // Only a direct owner of kind kComponent places the object; any other object keeps the default
  // identity placement.
  if (object.owner && object.owner->kind == kComponent) {
    const auto& c = static_cast<const ComponentObject&>(*object.owner);
    p.x = c.common.X;
    p.y = c.common.Y;
    p.rotation = c.rec.Rotation;
    p.flipped = c.Flipped();
    p.flipLayers = c.document ? &c.document->FlipLayers() : nullptr;
  }
  return p;
}

LayerId BoardLayer(const Object& object) {
  // These kinds sit on no layer.
  switch (object.kind) {
    case kNet:
    case kClass:
    case kRule:
    case kManualFromTo:
    case kFromTo:
      return kNoLayer;
    default:
      return PlacementOf(object).LayerToBoard(object.common.Layer);
  }
}

}  // namespace gorvath
