// What the editor's exported functions share.
#include "host/editor/ExportState.h"

namespace gorvath::exports {

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

ExportState state;

}  // namespace gorvath::exports
