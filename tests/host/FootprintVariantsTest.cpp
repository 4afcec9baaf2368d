// The instances of a footprint name compared in their components' own frames: every planted
// difference is found and told as it is, and instances that are the same footprint, placed on
// either side at any angle, in any order of their primitives, are never reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/editor/DocumentFormat.h"
#include "host/editor/FootprintVariants.h"
#include "host/editor/KicadBoardReader.h"

namespace gorvath {
namespace {

using Type = Difference::Type;

// The first instance: on the top side, unturned. Every primitive kind, fields away from their
// defaults; texts 1 and 2 are the component's designator and comment.
const char* const kBuiltHeader =
    "component Pattern=\"SO8\" X=1000000 Y=2000000 NameText=1 CommentText=2 ComponentKind=1\n";
// The designator and comment stay outside kPrimitives, so each instance can give its own without
// that counting as a difference.
const char* const kBuiltTexts =
    "  text Layer=33 Y=150000 Size=50000 LineWidth=7000 Text=\"U1\"\n"
    "  text Layer=58 Y=-150000 Size=40000 LineWidth=6000 Text=\"10k\"\n";
// The other instance: on the bottom side, turned by an odd angle, with its own designator and
// comment in other places.
const char* const kOtherHeader =
    "component Pattern=\"SO8\" Layer=32 X=-5000000 Y=3000000 Rotation=237.3 NameText=1 "
    "CommentText=2\n";
// The other instance's designator and comment differ in text, place, size and angle. Only the
// primitive lines are expected to match.
const char* const kOtherTexts =
    "  text Layer=33 X=40000 Y=170000 Size=60000 LineWidth=9000 Text=\"U2\"\n"
    "  text Layer=58 X=-3000 Y=-120000 Rotation=90 Text=\"22k\"\n";

// Ten lines, each in the component's own frame and reused for both instances: three pads, two
// tracks, two arcs, a text, a fill and a via. The first two pads have different top and bottom
// sizes and shapes, and the third is a pad on layer 74 with a hole.
const std::vector<std::string> kPrimitives = {
    "  pad Flags=1024 Layer=1 CommonByte=3 X=-100000 Y=50000 TopXSize=60000 TopYSize=25000 "
    "MidXSize=61000 MidYSize=26000 BottomXSize=62000 BottomYSize=27000 HoleSize=0 TopShape=2 "
    "MidShape=2 BottomShape=4 Name=\"1\" PadByte2=1 Rotation=90",
    "  pad Flags=1024 Layer=1 CommonByte=3 X=100000 Y=50000 TopXSize=60000 TopYSize=25000 "
    "MidXSize=61000 MidYSize=26000 BottomXSize=62000 BottomYSize=27000 HoleSize=0 TopShape=2 "
    "MidShape=2 BottomShape=4 Name=\"2\" PadByte2=1 Rotation=90",
    "  pad Layer=74 Y=-50000 TopXSize=50000 TopYSize=50000 MidXSize=50000 MidYSize=50000 "
    "BottomXSize=50000 BottomYSize=50000 HoleSize=30000 Name=\"3\" Rotation=12",
    "  track Flags=2 Layer=33 CommonByte=4 X=-120000 Y=80000 X2=120000 Y2=80000 Width=6000",
    "  track Layer=34 X=-120000 Y=-80000 X2=120000 Y2=-80000 Width=5000",
    "  arc Layer=33 X=-90000 Y=60000 Radius=8000 StartAngle=10 EndAngle=200 LineWidth=4000",
    "  arc Layer=57 Radius=130000 StartAngle=0 EndAngle=360 LineWidth=2000",
    "  text Layer=33 X=20000 Y=-20000 Size=30000 Font=1 Rotation=30 Text=\"PIN1\" LineWidth=5000",
    "  fill Layer=35 X=-30000 Y=-10000 X2=-10000 Y2=10000 Rotation=15",
    "  via Layer=74 X=50000 Size=20000 HoleSize=10000 LowLayer=1 HighLayer=32",
};

// kPrimitives as the first instance mirrored left to right onto the other side: x negated, layers
// to the other side, the pads' top and bottom sizes swapped, angles a → 180 − a, texts mirrored.
const std::vector<std::string> kMirrored = {
    "  pad Flags=1024 Layer=32 CommonByte=3 X=100000 Y=50000 TopXSize=62000 TopYSize=27000 "
    "MidXSize=61000 MidYSize=26000 BottomXSize=60000 BottomYSize=25000 HoleSize=0 TopShape=4 "
    "MidShape=2 BottomShape=2 Name=\"1\" PadByte2=1 Rotation=90",
    "  pad Flags=1024 Layer=32 CommonByte=3 X=-100000 Y=50000 TopXSize=62000 TopYSize=27000 "
    "MidXSize=61000 MidYSize=26000 BottomXSize=60000 BottomYSize=25000 HoleSize=0 TopShape=4 "
    "MidShape=2 BottomShape=2 Name=\"2\" PadByte2=1 Rotation=90",
    "  pad Layer=74 Y=-50000 TopXSize=50000 TopYSize=50000 MidXSize=50000 MidYSize=50000 "
    "BottomXSize=50000 BottomYSize=50000 HoleSize=30000 Name=\"3\" Rotation=168",
    "  track Flags=2 Layer=34 CommonByte=4 X=120000 Y=80000 X2=-120000 Y2=80000 Width=6000",
    "  track Layer=33 X=120000 Y=-80000 X2=-120000 Y2=-80000 Width=5000",
    "  arc Layer=34 X=90000 Y=60000 Radius=8000 StartAngle=-20 EndAngle=170 LineWidth=4000",
    "  arc Layer=57 Radius=130000 StartAngle=0 EndAngle=360 LineWidth=2000",
    "  text Layer=34 X=-20000 Y=-20000 Size=30000 Font=1 Rotation=150 Mirrored=1 Text=\"PIN1\" "
    "LineWidth=5000",
    "  fill Layer=36 X=10000 Y=-10000 X2=30000 Y2=10000 Rotation=165",
    "  via Layer=74 X=-50000 Size=20000 HoleSize=10000 LowLayer=1 HighLayer=32",
};

// Joins the lines, ending each with "\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Builds a two-component board from the fixed headers and texts: the first block holds `built`,
// the second `other`, and each block ends with "end".
std::string Board(const std::vector<std::string>& other,
                  const std::vector<std::string>& built = kPrimitives) {
  return std::string("QuorvelPcb 1 board\n") + kBuiltHeader + kBuiltTexts + Lines(built) + "end\n" +
         kOtherHeader + kOtherTexts + Lines(other) + "end\n";
}

// kPrimitives with line `index` replaced (or, with an index past the end, one line added).
std::vector<std::string> With(std::size_t index, std::string line) {
  std::vector<std::string> lines = kPrimitives;
  // kPrimitives has ten lines, so any index from 10 up, such as the 99 used below, appends.
  if (index < lines.size())
    lines[index] = std::move(line);
  else
    lines.push_back(std::move(line));
  return lines;
}

// One comparison case: the other instance's primitive lines and the differences expected, in the
// order CompareInstances returns them.
struct Case {
  const char* label;
  std::vector<std::string> other;
  std::vector<Difference> expected;
};

TEST(FootprintVariants, FindsEveryPlantedDifferenceAndNoFalseOne) {
  // The reversed lines check that primitives are paired regardless of their order.
  std::vector<std::string> reversed(kPrimitives.rbegin(), kPrimitives.rend());
  // The expected lists show how each difference is told. Moved carries the offset (−90000 −
  // (−100000) = 10000 and 48000 − 50000 = −2000). Resized carries the old and then the new x and y
  // sizes. Changed joins the names of the changed fields with ", ". Count gives the number in each
  // instance (2 tracks against 3). A rename appears as an Added pad followed by a Missing one.
  const std::vector<Case> cases = {
      {"the same footprint on the other side at an odd angle", kPrimitives, {}},
      {"the same primitives in another order", reversed, {}},
      {"alike geometrically: a track from its other end, a round pad turned, a rectangular one "
       "by half a turn, a full circle from another start, a fill by its other corners",
       [] {
         auto l = kPrimitives;
         // Pad 1 turned to −90 instead of 90 is the same rectangle half a turn off.
         l[0] =
             "  pad Flags=1024 Layer=1 CommonByte=3 X=-100000 Y=50000 TopXSize=60000 "
             "TopYSize=25000 MidXSize=61000 MidYSize=26000 BottomXSize=62000 BottomYSize=27000 "
             "HoleSize=0 TopShape=2 MidShape=2 BottomShape=4 Name=\"1\" PadByte2=1 Rotation=-90";
         // Pad 3's sizes are all 50000, so any turn, here 291.5, leaves it alike.
         l[2] =
             "  pad Layer=74 Y=-50000 TopXSize=50000 TopYSize=50000 MidXSize=50000 "
             "MidYSize=50000 BottomXSize=50000 BottomYSize=50000 HoleSize=30000 Name=\"3\" "
             "Rotation=291.5";
         // The same track with its ends swapped.
         l[3] =
             "  track Flags=2 Layer=33 CommonByte=4 X=120000 Y=80000 X2=-120000 Y2=80000 "
             "Width=6000";
         // Start −45 and end 315 still span a full 360 degrees at the same radius.
         l[6] = "  arc Layer=57 Radius=130000 StartAngle=-45 EndAngle=315 LineWidth=2000";
         // The fill's corners are swapped and its angle is 195 = 15 + 180.
         l[8] = "  fill Layer=35 X=-10000 Y=10000 X2=-30000 Y2=-10000 Rotation=195";
         return l;
       }(),
       {}},
      {"a pad moved",
       With(0,
            "  pad Flags=1024 Layer=1 CommonByte=3 X=-90000 Y=48000 TopXSize=60000 "
            "TopYSize=25000 MidXSize=61000 MidYSize=26000 BottomXSize=62000 BottomYSize=27000 "
            "HoleSize=0 TopShape=2 MidShape=2 BottomShape=4 Name=\"1\" PadByte2=1 Rotation=90"),
       {{Type::Moved, kPad, "1", "", "", {10000, -2000, 0, 0}}}},
      {"a pad resized",
       With(1,
            "  pad Flags=1024 Layer=1 CommonByte=3 X=100000 Y=50000 TopXSize=70000 "
            "TopYSize=25000 MidXSize=61000 MidYSize=26000 BottomXSize=62000 BottomYSize=27000 "
            "HoleSize=0 TopShape=2 MidShape=2 BottomShape=4 Name=\"2\" PadByte2=1 Rotation=90"),
       {{Type::Resized, kPad, "2", "", "", {60000, 25000, 70000, 25000}}}},
      {"a pad's hole and shape changed",
       With(2,
            "  pad Layer=74 Y=-50000 TopXSize=50000 TopYSize=50000 MidXSize=50000 "
            "MidYSize=50000 BottomXSize=50000 BottomYSize=50000 HoleSize=32000 TopShape=3 "
            "Name=\"3\" Rotation=12"),
       {{Type::Changed, kPad, "3", "", "HoleSize, TopShape", {}}}},
      {"an extra track",
       With(99, "  track Layer=33 X=0 Y=0 X2=10000 Y2=0 Width=3000"),
       {{Type::Count, kTrack, "", "", "", {2, 3, 0, 0}}}},
      {"a track moved",
       With(4, "  track Layer=34 X=-120000 Y=-81000 X2=120000 Y2=-81000 Width=5000"),
       {{Type::Differ, kTrack, "", "", "", {1, 0, 0, 0}}}},
      {"a text changed",
       With(7,
            "  text Layer=33 X=20000 Y=-20000 Size=30000 Font=1 Rotation=30 Text=\"PIN2\" "
            "LineWidth=5000"),
       {{Type::Changed, kText, "PIN1", "PIN2", "Text", {}}}},
      {"a pad renamed",
       With(2,
            "  pad Layer=74 Y=-50000 TopXSize=50000 TopYSize=50000 MidXSize=50000 "
            "MidYSize=50000 BottomXSize=50000 BottomYSize=50000 HoleSize=30000 Name=\"4\" "
            "Rotation=12"),
       {{Type::Added, kPad, "4", "", "", {}}, {Type::Missing, kPad, "3", "", "", {}}}},
      {"mirrored onto the other side", kMirrored, {{Type::Mirrored, 0, "", "", "other side", {}}}},
  };
  // Each case reads its board in a fresh Editor, so no document or state carries over from the
  // previous case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    Document* board = ReadDocument(editor, Board(c.other), "Variants.PcbDoc", error);
    ASSERT_NE(board, nullptr) << error;
    auto components = board->Footprints();
    ASSERT_EQ(components.size(), 2u);
    // kExact allows no tolerance, so the geometric equivalents above must match exactly once each
    // instance's frame is taken out. The reversed call below is checked only for whether it is
    // empty.
    EXPECT_EQ(CompareInstances(*board, *components[0], *components[1], kExact), c.expected);
    // The other way round, a difference is the same difference.
    EXPECT_EQ(CompareInstances(*board, *components[1], *components[0], kExact).empty(),
              c.expected.empty());
  }
}

// KiCad's footprints show the designator again through a text "${REFERENCE}" (on the fabrication
// layer), and may show the comment through "${VALUE}": like the designator, each instance places
// and turns it as it likes. Any other text placed otherwise is a difference.
TEST(FootprintVariants, TextsThatShowTheDesignatorOrCommentMayBePlacedPerInstance) {
  const struct {
    const char* label;
    const char* built;
    const char* other;
    bool differ;
  } cases[] = {
      {"the designator shown again, moved and turned",
       "  text Layer=57 X=1000 Size=30000 Text=\"${REFERENCE}\"",
       "  text Layer=57 X=-20000 Y=5000 Size=30000 Rotation=180 Text=\"${REFERENCE}\"", false},
      {"the comment shown again, moved", "  text Layer=57 Size=30000 Text=\"${VALUE}\"",
       "  text Layer=57 Y=40000 Size=30000 Text=\"${VALUE}\"", false},
      {"another text moved and turned", "  text Layer=57 X=1000 Size=30000 Text=\"REF\"",
       "  text Layer=57 X=-20000 Y=5000 Size=30000 Rotation=180 Text=\"REF\"", true},
      {"a text that only begins like a variable",
       "  text Layer=57 X=1000 Size=30000 Text=\"${REFERENCE}1\"",
       "  text Layer=57 X=-20000 Size=30000 Text=\"${REFERENCE}1\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    // The case's text line is appended to both instances' primitives, and only whether any
    // difference is found is checked. The "${REFERENCE}1" case shows that only a text equal to the
    // whole variable may be placed freely.
    Document* board =
        ReadDocument(editor, Board(With(99, c.other), With(99, c.built)), "Shown.PcbDoc", error);
    ASSERT_NE(board, nullptr) << error;
    auto components = board->Footprints();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(!CompareInstances(*board, *components[0], *components[1], kExact).empty(), c.differ);
  }
}

// Two NaN angles must count as alike, although NaN never compares equal under ==, and two infinite
// angles as well.
TEST(FootprintVariants, AnglesThatAreNoNumbersAreAlikeWhenTheyAreTheSame) {
  std::vector<std::string> odd = kPrimitives;
  odd[7] =
      "  text Layer=33 X=20000 Y=-20000 Size=30000 Font=1 Rotation=nan Text=\"PIN1\" "
      "LineWidth=5000";
  odd[8] = "  fill Layer=35 X=-30000 Y=-10000 X2=-10000 Y2=10000 Rotation=inf";
  // Both tolerances give the same answers, so neither exact nor tolerant comparison lets NaN or
  // infinity match a finite angle.
  for (Tolerance t : {kExact, kKicadTolerance}) {
    SCOPED_TRACE(t.length);
    Editor editor;
    std::string error;
    Document* board = ReadDocument(editor, Board(odd, odd), "Odd.PcbDoc", error);
    ASSERT_NE(board, nullptr) << error;
    auto c = board->Footprints();
    EXPECT_EQ(CompareInstances(*board, *c[0], *c[1], t), std::vector<Difference>{});
    // Against a finite angle they differ.
    board = ReadDocument(editor, Board(odd), "Mixed.PcbDoc", error);
    ASSERT_NE(board, nullptr) << error;
    c = board->Footprints();
    // The text is told as Changed on Rotation, under its text PIN1. The fill is told as a Differ
    // of fills.
    EXPECT_EQ(CompareInstances(*board, *c[0], *c[1], t),
              (std::vector<Difference>{{Type::Changed, kText, "PIN1", "", "Rotation", {}},
                                       {Type::Differ, kFill, "", "", "", {1, 0, 0, 0}}}));
  }
}

TEST(FootprintVariants, ComparesKicadValuesWithinTheTolerance) {
  struct Tolerated {
    const char* label;
    std::vector<std::string> other;
    bool differs;
  };
  // A pad's turn a rounding error off, a track's end two units off: the same within the
  // tolerance, and each found when compared exactly.
  const std::vector<Tolerated> cases = {
      {"an angle a rounding error off",
       With(7,
            "  text Layer=33 X=20000 Y=-20000 Size=30000 Font=1 Rotation=29.999999999999996 "
            "Text=\"PIN1\" LineWidth=5000"),
       false},
      {"a track's end two units off",
       With(3,
            "  track Flags=2 Layer=33 CommonByte=4 X=-120002 Y=80000 X2=120000 Y2=80001 "
            "Width=6000"),
       false},
      {"a track's end three units off",
       With(3,
            "  track Flags=2 Layer=33 CommonByte=4 X=-120003 Y=80000 X2=120000 Y2=80000 "
            "Width=6000"),
       true},
      {"a text turned by a hundredth of a degree",
       With(7,
            "  text Layer=33 X=20000 Y=-20000 Size=30000 Font=1 Rotation=30.01 Text=\"PIN1\" "
            "LineWidth=5000"),
       true},
  };
  // Together the four cases show that the length tolerance admits 2 units but not 3, and that the
  // angle tolerance admits 30 − 29.999999999999996 but not 0.01 degrees. The exact comparison
  // finds every one of them.
  for (const Tolerated& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    Document* board = ReadDocument(editor, Board(c.other), "Variants.PcbDoc", error);
    ASSERT_NE(board, nullptr) << error;
    auto components = board->Footprints();
    EXPECT_EQ(CompareInstances(*board, *components[0], *components[1], kKicadTolerance).empty(),
              !c.differs);
    EXPECT_FALSE(CompareInstances(*board, *components[0], *components[1], kExact).empty());
  }
}

TEST(FootprintVariants, ReportsNamesInTheLibrarysOrderWithTheInstanceItTakes) {
  // The bottom-side SO8 comes first on the board, but the library takes the first on the top
  // side; R1 and R2 differ (an extra pad), C1 alone; a component on layer 0 is never taken.
  const char* const board = R"(QuorvelPcb 1 board
component Pattern="SO8" Layer=32 X=100 Y=200 Rotation=90 NameText=1
  text Layer=34 Text="U9"
  pad Name="1"
end
component Pattern="R" X=300 Y=400 NameText=1
  text Layer=33 Text="R1"
  pad Name="1"
end
component Pattern="SO8" X=500 Y=600 Rotation=37.5 NameText=1
  text Layer=33 Text="U3"
  pad Name="1"
end
component Pattern="R" Layer=32 X=700 Y=800 Rotation=180 NameText=1
  text Layer=34 Text="R2"
  pad Name="1"
  pad X=100000 Name="2"
end
component Pattern="C" X=900 Y=1000
  arc
  fill X2=10 Y2=10
end
component Pattern="X" Layer=0
end
track Layer=1 X2=100
via X=5
)";
  Editor editor;
  std::string error;
  Document* document = ReadDocument(editor, board, "Order.PcbDoc", error);
  ASSERT_NE(document, nullptr) << error;
  // The report groups the components by pattern and counts what lies outside them.
  BoardReport report = AnalyseDocument(*document);

  BoardReport expected;
  // Counts the board's own track and via, outside any component, as per-kind counts in a fixed
  // order of seven.
  expected.boardPrimitives = {0, 0, 0, 1, 1, 0, 0};
  // R's counts (one pad, one text) are R1's, the instance taken, not R2's with two pads. built 0
  // is R1's index in instances.
  FootprintInfo r{"R", 0, {0, 0, 1, 0, 0, 1, 0}, {}, {}};
  // Instances keep board order, each with its designator, layer, rotation, x and y. R2 is on layer
  // 32, turned 180.
  r.instances = {{"R1", 1, 0.0, 300, 400}, {"R2", 32, 180.0, 700, 800}};
  r.variants = {
      {1, {{Type::Count, kPad, "", "", "", {1, 2, 0, 0}}, {Type::Added, kPad, "2", "", "", {}}}}};
  // SO8's built is 1: U9 comes first but is on layer 32, so U3, the first on the top side, is
  // taken.
  FootprintInfo so8{"SO8", 1, {0, 0, 1, 0, 0, 1, 0}, {}, {}};
  so8.instances = {{"U9", 32, 90.0, 100, 200}, {"U3", 1, 37.5, 500, 600}};
  // C has no NameText, so its designator is empty. Its counts come from its arc and fill.
  FootprintInfo c{"C", 0, {0, 1, 0, 0, 0, 0, 1}, {{"", 1, 0.0, 900, 1000}}, {}};
  // X is on layer 0, is never taken (built −1) and has no counts.
  FootprintInfo x{"X", -1, {}, {{"", 0, 0.0, 0, 0}}, {}};
  // The footprints follow the board position of each name's taken instance: R1 is the second
  // component, U3 the third and C the fifth. X, with none taken, comes last.
  expected.footprints = {r, so8, c, x};
  EXPECT_EQ(report, expected);
  // Only R has a variant, so one name is counted.
  EXPECT_EQ(report.VariantNames(), 1u);
}

// The pad angles in this file include each footprint's own turn: 127.5 − 37.5 = 90 and −33.4 −
// (−123.4) = 90. In their own frames both pads are therefore at 90, and no variant is found.
TEST(FootprintVariants, KicadBoardsCompareWithinTheirToleranceAndKeepWhatWasNotCarried) {
  const char* const board = R"((kicad_pcb (version 20211014) (generator pcbnew)
  (footprint "Lib:F" (layer "F.Cu") (at 10 10 37.5)
    (fp_text reference "U1" (at 0 -2 37.5) (layer "F.SilkS") (effects (font (size 1 1))))
    (pad "1" smd rect (at -1 0 127.5) (size 1 0.5) (layers "F.Cu" "F.Paste" "F.Mask"))
    (model "x.wrl")
  )
  (footprint "Lib:F" (layer "B.Cu") (at 20 10 -123.4)
    (fp_text reference "U2" (at 0 2 56.6) (layer "B.SilkS") (effects (font (size 1 1)) (justify mirror)))
    (pad "1" smd rect (at -1 0 -33.4) (size 1 0.5) (layers "B.Cu" "B.Paste" "B.Mask"))
    (model "x.wrl")
  )
)
)";
  Editor editor;
  std::string error;
  Document* document = ReadKicadBoard(editor, board, "K.kicad_pcb", error);
  ASSERT_NE(document, nullptr) << error;
  BoardReport report = AnalyseDocument(*document);
  // The report carries kKicadTolerance's length and angle, the tolerance its comparisons used.
  EXPECT_EQ(report.lengthTolerance, kKicadTolerance.length);
  EXPECT_EQ(report.angleTolerance, kKicadTolerance.angle);
  ASSERT_EQ(report.footprints.size(), 1u);
  EXPECT_EQ(report.footprints[0].instances.size(), 2u);
  EXPECT_TRUE(report.footprints[0].variants.empty());
  // Each footprint's model counts once, two in all.
  EXPECT_EQ(report.notCarried, (std::map<std::string, int>{{"3D model", 2}}));
}

}  // namespace
}  // namespace gorvath
