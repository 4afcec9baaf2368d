#pragma once
// The exit statuses of quorvel-host, one meaning each, and the guard that turns an exception or a
// broken rule inside the host into the internal-error status instead of a crash.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvhost {

enum ExitStatus : int {
  kSuccess = 0,          // the command ran and everything asked for was written
  kBadInput = 1,         // a usage error, or a board that cannot be read
  kModuleNotLoaded = 2,  // the module or the PCB editor cannot be loaded
  kNotWritten = 3,       // a library, a board copy or a picture cannot be created or saved
  kProcessFailed = 4,    // a host process failed (also --fail-process)
  kCallFailed = 5,       // an editor call was made to fail (--fail-call)
  kSweepFinding = 6,     // a sweep found a run that broke a rule
  kInternalError = 7,    // the host itself went wrong: an exception or a broken rule of its own
};

struct ExitStatusInfo {
  int status;
  std::string_view name;     // a word for scripts: "success", "bad-input", ...
  std::string_view meaning;  // for people
};
// Every status, in order.
std::span<const ExitStatusInfo> ExitStatuses();
// The word for a status; "unknown" for one that is not listed.
std::string_view ExitStatusName(int status);

// A rule of the host found broken (an editor's answer it cannot read, a state that cannot be).
class InternalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `body` and answers its status. An exception escaping it is an internal error: `failed` is
// called with what went wrong (so that the caller can say so and remove what the run left
// unfinished), and the answer is kInternalError.
int RunGuarded(const std::function<int()>& body,
               const std::function<void(const std::string& what)>& failed);

}  // namespace qvhost
