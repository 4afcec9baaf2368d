#pragma once
// What the floor editor's exports share: the contract's types under short names, and the count of
// the calls answered, which every export reaches without a call of its own (the floor measures the
// bare crossing into an editor).
#include <cstdint>

#include "bindings/PcbApiContract.h"

namespace qvbench {

using qv::ByteBlock;
using qv::Coord;
using qv::LayerId;
using qv::ObjectHandle;
using qv::ObjectId;
using qv::QueryMode;
using qv::ShortString;
using qv::Status;
using qv::String255;

inline uint64_t floorCalls = 0;

// Counts the call and answers success at once.
inline Status Answer() {
  ++floorCalls;
  return 0;
}

}  // namespace qvbench
