// The window styles that the layer's windowed controls get, on Windows.
#include "ui/StdCtrls.h"

// After the ui headers: <windows.h> defines some of their names as macros.
#include <windows.h>

// These need windows.h first.
#include "ui/WindowStylesWindows.h"

namespace qv::ui::windows {

// Every border style starts from WS_POPUP; only the dialog style adds an extended modal frame, and
// the two tool-window styles differ only by WS_THICKFRAME.
Styles StylesFor(TFormBorderStyle border) {
  switch (border) {
    case TFormBorderStyle::bsNone:
      return {WS_POPUP, 0};
    case TFormBorderStyle::bsSingle:
      return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
    case TFormBorderStyle::bsSizeable:
      return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
              0};
    case TFormBorderStyle::bsDialog:
      return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME};
    case TFormBorderStyle::bsToolWindow:
      return {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW};
    case TFormBorderStyle::bsSizeToolWin:
      return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW};
  }
  // Reached only for a value outside the listed enumerators, which then gets the borderless styles
  // of bsNone.
  return {WS_POPUP, 0};
}

SystemControl SystemControlFor(TWinControl* control) {
  // Tested in this order and the first match wins; a default button gets BS_DEFPUSHBUTTON instead
  // of BS_PUSHBUTTON.
  if (auto* button = dynamic_cast<TButton*>(control))
    return {"BUTTON",
            static_cast<DWORD>(WS_TABSTOP | (button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)),
            0};
  if (dynamic_cast<TCheckBox*>(control) != nullptr)
    return {"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
  // Group boxes take no WS_TABSTOP, so they are left out of the tab order.
  if (dynamic_cast<TGroupBox*>(control) != nullptr) return {"BUTTON", BS_GROUPBOX, 0};
  if (dynamic_cast<TEdit*>(control) != nullptr)
    return {"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
  // A null control also ends here, since dynamic_cast of a null pointer yields null.
  return {};
}

UINT DrawTextFlags(TextFormat format) {
  // Each set field adds one flag; a format with none of them set gives 0.
  UINT flags = 0;
  if (format.WordBreak) flags |= DT_WORDBREAK;
  if (format.ExpandTabs) flags |= DT_EXPANDTABS;
  if (format.NoPrefix) flags |= DT_NOPREFIX;
  return flags;
}

}  // namespace qv::ui::windows
