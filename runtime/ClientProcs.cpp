// The host client's exported functions, bound at load, and the services built on them.
#include "runtime/ClientProcs.h"

#include <stdexcept>
#include <string>

#include "platform/System.h"
#include "runtime/InterfaceRef.h"
#include "runtime/RT_ServerImplementation.h"

namespace qv {

namespace {
// Module-wide table that only BindClientApi fills; ClientApi hands out a read-only view of it to
// the rest of the module.
ClientApiTable clientApi;
}  // namespace

const ClientApiTable& ClientApi() {
  return clientApi;
}

platform::ModuleHandle GetHostModuleHandle() {
  return platform::HostModule();
}

void BindClientApi() {
  clientApi.Bind(GetHostModuleHandle(), ClientApiNames);
}

void GetClientInterface(IClient** client) {
  // The slot is found by the name's position in ClientApiNames; when the host does not export the
  // name, Get yields null and the caller's variable is left as it was.
  auto f = clientApi.Get<ClientAPI_GetClientInterface_Proc>(
      ClientApiNames.IndexOf("ClientAPI_GetClientInterface"));
  if (f != nullptr) f(client);
}

void StartClientAccess() {
  BindClientApi();
  // Starts null so that, when the host exports no such function, null becomes the current client
  // and the Release is skipped.
  IClient* temporary = nullptr;
  GetClientInterface(&temporary);
  // The current client is not counted; the temporary's own reference is given back at once.
  SetCurrentClient(temporary);
  if (temporary != nullptr) temporary->Release();
}

bool RunProcess(std::string_view name, char* parameters, int32_t size, IUnknown* context) {
  InterfaceRef<IUnknown> holdContext(context);
  InterfaceRef<IClient> client = CurrentClient();
  if (!client) return false;
  auto runner = InterfaceRef<IProcessRunner>::Query(client.Get(), IID_IProcessRunner);
  // A client that lacks IProcessRunner is an error, while having no client at all only answers
  // false.
  if (!runner) throw std::runtime_error("Interface not supported");
  // Copied so that the name passed to the host is zero-terminated, which a string_view need not
  // be.
  std::string n(name);
  return runner->RunProcess(n.c_str(), parameters, size, context) != 0;
}

WindowHandle GetClientWindow() {
  InterfaceRef<IClient> client = CurrentClient();
  return client ? client->GetDialogOwnerWindow() : nullptr;
}

bool IsWindowsXPOrLater() {
  platform::OsVersion v = platform::OperatingSystemVersion();
  // Version 5.1 and later pass: major 5 needs a minor above 0, and any major above 5 passes, so
  // 5.0 and 4.x fail.
  return v.Major > 5 || (v.Major == 5 && v.Minor > 0);
}

}  // namespace qv
