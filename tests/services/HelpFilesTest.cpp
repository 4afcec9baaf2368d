// The help files and their id files: names, lines, redirects and lookups.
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

// A redirect takes the module's base name even from a backslash path and swaps its extension.
// IdFileOf replaces only the last extension, so the dot in the folder a.b stays.
TEST_F(HelpTest, HelpFileNames) {
  EXPECT_EQ(ModuleHelpFile(), HelpPath("Quorvel.hlp"));
  EXPECT_EQ(WhatsThisHelpFile(), HelpPath("Quorvelwth.hlp"));
  EXPECT_EQ(MasterHelpFile(), HelpPath("vantropemaster.hlp"));
  EXPECT_EQ(RedirectHelpFile("C:\\Program Files\\Host\\Other.dll"), HelpPath("Other.hlp"));
  EXPECT_EQ(IdFileOf("/a.b/c.hlp"), "/a.b/c.id");
  // The help file lies in the location's folder under Help, and its stem comes from the module's
  // file name.
  SetHelpLocation(HelpLocation{"/h/", "/opt/qv/Quorvel.x.so"});
  // ".so" removed, then ".x" replaced
  EXPECT_EQ(ModuleHelpFile(), "/h/Help" + Separator + "Quorvel.hlp");
}

// The cases show the rules: keys match in any case, and leading blanks belong to the key. A line
// without '=', an empty value or a value with trailing letters gives 0. A value with a target
// after the comma redirects: the client names the target's module, its id file is searched for
// Module_Target, and the help file becomes that module's.
TEST_F(HelpTest, IdFileLinesAndRedirects) {
  Write("Quorvel.id",
        "Alpha=12\n"
        "no equals here\n"
        "Empty=\n"
        "Redir=5,Other:Target\n"
        "Unknown=0,Nobody:Knows\n"
        "Neg1=-1\n"
        "Neg2=-2\n"
        "Neg9=-9\n"
        "Junk=12abc\n"
        " Spaced=3\n"
        "Last=7");
  Write("Other.hlp", "");
  Write("Other.id", "Other_Target=77\n");
  client.serverFiles["Other:Target"] = "C:\\Host\\Other.dll";
  struct Case {
    const char* key;
    int32_t topic;
    const char* helpFileAfter;
  } cases[] = {
      {"Alpha", 12, "Quorvel.hlp"},         {"aLPHA", 12, "Quorvel.hlp"},
      {"no equals here", 0, "Quorvel.hlp"}, {"Empty", 0, "Quorvel.hlp"},
      {"Redir", 77, "Other.hlp"},           {"Neg1", 77, "Other.hlp"},
      {"Unknown", 0, "Quorvel.hlp"},        {"Neg2", 0, "Quorvel.hlp"},
      {"Neg9", 0, "Quorvel.hlp"},           {"Junk", 0, "Quorvel.hlp"},
      {"Spaced", 0, "Quorvel.hlp"},         {" Spaced", 3, "Quorvel.hlp"},
      {"Last", 7, "Quorvel.hlp"},
  };
  for (const Case& c : cases) {
    // Reset each time because a redirect rewrites helpFile to the target module's file.
    std::string helpFile = ModuleHelpFile();
    EXPECT_EQ(LookupInHelpFile(c.key, helpFile), c.topic) << c.key;
    EXPECT_EQ(helpFile, HelpPath(c.helpFileAfter)) << c.key;
  }
}

TEST_F(HelpTest, RedirectToAModuleWithoutHelpFileKeepsThatFileName) {
  // No NoHelp.hlp is written, so the topic stays 0, yet helpFile still names that module's help
  // file.
  Write("Quorvel.id", "Key=0,NoHelp:Thing\n");
  client.serverFiles["NoHelp:Thing"] = "/opt/NoHelp.so";
  std::string helpFile = ModuleHelpFile();
  EXPECT_EQ(LookupInHelpFile("Key", helpFile), 0);
  EXPECT_EQ(helpFile, HelpPath("NoHelp.hlp"));
}

TEST_F(HelpTest, RedirectChainThatLoopsEndsWithNoTopic) {
  // Each module's id file points back at the other, so the lookup ends with 0 after asking the
  // client about each target once, in the order recorded.
  Write("Quorvel.id", "Start=0,B:Loop\n");
  Write("A.hlp", "");
  Write("A.id", "A_Loop=0,B:Loop\n");
  Write("B.hlp", "");
  Write("B.id", "B_Loop=0,A:Loop\n");
  client.serverFiles["A:Loop"] = "A.dll";
  client.serverFiles["B:Loop"] = "B.dll";
  std::string helpFile = ModuleHelpFile();
  EXPECT_EQ(LookupInHelpFile("Start", helpFile), 0);
  EXPECT_EQ(client.redirectQueries, (std::vector<std::string>{"B:Loop", "A:Loop"}));
  // The same target reached twice one after the other (not nested) is followed both times.
  Write("Quorvel.id", "One=0,A:Fine\nTwo=0,A:Fine\n");
  Write("A.id", "A_Fine=5\n");
  client.serverFiles["A:Fine"] = "A.dll";
  // Both lookups share these lists; the second still reaches 5, so a recorded redirect stops only
  // a nested repeat.
  THelpIdList topics;
  THelpRedirects redirects;
  helpFile = ModuleHelpFile();
  EXPECT_EQ(LookupHelpTopic("One", "", helpFile, topics, redirects), 5);
  helpFile = ModuleHelpFile();
  EXPECT_EQ(LookupHelpTopic("Two", "", helpFile, topics, redirects), 5);
}

TEST_F(HelpTest, MissingIdFileIsLookedForAgainAtTheNextLookup) {
  auto form = New<TFormWithHelp>();
  form->SetName("MainDlg");
  std::string helpFile;
  // With no id file the topic is 0 and helpFile is the module file. The absence is not remembered,
  // so the file written next is read at the next lookup.
  EXPECT_EQ(form->TopicForControl(form.get(), helpFile), 0);
  EXPECT_EQ(helpFile, ModuleHelpFile());
  Write("Quorvel.id", "Dlg_MainDlg=10\n");
  EXPECT_EQ(form->TopicForControl(form.get(), helpFile), 10);
  // Once read, the form keeps its lists.
  Write("Quorvel.id", "Dlg_MainDlg=11\n");
  EXPECT_EQ(form->TopicForControl(form.get(), helpFile), 10);
}

}  // namespace
}  // namespace qv::test
