// The editor's objects: the defaults of a fresh object.
#include "host/editor/Objects.h"

#include "host/editor/Placement.h"

namespace gorvath {

void SetNewObjectDefaults(Object& o) {
  if (o.kind == kPad || o.kind == kVia) o.common.Layer = kMultiLayer;
  if (BoardLayer(o) == kNoLayer) o.common.Layer = kNoLayer;
}

}  // namespace gorvath
