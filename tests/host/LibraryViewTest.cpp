// The library sheet: texts escaped for XML whatever they hold, KiCad footprint folders (KiCad 5
// and 6 files) read as footprints named after their files, bad files refused with their line,
// and a sheet with a cell per footprint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"
#include "host/view/LibraryInput.h"
#include "host/view/LibrarySheet.h"
#include "host/view/Svg.h"

namespace qvview {
namespace {

namespace fs = std::filesystem;
namespace k = gorvath::kicad;

// XmlText writes the five XML special characters as entities. It writes control bytes, DEL and
// every byte of an invalid or disallowed UTF-8 sequence as \x with two upper-case hex digits, and
// keeps valid UTF-8 unchanged. Unlike JsonString, it escapes the tab as well.
TEST(Svg, EveryTextBecomesValidXml) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SO8", "SO8"},
      {"<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;"},
      {std::string("nul\0tab\tdel\x7f", 12), "nul\\x00tab\\x09del\\x7F"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"bad \xff\xc3", "bad \\xFF\\xC3"},
      {"not a character \xef\xbf\xbe", "not a character \\xEF\\xBF\\xBE"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const auto& [text, xml] : cases) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(XmlText(text), xml);
  }
}

// Number rounds to four decimals and drops trailing zeros and a bare point. Any value that rounds
// to zero, negative zero included, prints as "0", and large values print without an exponent (1e6
// gives "1000000").
TEST(Svg, NumbersHaveAtMostFourDecimals) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"},         {-0.0, "0"},         {-0.00001, "0"}, {1.5, "1.5"},
      {-2.54, "-2.54"}, {1.23456, "1.2346"}, {240, "240"},    {1e6, "1000000"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Number(value), text);
  }
}

class KicadFolder : public ::testing::Test {
 protected:
  // Each test gets its own folder named after the test. Removing it first means files left by an
  // earlier run cannot change what ReadLibrary sees.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quorvel-view-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Lib.pretty");
  }
  void TearDown() override {
    // The error_code overload makes a failed removal at the end quiet instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path path = folder_ / "Lib.pretty" / name;
    // Binary mode writes the text byte for byte, so line numbers in error messages match the text
    // as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  fs::path folder_;
};

// A KiCad 6 footprint file and a KiCad 5 one.
const char* const kKicad6 = R"((footprint "Other_Name" (version 20211014) (generator pcbnew)
  (layer "F.Cu")
  (fp_text reference "REF**" (at 0 -2) (layer "F.SilkS") (effects (font (size 1 1) (thickness 0.15))))
  (fp_line (start -1 1) (end 1 1) (layer "F.SilkS") (width 0.12))
  (pad "1" smd roundrect (at 1.27 -0.635 90) (size 1 0.5) (layers "F.Cu" "F.Paste" "F.Mask")
    (roundrect_rratio 0.25))
  (model "${KICAD6_3DMODEL_DIR}/x.wrl")
)
)";
// The file names its footprint Old and gives its pad the *.Cu layers and a 0.8 mm drill; below,
// 0.8 mm reads as 314961 units and 1.6 mm as 629921 units.
const char* const kKicad5 = R"((module Old (layer F.Cu) (tedit 5A02E8C5)
  (fp_text reference REF** (at 0 -2.54) (layer F.SilkS) (effects (font (size 1 1) (thickness 0.15))))
  (fp_arc (start 0 0) (end 1.905 0) (angle -90) (layer F.SilkS) (width 0.12))
  (pad 1 thru_hole rect (at -1.27 0 37.5) (size 1.6 1.6) (drill 0.8) (layers *.Cu *.Mask))
)
)";

TEST_F(KicadFolder, ReadsKicad5And6FilesInTheOrderOfTheirNames) {
  Write("Z_new.kicad_mod", kKicad6);
  // The extension is matched regardless of case, and the file written first does not decide the
  // order.
  Write("A_old.KICAD_MOD", kKicad5);
  // Files without the footprint extension are skipped, not refused.
  Write("notes.txt", "not a footprint");
  Library library;
  std::string error;
  ASSERT_TRUE(ReadLibrary((folder_ / "Lib.pretty").string(), library, error)) << error;
  ASSERT_EQ(library.footprints.size(), 2u);
  // A KiCad folder has no document behind it, unlike a .PcbLib.
  EXPECT_EQ(library.document, nullptr);
  // Named after their files, as KiCad names a library's footprints.
  EXPECT_EQ(library.footprints[0]->rec.Pattern.value, "A_old");
  EXPECT_EQ(library.footprints[1]->rec.Pattern.value, "Z_new");
  // Only the KiCad 6 file has a model, so one 3D model is counted as not carried.
  EXPECT_EQ(library.notCarried, (std::map<std::string, int>{{"3D model", 1}}));

  // KiCad 5's pad: through every layer, turned as written, its sizes in the editor's units.
  const auto& old = *library.footprints[0];
  ASSERT_EQ(old.primitives[gorvath::kPad].size(), 1u);
  ASSERT_EQ(old.primitives[gorvath::kArc].size(), 1u);
  const auto& pad = static_cast<const gorvath::PadObject&>(*old.primitives[gorvath::kPad][0]);
  gorvath::CommonRecord common;
  common.Flags = k::kPadLayers | k::kPadTopMask | k::kPadBottomMask;
  common.Layer = gorvath::kMultiLayer;
  // -1.27 mm is 50 mil, which is -500000 units.
  common.X = -500000;
  EXPECT_EQ(pad.common, common);
  gorvath::PadRecord rec;
  rec.TopXSize = rec.TopYSize = rec.MidXSize = rec.MidYSize = rec.BottomXSize = rec.BottomYSize =
      629921;
  rec.HoleSize = 314961;
  rec.TopShape = rec.MidShape = rec.BottomShape = k::kShapeRectangle;
  rec.Name.value = "1";
  rec.Rotation = 37.5;
  EXPECT_EQ(pad.rec, rec);

  // KiCad 6's pad: y turned upwards.
  const auto& other = *library.footprints[1];
  ASSERT_EQ(other.primitives[gorvath::kPad].size(), 1u);
  const auto& pad6 = static_cast<const gorvath::PadObject&>(*other.primitives[gorvath::kPad][0]);
  EXPECT_EQ(pad6.common.X, 500000);
  // The pad at (1.27, -0.635) mm becomes (500000, 250000) units: the sign of y flips and 0.635 mm
  // is 25 mil.
  EXPECT_EQ(pad6.common.Y, 250000);
  EXPECT_EQ(pad6.rec.Rotation, 90.0);
}

TEST_F(KicadFolder, RefusesABadFileWithItsLineAndKeepsNothing) {
  const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
      {"an unclosed list", "(footprint \"A\"\n  (layer \"F.Cu\")\n  (pad \"1\" smd rect\n",
       ":3: '(' is never closed (2 lists open at the end)"},
      {"a board", "\n(kicad_pcb (version 20211014))\n",
       ":2: not a KiCad footprint: the file starts with '(kicad_pcb' instead of '(footprint' or "
       "'(module'"},
      {"two footprints", "(footprint \"A\" (layer \"F.Cu\"))\n(footprint \"B\" (layer \"F.Cu\"))\n",
       ":2: text after the end of the outermost list"},
      {"an unknown pad shape",
       "(footprint \"A\" (layer \"F.Cu\")\n\n  (pad \"1\" smd star (at 0 0) (size 1 1) (layers "
       "\"F.Cu\"))\n)\n",
       ":3: pad '1': unknown shape 'star'"},
  };
  for (const auto& [label, text, message] : cases) {
    SCOPED_TRACE(label);
    // The good file is written again each round, so every case reads one good file and one bad
    // one.
    Write("Good.kicad_mod", kKicad6);
    fs::path bad = Write("Bad.kicad_mod", text);
    Library library;
    std::string error;
    EXPECT_FALSE(ReadLibrary((folder_ / "Lib.pretty").string(), library, error));
    // The message begins with the bad file's full path, then its line. The leading newline in the
    // board case and the blank line in the pad case move the reported line to 2 and 3.
    EXPECT_EQ(error, bad.string() + message);
    // The good footprint is not kept either: a library with one bad file gives no footprints at
    // all.
    EXPECT_TRUE(library.footprints.empty());
  }
}

TEST_F(KicadFolder, RefusesWhatIsNoLibrary) {
  // A document file that is not a footprint library is refused on its contents, and a path that
  // does not exist is refused as not being a folder.
  std::ofstream(folder_ / "Board.PcbDoc") << "QuorvelPcb 1 board\n";
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {folder_ / "Board.PcbDoc",
       ": not a footprint library (a .PcbLib document or a KiCad .pretty folder)"},
      {folder_ / "Missing.pretty",
       ": not a folder (a KiCad footprint library is a folder of .kicad_mod files)"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.string());
    Library library;
    std::string error;
    EXPECT_FALSE(ReadLibrary(path.string(), library, error));
    EXPECT_EQ(error, path.string() + message);
  }
}

TEST(KicadFootprintAsBoard, KeepsTheFilesLines) {
  // The wrapper adds nothing before the footprint's first line, so line numbers in the reader's
  // errors still match the footprint file. The flag picks the older format version.
  EXPECT_EQ(KicadFootprintAsBoard("(footprint \"A\"\n)", false),
            "(kicad_pcb (version 20211014) (footprint \"A\"\n)\n)\n");
  EXPECT_EQ(KicadFootprintAsBoard("(module A)", true),
            "(kicad_pcb (version 20171130) (module A)\n)\n");
}

TEST(LibrarySheet, DrawsACellPerFootprintWithItsNameEscaped) {
  gorvath::Editor editor;
  std::string error;
  gorvath::Document* first = gorvath::ReadDocument(editor, R"(QuorvelPcb 1 library
component Pattern="<A & B>"
  pad Name="1" TopShape=2
  track Layer=33 X2=100000 Width=0
end
component Pattern="empty"
end
)",
                                                   "First.PcbLib", error);
  ASSERT_NE(first, nullptr) << error;
  gorvath::Document* second = gorvath::ReadDocument(
      editor, "QuorvelPcb 1 library\ncomponent Pattern=\"C\"\n  arc Layer=32\nend\n",
      "Second.PcbLib", error);
  ASSERT_NE(second, nullptr) << error;
  auto a = first->Footprints();
  auto b = second->Footprints();
  // The footprints are copied into vectors of const pointers, which is the form SheetSection
  // takes.
  std::vector<const gorvath::ComponentObject*> fa(a.begin(), a.end()), fb(b.begin(), b.end());
  std::vector<SheetSection> sections = {{"First.PcbLib", fa}, {"Second.PcbLib", fb}};
  // DrawSheet numbers the cells across all sections, so the second document's footprint gets id
  // footprint-3.
  std::string svg = DrawSheet(sections);
  auto count = [&](std::string_view what) {
    std::size_t n = 0;
    // The search resumes one past each match, so overlapping occurrences are counted too.
    for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  // rfind from position 0 tests that the output starts with the XML declaration and the svg
  // element.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  // The component with no primitives still gets a cell, which makes three in all.
  EXPECT_EQ(count("class=\"cell\""), 3u);
  for (const char* id : {"id=\"footprint-1\"", "id=\"footprint-2\"", "id=\"footprint-3\""})
    EXPECT_EQ(count(id), 1u) << id;
  EXPECT_EQ(count("<title>&lt;A &amp; B&gt;</title>"), 1u);
  // The raw name never appears, only its escaped form in the title.
  EXPECT_EQ(count("<A & B>"), 0u);
  EXPECT_EQ(count("<script"), 0u);
  // The layers drawn are in the legend, and only they.
  EXPECT_EQ(count(">Multi-layer (through-hole)<"), 1u);
  EXPECT_EQ(count(">Top overlay<"), 1u);
  EXPECT_EQ(count(">Bottom copper<"), 1u);
  // Top copper is absent from the legend because nothing is drawn on it: the pad is multi-layer
  // and the others lie on layers 33 and 32.
  EXPECT_EQ(count(">Top copper<"), 0u);
  // The sheet ends with the closing svg tag and a newline.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace qvview
