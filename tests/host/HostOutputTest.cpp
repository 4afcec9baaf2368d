// What quorvel-host tells the user and scripts: the progress line, the exit statuses and the
// internal-error guard, the JSON text and the report's wording.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/client/ExitStatus.h"
#include "host/client/Json.h"
#include "host/client/ProgressLine.h"
#include "host/client/RunSummary.h"

namespace qvhost {
namespace {

using gorvath::Difference;
using Type = Difference::Type;

// A progress line on a fake terminal with a clock the test moves.
class Progress : public ::testing::Test {
 protected:
  // Line gives the ProgressLine a writer that appends to written_ and a clock that reads now_,
  // with 0.2 s as the shortest time between two drawings, so a test moves time only by changing
  // now_.
  ProgressLine Line(bool enabled) {
    return ProgressLine(
        enabled, [this](std::string_view text) { written_ += text; }, [this] { return now_; }, 0.2);
  }
  // Holds every byte the line has written, carriage returns and padding blanks included, so one
  // comparison checks the exact terminal output.
  std::string written_;
  // Times shown are counted from the Start call, so this starting value never appears in the
  // output itself.
  double now_ = 100.0;
};

// Trace on the fake clock: Start at 100.0 draws at once. The update at 100.1 comes 0.1 s after
// that drawing and is skipped. The one at 100.25 comes 0.25 s after it and is drawn. The one at
// 100.3 comes 0.05 s after the last drawing and is skipped. The one at 170.3 is drawn, with 70.3 s
// since Start.
TEST_F(Progress, DrawsAtOnceRedrawsAtMostFiveTimesASecondAndWipesItselfAtTheEnd) {
  {
    ProgressLine line = Line(true);
    line.Start("Loading Board.PcbDoc");
    now_ += 0.1;
    line.Update("reading 10%");  // too soon after the first drawing
    now_ += 0.15;
    line.Update("reading 20%");
    now_ += 0.05;
    line.Update("reading 30%");  // too soon again
    now_ += 70.0;
    line.Update("x");  // shorter: blanks cover the rest of the longer line
    line.Clear();
    line.Clear();  // once is enough
  }
  // Start draws with no step text and an elapsed time of zero.
  const std::string first = "Loading Board.PcbDoc: 0.0 s";
  const std::string second = "Loading Board.PcbDoc: reading 20%, 0.2 s";
  // 70.3 s since Start is worded in minutes and whole seconds, so the fraction is not shown.
  const std::string third = "Loading Board.PcbDoc: x, 1 min 10 s";
  // Every drawing begins with a carriage return. When a drawing is shorter than the one before,
  // blanks first cover the difference and the text is drawn again, which leaves the cursor right
  // after it. Clear then blanks the whole width of the last text and returns. The second Clear
  // adds nothing.
  EXPECT_EQ(written_, "\r" + first + "\r" + second + "\r" + third +
                          std::string(second.size() - third.size(), ' ') + "\r" + third + "\r" +
                          std::string(third.size(), ' ') + "\r");
}

TEST_F(Progress, SwitchedOffWritesNothingAndLongLinesAreCut) {
  {
    ProgressLine line = Line(false);
    line.Start("Building footprints");
    now_ += 1;
    line.Update("1 of 2");
    line.Clear();
  }
  // A switched-off line writes nothing for Start, Update or Clear.
  EXPECT_EQ(written_, "");
  ProgressLine line = Line(true);
  line.Start(std::string(200, 'a'));
  // The 200 letters alone are wider than kWidth, so the drawn line keeps kWidth - 3 of them and
  // ends in "...". No elapsed time fits after them.
  EXPECT_EQ(written_, "\r" + std::string(ProgressLine::kWidth - 3, 'a') + "...");
  written_.clear();
  line.Clear();
  // Clear blanks exactly as many columns as the cut line took.
  EXPECT_EQ(written_, "\r" + std::string(ProgressLine::kWidth, ' ') + "\r");
  written_.clear();
  line.Update("after the end");  // no task: nothing
  EXPECT_EQ(written_, "");
}

TEST(ExitStatuses, EachHasItsOwnNumberAndWord) {
  std::set<int> numbers;
  std::set<std::string_view> names;
  int expected = 0;
  for (const ExitStatusInfo& s : ExitStatuses()) {
    SCOPED_TRACE(s.status);
    // The table must list the statuses in order from 0 with no gap, so a status's number is also
    // its position in the table.
    EXPECT_EQ(s.status, expected++);
    // Each name may appear only once; insert reports false for a duplicate.
    EXPECT_TRUE(names.insert(s.name).second);
    EXPECT_FALSE(s.meaning.empty());
    EXPECT_EQ(ExitStatusName(s.status), s.name);
  }
  // kInternalError is the last and highest status in the table.
  EXPECT_EQ(expected, kInternalError + 1);
  EXPECT_EQ(ExitStatusName(kInternalError), "internal-error");
  // A number outside the table gets the word "unknown" instead of failing.
  EXPECT_EQ(ExitStatusName(99), "unknown");
}

// RunGuarded returns the body's own status when the body returns. When the body throws, it returns
// kInternalError and passes one message to the reporter: "internal error: " followed by what() for
// a standard exception, or a fixed text for any other thrown value.
TEST(ExitStatuses, AnExceptionInTheHostIsAnInternalErrorReportedOnce) {
  struct Case {
    const char* label;
    std::function<int()> body;
    int status;
    std::vector<std::string> reported;
  };
  const std::vector<Case> cases = {
      {"a status", [] { return kProcessFailed; }, kProcessFailed, {}},
      {"a broken rule",
       []() -> int { throw InternalError("the report cannot be read"); },
       kInternalError,
       {"internal error: the report cannot be read"}},
      {"a library's exception",
       []() -> int { throw std::length_error("too long"); },
       kInternalError,
       {"internal error: too long"}},
      {"anything else",
       []() -> int { throw 42; },
       kInternalError,
       {"internal error: an exception of unknown kind"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> reported;
    EXPECT_EQ(RunGuarded(c.body, [&](const std::string& what) { reported.push_back(what); }),
              c.status);
    // An empty list here shows that the reporter is not called when the body returns normally.
    EXPECT_EQ(reported, c.reported);
  }
  // A clean-up that fails itself still ends in the status, not in a crash.
  EXPECT_EQ(RunGuarded([]() -> int { throw InternalError("x"); },
                       [](const std::string&) { throw std::runtime_error("clean-up"); }),
            kInternalError);
}

TEST(Json, StringsAreAlwaysValidJson) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "\"plain\""},
      {"\"quoted\" \\ back", "\"\\\"quoted\\\" \\\\ back\""},
      {"line\nfeed\rtab\t", "\"line\\nfeed\\rtab\\t\""},
      {std::string("nul\0bell\x07\x1f", 10), "\"nul\\u0000bell\\u0007\\u001f\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"lone \xff byte", "\"lone \xef\xbf\xbd byte\""},
      {"overlong \xc0\x80", "\"overlong \xef\xbf\xbd\xef\xbf\xbd\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"cut \xe2\x82", "\"cut \xef\xbf\xbd\xef\xbf\xbd\""},
  };
  for (const auto& [text, json] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(JsonString(text), json);
  }
}

TEST(Json, WritesNestedValuesWithTheirCommas) {
  JsonWriter json;
  json.BeginObject()
      .Key("a")
      .Number(int64_t{-1})
      .Key("b")
      .BeginArray()
      .Number(0.5)
      .Number(std::numeric_limits<double>::quiet_NaN())
      .Number(std::numeric_limits<double>::infinity())
      .BeginObject()
      .EndObject()
      .BeginArray()
      .EndArray()
      .Bool(true)
      .Null()
      .EndArray()
      .Key("c\"")
      .String("d")
      .EndObject();
  // Commas go only between siblings, empty containers stay "{}" and "[]", NaN and infinity become
  // null, and keys are escaped like strings.
  EXPECT_EQ(json.Text(), R"({"a":-1,"b":[0.5,null,null,{},[],true,null],"c\"":"d"})");
}

TEST(ReportWording, TellsEachDifferenceInMillimetresAndMils) {
  const std::vector<std::pair<Difference, std::string>> cases = {
      {{Type::Count, gorvath::kTrack, "", "", "", {4, 5, 0, 0}}, "tracks: 4 -> 5"},
      {{Type::Added, gorvath::kPad, "9", "", "", {}}, "pad \"9\" added"},
      {{Type::Missing, gorvath::kText, "A\x01", "", "", {}}, "text \"A\\x01\" missing"},
      {{Type::Moved, gorvath::kPad, "1", "", "", {39370, -10000, 0, 0}},
       "pad \"1\" moved by (0.1000, -0.0254) mm = (3.94, -1.00) mil"},
      {{Type::Resized, gorvath::kPad, "2", "", "", {590551, 236220, 629921, 236220}},
       "pad \"2\" resized from 1.5000 x 0.6000 mm to 1.6000 x 0.6000 mm (59.06 x 23.62 mil to "
       "62.99 x 23.62 mil)"},
      {{Type::Changed, gorvath::kText, "PIN1", "PIN2", "Text", {}}, "text \"PIN1\" reads \"PIN2\""},
      {{Type::Changed, gorvath::kText, "PIN1", "PIN2", "X/Y, Text", {}},
       "text \"PIN1\" reads \"PIN2\" and differs in X/Y"},
      {{Type::Changed, gorvath::kPad, "3", "", "HoleSize, TopShape", {}},
       "pad \"3\" differs in HoleSize, TopShape"},
      {{Type::Differ, gorvath::kArc, "", "", "", {1, 0, 0, 0}}, "1 arc differs"},
      {{Type::Differ, gorvath::kTrack, "", "", "", {2, 0, 0, 0}}, "2 tracks differ"},
      {{Type::Mirrored, 0, "", "", "other side", {}}, "mirrored left to right onto the other side"},
      {{Type::Mirrored, 0, "", "", "", {}}, "mirrored left to right"},
  };
  for (const auto& [difference, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DifferenceText(difference), text);
  }
  // The angle 56.599999999999994 prints as 56.6, and layer 32 reads as bottom.
  EXPECT_EQ(InstanceText({"U4", 32, 56.599999999999994, 0, 0}), "U4 (bottom, 56.6 deg)");
  // Without a designator, the instance is placed by its location: 393701 units read as 1.0000 mm.
  // Layer 1 reads as top.
  EXPECT_EQ(InstanceText({"", 1, -90, 393701, -10000}),
            "(no designator) at (1.0000, -0.0254) mm (top, -90 deg)");
  // A control byte in a designator is shown as \x with two upper-case hex digits.
  EXPECT_EQ(InstanceText({"J\n1", 74, 0, 0, 0}), "J\\x0A1 (MultiLayer, 0 deg)");
}

TEST(ReportWording, OneLineNamesTheFootprintsThatDiffer) {
  gorvath::BoardReport report;
  // A report with no footprints gives an empty line instead of a heading with no names.
  EXPECT_EQ(VariantSummaryLine(report), "");
  for (int i = 0; i < 12; ++i) {
    gorvath::FootprintInfo f;
    f.name = "F" + std::to_string(i);
    f.built = 0;
    // Three instances for every footprint give the "of 3" in each entry.
    f.instances.resize(3);
    // Only the even footprints and F11 get variants, so the odd ones below 11 are left out of the
    // line.
    if (i % 2 == 0) f.variants = {{1, {}}, {2, {}}};
    if (i == 11) f.variants = {{2, {}}};
    report.footprints.push_back(f);
  }
  // Seven names differ; all shown.
  EXPECT_EQ(VariantSummaryLine(report),
            "Footprints whose instances differ: \"F0\" (2 of 3), \"F2\" (2 of 3), \"F4\" (2 of 3), "
            "\"F6\" (2 of 3), \"F8\" (2 of 3), \"F10\" (2 of 3), \"F11\" (1 of 3); --report "
            "tells how");
  for (auto& f : report.footprints) f.variants = {{1, {}}};
  std::string line = VariantSummaryLine(report);
  // With all twelve footprints differing, the line names ten of them, F0 to F9, and counts the
  // other two as "and 2 more".
  EXPECT_NE(line.find("\"F9\" (1 of 3), and 2 more; --report tells how"), std::string::npos)
      << line;
}

}  // namespace
}  // namespace qvhost
