// TServerDialog: the themed, uniformly styled dialog base of server modules.
#include "services/ServerDialog.h"

#include <exception>

#include "runtime/ClientProcs.h"
#include "runtime/EDAClientMessageBox.h"
#include "ui/Application.h"

namespace qv {

using namespace ui;

// Built once, on the first call, with TFormWithHelp's class as its parent, so InheritsFrom checks
// against the base's class also hold for a TServerDialog.
const TClass& TServerDialog::StaticClass() {
  static const TClass c("TServerDialog", &TFormWithHelp::StaticClass());
  return c;
}

// SetupTheme copies this set into the themed form's BorderIcons, so a derived dialog changes its
// caption buttons by overriding this method.
TKsBorderIcons TServerDialog::ThemeBorderIcons() const {
  return {TKsBorderIcon::kbiClose, TKsBorderIcon::kbiHelp};
}

// The base runs first, and with it Loaded and SetupTheme's client-size correction, so the centring
// works on the dialog's final outer size.
void TServerDialog::AfterConstruction() {
  TFormWithHelp::AfterConstruction();
  CentreOnActiveMonitor(*this);
}

// The base's parameters are kept and two are added: the extended context-help style, and the
// window that GetClientWindow returns as the parent.
void TServerDialog::CreateParamsFor(CreateParams& params) {
  TFormWithHelp::CreateParamsFor(params);
  params.ExStyle |= wsExContextHelp;
  params.Parent = GetClientWindow();
}

// SetupTheme must run before the rest, because it sets ThemeEngine and ThemeForm. ApplyDialogStyle
// runs last and over the whole form, so every control gets the engine configured here.
void TServerDialog::Loaded() {
  TFormWithHelp::Loaded();
  SetupTheme();
  if (ThemeEngine != nullptr) ThemeEngine->Loaded();
  if (ThemeForm != nullptr) ThemeForm->Loaded();
  ApplyDialogStyle(*this);
}

// Reuses the first theme engine and the first theme form found among the dialog's own components
// and creates, owned by the dialog, each one that is missing. The XP theme is used from Windows XP
// on, and Luna before it.
void TServerDialog::SetupTheme() {
  const int oldClientWidth = ClientWidth();
  const int oldClientHeight = ClientHeight();

  TTeThemeEngine* engine = nullptr;
  TTeThemeForm* themeForm = nullptr;
  // For each kind, the first component found is kept and later ones are ignored.
  for (TComponent* c : Components()) {
    if (engine == nullptr) engine = dynamic_cast<TTeThemeEngine*>(c);
    if (themeForm == nullptr) themeForm = dynamic_cast<TTeThemeForm*>(c);
  }
  ThemeEngine = engine != nullptr ? engine : &Create<TTeThemeEngine>(*this);

  // Only these two border styles count as resizable, and the value is applied only to a theme form
  // created here.
  const bool resizable = BorderStyle() == TFormBorderStyle::bsSizeable ||
                         BorderStyle() == TFormBorderStyle::bsSizeToolWin;

  ThemeEngine->DeltaBrightness = 0;
  ThemeEngine->DeltaHue = 0;
  if (IsWindowsXPOrLater()) {
    ThemeEngine->SetTheme(std::make_unique<TTeThemeXP>());
    ThemeEngine->UseNativeXPTheme = true;
  } else {
    ThemeEngine->SetTheme(std::make_unique<TTeThemeLuna>());
  }

  const bool created = themeForm == nullptr;
  ThemeForm = created ? &Create<TTeThemeForm>(*this) : themeForm;
  TTeThemeForm& f = *ThemeForm;
  f.SetActive(true);
  f.Blend = false;
  f.BlendValue = 150;
  f.BorderIcons = ThemeBorderIcons();
  f.BorderStyle = TKsBorderStyle::kbsStandard;
  f.DropShadow = false;
  f.ShadowWidth = 4;
  f.Magnetic = true;
  f.MagneticValue = 20;
  f.SimpleDrag = false;
  f.ShowAnimation = TKsAnimation::kaNone;
  f.ShowAnimationTime = 400;
  f.StayOnTop = false;
  f.SysMenuBlend = false;
  f.SysMenuBlendValue = 150;
  f.SysMenuDropShadow = false;
  f.SysMenuShadowWidth = 4;
  f.SysMenuShowAnimation = TKsAnimation::kaNone;
  f.SysMenuShowAnimationTime = 300;
  f.WindowState = TKsWindowState::kwsNormal;
  f.ThemeEngine = ThemeEngine;
  f.CanMove = true;
  // A theme form that was found keeps its own CanResize setting, and only a new one takes it from
  // the border style.
  if (created) f.CanResize = resizable;

  // The themed frame differs from the system's: keep the client area's size.
  const int newClientWidth = ClientWidth();
  const int newClientHeight = ClientHeight();
  // Worked example: before theming the client area is 300x200, and after it 290x180 inside an
  // outer 310x230, so the new bounds are 320x250 and the client area is back to 300x200.
  SetBounds(Left(), Top(), Width() + oldClientWidth - newClientWidth,
            Height() + oldClientHeight - newClientHeight);
}

// Walks the component, the child controls of a windowed control and the owned components, each
// over a copy of its list. A component reached twice is restyled with the same result, because
// every change below only moves a value to a fixed target.
void TServerDialog::ApplyDialogStyle(TComponent& component) {
  if (component.HasPublishedProperty("ThemeEngine"))
    component.SetPublishedProperty("ThemeEngine", ThemeEngine);
  if (auto* windowed = dynamic_cast<TWinControl*>(&component)) {
    const std::vector<TControl*> children = windowed->Controls();
    for (TControl* child : children) ApplyDialogStyle(*child);
  }
  const std::vector<TComponent*> owned = component.Components();
  for (TComponent* c : owned) ApplyDialogStyle(*c);

  // Only text drawn in exactly clGrayText changes, to cl3DDkShadow in Arial. Any other colour is
  // left alone.
  auto greyToShadow = [](TControl& control) {
    if (control.Font().Color == clGrayText) {
      control.Font().Color = cl3DDkShadow;
      control.Font().Name = "Arial";
    }
  };
  if (auto* label = dynamic_cast<TLabel*>(&component)) greyToShadow(*label);
  if (auto* check = dynamic_cast<TTeThemeCheckBox*>(&component)) {
    check->SetHeight(19);
    greyToShadow(*check);
  }
  // An edit whose direct parent is a themed group box or a frame, or a class derived from one,
  // becomes opaque with window colours. Any other edit only gets a blue font.
  if (auto* edit = dynamic_cast<TCustomXPEdit*>(&component)) {
    TWinControl* parent = edit->Parent();
    if (parent != nullptr && (parent->InheritsFrom(TTeThemeGroupBox::StaticClass()) ||
                              parent->InheritsFrom(TCustomFrame::StaticClass()))) {
      edit->FrameColor = clBtnShadow;
      edit->SetColor(clWindow);
      edit->Font().Color = clWindowText;
      edit->SetTransparent(false);
    } else {
      edit->Font().Color = clBlue;
    }
  }
}

// On removal, the pointers to the engine or the form are cleared so they do not dangle, and
// nothing is styled. Other notifications style the control at once, but not while loading, because
// Loaded styles everything in one pass.
void TServerDialog::Notification(TComponent& component, TOperation operation) {
  TFormWithHelp::Notification(component, operation);
  if (operation == TOperation::opRemove) {
    if (&component == ThemeEngine) ThemeEngine = nullptr;
    if (&component == ThemeForm) ThemeForm = nullptr;
    return;
  }
  if (!Loading())
    if (auto* control = dynamic_cast<TControl*>(&component)) ApplyDialogStyle(*control);
}

// Only insertions are styled, and a removed control is left as it is.
void TServerDialog::ControlChange(TControl& control, bool inserting) {
  TFormWithHelp::ControlChange(control, inserting);
  if (inserting) ApplyDialogStyle(control);
}

// For a visible dialog whose position is not poDesigned, DoShow runs between the showing marks.
// Its exceptions go to the application handler, so the mark is always cleared before the window is
// shown with the command for its window state.
void TServerDialog::ShowingChanged() {
  if (Visible() && Position() != TPosition::poDesigned) {
    SetShowingMark(true);
    try {
      DoShow();
    } catch (...) {
      Application().HandleException(std::current_exception());
    }
    SetShowingMark(false);
    CurrentBackend().ShowWindow(Handle(), ShowCommandFor(WindowState()));
    return;
  }
  TFormWithHelp::ShowingChanged();
}

}  // namespace qv
