// The guard every exported editor call runs in: the host's call filter, asked out of line.
#include "host/editor/ExportCall.h"

namespace gorvath::exports {

bool Filtered(const char* name) {
  return state.filter(state.calls, name, state.filterContext) != 0;
}

}  // namespace gorvath::exports
