// The editor's report as text and back, and the progress its readers tell while they read.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/editor/BoardReport.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"
#include "host/editor/Progress.h"

namespace gorvath {
namespace {

using Type = Difference::Type;

// Every field away from its default, and texts that a line-based form could trip over.
BoardReport Everything() {
  BoardReport r;
  r.library = true;
  r.lengthTolerance = 2;
  r.angleTolerance = 0.001;
  r.boardPrimitives = {0, 1, 2, 3, 4, 5, -6};
  FootprintInfo f;
  // The name carries a quote, a backslash, a bar, a "Name=x", a line break, a control byte and a
  // high byte; each could end or split a field in a line-based form unless the writer escapes it.
  f.name = "SO8 \"wide\" \\ | Name=x\n\x01\xff";
  f.built = 1;
  // 2147483648 is one past the largest 32-bit int, and brace lists refuse narrowing, so primitives
  // are held wider than int32 and must read back at full width.
  f.primitives = {0, 7, 8, 9, 10, 11, 2147483648};
  // The three instances cover an empty designator, quotes and "=" inside one, a tiny double, and
  // the 32-bit minimum and maximum.
  f.instances = {{"U 1=\"", 32, 237.3, -2147483647 - 1, 2147483647},
                 {"", 1, 1e-300, 1, -1},
                 {"U3", 74, -0.5, 0, 5}};
  // Variant 0 lists each difference type once, one with the 64-bit extremes; variant 2 points at
  // the third instance, "U3".
  f.variants = {
      {0,
       {{Type::Count, kTrack, "", "", "", {2, 3, 0, 0}},
        {Type::Moved, kPad, "1 2", "", "", {-9223372036854775807 - 1, 9223372036854775807, 0, 0}},
        {Type::Resized, kPad, "\"", "", "", {1, 2, 3, 4}},
        {Type::Changed, kText, "PIN1", "PIN=2", "X/Y, Text", {}},
        {Type::Added, kPad, "", "", "", {}},
        {Type::Missing, kText, "a\\b", "", "", {}},
        {Type::Differ, kFill, "", "", "", {5, 0, 0, 0}},
        {Type::Mirrored, 0, "", "", "other side", {}}}},
      {2, {{Type::Differ, kArc, "", "", "", {1, 0, 0, 0}}}}};
  // The second footprint keeps built at -1, has no primitives or variants, and has an instance of
  // all zeros.
  r.footprints = {f, FootprintInfo{"empty", -1, {}, {{"X", 0, 0.0, 0, 0}}, {}}};
  r.notCarried = {{"3D model", 14}, {"item on layer User.5", 2}, {"a \"quoted\" kind", 1}};
  return r;
}

// The default report and the full one must both read back equal and write again byte for byte the
// same.
TEST(BoardReportText, ReadsBackAsWritten) {
  for (const BoardReport& report : {BoardReport{}, Everything()}) {
    // The trace shows 0 for the default report and 2 for the full one.
    SCOPED_TRACE(report.footprints.size());
    std::string text = WriteBoardReport(report);
    BoardReport back;
    std::string error;
    ASSERT_TRUE(ReadBoardReport(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back, report) << text;
    EXPECT_EQ(WriteBoardReport(back), text);
  }
}

TEST(BoardReportText, RefusesWhatIsNotAReportWithItsLine) {
  const std::string head = "QuorvelReport 1 board LengthTolerance=0 AngleTolerance=0\n";
  const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
      {"empty", "", "line 0: empty report"},
      {"another header", "QuorvelPcb 1 board\n", "line 1: not a report of this editor"},
      {"another kind", "QuorvelReport 1 panel\n", "line 1: unknown document kind"},
      {"an unknown line", head + "primitives\nfootprints Name=\"A\"\n",
       "line 3: unknown line 'footprints'"},
      {"an instance first", head + "instance Designator=\"U1\"\n",
       "line 2: an instance before any footprint"},
      {"a variant of no instance", head + "footprint Name=\"A\"\nvariant Instance=0\n",
       "line 3: variant of instance 0, which is not listed"},
      {"a bad number", head + "footprint Name=\"A\" Built=x\n",
       "line 2: field Built: 'x' is not a number"},
      {"an open text", head + "footprint Name=\"A\n", "line 2: field Name: the text is not closed"},
      {"an unknown difference",
       head + "footprint Name=\"A\"\ninstance\ninstance\nvariant Instance=1\ndifference Type=odd\n",
       "line 6: unknown difference 'odd'"},
      {"an unknown kind",
       head + "footprint Name=\"A\"\ninstance\nvariant Instance=0\ndifference Type=count Kind=x\n",
       "line 5: unknown primitive kind 'x'"},
  };
  for (const auto& [label, text, message] : cases) {
    SCOPED_TRACE(label);
    // The target starts full. Only the return and the message are checked, not what the refused
    // read left in the target.
    BoardReport report = Everything();
    std::string error;
    EXPECT_FALSE(ReadBoardReport(text, report, error));
    EXPECT_EQ(error, message);
  }
}

// One report exactly as the sink received it, so whole sequences can be compared.
struct Call {
  std::string phase;
  uint64_t done, total;
  bool operator==(const Call&) const = default;
};

class ReaderProgress : public ::testing::Test {
 protected:
  // The callback gets the fixture back through its last argument, which is why this is registered
  // alongside it.
  void SetUp() override {
    SetProgressSink(
        [](const char* phase, uint64_t done, uint64_t total, void* self) {
          static_cast<ReaderProgress*>(self)->calls_.push_back({phase, done, total});
        },
        this);
  }
  // Removing the sink keeps any later report from reaching a fixture that is gone.
  void TearDown() override { SetProgressSink(nullptr, nullptr); }

  // The phases in order, each checked: from 0 to its whole, never backwards, at most about a
  // thousand reports.
  std::vector<std::string> Phases() const {
    std::vector<std::string> phases;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      // A new phase starts when the name changes or the previous report reached its total. Reports
      // (reading,0,10), (reading,4,10), (reading,10,10) make one phase. On the first call the
      // empty check stops calls_[i - 1] from being read.
      if (phases.empty() || phases.back() != c.phase || calls_[i - 1].done == calls_[i - 1].total) {
        EXPECT_EQ(c.done, 0u) << c.phase;
        phases.push_back(c.phase);
      } else {
        EXPECT_GE(c.done, calls_[i - 1].done) << c.phase;
        EXPECT_EQ(c.total, calls_[i - 1].total) << c.phase;
      }
      EXPECT_LE(c.done, c.total);
    }
    // The last report must be complete, even after a refused read.
    EXPECT_TRUE(calls_.empty() || calls_.back().done == calls_.back().total);
    return phases;
  }

  std::vector<Call> calls_;
};

TEST_F(ReaderProgress, TellsHowFarReadingABoardHasComeInAFewReports) {
  std::string text = "QuorvelPcb 1 board\n";
  // Per-line reporting would give 20000 reports here. The bound of 1002 asks the reader to report
  // by share of the bytes instead.
  for (int i = 0; i < 20000; ++i) text += "track Layer=1 X=" + std::to_string(i) + " X2=5\n";
  Editor editor;
  std::string error;
  ASSERT_NE(ReadDocument(editor, text, "Big.PcbDoc", error), nullptr) << error;
  EXPECT_EQ(Phases(), std::vector<std::string>{"reading"});
  EXPECT_EQ(calls_.front(), (Call{"reading", 0, text.size()}));
  EXPECT_EQ(calls_.back(), (Call{"reading", text.size(), text.size()}));
  EXPECT_GT(calls_.size(), 100u);
  EXPECT_LE(calls_.size(), 1002u);
}

// A KiCad board is converted item by item as it is read: one phase, in bytes.
TEST_F(ReaderProgress, KicadBoardsAreConvertedAsTheyAreRead) {
  std::string text = "(kicad_pcb (version 20211014)\n";
  for (int i = 0; i < 3000; ++i)
    text += "  (gr_line (start 0 0) (end " + std::to_string(1 + i % 1000) +
            " 0) (layer \"F.SilkS\") " + "(width 0.1))\n";
  text += ")\n";
  Editor editor;
  std::string error;
  ASSERT_NE(ReadKicadBoard(editor, text, "Big.kicad_pcb", error), nullptr) << error;
  EXPECT_EQ(Phases(), std::vector<std::string>{"reading"});
  EXPECT_EQ(calls_.front(), (Call{"reading", 0, text.size()}));
  EXPECT_EQ(calls_.back(), (Call{"reading", text.size(), text.size()}));
  EXPECT_GT(calls_.size(), 1u);
}

// The bad width refuses the file, yet its one phase must still end at its total, as Phases checks.
TEST_F(ReaderProgress, ARefusedFileEndsItsPhaseAndNoSinkHearsNothing) {
  Editor editor;
  std::string error;
  EXPECT_EQ(ReadDocument(editor, "QuorvelPcb 1 board\ntrack Width=x\n", "Bad.PcbDoc", error),
            nullptr);
  EXPECT_EQ(Phases(), std::vector<std::string>{"reading"});
  // Clearing first makes any report after the sink is removed show up in calls_.
  calls_.clear();
  SetProgressSink(nullptr, nullptr);
  EXPECT_NE(ReadDocument(editor, "QuorvelPcb 1 board\n", "Good.PcbDoc", error), nullptr);
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace gorvath
