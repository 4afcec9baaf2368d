// Binds the host's virtual file system functions by name from the host executable.
#include "bindings/VFSAPI.h"

#include <cstdint>

#include "platform/SymbolTable.h"

namespace qv {

namespace {

// Written at load and unload only.
platform::SymbolTable<VfsApiNames.size()> entries;

}  // namespace

void BindVfsApi() {
  platform::ModuleHandle host = platform::HostModule();
  if (host == nullptr) return;
  entries.Bind(host, VfsApiNames);
}

void UnbindVfsApi() {
  entries.Clear();
}

platform::SymbolAddress VfsApiEntry(std::size_t index) {
  return entries.At(index);
}

bool VFSAPI_VFS_FileExists(const char* fileName) {
  auto f = entries.Get<VFSAPI_VFS_FileExists_Proc>(VfsApiNames.IndexOf("VFSAPI_VFS_FileExists"));
  if (f == nullptr) return false;
  return static_cast<uint8_t>(static_cast<uint32_t>(f(fileName)) & 0xFFu) != 0;
}

bool VFSAPI_VFSCreateFile(const char* fileName, const char* kind, const char* extra) {
  auto f = entries.Get<VFSAPI_VFSCreateFile_Proc>(VfsApiNames.IndexOf("VFSAPI_VFSCreateFile"));
  if (f == nullptr) return false;
  const auto answer = static_cast<uint32_t>(f(fileName, kind, extra != nullptr ? extra : ""));
  return (answer & 0xFFu) != 0;
}

}  // namespace qv
