// Loaded modules and their exports on Windows.
#include <windows.h>

#include <string>

#include "platform/Module.h"
#include "platform/SystemErrorWindows.h"

namespace qv::platform {

namespace {
// A function of this module whose address lets ThisModule ask the system which loaded module holds
// this code.
void Anchor() {}

// Reads the thread's last error, so it must run straight after the call that failed.
std::string LastErrorText(const std::string& what) {
  return what + ": " + SystemErrorText(GetLastError());
}
}  // namespace

ModuleHandle HostModule() {
  return GetModuleHandleA(nullptr);
}

// Finds only a module already in the process: nothing is loaded and no reference is taken.
ModuleHandle FindLoadedModule(std::string_view name) {
  std::string n(name);
  return GetModuleHandleA(n.c_str());
}

SymbolAddress FindSymbol(ModuleHandle module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return reinterpret_cast<SymbolAddress>(GetProcAddress(static_cast<HMODULE>(module), name));
}

ModuleHandle ThisModule() {
  HMODULE h = nullptr;
  // With the unchanged reference count there is nothing to free afterwards; when the lookup fails,
  // h stays null.
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&Anchor), &h);
  return h;
}

std::string ModuleFileName(ModuleHandle module) {
  char buffer[MAX_PATH * 4] = {};
  // n counts the characters written and is 0 on failure, which gives an empty string; a null
  // module names the executable's file.
  DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), buffer, sizeof buffer);
  return std::string(buffer, n);
}

std::string_view EditorModuleName() {
  return "Gorvath.dll";
}
std::string_view LibrarySuffix() {
  return ".dll";
}

std::unique_ptr<LoadedLibrary> LoadedLibrary::Load(const std::string& path, std::string& error) {
  HMODULE h = LoadLibraryA(path.c_str());
  if (h == nullptr) {
    error = LastErrorText("cannot load " + path);
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(h));
}

bool LoadedLibrary::Unload(std::string& error) {
  if (handle_ == nullptr) return true;
  HMODULE h = static_cast<HMODULE>(handle_);
  // Cleared before freeing, so a later Unload or the destructor never frees the handle twice, even
  // after a failure.
  handle_ = nullptr;
  if (!FreeLibrary(h)) {
    error = LastErrorText("cannot unload library");
    return false;
  }
  return true;
}

LoadedLibrary::~LoadedLibrary() {
  std::string ignored;
  Unload(ignored);
}

}  // namespace qv::platform
