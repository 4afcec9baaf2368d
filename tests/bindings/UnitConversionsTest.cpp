// The conversions of the editor's units and the roundings they are built on.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "bindings/UnitConversions.h"

namespace qv {
namespace {

// 10000 units make one mil here: 10000 gives 1.0 and 254000 gives 25.4. The range ends check that
// 2147483647 (214748.3647) and -2^31 come out as ±214748.365.
TEST(CoordToMils, RoundsTheFractionToThreeDecimalsAsStored) {
  const struct {
    Coord In;
    double Out;
  } cases[] = {
      {12345, 1.234},
      {-12345, -1.234},
      {5, 0.001},
      {4, 0.0},
      {-1, 0.0},
      {10000, 1.0},
      {254000, 25.4},
      {2147483647, 214748.365},
      {-2147483647 - 1, -214748.365},

      {0, 0.0},
      {-5, -0.001},
  };
  for (const auto& c : cases) EXPECT_EQ(CoordToMils(c.In), c.Out) << c.In;
}

TEST(DegreesToRadians, IsExactForTheCommonAngles) {
  // The expected values are the doubles nearest to π, π/2 and 2π, so the comparison is exact.
  EXPECT_EQ(DegreesToRadians(180), 3.141592653589793);
  EXPECT_EQ(DegreesToRadians(90), 1.5707963267948966);
  EXPECT_EQ(DegreesToRadians(0), 0.0);
  EXPECT_EQ(DegreesToRadians(-180), -3.141592653589793);
  EXPECT_EQ(DegreesToRadians(360), 6.283185307179586);
}

// Only exact halves go to the even neighbour, as 2.5 does to 2. Values off the half, such as
// 2.4999 and 2.5001, round to the nearest.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  const struct {
    long double In, Out;
  } cases[] = {{0.5L, 0},   {1.5L, 2},    {2.5L, 2},    {-0.5L, 0},  {-1.5L, -2},
               {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.In), c.Out) << static_cast<double>(c.In);
}

// Values beyond the 32-bit range, including infinities, clamp to its ends, and NaN of either sign
// gives 0. The tie 2147483647.5 rounds to 2^31, which is then clamped to INT32_MAX.
TEST(RoundToCoord, RoundsHalvesToEvenAndStopsAtTheEndsOfTheRange) {
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  const struct {
    long double In;
    Coord Out;
  } cases[] = {
      {2.5L, 2},
      {-3.5L, -4},
      {2147483647.0L, INT32_MAX},
      {2147483647.4L, INT32_MAX},
      {2147483647.5L, INT32_MAX},  // the tie goes to 2^31, one past the end
      {2147483648.0L, INT32_MAX},
      {5e9L, INT32_MAX},
      {1e300L, INT32_MAX},
      {inf, INT32_MAX},
      {-2147483648.0L, INT32_MIN},
      {-2147483648.5L, INT32_MIN},  // the tie goes to -2^31
      {-2147483649.0L, INT32_MIN},
      {-5e9L, INT32_MIN},
      {-inf, INT32_MIN},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
      {-std::numeric_limits<long double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToCoord(c.In), c.Out) << static_cast<double>(c.In);
}

}  // namespace
}  // namespace qv
