// What a run did, kept as it goes, and the lines, report and JSON that tell it.
#include "host/client/RunSummary.h"

#include <charconv>
#include <cstdio>

#include "host/client/ExitStatus.h"
#include "host/client/Json.h"

namespace qvhost {

using gorvath::BoardReport;
using gorvath::Difference;
using gorvath::FootprintInfo;
using gorvath::InstanceInfo;

namespace {

constexpr std::size_t kShownNames = 10;        // names in the summary line
constexpr std::size_t kShownDifferences = 20;  // differences of one instance in the report

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Only a text made solely of '-', '0' and '.' that starts with '-' loses the sign: -0.00004 at
  // four decimals gives "-0.0000", written "0.0000".
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

std::string Shortest(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The shortest text that reads back as the same double; on failure the range is empty and so is
  // the result.
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// A number as people write it, at most four decimals: "90", "37.5", "56.6" (not
// 56.599999999999994).
std::string Decimal(double value) {
  std::string text = Fixed(value, 4);
  // Only after a decimal point, so zeros before it stay: 90 gives "90.0000", then "90." and "90".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string Plural(int64_t n, std::string_view word) {
  // Singular only for exactly 1: "0 components", "1 component", "3 components".
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

std::string KindWord(gorvath::ObjectId kind) {
  return std::string(gorvath::PrimitiveKindName(kind));
}

// Exact for every whole number of units a board holds (254 nm is 100000 units).
double Mm(int64_t units) {
  // One mil is 10000 units, so 10000 gives 10000 * 254 / 1e8 = 0.0254 mm; the product is a whole
  // number, held exactly while below 2^53, and only the division rounds.
  return static_cast<double>(units) * 254.0 / 1e8;
}

void Counts(JsonWriter& json, const gorvath::KindCounts& counts) {
  // One key per kind, from kArc to kFill in id order, zero counts included, so every object has
  // the same keys.
  json.BeginObject();
  for (gorvath::ObjectId k = gorvath::kArc; k <= gorvath::kFill; ++k)
    json.Key(gorvath::PrimitiveKindName(k)).Number(counts[k]);
  json.EndObject();
}

void Instance(JsonWriter& json, const InstanceInfo& i) {
  json.BeginObject()
      .Key("designator")
      .String(i.designator)
      .Key("side")
      .String(SideText(i.layer))
      .Key("rotation")
      .Number(i.rotation)
      .Key("x_mm")
      .Number(Mm(i.x))
      .Key("y_mm")
      .Number(Mm(i.y))
      .EndObject();
}

std::string_view TypeWord(Difference::Type type) {
  static constexpr std::string_view words[] = {"count",   "added",   "missing", "moved",
                                               "resized", "changed", "differ",  "mirrored"};
  // Indexed by the enumerator's value: the words must stay in the order of Difference::Type.
  return words[static_cast<std::size_t>(type)];
}

void DifferenceJson(JsonWriter& json, const Difference& d) {
  json.BeginObject().Key("type").String(TypeWord(d.type));
  // A kind of 0 leaves the key out.
  if (d.kind != 0) json.Key("kind").String(gorvath::PrimitiveKindName(d.kind));
  switch (d.type) {
    case Difference::Type::Count:
      // values[0] is the count in the built instance, values[1] in this one.
      json.Key("built").Number(d.values[0]).Key("this").Number(d.values[1]);
      break;
    case Difference::Type::Moved:
      // Moved: values[0] and values[1] are the offset in units, written in mm.
      json.Key("name").String(d.name).Key("dx_mm").Number(Mm(d.values[0]));
      json.Key("dy_mm").Number(Mm(d.values[1]));
      break;
    case Difference::Type::Resized:
      json.Key("name").String(d.name);
      // Resized: values[0] and values[1] are the old size, values[2] and values[3] the new one.
      json.Key("from_mm").BeginArray().Number(Mm(d.values[0])).Number(Mm(d.values[1])).EndArray();
      json.Key("to_mm").BeginArray().Number(Mm(d.values[2])).Number(Mm(d.values[3])).EndArray();
      break;
    case Difference::Type::Changed:
      json.Key("name").String(d.name);
      if (!d.text.empty()) json.Key("text").String(d.text);
      // fields is written even when empty.
      json.Key("fields").String(d.fields);
      break;
    case Difference::Type::Differ:
      // Differ: values[0] is how many primitives of the kind differ.
      json.Key("count").Number(d.values[0]);
      break;
    case Difference::Type::Mirrored:
      // True only when fields reads exactly "other side", the same test DifferenceText uses.
      json.Key("other_side").Bool(d.fields == "other side");
      break;
    case Difference::Type::Added:
    case Difference::Type::Missing:
      json.Key("name").String(d.name);
      break;
  }
  // Every object ends with the same sentence the text report prints.
  json.Key("description").String(DifferenceText(d)).EndObject();
}

}  // namespace

std::string MmText(int64_t units) {
  return Fixed(Mm(units), 4);
}

std::string MilText(int64_t units) {
  // 10000 units to a mil: 500000 gives "50.00".
  return Fixed(static_cast<double>(units) / 10000.0, 2);
}

namespace {
// `text` with control bytes as \xNN, so that none of them garbles a line of output.
std::string Escaped(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Only bytes below 0x20 and 0x7F are replaced; bytes from 0x80 up pass through, so UTF-8 names
    // stay whole. A tab gives "\x09".
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

std::string QuotedText(std::string_view text) {
  return '"' + Escaped(text) + '"';
}

std::string SideText(gorvath::LayerId layer) {
  if (layer == gorvath::kTopLayer) return "top";
  if (layer == gorvath::kBottomLayer) return "bottom";
  std::string name = gorvath::LayerName(layer);
  // Other layers by name, or "layer 57" when the layer has no name.
  return name.empty() ? "layer " + std::to_string(layer) : name;
}

std::string InstanceText(const InstanceInfo& i) {
  // Rotation as Decimal: 90 gives "90 deg", 37.5 gives "37.5 deg".
  std::string where = " (" + SideText(i.layer) + ", " + Decimal(i.rotation) + " deg)";
  // The designator is escaped but not quoted; without one, the position in mm identifies the
  // instance.
  if (!i.designator.empty()) return Escaped(i.designator) + where;
  return "(no designator) at (" + MmText(i.x) + ", " + MmText(i.y) + ") mm" + where;
}

std::string DifferenceText(const Difference& d) {
  std::string kind = KindWord(d.kind);
  switch (d.type) {
    case Difference::Type::Count:
      // The kind's name plus "s": "tracks: 4 -> 5" for a track count.
      return kind + "s: " + std::to_string(d.values[0]) + " -> " + std::to_string(d.values[1]);
    case Difference::Type::Added:
      return kind + " " + QuotedText(d.name) + " added";
    case Difference::Type::Missing:
      return kind + " " + QuotedText(d.name) + " missing";
    case Difference::Type::Moved:
      // Offsets in both mm and mil: 10000 units read "(0.0254, 0.0000) mm = (1.00, 0.00) mil".
      return kind + " " + QuotedText(d.name) + " moved by (" + MmText(d.values[0]) + ", " +
             MmText(d.values[1]) + ") mm = (" + MilText(d.values[0]) + ", " + MilText(d.values[1]) +
             ") mil";
    case Difference::Type::Resized:
      return kind + " " + QuotedText(d.name) + " resized from " + MmText(d.values[0]) + " x " +
             MmText(d.values[1]) + " mm to " + MmText(d.values[2]) + " x " + MmText(d.values[3]) +
             " mm (" + MilText(d.values[0]) + " x " + MilText(d.values[1]) + " mil to " +
             MilText(d.values[2]) + " x " + MilText(d.values[3]) + " mil)";
    case Difference::Type::Changed: {
      std::string text = kind + " " + QuotedText(d.name);
      if (!d.text.empty()) {
        text += " reads " + QuotedText(d.text);
        std::string rest = d.fields;
        // With the text shown, "Text" among the fields says nothing more: fields "Text" alone end
        // after the text, and "Width, Text" becomes "and differs in Width". Only a trailing ",
        // Text" is cut.
        if (rest == "Text") return text;
        if (rest.size() > 6 && rest.substr(rest.size() - 6) == ", Text")
          rest.resize(rest.size() - 6);
        return text + " and differs in " + rest;
      }
      // No fields named: "differs in a field".
      return text + " differs in " + (d.fields.empty() ? "a field" : d.fields);
    }
    case Difference::Type::Differ:
      // Plural and verb agree: "1 pad differs", "3 pads differ".
      return Plural(d.values[0], kind) + (d.values[0] == 1 ? " differs" : " differ");
    case Difference::Type::Mirrored:
      return d.fields == "other side" ? "mirrored left to right onto the other side"
                                      : "mirrored left to right";
  }
  // Reached only for a Type value outside the enumerators.
  return {};
}

std::string VariantSummaryLine(const BoardReport& report) {
  std::string names;
  std::size_t listed = 0, total = report.VariantNames();
  // Empty when no name has variants, so there is no line to print.
  if (total == 0) return {};
  for (const FootprintInfo& f : report.footprints) {
    if (f.variants.empty()) continue;
    // The check runs when an eleventh name with variants comes up, so exactly ten names print no
    // "more"; with thirteen the text ends ", and 3 more".
    if (listed == kShownNames) {
      names += ", and " + std::to_string(total - listed) + " more";
      break;
    }
    // Each name with its variants out of all its instances, as "SO8" (1 of 3).
    names += (listed++ == 0 ? "" : ", ") + QuotedText(f.name) + " (" +
             std::to_string(f.variants.size()) + " of " + std::to_string(f.instances.size()) + ")";
  }
  return "Footprints whose instances differ: " + names + "; --report tells how";
}

std::string ReportText(const BoardReport& report, const std::string& board) {
  std::size_t instances = 0;
  // The header line counts all instances of all names as components.
  for (const FootprintInfo& f : report.footprints) instances += f.instances.size();
  std::string out = "Board " + board + ": " +
                    Plural(int64_t(report.footprints.size()), "footprint name") + ", " +
                    Plural(int64_t(instances), "component") + "\n";
  for (const FootprintInfo& f : report.footprints) {
    out += "  " + QuotedText(f.name) + ": " + Plural(int64_t(f.instances.size()), "instance");
    // built is -1 when no instance lies on a layer the library is built from; otherwise it indexes
    // instances.
    if (f.built >= 0)
      out += ", the library takes " + InstanceText(f.instances[std::size_t(f.built)]);
    else
      out += ", none on a layer the library is built from";
    out += "\n";
    for (const gorvath::VariantInfo& v : f.variants) {
      // v.instance is an index into this name's instances.
      out += "    " + InstanceText(f.instances[v.instance]) + " differs:\n";
      for (std::size_t k = 0; k < v.differences.size(); ++k) {
        // At most 20 differences per instance; with 25 the 21st line reads "... and 5 more".
        if (k == kShownDifferences) {
          out += "      ... and " + std::to_string(v.differences.size() - k) + " more\n";
          break;
        }
        out += "      " + DifferenceText(v.differences[k]) + "\n";
      }
    }
  }
  // Shown only when a tolerance is set; lengthTolerance is in units of 2.54 nm, so 100 gives "254
  // nm".
  if (report.lengthTolerance != 0 || report.angleTolerance != 0)
    out += "Instances compared within " + Decimal(double(report.lengthTolerance) * 2.54) +
           " nm and " + Shortest(report.angleTolerance) +
           " deg (a KiCad board's angles are decimals)\n";
  std::string notCarried;
  for (const auto& [kind, n] : report.notCarried) {
    // Kinds counted 0 are left out; with none left the line says "nothing".
    if (n == 0) continue;
    notCarried += (notCarried.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  }
  out += "Not carried from " + board + ": " + (notCarried.empty() ? "nothing" : notCarried) + "\n";
  return out;
}

std::string SummaryJson(const RunSummary& s) {
  JsonWriter json;
  json.BeginObject().Key("program").String("quorvel-host");
  json.Key("board");
  // The top-level keys are always written; a missing board, result, tolerance or picture is null.
  if (s.board.empty())
    json.Null();
  else
    json.String(s.board);
  json.Key("command").String(s.command).Key("command_result");
  if (s.commandResult)
    json.Number(int64_t{*s.commandResult});
  else
    json.Null();

  gorvath::KindCounts total{};
  json.Key("libraries").BeginArray();
  for (const LibraryResult& l : s.libraries) {
    json.BeginObject().Key("path").String(l.path).Key("footprints").Number(l.footprints);
    json.Key("primitives").Number(l.primitives).Key("primitives_by_kind");
    Counts(json, l.byKind);
    // Sums the libraries' counts index by index; written after the array as the run's totals.
    for (std::size_t k = 0; k < total.size(); ++k) total[k] += l.byKind[k];
    // kicad_library appears only when the library has a KiCad result.
    if (l.kicad) {
      json.Key("kicad_library").BeginObject().Key("path").String(l.kicad->path);
      json.Key("footprints").Number(int64_t{l.kicad->footprints}).Key("not_written").BeginObject();
      for (const auto& [kind, n] : l.kicad->notWritten) json.Key(kind).Number(int64_t{n});
      json.EndObject().EndObject();
    }
    json.EndObject();
  }
  json.EndArray().Key("primitives_by_kind");
  Counts(json, total);

  json.Key("footprints").BeginArray();
  // Without a report the arrays are empty, not null.
  if (s.report)
    for (const FootprintInfo& f : s.report->footprints) {
      json.BeginObject().Key("name").String(f.name);
      json.Key("instances").Number(int64_t(f.instances.size())).Key("built_from");
      if (f.built >= 0)
        Instance(json, f.instances[std::size_t(f.built)]);
      else
        json.Null();
      json.Key("primitives_by_kind");
      Counts(json, f.primitives);
      json.Key("variants").Number(int64_t(f.variants.size())).EndObject();
    }
  json.EndArray();

  json.Key("variants").BeginArray();
  if (s.report)
    for (const FootprintInfo& f : s.report->footprints) {
      // Only names with variants, each with its instances' differences in full, not capped at 20
      // as in the text report.
      if (f.variants.empty()) continue;
      json.BeginObject().Key("name").String(f.name).Key("built_from");
      if (f.built >= 0)
        Instance(json, f.instances[std::size_t(f.built)]);
      else
        json.Null();
      json.Key("instances").BeginArray();
      for (const gorvath::VariantInfo& v : f.variants) {
        const InstanceInfo& i = f.instances[v.instance];
        json.BeginObject().Key("designator").String(i.designator).Key("side");
        json.String(SideText(i.layer)).Key("rotation").Number(i.rotation);
        json.Key("x_mm").Number(Mm(i.x)).Key("y_mm").Number(Mm(i.y));
        json.Key("differences").BeginArray();
        for (const Difference& d : v.differences) DifferenceJson(json, d);
        json.EndArray().EndObject();
      }
      json.EndArray().EndObject();
    }
  json.EndArray();

  json.Key("not_carried").BeginObject();
  // Zero counts are left out, as in the text report.
  if (s.report)
    for (const auto& [kind, n] : s.report->notCarried)
      if (n != 0) json.Key(kind).Number(int64_t{n});
  json.EndObject();
  json.Key("tolerance");
  if (s.report)
    json.BeginObject()
        .Key("length_mm")
        .Number(Mm(s.report->lengthTolerance))
        .Key("angle_deg")
        .Number(s.report->angleTolerance)
        .EndObject();
  else
    json.Null();

  json.Key("picture");
  if (s.picture.empty())
    json.Null();
  else
    json.String(s.picture);
  json.Key("time").BeginObject().Key("load_s").Number(s.loadSeconds);
  json.Key("command_s").Number(s.commandSeconds).Key("total_s").Number(s.totalSeconds).EndObject();
  json.Key("editor_calls").Number(int64_t(s.editorCalls));
  // Whole KiB, rounded down.
  json.Key("peak_memory_kib").Number(int64_t(s.peakMemoryBytes / 1024));
  json.Key("errors").BeginArray();
  for (const std::string& e : s.errors) json.String(e);
  json.EndArray();
  json.Key("exit_status").Number(int64_t{s.exitStatus});
  json.Key("exit_meaning").String(ExitStatusName(s.exitStatus)).EndObject();
  return json.Text();
}

}  // namespace qvhost
