// The exit statuses of quorvel-host and the guard that turns a failure into one.
#include "host/client/ExitStatus.h"

#include <array>
#include <exception>

namespace qvhost {

namespace {
// clang-format off
constexpr std::array<ExitStatusInfo, 8> kStatuses = {{
    {kSuccess, "success", "the command ran and every file asked for was written"},
    {kBadInput, "bad-input", "a usage error, or a board or library that cannot be read (missing, "
                             "unreadable or malformed: the message names the file and line)"},
    {kModuleNotLoaded, "module-not-loaded", "the module or the PCB editor cannot be loaded"},
    {kNotWritten, "not-written", "a library, a board copy (--save-board-as) or a picture (--svg) "
                                 "cannot be created or saved"},
    {kProcessFailed, "process-failed", "a host process failed (also --fail-process); no library "
                                       "of the run is saved"},
    {kCallFailed, "call-failed", "an editor call was made to fail (--fail-call); no library of "
                                 "the run is saved"},
    {kSweepFinding, "sweep-finding", "a sweep (--sweep-calls) found a run that broke a rule"},
    {kInternalError, "internal-error", "the host itself went wrong (an exception or a broken "
                                       "rule of its own); what the run did not finish is removed"},
}};
// clang-format on
}  // namespace

// The table lists the statuses in the enum's order, from kSuccess (0) to kInternalError (7), so
// callers that walk this span see them in ascending order.
std::span<const ExitStatusInfo> ExitStatuses() {
  return kStatuses;
}

std::string_view ExitStatusName(int status) {
  // A linear search over the eight entries that answers the first matching name; a value outside 0
  // to 7, such as -1, gets "unknown".
  for (const ExitStatusInfo& s : kStatuses)
    if (s.status == status) return s.name;
  return "unknown";
}

int RunGuarded(const std::function<int()>& body,
               const std::function<void(const std::string& what)>& failed) {
  std::string what;
  try {
    // Whatever status `body` answers, nonzero ones included, is passed through unchanged; only an
    // escaping exception changes the answer.
    return body();
  } catch (const std::exception& e) {
    what = std::string("internal error: ") + e.what();
  } catch (...) {
    what = "internal error: an exception of unknown kind";
  }
  // The clean-up must not end the program either.
  try {
    failed(what);
  } catch (...) {
  }
  // An exception thrown by `failed` itself is swallowed above, so the caller still gets
  // kInternalError and nothing escapes this function.
  return kInternalError;
}

}  // namespace qvhost
