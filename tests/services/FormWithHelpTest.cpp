// Help-aware forms: F1 on a control, the containers it tries, and what's-this help.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Files.h"
#include "platform/HelpEngine.h"
#include "runtime/RT_ServerImplementation.h"
#include "services/Rt_forms.h"
#include "tests/services/HelpFixture.h"
#include "tests/support/FakeClient.h"
#include "ui/BackendHeadless.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

namespace qv::test {
namespace {

using namespace ui;

// F1 help. The form "MainDlg" holds, in this order: a plain panel with a frame "Hidden" in it,
// a frame "FrameA" holding a frame "Inner" and an edit, a frame "FrameB", and a page control with
// page "Page1" holding frame "PageFrame" and an edit. The module id file has keys for forms and
// frames; the what's-this id file for pages.
class F1Test : public HelpTest {
 protected:
  // The order of the Make calls sets each parent's child order, which the container-search cases
  // rely on: the panel is the form's first child, yet FrameA is the first child that counts as a
  // container.
  void SetUp() override {
    HelpTest::SetUp();
    form = New<TFormWithHelp>();
    form->SetName("MainDlg");
    auto& panel = Make<TPanel>("Panel1", form.get());
    Make<TFrame>("Hidden", &panel);
    panelEdit = &Make<TEdit>("PanelEdit", &panel);
    auto& frameA = Make<TFrame>("FrameA", form.get());
    Make<TFrame>("Inner", &frameA);
    frameEdit = &Make<TEdit>("FrameEdit", &frameA);
    Make<TFrame>("FrameB", form.get());
    auto& pages = Make<TPageControl>("Pages", form.get());
    auto& page = Make<TTabSheet>("Page1", &pages);
    Make<TFrame>("PageFrame", &page);
    pageEdit = &Make<TEdit>("PageEdit", &page);
  }
  // Every control is owned by the form, whatever its parent, so all names live under one owner
  // even for controls placed inside frames and pages.
  template <class T>
  T& Make(const char* name, TWinControl* parent) {
    T& c = Create<T>(*form);
    c.SetName(name);
    c.SetParent(parent);
    return c;
  }
  // The help calls of one F1 press in `control`.
  std::vector<HelpCall> PressF1(TControl& control) {
    // Cleared first so the returned list holds only the calls of this press.
    platform::RecordedHelpCalls().clear();
    form->PressKey(vkF1, &control);
    return Calls();
  }
  // An expected F1 topic: shown through the client's help owner with a context command, unlike the
  // popups below, which use the form's own handle.
  HelpCall Topic(const char* file, uintptr_t topic) const {
    return {client.helpOwner, HelpPath(file), HelpCommand::Context, topic};
  }

  std::unique_ptr<TFormWithHelp> form;
  // These point into controls the form owns; they stay valid only while the form lives.
  TEdit* panelEdit = nullptr;
  TEdit* frameEdit = nullptr;
  TEdit* pageEdit = nullptr;
};

// Each case drops one level. With Dlg_Page1 in the what's-this ids, the page's topic 40 comes from
// the what's-this help file. Without it, the page's first container, PageFrame, gives 50 from the
// module file. With neither, the form's own 10 is used.
TEST_F(F1Test, ControlOnAPageTriesThePageThenItsFirstContainerThenTheForm) {
  struct Case {
    const char* moduleIds;
    const char* whatsThisIds;
    HelpCall expected;
  } cases[] = {
      {"Dlg_MainDlg=10\nDlg_PageFrame=50\n", "Dlg_Page1=40\n", Topic("Quorvelwth.hlp", 40)},
      {"Dlg_MainDlg=10\nDlg_PageFrame=50\n", "", Topic("Quorvel.hlp", 50)},
      {"Dlg_MainDlg=10\n", "", Topic("Quorvel.hlp", 10)},
  };
  for (const Case& c : cases) {
    // Both lists are reset because the form keeps its lists once they are read; otherwise a case
    // would still see the previous case's files.
    form->HelpTopics = {};
    form->WhatsThisTopics = {};
    Write("Quorvel.id", c.moduleIds);
    Write("Quorvelwth.id", c.whatsThisIds);
    EXPECT_EQ(PressF1(*pageEdit), std::vector<HelpCall>{c.expected})
        << c.moduleIds << c.whatsThisIds;
  }
}

// PanelEdit sits in no frame, so its press searches from the form, just as a press on the form
// itself does; both must give the same topic.
TEST_F(F1Test, ContainerSearchStopsAtTheFirstContainerChild) {
  struct Case {
    const char* moduleIds;
    HelpCall expected;
  } cases[] = {
      // The form's first container child is FrameA; the panel hides "Hidden".
      {"Dlg_MainDlg=10\nDlg_Hidden=20\nDlg_FrameA=30\n", Topic("Quorvel.hlp", 30)},
      // FrameA has no topic: the search goes into it, never on to FrameB.
      {"Dlg_MainDlg=10\nDlg_Inner=31\nDlg_FrameB=32\n", Topic("Quorvel.hlp", 31)},
      {"Dlg_MainDlg=10\nDlg_FrameB=32\n", Topic("Quorvel.hlp", 10)},
  };
  for (const Case& c : cases) {
    form->HelpTopics = {};
    Write("Quorvel.id", c.moduleIds);
    EXPECT_EQ(PressF1(*panelEdit), std::vector<HelpCall>{c.expected}) << c.moduleIds;
    EXPECT_EQ(PressF1(*form), std::vector<HelpCall>{c.expected}) << c.moduleIds;
  }
  // In a frame, the frame itself comes first.
  form->HelpTopics = {};
  // FrameEdit lies in FrameA, so FrameA's 30 is found before the nested Inner's 31.
  Write("Quorvel.id", "Dlg_MainDlg=10\nDlg_FrameA=30\nDlg_Inner=31\n");
  EXPECT_EQ(PressF1(*frameEdit), std::vector<HelpCall>{Topic("Quorvel.hlp", 30)});
}

// No id file is written, so no key has a topic. The master file is used instead: first the popup
// is placed at the cursor, (300, 200), then context 1 pops up, both under the form's handle.
TEST_F(F1Test, NoTopicAnywherePopsUpTheMasterTopicAtTheCursor) {
  headless::SetCursorPos({300, 200});
  EXPECT_EQ(PressF1(*panelEdit),
            (std::vector<HelpCall>{
                {form->Handle(), HelpPath("vantropemaster.hlp"), HelpCommand::SetPopupPos,
                 platform::PopupPosition(300, 200)},
                {form->Handle(), HelpPath("vantropemaster.hlp"), HelpCommand::ContextPopup, 1}}));
}

TEST_F(F1Test, ThemedTabControlUsesItsActivePageOrCountsAsNone) {
  auto& tabs = Make<TKsCustomTabControl>("Tabs", form.get());
  auto& onTabs = Make<TButton>("OnTabs", &tabs);
  Write("Quorvel.id", "Dlg_MainDlg=10\n");
  Write("Quorvelwth.id", "Dlg_Sheet1=44\n");
  // Before any sheet exists, the tab control has no active page and is no container, so the form's
  // 10 is used although Sheet1 has a topic.
  EXPECT_EQ(PressF1(onTabs), std::vector<HelpCall>{Topic("Quorvel.hlp", 10)});
  auto& sheet = Make<TKsCustomTabSheet>("Sheet1", &tabs);
  EXPECT_EQ(tabs.ActivePage(), &sheet);
  // The new sheet became the active page, so its what's-this topic 44 now wins over the form.
  EXPECT_EQ(PressF1(onTabs), std::vector<HelpCall>{Topic("Quorvelwth.hlp", 44)});
}

// The F1 press sets F1Pending. The help message that the same key produces is then swallowed and
// clears the flag, so one topic shows. A later message counts as a what's-this click and adds a
// position call and a popup, which makes three calls in all.
TEST_F(F1Test, F1ThenTheWmHelpOfTheSameKeyShowsOneTopic) {
  Write("Quorvel.id", "Dlg_MainDlg=10\n");
  Write("Quorvelwth.id", "Dlg_MainDlg_PanelEdit=70\n");
  EXPECT_EQ(PressF1(*panelEdit).size(), 1u);
  EXPECT_TRUE(form->F1Pending);
  THelpInfo info{helpInfoWindow, 0, panelEdit->Handle(), 0, {5, 6}};
  form->WMHelp(info);
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_FALSE(form->F1Pending);
  form->WMHelp(info);  // a what's-this click is answered again
  ASSERT_EQ(Calls().size(), 3u);
  EXPECT_EQ(Calls()[2],
            (HelpCall{form->Handle(), HelpPath("Quorvelwth.hlp"), HelpCommand::ContextPopup, 70}));
  // Help switched off: F1 is the framework's key again.
  form->HelpEnabled = false;
  // No help calls are recorded: the form no longer answers F1.
  EXPECT_TRUE(PressF1(*panelEdit).empty());
}

// The keys are tried in the order of the cases. First the container's name and the control's name,
// where a frame counts as the container. Then Dlg_ with the class name, shown here without its
// leading T. Then the parent's name. On an unnamed form, the control's name alone comes before the
// class key.
TEST_F(F1Test, WhatsThisKeys) {
  auto& frame = Make<TFrame>("Opts", form.get());
  auto& inFrame = Make<TCheckBox>("Check", &frame);
  struct Case {
    const char* what;
    const char* ids;
    TControl* control;
    bool unnamedForm;
    uintptr_t topic;
  } cases[] = {
      {"container name", "Dlg_MainDlg_PanelEdit=1\nDlg_FormWithHelp_PanelEdit=2\n", panelEdit,
       false, 1},
      {"class key", "Dlg_FormWithHelp_PanelEdit=2\n", panelEdit, false, 2},
      {"parent's name", "Dlg_MainDlg_Panel1=3\n", panelEdit, false, 3},
      {"frame as container", "Dlg_Opts_Check=4\n", &inFrame, false, 4},
      {"frame class key", "Dlg_Frame_Check=5\n", &inFrame, false, 5},
      {"unnamed form: the name alone", "PanelEdit=6\nDlg_FormWithHelp_PanelEdit=7\n", panelEdit,
       true, 6},
      {"unnamed form: then the class key", "Dlg_FormWithHelp_PanelEdit=7\n", panelEdit, true, 7},
      {"nothing: popup with topic 0", "", panelEdit, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->WhatsThisTopics = {};
    // The name is set again on every case because the unnamed-form cases blank it.
    form->SetName(c.unnamedForm ? "" : "MainDlg");
    Write("Quorvelwth.id", c.ids);
    platform::RecordedHelpCalls().clear();
    // Each what's-this message must prepare the client's popup exactly once, even when no key
    // matches and topic 0 pops up.
    client.popup.prepared = 0;
    // Handle belongs to TWinControl, hence the cast; every control in the cases is a windowed one.
    form->WMHelp({helpInfoWindow, 0, static_cast<TWinControl*>(c.control)->Handle(), 0, {8, 9}});
    EXPECT_EQ(client.popup.prepared, 1);
    EXPECT_EQ(Calls(),
              (std::vector<HelpCall>{{form->Handle(), HelpPath("Quorvelwth.hlp"),
                                      HelpCommand::SetPopupPos, platform::PopupPosition(8, 9)},
                                     {form->Handle(), HelpPath("Quorvelwth.hlp"),
                                      HelpCommand::ContextPopup, c.topic}}));
  }
}

// A window that is not one of the form's controls reaches no help file. The client gets a single
// popup request instead, with value -1 and empty text.
TEST_F(F1Test, WhatsThisOnAForeignWindowShowsNothing) {
  WindowHandle foreign = headless::CreateForeignWindow({0, 0, 10, 10});
  form->ShowWhatsThisHelp(foreign, {1, 1});
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(client.popupRequests.size(), 1u);
  EXPECT_EQ(client.popupRequests[0].Value, -1);
  EXPECT_EQ(client.popupRequests[0].Text, "");
}

}  // namespace
}  // namespace qv::test
