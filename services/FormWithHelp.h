#pragma once
// Forms that answer F1 and what's-this clicks with the topics of their help files.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/HelpFiles.h"
#include "ui/Forms.h"

namespace qv {

// Forms, frames, tab sheets and themed tab sheets and tab controls hold help of their own.
bool IsHelpContainer(const ui::TControl* control);

class TFormWithHelp : public ui::TForm {
 public:
  TFormWithHelp();
  static const ui::TClass& StaticClass();
  const ui::TClass& ClassType() const override { return StaticClass(); }

  THelpIdList HelpTopics;
  THelpRedirects HelpRedirects;
  THelpIdList WhatsThisTopics;
  THelpRedirects WhatsThisRedirects;
  bool F1Pending = false;
  bool HelpEnabled = true;

  // Forms and frames take the module help file with HelpTopics; other controls (and none) the
  // what's-this help file with WhatsThisTopics.
  std::pair<THelpIdList*, THelpRedirects*> SelectHelpSource(const ui::TControl* control,
                                                            std::string& helpFile);
  // The topic of "Dlg_" + the control's name; 0 for none (also for no control).
  int32_t TopicForControl(const ui::TControl* control, std::string& helpFile);
  // The first help container among the children of `parent` with a topic, searching into the
  // first container child when it has none; none when there is none.
  ui::TControl* FindHelpContainer(ui::TControl* parent, std::string& helpFile);
  // F1 help for a control.
  virtual void ShowControlHelp(ui::TControl* control);
  int32_t LookupWhatsThis(std::string_view controlName, std::string_view containerName,
                          std::string_view classKey, std::string& helpFile);
  // The what's-this popup for the control that owns `window`, at `point`.
  void ShowWhatsThisHelp(ui::WindowHandle window, ui::TPoint point);

  bool ChildKey(uint16_t key, ui::TControl& control) override;
  void WMHelp(const ui::THelpInfo& info) override;
};

}  // namespace qv
