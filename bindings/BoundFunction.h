#pragma once
// The wrapper of a function that the module binds by name: generated from the function's pointer
// type, so that its parameters are written once, in the contract. A wrapper takes exactly the
// parameters of the bound function, calls it through its pointer type (and so in its calling
// convention) and answers what it answers; when the function is not bound it calls nothing and
// answers the wrapper's fixed answer.
#include <cstddef>
#include <type_traits>

#include "platform/CallingConvention.h"
#include "platform/Module.h"

namespace qv {

// What the wrapper of a function that answers nothing answers when the function is not bound:
// nothing.
struct NoAnswer {};
inline constexpr NoAnswer Nothing{};

// How a wrapper hands its arguments to the bound function.
// AsGiven: unchanged.
struct AsGiven {};
// Copied: every record that an argument points to is copied, and the function gets the copy's
// address, so that whatever it writes there never reaches the caller's record.
struct Copied {};

namespace binding {

// An argument as the bound function gets it: a value as it is, a record by the address of a copy
// that lives as long as the call.
template <class T>
struct Handed {
  T Value;
  T Pass() { return Value; }
};
template <class T>
struct Handed<T*> {
  T Value;
  T* Pass() { return &Value; }
};

template <class T>
auto CopyOf(T argument) {
  if constexpr (std::is_pointer_v<T>)
    return Handed<T>{*argument};
  else
    return Handed<T>{argument};
}

}  // namespace binding

// The wrapper of the function at `Index` of a family whose entries `Entry` gives, exported with the
// pointer type `Proc`. `Answer` is what it answers unbound (Nothing for a function without a
// result), `Handing` how it hands its arguments over (AsGiven or Copied).
template <platform::SymbolAddress (*Entry)(std::size_t), std::size_t Index, class Proc, auto Answer,
          class Handing>
struct BoundFunction;

template <platform::SymbolAddress (*Entry)(std::size_t), std::size_t Index, class R, class... A,
          auto Answer, class Handing>
struct BoundFunction<Entry, Index, R(QV_STDCALL*)(A...), Answer, Handing> {
  using Proc = R(QV_STDCALL*)(A...);
  static_assert(std::is_same_v<Handing, AsGiven> || std::is_same_v<Handing, Copied>);
  static_assert(std::is_void_v<R> == std::is_same_v<std::remove_cv_t<decltype(Answer)>, NoAnswer>,
                "a function without a result answers Nothing unbound, every other one a value");

  static R Call(A... arguments) {
    const auto function = reinterpret_cast<Proc>(Entry(Index));
    if constexpr (std::is_void_v<R>) {
      if (function != nullptr) Hand(function, arguments...);
    } else {
      if (function == nullptr) return static_cast<R>(Answer);
      return Hand(function, arguments...);
    }
  }

 private:
  static R Hand(Proc function, A... arguments) {
    if constexpr (std::is_same_v<Handing, Copied>)
      return [function](auto... copies) {
        return function(copies.Pass()...);
      }(binding::CopyOf(arguments)...);
    else
      return function(arguments...);
  }
};

}  // namespace qv
