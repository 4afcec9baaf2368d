// Binds the PCB editor's functions by name from the editor module the host has loaded.
#include "bindings/PcbApiBinding.h"

#include "bindings/PcbApiNames.h"
#include "platform/SymbolTable.h"

namespace qv {

namespace {

// Written once at load, only read afterwards.
platform::SymbolTable<PcbApiNames.size()> entries;

}  // namespace

void BindPcbApi() {
  entries.Bind(platform::FindLoadedModule(platform::EditorModuleName()), PcbApiNames);
}

platform::SymbolAddress PcbApiEntry(std::size_t index) {
  return entries.At(index);
}

}  // namespace qv
