// The items of a KiCad board and of its footprints as the editor's records.
#include "host/editor/KicadItems.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "host/editor/KicadMapping.h"

namespace gorvath::kicad::read {

// Reads the layer token at index 1 and, for a footprint on the back, flips it to the footprint's
// own side first. A name the mapping does not know is counted and the item is skipped with nullopt
// when it is still a KiCad layer; any other name is refused at the token's line.
std::optional<LayerId> ItemReader::ItemLayer(const Node& item, const Frame& f) {
  const Node& l = Need(item, "layer");
  std::string name = Text(l, 1, "layer name");
  if (f.back) name = kicad::FlippedLayerName(name, f.copperLayers);
  auto layer = kicad::LayerOfName(name);
  if (!layer) {
    if (!IsKicadLayer(name)) throw Failure{l.line, "unknown layer '" + name + "'"};
    uncarried_.Add("item on layer " + name);
  }
  return layer;
}
// A missing net token means no net (0). A number that is present must be among the board's
// declared nets, 0 included, or the whole read fails at that token's line.
int ItemReader::NetOf(const Node& item) {
  const Node* n = item.Find("net");
  if (!n) return 0;
  int number = static_cast<int>(Integer(*n, 1, "net number"));
  if (!declaredNets_.count(number))
    throw Failure{n->line, "net " + std::to_string(number) + " is not declared"};
  return number;
}
// The start goes into the common X and Y and the end into the track's X2 and Y2, both through the
// frame. On an unplaced layer the item comes back with kind 0, and callers drop it.
Item ItemReader::Line(const Node& n, const Frame& f, ObjectId kind) {
  Item it;
  auto layer = ItemLayer(n, f);
  if (!layer) return it;
  Point s = PointOf(Need(n, "start"), f), e = PointOf(Need(n, "end"), f);
  TrackRecord r;
  r.X2 = CoordOf(e.x);
  r.Y2 = CoordOf(e.y);
  r.Width = CoordFromNm(Width(n));
  it.kind = kind;
  it.common.Layer = *layer;
  it.common.X = CoordOf(s.x);
  it.common.Y = CoordOf(s.y);
  it.rec = r;
  return it;
}

Item ItemReader::ArcItem(LayerId layer, Point centre, Point start, Point end, bool anticlockwise,
                         double sweep, int width) {
  Item it;
  it.kind = kArc;
  it.common.Layer = layer;
  it.common.X = CoordOf(centre.x);
  it.common.Y = CoordOf(centre.y);
  // Angles and radius from the centre as the editor keeps it, so the ends land where they were.
  double cx = double(kicad::NmFromCoord(it.common.X)), cy = double(kicad::NmFromCoord(it.common.Y));
  // The editor's arc runs anticlockwise from StartAngle, so a clockwise arc is stored as the same
  // curve traced from its other end.
  if (!anticlockwise) std::swap(start, end);
  double a0 = Degrees(std::atan2(start.y - cy, start.x - cx));
  double a1 = Degrees(std::atan2(end.y - cy, end.x - cx));
  // The two ends need not sit at exactly one distance from the rounded centre, so the radius is
  // the mean of their distances.
  double r = (std::hypot(start.x - cx, start.y - cy) + std::hypot(end.x - cx, end.y - cy)) / 2;
  ArcRecord rec;
  rec.Radius = CoordOf(r);
  rec.StartAngle = Normalize360(a0);
  double span = Normalize360(a1 - a0);
  // A nonzero sweep whose ends coincide becomes a whole turn rather than an empty arc. This covers
  // a full circle and ends that round onto one angle. A sweep of 360 degrees or more is a whole
  // turn in any case.
  if (span == 0.0 && sweep != 0.0) span = 360.0;
  if (std::fabs(sweep) >= 360.0) span = 360.0;
  // EndAngle may pass 360 so that it stays above StartAngle: a start of 300 and a span of 90 give
  // 390.
  rec.EndAngle = rec.StartAngle + span;
  rec.LineWidth = CoordFromNm(width);
  it.rec = rec;
  return it;
}

Item ItemReader::ArcOf(const Node& n, const Frame& f) {
  auto layer = ItemLayer(n, f);
  if (!layer) return {};
  int width = Width(n);
  if (const Node* mid = n.Find("mid")) {
    Point s = PointOf(Need(n, "start"), f), m = PointOf(*mid, f), e = PointOf(Need(n, "end"), f);
    double ax = m.x - s.x, ay = m.y - s.y, bx = e.x - s.x, by = e.y - s.y;
    // The centre is the circumcentre of start, mid and end, worked out relative to the start. Here
    // a = mid − start, b = end − start, and d is twice their cross product.
    double d = 2 * (ax * by - ay * bx);
    double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    Point centre{0, 0};
    // For start (0,0), mid (1,1) and end (2,0): a = (1,1), b = (2,0), d = −4, a2 = 2 and b2 = 4,
    // so the centre is (1,0). Since d is negative, ArcItem gets anticlockwise false and swaps the
    // ends.
    if (d != 0.0) centre = {s.x + (by * a2 - ay * b2) / d, s.y + (ax * b2 - bx * a2) / d};
    // Three points on one line, or so nearly that the centre lies beyond the board: a line.
    if (d == 0.0 || std::fabs(centre.x) > 2147483647.0 || std::fabs(centre.y) > 2147483647.0) {
      // The fallback keeps the arc's layer and width as a straight track from start to end,
      // dropping the mid point.
      Item it;
      it.kind = kTrack;
      it.common.Layer = *layer;
      it.common.X = CoordOf(s.x);
      it.common.Y = CoordOf(s.y);
      TrackRecord r;
      r.X2 = CoordOf(e.x);
      r.Y2 = CoordOf(e.y);
      r.Width = CoordFromNm(width);
      it.rec = r;
      return it;
    }
    // Start, mid, end turning anticlockwise make a positive triangle.
    return ArcItem(*layer, centre, s, e, d > 0, 1.0, width);
  }
  // The older notation: the centre, the start point and the angle swept clockwise as KiCad
  // shows it (anticlockwise in its stored y-down numbers).
  const Node& startNode = Need(n, "start");
  const Node& endNode = Need(n, "end");
  double sweep = Number(Need(n, "angle"), 1, "angle");
  // In this notation the node named start holds the centre and the node named end holds the arc's
  // first point. Both are read as raw stored lengths.
  int64_t cx = Length(startNode, 1, "x"), cy = Length(startNode, 2, "y");
  int64_t sx = Length(endNode, 1, "x"), sy = Length(endNode, 2, "y");
  // The far end is the first point turned about the centre by the sweep. A point at (10,0) from
  // the centre with a sweep of 90 lands at (0,10) from it.
  double t = sweep * std::numbers::pi / 180.0;
  double dx = double(sx - cx), dy = double(sy - cy);
  double ex = cx + dx * std::cos(t) - dy * std::sin(t);
  double ey = cy + dx * std::sin(t) + dy * std::cos(t);
  Point centre = Local(f, cx, cy), start = Local(f, sx, sy);
  Point end = f.back ? Point{ex, ey} : Point{ex, -ey};
  // The sign of the sweep gives the sense, and its meaning reverses for a footprint on the back.
  bool anticlockwise = f.back ? sweep > 0 : sweep < 0;
  // A full turn or more has its end on its start and runs anticlockwise; ArcItem then makes it a
  // whole circle from the sweep.
  if (std::fabs(sweep) >= 360.0) {
    end = start;
    anticlockwise = true;
  }
  return ArcItem(*layer, centre, start, end, anticlockwise, sweep, width);
}

// Each supported kind appends zero, one or four items to `out`. A kind with no record is only
// counted, so the caller never sees it.
void ItemReader::Drawing(const Node& n, const std::string& kind, const Frame& f,
                         std::vector<Item>& out) {
  if (kind == "line") {
    Item it = Line(n, f, kTrack);
    // Kind 0 marks an item whose layer had no place; it is dropped here, having been counted by
    // ItemLayer.
    if (it.kind) out.push_back(std::move(it));
  } else if (kind == "arc") {
    Item it = ArcOf(n, f);
    if (it.kind) out.push_back(std::move(it));
  } else if (kind == "circle") {
    auto layer = ItemLayer(n, f);
    if (!layer) return;
    Point c = PointOf(Need(n, "center"), f), e = PointOf(Need(n, "end"), f);
    Item it;
    it.kind = kArc;
    it.common.Layer = *layer;
    it.common.X = CoordOf(c.x);
    it.common.Y = CoordOf(c.y);
    ArcRecord r;
    // A circle is given by its centre and a point on it, so the radius is their distance. It is
    // stored as an arc from 0 to 360 degrees, and a fill is counted rather than drawn.
    r.Radius = CoordOf(std::hypot(e.x - c.x, e.y - c.y));
    r.StartAngle = 0.0;
    r.EndAngle = 360.0;
    r.LineWidth = CoordFromNm(Width(n));
    it.rec = r;
    out.push_back(std::move(it));
    if (Filled(n)) uncarried_.Add("filled circle");
  } else if (kind == "rect") {
    auto layer = ItemLayer(n, f);
    if (!layer) return;
    Point s = PointOf(Need(n, "start"), f), e = PointOf(Need(n, "end"), f);
    // A filled rectangle becomes one fill spanning the two corners. The fill record has no
    // outline, so a nonzero width is counted.
    if (Filled(n)) {
      Item it;
      it.kind = kFill;
      it.common.Layer = *layer;
      it.common.X = CoordOf(s.x);
      it.common.Y = CoordOf(s.y);
      FillRecord r;
      r.X2 = CoordOf(e.x);
      r.Y2 = CoordOf(e.y);
      it.rec = r;
      out.push_back(std::move(it));
      if (Width(n) > 0) uncarried_.Add("outline of a filled rectangle");
      return;
    }
    // KiCad's corners: start, (end x, start y), end, (start x, end y).
    Point corners[4] = {s, {e.x, s.y}, e, {s.x, e.y}};
    // An open rectangle becomes four tracks of the outline's width, each running from one corner
    // to the next. The modulo closes the loop, so the fourth track runs from corner 3 back to
    // corner 0.
    for (int i = 0; i < 4; ++i) {
      Item it;
      it.kind = kTrack;
      it.common.Layer = *layer;
      it.common.X = CoordOf(corners[i].x);
      it.common.Y = CoordOf(corners[i].y);
      TrackRecord r;
      r.X2 = CoordOf(corners[(i + 1) % 4].x);
      r.Y2 = CoordOf(corners[(i + 1) % 4].y);
      r.Width = CoordFromNm(Width(n));
      it.rec = r;
      out.push_back(std::move(it));
    }
  } else if (kind == "text") {
    TextOf(n, f, out);
  } else if (kind == "poly") {
    uncarried_.Add("polygon");
  } else if (kind == "curve") {
    uncarried_.Add("curve");
  } else {
    uncarried_.Add("drawing '" + kind + "'");
  }
}

void ItemReader::TextOf(const Node& n, const Frame& f, std::vector<Item>& out) {
  // A footprint text carries its kind word before the string, so its string sits at index 2; a
  // board text has it at index 1.
  bool footprintText = n.Head() == "fp_text";
  std::string text = Text(n, footprintText ? 2 : 1, "text");
  auto layer = ItemLayer(n, f);
  if (!layer) return;
  std::string layerName = kicad::NameOfLayer(*layer);
  const Node& at = Need(n, "at");
  Point p = PointOf(at, f);
  // The angle is the fourth token of at when that is a plain token other than the word unlocked;
  // otherwise the text is unrotated.
  double angle = at.items.size() > 3 && !at.items[3].list && at.items[3].text != "unlocked"
                     ? Number(at, 3, "angle")
                     : 0.0;
  Item it;
  it.kind = kText;
  it.common.Layer = *layer;
  it.common.X = CoordOf(p.x);
  it.common.Y = CoordOf(p.y);
  TextRecord r;
  double local = angle - f.angle;
  // The rotation is taken relative to the footprint. A text at 90 degrees in a footprint turned 90
  // gives 0 on the front and 180 on the back.
  r.Rotation = Normalize360(f.back ? 180.0 - local : local);
  if (text.size() > 254) uncarried_.Add("text cut to 254 characters");
  // Strings longer than 254 characters keep their first 254, and the cut was counted just above.
  r.String.value = text.substr(0, 254);
  // Size and line width stay 0 unless the effects give a font size and a thickness.
  r.Size = 0;
  r.LineWidth = 0;
  bool mirrored = false;
  // Hidden text is still placed; the hide flag, on the text or on its effects, is only counted.
  if (n.HasFlag("hide")) uncarried_.Add("hidden text");
  if (const Node* effects = n.Find("effects")) {
    if (effects->HasFlag("hide")) uncarried_.Add("hidden text");
    if (const Node* font = effects->Find("font")) {
      if (const Node* size = font->Find("size")) {
        int64_t h = Length(*size, 1, "height"), w = Length(*size, 2, "width");
        r.Size = CoordFromNm(h);
        // The record has one size, taken from the height, so a differing width is counted.
        if (w != h) uncarried_.Add("text width unlike its height");
      }
      if (const Node* thickness = font->Find("thickness"))
        r.LineWidth = CoordFromNm(Length(*thickness, 1, "thickness"));
      if (font->HasFlag("bold") || font->HasFlag("italic")) uncarried_.Add("bold or italic text");
    }
    if (const Node* justify = effects->Find("justify")) {
      mirrored = justify->HasFlag("mirror");
      if (justify->HasFlag("left") || justify->HasFlag("right") || justify->HasFlag("top") ||
          justify->HasFlag("bottom"))
        uncarried_.Add("text justification");
    }
  }
  // KiCad mirrors a text that a flip takes to a back layer and only that: on the back, a text
  // is mirrored in the footprint's own frame when its layer there is a back layer.
  r.Mirrored = (f.back ? layerName.substr(0, 2) == "B." : mirrored) ? 1 : 0;
  it.rec = r;
  out.push_back(std::move(it));
}

// Number, type and shape are tokens 1 to 3. The shape is checked before the type, so a pad that is
// wrong in both is reported for its shape.
Item ItemReader::Pad(const Node& n, const Frame& f) {
  std::string number = Text(n, 1, "pad number");
  std::string type = Text(n, 2, "pad type");
  std::string shape = Text(n, 3, "pad shape");
  Item it;
  it.kind = kPad;
  PadRecord r;
  if (number.size() > 20) uncarried_.Add("pad number cut to 20 characters");
  r.Name.value = number.substr(0, 20);
  const Node& at = Need(n, "at");
  Point p = PointOf(at, f);
  it.common.X = CoordOf(p.x);
  it.common.Y = CoordOf(p.y);
  double angle = at.items.size() > 3 && !at.items[3].list && at.items[3].text != "unlocked"
                     ? Number(at, 3, "angle")
                     : 0.0;
  // Rotation is taken relative to the footprint's angle and negated on the back. A pad at 90
  // degrees in a footprint at 30 gives 60 on the front and −60, before normalizing, on the back.
  r.Rotation = Normalize360(f.back ? f.angle - angle : angle - f.angle);
  const Node& size = Need(n, "size");
  Coord w = CoordFromNm(Length(size, 1, "width")), h = CoordFromNm(Length(size, 2, "height"));
  // All three stacks, top, middle and bottom, get the one size here and later the one shape.
  r.TopXSize = r.MidXSize = r.BottomXSize = w;
  r.TopYSize = r.MidYSize = r.BottomYSize = h;
  uint8_t s = kicad::kShapeRound;
  uint16_t flags = kicad::kPadLayers;
  if (shape == "circle") {
    s = kicad::kShapeRound;
  } else if (shape == "oval") {
    s = kicad::kShapeRound;
    flags |= kicad::kPadOval;
  } else if (shape == "rect") {
    s = kicad::kShapeRectangle;
  } else if (shape == "roundrect") {
    s = kicad::kShapeRoundedRectangle;
    // A roundrect without roundrect_rratio gets 0.25. SetCornerRatio stores the ratio split over
    // two bytes.
    double ratio = 0.25;
    if (const Node* rr = n.Find("roundrect_rratio")) ratio = Number(*rr, 1, "ratio");
    kicad::SetCornerRatio(ratio, r, it.common);
    if (n.Find("chamfer")) uncarried_.Add("pad chamfer");
  } else if (shape == "trapezoid") {
    s = kicad::kShapeRectangle;
    uncarried_.Add("trapezoid pad shape");
  } else if (shape == "custom") {
    // A custom pad keeps only its anchor, rectangular when the anchor is rect and round otherwise;
    // the custom shape is counted as lost.
    s = kicad::kShapeRound;
    if (const Node* options = n.Find("options"))
      if (const Node* anchor = options->Find("anchor"))
        if (anchor->items.size() > 1 && anchor->items[1].text == "rect") s = kicad::kShapeRectangle;
    uncarried_.Add("custom pad shape");
  } else {
    throw Failure{n.items[3].line, "pad '" + number + "': unknown shape '" + shape + "'"};
  }
  r.TopShape = r.MidShape = r.BottomShape = s;
  r.HoleSize = 0;
  // Only through-hole pads read a drill; otherwise the hole size stays 0.
  if (type == "thru_hole" || type == "np_thru_hole") {
    if (type == "np_thru_hole") flags |= kicad::kPadNonPlated;
    if (const Node* drill = n.Find("drill")) {
      // A drill is either (drill d) or (drill oval w h). For an oval, the first number after the
      // word is the hole size, and a second number that differs from it is counted.
      std::size_t i = 1;
      bool oval =
          drill->items.size() > 1 && !drill->items[1].list && drill->items[1].text == "oval";
      if (oval) ++i;
      if (i < drill->items.size() && !drill->items[i].list) {
        int64_t d = Length(*drill, i, "drill");
        r.HoleSize = CoordFromNm(d);
        if (oval && i + 1 < drill->items.size() && !drill->items[i + 1].list &&
            Length(*drill, i + 1, "drill height") != d)
          uncarried_.Add("oval drill");
      }
    }
  }
  // A pad's offset (of its copper from its hole, or of an SMD pad from its anchor).
  if (const Node* drill = n.Find("drill"); drill && drill->Find("offset")) {
    const Node& off = *drill->Find("offset");
    if (Length(off, 1, "x") != 0 || Length(off, 2, "y") != 0) uncarried_.Add("drill offset");
  }
  // A connect pad is marked as an aperture. Any type other than the four known ones is refused at
  // its token's line.
  if (type == "connect")
    flags |= kicad::kPadAperture;
  else if (type != "thru_hole" && type != "np_thru_hole" && type != "smd")
    throw Failure{n.items[2].line, "pad '" + number + "': unknown type '" + type + "'"};
  // Layers, in the footprint's own frame.
  bool top = false, bottom = false;
  int inner = 0;
  LayerId other = 0;
  if (const Node* layers = n.Find("layers")) {
    // Names are flipped on the back first, so top and bottom below are in the footprint's own
    // frame.
    for (std::size_t i = 1; i < layers->items.size(); ++i) {
      std::string name = layers->items[i].text;
      if (f.back) name = kicad::FlippedLayerName(name, f.copperLayers);
      if (name == "*.Cu") {
        top = bottom = true;
      } else if (name == "F&B.Cu") {
        // The editor's pad on both sides is on every copper layer: "outer only" is lost.
        top = bottom = true;
        uncarried_.Add("pad on the outer copper layers only");
      } else if (name == "F.Cu") {
        top = true;
      } else if (name == "B.Cu") {
        bottom = true;
      } else if (int k = kicad::LayerOfName(name).value_or(0); k >= 2 && k <= 31) {
        // Inner copper maps to 2 to 31, and only the first inner layer named is kept.
        if (!inner) inner = k;
      } else if (name == "*.Paste" || name == "F&B.Paste") {
        flags |= kicad::kPadTopPaste | kicad::kPadBottomPaste;
      } else if (name == "F.Paste") {
        flags |= kicad::kPadTopPaste;
      } else if (name == "B.Paste") {
        flags |= kicad::kPadBottomPaste;
      } else if (name == "*.Mask" || name == "F&B.Mask") {
        flags |= kicad::kPadTopMask | kicad::kPadBottomMask;
      } else if (name == "F.Mask") {
        flags |= kicad::kPadTopMask;
      } else if (name == "B.Mask") {
        flags |= kicad::kPadBottomMask;
      } else if (auto l = kicad::LayerOfName(name); l && !other) {
        other = *l;
      } else if (IsKicadLayer(name) || name.substr(0, 2) == "*." || name.substr(0, 4) == "F&B.") {
        uncarried_.Add("further pad layer");
      } else {
        throw Failure{layers->items[i].line, "pad '" + number + "': unknown layer '" + name + "'"};
      }
    }
  }
  // The record holds one layer, so a kept other layer beside copper, paste or mask is counted as
  // lost.
  if (other && (top || bottom || inner ||
                (flags & (kicad::kPadTopPaste | kicad::kPadBottomPaste | kicad::kPadTopMask |
                          kicad::kPadBottomMask))))
    uncarried_.Add("further pad layer");
  // The layer is chosen in this order: both copper sides give the multilayer, then one copper
  // side, then an inner layer. Next come the paste and mask layers (35 to 38, as the mapping table
  // numbers them), then the kept other layer. A pad that named none gets the top layer.
  if (top && bottom)
    it.common.Layer = kMultiLayer;
  else if (top)
    it.common.Layer = kTopLayer;
  else if (bottom)
    it.common.Layer = kBottomLayer;
  else if (inner)
    it.common.Layer = static_cast<LayerId>(inner);
  else if (flags & kicad::kPadTopPaste)
    it.common.Layer = 35;
  else if (flags & kicad::kPadBottomPaste)
    it.common.Layer = 36;
  else if (flags & kicad::kPadTopMask)
    it.common.Layer = 37;
  else if (flags & kicad::kPadBottomMask)
    it.common.Layer = 38;
  else
    it.common.Layer = other ? other : kTopLayer;
  it.common.Flags = flags;
  // Per-pad clearances, margins and thermal settings have no field in the record, so they are
  // counted.
  if (n.Find("solder_mask_margin") || n.Find("solder_paste_margin") ||
      n.Find("solder_paste_margin_ratio") || n.Find("clearance") || n.Find("zone_connect") ||
      n.Find("thermal_width") || n.Find("thermal_gap"))
    uncarried_.Add("pad clearance or margin");
  it.net = NetOf(n);
  it.rec = r;
  return it;
}

// A via is placed in the board's frame (a default Frame) with the multilayer as its common layer.
// Its size is the first token of size.
Item ItemReader::Via(const Node& n) {
  Item it;
  it.kind = kVia;
  it.common.Layer = kMultiLayer;
  Point p = PointOf(Need(n, "at"), Frame{});
  it.common.X = CoordOf(p.x);
  it.common.Y = CoordOf(p.y);
  ViaRecord r;
  r.Size = CoordFromNm(Length(Need(n, "size"), 1, "size"));
  // Without a drill token the hole size keeps the record's initial value.
  if (const Node* drill = n.Find("drill")) r.HoleSize = CoordFromNm(Length(*drill, 1, "drill"));
  if (const Node* layers = n.Find("layers")) {
    // Each of the two named layers must map to a number no higher than kBottomLayer. Otherwise the
    // read fails at the layers node's line.
    auto layer = [&](std::size_t i) {
      std::string name = Text(*layers, i, "layer");
      auto l = kicad::LayerOfName(name);
      if (!l || *l > kBottomLayer)
        throw Failure{layers->line, "via: '" + name + "' is not a copper layer"};
      return *l;
    };
    r.LowLayer = layer(1);
    r.HighLayer = layer(2);
  }
  it.net = NetOf(n);
  it.rec = r;
  return it;
}

}  // namespace gorvath::kicad::read
