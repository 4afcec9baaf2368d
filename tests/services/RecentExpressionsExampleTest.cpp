// The example file that seeds a missing history. It lies in the folder System beside the host
// executable, which for this program is the program itself: this test has a program and a folder
// of its own (see CMakeLists.txt), because every other test program of the build beside it, and
// quorvel-host, would read the example while it is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "services/Rt_RecentExpressions.h"
#include "tests/platform/TestFolders.h"
#include "tests/services/RecentExpressionsFixture.h"

namespace qv::test {
namespace {

// The example file, written for the test; what was there before is put back when this goes away.
class ExampleFile {
 public:
  explicit ExampleFile(const std::string& path) : path_(path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    madeFolder_ = std::filesystem::create_directories(folder);
    if (std::filesystem::exists(path)) previous_ = ReadAll(path);
    WriteAll(path, "From the example\r\n\r\n");
  }
  ~ExampleFile() {
    std::error_code ignored;
    if (previous_) {
      WriteAll(path_, *previous_);
      return;
    }
    std::filesystem::remove(path_, ignored);
    if (madeFolder_) std::filesystem::remove(std::filesystem::path(path_).parent_path(), ignored);
  }
  ExampleFile(const ExampleFile&) = delete;
  ExampleFile& operator=(const ExampleFile&) = delete;

 private:
  std::string path_;
  bool madeFolder_ = false;
  std::optional<std::string> previous_;
};

TEST_F(RecentExpressionsTest, TheExampleFileSeedsOnlyAMissingHistory) {
  ExampleFile example(TRecentExpressionList("Quorvel").ExampleFileName());
  {
    TRecentExpressionList list("Quorvel");  // no per-user file yet
    EXPECT_EQ(Remembered(list), std::vector<std::string>{"From the example"});
    list.WriteCopies();
  }
  EXPECT_TRUE(platform::FileExists(RecentFile()));
  EXPECT_EQ(Remembered(TRecentExpressionList("Quorvel")),
            std::vector<std::string>{"From the example"});
  // An empty per-user file is a history without expressions: the example stays unread.
  WriteRecent("");
  EXPECT_TRUE(Remembered(TRecentExpressionList("Quorvel")).empty());
}

}  // namespace
}  // namespace qv::test
