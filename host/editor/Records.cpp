// The editor's records of its objects and boards, field by field.
#include "host/editor/Records.h"

namespace gorvath {

bool IsKnownKind(ObjectId kind) {
  // Numbers 1 to 15 and the board outline are known kinds; anything else, 0 included, is not.
  return (kind >= 1 && kind <= 15) || kind == kBoardOutline;
}
bool IsPrimitiveKind(ObjectId kind) {
  return kind >= 1 && kind <= 6;
}

// An unknown kind gives an empty view.
std::string_view KindKeyword(ObjectId kind) {
  switch (kind) {
    case kArc:
      return "arc";
    case kPad:
      return "pad";
    case kVia:
      return "via";
    case kTrack:
      return "track";
    case kText:
      return "text";
    case kFill:
      return "fill";
    case kFromTo:
      return "fromto";
    case kNet:
      return "net";
    case kComponent:
      return "component";
    case kPolygon:
      return "polygon";
    case kDimension:
      return "dimension";
    case kCoordinate:
      return "coordinate";
    case kClass:
      return "class";
    case kRule:
      return "rule";
    case kManualFromTo:
      return "manualfromto";
    case kBoardOutline:
      return "boardoutline";
    default:
      return {};
  }
}

std::string LayerName(LayerId layer) {
  static constexpr std::string_view fixed[] = {"BottomLayer", "TopOverlay",  "BottomOverlay",
                                               "TopPaste",    "BottomPaste", "TopSolder",
                                               "BottomSolder"};  // 32 to 38
  static constexpr std::string_view tail[] = {"DrillGuide",
                                              "KeepOutLayer",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "DrillDrawing",
                                              "MultiLayer",
                                              "ConnectLayer",
                                              "BackGroundLayer",
                                              "DRCErrorLayer",
                                              "HighlightLayer",
                                              "GridColor1",
                                              "GridColor10",
                                              "PadHoleLayer",
                                              "ViaHoleLayer"};  // 55 to 82
  // Layer numbers map to names by range. For example, 5 gives MidLayer4, 32 gives BottomLayer, 40
  // gives InternalPlane2, 57 gives Mechanical1 and 55 gives DrillGuide.
  if (layer == 0) return "NoLayer";
  if (layer == 1) return "TopLayer";
  // Layers 2 to 31 are mid layers numbered from 1: layer 2 is MidLayer1 and layer 31 is
  // MidLayer30.
  if (layer <= 31) return "MidLayer" + std::to_string(layer - 1);
  // Layers 32 to 38 index `fixed` from 0.
  if (layer <= 38) return std::string(fixed[layer - 32]);
  // Layers 39 to 54 become InternalPlane1 to InternalPlane16.
  if (layer <= 54) return "InternalPlane" + std::to_string(layer - 38);
  // Mechanical1 to Mechanical16 sit at 57 to 72. This test must come before the table lookup,
  // because `tail` holds no names for those slots.
  if (layer >= 57 && layer <= 72) return "Mechanical" + std::to_string(layer - 56);
  // Layers 55, 56 and 73 up to kLastLayer come from `tail`, indexed from 55; anything past
  // kLastLayer gets an empty name.
  if (layer <= kLastLayer) return std::string(tail[layer - 55]);
  return {};
}

LayerRecord DefaultLayerRecord(LayerId layer) {
  LayerRecord r;
  r.Name.value = LayerName(layer);
  // Internal planes, layers 39 to 54, start tied to no net.
  if (layer >= 39 && layer <= 54) r.NetName.value = "(No Net)";
  // Only the top and bottom layers start linked, as each other's next and previous layer; every
  // other layer keeps the LayerRecord defaults.
  if (layer == kTopLayer) r.NextLayer = kBottomLayer;
  if (layer == kBottomLayer) r.PreviousLayer = kTopLayer;
  return r;
}

BoardRecord DefaultBoardRecord() {
  BoardRecord b;
  for (int layer = 0; layer < kLayerCount; ++layer)
    b.Layers[layer] = DefaultLayerRecord(static_cast<LayerId>(layer));
  // A new board starts with one default layer pair.
  b.LayerPairs.push_back(LayerPairRecord{});
  return b;
}

}  // namespace gorvath
