#pragma once
// The host's virtual file system functions, bound by name from the host executable when the
// library loads and cleared when it unloads. Two of them are called, through the wrappers below;
// with a function unbound its wrapper answers False or does nothing.
#include <cstddef>

#include "bindings/VfsApiContract.h"
#include "bindings/VfsApiNames.h"
#include "platform/Module.h"

namespace qv {

// Binds every name from the host executable; names it does not export stay unbound.
void BindVfsApi();
// Clears every entry, so that later calls behave as unbound.
void UnbindVfsApi();
// The bound address of the name at `index`, or none.
platform::SymbolAddress VfsApiEntry(std::size_t index);

// True when the host says the file exists (the low byte of its answer); False when unbound.
bool VFSAPI_VFS_FileExists(const char* fileName);
// Asks the host to create a document file of `kind`; `extra` is handed over as it is (an empty
// text as a pointer to an empty string, never as none). The low byte of the host's answer, which
// only hosts that define one give a meaning (the stand-in host: created); False, calling nothing,
// when unbound.
bool VFSAPI_VFSCreateFile(const char* fileName, const char* kind, const char* extra);

}  // namespace qv
