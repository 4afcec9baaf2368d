// Whether a standard stream is a terminal, on Windows (a console).
#include <windows.h>

#include "platform/Terminal.h"

namespace qv::platform {

bool IsTerminal(StandardStream stream) {
  // A console answers its mode; a file or a pipe does not.
  HANDLE handle =
      GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace qv::platform
