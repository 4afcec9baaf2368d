// Writes synthetic boards of any size in the editor's document format.
#include "bench/BoardGenerator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

namespace qvbench {

// Only footprints that some component uses are copied, hence the smaller count: 100 components, 50
// footprints and 20 primitives give 50 × 20 = 1000, while 10 components give 10 × 20 = 200. The
// count is widened to 64 bits before the multiply so that the product cannot overflow int.
int64_t CopiedPrimitives(const BoardShape& shape) {
  int footprints = std::min(shape.Footprints, shape.Components);
  return static_cast<int64_t>(footprints) * shape.PrimitivesPerFootprint;
}

// Each component repeats the full set of primitives, so the default shape holds 100 × 20 = 2000.
int64_t BoardPrimitives(const BoardShape& shape) {
  return static_cast<int64_t>(shape.Components) * shape.PrimitivesPerFootprint;
}

// Index 0 gives 1 (arc), index 5 gives 6 (fill), and index 6 starts over at 1.
int PrimitiveKind(int index) {
  return index % 6 + 1;
}

// Indices 0 to p−1 cycle through the six kinds, so each kind gets p/6 and the first p%6 kinds get
// one more. For p = 20 that is 4, 4, 3, 3, 3, 3.
int PrimitivesOfKind(const BoardShape& shape, int kind) {
  if (kind < 1 || kind > 6) return 0;
  const int p = shape.PrimitivesPerFootprint;
  return p / 6 + (kind - 1 < p % 6 ? 1 : 0);
}

// Each call draws exactly two shares, flipped first and then rotated, so a seed reproduces a board
// only when Next is called once per component in index order. The max(…, 1) keeps a footprint
// count of zero from dividing by zero.
Placement Placements::Next(int index) {
  Placement p;
  p.Footprint = index % std::max(shape_.Footprints, 1);
  p.Flipped = share_(random_) < shape_.FlippedShare;
  const bool rotated = share_(random_) < shape_.RotatedShare;
  // A turned component gets 15 + 30 × (index % 11) degrees, from 15 to 315. Index 3 gives 105.
  p.Rotation = rotated ? 15.0 + 30.0 * static_cast<double>(index % 11) : 0.0;
  // Components sit on a grid 100 wide with a pitch of 20000000, so index 250 lands at X =
  // 1000000000, Y = 40000000.
  p.X = (index % 100) * 20000000;
  p.Y = (index / 100) * 20000000;
  return p;
}

namespace {

void Append(std::string& out, const char* format, auto... values) {
  char line[512];
  int n = std::snprintf(line, sizeof line, format, values...);
  out.append(line, static_cast<std::size_t>(n));
}

// One primitive of the footprint, in the component's own frame: kinds cycle through arc, pad,
// via, track, text and fill (PrimitiveKind).
void AppendPrimitive(std::string& out, int index) {
  // Primitives fill rows of 20 at a pitch of 500000, shifted so index 0 sits at (−5000000,
  // −5000000). Index 25 lands at (−2500000, −4500000).
  int x = (index % 20) * 500000 - 5000000;
  int y = (index / 20) * 500000 - 5000000;
  switch (PrimitiveKind(index)) {
    case 1:
      Append(out,
             "  arc Layer=33 X=%d Y=%d Radius=200000 StartAngle=0 EndAngle=180 "
             "LineWidth=50000\n",
             x, y);
      break;
    case 2:
      Append(out,
             "  pad Layer=74 X=%d Y=%d TopXSize=600000 TopYSize=400000 MidXSize=600000 "
             "MidYSize=400000 BottomXSize=600000 BottomYSize=400000 HoleSize=300000 TopShape=2 "
             "MidShape=1 BottomShape=1 Name=\"%d\" Rotation=90\n",
             x, y, index);
      break;
    case 3:
      Append(out,
             "  via Layer=74 X=%d Y=%d Size=500000 HoleSize=280000 LowLayer=1 "
             "HighLayer=32\n",
             x, y);
      break;
    case 4:
      Append(out, "  track Layer=1 X=%d Y=%d X2=%d Y2=%d Width=100000\n", x, y, x + 400000, y);
      break;
    case 5:
      Append(out, "  text Layer=33 X=%d Y=%d Size=400000 Text=\"T%d\" LineWidth=60000\n", x, y,
             index);
      break;
    default:
      Append(out, "  fill Layer=35 X=%d Y=%d X2=%d Y2=%d Rotation=30\n", x, y, x + 300000,
             y + 200000);
      break;
  }
}

}  // namespace

std::string GenerateBoard(const BoardShape& shape) {
  std::string out = "QuorvelPcb 1 board\nboard BoardValue1=1\n";
  // The reservation allows 120 bytes for each of P + 2 lines per component: 100 × 22 × 120 =
  // 264000 for the defaults.
  out.reserve(static_cast<std::size_t>(shape.Components) *
              static_cast<std::size_t>(shape.PrimitivesPerFootprint + 2) * 120);
  Placements placements(shape);
  for (int c = 0; c < shape.Components; ++c) {
    const Placement p = placements.Next(c);
    // Flipped components go on layer 32 and the others on layer 1. %.17g prints enough digits to
    // read back the same double.
    Append(out, "component Layer=%d X=%d Y=%d Rotation=%.17g Pattern=\"FP%d\"\n",
           p.Flipped ? 32 : 1, p.X, p.Y, p.Rotation, p.Footprint);
    // Primitive indices restart at 0 in every component, which PrimitiveKind and PrimitivesOfKind
    // rely on.
    for (int i = 0; i < shape.PrimitivesPerFootprint; ++i) AppendPrimitive(out, i);
    out += "end\n";
  }
  return out;
}

namespace {
constexpr std::string_view ShapeKeyword = "QuorvelFloorBoard";
}

// %.*s is given the keyword's length because a string_view need not end in a null.
std::string ShapeText(const BoardShape& shape) {
  std::string out;
  Append(out,
         "%.*s components=%d footprints=%d primitives=%d flipped=%.17g rotated=%.17g seed=%u\n",
         static_cast<int>(ShapeKeyword.size()), ShapeKeyword.data(), shape.Components,
         shape.Footprints, shape.PrimitivesPerFootprint, shape.FlippedShare, shape.RotatedShare,
         static_cast<unsigned>(shape.Seed));
  return out;
}

// Trailing CR and LF are dropped first, so ShapeText's own newline and CRLF line ends both parse.
std::optional<BoardShape> ParseShapeText(std::string_view text, std::string& error) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.starts_with(ShapeKeyword)) {
    error = "not a floor board description (it starts with \"" + std::string(ShapeKeyword) + "\")";
    return std::nullopt;
  }
  text.remove_prefix(ShapeKeyword.size());
  BoardShape shape;
  int seen = 0;
  while (!text.empty()) {
    // "QuorvelFloorBoardX" fails here. Two spaces in a row leave an empty field that matches no
    // key.
    if (text.front() != ' ') {
      error = "fields are separated by one space";
      return std::nullopt;
    }
    text.remove_prefix(1);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    const std::size_t eq = field.find('=');
    const std::string_view key = field.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : field.substr(eq + 1);
    // The lambda serves both int and uint32_t. The whole value must be consumed, so "12x" or an
    // empty value fails. cmp_greater_equal rejects negatives without a signed/unsigned mix-up.
    auto integer = [&](auto& out, int bit) {
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
      seen |= bit;
      return ec == std::errc() && p == value.data() + value.size() &&
             std::cmp_greater_equal(out, 0);
    };
    // A "nan" fails both bounds and is rejected.
    auto share = [&](double& out, int bit) {
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
      seen |= bit;
      return ec == std::errc() && p == value.data() + value.size() && out >= 0.0 && out <= 1.0;
    };
    // An unknown key leaves ok false. A repeated key is accepted, and its last value wins.
    bool ok = false;
    if (key == "components")
      ok = integer(shape.Components, 1);
    else if (key == "footprints")
      ok = integer(shape.Footprints, 2);
    else if (key == "primitives")
      ok = integer(shape.PrimitivesPerFootprint, 4);
    else if (key == "flipped")
      ok = share(shape.FlippedShare, 8);
    else if (key == "rotated")
      ok = share(shape.RotatedShare, 16);
    else if (key == "seed")
      ok = integer(shape.Seed, 32);
    if (!ok) {
      error = "bad field \"" + std::string(field) + "\"";
      return std::nullopt;
    }
  }
  // The keys set bits 1 through 32, so all six together make 1+2+4+8+16+32 = 63.
  if (seen != 63) {
    error = "a field is missing (components, footprints, primitives, flipped, rotated, seed)";
    return std::nullopt;
  }
  return shape;
}

}  // namespace qvbench
