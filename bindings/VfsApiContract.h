#pragma once
// The host's virtual file system functions that the module calls, as they cross the boundary.
#include <cstdint>

#include "platform/CallingConvention.h"

namespace qv {

// True (low byte non-zero) when the file exists.
using VFSAPI_VFS_FileExists_Proc = int32_t(QV_STDCALL*)(const char* fileName);
// Creates a document file of the given kind. The host's function defines no result; the
// stand-in host answers 1 when it created the file, which did not exist before, and 0 when it did
// not. The module relies on neither: a file that was not created is never opened as a document.
using VFSAPI_VFSCreateFile_Proc = int32_t(QV_STDCALL*)(const char* fileName, const char* kind,
                                                       const char* extra);

}  // namespace qv
