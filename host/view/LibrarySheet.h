#pragma once
// A picture of footprint libraries as one SVG sheet: per library a title and a grid of cells in
// the library's order, each cell one footprint scaled to fit it, with its name, what it holds, a
// scale bar in millimetres and in mils and its origin marked; pads (shape, size, drill, name),
// tracks with their width, arcs, texts, fills and vias coloured by layer as PCB tools colour
// them, and a legend of the layers drawn.
//
// Every cell's drawing is a group `id="footprint-N"` (N from 1 over the whole sheet) whose
// transform "translate(X Y) scale(S)" takes the footprint's own frame in millimetres, y turned
// downwards, to the sheet's pixels: a point (x, y) of the editor lies at (X + S·x, Y − S·y).
#include <span>
#include <string>

#include "host/editor/Document.h"

namespace qvview {

struct SheetSection {
  std::string title;  // e.g. the library's path
  std::span<const gorvath::ComponentObject* const> footprints;
};

// Sizes in pixels.
constexpr double kCellSize = 240.0;  // a cell's drawing area, square
constexpr int kMaxColumns = 6;

// The sheet's SVG text.
std::string DrawSheet(std::span<const SheetSection> sections);

// The colour of a layer as the sheet draws it ("#rrggbb") and the name its legend gives it.
struct LayerStyle {
  std::string_view colour;
  std::string_view name;
  int order;  // drawn from low to high
};
LayerStyle StyleOf(gorvath::LayerId layer);

}  // namespace qvview
