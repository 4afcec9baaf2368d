#pragma once
// What the editor's exported functions share: the one editor they act on, the count of calls made
// so far, the host's trace sink and call filter, and the texts handed back to the host.
#include <cstdint>
#include <string>

#include "host/editor/Editor.h"
#include "host/editor/GorvathControl.h"

namespace gorvath::exports {

// The editor that the exported functions act on. An object of the module rather than one made at
// its first use: every call reaches it without the guard of a function's static.
extern Editor editor;
inline Editor& TheEditor() {
  return editor;
}

struct ExportState {
  uint64_t calls = 0;
  Gorvath_TraceSink sink = nullptr;
  void* sinkContext = nullptr;
  Gorvath_CallFilter filter = nullptr;  // none: every call acts (the only cost: one test)
  void* filterContext = nullptr;
  std::string lastError;
  std::string text;  // the last text handed out
};
extern ExportState state;

}  // namespace gorvath::exports
