// Forms that answer F1 and what's-this clicks with their help topics.
#include "services/FormWithHelp.h"

#include "platform/HelpEngine.h"
#include "platform/Text.h"
#include "runtime/InterfaceRef.h"
#include "runtime/RT_ServerImplementation.h"
#include "ui/ComCtrls.h"
#include "ui/Themes.h"

namespace qv {

using namespace ui;

bool IsHelpContainer(const TControl* control) {
  if (control == nullptr) return false;
  return control->InheritsFrom(TCustomForm::StaticClass()) ||
         control->InheritsFrom(TCustomFrame::StaticClass()) ||
         control->InheritsFrom(TTabSheet::StaticClass()) ||
         control->InheritsFrom(TKsCustomTabSheet::StaticClass()) ||
         control->InheritsFrom(TKsCustomTabControl::StaticClass());
}

const TClass& TFormWithHelp::StaticClass() {
  // A function-local static registered under TForm, so InheritsFrom(TForm) holds for this class.
  static const TClass c("TFormWithHelp", &TForm::StaticClass());
  return c;
}

TFormWithHelp::TFormWithHelp() = default;

std::pair<THelpIdList*, THelpRedirects*> TFormWithHelp::SelectHelpSource(const TControl* control,
                                                                         std::string& helpFile) {
  if (control != nullptr && (control->InheritsFrom(TCustomForm::StaticClass()) ||
                             control->InheritsFrom(TCustomFrame::StaticClass()))) {
    helpFile = ModuleHelpFile();
    return {&HelpTopics, &HelpRedirects};
  }
  helpFile = WhatsThisHelpFile();
  return {&WhatsThisTopics, &WhatsThisRedirects};
}

int32_t TFormWithHelp::TopicForControl(const TControl* control, std::string& helpFile) {
  auto [topics, redirects] = SelectHelpSource(control, helpFile);
  // The help file is set before the null check, so a null control still leaves the what's-this
  // file in `helpFile`.
  if (control == nullptr) return 0;
  return LookupHelpTopic("Dlg_" + control->Name(), {}, helpFile, *topics, *redirects);
}

TControl* TFormWithHelp::FindHelpContainer(TControl* parent, std::string& helpFile) {
  auto* windowed = dynamic_cast<TWinControl*>(parent);
  if (windowed == nullptr) return nullptr;
  // Only the first container child is ever looked at: it is returned, or the search goes into it.
  // For children [Button, Frame1 without a topic, Sheet2 with one], the result comes from inside
  // Frame1 and Sheet2 is never examined.
  for (TControl* child : windowed->Controls()) {
    if (!IsHelpContainer(child)) continue;
    if (TopicForControl(child, helpFile) != 0) return child;
    return FindHelpContainer(child, helpFile);
  }
  return nullptr;
}

// The search first walks up to the nearest container. If that fails, or reaches the form itself,
// it searches down from the form. A themed tab control gives way to its active page, and a
// container without a topic is searched into. The form is the last resort.
void TFormWithHelp::ShowControlHelp(TControl* control) {
  std::string helpFile;
  TControl* container = control;
  while (container != nullptr && !IsHelpContainer(container)) container = container->Parent();
  if (container == nullptr || container == this) container = FindHelpContainer(this, helpFile);
  if (auto* tabs = dynamic_cast<TKsCustomTabControl*>(container)) container = tabs->ActivePage();
  if (TopicForControl(container, helpFile) == 0) container = FindHelpContainer(container, helpFile);
  if (container == nullptr) container = this;
  int32_t topic = TopicForControl(container, helpFile);
  if (topic == 0 && container != this) topic = TopicForControl(this, helpFile);
  if (topic != 0) {
    InterfaceRef<IClient> client = CurrentClient();
    // With no current client the help window has no owner.
    WindowHandle owner = client ? client->GetHelpOwnerWindow() : nullptr;
    platform::RunHelpCommand(owner, helpFile, platform::HelpCommand::Context,
                             static_cast<uintptr_t>(topic));
    return;
  }
  // When nothing has a topic, the master help file's topic 1 is shown as a popup at the mouse
  // cursor.
  helpFile = MasterHelpFile();
  TPoint cursor = CurrentBackend().CursorPos();
  platform::RunHelpCommand(Handle(), helpFile, platform::HelpCommand::SetPopupPos,
                           platform::PopupPosition(cursor.X, cursor.Y));
  platform::RunHelpCommand(Handle(), helpFile, platform::HelpCommand::ContextPopup, 1);
}

int32_t TFormWithHelp::LookupWhatsThis(std::string_view controlName, std::string_view containerName,
                                       std::string_view classKey, std::string& helpFile) {
  int32_t topic =
      LookupHelpTopic(controlName, containerName, helpFile, WhatsThisTopics, WhatsThisRedirects);
  // A negative topic also counts as not found. The class key is tried only when it differs from
  // the container name, ignoring case, so the same lookup is not run twice.
  if (topic <= 0 && platform::CompareTextIgnoreCase(containerName, classKey) != 0)
    topic = LookupHelpTopic(controlName, classKey, helpFile, WhatsThisTopics, WhatsThisRedirects);
  return topic;
}

void TFormWithHelp::ShowWhatsThisHelp(WindowHandle window, TPoint point) {
  if (InterfaceRef<IClient> client = CurrentClient()) {
    InterfaceRef<IUnknown> context;
    client->GetHelpPopupContext(-1, "", context.Receive());
    if (context) static_cast<IHelpPopupContext*>(context.Get())->PreparePopup();
  }
  TControl* control = FindControl(window);
  if (control == nullptr) return;
  std::string helpFile = WhatsThisHelpFile();
  TControl* container = control->Parent();
  while (container != nullptr && !container->InheritsFrom(TCustomForm::StaticClass()) &&
         !container->InheritsFrom(TCustomFrame::StaticClass()))
    container = container->Parent();
  if (container == nullptr) container = this;
  // The class name minus its first character: a container of class "TMyDialog" gives the key
  // "MyDialog".
  std::string classKey(container->ClassName().substr(1));
  int32_t topic = LookupWhatsThis(control->Name(), container->Name(), classKey, helpFile);
  // If the control itself has no topic, its parent's name is tried, unless that parent is the
  // container already searched.
  if (topic == 0 && control->Parent() != nullptr && control->Parent() != container)
    topic = LookupWhatsThis(control->Parent()->Name(), container->Name(), classKey, helpFile);
  platform::RunHelpCommand(Handle(), helpFile, platform::HelpCommand::SetPopupPos,
                           platform::PopupPosition(point.X, point.Y));
  // The topic goes through uint32_t so a negative value is not sign-extended. Unlike F1 help, the
  // popup is shown even when the topic is 0.
  platform::RunHelpCommand(Handle(), helpFile, platform::HelpCommand::ContextPopup,
                           static_cast<uintptr_t>(static_cast<uint32_t>(topic)));
}

bool TFormWithHelp::ChildKey(uint16_t key, TControl& control) {
  if (HelpEnabled && key == vkF1) {
    // The flag makes the next window help message be swallowed once, so the F1 press does not also
    // open the what's-this popup.
    F1Pending = true;
    ShowControlHelp(&control);
    return true;
  }
  return TForm::ChildKey(key, control);
}

void TFormWithHelp::WMHelp(const THelpInfo& info) {
  // Only window-context help is handled here; every other help message goes to TForm.
  if (HelpEnabled && info.ContextType == helpInfoWindow) {
    if (!F1Pending) ShowWhatsThisHelp(info.ItemHandle, info.MousePos);
    F1Pending = false;
    return;
  }
  TForm::WMHelp(info);
}

}  // namespace qv
