// Makes the wrapper that fits the kind the editor reports for a handle.
#include "pcb/ObjectFactory.h"

#include "bindings/PCBProcs.h"
#include "pcb/ClassesAndRules.h"
#include "pcb/Component.h"
#include "pcb/GroupObjects.h"
#include "pcb/Primitives.h"

namespace qv {

namespace {
// Each listed kind gets its own class, whose constructor sets ObjectId to match. The board outline
// shares the polygon record but keeps its own kind, and any other kind yields null.
std::unique_ptr<TPCBObject> NewWrapper(ObjectId kind, ObjectHandle handle) {
  switch (kind) {
    case ArcObject:
      return std::make_unique<TPcbArc>(handle);
    case PadObject:
      return std::make_unique<TPcbPad>(handle);
    case ViaObject:
      return std::make_unique<TPcbVia>(handle);
    case TrackObject:
      return std::make_unique<TPcbTrack>(handle);
    case TextObject:
      return std::make_unique<TPcbText>(handle);
    case FillObject:
      return std::make_unique<TPcbFill>(handle);
    case FromToObject:
      return std::make_unique<TPcbFromTo>(handle);
    case NetObject:
      return std::make_unique<TPcbNet>(handle);
    case ComponentObject:
      return std::make_unique<TPcbComponent>(handle);
    case PolygonObject:
      return std::make_unique<TPcbPolygon>(handle);
    case DimensionObject:
      return std::make_unique<TPcbDimension>(handle);
    case CoordinateObject:
      return std::make_unique<TPcbCoordinate>(handle);
    case ClassObject:
      return std::make_unique<TPCBObjectClass>(handle);
    case RuleObject:
      return std::make_unique<TPcbRule>(handle);
    case ManualFromToObject:
      return std::make_unique<TPcbManualFromTo>(handle);
    case BoardOutlineObject:
      return std::make_unique<TPcbBoardOutline>(handle);
    default:
      return nullptr;
  }
}
}  // namespace

// The new wrapper is read with qmGet at once. The read status is not returned, so a wrapper comes
// back even when its read failed.
std::unique_ptr<TPCBObject> PcbObjectFromHandle(ObjectHandle handle) {
  std::unique_ptr<TPCBObject> wrapper =
      NewWrapper(PcbApi_GetObjectIdFromObjectHandle(handle), handle);
  if (wrapper != nullptr) wrapper->TransferRecord(qmGet);
  return wrapper;
}

// Clears text first, so every early exit leaves it empty. A kind without a wrapper gives null and
// leaves it empty, and the temporary wrapper is destroyed once its text is copied.
void GetObjectTextFromHandle(ObjectHandle handle, String255& text) {
  text = String255{};
  if (handle == 0) return;
  if (std::unique_ptr<TPCBObject> wrapper = PcbObjectFromHandle(handle)) wrapper->GetText(text);
}

}  // namespace qv
