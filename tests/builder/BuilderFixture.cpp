// The builder tests' shared set-up: the fake editor, a host client and the exported file functions.
#include "tests/builder/BuilderFixture.h"

#include "platform/CallingConvention.h"

namespace qv::test {

std::set<std::string> existingFiles;
std::vector<std::string> fileLog;
std::set<std::string> refusedFiles;
Creation creation = Creation::Creates;

}  // namespace qv::test

using qv::test::Creation;
using qv::test::creation;
using qv::test::existingFiles;
using qv::test::fileLog;
using qv::test::refusedFiles;

extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFS_FileExists(const char* fileName) {
  fileLog.push_back(std::string("exists ") + fileName);
  return existingFiles.count(fileName) != 0 ? 0x7F01 : 0x7F00;  // only the low byte counts
}
extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFSCreateFile(const char* fileName, const char* kind,
                                                             const char* extra) {
  fileLog.push_back(std::string("create ") + fileName + " " + kind + " [" + extra + "]");
  if (creation == Creation::TakenMeanwhile) existingFiles.insert(fileName);  // by another run
  if (creation != Creation::Creates || !existingFiles.insert(fileName).second) {
    refusedFiles.insert(fileName);
    return 0x100;
  }
  return 0x201;  // only the low byte counts
}
