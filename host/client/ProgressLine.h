#pragma once
// One line on a terminal that tells how far long work has come ("Loading Board.PcbDoc: reading
// 45%, 1.2 s"), redrawn in place with a carriage return at most a few times a second and cleared
// when the work ends, so that nothing of it stays on the screen. Switched off, it writes nothing.
#include <functional>
#include <string>
#include <string_view>

namespace qvhost {

class ProgressLine {
 public:
  using Writer = std::function<void(std::string_view)>;
  using Clock = std::function<double()>;  // seconds on a steady clock

  // Draws through `write` when `enabled`, at most once every `interval` seconds.
  ProgressLine(bool enabled, Writer write, Clock clock, double interval = 0.2);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool Enabled() const { return enabled_; }
  // Begins a piece of work ("Loading Board.PcbDoc"), how far it is ("0 of 40", may be empty),
  // and shows it at once.
  void Start(std::string task, std::string_view detail = {});
  // How far the work has come ("reading 45%"); shown when the last drawing is old enough.
  void Update(std::string_view detail);
  // Ends the work: the line is wiped and the cursor is back at its start.
  void Clear();

  // The longest line drawn: longer text is cut, so that it never wraps on a narrow terminal
  // (a wrapped line cannot be redrawn in place).
  static constexpr std::size_t kWidth = 78;

 private:
  void Draw(std::string_view detail, double now);

  bool enabled_;
  Writer write_;
  Clock clock_;
  double interval_;
  std::string task_;
  double started_ = 0.0;
  double drawn_ = 0.0;     // when the line was last drawn
  std::size_t shown_ = 0;  // characters on the line now
};

// "12.3 s" or "2 min 05 s".
std::string ElapsedText(double seconds);

}  // namespace qvhost
