// Forms, frames and the screen.
#include "ui/Forms.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace qv::ui {

const TClass& TCustomForm::StaticClass() {
  static const TClass c("TCustomForm", &TWinControl::StaticClass());
  return c;
}
const TClass& TForm::StaticClass() {
  static const TClass c("TForm", &TCustomForm::StaticClass());
  return c;
}
const TClass& TCustomFrame::StaticClass() {
  static const TClass c("TCustomFrame", &TWinControl::StaticClass());
  return c;
}
const TClass& TFrame::StaticClass() {
  static const TClass c("TFrame", &TCustomFrame::StaticClass());
  return c;
}

// Minimized shows the window without activating it. Normal, and any value outside the switch,
// falls back to a normal show.
int ShowCommandFor(TWindowState state) {
  switch (state) {
    case TWindowState::wsMinimized:
      return swShowMinNoActive;
    case TWindowState::wsMaximized:
      return swShowMaximized;
    case TWindowState::wsNormal:
      break;
  }
  return swShowNormal;
}

// A new form starts hidden at 320 by 240. The flag is set without SetVisible, so ShowingChanged
// does not run.
TCustomForm::TCustomForm() {
  SetVisibleFlag(false);
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() = default;

// An override, when set, replaces the back end's margins for the border style. The client-size
// methods below all convert through this.
FrameMargins TCustomForm::Frame() const {
  return frameOverride_ ? *frameOverride_ : CurrentBackend().FrameFor(borderStyle_);
}

// The side margins are subtracted from the outer width: 320 wide with 4-pixel margins gives 312.
// SetClientWidth adds them back.
int TCustomForm::ClientWidth() const {
  FrameMargins f = Frame();
  return Width() - f.Left - f.Right;
}
int TCustomForm::ClientHeight() const {
  FrameMargins f = Frame();
  return Height() - f.Top - f.Bottom;
}
void TCustomForm::SetClientWidth(int w) {
  FrameMargins f = Frame();
  SetWidth(w + f.Left + f.Right);
}
void TCustomForm::SetClientHeight(int h) {
  FrameMargins f = Frame();
  SetHeight(h + f.Top + f.Bottom);
}

// A form is always a top-level window, whatever its Parent.
void TCustomForm::CreateParamsFor(CreateParams& params) {
  TWinControl::CreateParamsFor(params);
  params.Child = false;
  params.Parent = nullptr;
}

// ReadContents runs with the form loading. If it throws, loading ends for the form alone and the
// error is rethrown.
void TCustomForm::AfterConstruction() {
  SetLoading(true);
  try {
    ReadContents();
  } catch (...) {
    SetLoading(false);
    throw;
  }
  // Loading ends once for each component read: the form's own end of loading may end it early for
  // some (and may make components of its own, which were never loading, or free some).
  const std::vector<TComponent*> read = Components();
  for (TComponent* c : read) c->SetLoading(true);
  Loaded();
  for (TComponent* c : read) {
    const std::vector<TComponent*>& now = Components();
    // The membership check comes before any use of c, so a component freed by Loaded is skipped.
    // Each read component that is still owned and still loading gets Loaded once.
    if (std::find(now.begin(), now.end(), c) != now.end() && c->Loading()) c->Loaded();
  }
}

// The flag changes before the hook runs, so the showing code sees the new state.
void TCustomForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  SetVisibleFlag(visible);
  ShowingChanged();
}

void TCustomForm::DoShow() {
  ++showCount_;
  if (OnShow) OnShow(*this);
}

HookPoint<void(TCustomForm&)>& FormShowingChangedHook() {
  static HookPoint<void(TCustomForm&)> point(&TCustomForm::DefaultShowingChanged);
  return point;
}

void TCustomForm::ShowingChanged() {
  FormShowingChangedHook()(*this);
}

TPoint CentreIn(const TRect& area, int width, int height) {
  return {(area.Left + area.Right - width) / 2, (area.Top + area.Bottom - height) / 2};
}

// Hiding touches only a window that already exists; showing makes one through Handle if needed.
void TCustomForm::DefaultShowingChanged(TCustomForm& form) {
  Backend& backend = CurrentBackend();
  if (!form.Visible()) {
    if (form.HandleAllocated()) backend.ShowWindow(form.Handle(), swHide);
    return;
  }
  // The showing mark is held around OnShow and cleared even when OnShow throws.
  form.SetShowingMark(true);
  try {
    form.DoShow();
  } catch (...) {
    form.SetShowingMark(false);
    throw;
  }
  form.SetShowingMark(false);
  switch (form.Position()) {
    // All three cases centre on ScreenSize: a 1920 by 1080 screen and an 800 by 600 form give left
    // 560 and top 240.
    case TPosition::poScreenCenter:
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      TSize s = backend.ScreenSize();
      form.SetLeft((s.Width - form.Width()) / 2);
      form.SetTop((s.Height - form.Height()) / 2);
      break;
    }
    case TPosition::poDesktopCenter: {
      // The desktop is the union of all monitor bounds, seeded by the first monitor. Monitors at
      // {0,0,1920,1080} and {1920,0,3840,1080} give {0,0,3840,1080}, which puts an 800 by 600 form
      // at (1520, 240).
      TRect desktop;
      bool first = true;
      for (const MonitorInfo& m : backend.Monitors()) {
        if (first) desktop = m.Bounds;
        desktop.Left = std::min(desktop.Left, m.Bounds.Left);
        desktop.Top = std::min(desktop.Top, m.Bounds.Top);
        desktop.Right = std::max(desktop.Right, m.Bounds.Right);
        desktop.Bottom = std::max(desktop.Bottom, m.Bounds.Bottom);
        first = false;
      }
      TPoint p = CentreIn(desktop, form.Width(), form.Height());
      form.SetLeft(p.X);
      form.SetTop(p.Y);
      break;
    }
    default:
      break;
  }
  // The position is set before the window is shown, so it appears in place.
  backend.ShowWindow(form.Handle(), ShowCommandFor(form.WindowState()));
}

// Throws for a form that is already visible and resets the result to mrNone before showing. The
// guard hides the form on every exit, including when RunModal throws, and swallows errors from
// Hide so that an earlier error is not replaced.
int TCustomForm::ShowModal() {
  if (Visible()) throw std::logic_error("Cannot make a visible window modal");
  modalResult_ = mrNone;
  Show();
  struct HideAfter {
    TCustomForm& form;
    ~HideAfter() {
      try {
        form.Hide();
      } catch (...) {
      }
    }
  } hideAfter{*this};
  modalResult_ = CurrentBackend().RunModal(*this);
  return modalResult_;
}

namespace {
template <class Pred>
TButton* FindButton(TWinControl& parent, Pred pred) {
  for (TControl* c : parent.Controls()) {
    if (auto* b = dynamic_cast<TButton*>(c);
        b != nullptr && b->Visible() && b->Enabled() && pred(*b))
      return b;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TButton* b = FindButton(*w, pred)) return b;
  }
  return nullptr;
}
}  // namespace

void TCustomForm::PressKey(uint16_t key, TControl* focused) {
  // ChildKey gets the key first, with the form itself as the target when nothing has focus. Only
  // if ChildKey declines does Enter click the default button or Escape the cancel button; other
  // keys do nothing more.
  if (ChildKey(key, focused != nullptr ? *focused : *this)) return;
  TButton* button = nullptr;
  if (key == vkReturn) button = DefaultButton();
  if (key == vkEscape) button = FindButton(*this, [](TButton& b) { return b.Cancel(); });
  if (button != nullptr) button->Click();
}

TButton* TCustomForm::DefaultButton() {
  return FindButton(*this, [](TButton& b) { return b.Default(); });
}

bool TCustomForm::ChildKey(uint16_t, TControl&) {
  return false;
}

void TCustomForm::WMHelp(const THelpInfo& info) {
  // The framework's own answer: the help context of the control or its nearest parent with one.
  if (info.ContextType != helpInfoWindow) return;
  TControl* c = FindControl(info.ItemHandle);
  while (c != nullptr && c->HelpContext() == 0) c = c->Parent();
  if (c != nullptr) Application().HelpContext(c->HelpContext(), HelpFile());
}

int TScreen::Width() const {
  return CurrentBackend().ScreenSize().Width;
}
int TScreen::Height() const {
  return CurrentBackend().ScreenSize().Height;
}

// Monitors are numbered from 0 in the order the back end lists them.
std::vector<TMonitor> TScreen::Monitors() const {
  std::vector<TMonitor> result;
  int n = 0;
  for (const MonitorInfo& m : CurrentBackend().Monitors())
    result.push_back(TMonitor{m.Handle, n++, m.Bounds, m.WorkArea, m.Primary});
  return result;
}

// Rebuilds the whole list on each call; returns nullopt when no monitor has the handle.
std::optional<TMonitor> TScreen::FindMonitor(MonitorHandle handle) const {
  for (const TMonitor& m : Monitors())
    if (m.Handle == handle) return m;
  return std::nullopt;
}

// One screen object serves the process and is made on first use.
TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace qv::ui
