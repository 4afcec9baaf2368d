#pragma once
// TServerDialog: the themed, uniformly styled dialog base of server modules.
#include "services/FormWithHelp.h"
#include "ui/Forms.h"
#include "ui/Themes.h"

namespace qv {

class TServerDialog : public TFormWithHelp {
 public:
  static const ui::TClass& StaticClass();
  const ui::TClass& ClassType() const override { return StaticClass(); }

  ui::TTeThemeEngine* ThemeEngine = nullptr;
  ui::TTeThemeForm* ThemeForm = nullptr;

  // The caption buttons of the themed frame: close and help.
  virtual ui::TKsBorderIcons ThemeBorderIcons() const;
  void SetupTheme();
  // Gives a component and everything in it the dialog's look.
  void ApplyDialogStyle(ui::TComponent& component);

  // Construction: the stored contents are read (and Loaded runs), then the dialog is centred on
  // the active monitor.
  void AfterConstruction() override;
  void Loaded() override;
  void ShowingChanged() override;

 protected:
  void CreateParamsFor(ui::CreateParams& params) override;
  void Notification(ui::TComponent& component, ui::TOperation operation) override;
  void ControlChange(ui::TControl& control, bool inserting) override;
};

}  // namespace qv
