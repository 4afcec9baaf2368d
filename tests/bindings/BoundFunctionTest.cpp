// The wrappers generated from the bound functions' pointer types, bound to functions of this test:
// every wrapped editor function gets each argument in its place and its answer comes back, a
// wrapper that copies hands over copies, and an unbound wrapper calls nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bindings/PCBProcs.h"

namespace qv {
namespace {

// The entries of a family that the test fills itself, one per name of the editor's family.
std::array<platform::SymbolAddress, PcbApiNames.size()> testEntries{};

platform::SymbolAddress TestEntry(std::size_t index) {
  return testEntries[index];
}

// Each argument of the last call of a recording function, a pointer by its address.
std::vector<uint64_t> received;
// What every recording function answers: no wrapper's answer when unbound.
constexpr int Answered = 42;

template <class T>
uint64_t AsNumber(T value) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<uintptr_t>(value);
  else
    return static_cast<uint64_t>(value);
}

// A function of the pointer type Proc, in its calling convention, that records its arguments.
template <class Proc>
struct Recorder;
template <class R, class... A>
struct Recorder<R(QV_STDCALL*)(A...)> {
  static R QV_STDCALL Function(A... arguments) {
    received = {AsNumber(arguments)...};
    if constexpr (!std::is_void_v<R>) return static_cast<R>(Answered);
  }
};

// One block that the pointer arguments point into, each at a place of its own.
alignas(16) unsigned char fields[64 * 256];

// The argument for parameter `index` of type T: the value index + 1, or the address of field
// `index` (a field holds the largest record, a 256-byte string).
template <class T>
T ArgumentAt(std::size_t index) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<T>(fields + 256 * index);
  else
    return static_cast<T>(index + 1);
}

struct Traffic {
  std::vector<uint64_t> Given;
  std::vector<uint64_t> Received;
  int64_t Answer = 0;
};

// Calls a wrapper with distinct arguments, and tells what it was given, what the bound function
// received and what the wrapper answered (0 for a wrapper that answers nothing).
template <class R, class... A>
Traffic CallThrough(R (&wrapper)(A...)) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    Traffic t;
    t.Given = {AsNumber(ArgumentAt<A>(I))...};
    received.clear();
    if constexpr (std::is_void_v<R>)
      wrapper(ArgumentAt<A>(I)...);
    else
      t.Answer = static_cast<int64_t>(wrapper(ArgumentAt<A>(I)...));
    t.Received = received;
    return t;
  }
  (std::index_sequence_for<A...>{});
}

struct WrapperCase {
  const char* Name;
  bool Answers;  // false for a function without a result
  bool Copies;
  std::function<void()> Bind;
  std::function<Traffic()> Call;
};

TEST(BoundFunction, EveryWrappedFunctionGetsEachArgumentInItsPlaceAndItsAnswerComesBack) {
  // The editor's wrapped functions as the module's wrappers are made, over the test's entries.
#define QV_WRAPPER_CASE(name, answer, handing)                                                   \
  {#name, !std::is_same_v<decltype(answer), const NoAnswer>, std::is_same_v<handing, Copied>,    \
   [] {                                                                                          \
     testEntries[PcbApiIndex(#name)] =                                                           \
         reinterpret_cast<platform::SymbolAddress>(&Recorder<name##_Proc>::Function);            \
   },                                                                                            \
   [] {                                                                                          \
     using Wrapper = BoundFunction<TestEntry, PcbApiIndex(#name), name##_Proc, answer, handing>; \
     static_assert(std::is_same_v<Wrapper::Proc, name##_Proc>);                                  \
     static_assert(std::is_same_v<decltype(&Wrapper::Call), decltype(&name)>);                   \
     return CallThrough(Wrapper::Call);                                                          \
   }},
  const WrapperCase cases[] = {QV_PCBAPI_WRAPPERS(QV_WRAPPER_CASE)};
#undef QV_WRAPPER_CASE
  std::set<std::string> seen;
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.Name);
    testEntries.fill(nullptr);
    c.Bind();
    const Traffic t = c.Call();
    ASSERT_EQ(t.Received.size(), t.Given.size()) << "the function was not called once";
    for (std::size_t i = 0; i < t.Given.size(); ++i) {
      const bool field =
          t.Given[i] >= AsNumber(fields) && t.Given[i] < AsNumber(fields) + sizeof fields;
      if (field && c.Copies)
        EXPECT_NE(t.Received[i], t.Given[i]) << "argument " << i << " is the caller's record";
      else
        EXPECT_EQ(t.Received[i], t.Given[i]) << "argument " << i;
    }
    if (c.Answers) {
      EXPECT_EQ(t.Answer, Answered);
    }
    seen.insert(c.Name);
  }
  EXPECT_EQ(seen.size(), 62u);
}

// A small family of its own: a function with a result that may write into the record it gets,
// and one without a result.
constexpr std::size_t NameAt = 0, Touch = 1;
std::array<platform::SymbolAddress, 2> ownEntries{};
platform::SymbolAddress OwnEntry(std::size_t index) {
  return ownEntries[index];
}

using NameAt_Proc = Status(QV_STDCALL*)(ObjectHandle owner, String255* name);
using Touch_Proc = void(QV_STDCALL*)(uint16_t* word);

std::string nameSeen;
Status QV_STDCALL NameAtFunction(ObjectHandle owner, String255* name) {
  nameSeen = std::string(name->View());
  name->Assign("written by the callee");
  return static_cast<Status>(owner);
}
void QV_STDCALL TouchFunction(uint16_t* word) {
  *word = 0xBEEF;
}

TEST(BoundFunction, ACopyingWrapperHandsOverACopyThatTheCalleeMayWriteInto) {
  ownEntries = {reinterpret_cast<platform::SymbolAddress>(&NameAtFunction), nullptr};
  auto& copying = BoundFunction<OwnEntry, NameAt, NameAt_Proc, 1, Copied>::Call;
  auto& plain = BoundFunction<OwnEntry, NameAt, NameAt_Proc, 1, AsGiven>::Call;
  String255 name;
  name.Assign("GND");
  EXPECT_EQ(copying(9, &name), 9);
  EXPECT_EQ(nameSeen, "GND");
  EXPECT_EQ(name.View(), "GND");
  // Without copying the callee writes into the caller's record: the copy above is what kept it.
  EXPECT_EQ(plain(9, &name), 9);
  EXPECT_EQ(name.View(), "written by the callee");
}

TEST(BoundFunction, UnboundWrappersAnswerTheirAnswerAndCallNothing) {
  ownEntries = {nullptr, nullptr};
  String255 name;
  name.Assign("VCC");
  nameSeen.clear();
  EXPECT_EQ((BoundFunction<OwnEntry, NameAt, NameAt_Proc, 1, Copied>::Call(9, &name)), 1);
  EXPECT_EQ((BoundFunction<OwnEntry, NameAt, NameAt_Proc, -3, AsGiven>::Call(9, &name)), -3);
  EXPECT_EQ(nameSeen, "");
  EXPECT_EQ(name.View(), "VCC");
  uint16_t word = 7;
  BoundFunction<OwnEntry, Touch, Touch_Proc, Nothing, AsGiven>::Call(&word);
  EXPECT_EQ(word, 7);

  ownEntries[Touch] = reinterpret_cast<platform::SymbolAddress>(&TouchFunction);
  BoundFunction<OwnEntry, Touch, Touch_Proc, Nothing, AsGiven>::Call(&word);
  EXPECT_EQ(word, 0xBEEF);
}

}  // namespace
}  // namespace qv
