// The stand-in editor's control functions for the host: documents refused with file and line, the
// trace of every call, and the call filter that makes chosen calls fail.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/host/EditorFixture.h"

namespace editortest {
namespace {

TEST_F(EditorTest, MalformedDocumentsAreRefusedWithFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"a.PcbDoc", "", ":1: not a document of this editor"},
      {"a.PcbDoc", "QuorvelPcb 2 board\n", ":1: format version 2 is not supported"},
      {"a.PcbDoc", "QuorvelPcb 1 library\n", ":1: the document kind 'library' does not match"},
      {"a.PcbDoc", "QuorvelPcb 1 board\n\ntrack Width=x\n", ":3: field Width: 'x' is not a whole"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntrack Layer=83\n", ":2: Layer 83 is not a layer"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntrack Layer=300\n", ":2: field Layer: 300 is out of range"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntrack Colour=1\n", ":2: unknown field Colour for 'track'"},
      {"a.PcbDoc", "QuorvelPcb 1 board\nblob\n", ":2: unknown keyword 'blob'"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntext Text=\"abc\n", ":2: text of field Text is not closed"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntext Text=\"\\q\"\n", ":2: field Text: unknown escape"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ncomponent\ntrack\n", ":2: component is not closed"},
      {"a.PcbDoc", "QuorvelPcb 1 board\nend\n", ":2: 'end' without a component"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ntrack Net=1\n", ":2: Net=1 names no net"},
      {"a.PcbDoc", "QuorvelPcb 1 board\nlayer Id=1 NextLayer=3\n",
       ":2: layer stack broken: layer 1 is followed by 3"},
      {"a.PcbDoc", "QuorvelPcb 1 board\nlayer Id=0\n", ":2: Id 0 is out of range"},
      {"a.PcbDoc", "QuorvelPcb 1 board\npadlayer Layer=1\n", ":2: 'padlayer' must follow a pad"},
      {"a.PcbDoc", "QuorvelPcb 1 board\ncomponent NameText=2\ntext\nend\n",
       ":2: NameText=2 but the component holds 1 texts"},
      {"a.PcbDoc", "QuorvelPcb 1 board\npad Name=\"123456789012345678901\"\n",
       ":2: field Name: a text of 21 characters where at most 20 fit"},
      {"a.txt", "QuorvelPcb 1 board\n", "not a document file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(Path(c.file), std::ios::binary) << c.text;
    EXPECT_EQ(Gorvath_OpenDocument(Path(c.file).c_str()), 0u);
    std::string error = Gorvath_LastError();
    EXPECT_EQ(error.rfind(Path(c.file), 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Gorvath_DocumentCount(), 0);  // nothing half-loaded stays behind
  }
  EXPECT_EQ(Gorvath_OpenDocument(Path("missing.PcbDoc").c_str()), 0u);
  EXPECT_NE(std::string(Gorvath_LastError()).find("cannot be opened"), std::string::npos);
}

TEST_F(EditorTest, TraceReportsEveryCallWithItsArgumentsAndCountsThem) {
  EDITOR_FN(PcbApi_CreateObject);
  std::vector<std::string> lines;
  Gorvath_SetTrace(
      [](const char* line, void* context) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &lines);
  uint64_t before = Gorvath_CallCount();
  ObjectHandle track = PcbApi_CreateObject(4);
  Track t;
  QueryTrack(qmGet, track, t);
  Gorvath_SetTrace(nullptr, nullptr);
  EXPECT_EQ(Gorvath_CallCount() - before, 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "PcbApi_CreateObject(4) = " + std::to_string(track));
  EXPECT_EQ(lines[1], "PcbApi_QueryTrack(1, " + std::to_string(track) +
                          ", *0, *0, *1, *0, *0, *0, *0, *0, *0, *0, *100000, *0, *0, *0) = 0");

  // Texts are written escaped, so that every call stays on one line.
  EDITOR_FN(PcbApi_QueryNet);
  ObjectHandle net = PcbApi_CreateObject(8);
  uint16_t word = 0;
  String255 name;
  name.Assign("a\nb\"");
  uint8_t b1 = 0, b2 = 0;
  lines.clear();
  Gorvath_SetTrace(
      [](const char* line, void* context) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &lines);
  PcbApi_QueryNet(qmSet, net, &word, &name, &b1, &b2);
  Gorvath_SetTrace(nullptr, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "PcbApi_QueryNet(0, " + std::to_string(net) + R"(, *0, "a\x0ab\"", *0, *0) = 0)");
}

// A call the host's filter picks answers its failure value and does nothing; the filter sees every
// call that has a failure value with its number and name, and the trace marks the failed one. A
// call that answers nothing cannot fail: the filter is not asked, and it acts.
TEST_F(EditorTest, ACallTheFilterPicksAnswersItsFailureValueWithoutActing) {
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_GetObjectBitField2);
  ObjectHandle track = PcbApi_CreateObject(4);
  Track before;
  ASSERT_EQ(QueryTrack(qmGet, track, before), 0);
  struct Seen {
    std::vector<std::pair<uint64_t, std::string>> calls;
    std::vector<std::string> lines;
  } seen;
  Gorvath_SetCallFilter(
      [](uint64_t call, const char* name, void* context) -> int32_t {
        static_cast<Seen*>(context)->calls.emplace_back(call, name);
        return std::string_view(name) != "PcbApi_GetCurrentBoardHandle" ? 1 : 0;
      },
      &seen);
  Gorvath_SetTrace([](const char* line,
                      void* context) { static_cast<Seen*>(context)->lines.emplace_back(line); },
                   &seen);
  uint64_t first = Gorvath_CallCount() + 1;
  Track changed = before;
  changed.x = 12345;
  EXPECT_EQ(QueryTrack(qmSet, track, changed), 2);  // its failure status, nothing written
  EXPECT_EQ(PcbApi_CreateObject(4), 0u);            // no handle, no object made
  uint8_t bits = 7;
  PcbApi_GetObjectBitField2(qmSet, track, &bits);  // a call without a result: it acts
  EXPECT_EQ(PcbApi_CreateObject(4), 0u);           // counted after it, and failed
  Gorvath_SetTrace(nullptr, nullptr);
  Gorvath_SetCallFilter(nullptr, nullptr);
  EXPECT_EQ(seen.calls,
            (std::vector<std::pair<uint64_t, std::string>>{{first, "PcbApi_QueryTrack"},
                                                           {first + 1, "PcbApi_CreateObject"},
                                                           {first + 3, "PcbApi_CreateObject"}}));
  ASSERT_EQ(seen.lines.size(), 4u);
  EXPECT_EQ(seen.lines[1], "(made to fail) PcbApi_CreateObject(4) = 0");
  EXPECT_EQ(seen.lines[2].rfind("PcbApi_GetObjectBitField2(", 0), 0u) << seen.lines[2];
  Track after;
  ASSERT_EQ(QueryTrack(qmGet, track, after), 0);
  EXPECT_EQ(after, before);
  uint8_t read = 0;
  PcbApi_GetObjectBitField2(qmGet, track, &read);
  EXPECT_EQ(read, 7);
}

}  // namespace
}  // namespace editortest
