// The values of a KiCad board's s-expressions as the board reader takes them.
#include "host/editor/KicadValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

#include "host/editor/KicadMapping.h"

namespace gorvath::kicad::read {

// std::fmod keeps the sign of `a`, so -90 gives -90 and is lifted to 270. A tiny negative angle
// such as -1e-20 gives 360.0 after the addition, so the second check brings it back to 0. The last
// line turns -0.0, which fmod(-360, 360) yields, into 0.0.
double Normalize360(double a) {
  if (!std::isfinite(a)) return 0.0;
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r == 0.0 ? 0.0 : r;
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

// Refuses an index past the list's end, and an item that is itself a list. The failure carries the
// line and head of the list `n`, because the atom may not exist.
const Node& Arg(const Node& n, std::size_t i, std::string_view what) {
  if (i >= n.items.size() || n.items[i].list)
    throw Failure{n.line, std::string(n.Head()) + ": " + std::string(what) + " missing"};
  return n.items[i];
}

// std::from_chars must consume the whole atom. "1.5mm" stops at 'm' and is refused, and so is a
// leading '+'. Infinities and NaN parse but are refused too, so the result is always finite.
double Number(const Node& n, std::size_t i, std::string_view what) {
  const Node& a = Arg(n, i, what);
  double v = 0;
  const char* end = a.text.data() + a.text.size();
  auto [p, ec] = std::from_chars(a.text.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v))
    throw Failure{a.line, std::string(n.Head()) + ": " + std::string(what) + " '" + a.text +
                              "' is not a number"};
  return v;
}

// "3.0" is refused here, since from_chars stops at the '.'.
int64_t Integer(const Node& n, std::size_t i, std::string_view what) {
  const Node& a = Arg(n, i, what);
  int64_t v = 0;
  const char* end = a.text.data() + a.text.size();
  auto [p, ec] = std::from_chars(a.text.data(), end, v);
  if (ec != std::errc() || p != end)
    throw Failure{a.line, std::string(n.Head()) + ": " + std::string(what) + " '" + a.text +
                              "' is not a whole number"};
  return v;
}

// Millimetres go to nanometres with rounding, so 1.27 gives 1270000. A magnitude above 2147483647
// nm is refused, which keeps every result within int32 and lets Width cast it to int.
int64_t Length(const Node& n, std::size_t i, std::string_view what) {
  double mm = Number(n, i, what);
  double nm = std::round(mm * 1e6);
  if (std::fabs(nm) > 2147483647.0)
    throw Failure{n.items[i].line, std::string(n.Head()) + ": " + std::string(what) + " " +
                                       n.items[i].text + " mm is beyond the board's range"};
  return static_cast<int64_t>(nm);
}

const Node& Need(const Node& n, std::string_view head) {
  const Node* c = n.Find(head);
  if (!c)
    throw Failure{n.line, std::string(n.Head()) + ": (" + std::string(head) + " ...) missing"};
  return *c;
}

std::string Text(const Node& n, std::size_t i, std::string_view what) {
  return Arg(n, i, what).text;
}

// A front-side item has its y negated to turn KiCad's y-down into y-up: (1000, 2000) becomes
// (1000, -2000). A back-side item keeps its y as stored.
Point Local(const Frame& f, int64_t x, int64_t y) {
  return {double(x), f.back ? double(y) : -double(y)};
}
Point PointOf(const Node& n, const Frame& f) {
  return Local(f, Length(n, 1, "x"), Length(n, 2, "y"));
}
// nm == nm is false only for NaN, which gives 0. The limit is the int32 maximum times 2.54 nm, the
// editor's unit. Infinities and far values are clamped there before rounding.
Coord CoordOf(double nm) {
  constexpr double limit = 2147483647.0 * 2.54;
  if (!(nm == nm)) return 0;
  return CoordFromNm(std::llround(std::clamp(nm, -limit, limit)));
}

// Names "User.5" through "User.9" pass even when LayerOfName has no layer for them. Only one digit
// is accepted, so "User.10" fails.
bool IsKicadLayer(std::string_view name) {
  if (kicad::LayerOfName(name)) return true;
  if (name.size() == 6 && name.substr(0, 5) == "User." && name[5] >= '5' && name[5] <= '9')
    return true;
  return false;
}

// Only an atom exactly "solid" in second place counts; "(fill none)", "(fill yes)" or a bare
// "(fill)" give false.
bool Filled(const Node& n) {
  const Node* fill = n.Find("fill");
  return fill && fill->items.size() > 1 && !fill->items[1].list && fill->items[1].text == "solid";
}
// A direct (width ...) child wins over (stroke (width ...)). With neither, the width is 0.
int Width(const Node& item) {
  if (const Node* w = item.Find("width")) return static_cast<int>(Length(*w, 1, "width"));
  if (const Node* s = item.Find("stroke"))
    if (const Node* w = s->Find("width")) return static_cast<int>(Length(*w, 1, "width"));
  return 0;
}

}  // namespace gorvath::kicad::read
