// The interceptions of the form layer: controls added to server dialogs later, message and file
// dialogs placed on the active monitor, the interceptions' own bookkeeping, and the placement and
// development host rules they rely on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/Path.h"
#include "runtime/RT_ServerImplementation.h"
#include "services/Rt_forms.h"
#include "tests/services/ServerDialogFixture.h"
#include "tests/support/FakeClient.h"
#include "ui/Application.h"
#include "ui/BackendHeadless.h"

namespace qv::test {
namespace {

using namespace ui;

TEST_F(ServerDialogTest, ControlsAddedLaterAreStyledAtAnyDepth) {
  auto dialog = New<StyledDialog>();
  // Directly on the dialog: owned by it and inserted among its children.
  auto& direct = Create<TLabel>(*dialog);
  direct.Font().Color = clGrayText;
  direct.SetParent(dialog.get());
  EXPECT_EQ(direct.Font().Color, cl3DDkShadow);
  // Deeper, into a panel, and owned by another form: only the insert interception reaches it.
  auto other = New<TForm>();
  auto& deep = Create<TLabel>(*other);
  deep.Font().Color = clGrayText;
  deep.SetParent(dialog->panel);
  EXPECT_EQ(deep.Font().Color, cl3DDkShadow);
  RemoveFormHooks();
  auto& unreached = Create<TLabel>(*other);
  unreached.Font().Color = clGrayText;
  unreached.SetParent(dialog->panel);
  EXPECT_EQ(unreached.Font().Color, clGrayText);
}

// A panel that runs an action when a control is inserted into it.
class InsertingPanel : public TPanel {
 public:
  std::function<void()> OnInsert;

 protected:
  void ControlChange(TControl&, bool inserting) override {
    if (inserting && OnInsert) std::exchange(OnInsert, nullptr)();
  }
};

TEST_F(ServerDialogTest, AnInsertionDuringAnInterceptedInsertionRunsWithoutTheInterception) {
  auto dialog = New<StyledDialog>();
  auto other = New<TForm>();
  auto& outer = Create<InsertingPanel>(*other);
  outer.SetParent(dialog->panel);
  auto grey = [&] {
    auto& label = Create<TLabel>(*other);
    label.Font().Color = clGrayText;
    return &label;
  };
  TLabel* nested = grey();
  outer.OnInsert = [&] { nested->SetParent(dialog->panel); };
  TLabel* first = grey();
  first->SetParent(&outer);
  EXPECT_EQ(nested->Parent(), dialog->panel);
  EXPECT_EQ(nested->Font().Color, clGrayText);  // inserted while the interception was out
  EXPECT_EQ(first->Font().Color, cl3DDkShadow);
  TLabel* later = grey();
  later->SetParent(dialog->panel);  // the interception is back
  EXPECT_EQ(later->Font().Color, cl3DDkShadow);
}

TEST_F(ServerDialogTest, FrameInsertedAtRunTimeTakesTheThemeColour) {
  auto dialog = New<StyledDialog>();
  dialog->ThemeEngine->SetTheme(std::make_unique<TTeThemeLuna>());
  auto& frame = Create<TFrame>(*dialog);
  auto& edit = Create<TCustomXPEdit>(frame);
  edit.SetParent(&frame);
  frame.SetParent(dialog->panel);
  EXPECT_EQ(frame.Color(), MakeColor(239, 235, 222));
  EXPECT_FALSE(edit.Transparent());
  EXPECT_EQ(frame.GetPublishedProperty("ThemeEngine"), nullptr);
  // A frame in a form that is no server dialog is left alone.
  auto plain = New<TForm>();
  auto& panel = Create<TPanel>(*plain);
  panel.SetParent(plain.get());
  auto& plainFrame = Create<TFrame>(*plain);
  plainFrame.SetParent(&panel);
  EXPECT_EQ(plainFrame.Color(), clBtnFace);
}

TEST_F(ServerDialogTest, MessageDialogsAreCentredOnTheActiveMonitor) {
  ActivateWindowOnSecondMonitor();
  auto dialog = CreateMessageDialog("Overwrite?", TMsgDlgType::mtConfirmation, mbYes | mbNo);
  dialog->Show();
  EXPECT_EQ(dialog->Left(), (secondMonitor.Left + secondMonitor.Right - dialog->Width()) / 2);
  EXPECT_EQ(dialog->Top(), (secondMonitor.Top + secondMonitor.Bottom - dialog->Height()) / 2);
  EXPECT_EQ(headless::LastShowCommand(dialog->Handle()), swShowNormal);
  EXPECT_EQ(dialog->ShowCount(), 0);  // the framework's handler did not run
  // Other forms keep the framework's placement.
  auto form = New<TForm>();
  form->SetPosition(TPosition::poScreenCenter);
  form->Show();
  EXPECT_EQ(form->Left(), (1280 - form->Width()) / 2);
  // Without the interception the framework centres message dialogs on the screen.
  RemoveFormHooks();
  auto later = CreateMessageDialog("Overwrite?", TMsgDlgType::mtConfirmation, mbYes | mbNo);
  later->Show();
  EXPECT_EQ(later->Left(), (1280 - later->Width()) / 2);
}

TEST_F(ServerDialogTest, FileDialogOpensOnTheMonitorOfTheActiveWindow) {
  ActivateWindowOnSecondMonitor();
  headless::SetFileDialogAnswer("/boards/a.PcbDoc");
  TOpenDialog open;
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/boards/a.PcbDoc");
  const int x = (secondMonitor.Left + secondMonitor.Right - 560) / 2;
  const int y = secondMonitor.Top + (secondMonitor.Height() - 420) / 3;
  EXPECT_EQ(headless::LastFileDialogRect(), (TRect{x, y, x + 560, y + 420}));
  headless::SetFileDialogAnswer(std::nullopt);
  TSaveDialog save;
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(headless::LastFileDialogRect(), (TRect{x, y, x + 560, y + 420}));
  // In the development environment nothing is intercepted: the framework centres on the screen.
  RemoveFormHooks();
  InstallFormHooksFor(true);
  EXPECT_FALSE(FormHooks().HooksInstalled);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(headless::LastFileDialogRect(), (TRect{360, 302, 920, 722}));
}

TEST_F(ServerDialogTest, InterceptionIsBackAfterTheInterceptedOperationFails) {
  auto form = New<TForm>();
  form->SetPosition(TPosition::poScreenCenter);
  form->OnShow = [](TCustomForm&) { throw std::runtime_error("no"); };
  EXPECT_THROW(form->Show(), std::runtime_error);
  EXPECT_NE(FormHooks().ShowingChanged.Target, nullptr);
  EXPECT_NE(FormShowingChangedHook().Current(), FormShowingChangedHook().Original());
  RemoveFormHooks();
  EXPECT_EQ(FormShowingChangedHook().Current(), FormShowingChangedHook().Original());
  EXPECT_EQ(InsertControlHook().Current(), InsertControlHook().Original());
  EXPECT_EQ(FileDialogHook().Current(), FileDialogHook().Original());
  EXPECT_EQ(OpenDialogExecuteHook().Current(), OpenDialogExecuteHook().Original());
}

TEST_F(ServerDialogTest, InstalledHooksAndWhatTheyLearned) {
  const FormHooksState& s = FormHooks();
  EXPECT_TRUE(s.HooksInstalled);
  EXPECT_EQ(s.InsertControl.Target, &InsertControlHook());
  EXPECT_EQ(s.ShowingChanged.Target, &FormShowingChangedHook());
  EXPECT_EQ(s.DialogHook.Target, &FileDialogHook());
  EXPECT_EQ(s.ExecuteStep.Target, &OpenDialogExecuteHook());
  EXPECT_EQ(s.MessageDialogClass, &TMessageForm::StaticClass());
  EXPECT_EQ(FindMessageHandler(TForm::StaticClass(), cmShowingChanged), nullptr);
}

TEST(PlacementTest, PlaceOnMonitorCentresAndPutsAThirdAbove) {
  headless::Reset();
  headless::SetMonitors({{nullptr, {0, 0, 1280, 1024}, {0, 0, 1280, 984}, true},
                         {nullptr, {-1024, -7, 0, 761}, {-1024, -7, 0, 761}, false}});
  std::vector<MonitorInfo> monitors = CurrentBackend().Monitors();
  struct Case {
    int monitor;
    TRect expected;
  } cases[] = {{0, {440, 241, 840, 541}}, {1, {-712, 149, -312, 449}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("monitor " + std::to_string(c.monitor));
    WindowHandle w = headless::CreateForeignWindow({5, 5, 405, 305});
    PlaceOnMonitor(w, monitors[static_cast<std::size_t>(c.monitor)].Handle);
    EXPECT_EQ(CurrentBackend().WindowRect(w), c.expected);
  }
  headless::Reset();
}

TEST(PlacementTest, DevelopmentHostIsKnownByItsFileNameInAnyCase) {
  std::string name(platform::DevelopmentHostFileName());
  std::string upper = name;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(IsDevelopmentHost("/opt/tools/" + name));
  EXPECT_TRUE(IsDevelopmentHost("/opt/tools/" + upper));
  EXPECT_FALSE(IsDevelopmentHost("/opt/tools/quorvel-host"));
  EXPECT_FALSE(IsDevelopmentHost("/opt/" + name + "/quorvel-host"));
  EXPECT_FALSE(IsDevelopmentHost());  // the test program is not the development environment
}

}  // namespace
}  // namespace qv::test
