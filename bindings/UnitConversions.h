#pragma once
// Conversions of the editor's units: Coords to mils, degrees to radians, and the roundings that
// make every build give the same numbers, also where doubles are computed in extended registers.
#include "bindings/PcbApiContract.h"

namespace qv {

// Degrees to radians, formed in extended precision and rounded once to a double.
double DegreesToRadians(double degrees);
// A Coord in mils, its fraction rounded to three decimals (ties to even).
double CoordToMils(Coord c);
// Rounds to the nearest integer, a tie going to the even one, whatever the rounding mode.
long double RoundHalfEven(long double value);
// Rounds to a 64-bit double on every build, also where doubles live in extended registers.
double RoundToDouble(long double value);
// Rounds to the nearest Coord, a tie going to the even one. A value beyond the 32-bit range gives
// the nearer end of the range (so +infinity gives the largest Coord), and a value that is no
// number gives 0.
Coord RoundToCoord(long double value);

}  // namespace qv
