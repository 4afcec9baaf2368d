// The file, INI and registry services that the recent expressions store writes through.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"
#include "tests/platform/TestFolders.h"

namespace qv {
namespace {

using platform::IniFile;
using platform::UserRegistryKey;
using test::AppDataFixture;
using test::ReadAll;
using test::WriteAll;

// SplitLines ends a line at a lone CR, a lone LF or a CR LF pair. A final line ending adds no
// empty line, and empty text gives no lines. Blank-only text is kept as it stands, so "  "
// survives.
TEST(SplitLinesTest, EndsLinesAtCrLfOrCrLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two endings
      {"a\r\n\r\n", {"a", ""}},
      {"\n\n", {"", ""}},
      {"a\r", {"a"}},
      {"  \r\n", {"  "}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitLines(c.text), c.lines) << c.text;
}

// MakeDirectory makes one level only. DirectoryExists and FileExists each answer false for the
// other kind of entry, and ReadTextLines throws std::runtime_error when the file is absent.
TEST_F(AppDataFixture, FoldersAndFiles) {
  EXPECT_EQ(platform::ApplicationDataFolder(), appData.Path().string());
  std::string folder = appData / "made";
  EXPECT_FALSE(platform::DirectoryExists(folder));
  EXPECT_TRUE(platform::MakeDirectory(folder));
  EXPECT_TRUE(platform::DirectoryExists(folder));
  EXPECT_FALSE(platform::FileExists(folder));
  EXPECT_FALSE(platform::MakeDirectory(appData / "missing/deeper"));  // one level only
  WriteAll(appData / "file.txt", "x");
  EXPECT_TRUE(platform::FileExists(appData / "file.txt"));
  EXPECT_FALSE(platform::DirectoryExists(appData / "file.txt"));
  EXPECT_THROW(platform::ReadTextLines(appData / "absent.txt"), std::runtime_error);
}

// XDG_CONFIG_HOME is ignored when it is empty or not absolute, and the folder becomes HOME
// followed by "/.config".
TEST(ApplicationDataFolderTest, FallsBackToHomeConfig) {
  test::ScopedEnv home("HOME", "/home/someone");
  {
    test::ScopedEnv unset("XDG_CONFIG_HOME", "");
    EXPECT_EQ(platform::ApplicationDataFolder(), "/home/someone/.config");
  }
  test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
  EXPECT_EQ(platform::ApplicationDataFolder(), "/home/someone/.config");
}

// HostExecutablePath names an existing file that ends in the test program's name. ExtractFilePath
// keeps the trailing slash, and for a bare name it gives "".
TEST(HostExecutableTest, IsThisProgram) {
  std::string path = platform::HostExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(platform::FileExists(path));
  EXPECT_TRUE(path.ends_with("/platform_services_test")) << path;
  EXPECT_EQ(platform::ExtractFilePath("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(platform::ExtractFilePath("c.txt"), "");
}

// ---- Replacing a file as a whole ----

TEST_F(AppDataFixture, ReplacedFileHoldsTheNewContentsAndNoTemporaryIsLeft) {
  // A second, longer replace leaves exactly that text. Only data.txt remains in the folder, so no
  // temporary file is left behind.
  std::string path = appData / "data.txt";
  platform::WriteFileReplacing(path, "first");
  platform::WriteFileReplacing(path, "second, longer");
  EXPECT_EQ(ReadAll(path), "second, longer");
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"data.txt"});
}

// Under a 1000-byte size limit the 5000-byte write fails with a std::runtime_error whose message
// holds the path.
TEST_F(AppDataFixture, FailedWriteLeavesTheOldFileWhole) {
  std::string path = appData / "data.txt";
  // The old file is 3000 bytes, larger than the limit. Had the new contents been written into the
  // file itself, it would no longer read back as these 3000 bytes.
  std::string old(3000, 'o');
  WriteAll(path, old);
  std::string message;
  {
    test::FileSizeLimit limit(1000);  // the write stops part way, as on a full disk
    try {
      platform::WriteFileReplacing(path, std::string(5000, 'n'));
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"data.txt"});
}

// Contents made while they are written: every piece lands in order, and a producer that fails,
// or a write that fails part way, leaves the old file whole and no temporary file behind.
TEST_F(AppDataFixture, ContentsWrittenAsProducedLandWholeOrNotAtAll) {
  std::string path = appData / "data.txt";
  const std::string old = "the old contents";
  // The empty piece shows that a zero-length put is accepted. The file must end up holding the
  // pieces joined in order.
  const std::vector<std::string> pieces = {"first line\n", "", std::string(3000, 'x'), "\nlast"};
  std::string whole;
  for (const std::string& p : pieces) whole += p;

  WriteAll(path, old);
  platform::WriteFileReplacingAsProduced(path, [&](const platform::PieceSink& put) {
    for (const std::string& p : pieces) put(p);
  });
  EXPECT_EQ(ReadAll(path), whole);
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"data.txt"});

  // The producer's own exception type passes out unchanged, as EXPECT_THROW with ProducerFailed
  // shows. The old contents and the lone file stay.
  struct ProducerFailed {};
  WriteAll(path, old);
  EXPECT_THROW(platform::WriteFileReplacingAsProduced(path,
                                                      [&](const platform::PieceSink& put) {
                                                        put(pieces[0]);
                                                        throw ProducerFailed{};
                                                      }),
               ProducerFailed);
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"data.txt"});

  // Under the 1000-byte limit the 3000-byte piece overflows, yet put returns and the producer runs
  // to its end, so the counter reaches 1. The std::runtime_error that names the path comes only
  // after producing ends.
  std::string message;
  int producedAfterTheFailure = 0;
  {
    test::FileSizeLimit limit(1000);  // the write stops part way, as on a full disk
    try {
      platform::WriteFileReplacingAsProduced(path, [&](const platform::PieceSink& put) {
        put(pieces[2]);
        put(pieces[3]);
        ++producedAfterTheFailure;  // producing goes on; the failure is reported at the end
      });
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(producedAfterTheFailure, 1);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"data.txt"});
}

// A missing folder is not made; the write fails with an error that names the file.
TEST_F(AppDataFixture, WriteIntoAMissingFolderFailsNamingTheFile) {
  std::string path = appData / "no-such-folder/data.txt";
  try {
    platform::WriteFileReplacing(path, "x");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

// ---- INI files ----

TEST_F(AppDataFixture, IniValuesReadBackUnchanged) {
  // Values that the profile reading rules (blanks dropped, enclosing quotes dropped) would change
  // if they were written bare.
  const std::string values[] = {
      "plain", "",    "  leading", "trailing  ",      "'R1' or 'R2'", "\"x\"",       "\"",
      "'",     "a=b", ";x",        "[not a section]", "\"open",       "tab\tinside", "   "};
  // Each value is written under its own name K0, K1 and so on in section S. Reading through a
  // second IniFile opened after Commit tests what the file holds, not only what is kept in memory.
  std::string path = appData / "values.ini";
  {
    IniFile file(path);
    for (std::size_t i = 0; i < std::size(values); ++i)
      file.WriteString("S", "K" + std::to_string(i), values[i]);
    file.Commit();
  }
  IniFile reread(path);
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(reread.ReadString("S", "K" + std::to_string(i), "<none>"), values[i]) << values[i];
}

// Names that the reading rules could never find again: refused, and nothing of them is written.
TEST_F(AppDataFixture, IniNamesThatWouldNotReadBackAreRefused) {
  // Every case must be refused by both WriteString and WriteInteger, with a std::runtime_error
  // naming the path. Afterwards the section still lists only Keep, and after Commit the file is
  // byte for byte the same.
  struct Case {
    std::string section, name;
  };
  const Case cases[] = {
      {"S", "a=b"},      {"S", " lead"},      {"S", "trail "},
      {"S", "\tTab"},    {"S", ";comment"},   {"S", "[head"},
      {"S", ""},         {"S", "two\nlines"}, {"S", std::string("n\0ul", 4)},
      {"S]x", "K"},      {" S", "K"},         {"S ", "K"},
      {"S\r\nK=v", "K"},
  };
  // The file is written again before each case so that every refusal starts from the same
  // contents. The NUL case is built with an explicit length of 4 so that the zero byte stays
  // inside the name.
  const std::string before = "[S]\r\nKeep=1\r\n";
  std::string path = appData / "names.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.section + "] " + c.name);
    WriteAll(path, before);
    IniFile file(path);
    try {
      file.WriteString(c.section, c.name, "v");
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_THROW(file.WriteInteger(c.section, c.name, 7), std::runtime_error);
    EXPECT_EQ(file.ValueNames("S"), std::vector<std::string>{"Keep"});
    file.Commit();
    EXPECT_EQ(ReadAll(path), before);
  }
  // Inner blanks and the characters that only matter at the front are fine.
  IniFile file(path);
  // A "[" inside a section name, and ";" or "[" inside a value name, come back through a fresh
  // reread.
  file.WriteString("My [Section", "a;b[c", "v");
  file.WriteString("With blank", "x y", "w");
  file.Commit();
  IniFile reread(path);
  EXPECT_EQ(reread.ReadString("My [Section", "a;b[c", ""), "v");
  EXPECT_EQ(reread.ReadString("With blank", "x y", ""), "w");
}

// ValueNames looks only at the first section that matches without regard to case, so the later
// "[s]" is skipped. It skips comment lines and lines with no "=", trims blanks around the name,
// and lists a name once, so "B" is dropped after "b". A name written later is added at the end.
TEST_F(AppDataFixture, IniValueNamesAreThoseOfTheFirstSectionEachOnce) {
  std::string path = appData / "names.ini";
  WriteAll(path,
           "[S]\r\nb=1\r\n; not=a value\r\nno value line\r\n  A = 2\r\nB=again\r\n"
           "[Other]\r\nc=3\r\n[s]\r\nd=4\r\n");
  IniFile file(path);
  EXPECT_EQ(file.ValueNames("s"), (std::vector<std::string>{"b", "A"}));
  EXPECT_EQ(file.ValueNames("Missing"), std::vector<std::string>{});
  file.WriteString("S", "New", "x");
  EXPECT_EQ(file.ValueNames("S"), (std::vector<std::string>{"b", "A", "New"}));
}

// Section and value names match in any case, and blanks around names and values are trimmed. A
// matching pair of double or single quotes is removed, while a lone opening quote stays. The first
// of two equal names wins, and lines ending in LF alone read as well as CR LF.
TEST_F(AppDataFixture, IniReadingRules) {
  std::string path = appData / "hand.ini";
  WriteAll(path,
           "; a comment\r\n"
           "[First]\r\n"
           "  Spaced  =  value with blanks  \r\n"
           "Quoted=\"in quotes\"\r\n"
           "Single='in single quotes'\r\n"
           "Half=\"only at the start\r\n"
           "Empty=\r\n"
           "Twice=first\r\n"
           "Twice=second\r\n"
           "[second]\n"
           "Number=42\n"
           "Negative= -7 \n"
           "Word=seven\n"
           "Huge=99999999999\n");
  IniFile file(path);
  EXPECT_EQ(file.ReadString("First", "Spaced", "-"), "value with blanks");
  EXPECT_EQ(file.ReadString("FIRST", "spaced", "-"), "value with blanks");
  EXPECT_EQ(file.ReadString("First", "Quoted", "-"), "in quotes");
  EXPECT_EQ(file.ReadString("First", "Single", "-"), "in single quotes");
  EXPECT_EQ(file.ReadString("First", "Half", "-"), "\"only at the start");
  EXPECT_EQ(file.ReadString("First", "Empty", "-"), "");
  EXPECT_EQ(file.ReadString("First", "Twice", "-"), "first");
  EXPECT_EQ(file.ReadString("First", "Missing", "fallback"), "fallback");
  EXPECT_EQ(file.ReadString("Nowhere", "Spaced", "fallback"), "fallback");
  EXPECT_EQ(file.ReadString("Second", "Spaced", "fallback"), "fallback");
  // ReadInteger accepts blanks around the number. It returns the default for a word, for the
  // too-large 99999999999 and for a missing name.
  EXPECT_EQ(file.ReadInteger("Second", "Number", -1), 42);
  EXPECT_EQ(file.ReadInteger("Second", "Negative", -1), -7);
  EXPECT_EQ(file.ReadInteger("Second", "Word", -1), -1);
  EXPECT_EQ(file.ReadInteger("Second", "Huge", -1), -1);
  EXPECT_EQ(file.ReadInteger("Second", "Missing", 5), 5);
}

// A write replaces an existing value in place and stores the name as spelled in the call, here
// VALUE. A new name goes after the section's last value and before its blank line. A new section
// is added at the end after a blank line, and erasing a missing section raises no error.
TEST_F(AppDataFixture, IniWritingKeepsOtherLinesAndErasesWholeSections) {
  std::string path = appData / "keep.ini";
  WriteAll(path,
           "[Other]\r\nKeep=1\r\n\r\n"
           "[Target]\r\nOld=gone\r\nValue=old\r\n\r\n"
           "[Tail]\r\nKeep=2\r\n");
  {
    IniFile file(path);
    file.WriteString("target", "VALUE", "new");  // an existing value, named in another case
    file.WriteString("Target", "Added", "a");
    file.WriteInteger("Fresh", "Count", -12);
    file.EraseSection("Missing");  // no error
    file.Commit();
  }
  EXPECT_EQ(ReadAll(path),
            "[Other]\r\nKeep=1\r\n\r\n"
            "[Target]\r\nOld=gone\r\nVALUE=new\r\nAdded=a\r\n\r\n"
            "[Tail]\r\nKeep=2\r\n\r\n"
            "[Fresh]\r\nCount=-12\r\n");
  {
    IniFile file(path);
    // EraseSection matches the name in any case and removes the whole section. Reads on the same
    // object already see the removal before Commit.
    file.EraseSection("TARGET");
    EXPECT_EQ(file.ReadString("Target", "Added", "-"), "-");  // reads see the change at once
    file.Commit();
  }
  IniFile reread(path);
  EXPECT_EQ(reread.ReadString("Target", "Old", "-"), "-");
  EXPECT_EQ(reread.ReadString("Other", "Keep", "-"), "1");
  EXPECT_EQ(reread.ReadString("Tail", "Keep", "-"), "2");
  EXPECT_EQ(reread.ReadInteger("Fresh", "Count", 0), -12);
}

// The file stores the whole 3000-character value, but ReadString returns at most the first 2047. A
// value of exactly 2047 characters comes back whole.
TEST_F(AppDataFixture, IniValuesAreCutAt2047Characters) {
  std::string path = appData / "long.ini";
  std::string longValue;
  for (int i = 0; i < 3000; ++i) longValue += static_cast<char>('a' + i % 26);
  {
    IniFile file(path);
    file.WriteString("S", "Long", longValue);
    file.WriteString("S", "Exact", longValue.substr(0, 2047));
    file.Commit();
  }
  EXPECT_NE(ReadAll(path).find(longValue), std::string::npos);  // stored whole
  IniFile reread(path);
  EXPECT_EQ(reread.ReadString("S", "Long", ""), longValue.substr(0, 2047));
  EXPECT_EQ(reread.ReadString("S", "Exact", ""), longValue.substr(0, 2047));
}

// A value holding CR LF reads back as the part before the break. The same object answers that way
// even before Commit.
TEST_F(AppDataFixture, IniValueWithALineBreakReadsBackCut) {
  std::string path = appData / "break.ini";
  {
    IniFile file(path);
    file.WriteString("S", "Text", "first\r\nsecond");
    EXPECT_EQ(file.ReadString("S", "Text", ""), "first");  // as the file will hold it
    file.Commit();
  }
  EXPECT_EQ(IniFile(path).ReadString("S", "Text", ""), "first");
}

// Without Commit, dropping the IniFile leaves the file unchanged and adds no other file to the
// folder.
TEST_F(AppDataFixture, IniChangesReachTheFileOnlyOnCommit) {
  std::string path = appData / "commit.ini";
  WriteAll(path, "[S]\r\nK=old\r\n");
  {
    IniFile file(path);
    file.WriteString("S", "K", "new");
    file.EraseSection("S");
  }  // dropped
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=old\r\n");
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"commit.ini"});
}

// The new 6000-character value makes the file exceed the 1000-byte limit, so Commit throws. The
// old file and the folder's single entry stay as they were.
TEST_F(AppDataFixture, IniCommitThatFailsLeavesTheOldFileWhole) {
  std::string path = appData / "whole.ini";
  std::string old = "[S]\r\nK=" + std::string(2000, 'o') + "\r\n";
  WriteAll(path, old);
  IniFile file(path);
  file.WriteString("S", "K", std::string(6000, 'n'));
  {
    test::FileSizeLimit limit(1000);
    EXPECT_THROW(file.Commit(), std::runtime_error);
  }
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(test::FileNames(appData.Path()), std::vector<std::string>{"whole.ini"});
}

// ---- The per-user registry ----

TEST_F(AppDataFixture, RegistryValuesSurviveReopening) {
  // These texts include quotes, a backslash, CR LF, a tab and a control character, and each must
  // read back exactly after reopening. Section and value names match in any case. The numbers
  // cover both ends of the 32-bit range.
  const std::string texts[] = {"plain",
                               "",
                               "  blanks  ",
                               "quote \" and \\ backslash",
                               "line\r\nbreak\tand\x01control",
                               "\"x\"",
                               "100% [sure]"};
  const int32_t numbers[] = {0, 1, -1, INT32_MAX, INT32_MIN};
  {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    for (std::size_t i = 0; i < std::size(texts); ++i)
      key.WriteString("Strings", "S" + std::to_string(i), texts[i]);
    for (std::size_t i = 0; i < std::size(numbers); ++i)
      key.WriteInteger("Numbers\\Deeper", "N" + std::to_string(i), numbers[i]);
    // Quotes, CR LF and % inside the section and value names must also read back, which only works
    // if the stored file keeps them intact.
    key.WriteString("Odd \"key\"\r\n%", "Name \"q\"", "v");
    key.Commit();
  }
  UserRegistryKey key("Software\\Norvek\\Vantrope");
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    EXPECT_EQ(key.ReadString("strings", "s" + std::to_string(i), "<none>"), texts[i]);
    EXPECT_EQ(key.KindOf("Strings", "S" + std::to_string(i)), UserRegistryKey::ValueKind::String);
  }
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    SCOPED_TRACE("number " + std::to_string(i));
    EXPECT_EQ(key.ReadInteger("Numbers\\Deeper", "N" + std::to_string(i), 7), numbers[i]);
    EXPECT_EQ(key.KindOf("Numbers\\Deeper", "N" + std::to_string(i)),
              UserRegistryKey::ValueKind::Integer);
  }
  // An integer value reads as its decimal text through ReadString. A string that is not a number
  // gives the default through ReadInteger, and a missing name has kind None.
  EXPECT_EQ(key.ReadString("Numbers\\Deeper", "N2", ""), "-1");
  EXPECT_EQ(key.ReadString("Odd \"key\"\r\n%", "Name \"q\"", ""), "v");
  EXPECT_TRUE(key.SectionExists("Numbers"));  // a parent made on the way
  EXPECT_EQ(key.ReadString("Strings", "Missing", "fallback"), "fallback");
  EXPECT_EQ(key.ReadInteger("Strings", "S0", 9), 9);  // "plain" is no number
  EXPECT_EQ(key.KindOf("Strings", "Missing"), UserRegistryKey::ValueKind::None);
}

// Writing ALPHA replaces alpha's integer with a string but keeps the first spelling. The names
// come out as alpha before Zeta, although Zeta was written first and "Z" comes before "a" by byte
// value. Values of a subkey such as S\Below are not listed under S.
TEST_F(AppDataFixture, RegistryValueNamesListTheSubkeysValues) {
  {
    UserRegistryKey key("Software\\Test");
    key.WriteString("S", "Zeta", "z");
    key.WriteInteger("S", "alpha", 1);
    key.WriteString("S", "ALPHA", "replaces alpha");
    key.WriteString("S\\Below", "Deeper", "d");
    key.Commit();
  }
  UserRegistryKey key("Software\\Test");
  EXPECT_EQ(key.ValueNames("s"), (std::vector<std::string>{"alpha", "Zeta"}));
  EXPECT_EQ(key.ValueNames("S\\Below"), std::vector<std::string>{"Deeper"});
  EXPECT_EQ(key.ValueNames("Missing"), std::vector<std::string>{});
}

// EraseSection matches the subkey in any case and removes it with everything below it. "Section
// Sibling", which only shares a prefix, and "Sibling" are kept.
TEST_F(AppDataFixture, RegistryEraseSectionRemovesTheSubkeyTreeOnly) {
  {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    key.WriteString("Section", "A", "1");
    key.WriteString("Section\\Child\\Grandchild", "B", "2");
    key.WriteString("Section Sibling", "C", "3");
    key.WriteString("Sibling", "D", "4");
    key.Commit();
  }
  {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    key.EraseSection("SECTION");
    key.EraseSection("Not There");  // no error
    key.Commit();
  }
  UserRegistryKey key("Software\\Norvek\\Vantrope");
  EXPECT_FALSE(key.SectionExists("Section"));
  EXPECT_FALSE(key.SectionExists("Section\\Child\\Grandchild"));
  EXPECT_EQ(key.ReadString("Section Sibling", "C", ""), "3");
  EXPECT_EQ(key.ReadString("Sibling", "D", ""), "4");
}

// A write made after the last Commit is lost when the key goes away, and the committed value
// remains.
TEST_F(AppDataFixture, RegistryChangesWithoutCommitDoNotLast) {
  {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    key.WriteString("S", "A", "kept");
    key.Commit();
    key.WriteString("S", "A", "dropped");
  }
  EXPECT_EQ(UserRegistryKey("Software\\Norvek\\Vantrope").ReadString("S", "A", ""), "kept");
}

TEST_F(AppDataFixture, DamagedRegistryFileIsReportedWithItsLine) {
  std::string folder = appData / "Registry";
  ASSERT_TRUE(platform::MakeDirectory(folder));
  std::string file = folder + "/HKEY_CURRENT_USER.reg";
  WriteAll(file, "[Software]\n\"Good\"=\"x\"\n\"Bad\"=\"not closed\n");
  try {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(file), std::string::npos) << what;
    EXPECT_NE(what.find("line 3"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace qv
