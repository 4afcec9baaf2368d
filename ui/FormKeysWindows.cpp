// The keys a form takes before its controls, on Windows.
#include <cstdint>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

// After the ui headers: <windows.h> defines some of their names as macros.
#include <windows.h>

// These need windows.h first.
#include "ui/FormKeysWindows.h"

namespace qv::ui::windows {

bool FormKey(TCustomForm& form, HWND window, const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
  const auto key = static_cast<uint16_t>(message.wParam);
  if (key != vkReturn && key != vkEscape && key != vkF1) return false;
  TControl* focused = ::qv::ui::FindControl(message.hwnd);
  if (auto* button = dynamic_cast<TButton*>(focused);
      key == vkReturn && button != nullptr && button->Enabled()) {
    if (!form.ChildKey(key, *button)) button->Click();
    return true;
  }
  form.PressKey(key, focused);
  if (key == vkF1) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = message.hwnd;
    info.iCtrlId = GetDlgCtrlID(message.hwnd);
    GetCursorPos(&info.MousePos);
    SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  }
  return true;
}

}  // namespace qv::ui::windows
