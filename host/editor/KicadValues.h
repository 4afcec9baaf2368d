#pragma once
// The values of a KiCad board's s-expressions as the board reader takes them: numbers, lengths in
// millimetres as nanometres, points in a footprint's frame, layers; each refused with its line when
// it is missing or malformed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/editor/Records.h"
#include "host/editor/Sexpr.h"

namespace gorvath::kicad::read {

using sexpr::Node;

// A read error: the line and what was wrong.
struct Failure {
  int line;
  std::string message;
};

// How a footprint's stored values map onto its own frame. KiCad keeps an item's position in the
// footprint's frame (y down, a back-side footprint's items already mirrored top to bottom) but its
// pad and text angles as shown on the board.
struct Frame {
  bool back = false;
  double angle = 0.0;  // the footprint's orientation as written
  int copperLayers = 2;
};

struct Point {
  double x, y;  // nanometres in the editor's frame (y up)
};

// An angle as the editor keeps it: 0 to below 360 degrees; 0 for what is not finite.
double Normalize360(double a);
double Degrees(double radians);

// The atom `i` of a list; refused when it is missing or a list.
const Node& Arg(const Node& n, std::size_t i, std::string_view what);
double Number(const Node& n, std::size_t i, std::string_view what);
int64_t Integer(const Node& n, std::size_t i, std::string_view what);
// A length in millimetres as nanometres, within KiCad's range.
int64_t Length(const Node& n, std::size_t i, std::string_view what);
// The first child list with that head; refused when there is none.
const Node& Need(const Node& n, std::string_view head);
std::string Text(const Node& n, std::size_t i, std::string_view what);
// A point stored in a footprint's frame, in the editor's frame (y up, top side).
Point Local(const Frame& f, int64_t x, int64_t y);
Point PointOf(const Node& n, const Frame& f);
// Nanometres as the editor's units; a value beyond the board's range (an arc's centre far away) is
// held at its edge.
Coord CoordOf(double nm);
// A drawing's line width, in either notation (width, or stroke's width); 0 when none is given.
int Width(const Node& item);
// True for a drawing filled solid.
bool Filled(const Node& n);
// True for a layer name that KiCad knows, whether or not the editor has a place for it.
bool IsKicadLayer(std::string_view name);

}  // namespace gorvath::kicad::read
