// The system's open and save dialogs, on Windows.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Dialogs.h"

// After the ui headers: <windows.h> defines some of their names as macros.
#include <windows.h>

// These need windows.h first.
#include <commdlg.h>

#include "ui/FileDialogWindows.h"
#include "ui/GdiWindows.h"

namespace qv::ui::windows {

bool ShowSystemFileDialog(FileDialogParams& params, LPOFNHOOKPROC hook,
                          const std::function<void()>& returned) {
  // The filter's "|" separators become the system's zero separators, ended by two zeros.
  std::string filter = params.Filter;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.append(2, '\0');
  std::vector<char> file(32768, '\0');
  std::copy_n(params.FileName.begin(), std::min(params.FileName.size(), file.size() - 1),
              file.begin());

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner =
      params.Owner != nullptr && ::IsWindow(Hwnd(params.Owner)) ? Hwnd(params.Owner) : nullptr;
  dialog.lpstrFilter = params.Filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = params.Title.empty() ? nullptr : params.Title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 OFN_PATHMUSTEXIST | (params.Save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (hook != nullptr) {
    dialog.Flags |= OFN_ENABLEHOOK;
    dialog.lpfnHook = hook;
  }

  BOOL chosen = params.Save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  returned();
  if (!chosen) {
    if (DWORD error = CommDlgExtendedError(); error != 0)
      throw std::runtime_error("The file dialog could not be shown (error " +
                               std::to_string(error) + ")");
    return false;
  }
  params.FileName = file.data();
  return true;
}

}  // namespace qv::ui::windows
