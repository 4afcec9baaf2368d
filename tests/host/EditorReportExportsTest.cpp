// The editor's report and progress through its exported control functions, as quorvel-host
// reaches them.
#include <string>
#include <vector>

#include "host/editor/BoardReport.h"
#include "tests/host/EditorFixture.h"

namespace editortest {
namespace {

// Opens a KiCad board with two R footprints, one on each side, and parses the report text. It
// checks the footprint's instances, its one variant and what was not carried.
TEST_F(EditorTest, ReportsTheBoardAsReadWithItsVariantsAndWhatWasNotCarried) {
  ObjectHandle board = Open("Two.kicad_pcb", R"((kicad_pcb (version 20211014)
  (footprint "Lib:R" (layer "F.Cu") (at 10 10 90)
    (fp_text reference "R1" (at 0 -2 90) (layer "F.SilkS") (effects (font (size 1 1))))
    (pad "1" smd rect (at -1 0 90) (size 1 0.5) (layers "F.Cu"))
    (model "r.wrl")
  )
  (footprint "Lib:R" (layer "B.Cu") (at 20 10 37.5)
    (fp_text reference "R2" (at 0 2 37.5) (layer "B.SilkS") (effects (font (size 1 1))))
    (pad "1" smd rect (at -1.1 0 37.5) (size 1 0.5) (layers "B.Cu"))
    (fp_poly (pts (xy 0 0) (xy 1 0) (xy 1 1)) (layer "B.SilkS") (width 0.1))
  )
)
)");
  ASSERT_NE(board, 0u);
  std::string text = Gorvath_DocumentReport(board);
  gorvath::BoardReport report;
  std::string error;
  ASSERT_TRUE(gorvath::ReadBoardReport(text, report, error)) << error << "\n" << text;
  EXPECT_FALSE(report.library);
  ASSERT_EQ(report.footprints.size(), 1u);
  const gorvath::FootprintInfo& r = report.footprints[0];
  // The library prefix "Lib:" is dropped from the footprint name.
  EXPECT_EQ(r.name, "R");
  // built 0 means R1, the first instance and the one on the top side, is the instance taken.
  EXPECT_EQ(r.built, 0);
  ASSERT_EQ(r.instances.size(), 2u);
  EXPECT_EQ(r.instances[1].designator, "R2");
  ASSERT_EQ(r.variants.size(), 1u);
  // The pad moved by a tenth of a millimetre to the left.
  EXPECT_EQ(
      r.variants[0].differences,
      (std::vector<gorvath::Difference>{
          {gorvath::Difference::Type::Moved, gorvath::kPad, "1", "", "", {-39370, 0, 0, 0}}}));
  // Counted as the board was read, without reading it again.
  EXPECT_EQ(report.notCarried, (std::map<std::string, int>{{"3D model", 1}, {"polygon", 1}}));
}

TEST_F(EditorTest, AnUnknownDocumentHasNoReport) {
  // An unknown handle gives an empty report and names the handle in LastError.
  EXPECT_STREQ(Gorvath_DocumentReport(99999), "");
  EXPECT_STREQ(Gorvath_LastError(), "no document 99999");
}

TEST_F(EditorTest, TellsHowFarOpeningABoardHasComeWhileASinkIsSet) {
  std::vector<std::string> phases;
  // The sink keeps only final calls (done == total), so each phase is recorded once, with its
  // total.
  auto sink = [](const char* phase, uint64_t done, uint64_t total, void* context) {
    auto& seen = *static_cast<std::vector<std::string>*>(context);
    if (done == total) seen.push_back(std::string(phase) + " " + std::to_string(total));
  };
  const std::string kicad = "(kicad_pcb (version 20211014)\n  (net 0 \"\")\n)\n";
  Gorvath_SetProgress(sink, &phases);
  Open("A.kicad_pcb", kicad);
  Open("B.PcbDoc", "QuorvelPcb 1 board\n");
  Gorvath_SetProgress(nullptr, nullptr);
  Open("C.PcbDoc", "QuorvelPcb 1 board\n");
  // 19 is the length of "QuorvelPcb 1 board\n", so both the KiCad read and the native read report
  // a "reading" phase sized in bytes. The third open, after the sink is cleared, adds nothing.
  EXPECT_EQ(phases,
            (std::vector<std::string>{"reading " + std::to_string(kicad.size()), "reading 19"}));
}

}  // namespace
}  // namespace editortest
