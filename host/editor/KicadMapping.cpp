// The mapping between KiCad's boards and the editor's records: units and layer names.
#include "host/editor/KicadMapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace gorvath {

namespace kicad {

// One editor unit is 127/50 nm, that is 2.54 nm. The product nm × 50 is divided by 127 and rounded
// half away from zero by adding or subtracting 63 before the truncating divide. So 254 nm gives
// 100, 2 nm gives 1 and 1 nm gives 0.
Coord CoordFromNm(int64_t nm) {
  int64_t v = nm * 50;
  int64_t q = (v >= 0 ? v + 63 : v - 63) / 127;
  return static_cast<Coord>(q);
}

// The inverse is rounded the same way, using 25 as half of 50. So 100 units give 254 nm and 1 unit
// gives 3 nm.
int64_t NmFromCoord(Coord coord) {
  int64_t v = int64_t(coord) * 127;
  return (v >= 0 ? v + 25 : v - 25) / 50;
}

namespace {

// The non-copper layers, in the order of the editor's layers they go to.
struct NamedLayer {
  std::string_view name;
  LayerId layer;
};
// LayerOfName and NameOfLayer both search this table in order, so the first entry with a given
// name or number wins.
constexpr NamedLayer kNamedLayers[] = {
    {"F.SilkS", 33},   {"B.SilkS", 34},   {"F.Paste", 35}, {"B.Paste", 36},   {"F.Mask", 37},
    {"B.Mask", 38},    {"Edge.Cuts", 57}, {"F.Fab", 58},   {"B.Fab", 59},     {"F.CrtYd", 60},
    {"B.CrtYd", 61},   {"F.Adhes", 62},   {"B.Adhes", 63}, {"Dwgs.User", 64}, {"Cmts.User", 65},
    {"Eco1.User", 66}, {"Eco2.User", 67}, {"Margin", 68},  {"User.1", 69},    {"User.2", 70},
    {"User.3", 71},    {"User.4", 72},
};

// k for "In<k>.Cu", 1 to 30; 0 otherwise.
int InnerIndex(std::string_view name) {
  // The digits lie between "In" and ".Cu", so for "In12.Cu" they are "12". Anything that is not
  // wholly a number from 1 to 30 gives 0.
  if (name.size() < 6 || name.substr(0, 2) != "In" || name.substr(name.size() - 3) != ".Cu")
    return 0;
  std::string_view digits = name.substr(2, name.size() - 5);
  int k = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || p != digits.data() + digits.size() || k < 1 || k > 30) return 0;
  return k;
}

}  // namespace

std::optional<LayerId> LayerOfName(std::string_view name) {
  if (name == "F.Cu") return kTopLayer;
  if (name == "B.Cu") return kBottomLayer;
  // Inner layers take the numbers after the top layer: In1.Cu is 2 and In30.Cu is 31.
  if (int k = InnerIndex(name)) return static_cast<LayerId>(k + 1);
  for (const NamedLayer& l : kNamedLayers)
    if (l.name == name) return l.layer;
  return std::nullopt;
}

std::string NameOfLayer(LayerId layer) {
  if (layer == kTopLayer) return "F.Cu";
  if (layer == kBottomLayer) return "B.Cu";
  if (layer >= 2 && layer <= 31) return "In" + std::to_string(layer - 1) + ".Cu";
  for (const NamedLayer& l : kNamedLayers)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

// F. and B. names swap sides. "F&B." names and wildcards pass unchanged, because their second
// character is not a dot.
std::string FlippedLayerName(std::string_view name, int copperLayers) {
  if (name.size() > 2 && name[1] == '.' && (name[0] == 'F' || name[0] == 'B'))
    return std::string(name[0] == 'F' ? "B" : "F") + std::string(name.substr(1));
  if (int k = InnerIndex(name); k && copperLayers > 2) {
    // Inner layers mirror through the stack: with 4 copper layers, In1.Cu and In2.Cu trade places.
    // With 2 or fewer copper layers, inner names are left as they are.
    int flipped = std::clamp(copperLayers - 1 - k, 1, 30);
    return "In" + std::to_string(flipped) + ".Cu";
  }
  return std::string(name);
}

// The ratio is kept as a 16-bit number over kCornerRatioScale, with its high byte in the pad
// record and its low byte in the common record.
double CornerRatio(const PadRecord& pad, const CommonRecord& common) {
  return (pad.PadByte2 * 256 + common.CommonByte) / double(kCornerRatioScale);
}

void SetCornerRatio(double ratio, PadRecord& pad, CommonRecord& common) {
  // The ratio is clamped to the range 0 to 0.5 and rounded to the nearest step before it is split.
  long v = std::lround(std::clamp(ratio, 0.0, 0.5) * kCornerRatioScale);
  pad.PadByte2 = static_cast<uint8_t>(v >> 8);
  common.CommonByte = static_cast<uint8_t>(v & 0xff);
}

}  // namespace kicad
}  // namespace gorvath
