// The KiCad board reader and the KiCad footprint library writer, in-process: what a board's
// footprints become in the editor's own frame, the refusals of bad files with their file and line,
// the count of what cannot be carried, and the library files written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

#include "host/client/KicadLibraryWriter.h"
#include "host/client/ReferencePoints.h"
#include "host/editor/KicadBoardReader.h"

namespace gorvath {
namespace {

namespace fs = std::filesystem;

// A four-layer board with one footprint on the back turned by 90 degrees. Lengths are whole
// multiples of a mil (0.0254 mm = 10000 of the editor's units), so every value is exact.
const char* const kBackBoard = R"((kicad_pcb (version 20211014) (generator pcbnew)
  (layers
    (0 "F.Cu" signal)
    (1 "In1.Cu" signal)
    (2 "In2.Cu" signal)
    (31 "B.Cu" signal)
    (36 "B.SilkS" user "B.Silkscreen")
    (37 "F.SilkS" user "F.Silkscreen")
    (48 "B.Fab" user)
    (49 "F.Fab" user)
  )
  (net 0 "")
  (net 1 "GND")
  (footprint "Lib:SO8" (layer "B.Cu")
    (at 25.4 12.7 90)
    (fp_text reference "U1" (at 0 -2.54 270) (layer "B.SilkS")
      (effects (font (size 1.27 1.27) (thickness 0.254)) (justify mirror)))
    (fp_line (start -2.54 1.27) (end 2.54 1.27) (layer "B.SilkS") (width 0.254))
    (fp_circle (center 0 0) (end 1.27 0) (layer "B.Fab") (width 0.254))
    (pad "1" smd roundrect (at -2.54 0 180) (size 1.27 2.54) (layers "B.Cu" "B.Paste" "B.Mask")
      (roundrect_rratio 0.25) (net 1 "GND"))
    (pad "2" thru_hole oval (at 2.54 0 90) (size 1.27 1.27) (drill 0.762) (layers "*.Cu" "*.Mask"))
  )
)
)";

template <class R>
const RecordObject<R>& Only(const ComponentObject& c, ObjectId kind, std::size_t i = 0) {
  return static_cast<const RecordObject<R>&>(*c.primitives[kind].at(i));
}

TEST(KicadBoardReader, BackFootprintComesInInItsOwnFrame) {
  Editor editor;
  std::string error;
  KicadUncarried uncarried;
  Document* doc = ReadKicadBoard(editor, kBackBoard, "B.kicad_pcb", error, &uncarried);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(uncarried.Summary(), "nothing");

  // The copper stack top to bottom, under KiCad's names.
  const auto& layers = doc->board.Layers;
  EXPECT_EQ(layers[1].NextLayer, 2);
  EXPECT_EQ(layers[2].NextLayer, 3);
  EXPECT_EQ(layers[3].NextLayer, kBottomLayer);
  EXPECT_EQ(layers[kBottomLayer].PreviousLayer, 3);
  EXPECT_EQ(layers[2].Name.value, "In1.Cu");
  EXPECT_EQ(layers[34].Name.value, "B.Silkscreen");

  auto footprints = doc->Footprints();
  ASSERT_EQ(footprints.size(), 1u);
  const ComponentObject& c = *footprints[0];
  CommonRecord cc;
  cc.Layer = kBottomLayer;
  cc.X = 10000000;
  cc.Y = -5000000;
  EXPECT_EQ(c.common, cc);
  ComponentRecord cr;
  cr.Pattern.value = "SO8";
  cr.SourceLinks[0].value = "Lib:SO8";
  cr.Rotation = 270;  // KiCad's 90, mirrored the editor's way
  EXPECT_EQ(c.rec, cr);

  // Everything in the frame of the footprint as it would lie on the top side, unturned.
  const auto& text = Only<TextRecord>(c, kText);
  CommonRecord tc;
  tc.Flags = kicad::kTextReference;
  tc.Layer = 33;
  tc.Y = -1000000;
  TextRecord tr;
  tr.Size = 500000;
  tr.LineWidth = 100000;
  tr.String.value = "U1";
  EXPECT_EQ(text.common, tc);
  EXPECT_EQ(text.rec, tr);
  EXPECT_EQ(c.nameText, text.handle);

  const auto& track = Only<TrackRecord>(c, kTrack);
  CommonRecord kc;
  kc.Layer = 33;
  kc.X = -1000000;
  kc.Y = 500000;
  TrackRecord kr;
  kr.X2 = 1000000;
  kr.Y2 = 500000;
  kr.Width = 100000;
  EXPECT_EQ(track.common, kc);
  EXPECT_EQ(track.rec, kr);

  const auto& circle = Only<ArcRecord>(c, kArc);
  CommonRecord ac;
  ac.Layer = 58;
  ArcRecord ar;
  ar.Radius = 500000;
  ar.StartAngle = 0;
  ar.EndAngle = 360;
  EXPECT_EQ(circle.common, ac);
  EXPECT_EQ(circle.rec, ar);

  const auto& smd = Only<PadRecord>(c, kPad, 0);
  CommonRecord pc;
  pc.Flags = kicad::kPadLayers | kicad::kPadTopPaste | kicad::kPadTopMask;
  pc.Layer = kTopLayer;
  pc.X = -1000000;
  pc.CommonByte = 25000 & 255;
  PadRecord pr;
  pr.TopXSize = pr.MidXSize = pr.BottomXSize = 500000;
  pr.TopYSize = pr.MidYSize = pr.BottomYSize = 1000000;
  pr.HoleSize = 0;
  pr.TopShape = pr.MidShape = pr.BottomShape = kicad::kShapeRoundedRectangle;
  pr.Name.value = "1";
  pr.PadByte2 = 25000 >> 8;
  pr.Rotation = 270;
  EXPECT_EQ(smd.common, pc);
  EXPECT_EQ(smd.rec, pr);
  EXPECT_DOUBLE_EQ(kicad::CornerRatio(smd.rec, smd.common), 0.25);
  ASSERT_NE(smd.net, 0u);
  EXPECT_EQ(editor.Find<NetObject>(smd.net)->rec.Name.value, "GND");

  const auto& th = Only<PadRecord>(c, kPad, 1);
  CommonRecord hc;
  hc.Flags = kicad::kPadLayers | kicad::kPadOval | kicad::kPadTopMask | kicad::kPadBottomMask;
  hc.Layer = kMultiLayer;
  hc.X = 1000000;
  PadRecord hr;
  hr.TopXSize = hr.MidXSize = hr.BottomXSize = 500000;
  hr.TopYSize = hr.MidYSize = hr.BottomYSize = 500000;
  hr.HoleSize = 300000;
  hr.Name.value = "2";
  EXPECT_EQ(th.common, hc);
  EXPECT_EQ(th.rec, hr);
  EXPECT_EQ(th.net, 0u);
}

// The same arc, a quarter circle from 0 to 90 degrees (y up) about (1.27, 0), in the notation of
// KiCad 6 and in KiCad 5's (centre, start point and the angle swept as KiCad shows it).
TEST(KicadBoardReader, BothArcNotationsGiveTheSameArc) {
  const std::string head =
      "(kicad_pcb (version %V) (layers (0 F.Cu signal) (31 B.Cu signal)"
      " (37 F.SilkS user))\n (footprint \"A\" (layer \"%L\")\n";
  struct Case {
    const char* label;
    int version;
    const char* side;
    const char* arc;
    double start, end;
  };
  const Case cases[] = {
      {"three points, front", 20211014, "F.Cu",
       "(fp_arc (start 2.54 0) (mid 2.168026 -0.898026) (end 1.27 -1.27)", 0, 90},
      {"centre and sweep, front", 20171130, "F.Cu",
       "(fp_arc (start 1.27 0) (end 2.54 0) (angle -90)", 0, 90},
      // On the back KiCad keeps the footprint's items mirrored top to bottom.
      {"three points, back", 20211014, "B.Cu",
       "(fp_arc (start 2.54 0) (mid 2.168026 0.898026) (end 1.27 1.27)", 0, 90},
      {"centre and sweep, back", 20171130, "B.Cu", "(fp_arc (start 1.27 0) (end 2.54 0) (angle 90)",
       0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = head;
    text.replace(text.find("%V"), 2, std::to_string(c.version));
    text.replace(text.find("%L"), 2, c.side);
    text += std::string("  ") + c.arc + " (layer \"F.SilkS\") (width 0.254)))\n)\n";
    Editor editor;
    std::string error;
    Document* doc = ReadKicadBoard(editor, text, "A.kicad_pcb", error);
    ASSERT_NE(doc, nullptr) << error;
    const auto& arc = Only<ArcRecord>(*doc->Footprints().at(0), kArc);
    EXPECT_EQ(arc.common.X, 500000);
    EXPECT_EQ(arc.common.Y, 0);
    EXPECT_EQ(arc.common.Layer, std::string(c.side) == "B.Cu" ? 34 : 33);
    EXPECT_EQ(arc.rec.Radius, 500000);
    EXPECT_NEAR(arc.rec.StartAngle, c.start, 1e-4);
    EXPECT_NEAR(arc.rec.EndAngle, c.end, 1e-4);
    EXPECT_EQ(arc.rec.LineWidth, 100000);
  }
}

TEST(KicadBoardReader, WhatTheRecordsCannotCarryIsCounted) {
  const char* board = R"((kicad_pcb (version 20211014)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (37 "F.SilkS" user) (49 "F.Fab" user)
          (50 "User.1" user) (55 "User.6" user))
  (footprint "X" (layer "F.Cu")
    (fp_text value "X" (at 0 0) (layer "F.Fab") hide (effects (font (size 1 1.2)) (justify left)))
    (fp_poly (pts (xy 0 0) (xy 1 0) (xy 1 1)) (layer "F.SilkS") (width 0))
    (fp_line (start 0 0) (end 1 0) (layer "User.6") (width 0.1))
    (fp_line (start 0 0) (end 1 0) (layer "User.1") (width 0.1))
    (pad "1" smd custom (at 0 0) (size 1 1) (layers "F.Cu") (options (anchor rect)) (primitives))
    (pad "2" smd trapezoid (at 0 0) (size 1 1) (rect_delta 0.2 0) (layers "F.Cu"))
    (pad "3" thru_hole oval (at 0 0) (size 1 2) (drill oval 0.5 1) (layers "*.Cu") (clearance 0.2))
    (pad "4" smd rect (at 0 0) (size 1 2) (drill (offset 0 0.5)) (layers "F.Cu"))
    (pad "" np_thru_hole circle (at 0 0) (size 3 3) (drill 3) (layers "F&B.Cu" "*.Mask"))
    (model "x.wrl")
    (zone (net 0))
  )
  (zone (net 0))
  (gr_poly (pts (xy 0 0) (xy 1 0) (xy 1 1)) (layer "F.SilkS") (width 0))
  (dimension (type aligned))
)
)";
  Editor editor;
  std::string error;
  KicadUncarried uncarried;
  Document* doc = ReadKicadBoard(editor, board, "X.kicad_pcb", error, &uncarried);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(uncarried.Summary(),
            "1 3D model, 1 custom pad shape, 1 dimension, 1 drill offset, 1 hidden text, "
            "1 item on layer User.6, "
            "1 oval drill, 1 pad clearance or margin, 1 pad on the outer copper layers only, "
            "2 polygon, 1 text justification, "
            "1 text width unlike its height, 1 trapezoid pad shape, 2 zone");
  // What can be carried still is: the text, the line on User.1 and the five pads, the hole on
  // every copper layer.
  const ComponentObject& c = *doc->Footprints().at(0);
  EXPECT_EQ(c.primitives[kText].size(), 1u);
  EXPECT_EQ(c.primitives[kTrack].size(), 1u);
  EXPECT_EQ(c.primitives[kTrack][0]->common.Layer, 69);
  ASSERT_EQ(c.primitives[kPad].size(), 5u);
  EXPECT_EQ(static_cast<const PadObject*>(c.primitives[kPad][0])->rec.TopShape,
            kicad::kShapeRectangle);
  EXPECT_EQ(c.primitives[kPad][4]->common.Layer, kMultiLayer);
}

// A bad file is refused whole, with the file, the line and what was wrong.
TEST(KicadBoardReader, BadFilesAreRefusedWithFileAndLine) {
  const std::string fine = "(kicad_pcb (version 20211014)\n";
  struct Case {
    const char* label;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"unclosed parenthesis", fine + "  (net 0 \"\")\n  (footprint \"A\" (layer \"F.Cu\")\n",
       "Bad.kicad_pcb:3: '(' is never closed (2 lists open at the end)"},
      {"parenthesis closing nothing", fine + ")\n)\n",
       "Bad.kicad_pcb:3: text after the end of the outermost list"},
      {"unclosed string", fine + "  (net 1 \"GND)\n)\n",
       "Bad.kicad_pcb:2: string is never closed by '\"'"},
      {"newer version", "(kicad_pcb\n (version 20221018))",
       "Bad.kicad_pcb:2: format version 20221018 is newer than this reader knows (it reads "
       "20171130 to 20211014)"},
      {"older version", "(kicad_pcb (version 4))",
       "Bad.kicad_pcb:1: format version 4 is older than this reader knows (it reads 20171130 to "
       "20211014)"},
      {"bad version", "(kicad_pcb (version 2021x))",
       "Bad.kicad_pcb:1: version: version '2021x' is not a whole number"},
      {"no version", "(kicad_pcb (net 0 \"\"))",
       "Bad.kicad_pcb:1: the board names no format version"},
      {"not a board", "(footprint \"A\" (version 20211014))",
       "Bad.kicad_pcb:1: not a KiCad board: the file starts with '(footprint' instead of "
       "'(kicad_pcb'"},
      {"bad number", fine + "  (footprint \"A\" (layer \"F.Cu\")\n    (at 1.2.3 0))\n)",
       "Bad.kicad_pcb:3: at: x '1.2.3' is not a number"},
      {"footprint without a name", fine + "\n  (footprint (layer \"F.Cu\"))\n)",
       "Bad.kicad_pcb:3: footprint has no name"},
      {"module without a name", fine + "  (module \"Lib:\" (layer F.Cu))\n)",
       "Bad.kicad_pcb:2: module 'Lib:' has no name"},
      {"footprint on an inner layer", fine + "  (footprint \"A\" (layer \"In1.Cu\"))\n)",
       "Bad.kicad_pcb:2: footprint 'A' is on layer 'In1.Cu' (expected F.Cu or B.Cu)"},
      {"unknown layer",
       fine + "  (footprint \"A\" (layer \"F.Cu\")\n    (fp_line (start 0 0) (end 1 1) (layer "
              "\"Q.Cu\")))\n)",
       "Bad.kicad_pcb:3: unknown layer 'Q.Cu'"},
      {"undeclared net",
       fine + "  (net 0 \"\")\n  (segment (start 0 0) (end 1 0) (width 0.2) (layer \"F.Cu\")\n    "
              "(net 7))\n)",
       "Bad.kicad_pcb:4: net 7 is not declared"},
      {"unknown pad shape",
       fine +
           "  (footprint \"A\" (layer \"F.Cu\")\n    (pad \"1\" smd star (at 0 0) (size 1 1)))\n)",
       "Bad.kicad_pcb:3: pad '1': unknown shape 'star'"},
      {"coordinate beyond the board", fine + "  (footprint \"A\" (layer \"F.Cu\") (at 3000 0))\n)",
       "Bad.kicad_pcb:2: at: x 3000 mm is beyond the board's range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    EXPECT_EQ(ReadKicadBoard(editor, c.text, "Bad.kicad_pcb", error), nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(editor.Documents().empty());  // nothing kept of a bad file
  }
}

TEST(KicadBoardReader, DeepNestingIsRefusedNotRecursedInto) {
  std::string text = "(kicad_pcb (version 20211014) ";
  for (int i = 0; i < 100000; ++i) text += '(';
  Editor editor;
  std::string error;
  EXPECT_EQ(ReadKicadBoard(editor, text, "Deep.kicad_pcb", error), nullptr);
  EXPECT_EQ(error, "Deep.kicad_pcb:1: lists nested deeper than 512 levels");
}

TEST(KicadBoardReader, OnlyARegularFileIsRead) {
  fs::path folder = fs::temp_directory_path() / "quorvel-kicad-regular-files";
  fs::remove_all(folder);
  fs::create_directories(folder / "Folder.kicad_pcb");
  std::vector<std::pair<fs::path, std::string>> cases = {
      {folder / "Folder.kicad_pcb", ": is a folder, not a file"},
      {folder / "Missing.kicad_pcb", ": cannot be opened for reading ("},
  };
#ifndef _WIN32
  // A pipe without a writer is refused at once instead of being waited on for ever.
  ASSERT_EQ(mkfifo((folder / "Pipe.kicad_pcb").c_str(), 0600), 0);
  cases.push_back(
      {folder / "Pipe.kicad_pcb", ": is not a regular file (a pipe, socket or device)"});
#endif
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.string());
    Editor editor;
    std::string error;
    EXPECT_EQ(LoadKicadBoard(editor, path.string(), error), nullptr);
    EXPECT_EQ(error.substr(0, path.string().size() + message.size()), path.string() + message);
    EXPECT_TRUE(editor.Documents().empty());
  }
  fs::remove_all(folder);
}

TEST(KicadUnits, NanometresAndTheEditorsUnitsRoundHalfAwayFromZero) {
  struct Case {
    int64_t nm;
    Coord coord;
  };
  const Case cases[] = {{0, 0},
                        {254, 100},
                        {1, 0},
                        {2, 1},
                        {-2, -1},
                        {25400, 10000},
                        {1000000, 393701},
                        {-1000000, -393701},
                        {2147483647, 845466003}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nm);
    EXPECT_EQ(kicad::CoordFromNm(c.nm), c.coord);
    // Back again within half a unit (1.27 nm).
    EXPECT_LE(std::abs(kicad::NmFromCoord(c.coord) - c.nm), 1);
  }
}

// ---- The library writer ----

TEST(KicadLibraryWriter, FileNamesHoldEveryNameApart) {
  std::vector<std::string> names = {"R_0805", "a/b:c*?", "r_0805", "R_0805",
                                    "CON",    "",        "end.",   "R_0805_2"};
  std::vector<std::string> expected = {"R_0805", "a_b_c__", "r_0805_2", "R_0805_3",
                                       "_CON",   "_",       "end_",     "R_0805_2_2"};
  EXPECT_EQ(qvhost::KicadFileStems(names), expected);
  EXPECT_EQ(qvhost::KicadLibraryFolderFor("/x.y/Board1.PcbLib"), "/x.y/Board1.pretty");
  EXPECT_EQ(qvhost::KicadLibraryFolderFor("/x.y/Board"), "/x.y/Board.pretty");
}

// A footprint name may be longer than a file name can be: the file name is cut (between whole
// UTF-8 characters) so that the footprint is written, and names equal after the cut stay apart.
TEST(KicadLibraryWriter, LongNamesStillMakeFileNamesTheSystemTakes) {
  const std::string x300(300, 'X');
  const std::string accents = std::string(212, 'a') + "\xC3\xA9\xC3\xA9";  // "é" across the cut
  const std::vector<std::string> names = {x300, x300 + "Y", accents, std::string(213, 'b') + "."};
  const std::vector<std::string> stems = qvhost::KicadFileStems(names);
  ASSERT_EQ(stems.size(), names.size());
  EXPECT_EQ(stems[0], std::string(213, 'X'));
  EXPECT_EQ(stems[1], std::string(213, 'X') + "_2");
  EXPECT_EQ(stems[2], std::string(212, 'a'));
  EXPECT_EQ(stems[3], std::string(213, 'b'));
  for (const std::string& stem : stems) {
    SCOPED_TRACE(stem.substr(0, 8) + "...");
    EXPECT_LE(stem.size() + std::string(".kicad_mod.tmp-4194304-4294967295").size(), 255u);
  }
}

TEST(KicadLibraryWriter, FootprintIsWrittenInKicadsTerms) {
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, kBackBoard, "B.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  qvhost::KicadWriteNotes notes;
  std::string text = qvhost::KicadFootprintText(*doc->Footprints().at(0), "SO8", notes);
  EXPECT_EQ(text, R"((footprint "SO8" (version 20211014) (generator quorvel)
  (layer "F.Cu")
  (fp_text reference "U1" (at 0 2.54) (layer "F.SilkS")
    (effects (font (size 1.27 1.27) (thickness 0.254)))
  )
  (fp_text value "SO8" (at 0 0) (layer "F.Fab") hide
    (effects (font (size 1 1) (thickness 0.15)))
  )
  (fp_line (start -2.54 -1.27) (end 2.54 -1.27) (layer "F.SilkS") (width 0.254))
  (fp_circle (center 0 0) (end 1.27 0) (layer "F.Fab") (width 0.254) (fill none))
  (pad "1" smd roundrect (at -2.54 0 270) (size 1.27 2.54) (layers "F.Cu" "F.Paste" "F.Mask") (roundrect_rratio 0.25))
  (pad "2" thru_hole oval (at 2.54 0) (size 1.27 1.27) (drill 0.762) (layers "*.Cu" "*.Mask"))
)
)");
  EXPECT_EQ(notes.Summary(), "nothing");
}

// The command sets a footprint's reference point in whole mils; the KiCad footprint's origin is
// the component's location itself, so every written point moves by the difference.
TEST(KicadLibraryWriter, OriginMovesFromTheReferencePointToTheLocation) {
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, kBackBoard, "B.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  qvhost::KicadWriteNotes notes;
  // A mil to the right and a mil down (the editor's y grows upwards).
  std::string text =
      qvhost::KicadFootprintText(*doc->Footprints().at(0), "SO8", notes, {"SO8", 10000, -10000});
  EXPECT_EQ(text, R"((footprint "SO8" (version 20211014) (generator quorvel)
  (layer "F.Cu")
  (fp_text reference "U1" (at 0.0254 2.5654) (layer "F.SilkS")
    (effects (font (size 1.27 1.27) (thickness 0.254)))
  )
  (fp_text value "SO8" (at 0 0) (layer "F.Fab") hide
    (effects (font (size 1 1) (thickness 0.15)))
  )
  (fp_line (start -2.5146 -1.2446) (end 2.5654 -1.2446) (layer "F.SilkS") (width 0.254))
  (fp_circle (center 0.0254 0.0254) (end 1.2954 0.0254) (layer "F.Fab") (width 0.254) (fill none))
  (pad "1" smd roundrect (at -2.5146 0.0254 270) (size 1.27 2.54) (layers "F.Cu" "F.Paste" "F.Mask") (roundrect_rratio 0.25))
  (pad "2" thru_hole oval (at 2.5654 0.0254) (size 1.27 1.27) (drill 0.762) (layers "*.Cu" "*.Mask"))
)
)");
}

// Which footprint a reference point belongs to, and how far it lies from the location of the
// instance the library takes: names as the process gets them (trimmed), equal names in the
// board's order, the mils as the module rounded them, and nothing for a footprint the board
// does not name.
TEST(KicadLibraryWriter, ReferencePointsAreMatchedToTheInstancesTheLibraryTakes) {
  BoardReport board;
  auto footprint = [&](std::string name, int32_t built, std::vector<std::pair<Coord, Coord>> at) {
    FootprintInfo f;
    f.name = std::move(name);
    f.built = built;
    for (auto [x, y] : at) f.instances.push_back({"R", kTopLayer, 0.0, x, y});
    board.footprints.push_back(std::move(f));
  };
  footprint(" A\t", 0, {{12345, -6789}});
  footprint("B", 1, {{0, 0}, {25000, 35000}});
  footprint("C", -1, {{0, 0}});
  footprint("A", 0, {{-40000, 0}});   // trims to the name of the first: built after it
  footprint("D", 0, {{1000000, 0}});  // farther than half a mil from its reference point
  qvhost::ReferencePoints points(board);
  const struct {
    uint32_t document;
    const char* process;
    const char* parameters;
  } runs[] = {
      {7, "PCB:CreateComponent", "FootPrint=A"},
      {7, "PCB:SetComponentReference", "Location.X=1|Location.Y=-1"},
      {7, "PCB:Zoom", "Action=All"},
      {7, "PCB:CreateComponent", "FootPrint=B"},
      {7, "PCB:SetComponentReference", "Location.X=2|Location.Y=4"},
      {7, "PCB:CreateComponent", "FootPrint=A"},
      {7, "PCB:SetComponentReference", "Location.X=-4|Location.Y=0"},
      {7, "PCB:CreateComponent", "FootPrint=D"},
      {7, "PCB:SetComponentReference", "Location.X=0|Location.Y=0"},
      {8, "PCB:CreateComponent", "FootPrint=Unknown"},
      {8, "PCB:SetComponentReference", "Location.X=5|Location.Y=5"},
  };
  for (const auto& run : runs) points.Note(run.document, run.process, run.parameters);
  EXPECT_EQ(points.Of(7), (std::vector<qvhost::OriginShift>{{"A", 10000 - 12345, -10000 + 6789},
                                                            {"B", 20000 - 25000, 40000 - 35000},
                                                            {"A", 0, 0},
                                                            {"D", 0, 0}}));
  EXPECT_TRUE(points.Of(8).empty());
}

// KiCad reads an arc as running from start through mid to end the way round its angles grow (y
// down): the editor's anticlockwise arc (y up) from 0 to 90 degrees starts at its 90-degree end.
// A text on a layer of neither side is not mirrored on the back.
TEST(KicadLibraryWriter, ArcsRunKicadsWayRoundAndUnsidedTextsStayUnmirrored) {
  const char* board = R"((kicad_pcb (version 20211014)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (37 "F.SilkS" user) (40 "Dwgs.User" user))
  (footprint "A" (layer "B.Cu")
    (fp_text user "Edge" (at 0 0 180) (layer "Dwgs.User") (effects (font (size 1.27 1.27))))
    (fp_arc (start 2.54 0) (mid 2.168026 0.898026) (end 1.27 1.27) (layer "F.SilkS") (width 0.254)))
)
)";
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, board, "A.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  qvhost::KicadWriteNotes notes;
  std::string text = qvhost::KicadFootprintText(*doc->Footprints().at(0), "A", notes);
  EXPECT_NE(text.find("  (fp_text user \"Edge\" (at 0 0) (layer \"Dwgs.User\")\n"
                      "    (effects (font (size 1.27 1.27)))\n  )\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  (fp_arc (start 1.27 -1.27) (mid 2.168026 -0.898026) (end 2.54 0) (layer "
                      "\"B.SilkS\") (width 0.254))\n"),
            std::string::npos)
      << text;
}

// Pads without copper keep their one layer: silkscreen, paste or mask, once.
TEST(KicadLibraryWriter, PadsWithoutCopperKeepTheirLayer) {
  const char* board = R"((kicad_pcb (version 20211014)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (37 "F.SilkS" user) (35 "F.Paste" user))
  (footprint "A" (layer "F.Cu")
    (pad "" smd rect (at 0 0) (size 2.54 0.254) (layers "F.SilkS"))
    (pad "" smd rect (at 0 0) (size 2.54 0.254) (layers "F.Paste")))
)
)";
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, board, "A.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  qvhost::KicadWriteNotes notes;
  std::string text = qvhost::KicadFootprintText(*doc->Footprints().at(0), "A", notes);
  EXPECT_NE(text.find("  (pad \"\" smd rect (at 0 0) (size 2.54 0.254) (layers \"F.SilkS\"))\n"
                      "  (pad \"\" smd rect (at 0 0) (size 2.54 0.254) (layers \"F.Paste\"))\n"),
            std::string::npos)
      << text;
}

TEST(KicadLibraryWriter, NeverWritesIntoAnExistingFolder) {
  fs::path folder = fs::temp_directory_path() / "quorvel-kicad-writer-test.pretty";
  fs::remove_all(folder);
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, kBackBoard, "B.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  int footprints = 0;
  qvhost::KicadWriteNotes notes;
  ASSERT_TRUE(qvhost::WriteKicadLibrary(*doc, folder.string(), {}, footprints, notes, error))
      << error;
  EXPECT_EQ(footprints, 1);
  EXPECT_TRUE(fs::exists(folder / "SO8.kicad_mod"));
  EXPECT_FALSE(qvhost::WriteKicadLibrary(*doc, folder.string(), {}, footprints, notes, error));
  EXPECT_EQ(error, folder.string() + ": already exists; a KiCad library is never written into it");
  fs::remove_all(folder);
}

#ifndef _WIN32
// A write that fails half way (here: the second footprint's file is larger than the process may
// write) takes back the whole library folder, so no library that lacks footprints is left.
TEST(KicadLibraryWriter, AFailedWriteLeavesNoFolderBehind) {
  const char* board = R"((kicad_pcb (version 20211014)
  (layers (0 "F.Cu" signal) (37 "F.SilkS" user))
  (footprint "A" (layer "F.Cu") (pad "1" smd rect (at 0 0) (size 1 1) (layers "F.Cu")))
  (footprint "B" (layer "F.Cu")
    (pad "1" smd rect (at 0 0) (size 1 1) (layers "F.Cu"))
    (pad "2" smd rect (at 1 0) (size 1 1) (layers "F.Cu"))
    (pad "3" smd rect (at 2 0) (size 1 1) (layers "F.Cu"))
    (pad "4" smd rect (at 3 0) (size 1 1) (layers "F.Cu"))
    (pad "5" smd rect (at 4 0) (size 1 1) (layers "F.Cu"))
    (pad "6" smd rect (at 5 0) (size 1 1) (layers "F.Cu"))
    (pad "7" smd rect (at 6 0) (size 1 1) (layers "F.Cu"))
    (pad "8" smd rect (at 7 0) (size 1 1) (layers "F.Cu")))
)
)";
  Editor editor;
  std::string error;
  Document* doc = ReadKicadBoard(editor, board, "AB.kicad_pcb", error);
  ASSERT_NE(doc, nullptr) << error;
  qvhost::KicadWriteNotes notes;
  const auto first = qvhost::KicadFootprintText(*doc->Footprints().at(0), "A", notes).size();
  const auto second = qvhost::KicadFootprintText(*doc->Footprints().at(1), "B", notes).size();
  ASSERT_LT(first + 64, second);
  fs::path folder = fs::temp_directory_path() / "quorvel-kicad-failed-write-test.pretty";
  fs::remove_all(folder);
  // In a child process: the file size limit stays there.
  auto writeUnderLimit = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t bytes = first + 32;
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    int footprints = -1;
    std::string why;
    bool ok = qvhost::WriteKicadLibrary(*doc, folder.string(), {}, footprints, notes, why);
    std::fprintf(stderr, "%s|%d|%s", ok ? "written" : "refused", footprints, why.c_str());
    std::exit(ok ? 1 : 0);
  };
  EXPECT_EXIT(writeUnderLimit(), ::testing::ExitedWithCode(0), "refused\\|0\\|.*B\\.kicad_mod");
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
  fs::remove_all(folder);
}
#endif

}  // namespace
}  // namespace gorvath
