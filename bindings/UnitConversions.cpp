// Conversions of the editor's units and their roundings.
#include "bindings/UnitConversions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {

namespace {

// pi/180 to the 64-bit mantissa of the extended format.
constexpr long double PiOver180 = 0.017453292519943295769236907684886127L;

}  // namespace

long double RoundHalfEven(long double value) {
  long double below = std::floor(value);
  long double rest = value - below;
  if (rest > 0.5L) return below + 1;
  if (rest < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

Coord RoundToCoord(long double value) {
  if (std::isnan(value)) return 0;
  const long double rounded = RoundHalfEven(value);
  if (rounded >= 2147483648.0L) return std::numeric_limits<Coord>::max();
  if (rounded <= -2147483649.0L) return std::numeric_limits<Coord>::min();
  return static_cast<Coord>(rounded);
}

double RoundToDouble(long double value) {
  // Where doubles are computed on the x87 stack (32-bit x86), a value can otherwise keep its
  // extended precision through assignments and returns; the store to memory rounds it.
  volatile double stored = static_cast<double>(value);
  return stored;
}

double DegreesToRadians(double degrees) {
  return RoundToDouble(static_cast<long double>(degrees) * PiOver180);
}

double CoordToMils(Coord c) {
  // Every named step is held as a double so that a value whose fourth decimal is 5 rounds the way
  // its stored binary value lies; only the product f * 1000 keeps extended precision.
  const double x = RoundToDouble(c / 10000.0L);
  const double w = RoundToDouble(static_cast<long double>(static_cast<int64_t>(x)));
  double f = RoundToDouble(static_cast<long double>(x) - w);
  const double r = RoundToDouble(RoundHalfEven(static_cast<long double>(f) * 1000));
  f = RoundToDouble(static_cast<long double>(r) / 1000);
  return RoundToDouble(static_cast<long double>(w) + f);
}

}  // namespace qv
