#pragma once
// The help tests share this: a host folder with a Help folder, the module "Quorvel.so" and a host
// client that knows where redirect targets lead, with the help engine's calls recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/HelpEngine.h"
#include "runtime/RT_ServerImplementation.h"
#include "services/Rt_forms.h"
#include "tests/platform/TestFolders.h"
#include "tests/support/FakeClient.h"
#include "ui/BackendHeadless.h"

namespace qv::test {

using platform::HelpCall;
using platform::HelpCommand;

inline const std::string Separator(platform::PathSeparator);

// A host folder with a Help folder, the module "Quorvel.so" and a host client that knows where
// redirect targets lead.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::headless::Reset();
    std::filesystem::create_directory(folder.Path() / "Help");
    SetHelpLocation(HelpLocation{folder.Path().string() + Separator, "/opt/qv/Quorvel.so"});
    SetCurrentClient(&client);
    platform::RecordedHelpCalls().clear();
  }
  void TearDown() override {
    SetCurrentClient(nullptr);
    SetHelpLocation(std::nullopt);
    platform::RecordedHelpCalls().clear();
    ui::headless::Reset();
  }
  std::string HelpPath(std::string_view name) const {
    return (folder.Path() / "Help" / std::string(name)).string();
  }
  void Write(std::string_view name, std::string_view text) const {
    std::ofstream(HelpPath(name), std::ios::binary) << text;
  }
  const std::vector<HelpCall>& Calls() const { return platform::RecordedHelpCalls(); }

  test::TempFolder folder;
  test::FakeClient client;
};

}  // namespace qv::test
