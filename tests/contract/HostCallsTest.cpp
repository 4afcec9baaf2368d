// The built module as the host reaches it: loaded by file name, its two entries found by their
// plain names, and every entry, every operation of the interfaces it hands out and every bound
// function type called the host's way with the stack pointer measured across each call. On 32-bit
// Windows the standard call convention makes the called function remove its own arguments: a call
// that leaves the stack pointer elsewhere would corrupt the host's stack. There the calls go
// through a small assembly routine that pushes the argument words itself and reports where the
// stack pointer ended; on other targets arguments travel in registers and the calls are plain.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "ContractDeclarations.h"
#include "platform/Guid.h"
#include "platform/MessageLoop.h"
#include "platform/Module.h"
#include "runtime/RT_ClientServerInterface.h"
#include "tests/platform/TestFolders.h"
#include "ui/DrawingBuffer.h"

#if defined(_WIN32) && !defined(_WIN64)
#define QV_MEASURES_THE_STACK 1
// qv_measured_call(function, words, count, result): pushes `count` argument words (words[0]
// last, nearest the return address), calls `function`, stores its EAX in *result and returns the
// stack pointer after the call less the stack pointer before the arguments were pushed: 0 when
// the function removed its arguments itself, -4 * count when it left them (the C convention).
extern "C" __attribute__((naked)) int32_t qv_measured_call(void (*)(), const uint32_t*, int32_t,
                                                           uint32_t*) {
  asm(R"(
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  movl 16(%ebp), %ecx
  movl 12(%ebp), %esi
  movl %esp, %ebx
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *8(%ebp)
  movl 20(%ebp), %ecx
  movl %eax, (%ecx)
  movl %esp, %eax
  subl %ebx, %eax
  leal -8(%ebp), %esp
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");
}
#endif

namespace qv {
namespace {

// What a measured call answered, and by how many bytes it moved the stack pointer.
struct Measured {
  uint64_t Result = 0;  // the return value's bytes; 0 for none
  int32_t StackMoved = 0;
};

// The bytes an argument takes on a 32-bit stack: its size rounded up to whole words.
template <class A>
constexpr std::size_t StackBytes() {
  return (sizeof(A) + 3) / 4 * 4;
}

// Calls `function` with `args` the way the host calls it and measures the stack.
template <class R, class... A>
Measured Call(R(QV_STDCALL* function)(A...), std::type_identity_t<A>... args) {
  Measured measured;
#ifdef QV_MEASURES_THE_STACK
  static_assert(sizeof(std::conditional_t<std::is_void_v<R>, char, R>) <= 4,
                "results come back in EAX");
  constexpr std::size_t bytes = (StackBytes<A>() + ... + 0);
  std::array<uint32_t, bytes / 4 + 1> words{};
  std::size_t at = 0;
  ((std::memcpy(reinterpret_cast<char*>(words.data()) + at, &args, sizeof(A)),
    at += StackBytes<A>()),
   ...);
  uint32_t eax = 0;
  measured.StackMoved = qv_measured_call(reinterpret_cast<void (*)()>(function), words.data(),
                                         static_cast<int32_t>(bytes / 4), &eax);
  if constexpr (!std::is_void_v<R>) measured.Result = eax;
#else
  if constexpr (std::is_void_v<R>) {
    function(args...);
  } else {
    R result = function(args...);
    std::memcpy(&measured.Result, &result, sizeof(R));
  }
#endif
  return measured;
}

// Calls slot `slot` of the interface at `object` with the object first, as a caller that knows
// only the table does.
template <class R, class... A>
Measured CallSlot(void* object, int slot, A... args) {
  using Slot = void (*)();
  const Slot* table = *static_cast<const Slot* const*>(object);
  return Call(reinterpret_cast<R(QV_STDCALL*)(void*, A...)>(table[slot]), object, args...);
}

template <class T>
T ResultAs(const Measured& m) {
  T value{};
  std::memcpy(&value, &m.Result, sizeof(T));
  return value;
}

std::string ModulePath() {
  return std::string(QUORVEL_BIN_DIR) + "/Quorvel" + std::string(platform::LibrarySuffix());
}

// The module writes its per-user files when its server module goes: a store of the test's own.
class BuiltModule : public test::AppDataFixture {
 protected:
  void SetUp() override {
    std::string error;
    library_ = platform::LoadedLibrary::Load(ModulePath(), error);
    ASSERT_NE(library_, nullptr) << ModulePath() << ": " << error;
  }
  void TearDown() override { library_.reset(); }
  platform::SymbolAddress Symbol(const char* name) const { return library_->Symbol(name); }

  std::unique_ptr<platform::LoadedLibrary> library_;
};

using ServerFactoryProc = void(QV_STDCALL*)(void** result, void* client);

TEST_F(BuiltModule, ExportsAreFoundByTheirPlainNamesOnly) {
  EXPECT_NE(Symbol("ServerFactory"), nullptr);
  EXPECT_NE(Symbol("GetGlobalBuffer"), nullptr);
  // The names of the standard call convention, which a host asking by plain name never finds.
  for (const char* decorated : {"_ServerFactory@8", "ServerFactory@8", "_GetGlobalBuffer@4",
                                "GetGlobalBuffer@4", "_ServerFactory", "_GetGlobalBuffer"}) {
    EXPECT_EQ(Symbol(decorated), nullptr) << decorated;
  }
}

TEST_F(BuiltModule, EntriesAndEveryOperationOfTheServerModuleKeepTheStackBalanced) {
  auto factory = reinterpret_cast<ServerFactoryProc>(Symbol("ServerFactory"));
  auto buffer = reinterpret_cast<ui::GetGlobalBufferProc>(Symbol("GetGlobalBuffer"));
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(buffer, nullptr);

  ui::GlobalBufferRecord record{};
  EXPECT_EQ(Call(buffer, &record).StackMoved, 0) << "GetGlobalBuffer";
  EXPECT_NE(record.Pixels, nullptr) << "GetGlobalBuffer filled no record";

  void* module = nullptr;
  EXPECT_EQ(Call(factory, &module, nullptr).StackMoved, 0) << "ServerFactory";
  ASSERT_NE(module, nullptr);

  // Every operation of IServerModule (slot = number + 2), with the interfaces it hands out
  // measured in turn. Results that prove the call reached its operation are checked too.
  std::vector<std::pair<std::string, Measured>> calls;
  auto record_call = [&](std::string name, Measured m) {
    calls.emplace_back(std::move(name), m);
    return m;
  };
  void* found = nullptr;
  record_call("IServerModule::QueryInterface",
              CallSlot<int32_t>(module, 0, &IID_IServerModule, &found));
  EXPECT_EQ(found, module);
  EXPECT_EQ(ResultAs<int32_t>(record_call("IServerModule::AddRef", CallSlot<int32_t>(module, 1))),
            3);
  record_call("IServerModule::Release", CallSlot<int32_t>(module, 2));
  record_call("IServerModule::Release", CallSlot<int32_t>(found, 2));
  // Idle processing ends by waiting for the next message: the host's loop has one waiting.
  platform::PostWakeUpMessage();
  record_call("ProcessIdle", CallSlot<void>(module, 3));
  platform::DispatchWaitingMessages();
  record_call("AcceptHostInterface", CallSlot<void>(module, 4, static_cast<void*>(nullptr)));
  void* document = nullptr;
  record_call("CreateServerDocument", CallSlot<void>(module, 5, int32_t{1}, int32_t{2}, &document));
  EXPECT_EQ(document, nullptr);
  record_call("DestroyServerDocument", CallSlot<void>(module, 6, static_cast<void*>(nullptr)));
  void* client = nullptr;
  record_call("GetClient", CallSlot<void>(module, 7, &client));
  EXPECT_EQ(client, nullptr);
  void* launcher = nullptr;
  record_call("GetCommandLauncher", CallSlot<void>(module, 8, &launcher));
  EXPECT_EQ(ResultAs<int32_t>(record_call("GetDocumentCount", CallSlot<int32_t>(module, 9))), 0);
  document = nullptr;
  record_call("GetDocument", CallSlot<void>(module, 10, int32_t{0}, &document));
  EXPECT_EQ(document, nullptr);
  record_call("GetInstanceHandle", CallSlot<void*>(module, 11));
  EXPECT_STREQ(
      ResultAs<const char*>(record_call("GetModuleName", CallSlot<const char*>(module, 12))),
      "Quorvel");
  void* control = nullptr;
  record_call("GetProcessControl", CallSlot<void>(module, 13, &control));
  EXPECT_EQ(ResultAs<int32_t>(record_call("GetAuxiliaryCount", CallSlot<int32_t>(module, 14))), 0);
  void* item = nullptr;
  record_call("GetAuxiliaryItem", CallSlot<void>(module, 15, int32_t{0}, &item));
  EXPECT_EQ(item, nullptr);
  record_call("GetModuleValue", CallSlot<int32_t>(module, 16));

  // ICommandLauncher: the three counting operations, then its two.
  ASSERT_NE(launcher, nullptr);
  record_call("ICommandLauncher::AddRef", CallSlot<int32_t>(launcher, 1));
  record_call("ICommandLauncher::Release", CallSlot<int32_t>(launcher, 2));
  void* same = nullptr;
  record_call("ICommandLauncher::QueryInterface",
              CallSlot<int32_t>(launcher, 0, &IID_IUnknown, &same));
  if (same != nullptr) record_call("ICommandLauncher::Release", CallSlot<int32_t>(same, 2));
  char parameters[64] = "";
  EXPECT_EQ(ResultAs<int32_t>(record_call(
                "LaunchCommand", CallSlot<int32_t>(launcher, 3, "NoSuchCommand", parameters,
                                                   int32_t{0}, static_cast<void*>(nullptr)))),
            0);
  int32_t a = -1, b = -1, c = -1;
  uint8_t d = 0xEE, e = 0xEE;
  record_call("GetCommandState", CallSlot<void>(launcher, 4, "NoSuchCommand", parameters,
                                                static_cast<void*>(nullptr), &a, &b, &c, &d, &e));
  record_call("ICommandLauncher::Release", CallSlot<int32_t>(launcher, 2));

  // IProcessControl.
  ASSERT_NE(control, nullptr);
  record_call("IProcessControl::AddRef", CallSlot<int32_t>(control, 1));
  record_call("IProcessControl::Release", CallSlot<int32_t>(control, 2));
  same = nullptr;
  record_call("IProcessControl::QueryInterface",
              CallSlot<int32_t>(control, 0, &IID_IUnknown, &same));
  if (same != nullptr) record_call("IProcessControl::Release", CallSlot<int32_t>(same, 2));
  record_call("BeginProcess", CallSlot<void>(control, 5, static_cast<void*>(nullptr), int32_t{0}));
  EXPECT_EQ(ResultAs<int32_t>(record_call("GetNestingLevel", CallSlot<int32_t>(control, 3))), 1);
  record_call("EndProcess", CallSlot<void>(control, 4, static_cast<void*>(nullptr), int32_t{0}));
  record_call("SetNestingLevel", CallSlot<void>(control, 6, int32_t{5}));
  EXPECT_EQ(ResultAs<int32_t>(record_call("GetNestingLevel", CallSlot<int32_t>(control, 3))), 5);
  record_call("SetNestingLevel", CallSlot<void>(control, 6, int32_t{0}));
  record_call("IProcessControl::Release", CallSlot<int32_t>(control, 2));

  // The host's one reference: giving it back destroys the module.
  EXPECT_EQ(ResultAs<int32_t>(record_call("IServerModule::Release", CallSlot<int32_t>(module, 2))),
            0);

  for (const auto& [name, m] : calls) EXPECT_EQ(m.StackMoved, 0) << name;
}

// Every bound function type, called at a function of exactly that type: the argument bytes that
// the host's convention gives its arguments are the bytes such a function removes.
template <class R, class... A>
R QV_STDCALL Swallow(A...) {
  if constexpr (!std::is_void_v<R>) return R{};
}

template <class R, class... A>
int32_t StackMovedBy(R(QV_STDCALL*)(A...)) {
  return Call(&Swallow<R, A...>, A{}...).StackMoved;
}

TEST(BoundFunctions, EveryTypeRemovesItsOwnArguments) {
  std::vector<int32_t> moved;
  std::apply([&](auto... proc) { (moved.push_back(StackMovedBy(proc)), ...); },
             contract::BoundFunctionTypes{});
  ASSERT_EQ(moved.size(), std::tuple_size_v<contract::BoundFunctionTypes>);
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i], 0) << "bound type " << i;
}

#ifdef QV_MEASURES_THE_STACK
// The measuring routine itself tells the conventions apart, so the checks above can fail.
int32_t __cdecl LeavesItsArguments(int32_t x, int32_t y) {
  return x + y;
}
int32_t QV_STDCALL RemovesItsArguments(int32_t x, int32_t y) {
  return x - y;
}

TEST(MeasuredCalls, TellTheStandardCallFromTheCConvention) {
  const uint32_t words[] = {7, 3};
  uint32_t result = 0;
  EXPECT_EQ(qv_measured_call(reinterpret_cast<void (*)()>(&LeavesItsArguments), words, 2, &result),
            -8);
  EXPECT_EQ(result, 10u);
  EXPECT_EQ(qv_measured_call(reinterpret_cast<void (*)()>(&RemovesItsArguments), words, 2, &result),
            0);
  EXPECT_EQ(result, 4u);  // the first word is the first argument
}
#endif

}  // namespace
}  // namespace qv
