#pragma once
// The keys that a form shown as a real window takes before its controls do. Include after
// <windows.h>.
#include "ui/Forms.h"

namespace qv::ui::windows {

// Enter, Escape and F1 in a form are the form's: Enter clicks the focused button, or else the
// default button, Escape the cancel button, and F1 asks for help on the focused control, as a
// child key followed by the help message that the system sends for F1.
// True when the key of `message`, sent to `window` or one of its children, was the form's.
bool FormKey(TCustomForm& form, HWND window, const MSG& message);

}  // namespace qv::ui::windows
