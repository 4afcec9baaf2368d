#pragma once
// The mapping between KiCad's boards and footprints and the editor's records, shared by the board
// reader and the footprint library writer: units, layer names, and what the record fields say of
// KiCad's pads and texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/editor/Records.h"

namespace gorvath {

namespace kicad {

// KiCad counts in nanometres, the editor in 1/10000 mil (2.54 nm): rounded half away from zero.
Coord CoordFromNm(int64_t nm);
int64_t NmFromCoord(Coord coord);

// The editor's layer of a KiCad layer name (canonical names: "F.Cu", "In3.Cu", "F.SilkS",
// "Edge.Cuts", ...); none for a layer that has no place.
std::optional<LayerId> LayerOfName(std::string_view name);
// The KiCad layer name of an editor layer; empty when KiCad has none for it.
std::string NameOfLayer(LayerId layer);
// The same layer on the other side: "F.x" and "B.x" swap, inner copper layers reverse their order
// among `copperLayers` copper layers.
std::string FlippedLayerName(std::string_view name, int copperLayers);

// Pad shapes (the pad record's shape bytes).
constexpr uint8_t kShapeRound = 1;  // a circle, or with unequal sizes an oval
constexpr uint8_t kShapeRectangle = 2;
constexpr uint8_t kShapeOctagon = 3;
constexpr uint8_t kShapeRoundedRectangle = 4;

// Bits of a pad's Flags: what KiCad says of a pad beyond its copper layer and hole.
constexpr uint16_t kPadNonPlated = 0x0001;  // a hole without copper
constexpr uint16_t kPadAperture = 0x0002;   // a "connect" pad: copper without paste
constexpr uint16_t kPadTopPaste = 0x0004;
constexpr uint16_t kPadBottomPaste = 0x0020;
constexpr uint16_t kPadTopMask = 0x0040;
constexpr uint16_t kPadBottomMask = 0x0080;
constexpr uint16_t kPadOval = 0x0200;    // KiCad's "oval", also when both sizes are equal
constexpr uint16_t kPadLayers = 0x0400;  // the paste and mask bits say all (set on KiCad's pads)

// Bits of a text's Flags: the footprint's reference and value texts.
constexpr uint16_t kTextReference = 0x0001;
constexpr uint16_t kTextValue = 0x0002;

// A rounded rectangle's corner radius over its smaller side, 0 to 0.5, in hundred-thousandths:
// PadByte2 holds the high byte, the common CommonByte the low byte.
constexpr int kCornerRatioScale = 100000;
double CornerRatio(const PadRecord& pad, const CommonRecord& common);
void SetCornerRatio(double ratio, PadRecord& pad, CommonRecord& common);

}  // namespace kicad
}  // namespace gorvath
