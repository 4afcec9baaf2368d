// Tests of the path name rules: host paths split the Windows way on every system, this system's
// paths its own way.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/Files.h"
#include "platform/Path.h"

namespace qv::platform {
namespace {

TEST(PathRules, FileNamePartOfHostPathsSplitsAtEitherSlashAndTheDriveColon) {
  struct Case {
    std::string_view path, name;
  };
  // clang-format off
  const Case cases[] = {
      {"C:\\Program Files\\Host\\Other.dll", "Other.dll"},
      {"/opt/tools/qvdesign",                "qvdesign"},
      {"C:qvdesign.exe",                     "qvdesign.exe"},
      {"mixed/dir\\name.txt",                "name.txt"},
      {"plain",                              "plain"},
      {"ends\\",                             ""},
      {"",                                   ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    EXPECT_EQ(FileNamePart(c.path, HostDirectorySeparators), c.name);
  }
}

TEST(PathRules, ThisSystemsPathsSplitItsOwnWay) {
  // On Windows a backslash and a drive colon end a folder; elsewhere they are part of a name.
#ifdef _WIN32
  EXPECT_EQ(DirectorySeparators(), HostDirectorySeparators);
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFilePath("C:b.txt"), "C:");
#else
  EXPECT_EQ(DirectorySeparators(), "/");
  EXPECT_EQ(ExtractFilePath("/a/b\\c.txt"), "/a/");
  EXPECT_EQ(ExtractFilePath("C:b.txt"), "");
#endif
  EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(FileNamePart(std::string_view("/a/b\\c"), DirectorySeparators()),
            DirectorySeparators() == "/" ? "b\\c" : "c");
}

}  // namespace
}  // namespace qv::platform
