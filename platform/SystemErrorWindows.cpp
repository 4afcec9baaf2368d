// The system's own words for a Windows error code.
#include "platform/SystemErrorWindows.h"

namespace qv::platform {

std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  // The allocate-buffer flag makes the system store the address of a buffer it allocated in text,
  // hence the cast of &text and the LocalFree below; n is 0 when no message is found.
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = n != 0 && text != nullptr ? std::string(text, n) : std::string();
  if (text != nullptr) LocalFree(text);
  // System messages end in a line break, which is trimmed so the text can sit inside a longer
  // sentence.
  while (!reason.empty() &&
         (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  // A code with no message, say 99999, gives "system error 99999".
  if (reason.empty()) reason = "system error " + std::to_string(error);
  return reason;
}

}  // namespace qv::platform
