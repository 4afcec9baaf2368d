#pragma once
// Helpers for object model tests against the recording fake editor.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pcb/Pcbclass.h"
#include "tests/support/FakeEditorFixture.h"

namespace qv::test {

inline String255 Text255(const std::string& s) {
  String255 t;
  t.Assign(s);
  return t;
}

// Scripts the editor's pad size on a layer, as the per-layer queries answer it.
inline void ScriptPadSize(FakeEditorState& editor, ObjectHandle pad, LayerId layer, Coord x,
                          Coord y) {
  editor.SetField("PcbApi_QueryPadOrViaSizeOnLayer", pad, layer, 0, x);
  editor.SetField("PcbApi_QueryPadOrViaSizeOnLayer", pad, layer, 1, y);
}

// The records of the fake editor, by (function, handle, key).
using ScriptedRecords =
    std::map<std::tuple<std::string, ObjectHandle, int64_t>, std::vector<Bytes>>;

// The layer queries take the LayerId before the board.
inline bool IsLayerQuery(const std::string& name) {
  return name == "PcbApi_QueryLayer" || name == "PcbApi_QueryInternalPlane" ||
         name == "PcbApi_QueryLayerDielectric";
}

// True for a record query of the board transfer that takes a mode and addresses `board`.
inline bool IsBoardQueryOf(const FakeCall& c, ObjectHandle board) {
  if (IsLayerQuery(c.Name)) return c.Args.size() >= 3 && c.Args[2] == board;
  return c.Name.rfind("PcbApi_QueryBoard", 0) == 0 &&
         c.Name != "PcbApi_QueryBoardLayerPairsCount" && c.Args.size() >= 2 && c.Args[1] == board;
}

// The key under which the fake editor keeps a board query's record: its LayerId, index or pen.
inline int64_t BoardRecordKey(const FakeCall& c) {
  if (IsLayerQuery(c.Name)) return c.Args[1];
  return c.Args.size() >= 3 ? c.Args[2] : NoKey;
}

// Scripts every field of every query of a board transfer with distinct bytes that are not 0 (a
// field is never left at a default), with `pairs` layer pairs, and answers the records scripted.
inline ScriptedRecords ScriptEveryBoardField(FakeEditorState& editor, ObjectHandle board,
                                             int32_t pairs) {
  editor.SetField("PcbApi_QueryBoardLayerPairsCount", board, NoKey, 0, pairs);
  const std::size_t before = editor.Log.size();
  TPcbBoard probe(board);  // one read, to learn each query's fields and their widths
  probe.TransferRecord(qmGet);
  ScriptedRecords scripted;
  unsigned n = 0;
  for (std::size_t i = before; i < editor.Log.size(); ++i) {
    const FakeCall& c = editor.Log[i];
    if (!IsBoardQueryOf(c, board)) continue;
    std::vector<Bytes> fields;
    for (const Bytes& width : c.Fields) {
      Bytes b(width.size());
      for (uint8_t& byte : b) {
        byte = static_cast<uint8_t>(++n * 29u + 7u);
        if (byte == 0) byte = 0x5A;
      }
      fields.push_back(std::move(b));
    }
    scripted[{c.Name, board, BoardRecordKey(c)}] = fields;
  }
  for (const auto& [key, fields] : scripted) editor.Records[key] = fields;
  editor.Log.resize(before);
  return scripted;
}

// Expects one send in `mode` of every scripted board record, carrying exactly its scripted bytes.
inline void ExpectBoardSentAsScripted(const FakeEditorState& editor, ObjectHandle board,
                                      QueryMode mode, const ScriptedRecords& scripted) {
  std::size_t sends = 0;
  for (const FakeCall& c : editor.Log) {
    if (!IsBoardQueryOf(c, board) || c.Args[0] != mode) continue;
    ++sends;
    auto it = scripted.find({c.Name, board, BoardRecordKey(c)});
    ASSERT_NE(it, scripted.end()) << c.Name << " " << BoardRecordKey(c);
    EXPECT_EQ(c.Fields, it->second)
        << c.Name << " " << BoardRecordKey(c) << " sent other values than it read";
  }
  EXPECT_EQ(sends, scripted.size());
}

}  // namespace qv::test
