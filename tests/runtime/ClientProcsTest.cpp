// Tests of client access: no client functions exported, no client, no process runner.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "host/client/HostClient.h"
#include "runtime/ClientProcs.h"
#include "runtime/RT_ServerImplementation.h"

namespace qv {
namespace {

// This test program exports no client API function, like a host that offers none.
TEST(ClientAccess, AHostThatExportsNothingLeavesEveryEntryNone) {
  // The current client is shared by every test, so each test sets it first and puts it back
  // afterwards.
  SetCurrentClient(nullptr);
  StartClientAccess();
  // Binding a second time must leave every entry still null.
  StartClientAccess();  // binding again gives the same table
  for (std::size_t i = 0; i < ClientApiNames.size(); ++i)
    EXPECT_EQ(ClientApi().Entries[i], nullptr) << ClientApiNames[i];
  EXPECT_EQ(ClientApiNames.front(), "ClientApi_GetCurrentUserID");
  EXPECT_EQ(ClientApiNames.back(), "ClientAPI_ConvertFileNameToExeFileName");
  EXPECT_FALSE(CurrentClient());
  // A non-null marker value, so the check below can see that GetClientInterface leaves its
  // out-parameter untouched when there is no client.
  IClient* untouched = reinterpret_cast<IClient*>(0x1234);
  GetClientInterface(&untouched);
  EXPECT_EQ(untouched, reinterpret_cast<IClient*>(0x1234));
}

TEST(ClientAccess, WithoutAClientProcessesFailAndDialogsHaveNoOwner) {
  SetCurrentClient(nullptr);
  char buffer[8] = "A=1";
  // With no client, RunProcess returns false and the buffer keeps its text.
  EXPECT_FALSE(RunProcess("PCB:Zoom", buffer, sizeof buffer, nullptr));
  EXPECT_STREQ(buffer, "A=1");
  EXPECT_EQ(GetClientWindow(), nullptr);
}

TEST(ClientAccess, RunProcessPassesNameBufferSizeAndContext) {
  struct Seen {
    std::string name, parameters;
    qvhost::HostView* view = nullptr;
  } seen;
  qvhost::HostServices services;
  services.OpenDocument = [](const std::string&, const std::string&, uint32_t& doc) {
    doc = 5;
    return true;
  };
  services.RunProcess = [&](const std::string& n, const std::string& p, qvhost::HostView* v) {
    seen = {n, p, v};
    // The runner succeeds only for "PCB:Zoom", so the second call below must return false.
    return n == "PCB:Zoom";
  };
  qvhost::HostClient client(services);
  SetCurrentClient(&client);
  IServerDocument* document = nullptr;
  client.OpenDocument("PCBLib", "lib.PcbLib", &document);
  ASSERT_NE(document, nullptr);
  IUnknown* view = nullptr;
  document->GetView(0, &view);
  std::array<char, 4096> buffer{};
  std::strcpy(buffer.data(), "Action=All");
  EXPECT_TRUE(RunProcess("PCB:Zoom", buffer.data(), 4096, view));
  EXPECT_EQ(seen.name, "PCB:Zoom");
  EXPECT_EQ(seen.parameters, "Action=All");
  EXPECT_EQ(seen.view, view);
  EXPECT_FALSE(RunProcess("PCB:FirstComponent", buffer.data(), 4096, view));
  // No references are left held after the calls have finished.
  EXPECT_EQ(client.References(), 0);  // every reference taken during the call was given back
  view->Release();
  document->Release();
  SetCurrentClient(nullptr);
}

TEST(ClientAccess, AClientWithoutProcessRunnerRaises) {
  // A stack object whose QueryInterface refuses every interface; AddRef and Release return 1 and
  // never free it.
  struct NoRunner : IUnknown {
    int32_t QV_STDCALL QueryInterface(const GUID&, void** o) override {
      *o = nullptr;
      return E_NOINTERFACE;
    }
    int32_t QV_STDCALL AddRef() override { return 1; }
    int32_t QV_STDCALL Release() override { return 1; }
  } noRunner;
  SetCurrentClient(reinterpret_cast<IClient*>(&noRunner));
  char buffer[4] = "";
  // A client that can't supply the process runner makes RunProcess throw std::runtime_error.
  EXPECT_THROW(RunProcess("PCB:Zoom", buffer, 4, nullptr), std::runtime_error);
  SetCurrentClient(nullptr);
}

}  // namespace
}  // namespace qv
