// The recent expressions store: its names, its limit, its list operations, which file it reads,
// that writing never loses the previous history, and its life with the server module.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Quorvel.h"
#include "platform/Files.h"
#include "platform/IniStore.h"
#include "runtime/Boundary.h"
#include "services/Rt_RecentExpressions.h"
#include "tests/platform/TestFolders.h"
#include "tests/services/RecentExpressionsFixture.h"

namespace qv::test {
namespace {

// ---- Names ----

TEST_F(RecentExpressionsTest, NamesFollowTheOwner) {
  // Constructing the list is enough to create the data folder. The expected section, file and
  // folder names come from the fixture, so the two must change together.
  TRecentExpressionList list("Quorvel");
  EXPECT_EQ(list.OwnerName(), "Quorvel");
  EXPECT_EQ(list.SectionName(), Section);
  EXPECT_EQ(list.RecentFileName(), RecentFile());
  EXPECT_TRUE(platform::DirectoryExists(Folder()));  // made when missing
  EXPECT_EQ(GetCompanyDataFolder(), Folder());
  // The example file is looked for in a folder named System beside the running executable, not in
  // the per-user data folder.
  EXPECT_EQ(list.ExampleFileName(),
            In(platform::ExtractFilePath(platform::HostExecutablePath()) + "System",
               "ExampleQuorvelFilters.Txt"));
}

TEST_F(RecentExpressionsTest, TheBuiltInEntryComesFirst) {
  TRecentExpressionList list("Quorvel");
  // A list without any stored history still holds one entry: the built-in "(All)" with an empty
  // expression at index 0, so user entries start at index 1.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Strings(0), "");
  const TRecentExpression* builtIn = list.GetExpression(0);
  ASSERT_NE(builtIn, nullptr);
  EXPECT_EQ(builtIn->Expression, "");
  EXPECT_EQ(builtIn->Description, "(All)");
  EXPECT_TRUE(builtIn->BuiltIn);
}

// ---- The limit of 100 entries ----

TEST_F(RecentExpressionsTest, AStoredHistoryOf150LoadsTheFirst99) {
  // Both stored layouts are tried: the keyed section, and plain text where each expression line is
  // followed by a blank line.
  for (bool keyed : {true, false}) {
    std::string text;
    if (keyed) {
      // The count of 151 includes the built-in slot, so the keys run from 2 to 151 and key n holds
      // E(n-1), which gives 150 stored expressions.
      text =
          std::string("[") + Section + "]\r\nNewFileFormat=True\r\nRecentExpressionCount=151\r\n";
      for (int n = 2; n <= 151; ++n)
        text += "RecentExpression" + std::to_string(n) + "=E" + std::to_string(n - 1) + "\r\n";
    } else {
      for (int n = 1; n <= 150; ++n) text += "E" + std::to_string(n) + "\r\n\r\n";
    }
    WriteRecent(text);
    TRecentExpressionList list("Quorvel");
    // The limit of 100 includes the built-in entry. Of the 150 stored expressions only E1 to E99
    // are kept, at indices 1 to 99.
    ASSERT_EQ(list.Count(), 100) << keyed;
    EXPECT_TRUE(list.GetExpression(0)->BuiltIn);
    for (int32_t i = 1; i < 100; ++i)
      EXPECT_EQ(list.Strings(i), "E" + std::to_string(i)) << "entry " << i;
  }
}

TEST_F(RecentExpressionsTest, AddingToAFullListKeepsItFull) {
  TRecentExpressionList list("Quorvel");
  // 99 additions plus the built-in entry make exactly 100.
  for (int i = 1; i <= 99; ++i) list.AddExpression("E" + std::to_string(i), "");
  ASSERT_EQ(list.Count(), 100);
  // On a full list the new expression is dropped and nothing is pushed out: the count stays 100
  // and the last entry is still E99.
  list.AddExpression("One too many", "");
  EXPECT_EQ(list.Count(), 100);
  EXPECT_EQ(list.Strings(99), "E99");
  // IndexOf ignores case (the next test finds "Same" by "SAME"), so -1 here means the text really
  // is absent.
  EXPECT_EQ(list.IndexOf("one TOO many"), -1);
}

// ---- List operations ----

TEST_F(RecentExpressionsTest, AddExpressionSkipsEmptyAndKeepsDuplicates) {
  TRecentExpressionList list("Quorvel");
  int notified = 0;
  list.Listeners().Add([&](TRecentExpressionList&) { ++notified; });
  // An empty expression is skipped. An equal one is added again, and IndexOf returns the first
  // match.
  list.AddExpression("", "ignored");
  list.AddExpression("Same", "1");
  list.AddExpression("Same", "2");
  EXPECT_EQ(Remembered(list), (std::vector<std::string>{"Same", "Same"}));
  EXPECT_EQ(list.GetExpression(2)->Description, "2");
  EXPECT_EQ(list.IndexOf("SAME"), 1);
  // Adding calls no listener; of the operations tested here, only Move notifies.
  EXPECT_EQ(notified, 0);
  // Out-of-range reads return null instead of raising the index error that Delete and Move raise.
  EXPECT_EQ(list.GetExpression(-1), nullptr);
  EXPECT_EQ(list.GetExpression(3), nullptr);
}

TEST_F(RecentExpressionsTest, MoveNotifiesEveryListenerOnce) {
  struct Case {
    int32_t from, to;
    std::vector<std::string> order;  // of the whole list, "" being the built-in entry
    int notifications;
  };
  // Moving to the same index changes nothing and notifies nobody. The built-in entry can itself be
  // moved: {0, 3} sends it to the end. For {1, 3}, A is taken from index 1 and placed at 3, giving
  // "", B, C, A.
  const Case cases[] = {
      {2, 2, {"", "A", "B", "C"}, 0},
      {1, 3, {"", "B", "C", "A"}, 1},
      {3, 1, {"", "C", "A", "B"}, 1},
      {0, 3, {"A", "B", "C", ""}, 1},
  };
  for (const Case& c : cases) {
    // The file is rewritten for each case, so every case starts from "", A, B, C.
    WriteRecent("A\r\n\r\nB\r\n\r\nC\r\n\r\n");
    TRecentExpressionList list("Quorvel");
    const TRecentExpression* moving = list.GetExpression(c.from);
    std::vector<std::string> calls;
    // Listeners run once each, in the order they were added, and receive the list itself.
    list.Listeners().Add([&](TRecentExpressionList& sender) {
      EXPECT_EQ(&sender, &list);
      calls.push_back("first");
    });
    list.Listeners().Add([&](TRecentExpressionList&) { calls.push_back("second"); });
    list.Move(c.from, c.to);
    std::vector<std::string> order;
    for (int32_t i = 0; i < list.Count(); ++i) order.push_back(list.Strings(i));
    EXPECT_EQ(order, c.order) << c.from << "->" << c.to;
    EXPECT_EQ(list.GetExpression(c.to), moving);  // the same object moved along
    std::vector<std::string> expected;
    if (c.notifications == 1) expected = {"first", "second"};
    EXPECT_EQ(calls, expected) << c.from << "->" << c.to;
  }
}

TEST_F(RecentExpressionsTest, IndexErrorsChangeNothing) {
  WriteRecent("A\r\n\r\nB\r\n\r\n");
  TRecentExpressionList list("Quorvel");
  int notified = 0;
  list.Listeners().Add([&](TRecentExpressionList&) { ++notified; });
  // Fails the test when the operation does not throw, and requires the message to name the
  // offending index.
  auto expectIndexError = [](auto&& operation, const std::string& message) {
    try {
      operation();
      ADD_FAILURE() << "no error: " << message;
    } catch (const ListIndexError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  // With "", A, B the valid indices are 0 to 2, so 3 and -1 are out of bounds, whether given as
  // Move's source or its target.
  expectIndexError([&] { list.Delete(3); }, "List index out of bounds (3)");
  expectIndexError([&] { list.Delete(-1); }, "List index out of bounds (-1)");
  expectIndexError([&] { list.Move(7, 1); }, "List index out of bounds (7)");
  expectIndexError([&] { list.Move(1, 3); }, "List index out of bounds (3)");
  expectIndexError([&] { list.Move(1, -1); }, "List index out of bounds (-1)");
  // None of the failed calls changed the entries or notified a listener.
  EXPECT_EQ(Remembered(list), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(notified, 0);
  // Index 1 is A, the first user entry, so B is left.
  list.Delete(1);
  EXPECT_EQ(Remembered(list), std::vector<std::string>{"B"});
}

// ---- Which file is read ----

// The example file lies in the folder System beside the host executable (this test program). It is
// written for the test, and what was there before is put back when this goes away.
class ExampleFile {
 public:
  // create_directories returns true only when it made a folder, so the destructor removes only a
  // folder this object created.
  explicit ExampleFile(const std::string& path) : path_(path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    madeFolder_ = std::filesystem::create_directories(folder);
    if (std::filesystem::exists(path)) previous_ = ReadAll(path);
    WriteAll(path, "From the example\r\n\r\n");
  }
  // Restores the earlier contents when there were any. Otherwise it deletes the file and then the
  // folder it made; the removals use error_code overloads, so a failed removal is not thrown from
  // here.
  ~ExampleFile() {
    std::error_code ignored;
    if (previous_) {
      WriteAll(path_, *previous_);
      return;
    }
    std::filesystem::remove(path_, ignored);
    if (madeFolder_) std::filesystem::remove(std::filesystem::path(path_).parent_path(), ignored);
  }
  // Without copies only one object restores the file.
  ExampleFile(const ExampleFile&) = delete;
  ExampleFile& operator=(const ExampleFile&) = delete;

 private:
  std::string path_;
  bool madeFolder_ = false;
  // Holds no value when no file existed before, which tells the destructor to delete instead of
  // rewrite.
  std::optional<std::string> previous_;
};

TEST_F(RecentExpressionsTest, TheExampleFileSeedsOnlyAMissingHistory) {
  // A temporary list is used only to learn the path. The example is written before the list under
  // test exists.
  ExampleFile example(TRecentExpressionList("Quorvel").ExampleFileName());
  {
    // With no per-user file, the history is seeded from the example file.
    TRecentExpressionList list("Quorvel");  // no per-user file yet
    EXPECT_EQ(Remembered(list), std::vector<std::string>{"From the example"});
    // WriteCopies creates the per-user file, so later lists read that file.
    list.WriteCopies();
  }
  EXPECT_TRUE(platform::FileExists(RecentFile()));
  EXPECT_EQ(Remembered(TRecentExpressionList("Quorvel")),
            std::vector<std::string>{"From the example"});
  // An empty per-user file is a history without expressions: the example stays unread.
  WriteRecent("");
  EXPECT_TRUE(Remembered(TRecentExpressionList("Quorvel")).empty());
}

// ---- Writing must never lose the previous history ----

// Windows has no per-process file size limit to make a write fail part way.
#ifndef _WIN32
TEST_F(RecentExpressionsTest, AFailedSaveLeavesThePreviousHistoryWhole) {
  std::string old;
  {
    TRecentExpressionList list("Quorvel");
    for (int i = 0; i < 30; ++i) list.AddExpression("Old expression " + std::to_string(i), "");
    list.SaveToFile(list.RecentFileName());
    old = ReadAll(RecentFile());
  }
  ASSERT_GT(old.size(), 600u);
  TRecentExpressionList list("Quorvel");
  for (int i = 0; i < 60; ++i) list.AddExpression("New expression " + std::to_string(i), "");
  {
    // While the limit is in force, a write past 600 bytes fails, so saving 60 entries throws.
    test::FileSizeLimit limit(600);
    EXPECT_THROW(list.SaveToFile(list.RecentFileName()), std::runtime_error);
  }
  // The old bytes are intact, and the folder holds only the history file, with no partial or extra
  // file left behind.
  EXPECT_EQ(ReadAll(RecentFile()), old);
  EXPECT_EQ(test::FileNames(Folder()), std::vector<std::string>{"QuorvelRecentFilters.Txt"});
}
#endif  // _WIN32

// ---- Life with the server module ----

// Makes a module the way ServerFactory does and holds the host's one reference.
class HostReference {
 public:
  // The new module starts with this single host reference, so releasing it destroys the module.
  HostReference() : module_(new TQuorvelServerModule(nullptr)) { module_->AddRef(); }
  ~HostReference() { Release(); }
  HostReference(const HostReference&) = delete;
  HostReference& operator=(const HostReference&) = delete;
  // Clearing the pointer makes a second call, including the one from the destructor, do nothing.
  void Release() {
    if (module_ != nullptr) module_->Release();
    module_ = nullptr;
  }

 private:
  TServerModule* module_;
};

TEST_F(RecentExpressionsTest, ASecondModuleReadsTheFirstModulesHistory) {
  // No list exists before any module does.
  ASSERT_EQ(RecentExpressions(), nullptr);
  {
    HostReference first;
    ASSERT_NE(RecentExpressions(), nullptr);
    EXPECT_EQ(RecentExpressions()->OwnerName(), "Quorvel");
    RecentExpressions()->AddExpression("IsPad AND\r\nLayer = 'Top'", "pads on top");
    RecentExpressions()->AddExpression("A|B", "");
  }
  // Dropping the last reference cleared the list and the current module and wrote the history to
  // the file and to the registry.
  EXPECT_EQ(RecentExpressions(), nullptr);
  EXPECT_EQ(CurrentServerModule().Get(), nullptr);
  EXPECT_TRUE(platform::FileExists(RecentFile()));
  UserRegistryKey key(CompanyRegistryKey);
  // The registry count of 3 includes the built-in entry. The first user expression is under key 2,
  // with its line break written as a bar.
  EXPECT_EQ(key.ReadInteger(Section, "RecentExpressionCount", -1), 3);
  EXPECT_EQ(key.ReadString(Section, "RecentExpression2", ""), "IsPad AND|Layer = 'Top'");

  HostReference second;
  ASSERT_NE(RecentExpressions(), nullptr);
  // The line break and the literal bar both come back as written, which the bar-encoded registry
  // text alone could not tell apart.
  EXPECT_EQ(Remembered(*RecentExpressions()),
            (std::vector<std::string>{"IsPad AND\r\nLayer = 'Top'", "A|B"}));
  EXPECT_EQ(RecentExpressions()->GetExpression(1)->Description, "pads on top");
}

#ifndef _WIN32
TEST_F(RecentExpressionsTest, AFailedWriteAtDestructionIsReportedAndDestructionGoesOn) {
  {
    // Releasing the first module saves 30 entries, making a file over 600 bytes.
    HostReference first;
    for (int i = 0; i < 30; ++i)
      RecentExpressions()->AddExpression("Old expression " + std::to_string(i), "");
  }
  std::string old = ReadAll(RecentFile());
  ASSERT_GT(old.size(), 600u);

  HostReference second;
  for (int i = 0; i < 60; ++i)
    RecentExpressions()->AddExpression("New expression " + std::to_string(i), "");
  testing::internal::CaptureStderr();
  {
    test::FileSizeLimit limit(600);  // both copies are longer
    // Releasing the last reference writes under the limit, so both writes fail while destruction
    // goes on.
    second.Release();
  }
  std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(RecentExpressions(), nullptr);
  EXPECT_EQ(CurrentServerModule().Get(), nullptr);  // the last step of destruction ran
  // Each failed copy is reported on stderr; the file's message names the path it could not write.
  EXPECT_NE(reported.find("Quorvel could not save its recent filter expressions to the registry"),
            std::string::npos)
      << reported;
  EXPECT_NE(reported.find("to its file: Cannot write \"" + RecentFile()), std::string::npos)
      << reported;
  // The failed write left the earlier file untouched.
  EXPECT_EQ(ReadAll(RecentFile()), old);
}
#endif  // _WIN32

}  // namespace
}  // namespace qv::test
