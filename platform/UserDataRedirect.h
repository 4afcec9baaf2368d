#pragma once
// For tests: gives the process, and every module it loads, a per-user data store of its own, so
// that no test reads or changes the real user's settings.
#include <memory>
#include <string>

namespace qv::platform {

// For as long as it lives, ApplicationDataFolder() names `folder` (an existing, absolute folder)
// and the per-user registry (UserRegistryKey) starts empty; what was written to it is dropped
// afterwards. It acts process-wide, so that a module loaded by the test sees the same store. One
// at a time; never used by the module or the host.
//
// On Linux the application-data folder is taken from $XDG_CONFIG_HOME (set here, put back
// afterwards), and the registry file lies in that folder. On Windows the current user's registry
// root (HKEY_CURRENT_USER) is replaced for the process by a key of its own, whose shell folders
// name `folder` as the application-data folder; the key is deleted afterwards.
class UserDataRedirect {
 public:
  explicit UserDataRedirect(const std::string& folder);
  ~UserDataRedirect();
  UserDataRedirect(const UserDataRedirect&) = delete;
  UserDataRedirect& operator=(const UserDataRedirect&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv::platform
