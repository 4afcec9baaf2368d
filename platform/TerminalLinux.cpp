// Whether a standard stream is a terminal, on Linux.
#include <unistd.h>

#include "platform/Terminal.h"

namespace qv::platform {

bool IsTerminal(StandardStream stream) {
  return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

}  // namespace qv::platform
