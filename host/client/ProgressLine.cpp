// The progress line redrawn in place on a terminal.
#include "host/client/ProgressLine.h"

#include <cmath>
#include <cstdio>

namespace qvhost {

std::string ElapsedText(double seconds) {
  char buffer[32];
  // A negative or NaN time (NaN fails every comparison) shows as 0.
  if (!(seconds >= 0)) seconds = 0;
  if (seconds < 60) {
    // Truncated to tenths, not rounded, so 59.97 reads "59.9 s", never "60.0 s".
    std::snprintf(buffer, sizeof buffer, "%.1f s", std::floor(seconds * 10) / 10);
  } else {
    auto whole = static_cast<long long>(seconds);
    // Whole seconds only: 125.7 gives "2 min 05 s".
    std::snprintf(buffer, sizeof buffer, "%lld min %02lld s", whole / 60, whole % 60);
  }
  return buffer;
}

ProgressLine::ProgressLine(bool enabled, Writer write, Clock clock, double interval)
    : enabled_(enabled), write_(std::move(write)), clock_(std::move(clock)), interval_(interval) {}

ProgressLine::~ProgressLine() {
  Clear();
}

void ProgressLine::Start(std::string task, std::string_view detail) {
  if (!enabled_) return;
  task_ = std::move(task);
  started_ = clock_();
  Draw(detail, started_);
}

void ProgressLine::Update(std::string_view detail) {
  if (!enabled_ || task_.empty()) return;
  double now = clock_();
  // Start draws at once and sets drawn_, so Updates within an interval of it draw nothing.
  if (now - drawn_ < interval_) return;
  Draw(detail, now);
}

void ProgressLine::Clear() {
  if (!enabled_ || task_.empty()) return;
  task_.clear();
  if (shown_ == 0) return;
  write_("\r" + std::string(shown_, ' ') + "\r");
  shown_ = 0;
}

void ProgressLine::Draw(std::string_view detail, double now) {
  std::string text = task_ + ": ";
  if (!detail.empty()) {
    text += detail;
    text += ", ";
  }
  text += ElapsedText(now - started_);
  // 75 characters plus "..." keeps the line at kWidth.
  if (text.size() > kWidth) text = text.substr(0, kWidth - 3) + "...";
  // E.g. 40 shown then 30 drawn: 10 blanks wipe the tail, and the second return and redraw leave
  // the cursor right after the new text.
  std::string line = "\r" + text;
  // Blanks over what is left of a longer line before.
  if (shown_ > text.size()) line += std::string(shown_ - text.size(), ' ') + "\r" + text;
  write_(line);
  shown_ = text.size();
  drawn_ = now;
}

}  // namespace qvhost
