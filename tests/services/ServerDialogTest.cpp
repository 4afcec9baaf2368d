// Server dialogs: their look, their theme and themed frame, their window and where they open.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "runtime/RT_ServerImplementation.h"
#include "services/Rt_forms.h"
#include "tests/services/ServerDialogFixture.h"
#include "tests/support/FakeClient.h"
#include "ui/Application.h"
#include "ui/BackendHeadless.h"

namespace qv::test {
namespace {

using namespace ui;

// Grey text becomes cl3DDkShadow, and on labels the font becomes Arial. A label with another
// colour keeps a default font with only its colour set.
TEST_F(ServerDialogTest, ControlsGetTheDialogLook) {
  auto dialog = New<StyledDialog>();
  EXPECT_EQ(dialog->greyLabel->Font().Color, cl3DDkShadow);
  EXPECT_EQ(dialog->greyLabel->Font().Name, "Arial");
  EXPECT_EQ(dialog->plainLabel->Font(), (TFont{.Color = clBlue}));
  EXPECT_EQ(dialog->check->Height(), 19);
  EXPECT_EQ(dialog->check->Font().Color, cl3DDkShadow);
  // An edit placed directly on the dialog keeps its font colour and turns transparent. Edits
  // inside a group or a frame get opaque window colours and a shadow-coloured frame.
  EXPECT_EQ(dialog->editOnDialog->Font().Color, clBlue);
  EXPECT_TRUE(dialog->editOnDialog->Transparent());
  for (TCustomXPEdit* edit : {dialog->editInGroup, dialog->editInFrame}) {
    SCOPED_TRACE(edit == dialog->editInGroup ? "edit in the group" : "edit in the frame");
    EXPECT_EQ(edit->FrameColor, clBtnShadow);
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(edit->Font().Color, clWindowText);
    EXPECT_FALSE(edit->Transparent());
  }
  ASSERT_NE(dialog->ThemeEngine, nullptr);
  // Every themed control and the theme form point at the dialog's one engine.
  for (TComponent* themed : std::initializer_list<TComponent*>{
           dialog->check, dialog->group, dialog->tabs, dialog->editOnDialog, dialog->ThemeForm})
    EXPECT_EQ(themed->GetPublishedProperty("ThemeEngine"), dialog->ThemeEngine)
        << themed->ClassName();
}

TEST_F(ServerDialogTest, SetupThemeConfiguresTheEngineAndTheThemedFrame) {
  auto dialog = New<StyledDialog>();
  TTeThemeEngine& engine = *dialog->ThemeEngine;
  EXPECT_EQ(engine.Owner(), dialog.get());
  EXPECT_EQ(engine.Theme()->Name(), "XP");  // the platform reports a system newer than 5.0
  EXPECT_TRUE(engine.UseNativeXPTheme);
  // Loading finished exactly once for the engine and for the theme form.
  EXPECT_EQ(engine.LoadedCount(), 1);
  EXPECT_EQ(dialog->ThemeForm->LoadedCount(), 1);
  TTeThemeForm& f = *dialog->ThemeForm;
  EXPECT_TRUE(f.Active());
  EXPECT_EQ(f.BorderIcons, (TKsBorderIcons{TKsBorderIcon::kbiClose, TKsBorderIcon::kbiHelp}));
  EXPECT_EQ(f.BorderStyle, TKsBorderStyle::kbsStandard);
  EXPECT_FALSE(f.Blend);
  EXPECT_EQ(f.BlendValue, 150);
  EXPECT_FALSE(f.DropShadow);
  EXPECT_EQ(f.ShadowWidth, 4);
  EXPECT_TRUE(f.Magnetic);
  EXPECT_EQ(f.MagneticValue, 20);
  EXPECT_FALSE(f.SimpleDrag);
  EXPECT_EQ(f.ShowAnimation, TKsAnimation::kaNone);
  EXPECT_EQ(f.ShowAnimationTime, 400);
  EXPECT_FALSE(f.SysMenuBlend);
  EXPECT_EQ(f.SysMenuBlendValue, 150);
  EXPECT_FALSE(f.SysMenuDropShadow);
  EXPECT_EQ(f.SysMenuShadowWidth, 4);
  EXPECT_EQ(f.SysMenuShowAnimation, TKsAnimation::kaNone);
  EXPECT_EQ(f.SysMenuShowAnimationTime, 300);
  EXPECT_EQ(f.WindowState, TKsWindowState::kwsNormal);
  EXPECT_EQ(f.ThemeEngine, &engine);
  EXPECT_TRUE(f.CanMove);
  // The themed frame (4, 30, 4, 4) replaced the dialog frame (3, 25, 3, 3); the client area kept
  // its size and the dialog grew around it.
  EXPECT_EQ(dialog->ClientWidth(), 400 - 6);
  EXPECT_EQ(dialog->ClientHeight(), 300 - 28);
  // 394 + 4 + 4 = 402 and 272 + 30 + 4 = 306.
  EXPECT_EQ(dialog->Width(), 402);
  EXPECT_EQ(dialog->Height(), 306);
}

// Dialog and single borders give a fixed themed frame, and sizeable ones give a resizable frame. A
// stored theme form keeps its own value whatever the style.
TEST_F(ServerDialogTest, CanResizeIsKeptOrSetFromTheBorderStyle) {
  struct Case {
    TFormBorderStyle style;
    std::optional<bool> existing;
    bool canResize;
  } cases[] = {{TFormBorderStyle::bsDialog, std::nullopt, false},
               {TFormBorderStyle::bsSingle, std::nullopt, false},
               {TFormBorderStyle::bsSizeable, std::nullopt, true},
               {TFormBorderStyle::bsSizeToolWin, std::nullopt, true},
               {TFormBorderStyle::bsSizeable, false, false},
               {TFormBorderStyle::bsDialog, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("border style " + std::to_string(static_cast<int>(c.style)) +
                 ", stored theme form " +
                 (c.existing ? (*c.existing ? "resizable" : "fixed") : "none"));
    auto dialog = New<StyledDialog>(c.style, c.existing);
    EXPECT_EQ(dialog->ThemeForm->CanResize, c.canResize);
    // Loading ends once for the theme form, whether it was stored or made by SetupTheme.
    EXPECT_EQ(dialog->ThemeForm->LoadedCount(), 1);
    EXPECT_EQ(dialog->ThemeEngine->LoadedCount(), 1);
    int themeForms = 0;
    // A stored theme form is reused, not joined by a second one.
    for (TComponent* component : dialog->Components())
      if (dynamic_cast<TTeThemeForm*>(component)) ++themeForms;
    EXPECT_EQ(themeForms, 1);
  }
}

TEST_F(ServerDialogTest, WindowBelongsToTheHostAndOffersHelpInItsCaption) {
  auto dialog = New<StyledDialog>();
  // The window is parented to the client's dialog owner. The context-help extended style is what
  // puts help in the caption.
  EXPECT_EQ(CurrentBackend().WindowParent(dialog->Handle()), client.dialogOwner);
  EXPECT_TRUE(CurrentBackend().WindowExStyle(dialog->Handle()) & wsExContextHelp);
}

TEST_F(ServerDialogTest, CentredOnTheActiveMonitorAndShownWithoutFrameworkPlacement) {
  ActivateWindowOnSecondMonitor();
  auto dialog = New<StyledDialog>();
  // With the 402 by 306 dialog, left = (1280 + 3200 - 402) / 2 = 2039 and top = (-200 + 880 - 306)
  // / 2 = 187.
  const int left = (secondMonitor.Left + secondMonitor.Right - dialog->Width()) / 2;
  const int top = (secondMonitor.Top + secondMonitor.Bottom - dialog->Height()) / 2;
  EXPECT_EQ(dialog->Left(), left);
  EXPECT_EQ(dialog->Top(), top);
  // Screen-centre placement and the maximized state are set so the test can check that showing
  // does not move the dialog.
  dialog->SetPosition(TPosition::poScreenCenter);
  dialog->SetWindowState(TWindowState::wsMaximized);
  bool markDuringShow = false;
  dialog->OnShow = [&](TCustomForm& f) {
    markDuringShow = f.ShowingMark();
    throw std::runtime_error("show event failed");
  };
  std::string reported;
  // Catches the exception from OnShow instead of letting it escape Show.
  Application().OnException = [&](const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      reported = x.what();
    }
  };
  dialog->Show();
  // The showing mark is set during OnShow and cleared afterwards, even though the handler threw.
  EXPECT_TRUE(markDuringShow);
  EXPECT_FALSE(dialog->ShowingMark());
  EXPECT_EQ(reported, "show event failed");
  EXPECT_EQ(dialog->Left(), left);  // not moved to the screen's centre
  // The maximized state reaches the window only as its show command.
  EXPECT_EQ(headless::LastShowCommand(dialog->Handle()), swShowMaximized);
}

}  // namespace
}  // namespace qv::test
