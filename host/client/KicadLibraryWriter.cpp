// Writes a library document as a KiCad footprint library folder.
#include "host/client/KicadLibraryWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"

namespace qvhost {

namespace k = gorvath::kicad;
using gorvath::Coord;

std::string KicadLibraryFolderFor(std::string_view libraryFile) {
  // Example: "out/lib.PcbLib" gives "out/lib.pretty". In "dir.v2/lib" the last dot comes before
  // the last slash, so the whole name is kept: "dir.v2/lib.pretty".
  std::size_t slash = libraryFile.find_last_of("/\\");
  std::size_t dot = libraryFile.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    dot = libraryFile.size();
  return std::string(libraryFile.substr(0, dot)) + ".pretty";
}

namespace {

std::string Lower(std::string s) {
  // Only ASCII letters are lowered; the bytes of multibyte UTF-8 characters are left as they are.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool Reserved(const std::string& stem) {
  // Only the part before the first dot counts, so "Con.txt" and "NUL" are both reserved.
  std::string base = Lower(stem.substr(0, stem.find('.')));
  static const std::set<std::string> names = {"con", "prn", "aux", "nul"};
  if (names.count(base)) return true;
  // Matches COM1 to COM9 and LPT1 to LPT9 in any case; "com0" and "com10" are allowed.
  return base.size() == 4 && (base.substr(0, 3) == "com" || base.substr(0, 3) == "lpt") &&
         base[3] >= '1' && base[3] <= '9';
}

// A file name holds at most 255 bytes on the systems we write to. The stem leaves room for a "_N"
// that holds equal names apart, for ".kicad_mod", and for the suffix of the temporary name the
// file is first written under (".tmp-<process>-<serial>"). It is cut between whole UTF-8
// characters.
constexpr std::size_t kMaxStemBytes = 255 - 8 - 10 - 24;

std::string Stem(std::string_view name) {
  std::string s;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Control bytes, DEL and the characters Windows forbids in names become '_'; bytes of 0x80 and
    // above pass, so UTF-8 names survive.
    bool bad = c < 32 || c == 127 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' ||
               ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|';
    s += bad ? '_' : ch;
  }
  if (s.size() > kMaxStemBytes) {
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
  }
  // Windows drops trailing dots and blanks; "." and ".." name folders.
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) {
    s.pop_back();
    s += '_';
    break;
  }
  // An empty stem becomes "_", "." becomes "_." and ".." becomes "_..".
  if (s.empty() || s == "." || s == "..") s = "_" + s;
  // "nul" becomes "_nul", which no longer names a device.
  if (Reserved(s)) s = "_" + s;
  return s;
}

// KiCad's quoted string.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Only the quote, the backslash and the newline are escaped; every other byte is written as it
    // is.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Millimetres from nanometres, exactly, without trailing zeros.
std::string Mm(int64_t nm) {
  std::string sign = nm < 0 ? "-" : "";
  // The sign and the magnitude are handled apart so the fraction is formed from unsigned digits:
  // 1500000 gives "1.5", -250000 gives "-0.25", 2000000 gives "2".
  uint64_t a = nm < 0 ? uint64_t(-nm) : uint64_t(nm);
  std::string out = sign + std::to_string(a / 1000000);
  uint64_t frac = a % 1000000;
  if (frac) {
    std::string f = std::to_string(frac);
    // The fraction is left-padded to six digits before trailing zeros are cut: 5000 becomes
    // "005000", then "005", so 1005000 nm is "1.005".
    f.insert(0, 6 - f.size(), '0');
    while (f.back() == '0') f.pop_back();
    out += "." + f;
  }
  return out == "-0" ? "0" : out;
}

std::string Length(Coord c) {
  return Mm(k::NmFromCoord(c));
}

// A point of the editor's frame (y up) in KiCad's (y down).
std::string Xy(double x, double y) {
  // Fractional nanometres are rounded to the nearest whole one, and y is negated for KiCad's
  // downward axis.
  return Mm(std::llround(x)) + " " + Mm(std::llround(-y));
}
std::string Xy(Coord x, Coord y) {
  return Mm(k::NmFromCoord(x)) + " " + Mm(-k::NmFromCoord(y));
}

std::string Angle(double degrees) {
  // fmod keeps the sign, so -90 stays -90 and is then raised to 270; a result within 1e-12 of 0 or
  // 360 returns empty, and At then leaves the angle out.
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  if (std::fabs(a) < 1e-12 || std::fabs(a - 360.0) < 1e-12) return {};
  char buf[32];
  // %.10g writes no trailing zeros: 90 gives "90", 45.5 gives "45.5".
  std::snprintf(buf, sizeof buf, "%.10g", a);
  return buf;
}

std::string At(Coord x, Coord y, double angle) {
  std::string a = Angle(angle);
  // Example: "(at 1.5 -2)" with no turn, or "(at 1.5 -2 90)" with one.
  return "(at " + Xy(x, y) + (a.empty() ? "" : " " + a) + ")";
}

double Nm(Coord c) {
  return double(k::NmFromCoord(c));
}

class FootprintWriter {
 public:
  FootprintWriter(const gorvath::ComponentObject& fp, KicadWriteNotes& notes, OriginShift shift)
      : fp_(fp), notes_(notes), shift_(shift) {}

  std::string Run(const std::string& name) {
    out_ = "(footprint " + Quote(name) + " (version " + std::to_string(kKicadFootprintVersion) +
           ") (generator quorvel)\n  (layer \"F.Cu\")\n";
    // Items are written grouped by kind (texts, lines, arcs, fills, pads, vias), not in the
    // document's order.
    Texts(name);
    for (const auto* o : fp_.primitives[gorvath::kTrack])
      Track(static_cast<const gorvath::TrackObject&>(*o));
    for (const auto* o : fp_.primitives[gorvath::kArc])
      Arc(static_cast<const gorvath::ArcObject&>(*o));
    for (const auto* o : fp_.primitives[gorvath::kFill])
      Fill(static_cast<const gorvath::FillObject&>(*o));
    for (const auto* o : fp_.primitives[gorvath::kPad])
      Pad(static_cast<const gorvath::PadObject&>(*o));
    for (const auto* o : fp_.primitives[gorvath::kVia])
      Via(static_cast<const gorvath::ViaObject&>(*o));
    out_ += ")\n";
    return out_;
  }

 private:
  // A point of the library footprint in the frame whose origin is the component's location.
  Coord X(Coord x) const { return Shifted(x, shift_.dx); }
  Coord Y(Coord y) const { return Shifted(y, shift_.dy); }
  static Coord Shifted(Coord c, Coord by) {
    // The sum is taken in 64 bits and clamped to the 32-bit range, so a large shift saturates
    // instead of wrapping.
    return static_cast<Coord>(std::clamp<int64_t>(int64_t(c) + by, INT32_MIN, INT32_MAX));
  }

  // The KiCad layer of an item; empty (noted) for a layer KiCad has not.
  std::string LayerOf(const gorvath::Object& o, std::string_view what) {
    // The count key names both the kind and the layer, so Summary reports one entry for each pair.
    std::string name = k::NameOfLayer(o.common.Layer);
    if (name.empty())
      notes_.counts[std::string(what) + " on layer " + gorvath::LayerName(o.common.Layer)]++;
    return name;
  }

  void Texts(const std::string& name) {
    const gorvath::TextObject* reference = nullptr;
    const gorvath::TextObject* value = nullptr;
    const auto& texts = fp_.primitives[gorvath::kText];
    for (const auto* o : texts) {
      auto* t = static_cast<const gorvath::TextObject*>(o);
      // The first pass lets the flags choose; the second pass fills a role still empty from the
      // component's name or comment text, matched by handle.
      if (!reference && (t->common.Flags & k::kTextReference)) reference = t;
      if (!value && (t->common.Flags & k::kTextValue)) value = t;
    }
    for (const auto* o : texts) {
      if (!reference && o->handle == fp_.nameText)
        reference = static_cast<const gorvath::TextObject*>(o);
      if (!value && o->handle == fp_.commentText)
        value = static_cast<const gorvath::TextObject*>(o);
    }
    // KiCad's footprints always have both; one the document lacks is written hidden.
    if (reference)
      Text("reference", *reference);
    else
      out_ +=
          "  (fp_text reference \"REF**\" (at 0 0) (layer \"F.SilkS\") hide\n"
          "    (effects (font (size 1 1) (thickness 0.15)))\n  )\n";
    if (value)
      Text("value", *value);
    else
      out_ += "  (fp_text value " + Quote(name) +
              " (at 0 0) (layer \"F.Fab\") hide\n    (effects (font (size 1 1) (thickness "
              "0.15)))\n  )\n";
    // A text already chosen as reference or value is skipped here, so it is written only once.
    for (const auto* o : texts)
      if (o != reference && o != value) Text("user", static_cast<const gorvath::TextObject&>(*o));
  }

  void Text(std::string_view role, const gorvath::TextObject& t) {
    std::string layer = LayerOf(t, "text");
    // A text on a layer KiCad lacks is left out and only counted.
    if (layer.empty()) return;
    const auto& r = t.rec;
    out_ += "  (fp_text " + std::string(role) + " " + Quote(r.String.value) + " " +
            At(X(t.common.X), Y(t.common.Y), r.Rotation) + " (layer " + Quote(layer) + ")\n";
    // Size serves as both width and height; the thickness is left out when LineWidth is not
    // positive.
    out_ += "    (effects (font (size " + Length(r.Size) + " " + Length(r.Size) + ")";
    if (r.LineWidth > 0) out_ += " (thickness " + Length(r.LineWidth) + ")";
    out_ += ")";
    if (r.Mirrored) out_ += " (justify mirror)";
    out_ += ")\n  )\n";
  }

  void Track(const gorvath::TrackObject& t) {
    std::string layer = LayerOf(t, "line");
    if (layer.empty()) return;
    out_ += "  (fp_line (start " + Xy(X(t.common.X), Y(t.common.Y)) + ") (end " +
            Xy(X(t.rec.X2), Y(t.rec.Y2)) + ") (layer " + Quote(layer) + ") (width " +
            Length(t.rec.Width) + "))\n";
  }

  void Arc(const gorvath::ArcObject& a) {
    std::string layer = LayerOf(a, "arc");
    if (layer.empty()) return;
    const auto& r = a.rec;
    double cx = Nm(X(a.common.X)), cy = Nm(Y(a.common.Y)), radius = Nm(r.Radius);
    double span = r.EndAngle - r.StartAngle;
    // A span that is 0 or any multiple of 360 also counts as full, so an arc with StartAngle equal
    // to EndAngle becomes a circle.
    bool full = std::fabs(span) >= 360.0 || std::fmod(std::fabs(span), 360.0) == 0.0;
    if (full) {
      // KiCad's circle is given by its centre and one point on it; the point used lies one radius
      // to the right.
      out_ += "  (fp_circle (center " + Xy(cx, cy) + ") (end " + Xy(cx + radius, cy) + ") (layer " +
              Quote(layer) + ") (width " + Length(r.LineWidth) + ") (fill none))\n";
      return;
    }
    span = std::fmod(span, 360.0);
    // Example: a start of 350 and an end of 10 give a span of -340, which becomes 20.
    if (span < 0) span += 360.0;
    auto point = [&](double degrees) {
      double t = degrees * 3.14159265358979323846 / 180.0;
      // Points are computed in the editor's frame; the double overload of Xy rounds them and
      // negates y.
      return Xy(cx + radius * std::cos(t), cy + radius * std::sin(t));
    };
    // The editor's arcs run anticlockwise (y up) from StartAngle; KiCad reads its arcs as running
    // the other way round, from start through mid to end.
    out_ += "  (fp_arc (start " + point(r.StartAngle + span) + ") (mid " +
            point(r.StartAngle + span / 2) + ") (end " + point(r.StartAngle) + ") (layer " +
            Quote(layer) + ") (width " + Length(r.LineWidth) + "))\n";
  }

  void Fill(const gorvath::FillObject& f) {
    std::string layer = LayerOf(f, "fill");
    if (layer.empty()) return;
    double rotation = std::fmod(f.rec.Rotation, 360.0);
    // A rotation of exactly 0 or of a multiple of 360 gives an axis-aligned rectangle; any other
    // angle, negative ones included, takes the polygon path.
    if (rotation == 0.0) {
      out_ += "  (fp_rect (start " + Xy(X(f.common.X), Y(f.common.Y)) + ") (end " +
              Xy(X(f.rec.X2), Y(f.rec.Y2)) + ") (layer " + Quote(layer) +
              ") (width 0) (fill solid))\n";
      return;
    }
    // A turned fill: its corners turned about its centre.
    double x1 = Nm(X(f.common.X)), y1 = Nm(Y(f.common.Y)), x2 = Nm(X(f.rec.X2)),
           y2 = Nm(Y(f.rec.Y2));
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    double t = rotation * 3.14159265358979323846 / 180.0, c = std::cos(t), s = std::sin(t);
    out_ += "  (fp_poly (pts";
    // The corners (x1,y1), (x2,y1), (x2,y2), (x1,y2) walk round the outline, and each is turned
    // about the centre by the usual rotation.
    double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
      double dx = xs[i] - cx, dy = ys[i] - cy;
      out_ += " (xy " + Xy(cx + dx * c - dy * s, cy + dx * s + dy * c) + ")";
    }
    out_ += ") (layer " + Quote(layer) + ") (width 0) (fill solid))\n";
  }

  void Pad(const gorvath::PadObject& p) {
    const auto& r = p.rec;
    uint16_t flags = p.common.Flags;
    bool hole = r.HoleSize > 0;
    // A hole makes the pad through-hole, plated unless the non-plated flag is set; without a hole,
    // the aperture flag gives "connect" and anything else gives "smd".
    std::string type = hole ? ((flags & k::kPadNonPlated) ? "np_thru_hole" : "thru_hole")
                            : ((flags & k::kPadAperture) ? "connect" : "smd");
    std::string shape, extra;
    switch (r.TopShape) {
      case k::kShapeRound:
        // A round pad with unequal sides, or with the oval flag, is written as an oval.
        shape = (flags & k::kPadOval) || r.TopXSize != r.TopYSize ? "oval" : "circle";
        break;
      case k::kShapeRoundedRectangle: {
        shape = "roundrect";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", k::CornerRatio(r, p.common));
        extra = std::string(" (roundrect_rratio ") + buf + ")";
        break;
      }
      case k::kShapeOctagon:
        shape = "roundrect";
        extra =
            " (roundrect_rratio 0) (chamfer_ratio 0.292893) (chamfer top_left top_right "
            "bottom_left bottom_right)";
        break;
      default:
        shape = "rect";
    }
    // Only the top layer's size and shape are written; any difference on the mid or bottom layers
    // is only counted.
    if (r.MidXSize != r.TopXSize || r.MidYSize != r.TopYSize || r.BottomXSize != r.TopXSize ||
        r.BottomYSize != r.TopYSize || r.MidShape != r.TopShape || r.BottomShape != r.TopShape)
      notes_.counts["pad sizes or shapes differing by layer"]++;
    // Copper from the pad's layer, paste and mask from its flags (or KiCad's defaults for a pad
    // that says nothing of them).
    std::vector<std::string> layers;
    gorvath::LayerId l = p.common.Layer;
    bool top = l == gorvath::kTopLayer, bottom = l == gorvath::kBottomLayer;
    // A multi-layer pad covers every copper layer as "*.Cu"; layers 1 to 32 are named one by one.
    if (l == gorvath::kMultiLayer)
      layers.push_back("*.Cu");
    else if (l >= 1 && l <= 32)
      layers.push_back(k::NameOfLayer(l));
    uint16_t sides =
        flags & (k::kPadTopPaste | k::kPadBottomPaste | k::kPadTopMask | k::kPadBottomMask);
    // When kPadLayers is clear, the layer decides: multi-layer gets mask on both sides, top gets F
    // paste and mask, bottom gets B paste and mask; any other layer keeps the bits read above.
    if (!(flags & k::kPadLayers)) {
      if (l == gorvath::kMultiLayer)
        sides = k::kPadTopMask | k::kPadBottomMask;
      else if (top)
        sides = k::kPadTopPaste | k::kPadTopMask;
      else if (bottom)
        sides = k::kPadBottomPaste | k::kPadBottomMask;
    }
    auto pair = [&](uint16_t f, uint16_t b, std::string_view what) {
      // When both sides are set the wildcard is used, so top and bottom mask give "*.Mask".
      if ((sides & f) && (sides & b))
        layers.push_back("*." + std::string(what));
      else if (sides & f)
        layers.push_back("F." + std::string(what));
      else if (sides & b)
        layers.push_back("B." + std::string(what));
    };
    pair(k::kPadTopPaste, k::kPadBottomPaste, "Paste");
    pair(k::kPadTopMask, k::kPadBottomMask, "Mask");
    // A pad without copper: its own layer too, unless its paste or mask bits name it already.
    if (l > gorvath::kBottomLayer && l != gorvath::kMultiLayer) {
      std::string other = k::NameOfLayer(l);
      if (other.empty())
        notes_.counts["pad on layer " + gorvath::LayerName(l)]++;
      else if (std::find(layers.begin(), layers.end(), other) == layers.end() &&
               std::find(layers.begin(), layers.end(), "*" + other.substr(1)) == layers.end())
        layers.push_back(other);
    }
    out_ += "  (pad " + Quote(r.Name.value) + " " + type + " " + shape + " " +
            At(X(p.common.X), Y(p.common.Y), r.Rotation) + " (size " + Length(r.TopXSize) + " " +
            Length(r.TopYSize) + ")";
    if (hole) out_ += " (drill " + Length(r.HoleSize) + ")";
    out_ += " (layers";
    for (const auto& name : layers) out_ += " " + Quote(name);
    out_ += ")" + extra + ")\n";
  }

  // KiCad's footprints hold no vias: a via becomes an unnumbered plated hole.
  void Via(const gorvath::ViaObject& v) {
    // The via becomes a pad with an empty number, a round shape of its size on both axes, its
    // drill, and every copper layer.
    out_ += "  (pad \"\" thru_hole circle " + At(X(v.common.X), Y(v.common.Y), 0) + " (size " +
            Length(v.rec.Size) + " " + Length(v.rec.Size) + ") (drill " + Length(v.rec.HoleSize) +
            ") (layers \"*.Cu\"))\n";
  }

  const gorvath::ComponentObject& fp_;
  KicadWriteNotes& notes_;
  OriginShift shift_;
  std::string out_;
};

}  // namespace

std::vector<std::string> KicadFileStems(const std::vector<std::string>& names) {
  std::vector<std::string> stems;
  std::set<std::string> taken;
  for (const std::string& name : names) {
    std::string base = Stem(name), stem = base;
    // Equal names are found without regard to ASCII case: "R1", "r1", "R1" give "R1", "r1_2",
    // "R1_3".
    for (int n = 2; taken.count(Lower(stem)); ++n) stem = base + "_" + std::to_string(n);
    taken.insert(Lower(stem));
    stems.push_back(stem);
  }
  return stems;
}

std::string KicadWriteNotes::Summary() const {
  std::string out;
  for (const auto& [kind, n] : counts) {
    // Each entry reads as "<count> <kind>", such as "2 pad on layer X"; with no counts the result
    // is "nothing".
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + kind;
  }
  return out.empty() ? "nothing" : out;
}

std::string KicadFootprintText(const gorvath::ComponentObject& footprint, const std::string& name,
                               KicadWriteNotes& notes, OriginShift shift) {
  // The sanitised stem, not the document's pattern name, becomes the footprint's name in the file.
  return FootprintWriter(footprint, notes, shift).Run(name);
}

bool WriteKicadLibrary(const gorvath::Document& library, const std::string& folder,
                       std::span<const OriginShift> shifts, int& footprints, KicadWriteNotes& notes,
                       std::string& error) {
  namespace fs = std::filesystem;
  footprints = 0;
  std::error_code ec;
  // symlink_status sees a link itself, so even a dangling link counts as existing;
  // create_directory makes no parent folders and fails when the parent is missing.
  if (fs::exists(fs::symlink_status(folder, ec)) || !fs::create_directory(folder, ec)) {
    // When only the existence check fails, ec is clear and the message says the folder already
    // exists.
    error = folder + (ec ? ": cannot be created (" + ec.message() + ")"
                         : ": already exists; a KiCad library is never written into it");
    return false;
  }
  std::vector<gorvath::ComponentObject*> list = library.Footprints();
  std::vector<std::string> names;
  for (const auto* c : list) names.push_back(c->rec.Pattern.value);
  std::vector<std::string> stems = KicadFileStems(names);
  // Each shift belongs to the footprint of its name, the first of that name to the first.
  std::unordered_map<std::string_view, std::deque<OriginShift>> shiftsByName;
  for (const OriginShift& shift : shifts) shiftsByName[shift.footprint].push_back(shift);
  auto shiftOf = [&](const std::string& name) {
    auto it = shiftsByName.find(name);
    // A footprint with no shift left for its name gets a default OriginShift{}.
    if (it == shiftsByName.end() || it->second.empty()) return OriginShift{};
    OriginShift shift = it->second.front();
    it->second.pop_front();
    return shift;
  };
  // The folder is ours alone (created above): a write that fails takes back what this call wrote,
  // so a failed run never leaves a library that looks whole and lacks footprints.
  std::vector<std::string> written;
  auto takeBack = [&] {
    // Removal errors are ignored by reusing ec; `error` keeps the message from the write that
    // failed.
    for (const std::string& file : written) fs::remove(file, ec);
    fs::remove(folder, ec);
    footprints = 0;
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string text = KicadFootprintText(*list[i], stems[i], notes, shiftOf(names[i]));
    std::string file = (fs::path(folder) / (stems[i] + ".kicad_mod")).string();
    if (!gorvath::WriteTextFile(file, text, error)) {
      takeBack();
      return false;
    }
    written.push_back(file);
    // `footprints` counts the files written so far and is set back to 0 by takeBack when a write
    // fails.
    ++footprints;
  }
  return true;
}

}  // namespace qvhost
