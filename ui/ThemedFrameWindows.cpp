// The themed frame of a form shown as a real window.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "ui/Themes.h"

// ThemedFrameWindows.h needs windows.h first.
#include "ui/ThemedFrameWindows.h"

namespace qv::ui::windows {

// A value with its whole top byte set names a system colour by its low byte, so 0xFF00000F asks
// GetSysColor for index 0x0F; any other value loses its top byte and is used as RGB.
COLORREF ResolveColor(TColor color) {
  auto value = static_cast<uint32_t>(color);
  if ((value & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
  return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

namespace {

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The border icon's glyph, drawn in lines of the caption's text colour.
void DrawGlyph(HDC dc, int hit, const RECT& r, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 2, color);
  HGDIOBJ previous = SelectObject(dc, pen);
  // The glyph is inset on every side by a quarter of the button's width: a 20-pixel button gives a
  // glyph from 5 to 15.
  const int inset = (r.right - r.left) / 4;
  const RECT g{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  auto line = [&](int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
  };
  switch (hit) {
    case HTCLOSE:
      line(g.left, g.top, g.right, g.bottom);
      line(g.right, g.top, g.left, g.bottom);
      break;
    case HTMAXBUTTON:
      line(g.left, g.top, g.right, g.top);
      line(g.right, g.top, g.right, g.bottom);
      line(g.right, g.bottom, g.left, g.bottom);
      line(g.left, g.bottom, g.left, g.top);
      break;
    case HTMINBUTTON:
      line(g.left, g.bottom, g.right, g.bottom);
      break;
    case HTHELP: {
      SetTextColor(dc, color);
      RECT t = r;
      DrawTextA(dc, "?", 1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    }
    default:
      break;
  }
  // The old pen goes back in before the new one is deleted, since a pen still selected into a
  // device context must not be deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

}  // namespace

// Only a form with a frame override has one; with no active theme form it gets system colours and
// a close icon alone. The first active theme form supplies icons and the move and resize flags,
// and its engine's colours when engine and theme both exist; later ones are ignored.
std::optional<ThemedFrame> ThemedFrameOf(TWinControl* control) {
  auto* form = dynamic_cast<TCustomForm*>(control);
  if (form == nullptr || !form->FrameOverride()) return std::nullopt;
  ThemedFrame frame;
  frame.Margins = *form->FrameOverride();
  frame.Colors = SystemFrameColors();
  frame.Icons = {TKsBorderIcon::kbiClose};
  for (TComponent* c : form->Components()) {
    auto* theme = dynamic_cast<TTeThemeForm*>(c);
    if (theme == nullptr || !theme->Active()) continue;
    if (theme->ThemeEngine != nullptr && theme->ThemeEngine->Theme() != nullptr)
      frame.Colors = theme->ThemeEngine->Theme()->Frame();
    frame.Icons = theme->BorderIcons;
    frame.CanMove = theme->CanMove;
    frame.CanResize = theme->CanResize;
    break;
  }
  return frame;
}

// Buttons are the caption height less 6, centred in it. With Top 30, Bottom 4, Right 4, width 400:
// size 20, top 4 + 3 = 7, close spans x 374 to 394 and the next ends at 372. Absent icons leave no
// gap.
std::vector<CaptionButton> CaptionButtons(const ThemedFrame& frame, int windowWidth) {
  const FrameMargins& m = frame.Margins;
  const int border = m.Bottom;
  const int size = std::max(0, m.Top - border - 6);
  const int top = border + (m.Top - border - size) / 2;
  int right = windowWidth - m.Right - 2;
  std::vector<CaptionButton> buttons;
  const std::pair<TKsBorderIcon, int> order[] = {{TKsBorderIcon::kbiClose, HTCLOSE},
                                                 {TKsBorderIcon::kbiMaximize, HTMAXBUTTON},
                                                 {TKsBorderIcon::kbiMinimize, HTMINBUTTON},
                                                 {TKsBorderIcon::kbiHelp, HTHELP}};
  for (const auto& [icon, hit] : order) {
    if (frame.Icons.count(icon) == 0) continue;
    buttons.push_back({hit, {right - size, top, right, top + size}});
    right -= size + 2;
  }
  return buttons;
}

void PaintThemedFrame(HDC dc, const ThemedFrame& frame, SIZE window, std::string_view caption,
                      HFONT font, int pressed) {
  const FrameMargins& m = frame.Margins;
  const int border = m.Bottom;
  const int width = static_cast<int>(window.cx), height = static_cast<int>(window.cy);
  // Saving lets the final RestoreDC undo the clip, font, background mode and text colour set
  // below.
  const int saved = SaveDC(dc);
  // The client area is the form's own.
  ExcludeClipRect(dc, m.Left, m.Top, width - m.Right, height - m.Bottom);
  const COLORREF text = ResolveColor(frame.Colors.CaptionText);
  const COLORREF captionColor = ResolveColor(frame.Colors.Caption);
  // The whole window takes the border colour first; the caption strip between the top border and
  // the client area is painted over it.
  Fill(dc, {0, 0, width, height}, ResolveColor(frame.Colors.Border));
  Fill(dc, {m.Left, border, width - m.Right, m.Top}, captionColor);

  std::vector<CaptionButton> buttons = CaptionButtons(frame, width);
  RECT captionText{m.Left + 6, border, width - m.Right - 4, m.Top};
  // Buttons are listed right to left, so the last is the leftmost and the caption text stops 4
  // pixels short of it.
  if (!buttons.empty()) captionText.right = buttons.back().Rect.left - 4;
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &captionText,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  for (const CaptionButton& b : buttons) {
    // A held icon is filled with the border colour before its outline and glyph are drawn.
    if (b.Hit == pressed) Fill(dc, b.Rect, ResolveColor(frame.Colors.Border));
    HBRUSH outline = CreateSolidBrush(text);
    FrameRect(dc, &b.Rect, outline);
    DeleteObject(outline);
    DrawGlyph(dc, b.Hit, b.Rect, text);
  }
  RestoreDC(dc, saved);
}

// Tests run in priority order: border icons, client area, resize edges and corners, caption, and
// whatever is left is plain border.
LRESULT ThemedFrameHitTest(const ThemedFrame& frame, SIZE window, POINT p) {
  const FrameMargins& m = frame.Margins;
  const int width = static_cast<int>(window.cx), height = static_cast<int>(window.cy);
  for (const CaptionButton& b : CaptionButtons(frame, width))
    if (PtInRect(&b.Rect, p)) return b.Hit;
  if (p.x >= m.Left && p.x < width - m.Right && p.y >= m.Top && p.y < height - m.Bottom)
    return HTCLIENT;
  if (frame.CanResize) {
    // Corners are as wide as the caption is high, so that they can be caught.
    const int corner = m.Top;
    const bool left = p.x < m.Left, right = p.x >= width - m.Right;
    // The top edge is only as thick as the other borders (m.Bottom), so the caption below it still
    // moves the window.
    const bool top = p.y < m.Bottom, bottom = p.y >= height - m.Bottom;
    const bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
    const bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  if (p.y >= m.Bottom && p.y < m.Top && frame.CanMove) return HTCAPTION;
  return HTBORDER;
}

namespace {

bool IsBorderIcon(int hit) {
  return hit == HTCLOSE || hit == HTHELP || hit == HTMINBUTTON || hit == HTMAXBUTTON;
}

// Anything but help, minimise or maximise, HTCLOSE included, closes; maximise toggles on whether
// the window is zoomed.
WPARAM CommandForIcon(HWND window, WPARAM hit) {
  switch (hit) {
    case HTHELP:
      return SC_CONTEXTHELP;
    case HTMINBUTTON:
      return SC_MINIMIZE;
    case HTMAXBUTTON:
      return IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
    default:
      return SC_CLOSE;
  }
}

}  // namespace

std::optional<LRESULT> ThemedWindows::Message(TWinControl& control, HWND window, UINT message,
                                              WPARAM wParam, LPARAM lParam) {
  // Controls without a themed frame, and messages not listed below, answer none.
  std::optional<ThemedFrame> frame = ThemedFrameOf(&control);
  if (!frame) return std::nullopt;
  switch (message) {
    case WM_NCCALCSIZE: {
      // A nonzero wParam means lParam points to NCCALCSIZE_PARAMS whose first rectangle is the
      // proposed one; otherwise lParam is a bare RECT. Either way it shrinks to the client area,
      // clamped so right and bottom never pass left and top.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lParam);
      const FrameMargins& m = frame->Margins;
      r->left += m.Left;
      r->top += m.Top;
      r->right = std::max(r->left, r->right - m.Right);
      r->bottom = std::max(r->top, r->bottom - m.Bottom);
      return 0;
    }
    case WM_NCPAINT:
      Paint(control, window, *frame);
      return 0;
    // TRUE lets the activation change go ahead; the frame is repainted here rather than by the
    // system.
    case WM_NCACTIVATE:
      Paint(control, window, *frame);
      return TRUE;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      Paint(control, window, *frame);
      return result;
    }
    case WM_NCHITTEST: {
      RECT w{};
      GetWindowRect(window, &w);
      // lParam holds screen coordinates as signed 16-bit values, negative on monitors left of or
      // above the primary; subtracting the window's corner gives window coordinates.
      POINT p{static_cast<short>(LOWORD(lParam)) - w.left,
              static_cast<short>(HIWORD(lParam)) - w.top};
      return ThemedFrameHitTest(*frame, {w.right - w.left, w.bottom - w.top}, p);
    }
    case WM_NCLBUTTONDOWN:
      if (!IsBorderIcon(static_cast<int>(wParam))) return std::nullopt;
      // The press is only recorded and drawn as held; returning 0 keeps the default handling from
      // running.
      pressed_ = {window, static_cast<int>(wParam)};
      Paint(control, window, *frame);
      return 0;
    case WM_NCLBUTTONUP: {
      if (!IsBorderIcon(static_cast<int>(wParam))) return std::nullopt;
      // A click needs the release on the same window and icon as the press; the held state is
      // cleared either way.
      const bool click = pressed_.first == window && pressed_.second == static_cast<int>(wParam);
      pressed_ = {};
      Paint(control, window, *frame);
      if (click) SendMessageA(window, WM_SYSCOMMAND, CommandForIcon(window, wParam), 0);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

// The device context covers the whole window, frame included, and is released after painting; the
// held icon shows only on the window it was pressed in.
void ThemedWindows::Paint(TWinControl& control, HWND window, const ThemedFrame& frame) {
  RECT w{};
  GetWindowRect(window, &w);
  TFont captionFont = FontOf(&control);
  captionFont.Bold = true;
  HDC dc = GetWindowDC(window);
  if (dc == nullptr) return;
  PaintThemedFrame(dc, frame, {w.right - w.left, w.bottom - w.top}, control.Caption(),
                   fonts_.Font(captionFont), pressed_.first == window ? pressed_.second : 0);
  ReleaseDC(window, dc);
}

}  // namespace qv::ui::windows
