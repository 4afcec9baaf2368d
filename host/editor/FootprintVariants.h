#pragma once
// Which instances of a footprint name differ, and how. A component keeps its primitives in its own
// frame (top side, unrotated, origin at its location), so two instances are the same footprint
// when their lists of primitives are equal there, in any order, leaving out the component's own
// designator and comment texts. Only what a library carries of a primitive is compared (what the
// library builder copies: position, layer, flags, sizes, shapes, names, texts, angles), never its
// net, and every comparison is geometric: a pad's rotation counts modulo half a turn (every pad
// shape is symmetric under it) and not at all for a round pad of equal sizes, a fill's modulo half
// a turn, a full circle's start angle not at all, and a track equals its reverse.
#include <vector>

#include "host/editor/BoardReport.h"
#include "host/editor/Document.h"

namespace gorvath {

// How far values may lie apart and still be equal. Boards of our own format keep every
// component's primitives exactly, so they compare exactly. A KiCad board keeps its footprints'
// points in their own frame too, but its pad and text angles as shown on the board, in decimals:
// taking the footprint's angle off again leaves a rounding error far below a millionth of a
// degree; and a footprint edited on the board after it was turned has its points rounded to whole
// nanometres there, a nanometre or two off (and an arc's angles off by the same over its radius).
// So KiCad boards compare within 2 units (5.08 nm) and a thousandth of a degree.
struct Tolerance {
  int64_t length = 0;  // editor units (1/10000 mil)
  double angle = 0.0;  // degrees
};
constexpr Tolerance kExact{};
constexpr Tolerance kKicadTolerance{2, 0.001};

// How `other` differs from `built` (empty: the same footprint). The layers of `document` say how
// a layer maps to the other side.
std::vector<Difference> CompareInstances(const Document& document, const ComponentObject& built,
                                         const ComponentObject& other, Tolerance tolerance);

// The report of a document as it is now: footprint names in the order a library built from it
// takes them (by layer, then in the board's order: the first instance on the top side wins), each
// with its instances and the ones that differ from the built one.
BoardReport AnalyseDocument(const Document& document);

}  // namespace gorvath
