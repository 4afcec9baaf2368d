// The editor's document format: every field round-trips exactly, and the writer's output is the
// canonical form, so a second save is byte for byte the first.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "host/editor/DocumentFormat.h"
#include "host/editor/ValueCodec.h"

namespace gorvath {
namespace {

// Every line kind with fields away from their defaults, in the writer's canonical order.
const char* const kEverything = R"(QuorvelPcb 1 board
board BoardValue1=-1 BoardValue2=2 BoardValue3=3 BoardValue4=4 BoardValue5=5 BoardByte1=6 BoardByte2=255 BoardValue6=-2147483648
layer Id=1 Name="Top \"copper\"" NextLayer=2 LayerInfo=9 InfoByte1=1 InfoByte2=2
layer Id=2 CopperThickness=7000 LayerByte1=1 LayerByte2=2 PreviousLayer=1 NextLayer=32 LayerByte3=3
layer Id=32 PreviousLayer=2
layer Id=39 NetName="GND" DielectricMaterial="Poly\\imide" DielectricType=2 DielectricConstant=3.45 DielectricHeight=1
grids GridByte1=1 GridValue1=0.1 GridValue2=1e+300 GridValue3=-2.5e-310 GridInteger1=7 GridByte5=5 GridValue8=6.02214076e+23
output OutputValue1=1 OutputValue2=-2 OutputByte1=1 OutputByte22=22
plot Id=1 PlotLayer=1
plot Id=109 FlipLayer=1
gerber GerberByte7=7 GerberValue1=1 GerberText="g" GerberValue6=6 GerberByte8=8 GerberByte9=9 GerberValue7=7 GerberValue8=8
printer PrinterText1="a" PrinterText3="c" PrinterByte6=6 PrinterValue1=1 PrinterValue4=0.25 PrinterField=000102030405060708090a0b0c0d0e0f10111213fffe PrinterByte7=7 PrinterValue7=7.5 PrinterValue9=9 PrinterByte13=13
pen Id=8 PenValueA=1 PenValueB=2
composite Id=82 CompositeA=1 CompositeB=2 CompositeC=3 CompositeD=4
placer PlacerText2="p" PlacerByte4=4
eco EcoByte=1 EcoText="eco"
layerpairs
layerpair Layer2=2 ByteA=1 ByteB=2
layerpair Layer1=2
topdielectric Material="Core" Type=3 Constant=4.2 Height=5
bottomdielectric Height=6
net Name="GND" NetByte1=1 NetByte2=2
net CommonWord=3 Name="VCC"
component Flags=65535 CommonWord=1 Layer=32 CommonByte=2 BitField2=3 BitField3=4 X=-5 Y=6 ChannelOffset=1 ComponentKind=2 Pattern="SO\x01\xff" ComponentByte1=3 ComponentByte2=4 ComponentValue=5 Rotation=33.3 ComponentByte3=6 ExValue1=7 ExByte1=8 ExByte2=9 ExValue2=10 SourceLink1="a" SourceLink7="g" NameText=2 CommentText=1
  arc Layer=33 X=1 Y=2 Radius=3 StartAngle=0.5 EndAngle=270 LineWidth=4 Link1=5 Net=2
  pad Layer=1 TopXSize=1 TopYSize=2 MidXSize=3 MidYSize=4 BottomXSize=5 BottomYSize=6 HoleSize=7 TopShape=2 MidShape=3 BottomShape=4 Name="1" PadByte1=1 PadByte2=2 Rotation=90 StackMode=2 Net=1
  padlayer Layer=1 XSize=10 YSize=20 Shape=3
  padlayer Layer=5
  via X=1 Size=2 HoleSize=1 LowLayer=2 HighLayer=3
  track Layer=2 X2=9 Width=1 Link1=1 Link2=2 Link3=3
  text Size=1 Font=2 Rotation=3 Mirrored=1 Text="comment" LineWidth=4 Link2=5 Link3=6
  text Text="U1"
  fill Layer=35 X2=5 Y2=6 Link1=7 Rotation=8
end
track Layer=57
fromto Layer=1 X=1 Y=2 X2=3 Y2=4 FromLayer=5 ToLayer=6 Net=2
manualfromto ManualField1="a" ManualField2="b" ManualField3="c" ManualField4=4
polygon PolygonField1=1 PolygonField2=2 PolygonField3=3 PolygonField4=4 PolygonField5=5 PolygonField6=6 PolygonField7=7 PolygonField8=8 PolygonField9=9 PolygonField10=10 PolygonField11=65535 Net=1
boardoutline Layer=56 PolygonField11=1
dimension Layer=57 X=1 Y=2 DimValue1=1 DimValue7=7 DimValue8=8 ExtValue1=1 ExtValue7="seven" ExtValue12=12.5 ExtValue19=19
reference Value1=1 Value4=4
reference
coordinate Layer=58 CoordinateField1=1 CoordinateField6=6
class CommonWord=1 ClassByte1=2 ClassByte2=3 Name="Power"
member Name="GND"
member Name=""
rule RuleField1=1 RuleField7=7 RuleField8="8" RuleField11="11" RuleField12=12 RuleField13=13 RuleField14=14 RuleField17=-17 RuleField18="18" RuleField23="23"
)";

// Reads kEverything, writes it back and requires the written text to equal the input exactly.
// Because every line is already in the writer's canonical order, a reordered, dropped or
// differently formatted field fails the first comparison. A second read of that output must write
// the same text again and compare equal as a board, so writing is a fixed point and board equality
// covers everything the text carries.
TEST(DocumentFormat, EveryFieldRoundTripsAndTheWriterIsCanonical) {
  Editor editor;
  std::string error;
  // Both reads go into one editor, so the second document under another path has to be accepted
  // beside the first.
  Document* doc = ReadDocument(editor, kEverything, "/tmp/every.PcbDoc", error);
  ASSERT_NE(doc, nullptr) << error;
  std::string first = WriteDocument(*doc);
  EXPECT_EQ(first, kEverything);
  Document* again = ReadDocument(editor, first, "/tmp/again.PcbDoc", error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(WriteDocument(*again), first);
  // Compares the parsed board structures, not only their text, so a field the writer happened to
  // emit identically for two different values would still be caught.
  EXPECT_EQ(again->board, doc->board);
}

// Builds the document in memory instead of reading text, so the values below reach the writer
// without first passing through the reader's checks.
TEST(DocumentFormat, AnyByteOfATextAndAnyDoubleRoundTrip) {
  Editor editor;
  Document& doc = editor.CreateDocument("/tmp/bytes.PcbDoc", false);
  std::string all;
  // Covers bytes 0 to 254 only; byte 0xff is tested on its own through EcoText below.
  for (int c = 0; c < 255; ++c) all += static_cast<char>(c);
  doc.board.Gerber.GerberText.value = all;
  doc.board.Eco.EcoText.value = "\xff";
  // 0.1 + 0.2 is 0.30000000000000004, not 0.3, so the writer must emit enough digits to give back
  // the exact double, not the shortest decimal that looks right.
  doc.board.Grids.GridValue1 = 0.1 + 0.2;
  // 5e-324 is the smallest positive subnormal double, and the next line is the most negative
  // finite double; both sit at the edges of what text must carry exactly.
  doc.board.Grids.GridValue2 = 5e-324;
  doc.board.Grids.GridValue3 = -1.7976931348623157e308;
  doc.board.Grids.GridValue4 = 1.0 / 3.0;
  std::string error;
  Document* back = ReadDocument(editor, WriteDocument(doc), "/tmp/back.PcbDoc", error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->board.Gerber.GerberText.value, all);
  EXPECT_EQ(back->board.Eco.EcoText.value, "\xff");
  // Compares the whole grids record, so the fields this test leaves at their defaults must survive
  // too.
  EXPECT_EQ(back->board.Grids, doc.board.Grids);
}

// The text builds a net, a component and two of its primitives before the bad 'via' line, so the
// reader has made objects by the time it fails; none of them may stay behind.
TEST(DocumentFormat, AFailedReadLeavesTheEditorAsItWas) {
  Editor editor;
  std::string error;
  EXPECT_EQ(
      ReadDocument(editor, "QuorvelPcb 1 board\nnet\ncomponent\n  track\n  text\nend\nvia Size=x\n",
                   "/tmp/bad.PcbDoc", error),
      nullptr);
  EXPECT_EQ(error, "/tmp/bad.PcbDoc:7: field Size: 'x' is not a whole number");
  EXPECT_TRUE(editor.Documents().empty());
  for (ObjectHandle h = 1; h < 20; ++h) EXPECT_EQ(editor.FindEntry(h), nullptr) << h;
}

// What the reader would otherwise change silently is refused with the file and the line.
TEST(DocumentFormat, InputTheReaderWouldChangeIsRefusedWithItsLine) {
  // In each case the extension of file and the kind in the header agree, so only the placement of
  // the primitive or pad layer is wrong.
  struct Case {
    const char* label;
    std::string file, text, error;
  } cases[] = {
      {"a primitive before any component of a library", "/tmp/a.PcbLib",
       "QuorvelPcb 1 library\ntrack Width=1\ncomponent Pattern=\"A\"\nend\n",
       "/tmp/a.PcbLib:2: 'track' outside a component: a library holds its primitives inside its "
       "footprints"},
      {"a primitive after a library's last component", "/tmp/b.PcbLib",
       "QuorvelPcb 1 library\ncomponent Pattern=\"A\"\n  pad\nend\nvia Size=3\n",
       "/tmp/b.PcbLib:5: 'via' outside a component: a library holds its primitives inside its "
       "footprints"},
      {"a pad layer after the end of the pad's component", "/tmp/c.PcbDoc",
       "QuorvelPcb 1 board\ncomponent\n  pad\nend\npadlayer Layer=1\n",
       "/tmp/c.PcbDoc:5: 'padlayer' must follow a pad"},
      {"a pad layer after the end of a library footprint", "/tmp/d.PcbLib",
       "QuorvelPcb 1 library\ncomponent Pattern=\"A\"\n  pad\nend\npadlayer Layer=1\n",
       "/tmp/d.PcbLib:5: 'padlayer' must follow a pad"},
  };
  // A fresh editor per case, so a refusal in one case cannot leave documents that hide a leak in
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    EXPECT_EQ(ReadDocument(editor, c.text, c.file, error), nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(editor.Documents().empty());
  }
}

// Saving hands the text on in pieces of whole lines, which together are exactly the whole text.
TEST(DocumentFormat, TheTextInPiecesIsTheWholeTextCutAtLineEnds) {
  // Appends 40000 text lines of about 75 bytes each, about 3 MB. Layers cycle through 1 to 82 and
  // the 40-letter text changes letter with i % 26.
  std::string text = kEverything;
  for (int i = 0; i < 40000; ++i)
    text += "text Layer=" + std::to_string(1 + i % 82) + " X=" + std::to_string(i) + " Text=\"" +
            std::string(40, static_cast<char>('a' + i % 26)) + "\"\n";
  Editor editor;
  std::string error;
  Document* doc = ReadDocument(editor, text, "/tmp/pieces.PcbDoc", error);
  ASSERT_NE(doc, nullptr) << error;
  const std::string whole = WriteDocument(*doc);
  // 2u << 20 is 2,097,152 bytes; text beyond that size is meant to make the writer hand over more
  // than one piece, which the test then expects.
  ASSERT_GT(whole.size(), 2u << 20);
  std::vector<std::string> pieces;
  // Each piece is copied into a string at once, so the test never depends on how long the view's
  // bytes stay valid after the callback returns.
  WriteDocument(*doc, [&](std::string_view piece) { pieces.emplace_back(piece); });
  EXPECT_GE(pieces.size(), 2u);
  std::string joined;
  for (const std::string& p : pieces) {
    EXPECT_FALSE(p.empty());
    // A piece that is empty or ends inside a line fails here, so pieces may be cut only after a
    // newline.
    EXPECT_EQ(p.back(), '\n');
    joined += p;
  }
  EXPECT_EQ(joined, whole);
}

// Puts -0 into a layer, a grids record, a component and a text, so each record kind that holds a
// double must keep the sign.
TEST(DocumentFormat, ANegativeZeroKeepsItsSign) {
  const std::string text =
      "QuorvelPcb 1 board\n"
      "layer Id=39 DielectricConstant=-0\n"
      "grids GridValue1=-0\n"
      "component Rotation=-0\n"
      "  text Rotation=-0\n"
      "end\n";
  Editor editor;
  std::string error;
  Document* doc = ReadDocument(editor, text, "/tmp/zero.PcbDoc", error);
  ASSERT_NE(doc, nullptr) << error;
  // signbit is needed because -0.0 == 0.0, so an equality check on the value could not tell the
  // two apart.
  EXPECT_TRUE(std::signbit(doc->board.Grids.GridValue1));
  // The text must come back byte for byte, so every -0 has to be written as "-0", never as "0".
  EXPECT_EQ(WriteDocument(*doc), text);
}

// Whole numbers take a short path of their own; it must accept, refuse and range-check exactly as
// the general parser, whose result is worked out here from the standard library's.
TEST(DocumentFormat, WholeNumbersReadExactlyAsTheGeneralParserReadsThem) {
  // Values at and just past the bounds of uint8_t, int32_t and int64_t, and forms that from_chars
  // refuses or reads only in part. The last input is built from two literals so that \0 and 2 do
  // not merge into the octal escape \02, and its length of 3 keeps the NUL inside the string.
  const std::string inputs[] = {"0",
                                "-0",
                                "007",
                                "-1",
                                "255",
                                "256",
                                "2147483647",
                                "2147483648",
                                "-2147483648",
                                "-2147483649",
                                "999999999999999999",
                                "-999999999999999999",
                                "1000000000000000000",
                                "9223372036854775807",
                                "9223372036854775808",
                                "-9223372036854775808",
                                "",
                                "-",
                                "--1",
                                "+5",
                                " 5",
                                "5 ",
                                "1e3",
                                "0x10",
                                "12a",
                                std::string("1\0"
                                            "2",
                                            3)};
  // Works out the expected outcome from std::from_chars into int64_t. For example, "-1" parses to
  // -1, which is below 0, so uint8_t and uint16_t must refuse it. "9223372036854775808" overflows
  // int64_t, so from_chars reports out of range and every width must refuse it. "+5", " 5" and "5
  // " are refused because from_chars takes no plus sign, no leading space, and stops before the
  // trailing space.
  auto check = [](const std::string& in, auto sample) {
    using T = decltype(sample);
    int64_t wide = 0;
    auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), wide);
    bool expectOk = !in.empty() && ec == std::errc() && end == in.data() + in.size() &&
                    wide >= std::numeric_limits<T>::min() && wide <= std::numeric_limits<T>::max();
    // Starts away from zero, so that accepting "0" or "-0" must really store 0 to pass the
    // comparison below.
    T value = static_cast<T>(42);
    std::string error;
    bool ok = ParseValue(in, value, error);
    EXPECT_EQ(ok, expectOk) << error;
    if (expectOk)
      EXPECT_EQ(int64_t(value), wide);
    else
      EXPECT_FALSE(error.empty());
  };
  for (const std::string& in : inputs) {
    SCOPED_TRACE("'" + in + "'");
    // Each input goes through four widths, because the range check differs per type: "256" passes
    // for uint16_t but is refused for uint8_t.
    check(in, uint8_t{});
    check(in, uint16_t{});
    check(in, int32_t{});
    check(in, int64_t{});
  }
}

// Messages quote the input with its control bytes escaped (a NUL does not end them) and cut short.
TEST(DocumentFormat, MessagesShowOddInputEscapedAndShort) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the strings. In "1\0002" the escape \000 takes all three
  // octal digits and the 2 stays a digit. The two long values must be cut to 40 characters in the
  // message, followed by their full length.
  struct Case {
    const char* label;
    std::string text, error;
  } cases[] = {
      {"a NUL byte in a keyword", "QuorvelPcb 1 board\nab\0cd X=1\n"s,
       "/tmp/odd.PcbDoc:2: unknown keyword 'ab\\x00cd'"},
      {"a NUL byte in a number", "QuorvelPcb 1 board\ntrack Width=1\0002\n"s,
       "/tmp/odd.PcbDoc:2: field Width: '1\\x002' is not a whole number"},
      {"a value of 5 MB", "QuorvelPcb 1 board\ntrack Width=" + std::string(5'000'000, '7') + "\n",
       "/tmp/odd.PcbDoc:2: field Width: '" + std::string(40, '7') +
           "... (5000000 characters)' is not a whole number"},
      {"a field name of 1 MB", "QuorvelPcb 1 board\ntrack " + std::string(1'000'000, 'W') + "=1\n",
       "/tmp/odd.PcbDoc:2: unknown field " + std::string(40, 'W') +
           "... (1000000 characters) for 'track'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Editor editor;
    std::string error;
    // The error must match exactly, so a NUL shows as \x00 instead of ending the message.
    EXPECT_EQ(ReadDocument(editor, c.text, "/tmp/odd.PcbDoc", error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

// What is not a regular file is refused before anything is read from it: no wait for a writer of a
// pipe, no endless read of a device. Boards of either format, ours and KiCad's.
TEST(DocumentFormat, AFolderAPipeOrADeviceIsRefusedByName) {
  namespace fs = std::filesystem;
  // Clears the leftovers of an earlier run first; otherwise mkfifo would fail on an existing pipe.
  fs::path folder = fs::temp_directory_path() / "quorvel-format-odd-files";
  fs::remove_all(folder);
  struct Case {
    std::string path, error;
  };
  std::vector<Case> cases;
  // Both the editor's own extension and KiCad's, so the refusal has to come before any choice of
  // format reader.
  for (std::string extension : {".PcbDoc", ".kicad_pcb"}) {
    fs::create_directories(folder / ("Board" + extension));
    cases.push_back({(folder / ("Board" + extension)).string(), ": is a folder, not a file"});
#ifndef _WIN32
    std::string fifo = (folder / ("Pipe" + extension)).string();
    // Made through the shell with the path quoted; ASSERT stops the test if no pipe could be made.
    ASSERT_EQ(std::system(("mkfifo '" + fifo + "'").c_str()), 0);
    cases.push_back({fifo, ": is not a regular file (a pipe, socket or device)"});
#endif
  }
#ifndef _WIN32
  // /dev/zero never reaches an end, so reading it before refusing would not finish.
  cases.push_back({"/dev/zero", ": is not a regular file (a pipe, socket or device)"});
  // A device under a KiCad board's name: a link to it.
  fs::create_symlink("/dev/zero", folder / "Zero.kicad_pcb");
  // The link itself is not a device, so the expected refusal means the check follows the link to
  // /dev/zero.
  cases.push_back(
      {(folder / "Zero.kicad_pcb").string(), ": is not a regular file (a pipe, socket or device)"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Editor editor;
    std::string error;
    EXPECT_EQ(LoadDocument(editor, c.path, error), nullptr);
    // The error is exactly the path followed by the reason, with no line number, because nothing
    // was read.
    EXPECT_EQ(error, c.path + c.error);
  }
  fs::remove_all(folder);
}

// A file is read a chunk at a time: lines that run across chunks, line ends of either kind, a last
// line without one and an error far into the file give what the same text read whole gives.
TEST(DocumentFormat, AFileReadInChunksReadsAsItsWholeText) {
  namespace fs = std::filesystem;
  // A folder of its own, cleared before and after, so the files of one run never mix with
  // another's.
  fs::path folder = fs::temp_directory_path() / "quorvel-format-chunks";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // About 3 MB of components with texts of odd lengths, so that lines fall across every chunk end.
  auto board = [](const std::string& end, const std::string& last) {
    // end is the line ending used on every line and last is appended after the final "end". 12000
    // components of four lines each, with the text length cycling through 100 to 230, come to
    // about 3 MB.
    std::string text = "QuorvelPcb 1 board" + end;
    for (int i = 0; i < 12000; ++i) {
      text += "component X=" + std::to_string(i * 7) + " Pattern=\"P" + std::to_string(i % 97) +
              "\" NameText=1" + end;
      text += "  text Layer=33 Text=\"" + std::string(100 + i % 131, 'a' + i % 26) + "\"" + end;
      text += "  pad X=" + std::to_string(-i) + " Name=\"" + std::to_string(i) + "\"" + end;
      text += "end" + end;
    }
    return text + last;
  };
  // The comment case holds a single line of more than 3 MiB, longer than any chunk, followed by a
  // normal line. The empty file and the .txt name both fail, and the chunked load must fail with
  // the same message.
  struct Case {
    const char* label;
    std::string name, text;
  } cases[] = {
      {"line feeds", "Lf.PcbDoc", board("\n", "")},
      {"carriage returns and line feeds", "CrLf.PcbDoc", board("\r\n", "")},
      {"a last line without its end", "Last.PcbDoc", board("\n", "via X=1")},
      {"an error on the last line", "Bad.PcbDoc", board("\n", "via Size=x\n")},
      {"a comment across a chunk end", "Comment.PcbDoc",
       board("\n", "# " + std::string(3 << 20, '#') + "\nvia X=2\n")},
      {"an empty file", "Empty.PcbDoc", ""},
      {"a name of no document kind", "Board.txt", board("\n", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string path = (folder / c.name).string();
    // Written in binary so that "\r\n" reaches the file unchanged and the file's bytes equal
    // c.text.
    std::ofstream(path, std::ios::binary) << c.text;
    // Separate editors, so the whole read's document cannot affect what the chunked load finds.
    Editor whole, chunks;
    std::string wholeError, chunksError;
    Document* expected = ReadDocument(whole, c.text, path, wholeError);
    Document* got = LoadDocument(chunks, path, chunksError);
    EXPECT_EQ(chunksError, wholeError);
    // ASSERT, so that got is never dereferenced when only one of the two reads succeeded.
    ASSERT_EQ(got == nullptr, expected == nullptr) << chunksError;
    if (expected != nullptr) {
      // Compared through the writer's canonical text, which covers every field of both documents.
      EXPECT_EQ(WriteDocument(*got), WriteDocument(*expected));
    } else {
      EXPECT_TRUE(chunks.Documents().empty());
      // A failed chunked load must leave no object behind, even one made from an earlier chunk.
      for (ObjectHandle h = 1; h < 100; ++h) EXPECT_EQ(chunks.FindEntry(h), nullptr) << h;
    }
  }
  fs::remove_all(folder);
}

// The extension is compared without regard to case and must match in full. A bare "PcbLib" with no
// dot, and ".PcbDocx", name no kind; a directory before the name does not matter.
TEST(DocumentFormat, FileNamesSayTheKindInAnyCase) {
  EXPECT_EQ(KindOfFileName("a/b.PcbDoc"), DocumentKind::Board);
  EXPECT_EQ(KindOfFileName("B.PCBDOC"), DocumentKind::Board);
  EXPECT_EQ(KindOfFileName("c.pcblib"), DocumentKind::Library);
  EXPECT_EQ(KindOfFileName("PcbLib"), DocumentKind::Unknown);
  EXPECT_EQ(KindOfFileName("d.PcbDocx"), DocumentKind::Unknown);
}

}  // namespace
}  // namespace gorvath
