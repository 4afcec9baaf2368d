// The module's application object.
#include "ui/Application.h"

#include <cstdio>

#include "platform/HelpEngine.h"

namespace qv::ui {

// Each call is counted; OnIdle may set done to false to ask for more idle work, and only when done
// stays true does the thread block in WaitMessage until a message arrives.
void TApplication::Idle() {
  ++idleCount_;
  bool done = true;
  if (OnIdle) OnIdle(done);
  if (done) WaitMessage();
}

void TApplication::HelpContext(int context, const std::string& helpFile) {
  // An empty helpFile falls back to HelpFile; when both are empty no help command runs.
  const std::string& file = helpFile.empty() ? HelpFile : helpFile;
  if (file.empty()) return;
  platform::RunHelpCommand(Handle(), file, platform::HelpCommand::Context,
                           static_cast<uintptr_t>(context));
}

// With OnException set, the error goes to it alone. Otherwise it is rethrown here only to reach
// what(). An exception thrown by OnException itself is also caught and printed, so nothing leaves
// this noexcept function.
void TApplication::HandleException(const std::exception_ptr& error) noexcept {
  try {
    if (OnException) {
      OnException(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Quorvel: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Quorvel: unknown error\n");
  }
}

TApplication& Application() {
  // A function-local static, built on the first call and shared by every later caller.
  static TApplication application;
  return application;
}

}  // namespace qv::ui
