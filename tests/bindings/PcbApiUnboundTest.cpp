// The editor bindings with no editor module in the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "bindings/PCBProcs.h"

namespace qv {
namespace {

// One block that every field pointer of the unbound calls points into; a wrapper that wrote
// through a pointer would change its pattern.
alignas(16) unsigned char scratch[1024];

template <class T>
T* Scratch() {
  return reinterpret_cast<T*>(scratch);
}

// A value of the parameter type T: 7 for a value, an address in the scratch block for a field.
template <class T>
T Argument() {
  if constexpr (std::is_pointer_v<T>)
    return Scratch<std::remove_pointer_t<T>>();
  else
    return T{7};
}

// Calls a wrapper with an argument of each of its parameter types; its answer, 0 for a wrapper
// that answers nothing.
template <class R, class... A>
int64_t CallWithArguments(R (&wrapper)(A...)) {
  if constexpr (std::is_void_v<R>) {
    wrapper(Argument<A>()...);
    return 0;
  } else {
    return static_cast<int64_t>(wrapper(Argument<A>()...));
  }
}

// The wrappers that answer 1 when their function is not bound; every other one answers 0, or
// nothing.
const std::set<std::string_view> answersOne = {
    "PcbApi_QueryManualFromTo", "PcbApi_AddMemberToClass", "PcbApi_GetMemberFromClassAt",
    "PcbApi_RemoveAllMembersFromClass", "PcbApi_QueryBoardLayerPairsCount"};

struct UnboundCase {
  const char* Name;
  int64_t Default;
  std::function<int64_t()> Call;
};

TEST(PcbApiUnbound, EveryWrapperAnswersItsDefaultAndTouchesNothing) {
  BindPcbApi();  // no editor module is loaded in this program
  // Every wrapped function, with its parameters as the wrapper takes them.
#define QV_UNBOUND_CASE(name, answer, handing) \
  {#name, answersOne.count(#name) != 0 ? 1 : 0, [] { return CallWithArguments(name); }},
  const UnboundCase cases[] = {QV_PCBAPI_WRAPPERS(QV_UNBOUND_CASE)};
#undef QV_UNBOUND_CASE
  std::set<std::string> seen;
  for (const UnboundCase& c : cases) {
    std::memset(scratch, 0xAB, sizeof scratch);
    EXPECT_EQ(c.Call(), c.Default) << c.Name;
    for (unsigned char b : scratch) ASSERT_EQ(b, 0xAB) << c.Name << " wrote into a field";
    seen.insert(c.Name);
  }
  EXPECT_EQ(seen.size(), 62u);
  for (std::size_t i = 0; i < PcbApiNames.size(); ++i)
    EXPECT_EQ(PcbApiEntry(i), nullptr) << PcbApiNames[i];
}

TEST(PcbApiNames, ListHoldsEveryNameOnceInBindingOrder) {
  std::set<std::string_view> unique(PcbApiNames.begin(), PcbApiNames.end());
  EXPECT_EQ(unique.size(), 238u);
  EXPECT_EQ(PcbApiNames.front(), "PcbApi_QueryFocusedPrimitive");
  EXPECT_EQ(PcbApiNames.back(), "PcbApi_DestroyLibReader");
  EXPECT_EQ(PcbApiNames[PcbApiIndex("PcbApi_Scope2_Includes") + 1], "PcbApi_Scope1_Includes");
  for (std::string_view n : PcbApiNames)
    EXPECT_TRUE(n.starts_with("PcbApi_") || n.starts_with("PCBAPI_")) << n;
}

}  // namespace
}  // namespace qv
