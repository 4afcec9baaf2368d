// Finds which instances of a footprint name differ, and how.
#include "host/editor/FootprintVariants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "host/editor/KicadBoardReader.h"

namespace gorvath {

namespace {

double Wrap(double a, double period) {
  if (!std::isfinite(a)) return a;
  double r = std::fmod(a, period);
  if (r < 0) r += period;
  if (r >= period) r -= period;
  return r == 0.0 ? 0.0 : r;
}

// A primitive as compared: what the library carries of it, in the component's own frame.
struct Canon {
  ObjectId kind = 0;
  // Compared exactly.
  LayerId layer = 0, low = 0, high = 0;
  uint16_t flags = 0;
  uint8_t commonByte = 0, padByte2 = 0, mirrored = 0;
  std::array<uint8_t, 3> shapes{};
  int32_t font = 0;
  std::string_view name;  // a pad's name, a text's string
  // Compared within the length tolerance. A track's first four are its two ends.
  std::array<int64_t, 9> lengths{};
  uint8_t lengthCount = 0;
  // Compared within the angle tolerance: modulo the period when it is positive, as they are when
  // it is negative, not at all when it is 0.
  std::array<double, 2> angles{};
  std::array<double, 2> periods{};
  uint8_t angleCount = 0;
  const Object* source = nullptr;

  void Length(int64_t v) { lengths[lengthCount++] = v; }
  void Angle(double a, double period) {
    angles[angleCount] = period > 0 ? Wrap(a, period) : a;
    periods[angleCount++] = period;
  }
};

// A component's own frame mirrored left to right, as the editor mirrors a component it flips:
// x negated, angles a → 180 − a, and with `otherSide` every layer taken to the other side (and on
// a KiCad board a pad's paste and mask sides with them, which its flags tell).
struct Mirror {
  bool on = false;
  bool otherSide = false;
  const std::array<LayerId, kLayerCount>* flip = nullptr;
  bool kicadFlags = false;

  LayerId Layer(LayerId l) const { return on && otherSide && l < kLayerCount ? (*flip)[l] : l; }
  int64_t X(int64_t x) const { return on ? -x : x; }
  double Angle(double a) const { return on ? 180.0 - a : a; }
};

void Common(Canon& c, const Object& o, const Mirror& m) {
  c.kind = o.kind;
  c.source = &o;
  c.layer = m.Layer(o.common.Layer);
  c.flags = o.common.Flags;
  c.commonByte = o.common.CommonByte;
  c.Length(m.X(o.common.X));
  c.Length(o.common.Y);
}

Canon Make(const Object& o, const Mirror& m) {
  Canon c;
  Common(c, o, m);
  switch (o.kind) {
    case kArc: {
      const ArcRecord& r = static_cast<const ArcObject&>(o).rec;
      c.Length(r.Radius);
      c.Length(r.LineWidth);
      double raw = r.EndAngle - r.StartAngle;
      bool full = std::fabs(raw) >= 360.0 || (raw != 0.0 && Wrap(raw, 360.0) == 0.0);
      double span = full ? 360.0 : Wrap(raw, 360.0);
      // Mirrored, the arc runs from the image of its end to the image of its start.
      double start = m.on ? 180.0 - r.StartAngle - span : r.StartAngle;
      c.Angle(start, full ? 0.0 : 360.0);
      c.Angle(span, -1.0);
      break;
    }
    case kPad: {
      const PadRecord& r = static_cast<const PadObject&>(o).rec;
      c.padByte2 = r.PadByte2;
      if (m.on && m.otherSide && m.kicadFlags) {
        auto swap = [&](uint16_t a, uint16_t b) {
          bool hasA = c.flags & a, hasB = c.flags & b;
          c.flags = static_cast<uint16_t>((c.flags & ~(a | b)) | (hasA ? b : 0) | (hasB ? a : 0));
        };
        swap(kicad::kPadTopPaste, kicad::kPadBottomPaste);
        swap(kicad::kPadTopMask, kicad::kPadBottomMask);
      }
      c.name = r.Name.value;
      std::array<Coord, 6> sizes = {r.TopXSize, r.TopYSize,    r.MidXSize,
                                    r.MidYSize, r.BottomXSize, r.BottomYSize};
      c.shapes = {r.TopShape, r.MidShape, r.BottomShape};
      if (m.on && m.otherSide) {
        std::swap(sizes[0], sizes[4]);
        std::swap(sizes[1], sizes[5]);
        std::swap(c.shapes[0], c.shapes[2]);
      }
      for (Coord s : sizes) c.Length(s);
      c.Length(r.HoleSize);
      // Every pad shape looks the same turned by half a turn; a round one of equal sizes at any
      // angle.
      bool round = c.shapes[0] == 1 && c.shapes[1] == 1 && c.shapes[2] == 1 &&
                   sizes[0] == sizes[1] && sizes[2] == sizes[3] && sizes[4] == sizes[5];
      c.Angle(m.Angle(r.Rotation), round ? 0.0 : 180.0);
      break;
    }
    case kVia: {
      const ViaRecord& r = static_cast<const ViaObject&>(o).rec;
      c.low = r.LowLayer;
      c.high = r.HighLayer;
      if (m.on && m.otherSide) {
        c.low = m.Layer(r.HighLayer);
        c.high = m.Layer(r.LowLayer);
      }
      c.Length(r.Size);
      c.Length(r.HoleSize);
      break;
    }
    case kTrack: {
      const TrackRecord& r = static_cast<const TrackObject&>(o).rec;
      c.Length(m.X(r.X2));
      c.Length(r.Y2);
      c.Length(r.Width);
      break;
    }
    case kText: {
      const TextRecord& r = static_cast<const TextObject&>(o).rec;
      c.name = r.String.value;
      c.font = r.Font;
      c.mirrored = m.on ? r.Mirrored ^ 1 : r.Mirrored;
      c.Length(r.Size);
      c.Length(r.LineWidth);
      c.Angle(m.Angle(r.Rotation), 360.0);
      break;
    }
    case kFill: {
      const FillRecord& r = static_cast<const FillObject&>(o).rec;
      // A fill is a rectangle turned about its centre: the order of its corners says nothing.
      int64_t x1 = c.lengths[0], y1 = c.lengths[1], x2 = m.X(r.X2), y2 = r.Y2;
      c.lengths[0] = std::min(x1, x2);
      c.lengths[1] = std::min(y1, y2);
      c.Length(std::max(x1, x2));
      c.Length(std::max(y1, y2));
      c.Angle(m.Angle(r.Rotation), 180.0);
      break;
    }
    default:
      break;
  }
  return c;
}

bool Near(int64_t a, int64_t b, int64_t tolerance) {
  return (a > b ? a - b : b - a) <= tolerance;
}

bool NearAngle(double a, double b, double period, double tolerance) {
  if (period == 0.0) return true;
  // A document may hold angles that are no number or infinite: alike only when they are the same.
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b || (std::isnan(a) && std::isnan(b));
  if (period < 0.0) return std::fabs(a - b) <= tolerance;
  double d = Wrap(a - b, period);
  return std::min(d, period - d) <= tolerance;
}

bool SameExactly(const Canon& a, const Canon& b) {
  return a.kind == b.kind && a.layer == b.layer && a.low == b.low && a.high == b.high &&
         a.flags == b.flags && a.commonByte == b.commonByte && a.padByte2 == b.padByte2 &&
         a.mirrored == b.mirrored && a.shapes == b.shapes && a.font == b.font && a.name == b.name;
}

bool Equal(const Canon& a, const Canon& b, Tolerance t) {
  if (!SameExactly(a, b) || a.lengthCount != b.lengthCount) return false;
  auto lengthsFrom = [&](std::size_t first) {
    for (std::size_t i = first; i < a.lengthCount; ++i)
      if (!Near(a.lengths[i], b.lengths[i], t.length)) return false;
    return true;
  };
  bool ends =
      Near(a.lengths[0], b.lengths[0], t.length) && Near(a.lengths[1], b.lengths[1], t.length);
  if (a.kind == kTrack) {
    // A track is the same drawn from either end.
    bool reversed =
        Near(a.lengths[0], b.lengths[2], t.length) && Near(a.lengths[1], b.lengths[3], t.length) &&
        Near(a.lengths[2], b.lengths[0], t.length) && Near(a.lengths[3], b.lengths[1], t.length);
    bool forward = ends && Near(a.lengths[2], b.lengths[2], t.length) &&
                   Near(a.lengths[3], b.lengths[3], t.length);
    if (!forward && !reversed) return false;
    if (!lengthsFrom(4)) return false;
  } else if (!ends || !lengthsFrom(2)) {
    return false;
  }
  for (std::size_t i = 0; i < a.angleCount; ++i) {
    double period = a.periods[i] == 0.0 || b.periods[i] == 0.0 ? 0.0 : a.periods[i];
    if (!NearAngle(a.angles[i], b.angles[i], period, t.angle)) return false;
  }
  return true;
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

uint64_t Bits(double d) {
  if (d == 0.0) d = 0.0;  // -0 and 0 are one value
  uint64_t u = 0;
  static_assert(sizeof u == sizeof d);
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Equal primitives hash alike: compared exactly, every field; within a tolerance, only the fields
// compared exactly.
uint64_t Hash(const Canon& c, Tolerance t) {
  uint64_t h = Mix(c.kind, c.layer);
  h = Mix(h, (uint64_t(c.low) << 8 | c.high) << 16 | c.flags);
  h = Mix(h, uint64_t(c.commonByte) << 16 | uint64_t(c.padByte2) << 8 | c.mirrored);
  h = Mix(h, uint64_t(c.shapes[0]) << 16 | uint64_t(c.shapes[1]) << 8 | c.shapes[2]);
  h = Mix(h, static_cast<uint32_t>(c.font));
  h = Mix(h, std::hash<std::string_view>{}(c.name));
  if (t.length != 0 || t.angle != 0.0) return h;
  std::size_t first = 0;
  if (c.kind == kTrack) {
    auto a = std::pair(c.lengths[0], c.lengths[1]), b = std::pair(c.lengths[2], c.lengths[3]);
    if (b < a) std::swap(a, b);
    h = Mix(Mix(Mix(Mix(h, a.first), a.second), b.first), b.second);
    first = 4;
  }
  for (std::size_t i = first; i < c.lengthCount; ++i) h = Mix(h, c.lengths[i]);
  for (std::size_t i = 0; i < c.angleCount; ++i)
    if (c.periods[i] != 0.0) h = Mix(h, Bits(c.angles[i]));
  return h;
}

using Lists = std::array<std::vector<Canon>, kFill + 1>;

// A text that shows the component's designator or comment again, through the variables KiCad
// puts into its footprints (a copy of the reference on the fabrication layer, mostly): placed and
// turned per instance, as the designator itself is.
bool ShowsDesignatorOrComment(const Object& o) {
  const std::string& text = static_cast<const TextObject&>(o).rec.String.value;
  return text == "${REFERENCE}" || text == "${VALUE}";
}

// The primitives compared of a component: all but its own designator and comment texts.
void Collect(const ComponentObject& component, const Mirror& m, Lists& lists) {
  for (ObjectId k = kArc; k <= kFill; ++k) {
    lists[k].clear();
    for (const Object* o : component.primitives[k]) {
      if (k == kText && (o->handle == component.nameText || o->handle == component.commentText ||
                         ShowsDesignatorOrComment(*o)))
        continue;
      lists[k].push_back(Make(*o, m));
    }
  }
}

// The primitives of each list that found no equal in the other.
struct Unmatched {
  std::vector<std::size_t> built, other;
  bool Empty() const { return built.empty() && other.empty(); }
};

Unmatched Match(const std::vector<Canon>& built, const std::vector<Canon>& other, Tolerance t) {
  std::vector<char> builtUsed(built.size()), otherUsed(other.size());
  // The usual case: the same primitives in the same order.
  bool all = built.size() == other.size();
  for (std::size_t i = 0; i < std::min(built.size(), other.size()); ++i)
    if (Equal(built[i], other[i], t))
      builtUsed[i] = otherUsed[i] = 1;
    else
      all = false;
  Unmatched left;
  if (all) return left;
  std::unordered_map<uint64_t, std::vector<std::size_t>> buckets;
  for (std::size_t i = 0; i < built.size(); ++i)
    if (!builtUsed[i]) buckets[Hash(built[i], t)].push_back(i);
  for (std::size_t j = 0; j < other.size(); ++j) {
    if (otherUsed[j]) continue;
    auto it = buckets.find(Hash(other[j], t));
    if (it == buckets.end()) continue;
    auto& bucket = it->second;
    for (std::size_t k = 0; k < bucket.size(); ++k)
      if (Equal(built[bucket[k]], other[j], t)) {
        builtUsed[bucket[k]] = otherUsed[j] = 1;
        bucket[k] = bucket.back();
        bucket.pop_back();
        break;
      }
  }
  for (std::size_t i = 0; i < built.size(); ++i)
    if (!builtUsed[i]) left.built.push_back(i);
  for (std::size_t j = 0; j < other.size(); ++j)
    if (!otherUsed[j]) left.other.push_back(j);
  return left;
}

bool SameLists(const Lists& built, const Lists& other, Tolerance t) {
  for (ObjectId k = kArc; k <= kFill; ++k)
    if (built[k].size() != other[k].size() || !Match(built[k], other[k], t).Empty()) return false;
  return true;
}

void AddField(std::string& fields, std::string_view name) {
  if (!fields.empty()) fields += ", ";
  fields += name;
}

// What differs between two pads of one name, in the document format's field names; the move and
// the change of size come as differences of their own.
void DescribePads(const PadObject& a, const PadObject& b, Tolerance t,
                  std::vector<Difference>& out) {
  const PadRecord &ra = a.rec, &rb = b.rec;
  const std::string& name = rb.Name.value;
  int64_t dx = int64_t(b.common.X) - a.common.X, dy = int64_t(b.common.Y) - a.common.Y;
  if (!Near(dx, 0, t.length) || !Near(dy, 0, t.length))
    out.push_back({Difference::Type::Moved, kPad, name, {}, {}, {dx, dy, 0, 0}});
  if (!Near(ra.TopXSize, rb.TopXSize, t.length) || !Near(ra.TopYSize, rb.TopYSize, t.length))
    out.push_back({Difference::Type::Resized,
                   kPad,
                   name,
                   {},
                   {},
                   {ra.TopXSize, ra.TopYSize, rb.TopXSize, rb.TopYSize}});
  std::string fields;
  // The mid and bottom sizes count of their own only where they do not simply follow the top
  // (a KiCad pad has one size on every layer).
  auto follows = [](const PadRecord& r, Coord x, Coord y) {
    return x == r.TopXSize && y == r.TopYSize;
  };
  if ((!Near(ra.MidXSize, rb.MidXSize, t.length) || !Near(ra.MidYSize, rb.MidYSize, t.length)) &&
      !(follows(ra, ra.MidXSize, ra.MidYSize) && follows(rb, rb.MidXSize, rb.MidYSize)))
    AddField(fields, "MidXSize/MidYSize");
  if ((!Near(ra.BottomXSize, rb.BottomXSize, t.length) ||
       !Near(ra.BottomYSize, rb.BottomYSize, t.length)) &&
      !(follows(ra, ra.BottomXSize, ra.BottomYSize) && follows(rb, rb.BottomXSize, rb.BottomYSize)))
    AddField(fields, "BottomXSize/BottomYSize");
  if (!Near(ra.HoleSize, rb.HoleSize, t.length)) AddField(fields, "HoleSize");
  if (ra.TopShape != rb.TopShape) AddField(fields, "TopShape");
  if (ra.MidShape != rb.MidShape) AddField(fields, "MidShape");
  if (ra.BottomShape != rb.BottomShape) AddField(fields, "BottomShape");
  if (a.common.Layer != b.common.Layer) AddField(fields, "Layer");
  if (a.common.Flags != b.common.Flags) AddField(fields, "Flags");
  if (a.common.CommonByte != b.common.CommonByte) AddField(fields, "CommonByte");
  if (ra.PadByte2 != rb.PadByte2) AddField(fields, "PadByte2");
  Canon ca = Make(a, {}), cb = Make(b, {});
  if (!NearAngle(ca.angles[0], cb.angles[0], std::min(ca.periods[0], cb.periods[0]), t.angle))
    AddField(fields, "Rotation");
  if (!fields.empty()) out.push_back({Difference::Type::Changed, kPad, name, {}, fields, {}});
}

void DescribeTexts(const TextObject& a, const TextObject& b, Tolerance t,
                   std::vector<Difference>& out) {
  const TextRecord &ra = a.rec, &rb = b.rec;
  std::string fields;
  if (!Near(a.common.X, b.common.X, t.length) || !Near(a.common.Y, b.common.Y, t.length))
    AddField(fields, "X/Y");
  if (a.common.Layer != b.common.Layer) AddField(fields, "Layer");
  if (a.common.Flags != b.common.Flags) AddField(fields, "Flags");
  if (a.common.CommonByte != b.common.CommonByte) AddField(fields, "CommonByte");
  if (!Near(ra.Size, rb.Size, t.length)) AddField(fields, "Size");
  if (!Near(ra.LineWidth, rb.LineWidth, t.length)) AddField(fields, "LineWidth");
  if (ra.Font != rb.Font) AddField(fields, "Font");
  if (ra.Mirrored != rb.Mirrored) AddField(fields, "Mirrored");
  if (!NearAngle(ra.Rotation, rb.Rotation, 360.0, t.angle)) AddField(fields, "Rotation");
  bool retexted = ra.String.value != rb.String.value;
  if (retexted) AddField(fields, "Text");
  out.push_back({Difference::Type::Changed,
                 kText,
                 ra.String.value,
                 retexted ? rb.String.value : std::string(),
                 fields,
                 {}});
}

// The differences of one kind's unmatched primitives.
void Describe(ObjectId kind, const std::vector<Canon>& built, const std::vector<Canon>& other,
              const Unmatched& left, Tolerance t, std::vector<Difference>& out) {
  if (kind == kPad) {
    // Pads pair by name, in order.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byName;
    for (auto it = left.built.rbegin(); it != left.built.rend(); ++it)
      byName[built[*it].name].push_back(*it);
    std::vector<char> paired(built.size());
    for (std::size_t j : left.other) {
      auto found = byName.find(other[j].name);
      if (found == byName.end() || found->second.empty()) {
        out.push_back({Difference::Type::Added, kPad, std::string(other[j].name), {}, {}, {}});
        continue;
      }
      std::size_t i = found->second.back();
      found->second.pop_back();
      paired[i] = 1;
      DescribePads(static_cast<const PadObject&>(*built[i].source),
                   static_cast<const PadObject&>(*other[j].source), t, out);
    }
    for (std::size_t i : left.built)
      if (!paired[i])
        out.push_back({Difference::Type::Missing, kPad, std::string(built[i].name), {}, {}, {}});
    return;
  }
  std::size_t pairs = std::min(left.built.size(), left.other.size());
  if (kind == kText) {
    for (std::size_t k = 0; k < pairs; ++k)
      DescribeTexts(static_cast<const TextObject&>(*built[left.built[k]].source),
                    static_cast<const TextObject&>(*other[left.other[k]].source), t, out);
    for (std::size_t k = pairs; k < left.other.size(); ++k)
      out.push_back(
          {Difference::Type::Added, kText, std::string(other[left.other[k]].name), {}, {}, {}});
    for (std::size_t k = pairs; k < left.built.size(); ++k)
      out.push_back(
          {Difference::Type::Missing, kText, std::string(built[left.built[k]].name), {}, {}, {}});
    return;
  }
  if (pairs != 0)
    out.push_back({Difference::Type::Differ, kind, {}, {}, {}, {int64_t(pairs), 0, 0, 0}});
}

const TextObject* DesignatorOf(const ComponentObject& c) {
  if (c.nameText == 0) return nullptr;
  for (const Object* o : c.primitives[kText])
    if (o->handle == c.nameText) return static_cast<const TextObject*>(o);
  return nullptr;
}

}  // namespace

namespace {

// How `other` differs from the built instance whose compared primitives are `a`; `b` is room
// for the other's, kept from one comparison to the next.
std::vector<Difference> CompareWithBuilt(const Document& document, const Lists& a,
                                         const ComponentObject& other, Lists& b,
                                         Tolerance tolerance) {
  Collect(other, {}, b);
  std::array<Unmatched, kFill + 1> left;
  bool same = true, counted = true;
  for (ObjectId k = kArc; k <= kFill; ++k) {
    left[k] = Match(a[k], b[k], tolerance);
    same = same && left[k].Empty();
    counted = counted && a[k].size() == b[k].size();
  }
  std::vector<Difference> out;
  if (same) return out;
  if (counted) {
    // The other side of a layer: the board's, and on a KiCad board also KiCad's own pairs of
    // sided layers that the editor keeps as mechanical ones (fabrication, courtyard, adhesive).
    const bool kicadBoard = IsKicadBoardFileName(document.FileName());
    std::array<LayerId, kLayerCount> flip = document.FlipLayers();
    if (kicadBoard)
      for (std::string_view front : {"F.Fab", "F.CrtYd", "F.Adhes"}) {
        LayerId a = *kicad::LayerOfName(front),
                b = *kicad::LayerOfName(kicad::FlippedLayerName(front, 2));
        flip[a] = b;
        flip[b] = a;
      }
    // A copy mirrored as a component is when it flips, or only left to right.
    for (bool otherSide : {true, false}) {
      Lists mirrored;
      Collect(other, {true, otherSide, &flip, kicadBoard}, mirrored);
      if (SameLists(a, mirrored, tolerance)) {
        out.push_back({Difference::Type::Mirrored, 0, {}, {}, otherSide ? "other side" : "", {}});
        return out;
      }
    }
  }
  for (ObjectId k = kArc; k <= kFill; ++k)
    if (a[k].size() != b[k].size())
      out.push_back({Difference::Type::Count,
                     k,
                     {},
                     {},
                     {},
                     {int64_t(a[k].size()), int64_t(b[k].size()), 0, 0}});
  for (ObjectId k : {kPad, kText, kTrack, kArc, kVia, kFill})
    Describe(k, a[k], b[k], left[k], tolerance, out);
  return out;
}

}  // namespace

std::vector<Difference> CompareInstances(const Document& document, const ComponentObject& built,
                                         const ComponentObject& other, Tolerance tolerance) {
  Lists a, b;
  Collect(built, {}, a);
  return CompareWithBuilt(document, a, other, b, tolerance);
}

BoardReport AnalyseDocument(const Document& document) {
  BoardReport report;
  report.library = document.IsLibrary();
  Tolerance tolerance = IsKicadBoardFileName(document.FileName()) ? kKicadTolerance : kExact;
  report.lengthTolerance = tolerance.length;
  report.angleTolerance = tolerance.angle;
  report.notCarried = document.notCarried;

  struct Group {
    std::vector<const ComponentObject*> instances;
    int32_t built = -1;
  };
  std::vector<Group> groups;
  std::unordered_map<std::string_view, std::size_t> byName;
  // The library builder walks the board's components layer by layer, each layer in the board's
  // order, and keeps the first of each name.
  auto before = [](const ComponentObject& a, const ComponentObject& b) {
    return std::pair(a.common.Layer, a.handle) < std::pair(b.common.Layer, b.handle);
  };
  for (const Object* o : document.Objects()) {
    if (IsPrimitiveKind(o->kind)) {
      ++report.boardPrimitives[o->kind];
      continue;
    }
    if (o->kind != kComponent) continue;
    const auto& c = static_cast<const ComponentObject&>(*o);
    auto [it, added] = byName.try_emplace(c.rec.Pattern.value, groups.size());
    if (added) groups.emplace_back();
    Group& g = groups[it->second];
    g.instances.push_back(&c);
    if (c.common.Layer >= kTopLayer && c.common.Layer <= kLastLayer &&
        (g.built < 0 || before(c, *g.instances[g.built])))
      g.built = static_cast<int32_t>(g.instances.size() - 1);
  }
  std::vector<std::size_t> order(groups.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Group &ga = groups[a], &gb = groups[b];
    if (ga.built < 0 || gb.built < 0) return ga.built >= 0 && gb.built < 0;
    return before(*ga.instances[ga.built], *gb.instances[gb.built]);
  });

  // The built instance's primitives are collected once for all the others of its name.
  Lists built, other;
  for (std::size_t index : order) {
    const Group& g = groups[index];
    FootprintInfo& f = report.footprints.emplace_back();
    const ComponentObject& reference = *g.instances[g.built < 0 ? 0 : g.built];
    if (g.instances.size() > 1) Collect(reference, {}, built);
    f.name = reference.rec.Pattern.value;
    f.built = g.built;
    for (ObjectId k = kArc; k <= kFill; ++k)
      f.primitives[k] = static_cast<int64_t>(reference.primitives[k].size());
    for (std::size_t i = 0; i < g.instances.size(); ++i) {
      const ComponentObject& c = *g.instances[i];
      const TextObject* designator = DesignatorOf(c);
      f.instances.push_back({designator ? designator->rec.String.value : std::string(),
                             c.common.Layer, c.rec.Rotation, c.common.X, c.common.Y});
      if (&c == &reference) continue;
      auto differences = CompareWithBuilt(document, built, c, other, tolerance);
      if (!differences.empty())
        f.variants.push_back({static_cast<uint32_t>(i), std::move(differences)});
    }
  }
  return report;
}

}  // namespace gorvath
