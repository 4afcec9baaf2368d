#pragma once
// The floor editor's count of the calls it answered, where every one of its exports reaches it
// without a call of its own (the floor measures the bare crossing into an editor).
#include <cstdint>

namespace qvbench {

inline uint64_t floorCalls = 0;

}  // namespace qvbench
