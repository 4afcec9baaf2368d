// For tests, on Windows: a per-user data store of the process's own.
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/SystemErrorWindows.h"
#include "platform/UserDataRedirect.h"

namespace qv::platform {

namespace {
// Throws with the system's text for the error code, so a failing test names the registry call that
// failed.
[[noreturn]] void Fail(std::string_view what, LONG error) {
  throw std::runtime_error(std::string(what) + ": " + SystemErrorText(static_cast<DWORD>(error)));
}

void SetString(HKEY key, const char* name, const std::string& value) {
  // The size counts the terminating zero, which a REG_SZ value is stored with.
  LONG r = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
  if (r != ERROR_SUCCESS) Fail(std::string("Cannot write the shell folder ") + name, r);
}
}  // namespace

struct UserDataRedirect::State {
  std::string name;  // below the real HKEY_CURRENT_USER
  HKEY root = nullptr;
};

UserDataRedirect::UserDataRedirect(const std::string& folder) : state_(std::make_unique<State>()) {
  // The process id plus a per-process counter keep concurrent test processes and successive
  // redirects apart; for example, the third redirect in process 4242 uses a key ending in 4242-3.
  static std::atomic<unsigned> counter{0};
  state_->name = "Software\\QuorvelTestUsers\\" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
  LONG r =
      RegCreateKeyExA(HKEY_CURRENT_USER, state_->name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &state_->root, nullptr);
  if (r != ERROR_SUCCESS) Fail("Cannot create HKEY_CURRENT_USER\\" + state_->name, r);
  // The shell reads the application-data folder from the user's shell folders.
  static constexpr const char* shellFolders[] = {
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"};
  // Anything that fails from here on must undo the key made above, so the catch below closes and
  // deletes it before rethrowing.
  try {
    for (const char* path : shellFolders) {
      HKEY key = nullptr;
      r = RegCreateKeyExA(state_->root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr);
      if (r != ERROR_SUCCESS) Fail(std::string("Cannot create ") + path, r);
      try {
        SetString(key, "AppData", folder);
      } catch (...) {
        RegCloseKey(key);
        throw;
      }
      RegCloseKey(key);
    }
    // From here on every use of HKEY_CURRENT_USER in this process lands in the new key, where the
    // shell folders were just written.
    r = RegOverridePredefKey(HKEY_CURRENT_USER, state_->root);
    if (r != ERROR_SUCCESS) Fail("Cannot replace HKEY_CURRENT_USER", r);
  } catch (...) {
    RegCloseKey(state_->root);
    RegDeleteTreeA(HKEY_CURRENT_USER, state_->name.c_str());
    throw;
  }
}

UserDataRedirect::~UserDataRedirect() {
  // Undoing the override first makes the deletions below act on the real HKEY_CURRENT_USER, where
  // the key was created.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(state_->root);
  RegDeleteTreeA(HKEY_CURRENT_USER, state_->name.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuorvelTestUsers");  // only once it is empty
}

}  // namespace qv::platform
