// What the editor's exported functions share.
#include "host/editor/ExportState.h"

namespace gorvath::exports {

// Made before any function of the module can be called, in this order, and ended in the opposite
// order when the module is unloaded.
Editor editor;
ExportState state;

}  // namespace gorvath::exports
