/*
 * Both fakes count references in plain integers that start at 1 and never free themselves, so they
 * live exactly as long as the test's FakeClient, which owns the popup context as a member.
 * GetHelpPopupContext hands out that one member with a reference added. ServerFileForTarget
 * answers through a string kept inside the client. Tests script the public fields first and read
 * the recorded vectors afterwards.
 */
#pragma once
// A host client for tests: answers the window operations with fixed handles, records the help
// popup calls, and maps redirect targets to server module files.
#include <map>
#include <string>
#include <vector>

#include "host/client/ReservedSlots.h"
#include "runtime/RT_ClientServerInterface.h"

namespace qv::test {

class FakeHelpPopupContext final : public qvhost::WithReservedSlots<IHelpPopupContext> {
 public:
  // Only IID_IUnknown is answered; any other iid leaves *object null and returns E_NOINTERFACE.
  int32_t QV_STDCALL QueryInterface(const GUID& iid, void** object) override {
    if (iid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  int32_t QV_STDCALL AddRef() override { return ++refs; }
  // Release only decrements, so a test can compare refs with 1 to check that calls were balanced.
  int32_t QV_STDCALL Release() override { return --refs; }
  void QV_STDCALL PreparePopup() override { ++prepared; }
  int refs = 1;  // the test's own reference
  int prepared = 0;
};

class FakeClient final : public qvhost::WithReservedSlots<IClient> {
 public:
  int32_t QV_STDCALL QueryInterface(const GUID& iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IClient) {
      *object = static_cast<IClient*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  int32_t QV_STDCALL AddRef() override { return ++refs; }
  int32_t QV_STDCALL Release() override { return --refs; }
  void QV_STDCALL NotifyBeforeOpen() override {}
  void QV_STDCALL NotifyAfterOpen(int32_t) override {}
  WindowHandle QV_STDCALL GetHelpOwnerWindow() override { return helpOwner; }
  WindowHandle QV_STDCALL GetDialogOwnerWindow() override { return dialogOwner; }
  // Releases whatever the slot already holds before storing the popup, so the caller's slot must
  // be null or hold a live object. Two calls on one slot leave the popup at 2: first 1 to 2, then
  // released to 1 and added back to 2.
  void QV_STDCALL GetHelpPopupContext(int32_t value, const char* text, IUnknown** result) override {
    popupRequests.push_back({value, text});
    if (*result != nullptr) (*result)->Release();
    popup.AddRef();
    *result = &popup;
  }
  // Always answers no document.
  void QV_STDCALL OpenDocument(const char*, const char*, IServerDocument** result) override {
    *result = nullptr;
  }
  const char* QV_STDCALL ServerFileForTarget(const char* target) override {
    redirectQueries.push_back(target);
    auto it = serverFiles.find(target);
    // An unknown target answers an empty string rather than null.
    answer = it == serverFiles.end() ? std::string() : it->second;
    // The pointer stays valid only until the next call, which overwrites answer.
    return answer.c_str();
  }

  int refs = 1;
  // Fixed nonzero values that tests compare against the owners the code under test passes on.
  WindowHandle helpOwner = reinterpret_cast<WindowHandle>(0x7001);
  WindowHandle dialogOwner = reinterpret_cast<WindowHandle>(0x7002);
  struct PopupRequest {
    int32_t Value;
    std::string Text;
  };
  std::vector<PopupRequest> popupRequests;
  FakeHelpPopupContext popup;
  std::map<std::string, std::string> serverFiles;  // redirect target -> module file
  std::vector<std::string> redirectQueries;

 private:
  std::string answer;
};

}  // namespace qv::test
