#pragma once
// What the editor tells the host about a document as read: its footprint names in the order a
// library takes them, the instances of each on the board, the instances whose primitives differ
// from the one the library takes (and how), and what the records could not carry of the file.
// The editor hands it over as text (one line a record, Name=Value fields as in the document
// format), which the host reads back with ReadBoardReport.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/editor/Records.h"

namespace gorvath {

// Primitives by kind: index kArc (1) to kFill (6); entry 0 unused.
using KindCounts = std::array<int64_t, 7>;

// "arc", "pad", "via", "track", "text", "fill"; empty for another kind.
std::string_view PrimitiveKindName(ObjectId kind);

// One way in which an instance differs from the instance the library takes (the built one).
// Lengths are in the editor's units (1/10000 mil), in the component's own frame.
struct Difference {
  enum class Type : uint8_t {
    Count,     // the number of primitives of `kind` differs: values[0] built, values[1] this one
    Added,     // a pad or text `name` that the built instance has not
    Missing,   // a pad or text `name` of the built instance that this one has not
    Moved,     // pad `name` moved by (values[0], values[1])
    Resized,   // pad `name`: (values[0], values[1]) → (values[2], values[3]), top layer's size
    Changed,   // a pad or text `name` differs in `fields`; a text's new string in `text`
    Differ,    // values[0] primitives of `kind` (tracks, arcs, ...) have no equal in the built one
    Mirrored,  // the built instance mirrored left to right; `fields` "other side" when its
               // layers went to the other side too
  };
  Type type = Type::Count;
  ObjectId kind = 0;
  std::string name;
  std::string text;
  std::string fields;
  std::array<int64_t, 4> values{};
  friend bool operator==(const Difference&, const Difference&) = default;
};

struct InstanceInfo {
  std::string designator;  // the text of the component's designator; empty without one
  LayerId layer = 0;
  double rotation = 0.0;
  Coord x = 0, y = 0;
  friend bool operator==(const InstanceInfo&, const InstanceInfo&) = default;
};

struct VariantInfo {
  uint32_t instance = 0;  // index into FootprintInfo::instances
  std::vector<Difference> differences;
  friend bool operator==(const VariantInfo&, const VariantInfo&) = default;
};

struct FootprintInfo {
  std::string name;
  int32_t built = -1;       // the instance the library takes; -1 when none would be taken
  KindCounts primitives{};  // of the built instance (else the first), every primitive counted
  std::vector<InstanceInfo> instances;  // in the board's order
  std::vector<VariantInfo> variants;    // the instances that differ from the built one
  friend bool operator==(const FootprintInfo&, const FootprintInfo&) = default;
};

struct BoardReport {
  bool library = false;
  // How far lengths (editor units) and angles (degrees) may differ and still count as equal.
  int64_t lengthTolerance = 0;
  double angleTolerance = 0.0;
  KindCounts boardPrimitives{};           // primitives on the board outside components
  std::vector<FootprintInfo> footprints;  // in the order a library built from the board has them
  std::map<std::string, int> notCarried;  // by kind, what the file held that the records cannot
  friend bool operator==(const BoardReport&, const BoardReport&) = default;

  // The footprint names with at least one variant.
  std::size_t VariantNames() const;
};

constexpr std::string_view kReportName = "QuorvelReport";
constexpr int kReportVersion = 1;

std::string WriteBoardReport(const BoardReport& report);
// False with `error` set ("line N: what was wrong") when the text is not a report.
bool ReadBoardReport(std::string_view text, BoardReport& report, std::string& error);

}  // namespace gorvath
