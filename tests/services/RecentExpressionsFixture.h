#pragma once
// The recent expressions store's tests share this: a per-user data folder of the test's own, the
// store's file in it, and the expressions that a list remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"
#include "services/Rt_RecentExpressions.h"
#include "tests/platform/TestFolders.h"

namespace qv::test {

using platform::IniFile;
using platform::UserRegistryKey;
using test::ReadAll;
using test::WriteAll;

inline constexpr const char* Section = "Recent Quorvel Filter Expressions";

// The file `name` in `folder`, as the system writes paths.
inline std::string In(const std::string& folder, std::string_view name) {
  return folder + std::string(platform::PathSeparator) + std::string(name);
}

// The remembered expressions (entries from 1 on), checking that each entry's text is its
// expression.
inline std::vector<std::string> Remembered(const TRecentExpressionList& list) {
  std::vector<std::string> out;
  for (int32_t i = TRecentExpressionList::FirstStoredIndex(); i < list.Count(); ++i) {
    EXPECT_EQ(list.Strings(i), list.GetExpression(i)->Expression) << "entry " << i;
    out.push_back(list.Strings(i));
  }
  return out;
}

class RecentExpressionsTest : public test::AppDataFixture {
 protected:
  std::string Folder() const { return appData / "Norvek"; }
  std::string RecentFile() const { return In(Folder(), "QuorvelRecentFilters.Txt"); }
  void WriteRecent(std::string_view text) {
    std::filesystem::create_directories(Folder());
    WriteAll(RecentFile(), text);
  }
};

}  // namespace qv::test
