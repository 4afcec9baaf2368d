#pragma once
// The system's open and save dialogs. Include after <windows.h> and <commdlg.h>.
#include <functional>

#include "ui/Dialogs.h"

namespace qv::ui::windows {

// Shows the system's open or save dialog for `params`, with `hook` as its hook procedure unless it
// is none, and calls `returned` as soon as the system's call returns, before anything else
// happens. True when the user chose a file, which is then in params.FileName; false when the user
// cancelled. Throws when the system could not show the dialog.
bool ShowSystemFileDialog(FileDialogParams& params, LPOFNHOOKPROC hook,
                          const std::function<void()>& returned);

}  // namespace qv::ui::windows
