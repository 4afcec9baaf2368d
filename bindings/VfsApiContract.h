#pragma once
// The host's virtual file system functions that the module calls, as they cross the boundary.
#include <cstdint>

#include "platform/CallingConvention.h"

namespace qv {

// True (low byte non-zero) when the file exists.
using VFSAPI_VFS_FileExists_Proc = int32_t(QV_STDCALL*)(const char* fileName);
// Creates a document file of the given kind. The low byte of the result is non-zero when the
// host created the file, which did not exist before, and 0 when it did not (the file exists
// already, or it could not be written).
using VFSAPI_VFSCreateFile_Proc = int32_t(QV_STDCALL*)(const char* fileName, const char* kind,
                                                       const char* extra);

}  // namespace qv
