// The Windows file, INI and registry services the recent expressions store writes through, run
// against the system itself: files in a folder of their own under the user's application-data
// folder and values under a subkey of their own, both removed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/IniStore.h"

namespace qv {
namespace {

using platform::IniFile;
using platform::UserRegistryKey;

// Reads the file's bytes through the standard library rather than through the platform services,
// so checks of what landed on disk don't depend on the code under test; a missing file reads as an
// empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a folder of its own under the application-data folder and a registry section
// named with the same suffix, and TearDown removes both even when the test stops part way.
class WindowsStoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The steady clock's tick count makes the suffix differ from run to run; the folder and the
    // section share it, so TearDown can find both.
    unique_ = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    folder_ = platform::ApplicationDataFolder() + "\\QuorvelTest" + unique_;
    // ASSERT rather than EXPECT, because every file path the test uses lies inside this folder.
    ASSERT_TRUE(platform::MakeDirectory(folder_)) << folder_;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    // Erasing the section also takes its nested sections with it, as
    // RegistryValuesSurviveReopening checks for "\Deeper".
    key.EraseSection(Section());
  }
  std::string Section() const { return "QuorvelTest" + unique_; }
  std::string File(std::string_view name) const { return folder_ + "\\" + std::string(name); }

  std::string unique_;
  std::string folder_;
};

TEST_F(WindowsStoresTest, FoldersAndFiles) {
  EXPECT_TRUE(platform::DirectoryExists(folder_));
  // The folder exists as a folder, and FileExists is false for it.
  EXPECT_FALSE(platform::FileExists(folder_));
  std::string exe = platform::HostExecutablePath();
  EXPECT_TRUE(platform::FileExists(exe)) << exe;
  platform::WriteFileReplacing(File("a.txt"), "one\r\ntwo\rthree\nfour");
  // Writing again replaces the file. The expected lines show that "\r\n", a lone "\r" and a lone
  // "\n" each end a line, and that a final line break adds no empty line: four lines in all.
  platform::WriteFileReplacing(File("a.txt"), "one\r\ntwo\rthree\nfour\r\n");
  EXPECT_EQ(platform::ReadTextLines(File("a.txt")),
            (std::vector<std::string>{"one", "two", "three", "four"}));
  // Only a.txt is in the folder, so the replacing write left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
  // A path whose folder does not exist makes the write throw std::runtime_error.
  EXPECT_THROW(platform::WriteFileReplacing(File("missing\\a.txt"), "x"), std::runtime_error);
}

// Contents written as they are produced land whole; a producer that fails leaves the old file
// and no temporary file.
TEST_F(WindowsStoresTest, ContentsWrittenAsProducedLandWholeOrNotAtAll) {
  // The empty piece must add nothing, and the long piece must arrive whole among the others.
  const std::string pieces[] = {"first\r\n", "", std::string(3000, 'x'), "\r\nlast"};
  platform::WriteFileReplacing(File("b.txt"), "old");
  platform::WriteFileReplacingAsProduced(File("b.txt"), [&](const platform::PieceSink& put) {
    for (const std::string& p : pieces) put(p);
  });
  // The file holds exactly the pieces joined in order, and the empty piece contributes no bytes.
  EXPECT_EQ(platform::ReadFileBytes(File("b.txt")), pieces[0] + pieces[2] + pieces[3]);
  // A type of the test's own, so the check below sees that the producer's exception comes out of
  // WriteFileReplacingAsProduced as it was thrown.
  struct ProducerFailed {};
  EXPECT_THROW(platform::WriteFileReplacingAsProduced(File("b.txt"),
                                                      [&](const platform::PieceSink& put) {
                                                        put("partial");
                                                        throw ProducerFailed{};
                                                      }),
               ProducerFailed);
  // The old contents are still there, even though "partial" had been put before the throw.
  EXPECT_EQ(platform::ReadFileBytes(File("b.txt")), pieces[0] + pieces[2] + pieces[3]);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
}

TEST_F(WindowsStoresTest, IniValuesReadBackUnchanged) {
  // Each of these must read back exactly: an empty value, leading and trailing spaces, only
  // spaces, both kinds of quotes and an equals sign.
  const std::string values[] = {"plain",        "",      "  leading", "trailing  ",
                                "'R1' or 'R2'", "\"x\"", "a=b",       "   "};
  {
    // The block ends after Commit, so the reads below come from a new IniFile that loads what
    // reached the disk.
    IniFile file(File("v.ini"));
    for (std::size_t i = 0; i < std::size(values); ++i)
      file.WriteString("S", "K" + std::to_string(i), values[i]);
    file.WriteInteger("S", "N", -12);
    file.WriteString("S", "Long", std::string(3000, 'z'));
    file.WriteString("Other", "Keep", "1");
    file.Commit();
  }
  IniFile file(File("v.ini"));
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(file.ReadString("s", "k" + std::to_string(i), "<none>"), values[i]) << values[i];
  EXPECT_EQ(file.ReadInteger("S", "N", 0), -12);
  // A 3000-character value reads back as 2047 characters.
  EXPECT_EQ(file.ReadString("S", "Long", ""), std::string(2047, 'z'));
  EXPECT_EQ(file.ReadString("S", "Missing", "fallback"), "fallback");
  file.EraseSection("S");
  // Erasing a section that isn't there is accepted without an exception.
  file.EraseSection("Not There");
  // The erase is seen at once by the same IniFile, before Commit.
  EXPECT_EQ(file.ReadString("S", "K0", "gone"), "gone");
  file.Commit();
  // A fresh read shows that the erase reached the file and that the other section was kept.
  IniFile reread(File("v.ini"));
  EXPECT_EQ(reread.ReadString("S", "K0", "gone"), "gone");
  EXPECT_EQ(reread.ReadString("Other", "Keep", ""), "1");
}

TEST_F(WindowsStoresTest, IniChangesReachTheFileOnlyOnCommit) {
  platform::WriteFileReplacing(File("c.ini"), "[S]\r\nK=old\r\n");
  {
    IniFile file(File("c.ini"));
    file.WriteString("S", "K", "new");
  }
  // Without Commit, the change is dropped when the IniFile goes away: the bytes are unchanged and
  // no temporary file is left.
  EXPECT_EQ(ReadAll(File("c.ini")), "[S]\r\nK=old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(WindowsStoresTest, RegistryValuesSurviveReopening) {
  // Zero, minus one and both ends of the 32-bit range.
  const int32_t numbers[] = {0, -1, INT32_MAX, INT32_MIN};
  {
    UserRegistryKey key("Software\\Norvek\\Vantrope");
    // Quotes and a line break must be stored verbatim.
    key.WriteString(Section(), "S", "text \"quoted\"\r\nline");
    for (std::size_t i = 0; i < std::size(numbers); ++i)
      key.WriteInteger(Section() + "\\Deeper", "N" + std::to_string(i), numbers[i]);
    key.Commit();
  }
  UserRegistryKey key("Software\\Norvek\\Vantrope");
  // The value name is looked up as "s" though written as "S", so registry names are matched
  // regardless of case.
  EXPECT_EQ(key.ReadString(Section(), "s", ""), "text \"quoted\"\r\nline");
  EXPECT_EQ(key.KindOf(Section(), "S"), UserRegistryKey::ValueKind::String);
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    SCOPED_TRACE("number " + std::to_string(i));
    // The fallback 7 is none of the stored numbers, so a missing value would show up as a
    // mismatch.
    EXPECT_EQ(key.ReadInteger(Section() + "\\Deeper", "N" + std::to_string(i), 7), numbers[i]);
    EXPECT_EQ(key.KindOf(Section() + "\\Deeper", "N" + std::to_string(i)),
              UserRegistryKey::ValueKind::Integer);
  }
  EXPECT_EQ(key.ReadString(Section(), "Missing", "fallback"), "fallback");
  key.EraseSection(Section());
  EXPECT_FALSE(key.SectionExists(Section()));
  EXPECT_FALSE(key.SectionExists(Section() + "\\Deeper"));
}

// The system's profile and registry services list a section's value names each once; the loader
// of the history reads only those keys.
TEST_F(WindowsStoresTest, ValueNamesListWhatIsStored) {
  {
    // Written directly, so the file holds text that the store didn't produce itself: a comment
    // line and a name with spaces around it.
    std::ofstream(File("names.ini"), std::ios::binary)
        << "[S]\r\nb=1\r\n; not=a value\r\n  A = 2\r\n[Other]\r\nc=3\r\n";
  }
  IniFile file(File("names.ini"));
  // Names are listed in file order with their spaces trimmed, the comment line is skipped and the
  // section is found regardless of case.
  EXPECT_EQ(file.ValueNames("s"), (std::vector<std::string>{"b", "A"}));
  EXPECT_EQ(file.ValueNames("Missing"), std::vector<std::string>{});
  // Names the profile reading would not find again are refused, and nothing is written.
  EXPECT_THROW(file.WriteString("S", "a=b", "v"), std::runtime_error);
  EXPECT_THROW(file.WriteString("S]", "K", "v"), std::runtime_error);
  file.Commit();
  // After Commit the file is byte for byte as written above, so the refused writes added nothing.
  EXPECT_EQ(ReadAll(File("names.ini")),
            "[S]\r\nb=1\r\n; not=a value\r\n  A = 2\r\n[Other]\r\nc=3\r\n");

  UserRegistryKey key("Software\\Norvek\\Vantrope");
  key.WriteString(Section(), "Zeta", "z");
  key.WriteInteger(Section(), "Alpha", 1);
  std::vector<std::string> names = key.ValueNames(Section());
  // Sorted, because the test doesn't depend on the order the registry lists names in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta"}));
  // A section that is missing gives an empty list.
  EXPECT_EQ(key.ValueNames(Section() + "\\Missing"), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
