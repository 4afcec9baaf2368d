// Layer names, layer sets and object kind sets.
#include "pcb/Pcbtypes.h"

#include <string>

namespace qv {

namespace {
// Each slot is filled at the index of its LayerId, so the layer number is the index; numbered
// families start at 1, as the loops below show.
std::array<ShortString<20>, LayerCount> MakeLayerNames() {
  std::array<ShortString<20>, LayerCount> names{};
  auto set = [&](unsigned layer, const std::string& name) { names[layer].Assign(name); };
  set(0, "NoLayer");
  set(1, "TopLayer");
  // Layer 2 gets MidLayer1 and layer 31 gets MidLayer30.
  for (unsigned l = 2; l <= 31; ++l) set(l, "MidLayer" + std::to_string(l - 1));
  set(32, "BottomLayer");
  set(33, "TopOverlay");
  set(34, "BottomOverlay");
  set(35, "TopPaste");
  set(36, "BottomPaste");
  set(37, "TopSolder");
  set(38, "BottomSolder");
  // Layers 39 to 54 become InternalPlane1 to InternalPlane16.
  for (unsigned l = 39; l <= 54; ++l) set(l, "InternalPlane" + std::to_string(l - 38));
  set(55, "DrillGuide");
  set(56, "KeepOutLayer");
  // Layers 57 to 72 become Mechanical1 to Mechanical16.
  for (unsigned l = 57; l <= 72; ++l) set(l, "Mechanical" + std::to_string(l - 56));
  set(73, "DrillDrawing");
  set(74, "MultiLayer");
  set(75, "ConnectLayer");
  set(76, "BackGroundLayer");
  set(77, "DRCErrorLayer");
  set(78, "HighlightLayer");
  set(79, "GridColor1");
  set(80, "GridColor10");
  set(81, "PadHoleLayer");
  set(82, "ViaHoleLayer");
  return names;
}
}  // namespace

const std::array<ShortString<20>, LayerCount>& LayerNames() {
  // Built once, on the first call, and shared by every later call.
  static const std::array<ShortString<20>, LayerCount> names = MakeLayerNames();
  return names;
}

std::string_view LayerName(LayerId layer) {
  // A LayerId above MaxLayer gets an empty view; any other view points into the static table, so
  // it stays valid for the rest of the program.
  return layer <= MaxLayer ? LayerNames()[layer].View() : std::string_view{};
}

}  // namespace qv
