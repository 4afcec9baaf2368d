#pragma once
// How the layer's windowed controls become the system's windows: the window styles of a form's
// border style, the system's own control class for the controls that have one, and the system's
// text drawing flags for a text format. Include after <windows.h>.
#include "ui/Backend.h"
#include "ui/Controls.h"
#include "ui/Graphics.h"

namespace qv::ui::windows {

// Window styles for a form's border style; the frame they give is what FrameFor answers.
struct Styles {
  DWORD Style = 0;
  DWORD ExStyle = 0;
};
Styles StylesFor(TFormBorderStyle border);

// The system's control class and styles for a windowed control, or none for the module's own
// class (forms, panels, pages and every other container).
struct SystemControl {
  const char* Class = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
};
SystemControl SystemControlFor(TWinControl* control);

// The flags of the system's text drawing for a text format.
UINT DrawTextFlags(TextFormat format);

}  // namespace qv::ui::windows
