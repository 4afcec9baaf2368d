// The server module "Quorvel" and the list of the library's units.
#include "QuorvelModule.h"

#include <array>

#include "bindings/PCBProcs.h"
#include "bindings/VFSAPI.h"
#include "builder/Upcblib.h"
#include "runtime/Boundary.h"
#include "runtime/ClientProcs.h"
#include "services/Rt_RecentExpressions.h"
#include "services/Rt_forms.h"
#include "ui/DrawingBuffer.h"

namespace qv {

// The module-wide recent-expressions list lives in the services above the runtime: the module
// supplies its creation as the last construction step, and its writing as the first step of
// destruction.
TQuorvelServerModule::TQuorvelServerModule(IClient* client)
    : TServerModule(client, "Quorvel", {&CreateRecentExpressions, &FreeRecentExpressions}) {
  Construct();
}

IServerDocument* TQuorvelServerModule::NewDocumentObject(int32_t, int32_t) {
  return nullptr;
}

void TQuorvelServerModule::RegisterCommands() {
  CommandLauncherObject()->RegisterCommand("BuildPCBLibrary", &LaunchBuildPCBLibrary, nullptr);
}

namespace {
constexpr std::array units{
    LibraryUnit{"drawing buffer", &ui::StartProcessDrawingBuffer, &ui::StopDrawingBuffer},
    LibraryUnit{"form hooks", &InstallFormHooks, &RemoveFormHooks},
    LibraryUnit{"client access", &StartClientAccess, nullptr},
    LibraryUnit{"PcbApi binding", &BindPcbApi, nullptr},
    LibraryUnit{"VFSAPI binding", &BindVfsApi, &UnbindVfsApi},
};
}  // namespace

std::span<const LibraryUnit> LibraryUnits() {
  return units;
}

void StartLibraryUnits() {
  for (const LibraryUnit& unit : units) GuardBoundary(unit.Name, unit.Start);
}

void StopLibraryUnits() {
  for (auto it = units.rbegin(); it != units.rend(); ++it)
    if (it->Stop != nullptr) GuardBoundary(it->Name, it->Stop);
}

}  // namespace qv
