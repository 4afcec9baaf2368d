#pragma once
// Synthetic boards of any size, written in the editor's document format, for benchmarks and
// large-input runs of the stand-in host, and the same boards described by their counts alone for
// the floor editor (bench/floor/FloorEditor.cpp), which serves them without reading a document.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace qvbench {

struct BoardShape {
  int Components = 100;             // placed components
  int Footprints = 50;              // distinct footprint names among them
  int PrimitivesPerFootprint = 20;  // primitives inside each component
  double FlippedShare = 0.25;       // share of components on the bottom side
  double RotatedShare = 0.5;        // share of components turned by an odd angle
  uint32_t Seed = 1;                // the same seed gives the same board
  friend bool operator==(const BoardShape&, const BoardShape&) = default;
};

// The primitives that building the library copies: one component per footprint.
int64_t CopiedPrimitives(const BoardShape& shape);
// Every primitive the board holds (all of them inside components).
int64_t BoardPrimitives(const BoardShape& shape);
// The text of a board document of that shape. Every kind of primitive appears in turn.
std::string GenerateBoard(const BoardShape& shape);

// Where each component of a board of that shape lies, drawn in board order exactly as
// GenerateBoard draws them, so that the floor editor serves the same board.
struct Placement {
  int Footprint = 0;  // the name is "FP" followed by this number
  bool Flipped = false;
  double Rotation = 0;
  int X = 0;
  int Y = 0;
};
class Placements {
 public:
  explicit Placements(const BoardShape& shape) : shape_(shape), random_(shape.Seed) {}
  // The next component's placement (component `index`, counted from 0, in order).
  Placement Next(int index);

 private:
  BoardShape shape_;
  std::mt19937 random_;
  std::uniform_real_distribution<double> share_{0.0, 1.0};
};
// Primitives are numbered within their component; primitive `index` is of this editor kind (arc 1,
// pad 2, via 3, track 4, text 5, fill 6), kinds following each other in turn.
int PrimitiveKind(int index);
// How many primitives of editor kind `kind` (1 to 6) each component holds.
int PrimitivesOfKind(const BoardShape& shape, int kind);

// The one-line description of a board by its counts that the floor editor opens:
// "QuorvelFloorBoard components=N footprints=N primitives=N flipped=S rotated=S seed=N".
std::string ShapeText(const BoardShape& shape);
// Reads ShapeText's line back; nothing, with `error` saying what was wrong, for anything else.
std::optional<BoardShape> ParseShapeText(std::string_view text, std::string& error);

}  // namespace qvbench
