// The file system binding against functions that this test program exports as the host would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bindings/VFSAPI.h"
#include "platform/CallingConvention.h"

namespace {
// What the exported functions below return, set by each case.
int32_t existsAnswer = 0;
int32_t createAnswer = 1;
// The arguments each exported function received, in call order.
std::vector<std::string> existsAsked;
struct CreateCall {
  std::string Name, Kind;
  const char* Extra;
};
std::vector<CreateCall> created;
}  // namespace

// Exported under the binding's own names, so BindVfsApi finds them in this program. Inside
// namespace qv, the same names resolve to the binding's wrappers instead.
extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFS_FileExists(const char* fileName) {
  existsAsked.emplace_back(fileName);
  return existsAnswer;
}

extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFSCreateFile(const char* fileName, const char* kind,
                                                             const char* extra) {
  // Extra keeps the pointer only, which is valid here because the wrapper passes a literal.
  created.push_back({fileName, kind, extra});
  return createAnswer;
}

namespace qv {
namespace {

class VfsApiTest : public ::testing::Test {
 protected:
  // Every test starts from fresh answers and logs and with the binding bound, and TearDown unbinds
  // it again.
  void SetUp() override {
    existsAnswer = 0;
    createAnswer = 1;
    existsAsked.clear();
    created.clear();
    BindVfsApi();
  }
  void TearDown() override { UnbindVfsApi(); }
};

TEST_F(VfsApiTest, BindsTheExportedNamesOnly) {
  std::size_t bound = 0;
  for (std::size_t i = 0; i < VfsApiNames.size(); ++i) bound += VfsApiEntry(i) != nullptr;
  // Only two of the names are exported here, so every other entry must stay null.
  EXPECT_EQ(bound, 2u);
}

TEST_F(VfsApiTest, FileExistsTakesOnlyTheLowByte) {
  const struct {
    int32_t Answer;
    bool Exists;
  } cases[] = {{0, false}, {1, true}, {0x100, false}, {0x1FF, true}, {-256, false}, {-1, true}};
  for (const auto& c : cases) {
    existsAnswer = c.Answer;
    EXPECT_EQ(VFSAPI_VFS_FileExists("C:\\Boards\\A.PcbLib"), c.Exists) << c.Answer;
  }
  EXPECT_EQ(existsAsked.back(), "C:\\Boards\\A.PcbLib");
}

TEST_F(VfsApiTest, CreateFilePassesAnEmptyThirdTextAsAnEmptyString) {
  VFSAPI_VFSCreateFile("/tmp/a.PcbLib", "PCBLib", "");
  // A null third text must reach the host as an empty string, just like an explicit "".
  VFSAPI_VFSCreateFile("/tmp/b.PcbLib", "PCBLib", nullptr);
  ASSERT_EQ(created.size(), 2u);
  for (const CreateCall& c : created) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Kind, "PCBLib");
    ASSERT_NE(c.Extra, nullptr);
    EXPECT_STREQ(c.Extra, "");
  }
  EXPECT_EQ(created[0].Name, "/tmp/a.PcbLib");
}

TEST_F(VfsApiTest, CreateFileSaysWhetherTheHostCreatedTheFileByTheLowByte) {
  const struct {
    int32_t Answer;
    bool Created;
  } cases[] = {{1, true}, {0, false}, {77, true}, {0x100, false}, {-256, false}, {-1, true}};
  for (const auto& c : cases) {
    createAnswer = c.Answer;
    EXPECT_EQ(VFSAPI_VFSCreateFile("/tmp/a.PcbLib", "PCBLib", ""), c.Created) << c.Answer;
  }
}

// Once unbound, the wrappers answer false although existsAnswer is 1, and the exports are never
// reached.
TEST_F(VfsApiTest, AfterUnbindingBothWrappersBehaveUnbound) {
  UnbindVfsApi();
  existsAnswer = 1;
  EXPECT_FALSE(VFSAPI_VFS_FileExists("x"));
  EXPECT_FALSE(VFSAPI_VFSCreateFile("x", "PCBLib", ""));
  EXPECT_TRUE(existsAsked.empty());
  EXPECT_TRUE(created.empty());
  for (std::size_t i = 0; i < VfsApiNames.size(); ++i)
    EXPECT_EQ(VfsApiEntry(i), nullptr) << VfsApiNames[i];
}

}  // namespace
}  // namespace qv
