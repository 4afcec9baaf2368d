// The synthetic boards and their one-line descriptions: the floor editor serves a board from its
// description alone, so what it computes must be what the generated document holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "bench/BoardGenerator.h"

namespace {

using qvbench::BoardShape;

// Both shares are binary fractions (3/8 and 13/16), so equality after a text round trip is exact.
// The seed is above INT32_MAX, so a signed 32-bit read of it would not give it back.
BoardShape OddShape() {
  BoardShape s;
  s.Components = 37;
  s.Footprints = 5;
  s.PrimitivesPerFootprint = 13;
  s.FlippedShare = 0.375;
  s.RotatedShare = 0.8125;
  s.Seed = 4000000001u;
  return s;
}

// The text written for a shape must parse back to an equal shape, and the parser's error is
// printed if it does not.
TEST(ShapeText, ReadsBackEveryField) {
  const BoardShape shape = OddShape();
  std::string error;
  const auto back = qvbench::ParseShapeText(qvbench::ShapeText(shape), error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, shape);
}

// Each text must be refused, and the error must contain the expected part. In the last case the
// double space yields an empty field.
TEST(ShapeText, RefusesWhatIsNotADescriptionSayingWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  // clang-format off
  for (Case c : {
           Case{"QuorvelPcb 1 board", "not a floor board description"},
           Case{"QuorvelFloorBoard components=3 footprints=2 primitives=4 flipped=0 rotated=0",
                "a field is missing"},
           Case{"QuorvelFloorBoard components=3 footprints=2 primitives=4 flipped=1.5 rotated=0 "
                "seed=1", "bad field \"flipped=1.5\""},
           Case{"QuorvelFloorBoard components=-3 footprints=2 primitives=4 flipped=0 rotated=0 "
                "seed=1", "bad field \"components=-3\""},
           Case{"QuorvelFloorBoard components=3x footprints=2 primitives=4 flipped=0 rotated=0 "
                "seed=1", "bad field \"components=3x\""},
           Case{"QuorvelFloorBoard components=3 colour=2 primitives=4 flipped=0 rotated=0 seed=1",
                "bad field \"colour=2\""},
           Case{"QuorvelFloorBoard  components=3", "bad field \"\""},
       }) {
    // clang-format on
    SCOPED_TRACE(c.text);
    // A fresh error per case, so one case's message cannot satisfy another.
    std::string error;
    EXPECT_FALSE(qvbench::ParseShapeText(c.text, error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Every component line of the generated document holds what Placements draws for it, and each
// component the primitives of each kind that PrimitivesOfKind counts.
TEST(Placements, AreWhatTheGeneratedBoardHolds) {
  // Placements draws in sequence, so it must be asked once per component in document order, as the
  // loop does.
  const BoardShape shape = OddShape();
  std::istringstream text(qvbench::GenerateBoard(shape));
  qvbench::Placements placements(shape);
  const char* kinds[] = {"arc", "pad", "via", "track", "text", "fill"};
  std::string line;
  // Starts at -1, so the first checkCounts, before any component, does nothing.
  int component = -1;
  std::map<std::string, int> counts;
  auto checkCounts = [&] {
    if (component < 0) return;
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(counts[kinds[k - 1]], qvbench::PrimitivesOfKind(shape, k))
          << "component " << component << ", " << kinds[k - 1];
    counts.clear();
  };
  while (std::getline(text, line)) {
    // rfind with position 0 is a prefix test.
    if (line.rfind("component ", 0) == 0) {
      checkCounts();
      ++component;
      SCOPED_TRACE(line);
      const qvbench::Placement p = placements.Next(component);
      char expected[160];
      std::snprintf(expected, sizeof expected,
                    "component Layer=%d X=%d Y=%d Rotation=%.17g Pattern=\"FP%d\"",
                    p.Flipped ? 32 : 1, p.X, p.Y, p.Rotation, p.Footprint);
      EXPECT_EQ(line, expected);
    } else if (line.rfind("  ", 0) == 0) {
      // A primitive's kind is the word after the two-space indent. With no later space, find gives
      // npos and substr takes the rest of the line.
      counts[line.substr(2, line.find(' ', 2) - 2)]++;
    }
  }
  // The last component has no header after it, so its counts are checked here.
  checkCounts();
  EXPECT_EQ(component + 1, shape.Components);
  // 37 components times 13 primitives give 481, and the 5 footprints times 13 give 65 copied
  // primitives.
  EXPECT_EQ(qvbench::BoardPrimitives(shape), 37 * 13);
  EXPECT_EQ(qvbench::CopiedPrimitives(shape), 5 * 13);
}

}  // namespace
