#pragma once
// The module's interceptions of the form layer, and the placement of the module's windows on the
// monitor where the user works.
#include <cstdint>
#include <string_view>

#include "runtime/EDAClientMessageBox.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/HookPoint.h"

namespace qv {

// ---- Placement ----

// CentreOnActiveMonitor (runtime/EDAClientMessageBox.h) centres a form on the monitor of the
// active window, for the message boxes and the server dialogs alike.
// Places a window horizontally centred and a third of the free height down on a monitor.
void PlaceOnMonitor(ui::WindowHandle window, ui::MonitorHandle monitor);

// ---- Interceptions of the form layer ----

// One interception: the hook point it is installed on (none while it is not in place) and what
// was in place there before.
template <class Signature>
struct PatchRecord {
  ui::HookPoint<Signature>* Target = nullptr;
  typename ui::HookPoint<Signature>::Function Saved = nullptr;
};

template <class Signature>
void InstallPatch(ui::HookPoint<Signature>& target,
                  typename ui::HookPoint<Signature>::Function replacement,
                  PatchRecord<Signature>& record) {
  record.Saved = target.Exchange(replacement);
  record.Target = &target;
}

template <class Signature>
void RemovePatch(PatchRecord<Signature>& record) {
  if (record.Target == nullptr) return;
  record.Target->Exchange(record.Saved);
  record.Target = nullptr;
}

// The file dialog that shows nothing: it only learns the hook procedure that the framework gives
// the system's dialog.
class TFakeDialog : public ui::TOpenDialog {
 public:
  ui::FileDialogHookPoint* CapturedHook = nullptr;

 protected:
  bool RunSystemDialog(ui::FileDialogParams& params) override;
};

// The framework's handler of `message` that `cls` itself declares; none when it declares none.
ui::HookPoint<void(ui::TCustomForm&)>* FindMessageHandler(const ui::TClass& cls, uint32_t message);
ui::FileDialogHookPoint* CaptureDialogHook();

// True when the process's main executable is the development environment
// (platform::DevelopmentHostFileName(), compared by file name, ignoring case).
bool IsDevelopmentHost();
bool IsDevelopmentHost(std::string_view executablePath);

// Module start: installs the four interceptions unless the process is the development environment.
void InstallFormHooks();
void InstallFormHooksFor(bool developmentHost);
// Module unload: removes what InstallFormHooks installed.
void RemoveFormHooks();

// Module-wide state of the interceptions, for inspection.
struct FormHooksState {
  PatchRecord<void(ui::TWinControl&, ui::TControl&)> InsertControl;
  PatchRecord<void(ui::TCustomForm&)> ShowingChanged;
  PatchRecord<intptr_t(ui::WindowHandle, uint32_t, uintptr_t, intptr_t)> DialogHook;
  PatchRecord<bool(ui::TOpenDialog&)> ExecuteStep;
  ui::HookPoint<void(ui::TCustomForm&)>* ShowingChangedHandler = nullptr;
  ui::FileDialogHookPoint* CapturedDialogHook = nullptr;
  const ui::TClass* MessageDialogClass = nullptr;
  ui::MonitorHandle FileDialogMonitor = nullptr;
  bool HooksInstalled = false;
};
const FormHooksState& FormHooks();

}  // namespace qv
