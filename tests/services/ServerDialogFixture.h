/*
 * Sets up each server dialog test with a headless backend showing two monitors, a fake host client
 * made current and the form hooks installed, and undoes all of it afterwards in reverse order.
 * StyledDialog builds its contents in ReadContents. It has a 400 by 300 form with a chosen border
 * style and, only when asked, a stored theme form. Its controls are parented to the form, a group
 * box or a frame, so tests can see how the dialog look depends on a control's font colour and on
 * its parent.
 */
#pragma once
// The server dialog tests share this: two monitors, a host client, the form hooks installed, and
// a dialog whose stored contents hold one control of each styled kind.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/RT_ServerImplementation.h"
#include "services/Rt_forms.h"
#include "tests/support/FakeClient.h"
#include "ui/Application.h"
#include "ui/BackendHeadless.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/Themes.h"

namespace qv::test {

// The fixture's names are the form layer's.
using namespace ui;

// Lies right of the primary monitor and starts 200 above it. Its centre is (2240, 340), so
// centring on the wrong monitor would show on both axes.
inline const TRect secondMonitor{1280, -200, 3200, 880};

class ServerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // The first monitor's work area is 40 pixels shorter than its bounds; the second's equals its
    // bounds.
    headless::SetMonitors({{nullptr, {0, 0, 1280, 1024}, {0, 0, 1280, 984}, true},
                           {nullptr, secondMonitor, secondMonitor, false}});
    SetCurrentClient(&client);
    InstallFormHooksFor(false);
  }
  // Clearing OnException matters because tests install handlers that capture their own locals by
  // reference.
  void TearDown() override {
    RemoveFormHooks();
    SetCurrentClient(nullptr);
    Application().OnException = nullptr;
    headless::Reset();
  }
  void ActivateWindowOnSecondMonitor() {
    // This window lies wholly within the second monitor, so that monitor becomes the active one.
    headless::SetActiveWindow(headless::CreateForeignWindow({2000, 100, 2300, 300}));
  }
  test::FakeClient client;
};

// A dialog whose stored contents hold one control of each styled kind.
class StyledDialog : public TServerDialog {
 public:
  explicit StyledDialog(TFormBorderStyle style = TFormBorderStyle::bsDialog,
                        std::optional<bool> themeFormCanResize = std::nullopt)
      : style_(style), themeFormCanResize_(themeFormCanResize) {}

  TLabel* greyLabel = nullptr;
  TLabel* plainLabel = nullptr;
  TTeThemeCheckBox* check = nullptr;
  TCustomXPEdit* editOnDialog = nullptr;
  TCustomXPEdit* editInGroup = nullptr;
  TCustomXPEdit* editInFrame = nullptr;
  TTeThemeGroupBox* group = nullptr;
  TKsCustomTabControl* tabs = nullptr;
  TPanel* panel = nullptr;

 protected:
  // The border style and bounds are set before any control is made. A theme form is stored only
  // when the case gives a CanResize value, which lets tests check both the stored and the made
  // theme form.
  void ReadContents() override {
    SetName("StyledDlg");
    SetBorderStyle(style_);
    SetBounds(0, 0, 400, 300);
    if (themeFormCanResize_) Create<TTeThemeForm>(*this).CanResize = *themeFormCanResize_;
    greyLabel = &Place<TLabel>(this);
    // Grey text on one label and the check box, and blue on the others, lets tests tell which
    // colours the dialog look replaces.
    greyLabel->Font().Color = clGrayText;
    plainLabel = &Place<TLabel>(this);
    plainLabel->Font().Color = clBlue;
    check = &Place<TTeThemeCheckBox>(this);
    check->Font().Color = clGrayText;
    editOnDialog = &Place<TCustomXPEdit>(this);
    group = &Place<TTeThemeGroupBox>(this);
    editInGroup = &Place<TCustomXPEdit>(group);
    auto& frame = Place<TFrame>(this);
    editInFrame = &Place<TCustomXPEdit>(&frame);
    tabs = &Place<TKsCustomTabControl>(this);
    panel = &Place<TPanel>(this);
  }

 private:
  // Each control is owned by the dialog whatever its parent, so controls inside the group or frame
  // are still among the dialog's components.
  template <class T>
  T& Place(TWinControl* parent) {
    T& c = Create<T>(*this);
    c.SetParent(parent);
    return c;
  }
  TFormBorderStyle style_;
  std::optional<bool> themeFormCanResize_;
};

}  // namespace qv::test
