// For tests, on Linux: a per-user data store of the process's own.
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/UserDataRedirect.h"

namespace qv::platform {

struct UserDataRedirect::State {
  std::optional<std::string> previous;  // $XDG_CONFIG_HOME before, if it was set
};

UserDataRedirect::UserDataRedirect(const std::string& folder) : state_(std::make_unique<State>()) {
  if (folder.empty() || folder.front() != '/')
    throw std::invalid_argument("the application-data folder must be absolute: \"" + folder + "\"");
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) state_->previous = old;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

UserDataRedirect::~UserDataRedirect() {
  if (state_->previous)
    setenv("XDG_CONFIG_HOME", state_->previous->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace qv::platform
