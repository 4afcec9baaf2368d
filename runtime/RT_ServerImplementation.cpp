// The command launcher, process control, interface lists and the server module base.
#include "runtime/RT_ServerImplementation.h"

#include <stdexcept>
#include <string>

#include "platform/Module.h"
#include "platform/Text.h"
#include "runtime/Boundary.h"
#include "ui/Application.h"
#include "ui/MessageQueue.h"

namespace qv {

namespace {
// Neither reference is counted: the host client outlives the module, and the module clears its own
// entry when it is destroyed.
IClient* currentClient = nullptr;
// Set by TServerModule::Construct and cleared by its destructor.
IServerModule* currentServerModule = nullptr;
}  // namespace

InterfaceRef<IClient> CurrentClient() {
  // Wraps the stored pointer; this holds null until a client has been set.
  return InterfaceRef<IClient>(currentClient);
}
InterfaceRef<IServerModule> CurrentServerModule() {
  return InterfaceRef<IServerModule>(currentServerModule);
}
void SetCurrentClient(IClient* client) {
  currentClient = client;
}
void SetCurrentServerModule(IServerModule* module) {
  currentServerModule = module;
}

// ---- TCommandLauncher ----

bool TCommandLauncher::NameLess::operator()(const std::string& a, const std::string& b) const {
  // Case-insensitive ordering, so "Open" and "open" are one key: lookups match in any case.
  return platform::CompareTextIgnoreCase(a, b) < 0;
}

void TCommandLauncher::RegisterCommand(std::string_view name, TLaunchProc launch,
                                       TStateProc state) {
  auto handler = std::make_unique<TCommandHandler>();
  handler->LaunchProc = launch;
  handler->StateProc = state;
  // The first registration of a name in any letter case wins; the map owns the handler.
  Commands.try_emplace(std::string(name), std::move(handler));  // a duplicate is ignored
}

TLaunchProc TCommandLauncher::FindLaunchProc(std::string_view name) const {
  auto it = Commands.find(std::string(name));
  // Unknown names give null, which callers treat as no command.
  return it == Commands.end() ? nullptr : it->second->LaunchProc;
}

TStateProc TCommandLauncher::FindStateProc(std::string_view name) const {
  auto it = Commands.find(std::string(name));
  return it == Commands.end() ? nullptr : it->second->StateProc;
}

int32_t QV_STDCALL TCommandLauncher::LaunchCommand(const char* name, char* parameters,
                                                   int32_t /*ignored*/, IUnknown* context) {
  return GuardBoundary("LaunchCommand", int32_t{0}, [&]() -> int32_t {
    InterfaceRef<IUnknown> holdContext(context);
    // A null name is looked up as the empty string.
    std::string_view n = name != nullptr ? std::string_view(name) : std::string_view();
    TLaunchProc proc = FindLaunchProc(n);
    // Unknown command answers 0, the same value passed to GuardBoundary as its fallback.
    if (proc == nullptr) return 0;
    return proc(context, parameters);
  });
}

void QV_STDCALL TCommandLauncher::GetCommandState(const char* name, char* parameters,
                                                  IUnknown* context, int32_t* a, int32_t* b,
                                                  int32_t* c, uint8_t* d, uint8_t* e) {
  GuardBoundary("GetCommandState", [&] {
    // Defaults go in first so that an unknown name, or a proc that sets only some outputs, still
    // leaves each non-null output defined.
    if (a != nullptr) *a = -1;
    if (b != nullptr) *b = 0;
    if (c != nullptr) *c = -1;
    if (d != nullptr) *d = 0;
    if (e != nullptr) *e = 0;
    std::string_view n = name != nullptr ? std::string_view(name) : std::string_view();
    if (TStateProc proc = FindStateProc(n)) proc(context, parameters, a, b, c, d, e);
  });
}

// ---- TProcessControl ----

// The counter has no bounds: past either end it wraps as 32-bit two's complement.
void QV_STDCALL TProcessControl::EndProcess(IUnknown*, int32_t) {
  // Done in uint32_t so the wrap is defined: INT32_MIN - 1 gives INT32_MAX with no signed
  // overflow.
  NestingLevel = static_cast<int32_t>(static_cast<uint32_t>(NestingLevel) - 1u);
}
void QV_STDCALL TProcessControl::BeginProcess(IUnknown*, int32_t) {
  NestingLevel = static_cast<int32_t>(static_cast<uint32_t>(NestingLevel) + 1u);
}

// ---- TInterfaceList ----

template <class T>
bool TInterfaceList<T>::Remove(T* item) {
  // Declared before the lock so it is destroyed after it; any code the Release runs, such as the
  // item's destruction, runs outside the list's mutex.
  InterfaceRef<T> removed;  // released after the lock is dropped
  std::lock_guard lock(mutex_);
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->Get() == item) {
      removed = std::move(*it);
      // erase invalidates the iterator, hence the immediate return; only the first match is
      // removed.
      items_.erase(it);
      return true;
    }
  }
  return false;
}

// Hands out a new counted reference to the item, taken under the lock.
template <class T>
InterfaceRef<T> TInterfaceList<T>::At(int32_t index) const {
  std::lock_guard lock(mutex_);
  // Out-of-range indexes throw ListIndexError; the callers' guards turn that into the null result
  // they stored first.
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) throw ListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

// The members are defined in this file, so only these two element types can be used.
template class TInterfaceList<IServerDocument>;
template class TInterfaceList<IUnknown>;

// ---- TServerModule ----

TServerModule::TServerModule(IClient* client, std::string_view name, ModuleWideState state)
    : Client(client), ModuleName(name), state_(state) {}

void TServerModule::Construct() {
  // The steps may take and drop counted references to the module (CurrentServerModule hands out
  // one); hold one of its own until they are done, so that the count never falls to 0 and frees it.
  ++refCount_;
  // Example: the count goes from 0 to 1; a CurrentServerModule wrapper lifts it to 2 and drops it
  // to 1; DropHold then returns it to 0 without calling Release, so nothing is deleted.
  struct DropHold {
    int32_t& count;
    ~DropHold() { --count; }
  } dropHold{refCount_};
  // The module is made current before the overridable steps run, so they already find it and the
  // client.
  SetCurrentClient(Client);
  SetCurrentServerModule(this);
  // The launcher exists before RegisterCommands runs, and the module-wide Create hook runs last.
  CreateCommandLauncher();
  ProcessControl = std::make_unique<TProcessControl>();
  RegisterCommands();
  if (state_.Create != nullptr) state_.Create();
}

TServerModule::~TServerModule() {
  if (state_.Free != nullptr) state_.Free();  // e.g. writes the history; never raises
  // All of these are released while the module is still current; it stops being current only at
  // the end.
  AuxiliaryItems.Clear();
  CommandLauncher.reset();
  Documents.Clear();
  ProcessControl.reset();
  SetCurrentServerModule(nullptr);
}

int32_t QV_STDCALL TServerModule::QueryInterface(const GUID& iid, void** object) {
  // A null out-pointer gets E_NOINTERFACE with nothing written.
  if (object == nullptr) return E_NOINTERFACE;
  if (iid == IID_IUnknown || iid == IID_IServerModule) {
    *object = static_cast<IServerModule*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

int32_t QV_STDCALL TServerModule::AddRef() {
  return ++refCount_;
}

int32_t QV_STDCALL TServerModule::Release() {
  // The last Release deletes the module inside the guard, so an exception during destruction is
  // reported rather than passed to the host.
  int32_t left = --refCount_;
  if (left == 0) {
    GuardBoundary("Release", [&] { delete this; });
  }
  return left;
}

void QV_STDCALL TServerModule::ProcessIdle() {
  GuardBoundary("ProcessIdle", [&] { DoProcessIdle(); });
}
void QV_STDCALL TServerModule::AcceptHostInterface(IUnknown* host) {
  GuardBoundary("AcceptHostInterface", [&] { DoAcceptHostInterface(host); });
}
void QV_STDCALL TServerModule::CreateServerDocument(int32_t a, int32_t b,
                                                    IServerDocument** result) {
  GuardBoundary("CreateServerDocument", [&] {
    // Null first, so that if creation throws the host's variable holds none.
    StoreInterface<IServerDocument>(result, nullptr);
    IServerDocument* document = DoCreateServerDocument(a, b);
    StoreInterface(result, document);
  });
}
void QV_STDCALL TServerModule::DestroyServerDocument(IServerDocument* document) {
  GuardBoundary("DestroyServerDocument", [&] { DoDestroyServerDocument(document); });
}
void QV_STDCALL TServerModule::GetClient(IClient** result) {
  GuardBoundary("GetClient", [&] { StoreInterface(result, Client); });
}
void QV_STDCALL TServerModule::GetCommandLauncher(ICommandLauncher** result) {
  GuardBoundary("GetCommandLauncher",
                [&] { StoreInterface<ICommandLauncher>(result, CommandLauncher.get()); });
}
int32_t QV_STDCALL TServerModule::GetDocumentCount() {
  // Answers 0 when counting throws.
  return GuardBoundary("GetDocumentCount", int32_t{0}, [&] { return Documents.Count(); });
}
void QV_STDCALL TServerModule::GetDocument(int32_t index, IServerDocument** result) {
  GuardBoundary("GetDocument", [&] {
    StoreInterface<IServerDocument>(result, nullptr);  // an index outside the list answers none
    StoreInterface(result, Documents.At(index).Get());
  });
}
InstanceHandle QV_STDCALL TServerModule::GetInstanceHandle() {
  // The handle of this module, not of the host executable.
  return platform::ThisModule();
}
const char* QV_STDCALL TServerModule::GetModuleName() {
  return ModuleName.c_str();
}
void QV_STDCALL TServerModule::GetProcessControl(IProcessControl** result) {
  GuardBoundary("GetProcessControl",
                [&] { StoreInterface<IProcessControl>(result, ProcessControl.get()); });
}
int32_t QV_STDCALL TServerModule::GetAuxiliaryCount() {
  return GuardBoundary("GetAuxiliaryCount", int32_t{0}, [&] { return AuxiliaryItems.Count(); });
}
void QV_STDCALL TServerModule::GetAuxiliaryItem(int32_t index, IUnknown** result) {
  GuardBoundary("GetAuxiliaryItem", [&] {
    StoreInterface<IUnknown>(result, nullptr);  // an index outside the list answers none
    StoreInterface(result, AuxiliaryItems.At(index).Get());
  });
}
int32_t QV_STDCALL TServerModule::GetModuleValue() {
  return GuardBoundary("GetModuleValue", int32_t{0}, [&] { return DoGetModuleValue(); });
}

void TServerModule::DoProcessIdle() {
  // A message already waiting makes the idle processing's final wait return at once, so the host's
  // loop is never held up while input is pending.
  if (ui::PeekMessage()) ui::PostMessage(ui::Application().Handle(), ui::WM_USER, 0, 0);
  ui::Application().Idle();
}

IServerDocument* TServerModule::DoCreateServerDocument(int32_t a, int32_t b) {
  IServerDocument* document = NewDocumentObject(a, b);
  // A null from NewDocumentObject is not listed and reaches the host as none.
  if (document != nullptr) Documents.Add(document);
  return document;
}

void TServerModule::DoDestroyServerDocument(IServerDocument* document) {
  Documents.Remove(document);
}

// The default hooks: no host interface is kept, no commands are registered, and the module value
// is 0.
void TServerModule::DoAcceptHostInterface(IUnknown*) {}
void TServerModule::RegisterCommands() {}
void TServerModule::CreateCommandLauncher() {
  // The default launcher starts with no commands; RegisterCommands fills it.
  CommandLauncher = std::make_unique<TCommandLauncher>();
}
int32_t TServerModule::DoGetModuleValue() {
  // Also what GetModuleValue's guard answers on failure.
  return 0;
}

}  // namespace qv
