#pragma once
// The themed frame of a form shown as a real window: while the form's theme form is active, the
// window has no frame of the system's; the back end sizes, paints and hit-tests this one instead.
// Include after <windows.h>.
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/Backend.h"
#include "ui/FontCacheWindows.h"
#include "ui/Forms.h"
#include "ui/Themes.h"

namespace qv::ui::windows {

// A colour as the system draws it: system colours looked up, RGB values as they are.
COLORREF ResolveColor(TColor color);

struct ThemedFrame {
  FrameMargins Margins;  // the frame's thickness: the border, and at the top border and caption
  FrameColors Colors;
  TKsBorderIcons Icons;
  bool CanMove = true;
  bool CanResize = false;
};

// The themed frame of a form whose theme form is active; none for any other control.
std::optional<ThemedFrame> ThemedFrameOf(TWinControl* control);

// A border icon's place in a window of the given width, in window coordinates, with the hit-test
// code that names it; from the right: close, maximise, minimise, help.
struct CaptionButton {
  int Hit = 0;
  RECT Rect{};
};
std::vector<CaptionButton> CaptionButtons(const ThemedFrame& frame, int windowWidth);

// Paints the frame, the caption text and the border icons into `dc`, a device context of the whole
// window; `pressed` is the hit-test code of the icon held down (0: none).
void PaintThemedFrame(HDC dc, const ThemedFrame& frame, SIZE window, std::string_view caption,
                      HFONT font, int pressed);

// The hit-test code for a point in window coordinates.
LRESULT ThemedFrameHitTest(const ThemedFrame& frame, SIZE window, POINT point);

// The windows that the back end made with a themed frame, and the messages by which their frames
// size, paint and hit-test themselves and their border icons act on a click.
class ThemedWindows {
 public:
  // Frames are painted with the caption font made by `fonts`.
  explicit ThemedWindows(FontCache& fonts) : fonts_(fonts) {}

  void Add(HWND window) { windows_.insert(window); }
  void Remove(HWND window) { windows_.erase(window); }
  bool Contains(HWND window) const { return windows_.count(window) != 0; }

  // The messages by which a window with a themed frame sizes, paints and hit-tests it, and its
  // border icons act on a click (pressed and released on the same icon); none for the others.
  std::optional<LRESULT> Message(TWinControl& control, HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam);

 private:
  void Paint(TWinControl& control, HWND window, const ThemedFrame& frame);

  FontCache& fonts_;
  std::unordered_set<HWND> windows_;
  // The border icon held down (window, hit-test code).
  std::pair<HWND, int> pressed_{};
};

}  // namespace qv::ui::windows
