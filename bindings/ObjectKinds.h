#pragma once
// The kinds of editor object, as the editor names them in its queries and iterators.
#include "bindings/PcbApiContract.h"

namespace qv {

// The kinds of editor object that the module knows.
constexpr ObjectId ArcObject = 1;
constexpr ObjectId PadObject = 2;
constexpr ObjectId ViaObject = 3;
constexpr ObjectId TrackObject = 4;
constexpr ObjectId TextObject = 5;
constexpr ObjectId FillObject = 6;
constexpr ObjectId FromToObject = 7;
constexpr ObjectId NetObject = 8;
constexpr ObjectId ComponentObject = 9;
constexpr ObjectId PolygonObject = 10;
constexpr ObjectId DimensionObject = 11;
constexpr ObjectId CoordinateObject = 12;
constexpr ObjectId ClassObject = 13;
constexpr ObjectId RuleObject = 14;
constexpr ObjectId ManualFromToObject = 15;
constexpr ObjectId BoardOutlineObject = 21;

}  // namespace qv
