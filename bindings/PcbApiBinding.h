#pragma once
// The PCB editor's functions, bound by name from the editor module that the host has already
// loaded: one entry per name of PcbApiNames.
#include <cstddef>

#include "platform/Module.h"

namespace qv {

// Binds every name from the editor module found loaded under its name; a name that the module
// does not export, or every name when the module is not loaded, stays unbound. Called once when
// the library is loaded; the module is looked up, never loaded or freed.
void BindPcbApi();
// The bound address of a name, or none.
platform::SymbolAddress PcbApiEntry(std::size_t index);

}  // namespace qv
