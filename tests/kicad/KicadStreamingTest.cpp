// The KiCad board reader fed a piece at a time, as it reads a file: the board it builds does not
// depend on where the pieces are cut, it is the board the editor has always built from these
// files (kept as the editor's own document text under tests/kicad/data), and a bad file is refused
// with the same line and reason wherever the fault lies relative to the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/editor/DocumentWriter.h"
#include "host/editor/KicadBoardReader.h"
#include "tests/platform/TestFolders.h"

namespace gorvath {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  return qv::test::ReadAll(path.string());
}

struct Outcome {
  std::string document;  // the editor's document text; empty when refused
  std::string notCarried;
  std::string error;
  std::size_t documentsLeft = 0;
};

// Reads `text` in pieces of the given sizes, the last size repeated to the end.
Outcome ReadInPieces(std::string_view text, const std::vector<std::size_t>& sizes,
                     const std::string& name = "P.kicad_pcb") {
  Editor editor;
  Outcome out;
  KicadUncarried uncarried;
  {
    KicadBoardInput input(editor, name, text.size());
    std::size_t at = 0;
    for (std::size_t i = 0; at < text.size(); ++i) {
      std::size_t size = sizes[std::min(i, sizes.size() - 1)];
      if (!input.Feed(text.substr(at, size))) break;
      at += size;
    }
    if (Document* doc = input.Finish(out.error, &uncarried)) {
      out.document = WriteDocument(*doc);
      out.notCarried = uncarried.Summary();
    }
  }
  out.documentsLeft = editor.Documents().size();
  return out;
}

void ExpectSame(const Outcome& got, const Outcome& want) {
  EXPECT_EQ(got.error, want.error);
  EXPECT_EQ(got.document, want.document);
  EXPECT_EQ(got.notCarried, want.notCarried);
}

// KiCad's boards of the tests, each with the document the editor built from it before the reader
// read in pieces, and what the records could not carry of it.
TEST(KicadStreaming, FixturesGiveTheBoardTheyAlwaysGave) {
  const fs::path source = QUORVEL_SOURCE_DIR;
  struct Case {
    fs::path board;
    const char* expected;
    const char* notCarried;
  };
  const Case cases[] = {
      {"tests/fuzz/corpus/kicad/uncarried.kicad_pcb", "uncarried.expected.PcbDoc",
       "1 3D model, 1 custom pad shape, 1 dimension, 1 drill offset, 1 hidden text, 1 item on "
       "layer User.6, 1 oval drill, 1 pad clearance or margin, 2 polygon, 1 text justification, "
       "1 text width unlike its height, 1 trapezoid pad shape, 2 zone"},
      {"tests/fuzz/corpus/kicad/sensor.kicad_pcb", "sensor.expected.PcbDoc", "5 3D model"},
      {"tests/fuzz/corpus/kicad/kicad5-arc.kicad_pcb", "kicad5-arc.expected.PcbDoc",
       "1 outline of a filled rectangle"},
      {"tests/fuzz/corpus/kicad/back-footprint.kicad_pcb", "back-footprint.expected.PcbDoc",
       "nothing"},
      {"tests/e2e/data/Arcs.kicad_pcb", "Arcs.expected.PcbDoc", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board.string());
    const std::string text = FileText(source / c.board);
    ASSERT_FALSE(text.empty());
    const std::string expected = FileText(source / "tests/kicad/data" / c.expected);
    ASSERT_FALSE(expected.empty());

    // From the file, in the platform's chunks.
    {
      Editor editor;
      std::string error;
      KicadUncarried uncarried;
      Document* doc = LoadKicadBoard(editor, (source / c.board).string(), error, &uncarried);
      ASSERT_NE(doc, nullptr) << error;
      EXPECT_EQ(WriteDocument(*doc), expected);
      EXPECT_EQ(uncarried.Summary(), c.notCarried);
      EXPECT_EQ(doc->notCarried, uncarried.counts);
    }
    // From the text, in pieces of a few sizes, odd ones among them.
    for (std::size_t size :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4093}, text.size()}) {
      SCOPED_TRACE("pieces of " + std::to_string(size));
      Outcome got = ReadInPieces(text, {size});
      EXPECT_EQ(got.error, "");
      EXPECT_EQ(got.document, expected);
      EXPECT_EQ(got.notCarried, c.notCarried);
    }
  }
}

// A small board with every kind of token in it: quoted strings with escapes (among them an
// escaped line end), a string running over two lines, line ends of both kinds, tabs, atoms that
// touch parentheses and quotes, items before the version and the layer list.
const char* const kTokens =
    "\t(kicad_pcb (net 0 \"\")(version 20211014) (generator pcbnew)\r\n"
    "  (net 1 \"A\\\"B\\\\C\\n\")\n"
    "  (layers (0 \"F.Cu\" signal) (1 \"In1.Cu\" signal) (2 In2.Cu signal) (31 \"B.Cu\" signal)\n"
    "    (37 \"F.SilkS\" user \"Top\nlegend\") (49 F.Fab user))\n"
    "  (net 2 \"two\\\n lines\")\n"
    "  (footprint \"Lib:Q\\tR\"(layer \"F.Cu\")(at 2.54 -1.27 45)\n"
    "    (fp_text reference \"R\\x\" (at 0 0) (layer F.SilkS) (effects (font (size 1 1) "
    "(thickness 0.15))))\n"
    "    (fp_text value \"V\" (at 0 1.27) (layer F.Fab))\n"
    "    (pad 1 thru_hole circle (at 0 0) (size 1.5 1.5) (drill 0.8) (layers *.Cu) (net 1 "
    "\"A\\\"B\\\\C\\n\"))\n"
    "    (pad 2 smd rect (at 1.27 0) (size 1 1) (layers In2.Cu) (net 2 \"two\\\n lines\"))\n"
    "    (fp_line (start 0 0) (end 1 1) (layer \"F.SilkS\") (width 0.12))locked)\n"
    "  (segment (start 0 0) (end 2.54 0) (width 0.25) (layer \"In1.Cu\") (net 1))\n"
    "  (via (at 1 1) (size 0.8) (drill 0.4) (layers \"F.Cu\" \"B.Cu\") (net 2))\n"
    "  (gr_text \"x\\ty\" (at 5 5) (layer F.SilkS) (effects (font (size 1 1))))\n"
    ")\n";

TEST(KicadStreaming, WherePiecesAreCutChangesNothing) {
  const std::string text = kTokens;
  const Outcome whole = ReadInPieces(text, {text.size()});
  ASSERT_EQ(whole.error, "");
  ASSERT_NE(whole.document.find("Name=\"A\\\"B\\\\C"), std::string::npos) << whole.document;
  ASSERT_NE(whole.document.find("In2.Cu"), std::string::npos) << whole.document;
  for (std::size_t size = 1; size < text.size(); ++size) {
    SCOPED_TRACE("pieces of " + std::to_string(size));
    ExpectSame(ReadInPieces(text, {size}), whole);
  }
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ExpectSame(ReadInPieces(text, {cut, text.size()}), whole);
  }
}

// A board of `lines` lines, far longer than a piece, with the given lines replaced by faults.
std::string LongBoard(int lines, const std::map<int, std::string>& faults = {}) {
  std::string text =
      "(kicad_pcb (version 20211014)\n"
      "  (layers (0 \"F.Cu\" signal) (31 \"B.Cu\" signal) (37 \"F.SilkS\" user))\n"
      "  (net 0 \"\")\n";
  for (int i = 4; i < lines; ++i) {
    auto fault = faults.find(i);
    text += fault != faults.end() ? fault->second + "\n"
                                  : "  (gr_line (start 0 0) (end " + std::to_string(1 + i % 97) +
                                        " 0) (layer \"F.SilkS\") (width 0.1))\n";
  }
  return text + ")\n";
}

TEST(KicadStreaming, FaultsFarIntoTheFileKeepTheirLine) {
  struct Case {
    const char* label;
    std::string text;
    std::string error;
  };
  const std::string segment = "  (segment (start 0 0) (end 1 0) (width 0.2) (layer \"F.Cu\") ";
  const Case cases[] = {
      {"undeclared net", LongBoard(40000, {{31234, segment + "(net 7))"}}),
       "P.kicad_pcb:31234: net 7 is not declared"},
      {"string never closed", LongBoard(40000, {{39999, "  (gr_text \"abc\n  def"}}),
       "P.kicad_pcb:39999: string is never closed by '\"'"},
      {"list never closed", LongBoard(40000, {{39999, "  ((gr_line (start 0 0)"}}),
       "P.kicad_pcb:39999: '(' is never closed (2 lists open at the end)"},
      {"text after the end", LongBoard(40000, {{35000, ")"}}),
       "P.kicad_pcb:35001: text after the end of the outermost list"},
      {"too deep", LongBoard(40000, {{33333, "  " + std::string(600, '(')}}),
       "P.kicad_pcb:33333: lists nested deeper than 512 levels"},
      // A fault of an item early and a fault of the text late: the text's fault is told, as a
      // reader that parses the whole file first tells it.
      {"bad number, then a list never closed",
       LongBoard(40000,
                 {{10, "  (footprint \"A\" (layer \"F.Cu\") (at x 0))"}, {39990, "  ((gr_line"}}),
       "P.kicad_pcb:39990: '(' is never closed (2 lists open at the end)"},
      {"item fault first, then a string never closed",
       LongBoard(40000, {{20, segment + "(net 9))"}, {39999, "  (gr_text \"abc"}}),
       "P.kicad_pcb:39999: string is never closed by '\"'"},
      // The version comes before everything, even where it stands after the items.
      {"version too new after a bad item",
       "(kicad_pcb (net 0 \"\")\n" + segment + "(net 3))\n (version 20221018))",
       "P.kicad_pcb:3: format version 20221018 is newer than this reader knows (it reads "
       "20171130 to 20211014)"},
      {"no version after many items", LongBoard(40000).replace(11, 18, ""),
       "P.kicad_pcb:1: the board names no format version"},
      // The layer list comes before the items, wherever it stands.
      {"bad layer list after a bad item",
       "(kicad_pcb (version 20211014)\n" + segment + "(net 3))\n (layers (0 \"Q.Cu\" signal)))",
       "P.kicad_pcb:3: layers: unknown layer 'Q.Cu'"},
  };
  // (The last line's string is never closed: a quote on a later line would close it.)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (std::size_t size : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{997}}) {
      SCOPED_TRACE("pieces of " + std::to_string(size));
      Outcome got = ReadInPieces(c.text, {size});
      EXPECT_EQ(got.error, c.error);
      EXPECT_EQ(got.document, "");
      EXPECT_EQ(got.documentsLeft, 0u);  // nothing kept of a bad file
    }
  }
}

TEST(KicadStreaming, AFileOfManyChunksIsRefusedWithTheFaultsLine) {
  // Past the platform's chunk of 1 MiB, and the fault in the second chunk.
  const std::string text = LongBoard(60000, {{58000, "  (footprint \"A\" (layer \"In1.Cu\"))"}});
  ASSERT_GT(text.size(), std::size_t{2} << 20);
  fs::path folder = fs::temp_directory_path() / "quorvel-kicad-streaming";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path file = folder / "Long.kicad_pcb";
  std::ofstream(file, std::ios::binary) << text;
  Editor editor;
  std::string error;
  EXPECT_EQ(LoadKicadBoard(editor, file.string(), error), nullptr);
  EXPECT_EQ(error,
            file.string() + ":58000: footprint 'A' is on layer 'In1.Cu' (expected F.Cu or B.Cu)");
  EXPECT_TRUE(editor.Documents().empty());
  fs::remove_all(folder);
}

// Items before the version or the layer list wait for them: the board is the one the same items
// make in KiCad's own order, where inner copper layers depend on the layer list.
TEST(KicadStreaming, LayerListAfterTheItemsGivesTheSameBoard) {
  const std::string layers =
      "  (layers (0 \"F.Cu\" signal) (1 \"In1.Cu\" signal) (2 \"In2.Cu\" signal)\n"
      "    (31 \"B.Cu\" signal) (37 \"F.SilkS\" user \"Legend\"))\n";
  const std::string items =
      "  (net 0 \"\") (net 1 \"N\")\n"
      "  (footprint \"Lib:A\" (layer \"B.Cu\") (at 2.54 2.54 90)\n"
      "    (pad 1 thru_hole circle (at 0 0) (size 1 1) (drill 0.5) (layers *.Cu) (net 1 \"N\"))\n"
      "    (pad 2 smd rect (at 1 0) (size 1 1) (layers \"In2.Cu\"))\n"
      "    (fp_line (start 0 0) (end 1 0) (layer \"In1.Cu\") (width 0.1)))\n"
      "  (segment (start 0 0) (end 1 0) (width 0.2) (layer \"In2.Cu\") (net 1))\n";
  const std::string version = "  (version 20211014)\n";
  const Outcome kicadOrder = ReadInPieces("(kicad_pcb\n" + version + layers + items + ")", {64});
  ASSERT_EQ(kicadOrder.error, "");
  ASSERT_NE(kicadOrder.document.find("In2.Cu"), std::string::npos);
  struct Case {
    const char* label;
    std::string text;
  };
  const Case cases[] = {
      {"layers last", "(kicad_pcb\n" + version + items + layers + ")"},
      {"version last", "(kicad_pcb\n" + layers + items + version + ")"},
      {"both last, layers first", "(kicad_pcb\n" + items + layers + version + ")"},
      {"both last, version first", "(kicad_pcb\n" + items + version + layers + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, c.text.size()}) {
      SCOPED_TRACE("pieces of " + std::to_string(size));
      ExpectSame(ReadInPieces(c.text, {size}), kicadOrder);
    }
  }
}

}  // namespace
}  // namespace gorvath
