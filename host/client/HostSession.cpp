// One run of the stand-in host: editor, module, server module, command, saved libraries.
#include "host/client/HostSession.h"

#include <filesystem>

#include "platform/MessageLoop.h"
#include "runtime/InterfaceRef.h"

namespace qvhost {

std::string ExecutableFolder() {
  std::filesystem::path exe = qv::platform::ModuleFileName(qv::platform::HostModule());
  std::string folder = exe.parent_path().string();
  // The trailing separator lets callers append a file name directly; when the parent path is
  // empty, no separator is added, so the folder stays empty and the joined name is just the file
  // name.
  if (!folder.empty()) folder += static_cast<char>(std::filesystem::path::preferred_separator);
  return folder;
}

SessionPaths DefaultSessionPaths() {
  std::string folder = ExecutableFolder();
  std::string suffix(qv::platform::LibrarySuffix());
  // With a folder of "/opt/qv/" and a suffix of ".so", this gives Module "/opt/qv/Quorvel.so" and
  // Editor "/opt/qv/Gorvath.so".
  return {folder + "Quorvel" + suffix, folder + "Gorvath" + suffix};
}

HostSession::~HostSession() {
  std::string ignored;
  // A destructor has no way to report failure, so any unload error is dropped here.
  Unload(ignored);
}

bool HostSession::Load(const SessionPaths& paths, std::string& error) {
  // The editor comes first: the module binds the editor's functions while it loads.
  if (!paths.Editor.empty()) {
    editor_ = qv::platform::LoadedLibrary::Load(paths.Editor, error);
    if (!editor_) return false;
  }
  library_ = qv::platform::LoadedLibrary::Load(paths.Module, error);
  if (!library_) return false;
  if (library_->Symbol("ServerFactory") == nullptr) {
    error = paths.Module + ": the module does not export ServerFactory";
    // Resetting library_ unloads the module, so a failed Load leaves no module loaded; an editor
    // loaded above stays in editor_.
    library_.reset();
    return false;
  }
  return true;
}

bool HostSession::CreateServerModule(std::string& error) {
  using ServerFactoryProc = void(QV_STDCALL*)(qv::IServerModule**, qv::IClient*);
  // Precondition: Load returned true, so library_ is set and the symbol was found there.
  auto factory = reinterpret_cast<ServerFactoryProc>(library_->Symbol("ServerFactory"));
  factory(&module_, &client_);
  if (module_ == nullptr) {
    error = "the module's ServerFactory handed out no server module";
    return false;
  }
  return true;
}

void HostSession::GiveIdleTime() {
  if (module_ == nullptr) return;
  // Idle processing ends by waiting for the next message; this host has no user to send one.
  qv::platform::PostWakeUpMessage();
  module_->ProcessIdle();
  qv::platform::DispatchWaitingMessages();
}

int32_t HostSession::LaunchCommand(const std::string& command, std::string parameters) {
  // Zero is returned both when there is no server module and when it offers no launcher.
  if (module_ == nullptr) return 0;
  qv::InterfaceRef<qv::ICommandLauncher> launcher;
  module_->GetCommandLauncher(launcher.Receive());
  if (!launcher) return 0;
  // The launcher gets a writable, NUL-terminated buffer; because `parameters` is a by-value copy,
  // the caller's string is unchanged.
  parameters.push_back('\0');
  return launcher->LaunchCommand(command.c_str(), parameters.data(), 0, nullptr);
}

void HostSession::ReleaseServerModule() {
  // module_ is cleared before Release runs, so a second call does nothing.
  if (module_ != nullptr) std::exchange(module_, nullptr)->Release();
}

bool HostSession::UnloadLeavingEditor(std::string& error) {
  // The server module is released while the library that holds its code is still loaded.
  ReleaseServerModule();
  bool ok = true;
  if (library_) ok = library_->Unload(error);
  library_.reset();
  // Left to the system: the process ends without unloading it.
  static_cast<void>(editor_.release());
  return ok;
}

bool HostSession::Unload(std::string& error) {
  ReleaseServerModule();
  bool ok = true;
  if (library_) ok = library_->Unload(error);
  library_.reset();
  if (editor_) {
    std::string editorError;
    // The module's unload error comes first; the editor's error is reported only when the module
    // unloaded without one.
    if (!editor_->Unload(editorError) && ok) {
      error = editorError;
      ok = false;
    }
  }
  editor_.reset();
  return ok;
}

}  // namespace qvhost
