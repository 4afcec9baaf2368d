// Draws footprint libraries as one SVG sheet.
#include "host/view/LibrarySheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "host/editor/KicadBoardReader.h"
#include "host/view/Svg.h"

namespace qvview {

using gorvath::ComponentObject;
using gorvath::Object;

namespace {

// Editor coordinates are in 1/10000 mil: 10000 units make one mil (0.0254 mm), and about 393701
// units make one millimetre.
constexpr double kMmPerUnit = 0.00000254;  // the editor counts in 1/10000 mil
// The layout constants below are in sheet pixels (SVG user units), unlike the editor units that
// the boxes and primitives use.
constexpr double kMargin = 20.0;
constexpr double kGap = 24.0;
constexpr double kSectionTitle = 34.0;
constexpr double kCellHead = 38.0;  // name and contents above a cell
constexpr double kCellFoot = 40.0;  // the scale bars below it
constexpr double kInset = 12.0;     // blank around a footprint inside its cell
constexpr double kLegendRow = 22.0;
// The limit counts bytes, not characters. Shown keeps at most this many bytes, ellipsis included.
constexpr std::size_t kNameShown = 36;  // bytes of a name shown above its cell
constexpr std::string_view kBackground = "#0b0f14";
constexpr std::string_view kHoleColour = "#4a4a4a";
constexpr std::string_view kOriginColour = "#ffffff";
constexpr std::string_view kFont = "DejaVu Sans, Arial, Helvetica, sans-serif";

double Mm(double units) {
  return units * kMmPerUnit;
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// An extent in editor units.
struct Box {
  // The box starts at 0,0 and Add only ever grows it. For example, Add(100, 0, 10, 5) on a fresh
  // box gives x1 = 110, y0 = -5 and y1 = 5.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the origin is always inside
  void Add(double x, double y, double rx = 0, double ry = 0) {
    x0 = std::min(x0, x - rx);
    y0 = std::min(y0, y - ry);
    x1 = std::max(x1, x + rx);
    y1 = std::max(y1, y + ry);
  }
};

// Half the extent of a w × h rectangle turned by `degrees`.
std::pair<double, double> TurnedHalf(double w, double h, double degrees) {
  // The result is the half size of the upright box around the turned rectangle. For w = 4 and h =
  // 2: at 0° it is (2, 1), at 90° it is (1, 2), and at 45° both halves are about 2.12.
  double c = std::fabs(std::cos(Radians(degrees))), s = std::fabs(std::sin(Radians(degrees)));
  return {(w * c + h * s) / 2, (w * s + h * c) / 2};
}

// The caller must pass a pad object, because the cast is not checked.
const gorvath::PadRecord& PadOf(const Object& o) {
  return static_cast<const gorvath::PadObject&>(o).rec;
}

// The size and shape a pad shows on its own layer.
struct PadFace {
  double w, h;
  uint8_t shape;
};
PadFace FaceOf(const Object& o) {
  const auto& r = PadOf(o);
  gorvath::LayerId l = o.common.Layer;
  // Layer 2 to 31 pads use the mid-layer size. Any other layer that is not the bottom, including
  // multi-layer, uses the top size.
  if (l == gorvath::kBottomLayer)
    return {double(r.BottomXSize), double(r.BottomYSize), r.BottomShape};
  if (l >= 2 && l <= 31) return {double(r.MidXSize), double(r.MidYSize), r.MidShape};
  return {double(r.TopXSize), double(r.TopYSize), r.TopShape};
}

// The extent is approximate. An arc counts as its whole circle. A text counts as a square whose
// half is an estimated 0.6 × size per byte. A fill counts as its turned rectangle around its
// centre. Objects of any other kind are ignored.
Box BoxOf(const ComponentObject& footprint) {
  Box box;
  for (const auto& list : footprint.primitives)
    for (const Object* o : list) {
      double x = o->common.X, y = o->common.Y;
      switch (o->kind) {
        case gorvath::kPad: {
          PadFace f = FaceOf(*o);
          auto [hx, hy] = TurnedHalf(std::fabs(f.w), std::fabs(f.h), PadOf(*o).Rotation);
          box.Add(x, y, hx, hy);
          break;
        }
        case gorvath::kVia: {
          double r = std::fabs(static_cast<const gorvath::ViaObject*>(o)->rec.Size) / 2.0;
          box.Add(x, y, r, r);
          break;
        }
        case gorvath::kTrack: {
          const auto& r = static_cast<const gorvath::TrackObject*>(o)->rec;
          double w = std::fabs(r.Width) / 2.0;
          box.Add(x, y, w, w);
          box.Add(r.X2, r.Y2, w, w);
          break;
        }
        case gorvath::kArc: {
          const auto& r = static_cast<const gorvath::ArcObject*>(o)->rec;
          double e = std::fabs(r.Radius) + std::fabs(r.LineWidth) / 2.0;
          box.Add(x, y, e, e);
          break;
        }
        case gorvath::kText: {
          const auto& r = static_cast<const gorvath::TextObject*>(o)->rec;
          double size = std::fabs(r.Size);
          // For example, size 100 and a five-byte string give max(100 × 0.6 × 5 / 2, 50) = 150.
          double half = std::max(size * 0.6 * double(r.String.value.size()) / 2.0, size / 2.0);
          box.Add(x, y, half, half);
          break;
        }
        case gorvath::kFill: {
          const auto& r = static_cast<const gorvath::FillObject*>(o)->rec;
          double w = std::fabs(double(r.X2) - x), h = std::fabs(double(r.Y2) - y);
          auto [hx, hy] = TurnedHalf(w, h, r.Rotation);
          box.Add((x + r.X2) / 2.0, (y + r.Y2) / 2.0, hx, hy);
          break;
        }
        default:
          break;
      }
    }
  return box;
}

// The largest 1, 2 or 5 times a power of ten not above `value`.
double Nice(double value) {
  // The value must be positive. For 37, p = 10 and 5 × 10 is too big, so the answer is 2 × 10 =
  // 20. For 0.7, p = 0.1 and the answer is 5 × 0.1 = 0.5.
  double p = std::pow(10.0, std::floor(std::log10(value)));
  for (double m : {5.0, 2.0, 1.0})
    if (m * p <= value) return m * p;
  return p;
}

// A name cut to what fits above a cell, never inside a character of several bytes.
std::string Shown(std::string_view name) {
  // A longer name keeps 33 bytes plus "...", 36 in all. The loop steps back over UTF-8
  // continuation bytes (10xxxxxx), so the cut lands at the start of a character.
  if (name.size() <= kNameShown) return std::string(name);
  std::size_t cut = kNameShown - 3;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "...";
}

std::string Contents(const ComponentObject& footprint) {
  // The words are indexed by object kind, so each word's position must equal its kind's value.
  static constexpr std::array<std::string_view, 7> words = {"",      "arc",  "pad", "via",
                                                            "track", "text", "fill"};
  std::string text;
  // The counts are listed in this fixed order, with an "s" added to any count other than one, for
  // example "4 pads, 2 tracks, 1 text".
  for (gorvath::ObjectId k : {gorvath::kPad, gorvath::kTrack, gorvath::kArc, gorvath::kText,
                              gorvath::kFill, gorvath::kVia}) {
    std::size_t n = footprint.primitives[k].size();
    if (n == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(n) + " " + std::string(words[k]) + (n == 1 ? "" : "s");
  }
  return text.empty() ? "no primitives" : text;
}

// Draws one footprint's primitives in its own frame, in millimetres with y turned downwards.
class FootprintPainter {
 public:
  // `scale_` is not applied to the drawing, which the enclosing group's transform scales. It only
  // sets the least stroke width and decides whether pad names are legible.
  FootprintPainter(SvgDocument& svg, double scale) : svg_(svg), scale_(scale) {}

  void Paint(const ComponentObject& footprint) {
    std::vector<const Object*> items;
    for (const auto& list : footprint.primitives)
      for (const Object* o : list) items.push_back(o);
    // Lower layers first; within a layer, the board's order.
    std::stable_sort(items.begin(), items.end(), [](const Object* a, const Object* b) {
      return StyleOf(a->common.Layer).order < StyleOf(b->common.Layer).order;
    });
    for (const Object* o : items) Primitive(*o);
    // Holes and pad names above every layer.
    for (const Object* o : footprint.primitives[gorvath::kPad]) Hole(*o, PadOf(*o).HoleSize);
    for (const Object* o : footprint.primitives[gorvath::kVia])
      Hole(*o, static_cast<const gorvath::ViaObject*>(o)->rec.HoleSize);
    for (const Object* o : footprint.primitives[gorvath::kPad]) PadName(*o);
  }

 private:
  static std::string_view Colour(gorvath::LayerId layer) { return StyleOf(layer).colour; }
  static double X(double units) { return Mm(units); }
  // The editor's y grows upwards and SVG's grows downwards, hence the minus sign.
  static double Y(double units) { return -Mm(units); }
  // A width of at least a pixel, so that a line of width 0 still shows.
  double Stroke(double units) const { return std::max(Mm(std::fabs(units)), 1.0 / scale_); }
  static std::string Turn(double degrees, double x, double y) {
    // The angle is negated because flipping y reverses the direction of rotation. The turn is
    // about (x, y) in sheet millimetres.
    return "rotate(" + Number(-degrees) + " " + Number(x) + " " + Number(y) + ")";
  }

  void Primitive(const Object& o) {
    switch (o.kind) {
      case gorvath::kPad:
        Pad(o);
        break;
      case gorvath::kVia:
        Via(o);
        break;
      case gorvath::kTrack:
        Track(o);
        break;
      case gorvath::kArc:
        Arc(o);
        break;
      case gorvath::kText:
        Text(o);
        break;
      case gorvath::kFill:
        Fill(o);
        break;
      default:
        break;
    }
  }

  void Pad(const Object& o) {
    const auto& r = PadOf(o);
    PadFace f = FaceOf(o);
    double cx = X(o.common.X), cy = Y(o.common.Y), w = Mm(std::fabs(f.w)), h = Mm(std::fabs(f.h));
    std::string_view colour = Colour(o.common.Layer);
    std::string turn = Turn(r.Rotation, cx, cy);
    // An octagon is drawn as a polygon. A round pad with equal sides is drawn as a circle. Every
    // other shape is drawn as a rectangle whose corner radius gives it an oval or rounded form.
    if (f.shape == gorvath::kicad::kShapeOctagon) {
      // Each corner is cut by (2 − √2)/2 ≈ 0.292893 of the shorter side, which gives a square pad
      // a regular octagon: for s = 1, 1 − 2c = c√2.
      double c = 0.292893 * std::min(w, h), x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2,
             y1 = cy + h / 2;
      std::string points;
      for (auto [px, py] : {std::pair{x0 + c, y0},
                            {x1 - c, y0},
                            {x1, y0 + c},
                            {x1, y1 - c},
                            {x1 - c, y1},
                            {x0 + c, y1},
                            {x0, y1 - c},
                            {x0, y0 + c}})
        points += Number(px) + "," + Number(py) + " ";
      // This drops the space left after the last point.
      points.pop_back();
      svg_.Add(Element("polygon")
                   .Attribute("class", "pad")
                   .Attribute("points", points)
                   .Attribute("fill", colour)
                   .Attribute("transform", turn));
      return;
    }
    // A circle needs no rotation, so no transform is added.
    if (f.shape == gorvath::kicad::kShapeRound && w == h) {
      svg_.Add(Element("circle")
                   .Attribute("class", "pad")
                   .Attribute("cx", cx)
                   .Attribute("cy", cy)
                   .Attribute("r", w / 2)
                   .Attribute("fill", colour));
      return;
    }
    double corner = 0.0;  // a rectangle's
    if (f.shape == gorvath::kicad::kShapeRound) {
      // A radius of half the shorter side rounds both short ends fully. A 2 × 1 mm oval gets rx =
      // ry = 0.5.
      corner = std::min(w, h) / 2;  // an oval: a rectangle with round ends
    } else if (f.shape == gorvath::kicad::kShapeRoundedRectangle) {
      double ratio = gorvath::kicad::CornerRatio(r, o.common);
      // A ratio of zero or less falls back to a quarter. A 2 × 1 mm pad with ratio 0.25 gets a
      // corner of 0.25 mm.
      corner = std::min(w, h) * (ratio > 0 ? ratio : 0.25);
    }
    Element rect("rect");
    rect.Attribute("class", "pad")
        .Attribute("x", cx - w / 2)
        .Attribute("y", cy - h / 2)
        .Attribute("width", w)
        .Attribute("height", h);
    if (corner > 0) rect.Attribute("rx", corner).Attribute("ry", corner);
    svg_.Add(rect.Attribute("fill", colour).Attribute("transform", turn));
  }

  void Hole(const Object& o, gorvath::Coord size) {
    // A pad or via with no hole size, such as a surface pad, gets no hole.
    if (size <= 0) return;
    svg_.Add(Element("circle")
                 .Attribute("class", "hole")
                 .Attribute("cx", X(o.common.X))
                 .Attribute("cy", Y(o.common.Y))
                 .Attribute("r", Mm(size) / 2)
                 .Attribute("fill", kHoleColour));
  }

  void PadName(const Object& o) {
    const auto& r = PadOf(o);
    const std::string& name = r.Name.value;
    if (name.empty()) return;
    PadFace f = FaceOf(o);
    double w = Mm(std::fabs(f.w)), h = Mm(std::fabs(f.h));
    // The font is at most half the shorter side, and small enough that 0.62 em per byte fills no
    // more than 90% of the longer side. A 2 × 1 mm pad named "12" gets min(0.5, 1.8 / 1.24 ≈ 1.45)
    // = 0.5 mm, which is 10 px at 20 px/mm and so is drawn.
    double font =
        std::min(std::min(w, h) * 0.5, 0.9 * std::max(w, h) / (0.62 * double(name.size())));
    if (font * scale_ < 4.0) return;  // too small to read
    double cx = X(o.common.X), cy = Y(o.common.Y);
    // Along the pad's longer side.
    double turn = w >= h ? -r.Rotation : -r.Rotation - 90.0;
    // remainder folds the angle into [-90, 90], so a name is never upside down: a rotation of 135
    // gives -135, and that becomes 45.
    turn = std::remainder(turn, 180.0);
    svg_.AddText(Element("text")
                     .Attribute("class", "padname")
                     .Attribute("x", cx)
                     .Attribute("y", cy)
                     .Attribute("dy", "0.35em")
                     .Attribute("font-size", font)
                     .Attribute("text-anchor", "middle")
                     .Attribute("fill", "#ffffff")
                     .Attribute("transform", "rotate(" + Number(turn) + " " + Number(cx) + " " +
                                                 Number(cy) + ")"),
                 name);
  }

  // The via's hole is not drawn here; Paint draws it above all layers.
  void Via(const Object& o) {
    const auto& r = static_cast<const gorvath::ViaObject&>(o).rec;
    svg_.Add(Element("circle")
                 .Attribute("class", "via")
                 .Attribute("cx", X(o.common.X))
                 .Attribute("cy", Y(o.common.Y))
                 .Attribute("r", Mm(std::fabs(r.Size)) / 2)
                 .Attribute("fill", Colour(o.common.Layer)));
  }

  void Track(const Object& o) {
    const auto& r = static_cast<const gorvath::TrackObject&>(o).rec;
    svg_.Add(Element("line")
                 .Attribute("class", "track")
                 .Attribute("x1", X(o.common.X))
                 .Attribute("y1", Y(o.common.Y))
                 .Attribute("x2", X(r.X2))
                 .Attribute("y2", Y(r.Y2))
                 .Attribute("stroke", Colour(o.common.Layer))
                 .Attribute("stroke-width", Stroke(r.Width))
                 .Attribute("stroke-linecap", "round"));
  }

  // Angles are in degrees, anticlockwise. The span is brought into [0, 360): start 350 and end 10
  // give -340, then 20. A difference of 360 or more is drawn as a whole circle.
  void Arc(const Object& o) {
    const auto& r = static_cast<const gorvath::ArcObject&>(o).rec;
    double cx = o.common.X, cy = o.common.Y, radius = std::fabs(double(r.Radius));
    std::string_view colour = Colour(o.common.Layer);
    double span = std::fmod(r.EndAngle - r.StartAngle, 360.0);
    if (span < 0) span += 360.0;
    bool full = std::fabs(r.EndAngle - r.StartAngle) >= 360.0 ||
                (span == 0.0 && r.EndAngle != r.StartAngle);
    if (full) {
      svg_.Add(Element("circle")
                   .Attribute("class", "arc")
                   .Attribute("cx", X(cx))
                   .Attribute("cy", Y(cy))
                   .Attribute("r", Mm(radius))
                   .Attribute("fill", "none")
                   .Attribute("stroke", colour)
                   .Attribute("stroke-width", Stroke(r.LineWidth)));
      return;
    }
    // The large-arc flag is set only for spans above 180°, so a 20° arc from 350° ends at 10°.
    double a0 = Radians(r.StartAngle), a1 = Radians(r.StartAngle + span);
    // Anticlockwise with y upwards is anticlockwise on the sheet too: SVG's sweep flag 0.
    std::string path =
        "M " + Number(X(cx + radius * std::cos(a0))) + " " + Number(Y(cy + radius * std::sin(a0))) +
        " A " + Number(Mm(radius)) + " " + Number(Mm(radius)) + " 0 " + (span > 180.0 ? "1" : "0") +
        " 0 " + Number(X(cx + radius * std::cos(a1))) + " " + Number(Y(cy + radius * std::sin(a1)));
    svg_.Add(Element("path")
                 .Attribute("class", "arc")
                 .Attribute("d", path)
                 .Attribute("fill", "none")
                 .Attribute("stroke", colour)
                 .Attribute("stroke-width", Stroke(r.LineWidth))
                 .Attribute("stroke-linecap", "round"));
  }

  void Text(const Object& o) {
    const auto& r = static_cast<const gorvath::TextObject&>(o).rec;
    // A text of size 0 is drawn 1 mm high.
    double size = r.Size != 0 ? Mm(std::fabs(r.Size)) : 1.0;
    std::string transform = "translate(" + Number(X(o.common.X)) + " " + Number(Y(o.common.Y)) +
                            ") rotate(" + Number(-r.Rotation) + ")";
    // Because the mirror is applied after the move and the turn, the text flips about its own
    // anchor point.
    if (r.Mirrored) transform += " scale(-1 1)";
    svg_.AddText(Element("text")
                     .Attribute("class", "text")
                     .Attribute("x", 0.0)
                     .Attribute("y", 0.0)
                     .Attribute("dy", "0.35em")
                     .Attribute("font-size", size)
                     .Attribute("text-anchor", "middle")
                     .Attribute("fill", Colour(o.common.Layer))
                     .Attribute("transform", transform),
                 r.String.value);
  }

  void Fill(const Object& o) {
    const auto& r = static_cast<const gorvath::FillObject&>(o).rec;
    // Corners are sorted first, so a fill stored with X2 left of X draws the same way. Its top
    // edge on the sheet is Y(y1) because y flips. It is turned about its centre.
    double x0 = std::min<double>(o.common.X, r.X2), x1 = std::max<double>(o.common.X, r.X2);
    double y0 = std::min<double>(o.common.Y, r.Y2), y1 = std::max<double>(o.common.Y, r.Y2);
    double cx = X((x0 + x1) / 2), cy = Y((y0 + y1) / 2);
    svg_.Add(Element("rect")
                 .Attribute("class", "fill")
                 .Attribute("x", X(x0))
                 .Attribute("y", Y(y1))
                 .Attribute("width", Mm(x1 - x0))
                 .Attribute("height", Mm(y1 - y0))
                 .Attribute("fill", Colour(o.common.Layer))
                 .Attribute("transform", Turn(r.Rotation, cx, cy)));
  }

  SvgDocument& svg_;
  double scale_;  // pixels per millimetre
};

void ScaleBar(SvgDocument& svg, double x, double y, double pixels, std::string_view label) {
  // Each bar is a baseline with 4-pixel ticks rising at both ends. Its label sits 6 pixels past
  // the right end.
  svg.Add(Element("path")
              .Attribute("class", "scalebar")
              .Attribute("d", "M " + Number(x) + " " + Number(y - 4) + " V " + Number(y) + " H " +
                                  Number(x + pixels) + " V " + Number(y - 4))
              .Attribute("fill", "none")
              .Attribute("stroke", "#000000")
              .Attribute("stroke-width", 1.0));
  svg.AddText(Element("text")
                  .Attribute("x", x + pixels + 6)
                  .Attribute("y", y)
                  .Attribute("font-size", 11.0)
                  .Attribute("fill", "#000000"),
              label);
}

}  // namespace

// `order` decides paint order (higher values are drawn later, on top) and is the legend's key, so
// layers with equal order share one legend entry. Bottom-side layers have low orders, so the top
// side covers them.
LayerStyle StyleOf(gorvath::LayerId layer) {
  // clang-format off
  if (layer == 1) return {"#d43c3c", "Top copper", 50};
  if (layer >= 2 && layer <= 31) return {"#d99a3a", "Inner copper", 30};
  if (layer == 32) return {"#4a70e0", "Bottom copper", 20};
  if (layer == 33) return {"#f0e04a", "Top overlay", 70};
  if (layer == 34) return {"#b39c5a", "Bottom overlay", 12};
  if (layer == 35) return {"#9a9aaa", "Top paste", 60};
  if (layer == 36) return {"#6e6e80", "Bottom paste", 11};
  if (layer == 37) return {"#a24fc2", "Top solder mask", 55};
  if (layer == 38) return {"#c683d6", "Bottom solder mask", 10};
  if (layer >= 39 && layer <= 54) return {"#5fae5f", "Internal plane", 25};
  if (layer == 56) return {"#ff4dff", "Keep-out", 6};
  if (layer >= 57 && layer <= 72) return {"#5cc8e8", "Mechanical", 4};
  if (layer == 55 || layer == 73) return {"#e6e6e6", "Drill drawing", 5};
  if (layer == 74) return {"#c8c8c8", "Multi-layer (through-hole)", 65};
  return {"#8c8c8c", "Other layer", 3};
  // clang-format on
}

std::string DrawSheet(std::span<const SheetSection> sections) {
  // One column count serves every section: the largest ceil(√n) over the sections, capped at
  // kMaxColumns and at least 1. Ten footprints give 4 columns and 3 rows.
  std::size_t columns = 1;
  for (const SheetSection& s : sections) {
    auto n = s.footprints.size();
    columns = std::max<std::size_t>(
        columns, std::min<std::size_t>(kMaxColumns, std::size_t(std::ceil(std::sqrt(double(n))))));
  }
  const double cellPitch = kCellSize + kGap;
  const double rowPitch = kCellHead + kCellSize + kCellFoot + kGap;
  // The last column needs no gap after it, hence the subtraction.
  const double width = 2 * kMargin + double(columns) * cellPitch - kGap;
  double height = kMargin;
  for (const SheetSection& s : sections) {
    // An empty section adds no rows, but it still takes its title's height.
    std::size_t rows = (s.footprints.size() + columns - 1) / columns;
    height += kSectionTitle + double(rows) * rowPitch;
  }
  // The legend: the layers drawn, topmost first, and the marks.
  std::map<int, LayerStyle> used;
  for (const SheetSection& s : sections)
    for (const ComponentObject* footprint : s.footprints)
      for (const auto& list : footprint->primitives)
        for (const Object* o : list) {
          LayerStyle style = StyleOf(o->common.Layer);
          // The map is keyed by order, and emplace keeps the first style seen, so layers 55 and 73
          // (both order 5) show once.
          used.emplace(style.order, style);
        }
  constexpr std::size_t kLegendColumns = 3;
  const std::size_t legendRows = (used.size() + kLegendColumns - 1) / kLegendColumns;
  const double legendTop = height;
  // The two extra rows hold the "Layers" heading and the line explaining the holes and the origin
  // marks.
  height += kLegendRow * double(2 + legendRows) + kMargin;

  SvgDocument svg(width, height, sections.empty() ? "Footprints" : sections.front().title);
  svg.Add(Element("rect")
              .Attribute("width", width)
              .Attribute("height", height)
              .Attribute("fill", "#ffffff"));
  svg.Begin(Element("g").Attribute("font-family", kFont));
  double top = kMargin;
  std::size_t number = 0;
  for (const SheetSection& s : sections) {
    svg.AddText(Element("text")
                    .Attribute("class", "section")
                    .Attribute("x", kMargin)
                    .Attribute("y", top + 20)
                    .Attribute("font-size", 16.0)
                    .Attribute("font-weight", "bold")
                    .Attribute("fill", "#000000"),
                s.title + ": " + std::to_string(s.footprints.size()) + " footprint" +
                    (s.footprints.size() == 1 ? "" : "s"));
    top += kSectionTitle;
    for (std::size_t i = 0; i < s.footprints.size(); ++i) {
      const ComponentObject& footprint = *s.footprints[i];
      ++number;
      // With 4 columns, footprint i = 5 sits in column 1 of row 1.
      double left = kMargin + double(i % columns) * cellPitch;
      double head = top + double(i / columns) * rowPitch;
      double cellTop = head + kCellHead;
      std::string id = std::to_string(number);
      // `number` counts across all sections, so every cell, clip and footprint id is unique in the
      // sheet.
      svg.Begin(Element("g").Attribute("id", "cell-" + id).Attribute("class", "cell"));
      // The title carries the full name as a tooltip, while the visible name may be cut by Shown.
      svg.AddText(Element("title"), footprint.rec.Pattern.value);
      svg.AddText(Element("text")
                      .Attribute("class", "name")
                      .Attribute("x", left)
                      .Attribute("y", head + 15)
                      .Attribute("font-size", 13.0)
                      .Attribute("font-weight", "bold")
                      .Attribute("fill", "#000000"),
                  Shown(footprint.rec.Pattern.value));
      svg.AddText(Element("text")
                      .Attribute("class", "contents")
                      .Attribute("x", left)
                      .Attribute("y", head + 31)
                      .Attribute("font-size", 11.0)
                      .Attribute("fill", "#404040"),
                  Contents(footprint));
      // Each cell gets its own clip, so a footprint whose drawing exceeds its estimated box cannot
      // spill into neighbouring cells.
      svg.Begin(Element("clipPath").Attribute("id", "clip-" + id));
      svg.Add(Element("rect")
                  .Attribute("x", left)
                  .Attribute("y", cellTop)
                  .Attribute("width", kCellSize)
                  .Attribute("height", kCellSize));
      svg.End();
      svg.Add(Element("rect")
                  .Attribute("class", "background")
                  .Attribute("x", left)
                  .Attribute("y", cellTop)
                  .Attribute("width", kCellSize)
                  .Attribute("height", kCellSize)
                  .Attribute("fill", kBackground)
                  .Attribute("stroke", "#808080")
                  .Attribute("stroke-width", 1.0));

      // Scaled to fit, centred, the origin always in view.
      Box box = BoxOf(footprint);
      // An empty footprint (or one point) is shown at the scale of two millimetres a cell.
      constexpr double kLeast = 1.0 / kMmPerUnit;
      // kLeast is one millimetre in units. The padding applies only when both sides are under 1
      // mm, so a long thin footprint keeps its own scale.
      if (box.x1 - box.x0 < kLeast && box.y1 - box.y0 < kLeast) box.Add(0, 0, kLeast, kLeast);
      double w = Mm(box.x1 - box.x0), h = Mm(box.y1 - box.y0);
      double room = kCellSize - 2 * kInset;
      // The scale is in pixels per millimetre and is capped at 400. A zero side gives 1e9, so the
      // other side decides; a 5 × 3 mm box gets room / 5.
      double scale = std::min({w > 0 ? room / w : 1e9, h > 0 ? room / h : 1e9, 400.0});
      double ox = left + kCellSize / 2 - scale * Mm((box.x0 + box.x1) / 2);
      // Plus rather than minus, because the box's centre y is flipped on the sheet.
      double oy = cellTop + kCellSize / 2 + scale * Mm((box.y0 + box.y1) / 2);
      // The clip group sits outside the scaled group, so the clip rectangle stays in sheet pixels.
      svg.Begin(Element("g").Attribute("clip-path", "url(#clip-" + id + ")"));
      svg.Begin(Element("g")
                    .Attribute("id", "footprint-" + id)
                    .Attribute("transform", "translate(" + Number(ox) + " " + Number(oy) +
                                                ") scale(" + Number(scale) + ")"));
      // The painter draws in millimetres, and the enclosing transform maps them to pixels.
      FootprintPainter(svg, scale).Paint(footprint);
      svg.End();
      // The origin, the same size in every cell.
      svg.Add(Element("path")
                  .Attribute("class", "origin")
                  .Attribute("d", "M " + Number(ox - 8) + " " + Number(oy) + " H " +
                                      Number(ox + 8) + " M " + Number(ox) + " " + Number(oy - 8) +
                                      " V " + Number(oy + 8))
                  .Attribute("stroke", kOriginColour)
                  .Attribute("stroke-width", 1.0));
      svg.Add(Element("circle")
                  .Attribute("class", "origin")
                  .Attribute("cx", ox)
                  .Attribute("cy", oy)
                  .Attribute("r", 4.0)
                  .Attribute("fill", "none")
                  .Attribute("stroke", kOriginColour)
                  .Attribute("stroke-width", 1.0));
      // This closes the clip group.
      svg.End();

      // Scale bars: a round number of millimetres and of mils, each about a third of the cell.
      double target = kCellSize / 3;
      // If the target were 60 px at 20 px/mm: 3 mm becomes a 2 mm bar 40 px long, and 118.1 mil
      // becomes a 100 mil bar 50.8 px long.
      double mm = Nice(target / scale), mil = Nice(target / (scale * 0.0254));
      double foot = cellTop + kCellSize;
      ScaleBar(svg, left, foot + 16, mm * scale, Number(mm) + " mm");
      ScaleBar(svg, left, foot + 33, mil * 0.0254 * scale, Number(mil) + " mil");
      // This closes the cell's group.
      svg.End();
    }
    // The section's height is its whole number of rows, which matches what the height pass above
    // added.
    top += double((s.footprints.size() + columns - 1) / columns) * rowPitch;
  }

  svg.AddText(Element("text")
                  .Attribute("x", kMargin)
                  .Attribute("y", legendTop + 16)
                  .Attribute("font-size", 13.0)
                  .Attribute("font-weight", "bold")
                  .Attribute("fill", "#000000"),
              "Layers");
  std::size_t k = 0;
  const double legendWidth = (width - 2 * kMargin) / double(kLegendColumns);
  // Reverse order puts the layer drawn on top first.
  for (auto it = used.rbegin(); it != used.rend(); ++it, ++k) {
    double x = kMargin + double(k % kLegendColumns) * legendWidth;
    // The heading takes the first legend row, so layer entries start at row 1.
    double y = legendTop + kLegendRow * double(1 + k / kLegendColumns) + 4;
    svg.Begin(Element("g").Attribute("class", "legend"));
    svg.Add(Element("rect")
                .Attribute("x", x)
                .Attribute("y", y)
                .Attribute("width", 14.0)
                .Attribute("height", 14.0)
                .Attribute("fill", it->second.colour)
                .Attribute("stroke", "#000000")
                .Attribute("stroke-width", 0.5));
    svg.AddText(Element("text")
                    .Attribute("x", x + 20)
                    .Attribute("y", y + 11)
                    .Attribute("font-size", 12.0)
                    .Attribute("fill", "#000000"),
                it->second.name);
    svg.End();
  }
  svg.Begin(Element("g").Attribute("class", "legend"));
  // The marks line follows the last layer row.
  double y = legendTop + kLegendRow * double(1 + legendRows) + 4;
  svg.Add(Element("circle")
              .Attribute("cx", kMargin + 7)
              .Attribute("cy", y + 7)
              .Attribute("r", 5.0)
              .Attribute("fill", kHoleColour));
  svg.AddText(Element("text")
                  .Attribute("x", kMargin + 20)
                  .Attribute("y", y + 11)
                  .Attribute("font-size", 12.0)
                  .Attribute("fill", "#000000"),
              "Drill hole; a cross in a circle marks each footprint's origin");
  svg.End();
  return svg.Finish();
}

}  // namespace qvview
