// The stand-in host client: the interfaces the module talks to and the documents it opens.
#include "host/client/HostClient.h"

#include <cstring>

#include "runtime/InterfaceRef.h"

namespace qvhost {

namespace {
// Answers QueryInterface for an object that offers exactly one interface besides IUnknown.
template <class Interface>
int32_t QueryOne(Interface* self, const GUID& iid, const GUID& own, void** object) {
  // A null out-pointer can receive nothing, so the query fails at once, before anything is written
  // and before any reference is taken.
  if (object == nullptr) return qv::E_NOINTERFACE;
  // The object has a single interface table, so IUnknown and its own interface are answered with
  // the same pointer, and each success adds one reference to the host-held count.
  if (iid == qv::IID_IUnknown || iid == own) {
    *object = self;
    self->AddRef();
    return qv::S_OK;
  }
  *object = nullptr;
  // On a miss the out-pointer is cleared, so the caller never keeps a stale value.
  return qv::E_NOINTERFACE;
}
}  // namespace

int32_t QV_STDCALL HostView::QueryInterface(const GUID& iid, void** object) {
  // The view offers nothing beyond IUnknown, so its "own" interface is IUnknown itself and only
  // that IID succeeds.
  return QueryOne<IUnknown>(this, iid, qv::IID_IUnknown, object);
}

int32_t QV_STDCALL HostDocument::QueryInterface(const GUID& iid, void** object) {
  return QueryOne<IServerDocument>(this, iid, qv::IID_IServerDocument, object);
}

void QV_STDCALL HostDocument::GetView(int32_t index, IUnknown** result) {
  // Only index 0 yields the document's one view; every other index stores null.
  qv::StoreInterface<IUnknown>(result, index == 0 ? &view_ : nullptr);
}

int32_t QV_STDCALL HostClient::QueryInterface(const GUID& iid, void** object) {
  if (object == nullptr) return qv::E_NOINTERFACE;
  // The two interfaces are separate base sub-objects, so each static_cast yields the pointer for
  // the interface asked for; IUnknown is answered through the IClient base.
  if (iid == qv::IID_IUnknown || iid == qv::IID_IClient) {
    *object = static_cast<IClient*>(this);
  } else if (iid == qv::IID_IProcessRunner) {
    *object = static_cast<IProcessRunner*>(this);
  } else {
    *object = nullptr;
    return qv::E_NOINTERFACE;
  }
  // One reference is added, on the shared count, only after an IID matched.
  AddRef();
  return qv::S_OK;
}

void QV_STDCALL HostClient::GetHelpPopupContext(int32_t, const char*, IUnknown** result) {
  qv::StoreInterface<IUnknown>(result, nullptr);
}

const char* QV_STDCALL HostClient::ServerFileForTarget(const char*) {
  // The literal has static storage, so the returned pointer stays valid after the call.
  return "";
}

void QV_STDCALL HostClient::OpenDocument(const char* kind, const char* fileName,
                                         IServerDocument** result) {
  std::string k = kind != nullptr ? kind : "";
  std::string f = fileName != nullptr ? fileName : "";
  uint32_t editorDocument = 0;
  // With no OpenDocument service, or when it fails, no document is recorded and the result gets
  // null.
  if (!services_.OpenDocument || !services_.OpenDocument(k, f, editorDocument)) {
    qv::StoreInterface<IServerDocument>(result, nullptr);
    return;
  }
  // The client keeps ownership in documents_; each document lives on the heap, so the pointer
  // handed out stays valid when the vector grows.
  documents_.push_back(std::make_unique<HostDocument>(k, f, editorDocument));
  qv::StoreInterface<IServerDocument>(result, documents_.back().get());
}

int32_t QV_STDCALL HostClient::RunProcess(const char* name, char* parameters, int32_t size,
                                          IUnknown* context) {
  std::string n = name != nullptr ? name : "";
  std::string p;
  if (parameters != nullptr && size > 0)
    p.assign(parameters, strnlen(parameters, static_cast<std::size_t>(size)));
  // Logged before the service is consulted, so every request appears, even one that then fails.
  ProcessLog.push_back(n + " " + p);
  HostView* view = nullptr;
  // The context is matched by address against each open document's view; any other context leaves
  // view null and the process still runs.
  for (auto& document : documents_)
    if (context == &document->View()) view = &document->View();
  // Without a service every process answers 0, failure.
  if (!services_.RunProcess) return 0;
  return services_.RunProcess(n, p, view) ? 1 : 0;
}

}  // namespace qvhost
