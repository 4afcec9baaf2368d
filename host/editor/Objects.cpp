// The editor's objects: a fresh object of each kind the editor has.
#include "host/editor/Objects.h"

#include "host/editor/Placement.h"

namespace gorvath {

std::unique_ptr<Object> NewObject(ObjectId kind) {
  std::unique_ptr<Object> o;
  switch (kind) {
    case kArc:
      o = std::make_unique<ArcObject>(kind, ArcRecord{});
      break;
    case kPad:
      o = std::make_unique<PadObject>(kind, PadRecord{});
      break;
    case kVia:
      o = std::make_unique<ViaObject>(kind, ViaRecord{});
      break;
    case kTrack:
      o = std::make_unique<TrackObject>(kind, TrackRecord{});
      break;
    case kText:
      o = std::make_unique<TextObject>(kind, TextRecord{});
      break;
    case kFill:
      o = std::make_unique<FillObject>(kind, FillRecord{});
      break;
    case kFromTo:
      o = std::make_unique<FromToObject>(kind, FromToRecord{});
      break;
    case kNet:
      o = std::make_unique<NetObject>(kind, NetRecord{});
      break;
    case kComponent:
      o = std::make_unique<ComponentObject>();
      break;
    case kPolygon:
    case kBoardOutline:
      o = std::make_unique<PolygonObject>(kind, PolygonRecord{});
      break;
    case kDimension:
      o = std::make_unique<DimensionObject>(kind, DimensionRecord{});
      break;
    case kCoordinate:
      o = std::make_unique<CoordinateObject>(kind, CoordinateRecord{});
      break;
    case kClass:
      o = std::make_unique<ClassObject>(kind, ClassRecord{});
      break;
    case kRule:
      o = std::make_unique<RuleObject>(kind, RuleRecord{});
      break;
    case kManualFromTo:
      o = std::make_unique<ManualFromToObject>(kind, ManualFromToRecord{});
      break;
    default:
      return nullptr;
  }
  if (kind == kPad || kind == kVia) o->common.Layer = kMultiLayer;
  if (BoardLayer(*o) == kNoLayer) o->common.Layer = kNoLayer;
  return o;
}

}  // namespace gorvath
