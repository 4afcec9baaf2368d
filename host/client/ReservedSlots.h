#pragma once
// The host interfaces with their reserved operations filled in. A host object must fill every slot
// of an interface's table, also those of operations that the module never calls; WithReservedSlots
// answers each of those with nothing, once for every host of the interface (the stand-in host and
// the tests' fake clients), so that a host class derives from it and writes only the operations in
// use. It adds no virtual function and no data: every operation keeps the slot the interface gives
// it.
#include "runtime/RT_ClientServerInterface.h"

namespace qvhost {

template <class Interface>
class WithReservedSlots;

// The specialization for an interface whose reserved operations `slots` lists by number.
// clang-format off
#define QVHOST_RESERVED(n) void QV_STDCALL Reserved##n() override {}
#define QVHOST_WITH_RESERVED_SLOTS(Interface, slots)      \
  template <>                                             \
  class WithReservedSlots<Interface> : public Interface { \
   public:                                                \
    slots(QVHOST_RESERVED)                                \
                                                          \
   protected:                                             \
    ~WithReservedSlots() = default;                       \
  };

// The reserved operations of each interface, by their numbers in the interface.
#define QVHOST_CLIENT_SLOTS(X) X(2) X(3) X(4) X(6) X(8) X(9) X(10) X(11) X(12) X(14) X(16) X(17) \
    X(18) X(19) X(20) X(21) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) \
    X(34) X(35) X(36)
#define QVHOST_DOCUMENT_SLOTS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) \
    X(13) X(14) X(15) X(16)
#define QVHOST_HELP_POPUP_SLOTS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)
#define QVHOST_PROCESS_RUNNER_SLOTS(X) X(1)
// clang-format on

QVHOST_WITH_RESERVED_SLOTS(qv::IClient, QVHOST_CLIENT_SLOTS)
QVHOST_WITH_RESERVED_SLOTS(qv::IServerDocument, QVHOST_DOCUMENT_SLOTS)
QVHOST_WITH_RESERVED_SLOTS(qv::IHelpPopupContext, QVHOST_HELP_POPUP_SLOTS)
QVHOST_WITH_RESERVED_SLOTS(qv::IProcessRunner, QVHOST_PROCESS_RUNNER_SLOTS)

#undef QVHOST_PROCESS_RUNNER_SLOTS
#undef QVHOST_HELP_POPUP_SLOTS
#undef QVHOST_DOCUMENT_SLOTS
#undef QVHOST_CLIENT_SLOTS
#undef QVHOST_WITH_RESERVED_SLOTS
#undef QVHOST_RESERVED

}  // namespace qvhost
