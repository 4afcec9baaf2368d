#pragma once
// The functions that the host executable exports by name for the module to bind, each declared
// from the contract's own function type, so that a definition whose parameters, result or calling
// convention drift from the contract fails to compile; and the host's side of them.
#include <string>
#include <type_traits>
#include <vector>

#include "bindings/VfsApiContract.h"
#include "host/client/HostClient.h"
#include "host/client/HostEditor.h"
#include "platform/CallingConvention.h"
#include "runtime/ClientProcs.h"

// clang-format off
extern "C" QV_EXPORT std::remove_pointer_t<qv::ClientAPI_GetClientInterface_Proc> ClientAPI_GetClientInterface;
extern "C" QV_EXPORT std::remove_pointer_t<qv::VFSAPI_VFS_FileExists_Proc> VFSAPI_VFS_FileExists;
extern "C" QV_EXPORT std::remove_pointer_t<qv::VFSAPI_VFSCreateFile_Proc> VFSAPI_VFSCreateFile;
// clang-format on

namespace qvhost {

// The client that the executable's exported ClientAPI_GetClientInterface hands out; none until
// the host sets it.
void SetExportedClient(HostClient* client);
// The editor that the exported VFSAPI_VFSCreateFile writes library documents with; none until the
// host sets it, and then "PCBLib" files cannot be created.
void SetExportedEditor(const HostEditor* editor);
// The files that VFSAPI_VFSCreateFile created, in order.
const std::vector<std::string>& CreatedFiles();
// The files that VFSAPI_VFSCreateFile was asked for and did not create (the name was taken, or the
// file could not be written), in order.
const std::vector<std::string>& RefusedFiles();
// Forgets the created and refused files, for another run in the same process.
void ForgetFiles();

}  // namespace qvhost
