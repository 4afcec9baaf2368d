// The thread's window message queue where there are no real windows.
#include <deque>

#include "ui/MessageQueue.h"

namespace qv::ui {

namespace {
// Each thread gets its own queue, made on first use, so a message posted on one thread is never
// seen by another.
std::deque<Message>& Queue() {
  thread_local std::deque<Message> queue;
  return queue;
}
}  // namespace

// Looks at the oldest message without removing it; a null `peeked` only asks whether one is
// waiting.
bool PeekMessage(Message* peeked) {
  auto& q = Queue();
  if (q.empty()) return false;
  if (peeked != nullptr) *peeked = q.front();
  return true;
}

bool PostMessage(WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  Queue().push_back(Message{window, id, wParam, lParam});
  return true;
}

bool TakeMessage(Message& message) {
  auto& q = Queue();
  if (q.empty()) return false;
  message = q.front();
  q.pop_front();
  return true;
}

// Returns at once; nothing here blocks.
void WaitMessage() {}

int QueuedMessageCount() {
  return static_cast<int>(Queue().size());
}

}  // namespace qv::ui
