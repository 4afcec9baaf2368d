// The recent expressions store's files: the stored form of an expression, the line-based format of
// earlier versions and the keyed format, with its copy in the per-user registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"
#include "services/Rt_RecentExpressions.h"
#include "tests/platform/TestFolders.h"
#include "tests/services/RecentExpressionsFixture.h"

namespace qv::test {
namespace {

// ---- The stored form of an expression ----

TEST(ExpressionEncodingTest, EncodesAndDecodes) {
  struct Case {
    std::string expression;
    std::string stored;
    std::string decoded;  // what comes back
  };
  const Case cases[] = {
      {"A", "A", "A"},
      {"", "", ""},
      {"A\r\nB", "A|B", "A\r\nB"},
      {"A|B", "A||B", "A|B"},
      {"A||B", "A||||B", "A||B"},
      {"\r\nA", "|A", "\r\nA"},
      {"A\r\n", "A|", "A\r\n"},
      {"|A", "||A", "|A"},
      {"A\r\n\r\nB", "A||B", "A|B"},      // an empty line is two breaks, stored like a bar
      {"A\rB\nC", "A\rB\nC", "A\rB\nC"},  // a lone CR or LF stays
      {"A\n\rB", "A\n\rB", "A\n\rB"},
      // A line ending with a bar and a line beginning with one are stored alike and both come
      // back as the second form.
      {"A|\r\nB", "A|||B", "A\r\n|B"},
      {"A\r\n|B", "A|||B", "A\r\n|B"},
      {"|\r\n", "|||", "\r\n|"},
      {"X = 'a|b'\r\nAND Y", "X = 'a||b'|AND Y", "X = 'a|b'\r\nAND Y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeExpression(c.expression), c.stored) << c.expression;
    EXPECT_EQ(DecodeExpression(c.stored), c.decoded) << c.stored;
  }
}

// ---- The line-based format of earlier versions ----

TEST_F(RecentExpressionsTest, LineBasedFormat) {
  struct Case {
    std::string text;
    std::vector<std::string> expressions;
  };
  const Case cases[] = {
      {"", {}},
      {"A\r\n\r\n", {"A"}},
      {"A\r\n", {}},  // not followed by an empty line: not taken
      {"A", {}},
      {"A\r\n\r\nB", {"A"}},
      {"A\r\nB\r\n\r\n", {"A\r\nB"}},
      {"\r\n\r\n\r\nA\r\n\r\n\r\n\r\nB\r\n\r\n", {"A", "B"}},
      {"A\n\nB\r\rC\r\n", {"A", "B"}},  // any line ending
      {"   \r\n\r\n", {"   "}},         // blanks are not empty
      {"A|B\r\n\r\n", {"A|B"}},         // no decoding here
  };
  for (const Case& c : cases) {
    WriteRecent(c.text);
    TRecentExpressionList list("Quorvel");
    EXPECT_EQ(Remembered(list), c.expressions) << c.text;
    for (int32_t i = 1; i < list.Count(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      EXPECT_EQ(list.GetExpression(i)->Description, "");
      EXPECT_FALSE(list.GetExpression(i)->BuiltIn);
    }
  }
}

TEST_F(RecentExpressionsTest, FormatMarkerChoosesTheFormat) {
  struct Case {
    std::string marker;  // the "NewFileFormat" line, or none
    bool keyed;
  };
  const Case cases[] = {{"NewFileFormat=True", true},   {"NewFileFormat=true", true},
                        {"NewFileFormat=TRUE", true},   {"newfileformat = tRuE ", true},
                        {"NewFileFormat=False", false}, {"NewFileFormat=Yes", false},
                        {"NewFileFormat=", false},      {"", false}};
  for (const Case& c : cases) {
    std::string text = std::string("[") + Section + "]\r\n" +
                       (c.marker.empty() ? "" : c.marker + "\r\n") +
                       "RecentExpressionCount=2\r\nRecentExpression2=X|Y\r\n\r\n";
    WriteRecent(text);
    TRecentExpressionList list("Quorvel");
    std::vector<std::string> expected;
    if (c.keyed) {
      expected = {"X\r\nY"};
    } else {
      // Read as lines: everything up to the empty line is one expression.
      std::string lines = std::string("[") + Section + "]";
      if (!c.marker.empty()) lines += "\r\n" + c.marker;
      expected = {lines + "\r\nRecentExpressionCount=2\r\nRecentExpression2=X|Y"};
    }
    EXPECT_EQ(Remembered(list), expected) << c.marker;
  }
}

// ---- The keyed format ----

TEST_F(RecentExpressionsTest, KeyedFormatReading) {
  struct Case {
    std::string body;
    std::vector<std::string> expressions;
    std::vector<std::string> descriptions;
  };
  const Case cases[] = {
      {"RecentExpressionCount=3\r\nRecentExpression2=A|B\r\nRecentDescription2=first\r\n"
       "RecentExpression3=C||D\r\n",
       {"A\r\nB", "C|D"},
       {"first", ""}},
      // A count larger than the keys present is harmless.
      {"RecentExpressionCount=40\r\nRecentExpression5=E\r\n", {"E"}, {""}},
      // A count that is no number reads as 0.
      {"RecentExpressionCount=many\r\nRecentExpression2=E\r\n", {}, {}},
      // An empty expression is skipped, its description with it.
      {"RecentExpressionCount=3\r\nRecentExpression2=\r\nRecentDescription2=lost\r\n"
       "RecentExpression3=F\r\nRecentDescription3=| not decoded\r\n",
       {"F"},
       {"| not decoded"}},
  };
  for (const Case& c : cases) {
    WriteRecent(std::string("[Another]\r\nRecentExpressionCount=9\r\nRecentExpression2=No\r\n[") +
                Section + "]\r\nNewFileFormat=True\r\n" + c.body);
    TRecentExpressionList list("Quorvel");
    EXPECT_EQ(Remembered(list), c.expressions) << c.body;
    std::vector<std::string> descriptions;
    for (int32_t i = 1; i < list.Count(); ++i)
      descriptions.push_back(list.GetExpression(i)->Description);
    EXPECT_EQ(descriptions, c.descriptions) << c.body;
  }
}

// A count far beyond the keys written: the keys 1 to the count that are there are read, in order,
// and reading costs what the file holds (a loop over every number up to the count would not end
// for the largest count, and adding one past it would overflow).
TEST_F(RecentExpressionsTest, AHugeCountReadsTheKeysPresent) {
  struct Case {
    std::string count;
    std::vector<std::string> expressions;
  };
  const Case cases[] = {
      {"2147483647", {"Two", "Third", "Million", "Last"}},
      {"1000000", {"Two", "Third", "Million"}},
      {"3", {"Two", "Third"}},
  };
  const std::string keys =
      "RecentExpression1000000=Million\r\n"
      "RecentExpression2=Two\r\nRecentDescription2=d2\r\n"
      "RecentExpression02=not the key 2\r\n"  // only the decimal form names a key
      "recentexpression3=Third\r\n"           // names in any case
      "RecentExpression2=Two again\r\n"       // the first of a name is the one read
      "RecentExpression2147483647=Last\r\n"
      "RecentExpression2147483648=beyond any count\r\n"
      "RecentExpression-5=no number\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    WriteRecent(std::string("[") + Section +
                "]\r\nNewFileFormat=True\r\nRecentExpressionCount=" + c.count + "\r\n" + keys);
    TRecentExpressionList fromFile("Quorvel");
    EXPECT_EQ(Remembered(fromFile), c.expressions);
    EXPECT_EQ(fromFile.GetExpression(1)->Description, "d2");

    // The registry store gives its value names the same way.
    UserRegistryKey key(CompanyRegistryKey);
    key.EraseSection(Section);
    key.WriteInteger(Section, "RecentExpressionCount", std::stoi(c.count));
    key.WriteString(Section, "RecentExpression2147483647", "Last");
    key.WriteString(Section, "RecentExpression1000000", "Million");
    key.WriteString(Section, "RecentExpression3", "Third");
    key.WriteString(Section, "RecentExpression2", "Two");
    key.WriteString(Section, "RecentDescription2", "d2");
    TRecentExpressionList list("Quorvel");
    while (list.Count() > 1) list.Delete(1);
    list.LoadFromIni(key);
    EXPECT_EQ(Remembered(list), c.expressions);
  }
}

// A history of many keys stops reading once the list is full.
TEST_F(RecentExpressionsTest, AHugeCountWithManyKeysKeepsTheFirst99) {
  std::string text = std::string("[") + Section +
                     "]\r\nNewFileFormat=True\r\nRecentExpressionCount=2147483647\r\n";
  for (int n = 200000; n >= 2; n -= 1000)  // stored from the highest number down
    text += "RecentExpression" + std::to_string(n) + "=E" + std::to_string(n) + "\r\n";
  WriteRecent(text);
  TRecentExpressionList list("Quorvel");
  ASSERT_EQ(list.Count(), 100);
  for (int32_t i = 1; i < 100; ++i)
    EXPECT_EQ(list.Strings(i), "E" + std::to_string(1000 * i)) << "entry " << i;
}

// Expressions that the stored form cannot give back (a line ending with a bar, an empty line, a
// lone CR or LF) are kept exactly through a second key beside it; every other expression is stored
// as it always was, and the first key alone still reads as before.
TEST_F(RecentExpressionsTest, ExpressionsTheStoredFormCannotCarryReadBackExactly) {
  struct Case {
    std::string expression;
    std::string stored;                // RecentExpression2
    std::optional<std::string> exact;  // RecentExpressionExact2
  };
  const Case cases[] = {
      {"A|\r\nB", "A|||B", "A|\\r\\nB"},
      {"A\r\n\r\nB", "A||B", "A\\r\\n\\r\\nB"},
      {"A\rB\\C", "A|B\\C", "A\\rB\\\\C"},
      {"A\nB", "A|B", "A\\nB"},
      {"|\r\n", "|||", "|\\r\\n"},
      {"A\r\n|B", "A|||B", std::nullopt},
      {"C:\\x|y\r\nz", "C:\\x||y|z", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    std::filesystem::remove(RecentFile());
    {
      TRecentExpressionList list("Quorvel");
      list.AddExpression(c.expression, "d");
      list.WriteCopies();
    }
    std::string expected = std::string("[") + Section +
                           "]\r\nNewFileFormat=True\r\nRecentExpressionCount=2\r\n"
                           "RecentExpression2=" +
                           c.stored + "\r\n" +
                           (c.exact ? "RecentExpressionExact2=" + *c.exact + "\r\n" : "") +
                           "RecentDescription2=d\r\n";
    EXPECT_EQ(ReadAll(RecentFile()), expected);
    EXPECT_EQ(Remembered(TRecentExpressionList("Quorvel")), std::vector<std::string>{c.expression});
    UserRegistryKey key(CompanyRegistryKey);
    EXPECT_EQ(key.ReadString(Section, "RecentExpression2", ""), c.stored);
    EXPECT_EQ(key.ReadString(Section, "RecentExpressionExact2", "<none>"),
              c.exact.value_or("<none>"));
  }
}

TEST_F(RecentExpressionsTest, AnExactFormThatNoLongerAgreesIsIgnored) {
  struct Case {
    std::string keys;
    std::string expression;
  };
  const Case cases[] = {
      // As written: the exact form counts.
      {"RecentExpression2=A|||B\r\nRecentExpressionExact2=A|\\r\\nB\r\n", "A|\r\nB"},
      // The stored form was changed by hand (or by a version that does not know the exact form):
      // the stored form counts.
      {"RecentExpression2=X|||B\r\nRecentExpressionExact2=A|\\r\\nB\r\n", "X\r\n|B"},
      // An escape the exact form does not have.
      {"RecentExpression2=A|||B\r\nRecentExpressionExact2=A|\\q\\nB\r\n", "A\r\n|B"},
      {"RecentExpression2=A|||B\r\nRecentExpressionExact2=A|\\\r\n", "A\r\n|B"},
      // An exact form alone is no expression.
      {"RecentExpressionExact2=A\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteRecent(std::string("[") + Section +
                "]\r\nNewFileFormat=True\r\nRecentExpressionCount=2\r\n" + c.keys);
    TRecentExpressionList list("Quorvel");
    EXPECT_EQ(Remembered(list), c.expression.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.expression});
  }
}

TEST_F(RecentExpressionsTest, SavingWritesKeysFromTwoToTheCount) {
  WriteRecent("[Other Section]\r\nKeep=me\r\n");
  TRecentExpressionList list("Quorvel");
  list.AddExpression("A\r\nB", "two lines");
  list.AddExpression("C|D", "");
  list.SaveToFile(list.RecentFileName());

  IniFile file(RecentFile());
  EXPECT_EQ(file.ReadString(Section, "NewFileFormat", ""), "True");
  EXPECT_EQ(file.ReadInteger(Section, "RecentExpressionCount", -1), 3);
  EXPECT_EQ(file.ReadString(Section, "RecentExpression1", "<none>"), "<none>");
  EXPECT_EQ(file.ReadString(Section, "RecentDescription1", "<none>"), "<none>");
  EXPECT_EQ(file.ReadString(Section, "RecentExpression2", ""), "A|B");
  EXPECT_EQ(file.ReadString(Section, "RecentDescription2", ""), "two lines");
  EXPECT_EQ(file.ReadString(Section, "RecentExpression3", ""), "C||D");
  EXPECT_EQ(file.ReadString(Section, "RecentDescription3", "<none>"), "");
  EXPECT_EQ(file.ReadString(Section, "RecentExpression4", "<none>"), "<none>");
  EXPECT_EQ(file.ReadString("Other Section", "Keep", ""), "me");
}

TEST_F(RecentExpressionsTest, SavedHistoryLoadsBackUnchanged) {
  const std::vector<std::string> expressions = {"Name = 'R1'",  "'R1' or 'R2'", "  leading blanks",
                                                "A\r\nB\r\n|C", "x||y",         "\"quoted\""};
  {
    TRecentExpressionList list("Quorvel");
    for (const std::string& e : expressions) list.AddExpression(e, "about " + e.substr(0, 3));
    list.AddExpression("Broken", "line\r\nbreak");  // descriptions are stored as they are
    list.SaveToFile(list.RecentFileName());
  }
  TRecentExpressionList reread("Quorvel");
  std::vector<std::string> expected = expressions;
  expected.push_back("Broken");
  EXPECT_EQ(Remembered(reread), expected);
  EXPECT_EQ(reread.GetExpression(2)->Description, "about 'R1");
  EXPECT_EQ(reread.GetExpression(reread.Count() - 1)->Description, "line");  // cut at the break
}

TEST_F(RecentExpressionsTest, AnEmptyListStoresTheCountOne) {
  TRecentExpressionList list("Quorvel");
  list.WriteCopies();
  IniFile file(RecentFile());
  EXPECT_EQ(file.ReadString(Section, "NewFileFormat", ""), "True");
  EXPECT_EQ(file.ReadInteger(Section, "RecentExpressionCount", -1), 1);
  EXPECT_EQ(file.ReadString(Section, "RecentExpression1", "<none>"), "<none>");
  EXPECT_EQ(file.ReadString(Section, "RecentExpression2", "<none>"), "<none>");
  UserRegistryKey key(CompanyRegistryKey);
  EXPECT_EQ(key.ReadString(Section, "NewFileFormat", ""), "True");
  EXPECT_EQ(key.ReadInteger(Section, "RecentExpressionCount", -1), 1);
  EXPECT_EQ(key.KindOf(Section, "RecentExpressionCount"), UserRegistryKey::ValueKind::Integer);
  EXPECT_EQ(key.KindOf(Section, "RecentExpression2"), UserRegistryKey::ValueKind::None);
}

TEST_F(RecentExpressionsTest, RegistryCopyHoldsTheSameKeysAndReplacesTheOldSection) {
  {
    UserRegistryKey key(CompanyRegistryKey);
    key.WriteString(Section, "RecentExpression9", "stale");
    key.WriteString(std::string(Section) + "\\Below", "X", "stale");
    key.WriteString("Recent Other Filter Expressions", "RecentExpression2", "kept");
    key.Commit();
  }
  TRecentExpressionList list("Quorvel");
  list.AddExpression("A\r\nB", "d");
  list.SaveToRegistry();

  UserRegistryKey key(CompanyRegistryKey);
  EXPECT_EQ(key.ReadInteger(Section, "RecentExpressionCount", -1), 2);
  EXPECT_EQ(key.KindOf(Section, "RecentExpression2"), UserRegistryKey::ValueKind::String);
  EXPECT_EQ(key.ReadString(Section, "RecentExpression2", ""), "A|B");
  EXPECT_EQ(key.ReadString(Section, "RecentDescription2", ""), "d");
  EXPECT_EQ(key.KindOf(Section, "RecentExpression9"), UserRegistryKey::ValueKind::None);
  EXPECT_FALSE(key.SectionExists(std::string(Section) + "\\Below"));
  EXPECT_EQ(key.ReadString("Recent Other Filter Expressions", "RecentExpression2", ""), "kept");
}

TEST_F(RecentExpressionsTest, OwnersKeepSeparateHistories) {
  {
    TRecentExpressionList quorvel("Quorvel");
    quorvel.AddExpression("Q", "");
    quorvel.WriteCopies();
    TRecentExpressionList other("Other");
    other.AddExpression("O", "");
    other.WriteCopies();
  }
  EXPECT_TRUE(platform::FileExists(In(Folder(), "OtherRecentFilters.Txt")));
  EXPECT_EQ(Remembered(TRecentExpressionList("Quorvel")), std::vector<std::string>{"Q"});
  EXPECT_EQ(Remembered(TRecentExpressionList("Other")), std::vector<std::string>{"O"});
}

}  // namespace
}  // namespace qv::test
