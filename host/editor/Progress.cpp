// How far a long piece of the editor's work has come, told to whoever listens.
#include "host/editor/Progress.h"

#include <algorithm>

namespace gorvath {

namespace {
ProgressSink sink = nullptr;
void* sinkContext = nullptr;
}  // namespace

void SetProgressSink(ProgressSink s, void* context) {
  sink = s;
  sinkContext = context;
}

Progress::Progress(const char* phase, uint64_t total)
    : phase_(phase), total_(total), step_(std::max<uint64_t>(total / 1000, 1)) {
  if (sink == nullptr) return;
  next_ = 0;
  Report(0);
}

Progress::~Progress() {
  if (next_ != std::numeric_limits<uint64_t>::max() && sink != nullptr && reported_ != total_)
    sink(phase_, total_, total_, sinkContext);
}

void Progress::Report(uint64_t done) {
  // The sink may have been taken away since the phase began.
  if (sink == nullptr) {
    next_ = std::numeric_limits<uint64_t>::max();
    return;
  }
  done = std::min(done, total_);
  sink(phase_, done, total_, sinkContext);
  reported_ = done;
  next_ = done + step_;
}

}  // namespace gorvath
