#pragma once
// What a run of quorvel-host did, kept as it goes, and the ways it is told: the line naming the
// footprints whose instances differ, the full report of the board (--report) and one JSON object
// for scripts (--json).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/editor/BoardReport.h"

namespace qvhost {

struct KicadLibraryResult {
  std::string path;
  int footprints = 0;
  std::map<std::string, int> notWritten;  // by kind, what KiCad's terms could not hold
};

struct LibraryResult {
  std::string path;
  int64_t footprints = 0;
  int64_t primitives = 0;
  gorvath::KindCounts byKind{};
  std::optional<KicadLibraryResult> kicad;
};

struct RunSummary {
  std::string board;  // empty: none was opened
  std::string command;
  std::optional<int32_t> commandResult;        // none: the command was not launched
  std::optional<gorvath::BoardReport> report;  // the board as read, before the command
  std::vector<LibraryResult> libraries;        // the libraries saved
  std::string picture;                         // the sheet written (--svg)
  double loadSeconds = 0.0, commandSeconds = 0.0, totalSeconds = 0.0;
  uint64_t editorCalls = 0;
  uint64_t peakMemoryBytes = 0;
  std::vector<std::string> errors;  // every message the run wrote to standard error of its own
  int exitStatus = 0;
};

// A length in the editor's units as millimetres ("1.2700") and as mils ("50.00").
std::string MmText(int64_t units);
std::string MilText(int64_t units);
// A name or text in double quotes, control bytes as \xNN.
std::string QuotedText(std::string_view text);
// "top", "bottom", or the layer's name.
std::string SideText(gorvath::LayerId layer);
// "U4 (bottom, 90 deg)", or "(no designator) at (1.2700, 0.0000) mm (top, 0 deg)".
std::string InstanceText(const gorvath::InstanceInfo& instance);
// "pad "3" moved by (0.1000, 0.0000) mm = (3.94, 0.00) mil", "4 tracks -> 5", ...
std::string DifferenceText(const gorvath::Difference& difference);

// "Footprints whose instances differ: SO8 (1 of 3), R0805 (2 of 5); --report tells how", or
// empty when every name's instances are alike.
std::string VariantSummaryLine(const gorvath::BoardReport& report);
// Every footprint name of the board with its instances, and how each variant differs.
std::string ReportText(const gorvath::BoardReport& report, const std::string& board);
// The run as one JSON object (one line, no line break at the end).
std::string SummaryJson(const RunSummary& summary);

}  // namespace qvhost
