#pragma once
// The guard every exported editor call runs in: the call is counted, refuses null pointers, lets
// no exception out across the module boundary and, when tracing is on, reports itself as one line;
// or, when the host's call filter picks it, answers its failure value without acting.
#include <string>

#include "host/editor/ExportState.h"
#include "host/editor/TraceLine.h"

namespace gorvath::exports {

// Reports one call to the host's trace sink. The arguments come by value, so that a call that is
// not traced never needs them in memory.
template <class R, class... A>
void Trace(const char* name, bool failed, const R* result, A... args) {
  std::string line = failed ? "(made to fail) " : "";
  line += name;
  line += '(';
  bool first = true;
  ((line += first ? "" : ", ", first = false, Put(line, args)), ...);
  line += ')';
  if (result) {
    line += " = ";
    Put(line, *result);
  }
  state.sink(line.c_str(), state.sinkContext);
}

template <class T>
bool NotNull(const T& v) {
  if constexpr (std::is_pointer_v<T>)
    return v != nullptr;
  else
    return true;
}

// True when the host's filter asks that this call answer its failure value without acting. Out of
// line: without a filter, the only cost a call pays is the test for one.
[[gnu::noinline]] bool Filtered(const char* name);

// Runs one editor call: counted, guarded against null pointers and exceptions, traced; or, when
// the host's call filter says so, answers `failure` without acting.
template <class R, class Body, class... A>
R Call(const char* name, R failure, Body body, A... args) {
  ++state.calls;
  R result = failure;
  bool failed = state.filter != nullptr && Filtered(name);
  if (!failed && (NotNull(args) && ...)) {
    try {
      result = body();
    } catch (...) {
      result = failure;
    }
  }
  if (state.sink) Trace(name, failed, &result, args...);
  return result;
}

// A call that answers nothing has no failure value to answer, and its caller no way to tell that
// it did not act: the host's filter is never asked about it, so it always acts.
template <class Body, class... A>
void CallVoid(const char* name, Body body, A... args) {
  ++state.calls;
  constexpr bool failed = false;
  if ((NotNull(args) && ...)) {
    try {
      body();
    } catch (...) {
    }
  }
  if (state.sink) Trace<int>(name, failed, nullptr, args...);
}

}  // namespace gorvath::exports
