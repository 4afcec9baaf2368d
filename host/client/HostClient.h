#pragma once
// The stand-in host client: the IClient and IProcessRunner that the module talks to, and the
// documents it hands out. Objects here are counted but owned by the host, which outlives the
// module.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/client/ReservedSlots.h"
#include "runtime/RT_ClientServerInterface.h"

namespace qvhost {

using qv::GUID;
using qv::IClient;
using qv::IProcessRunner;
using qv::IServerDocument;
using qv::IUnknown;

// A reference count for objects whose lifetime the host controls: counting is real (so tests can
// see leaks) but reaching zero frees nothing.
class HostRefCount {
 public:
  int32_t Add() { return ++count_; }
  int32_t Drop() { return --count_; }
  int32_t Count() const { return count_; }

 private:
  std::atomic<int32_t> count_{0};
};

// The view that a document hands out as the context of processes run on it.
class HostView final : public IUnknown {
 public:
  explicit HostView(uint32_t document) : Document(document) {}
  int32_t QV_STDCALL QueryInterface(const GUID& iid, void** object) override;
  int32_t QV_STDCALL AddRef() override { return refs_.Add(); }
  int32_t QV_STDCALL Release() override { return refs_.Drop(); }
  int32_t References() const { return refs_.Count(); }

  const uint32_t Document;  // the editor's document this view shows

 private:
  HostRefCount refs_;
};

class HostDocument final : public WithReservedSlots<IServerDocument> {
 public:
  HostDocument(std::string kind, std::string fileName, uint32_t editorDocument)
      : Kind(std::move(kind)), FileName(std::move(fileName)), view_(editorDocument) {}

  int32_t QV_STDCALL QueryInterface(const GUID& iid, void** object) override;
  int32_t QV_STDCALL AddRef() override { return refs_.Add(); }
  int32_t QV_STDCALL Release() override { return refs_.Drop(); }
  // Operation 17: the document's view with index 0; none for other indexes.
  void QV_STDCALL GetView(int32_t index, IUnknown** result) override;

  int32_t References() const { return refs_.Count(); }
  HostView& View() { return view_; }

  const std::string Kind;
  const std::string FileName;

 private:
  HostRefCount refs_;
  HostView view_;
};

// What the host does when the module asks it to open a document or run a process. The first form
// of the host only records; the editor-backed host fills these in.
struct HostServices {
  // Opens `fileName` as a document of `kind`; returns the editor's document id, or nothing.
  std::function<bool(const std::string& kind, const std::string& fileName, uint32_t& document)>
      OpenDocument;
  // Runs a process on the document behind `view` (may be none); true for success.
  std::function<bool(const std::string& name, const std::string& parameters, HostView* view)>
      RunProcess;
};

class HostClient final : public WithReservedSlots<IClient>,
                         public WithReservedSlots<IProcessRunner> {
 public:
  explicit HostClient(HostServices services = {}) : services_(std::move(services)) {}

  // IUnknown (shared by both interfaces)
  int32_t QV_STDCALL QueryInterface(const GUID& iid, void** object) override;
  int32_t QV_STDCALL AddRef() override { return refs_.Add(); }
  int32_t QV_STDCALL Release() override { return refs_.Drop(); }

  // IClient
  void QV_STDCALL NotifyBeforeOpen() override { ++BeforeOpenCount; }
  void QV_STDCALL NotifyAfterOpen(int32_t value) override { AfterOpenValues.push_back(value); }
  qv::WindowHandle QV_STDCALL GetHelpOwnerWindow() override { return nullptr; }
  qv::WindowHandle QV_STDCALL GetDialogOwnerWindow() override { return nullptr; }
  void QV_STDCALL GetHelpPopupContext(int32_t value, const char* text, IUnknown** result) override;
  void QV_STDCALL OpenDocument(const char* kind, const char* fileName,
                               IServerDocument** result) override;
  // Operation 37: the module file serving a help redirect target; the stand-in host knows none.
  const char* QV_STDCALL ServerFileForTarget(const char* target) override;

  // IProcessRunner
  int32_t QV_STDCALL RunProcess(const char* name, char* parameters, int32_t size,
                                IUnknown* context) override;

  int32_t References() const { return refs_.Count(); }
  const std::vector<std::unique_ptr<HostDocument>>& Documents() const { return documents_; }

  int BeforeOpenCount = 0;
  std::vector<int32_t> AfterOpenValues;
  // Every process run, in order, as "NAME parameters".
  std::vector<std::string> ProcessLog;

 private:
  HostRefCount refs_;
  HostServices services_;
  std::vector<std::unique_ptr<HostDocument>> documents_;
};

}  // namespace qvhost
