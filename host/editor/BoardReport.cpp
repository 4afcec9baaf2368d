// The report the editor gives the host about a document as read.
#include "host/editor/BoardReport.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "host/editor/DocumentFormat.h"

namespace gorvath {

namespace {

constexpr std::array<std::string_view, 7> kKindNames = {"",      "arc",  "pad", "via",
                                                        "track", "text", "fill"};
constexpr std::array<std::string_view, 7> kCountFields = {"",       "Arcs",  "Pads", "Vias",
                                                          "Tracks", "Texts", "Fills"};
constexpr std::array<std::string_view, 8> kTypeNames = {
    "count", "added", "missing", "moved", "resized", "changed", "differ", "mirrored"};

// ---- writing ----

class LineWriter {
 public:
  // Each line starts with Keyword; every named field after it is written as a blank, the name, '='
  // and the value, and End closes the line with a newline, which is the layout Split reads back.
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& Keyword(std::string_view keyword) {
    out_ += keyword;
    return *this;
  }
  LineWriter& Text(std::string_view name, std::string_view value) {
    Name(name);
    PutText(out_, value);
    return *this;
  }
  LineWriter& Bare(std::string_view name, std::string_view value) {
    Name(name);
    out_ += value;
    return *this;
  }
  // If to_chars fails, nothing follows the '=', and the reader then rejects that empty value as
  // not a number.
  template <class T>
  LineWriter& Number(std::string_view name, T value) {
    Name(name);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, ec == std::errc() ? end : buffer);
    return *this;
  }
  void End() { out_ += '\n'; }

 private:
  void Name(std::string_view name) {
    out_ += ' ';
    out_ += name;
    out_ += '=';
  }
  std::string& out_;
};

// Zero counts are not written; the reader leaves a count that has no field untouched, so zeros
// come back only because the report is reset before reading.
void PutCounts(LineWriter& line, const KindCounts& counts) {
  for (ObjectId k = kArc; k <= kFill; ++k)
    if (counts[k] != 0) line.Number(kCountFields[k], counts[k]);
}

// ---- reading ----

struct Line {
  std::string_view keyword;
  std::vector<std::pair<std::string_view, std::string>> fields;
};

// `in` still holds its surrounding quotes, so the loop covers only the characters between them;
// the only escapes accepted are a backslash, a quote, and 'x' followed by exactly two hex digits.
bool Unquote(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 1; i + 1 < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character before the closing quote has nothing to escape.
    if (++i + 1 >= in.size()) return false;
    if (in[i] == '\\' || in[i] == '"') {
      out += in[i];
    } else if (in[i] == 'x' && i + 3 < in.size()) {
      unsigned value = 0;
      auto [p, ec] = std::from_chars(in.data() + i + 1, in.data() + i + 3, value, 16);
      if (ec != std::errc() || p != in.data() + i + 3) return false;
      out += static_cast<char>(value);
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The keyword runs up to the first blank; a row with no blank is all keyword and has no fields,
// and a row that starts with a blank has an empty keyword.
bool Split(std::string_view text, Line& line, std::string& error) {
  line.fields.clear();
  std::size_t i = text.find(' ');
  line.keyword = text.substr(0, i);
  while (i < text.size()) {
    ++i;  // the blank
    std::size_t eq = text.find('=', i);
    if (eq == std::string_view::npos) {
      error = "a field without '='";
      return false;
    }
    std::string_view name = text.substr(i, eq - i);
    std::size_t end = eq + 1;
    std::string value;
    if (end < text.size() && text[end] == '"') {
      ++end;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      if (end >= text.size()) {
        error = "field " + std::string(name) + ": the text is not closed";
        return false;
      }
      ++end;
      if (!Unquote(text.substr(eq + 1, end - eq - 1), value)) {
        error = "field " + std::string(name) + ": a bad escape";
        return false;
      }
    } else {
      // find gives npos for the last field on the row; min turns that into the row's end.
      end = std::min(text.find(' ', end), text.size());
      value = std::string(text.substr(eq + 1, end - eq - 1));
    }
    line.fields.emplace_back(name, std::move(value));
    i = end;
  }
  return true;
}

// The whole string must be a number: empty text, a trailing character or a leading blank is
// rejected, and for integers so is a value that overflows T.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// Field readers: each answers false with `error` set for a value of the wrong form.
class Fields {
 public:
  Fields(const Line& line, std::string& error) : line_(line), error_(error) {}

  // The first field with this name decides; a missing field is not an error and leaves `value` as
  // it was, which is how omitted fields keep their defaults.
  template <class T>
  bool Number(std::string_view name, T& value) {
    for (const auto& [n, v] : line_.fields)
      if (n == name) {
        // from_chars also reads "inf" and "nan" for floating-point types, so non-finite values are
        // rejected here.
        if constexpr (std::is_floating_point_v<T>) {
          if (ParseNumber(v, value) && std::isfinite(value)) return true;
        } else if (ParseNumber(v, value)) {
          return true;
        }
        error_ = "field " + std::string(name) + ": '" + v + "' is not a number";
        return false;
      }
    return true;
  }
  // Unlike Number, the loop does not stop, so the last field with this name wins; a missing field
  // leaves `value` unchanged.
  void Text(std::string_view name, std::string& value) {
    for (const auto& [n, v] : line_.fields)
      if (n == name) value = v;
  }
  bool Counts(KindCounts& counts) {
    for (ObjectId k = kArc; k <= kFill; ++k)
      if (!Number(kCountFields[k], counts[k])) return false;
    return true;
  }

 private:
  const Line& line_;
  std::string& error_;
};

}  // namespace

// An id outside the table gives an empty name, and the writer passes that straight through as the
// Kind value.
std::string_view PrimitiveKindName(ObjectId kind) {
  return kind < kKindNames.size() ? kKindNames[kind] : std::string_view();
}

// Counts footprints that have at least one variant, not the variants themselves.
std::size_t BoardReport::VariantNames() const {
  std::size_t n = 0;
  for (const FootprintInfo& f : footprints) n += f.variants.empty() ? 0 : 1;
  return n;
}

// Lines are nested by their order: each footprint is followed by its instances and then its
// variants, and each variant by its differences; ReadBoardReport attaches every line to the
// footprint or variant read last.
std::string WriteBoardReport(const BoardReport& report) {
  std::string out;
  LineWriter line(out);
  line.Keyword(kReportName);
  // The kind word is appended straight to `out`, so the header reads as name, version and kind
  // separated by single blanks, which is the prefix the reader checks.
  out += ' ' + std::to_string(kReportVersion) + (report.library ? " library" : " board");
  line.Number("LengthTolerance", report.lengthTolerance)
      .Number("AngleTolerance", report.angleTolerance)
      .End();
  line.Keyword("primitives");
  PutCounts(line, report.boardPrimitives);
  line.End();
  for (const FootprintInfo& f : report.footprints) {
    line.Keyword("footprint").Text("Name", f.name).Number("Built", f.built);
    PutCounts(line, f.primitives);
    line.End();
    for (const InstanceInfo& i : f.instances) {
      line.Keyword("instance").Text("Designator", i.designator).Number("Layer", unsigned(i.layer));
      line.Number("Rotation", i.rotation).Number("X", i.x).Number("Y", i.y).End();
    }
    for (const VariantInfo& v : f.variants) {
      line.Keyword("variant").Number("Instance", v.instance).End();
      for (const Difference& d : v.differences) {
        // kTypeNames is indexed by the enum value, so the order of its entries has to follow
        // Difference::Type for the reader's lookup by position.
        line.Keyword("difference").Bare("Type", kTypeNames[static_cast<std::size_t>(d.type)]);
        if (d.kind != 0) line.Bare("Kind", PrimitiveKindName(d.kind));
        if (!d.name.empty()) line.Text("Name", d.name);
        if (!d.text.empty()) line.Text("Text", d.text);
        if (!d.fields.empty()) line.Text("Fields", d.fields);
        // Values are named V1, V2 and so on from index 0, and zero values are left out.
        for (std::size_t k = 0; k < d.values.size(); ++k)
          if (d.values[k] != 0) line.Number("V" + std::to_string(k + 1), d.values[k]);
        line.End();
      }
    }
  }
  for (const auto& [kind, count] : report.notCarried)
    line.Keyword("notcarried").Text("Kind", kind).Number("Count", count).End();
  return out;
}

// `number` is the 1-based line number for error messages; on any failure `report` keeps whatever
// was read up to that point.
bool ReadBoardReport(std::string_view text, BoardReport& report, std::string& error) {
  report = BoardReport{};
  int number = 0;
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(number) + ": " + message;
    return false;
  };
  Line line;
  std::string what;
  FootprintInfo* footprint = nullptr;
  VariantInfo* variant = nullptr;
  std::size_t pos = 0;
  // A final newline ends the loop without producing an empty row, and an empty row in the middle
  // has an empty keyword, which the last branch skips.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // The header prefix includes the blank after the version, so a different version number, or a
    // header with nothing after the version, is rejected.
    if (number == 1) {
      std::string board = std::string(kReportName) + " " + std::to_string(kReportVersion) + " ";
      if (row.substr(0, board.size()) != board) return fail("not a report of this editor");
      row.remove_prefix(board.size());
      std::string_view kind = row.substr(0, row.find(' '));
      if (kind != "board" && kind != "library") return fail("unknown document kind");
      report.library = kind == "library";
      row.remove_prefix(kind.size());
      // What is left of the row starts with a blank, so Split finds an empty keyword and reads
      // only the tolerance fields.
      line.keyword = {};
      if (!Split(row, line, what)) return fail(what);
      Fields f(line, what);
      if (!f.Number("LengthTolerance", report.lengthTolerance) ||
          !f.Number("AngleTolerance", report.angleTolerance))
        return fail(what);
      continue;
    }
    if (!Split(row, line, what)) return fail(what);
    Fields f(line, what);
    if (line.keyword == "primitives") {
      if (!f.Counts(report.boardPrimitives)) return fail(what);
    } else if (line.keyword == "footprint") {
      footprint = &report.footprints.emplace_back();
      // A new footprint is appended to the vector, which can move the earlier footprints and their
      // variants; clearing `variant` makes a difference that follows a footprint line directly
      // fail instead of using the old pointer.
      variant = nullptr;
      f.Text("Name", footprint->name);
      if (!f.Number("Built", footprint->built) || !f.Counts(footprint->primitives))
        return fail(what);
    } else if (line.keyword == "instance") {
      if (!footprint) return fail("an instance before any footprint");
      InstanceInfo& i = footprint->instances.emplace_back();
      f.Text("Designator", i.designator);
      unsigned layer = 0;
      if (!f.Number("Layer", layer) || !f.Number("Rotation", i.rotation) || !f.Number("X", i.x) ||
          !f.Number("Y", i.y))
        return fail(what);
      // The layer is read as unsigned and checked against 255 before it is narrowed, so a larger
      // value is reported rather than wrapped.
      if (layer > 255) return fail("layer " + std::to_string(layer) + " out of range");
      i.layer = static_cast<LayerId>(layer);
    } else if (line.keyword == "variant") {
      if (!footprint) return fail("a variant before any footprint");
      variant = &footprint->variants.emplace_back();
      if (!f.Number("Instance", variant->instance)) return fail(what);
      // `instance` indexes the footprint's instances read so far, so the instance lines must come
      // before the variant lines that refer to them.
      if (variant->instance >= footprint->instances.size())
        return fail("variant of instance " + std::to_string(variant->instance) +
                    ", which is not listed");
    } else if (line.keyword == "difference") {
      if (!variant) return fail("a difference before any variant");
      Difference& d = variant->differences.emplace_back();
      std::string type, kind;
      f.Text("Type", type);
      f.Text("Kind", kind);
      std::size_t t = 0;
      while (t < kTypeNames.size() && kTypeNames[t] != type) ++t;
      if (t == kTypeNames.size()) return fail("unknown difference '" + type + "'");
      d.type = static_cast<Difference::Type>(t);
      if (!kind.empty()) {
        ObjectId k = kArc;
        while (k <= kFill && kKindNames[k] != kind) ++k;
        if (k > kFill) return fail("unknown primitive kind '" + kind + "'");
        d.kind = k;
      }
      f.Text("Name", d.name);
      f.Text("Text", d.text);
      f.Text("Fields", d.fields);
      for (std::size_t k = 0; k < d.values.size(); ++k)
        if (!f.Number("V" + std::to_string(k + 1), d.values[k])) return fail(what);
    } else if (line.keyword == "notcarried") {
      std::string kind;
      int count = 0;
      f.Text("Kind", kind);
      if (!f.Number("Count", count)) return fail(what);
      // Counts for the same kind are added together, so repeated lines for one kind sum.
      report.notCarried[kind] += count;
    } else if (!line.keyword.empty()) {
      return fail("unknown line '" + std::string(line.keyword) + "'");
    }
  }
  if (number == 0) return fail("empty report");
  return true;
}

}  // namespace gorvath
