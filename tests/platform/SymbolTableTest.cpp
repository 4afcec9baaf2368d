// Name tables and the symbol tables bound from them, against a function that this program exports
// as a module would.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/CallingConvention.h"
#include "platform/Module.h"
#include "platform/NameTable.h"
#include "platform/SymbolTable.h"

extern "C" QV_EXPORT int32_t QV_STDCALL QvSymbolTableProbe(int32_t value) {
  return value + 1;
}

namespace qv::platform {
namespace {

constexpr NameTable<3> names = {{"QvSymbolTableProbe", "QvSymbolTableMissing", "Third"}};

// Positions are known when the table compiles; a name that is not there has none.
static_assert(names.size() == 3);
static_assert(names.IndexOf("QvSymbolTableProbe") == 0 && names.IndexOf("Third") == 2);
static_assert(names.Find("QvSymbolTableMissing") == std::optional<std::size_t>{1});
static_assert(!names.Find("third") && !names.Find("") && !names.Find("QvSymbolTableProbe "));

TEST(NameTable, HoldsTheNamesInTheirOrder) {
  const std::vector<std::string_view> listed(names.begin(), names.end());
  EXPECT_EQ(listed,
            (std::vector<std::string_view>{"QvSymbolTableProbe", "QvSymbolTableMissing", "Third"}));
  EXPECT_EQ(names.front(), "QvSymbolTableProbe");
  EXPECT_EQ(names.back(), "Third");
  EXPECT_EQ(names[1], "QvSymbolTableMissing");
}

using Probe_Proc = int32_t(QV_STDCALL*)(int32_t value);

TEST(SymbolTable, BindsWhatTheModuleExportsAndNothingElse) {
  SymbolTable<3> table;
  table.Bind(HostModule(), names);
  ASSERT_NE(table.At(0), nullptr);
  EXPECT_EQ(table.Get<Probe_Proc>(0)(41), 42);  // called in the exported function's convention
  EXPECT_EQ(table.At(1), nullptr);
  EXPECT_EQ(table.At(2), nullptr);
  EXPECT_EQ(table.At(3), nullptr);  // past the table
  EXPECT_EQ(table.Get<Probe_Proc>(3), nullptr);
}

TEST(SymbolTable, WithoutAModuleOrAfterClearingEveryEntryIsNone) {
  SymbolTable<3> table;
  table.Bind(HostModule(), names);
  table.Bind(nullptr, names);  // binding again replaces every entry
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(table.Entries[i], nullptr) << names[i];
  table.Bind(HostModule(), names);
  table.Clear();
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(table.Entries[i], nullptr) << names[i];
}

}  // namespace
}  // namespace qv::platform
