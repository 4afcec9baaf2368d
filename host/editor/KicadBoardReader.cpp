#include "host/editor/KicadBoardReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <set>
#include <variant>

#include "host/editor/Progress.h"
#include "host/editor/Sexpr.h"
#include "platform/Files.h"

namespace gorvath {

using sexpr::Node;

bool IsKicadBoardFileName(std::string_view fileName) {
  constexpr std::string_view suffix = ".kicad_pcb";
  if (fileName.size() < suffix.size()) return false;
  std::string_view tail = fileName.substr(fileName.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char a = tail[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (a != suffix[i]) return false;
  }
  return true;
}

int KicadUncarried::Total() const {
  int total = 0;
  for (const auto& [kind, n] : counts) total += n;
  return total;
}

std::string KicadUncarried::Summary() const {
  std::string out;
  for (const auto& [kind, n] : counts) {
    if (n == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + kind;
  }
  return out.empty() ? "nothing" : out;
}

namespace kicad {

Coord CoordFromNm(int64_t nm) {
  int64_t v = nm * 50;
  int64_t q = (v >= 0 ? v + 63 : v - 63) / 127;
  return static_cast<Coord>(q);
}

int64_t NmFromCoord(Coord coord) {
  int64_t v = int64_t(coord) * 127;
  return (v >= 0 ? v + 25 : v - 25) / 50;
}

namespace {

// The non-copper layers, in the order of the editor's layers they go to.
struct NamedLayer {
  std::string_view name;
  LayerId layer;
};
constexpr NamedLayer kNamedLayers[] = {
    {"F.SilkS", 33},   {"B.SilkS", 34},   {"F.Paste", 35}, {"B.Paste", 36},   {"F.Mask", 37},
    {"B.Mask", 38},    {"Edge.Cuts", 57}, {"F.Fab", 58},   {"B.Fab", 59},     {"F.CrtYd", 60},
    {"B.CrtYd", 61},   {"F.Adhes", 62},   {"B.Adhes", 63}, {"Dwgs.User", 64}, {"Cmts.User", 65},
    {"Eco1.User", 66}, {"Eco2.User", 67}, {"Margin", 68},  {"User.1", 69},    {"User.2", 70},
    {"User.3", 71},    {"User.4", 72},
};

// k for "In<k>.Cu", 1 to 30; 0 otherwise.
int InnerIndex(std::string_view name) {
  if (name.size() < 6 || name.substr(0, 2) != "In" || name.substr(name.size() - 3) != ".Cu")
    return 0;
  std::string_view digits = name.substr(2, name.size() - 5);
  int k = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || p != digits.data() + digits.size() || k < 1 || k > 30) return 0;
  return k;
}

}  // namespace

std::optional<LayerId> LayerOfName(std::string_view name) {
  if (name == "F.Cu") return kTopLayer;
  if (name == "B.Cu") return kBottomLayer;
  if (int k = InnerIndex(name)) return static_cast<LayerId>(k + 1);
  for (const NamedLayer& l : kNamedLayers)
    if (l.name == name) return l.layer;
  return std::nullopt;
}

std::string NameOfLayer(LayerId layer) {
  if (layer == kTopLayer) return "F.Cu";
  if (layer == kBottomLayer) return "B.Cu";
  if (layer >= 2 && layer <= 31) return "In" + std::to_string(layer - 1) + ".Cu";
  for (const NamedLayer& l : kNamedLayers)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

std::string FlippedLayerName(std::string_view name, int copperLayers) {
  if (name.size() > 2 && name[1] == '.' && (name[0] == 'F' || name[0] == 'B'))
    return std::string(name[0] == 'F' ? "B" : "F") + std::string(name.substr(1));
  if (int k = InnerIndex(name); k && copperLayers > 2) {
    int flipped = std::clamp(copperLayers - 1 - k, 1, 30);
    return "In" + std::to_string(flipped) + ".Cu";
  }
  return std::string(name);
}

double CornerRatio(const PadRecord& pad, const CommonRecord& common) {
  return (pad.PadByte2 * 256 + common.CommonByte) / double(kCornerRatioScale);
}

void SetCornerRatio(double ratio, PadRecord& pad, CommonRecord& common) {
  long v = std::lround(std::clamp(ratio, 0.0, 0.5) * kCornerRatioScale);
  pad.PadByte2 = static_cast<uint8_t>(v >> 8);
  common.CommonByte = static_cast<uint8_t>(v & 0xff);
}

}  // namespace kicad

namespace {

using kicad::CoordFromNm;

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

// A read error: the line and what was wrong.
struct Failure {
  int line;
  std::string message;
};

using Record = std::variant<ArcRecord, PadRecord, ViaRecord, TrackRecord, TextRecord, FillRecord>;

struct Item {
  ObjectId kind = 0;
  CommonRecord common;
  Record rec;
  int net = 0;  // KiCad's net number; 0 none
};

struct Footprint {
  CommonRecord common;
  ComponentRecord rec;
  std::vector<Item> items;
  int reference = -1, value = -1;  // indexes into items of its reference and value texts
};

struct NetDecl {
  int number;
  std::string name;
};

// How a footprint's stored values map onto its own frame. KiCad keeps an item's position in the
// footprint's frame (y down, a back-side footprint's items already mirrored top to bottom) but its
// pad and text angles as shown on the board.
struct Frame {
  bool back = false;
  double angle = 0.0;  // the footprint's orientation as written
  int copperLayers = 2;
};

struct Point {
  double x, y;  // nanometres in the editor's frame (y up)
};

class Reader {
 public:
  Reader(std::string_view text, KicadUncarried& uncarried) : text_(text), uncarried_(uncarried) {}

  void Run() {
    Node root;
    sexpr::ParseError pe;
    if (!sexpr::Parse(text_, root, pe)) throw Failure{pe.line, pe.message};
    if (root.Head() != "kicad_pcb")
      throw Failure{root.line, "not a KiCad board: the file starts with '(" +
                                   std::string(root.Head()) + "' instead of '(kicad_pcb'"};
    const Node* version = root.Find("version");
    if (!version) throw Failure{root.line, "the board names no format version"};
    int v = static_cast<int>(Integer(*version, 1, "version"));
    if (v > kKicadNewestVersion)
      throw Failure{version->line, "format version " + std::to_string(v) +
                                       " is newer than this reader knows (it reads " +
                                       std::to_string(kKicadOldestVersion) + " to " +
                                       std::to_string(kKicadNewestVersion) + ")"};
    if (v < kKicadOldestVersion)
      throw Failure{version->line, "format version " + std::to_string(v) +
                                       " is older than this reader knows (it reads " +
                                       std::to_string(kKicadOldestVersion) + " to " +
                                       std::to_string(kKicadNewestVersion) + ")"};
    if (const Node* layers = root.Find("layers")) Layers(*layers);
    Progress progress("converting", root.items.size());
    for (std::size_t i = 1; i < root.items.size(); ++i) {
      progress.Update(i);
      const Node& n = root.items[i];
      if (!n.list) throw Failure{n.line, "unexpected '" + n.text + "' in the board"};
      std::string_view head = n.Head();
      if (head == "net") {
        Net(n);
      } else if (head == "footprint" || head == "module") {
        FootprintOf(n);
      } else if (head == "segment") {
        Item it = Line(n, Frame{}, kTrack);
        it.net = NetOf(n);
        if (it.kind) board_.push_back(std::move(it));
      } else if (head == "arc") {
        Item it = ArcOf(n, Frame{}, "arc");
        it.net = NetOf(n);
        if (it.kind) board_.push_back(std::move(it));
      } else if (head == "via") {
        board_.push_back(Via(n));
      } else if (head == "gr_line" || head == "gr_arc" || head == "gr_circle" ||
                 head == "gr_rect" || head == "gr_text" || head == "gr_poly" ||
                 head == "gr_curve") {
        Drawing(n, std::string(head.substr(3)), Frame{}, board_, nullptr);
      } else if (head == "zone") {
        uncarried_.Add("zone");
      } else if (head == "dimension") {
        uncarried_.Add("dimension");
      } else if (head == "target") {
        uncarried_.Add("target");
      } else if (IsSetting(head)) {
        continue;
      } else {
        uncarried_.Add("board item '" + std::string(head) + "'");
      }
    }
  }

  Document* Build(Editor& editor, const std::string& fileName) {
    Document& doc = editor.CreateDocument(fileName, false);
    // The copper stack, top to bottom, with the names KiCad gives its layers.
    std::vector<LayerId> stack;
    for (LayerId l : signalLayers_) stack.push_back(l);
    std::sort(stack.begin(), stack.end(), [](LayerId a, LayerId b) {
      auto rank = [](LayerId l) { return l == kBottomLayer ? 100 : l; };
      return rank(a) < rank(b);
    });
    auto& layers = doc.board.Layers;
    layers[kTopLayer].NextLayer = 0;
    layers[kBottomLayer].PreviousLayer = 0;
    for (std::size_t i = 0; i < stack.size(); ++i) {
      layers[stack[i]].PreviousLayer = i > 0 ? stack[i - 1] : 0;
      layers[stack[i]].NextLayer = i + 1 < stack.size() ? stack[i + 1] : 0;
    }
    for (const auto& [layer, name] : layerNames_) layers[layer].Name.value = name;
    doc.UpdateLayerStack();

    std::map<int, ObjectHandle> nets;
    for (const NetDecl& n : nets_) {
      if (n.number == 0 && n.name.empty()) continue;  // KiCad's "no net"
      Object* net = editor.CreateObject(kNet);
      static_cast<NetObject*>(net)->rec.Name.value = n.name.substr(0, 255);
      doc.Add(*net);
      nets[n.number] = net->handle;
    }
    auto make = [&](const Item& it) {
      Object* o = editor.CreateObject(it.kind);
      o->common = it.common;
      std::visit(
          [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            static_cast<RecordObject<R>*>(o)->rec = r;
          },
          it.rec);
      if (auto n = nets.find(it.net); n != nets.end()) o->net = n->second;
      return o;
    };
    for (const Footprint& f : footprints_) {
      auto* c = static_cast<ComponentObject*>(editor.CreateObject(kComponent));
      c->common = f.common;
      c->rec = f.rec;
      for (std::size_t i = 0; i < f.items.size(); ++i) {
        Object* o = make(f.items[i]);
        o->owner = c;
        c->primitives[o->kind].push_back(o);
        if (static_cast<int>(i) == f.reference) c->nameText = o->handle;
        if (static_cast<int>(i) == f.value) c->commentText = o->handle;
      }
      doc.Add(*c);
    }
    for (const Item& it : board_) doc.Add(*make(it));
    doc.changes = 0;
    return &doc;
  }

 private:
  static bool IsSetting(std::string_view head) {
    static constexpr std::string_view settings[] = {
        "version",     "host",   "generator", "general",   "paper",    "page",
        "title_block", "layers", "setup",     "net_class", "property", "group"};
    return std::find(std::begin(settings), std::end(settings), head) != std::end(settings);
  }

  // ---- atoms ----

  static const Node& Arg(const Node& n, std::size_t i, std::string_view what) {
    if (i >= n.items.size() || n.items[i].list)
      throw Failure{n.line, std::string(n.Head()) + ": " + std::string(what) + " missing"};
    return n.items[i];
  }

  static double Number(const Node& n, std::size_t i, std::string_view what) {
    const Node& a = Arg(n, i, what);
    double v = 0;
    const char* end = a.text.data() + a.text.size();
    auto [p, ec] = std::from_chars(a.text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v))
      throw Failure{a.line, std::string(n.Head()) + ": " + std::string(what) + " '" + a.text +
                                "' is not a number"};
    return v;
  }

  static int64_t Integer(const Node& n, std::size_t i, std::string_view what) {
    const Node& a = Arg(n, i, what);
    int64_t v = 0;
    const char* end = a.text.data() + a.text.size();
    auto [p, ec] = std::from_chars(a.text.data(), end, v);
    if (ec != std::errc() || p != end)
      throw Failure{a.line, std::string(n.Head()) + ": " + std::string(what) + " '" + a.text +
                                "' is not a whole number"};
    return v;
  }

  // A length in millimetres as nanometres, within KiCad's range.
  static int64_t Length(const Node& n, std::size_t i, std::string_view what) {
    double mm = Number(n, i, what);
    double nm = std::round(mm * 1e6);
    if (std::fabs(nm) > 2147483647.0)
      throw Failure{n.items[i].line, std::string(n.Head()) + ": " + std::string(what) + " " +
                                         n.items[i].text + " mm is beyond the board's range"};
    return static_cast<int64_t>(nm);
  }

  static const Node& Need(const Node& n, std::string_view head) {
    const Node* c = n.Find(head);
    if (!c)
      throw Failure{n.line, std::string(n.Head()) + ": (" + std::string(head) + " ...) missing"};
    return *c;
  }

  static std::string Text(const Node& n, std::size_t i, std::string_view what) {
    return Arg(n, i, what).text;
  }

  // A point stored in a footprint's frame, in the editor's frame (y up, top side).
  static Point Local(const Frame& f, int64_t x, int64_t y) {
    return {double(x), f.back ? double(y) : -double(y)};
  }
  static Point PointOf(const Node& n, const Frame& f) {
    return Local(f, Length(n, 1, "x"), Length(n, 2, "y"));
  }
  // Nanometres as the editor's units; a value beyond the board's range (an arc's centre far
  // away) is held at its edge.
  static Coord C(double nm) {
    constexpr double limit = 2147483647.0 * 2.54;
    if (!(nm == nm)) return 0;
    return CoordFromNm(std::llround(std::clamp(nm, -limit, limit)));
  }

  // The layer of an item in its footprint's frame; none (counted) for a layer with no place.
  std::optional<LayerId> ItemLayer(const Node& item, const Frame& f) {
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

  static bool IsKicadLayer(std::string_view name) {
    if (kicad::LayerOfName(name)) return true;
    if (name.size() == 6 && name.substr(0, 5) == "User." && name[5] >= '5' && name[5] <= '9')
      return true;
    return false;
  }

  int Width(const Node& item) {
    if (const Node* w = item.Find("width")) return static_cast<int>(Length(*w, 1, "width"));
    if (const Node* s = item.Find("stroke"))
      if (const Node* w = s->Find("width")) return static_cast<int>(Length(*w, 1, "width"));
    return 0;
  }

  int NetOf(const Node& item) {
    const Node* n = item.Find("net");
    if (!n) return 0;
    int number = static_cast<int>(Integer(*n, 1, "net number"));
    if (!declaredNets_.count(number))
      throw Failure{n->line, "net " + std::to_string(number) + " is not declared"};
    return number;
  }

  // ---- sections ----

  void Layers(const Node& layers) {
    for (std::size_t i = 1; i < layers.items.size(); ++i) {
      const Node& l = layers.items[i];
      if (!l.list) throw Failure{l.line, "layers: '" + l.text + "' is not a layer entry"};
      Integer(l, 0, "layer number");
      std::string name = Text(l, 1, "layer name");
      std::string type = Text(l, 2, "layer type");
      if (!IsKicadLayer(name)) throw Failure{l.line, "layers: unknown layer '" + name + "'"};
      auto layer = kicad::LayerOfName(name);
      if (!layer) continue;
      std::string shown = l.items.size() > 3 && !l.items[3].list ? l.items[3].text : name;
      layerNames_[*layer] = shown.substr(0, 255);
      if (*layer <= kBottomLayer) signalLayers_.push_back(*layer);
    }
    if (!signalLayers_.empty()) copperLayers_ = static_cast<int>(signalLayers_.size());
  }

  void Net(const Node& n) {
    int number = static_cast<int>(Integer(n, 1, "net number"));
    std::string name = n.items.size() > 2 ? Text(n, 2, "net name") : std::string();
    if (declaredNets_.count(number))
      throw Failure{n.line, "net " + std::to_string(number) + " is declared twice"};
    declaredNets_.insert(number);
    nets_.push_back({number, name});
  }

  void FootprintOf(const Node& n) {
    if (n.items.size() < 2 || n.items[1].list || n.items[1].text.empty())
      throw Failure{n.line, std::string(n.Head()) + " has no name"};
    Footprint fp;
    std::string id = n.items[1].text;
    std::string name = id.substr(id.find(':') == std::string::npos ? 0 : id.find(':') + 1);
    if (name.empty()) throw Failure{n.line, std::string(n.Head()) + " '" + id + "' has no name"};
    if (name.size() > 250) uncarried_.Add("footprint name cut to 250 characters");
    fp.rec.Pattern.value = name.substr(0, 250);
    fp.rec.SourceLinks[0].value = id.substr(0, 255);
    const Node& layer = Need(n, "layer");
    std::string side = Text(layer, 1, "layer name");
    Frame f;
    f.copperLayers = copperLayers_;
    if (side == "B.Cu")
      f.back = true;
    else if (side != "F.Cu")
      throw Failure{layer.line, std::string(n.Head()) + " '" + id + "' is on layer '" + side +
                                    "' (expected F.Cu or B.Cu)"};
    int64_t x = 0, y = 0;
    if (const Node* at = n.Find("at")) {
      x = Length(*at, 1, "x");
      y = Length(*at, 2, "y");
      if (at->items.size() > 3 && !at->items[3].list) f.angle = Number(*at, 3, "angle");
    }
    fp.common.Layer = f.back ? kBottomLayer : kTopLayer;
    fp.common.X = CoordFromNm(x);
    fp.common.Y = CoordFromNm(-y);
    // On the back, the editor mirrors the component's own frame left to right where KiCad mirrors
    // it top to bottom: the same picture turned by half a turn.
    fp.rec.Rotation = Normalize360(f.back ? f.angle + 180.0 : f.angle);

    for (std::size_t i = 2; i < n.items.size(); ++i) {
      const Node& c = n.items[i];
      if (!c.list) {
        if (c.text == "locked" || c.text == "placed") continue;
        throw Failure{c.line, std::string(n.Head()) + ": unexpected '" + c.text + "'"};
      }
      std::string_view head = c.Head();
      if (head == "pad") {
        fp.items.push_back(Pad(c, f));
      } else if (head == "fp_text") {
        std::string role = Text(c, 1, "text kind");
        std::size_t before = fp.items.size();
        Drawing(c, "text", f, fp.items, nullptr);
        if (fp.items.size() > before) {
          auto& t = fp.items.back();
          if (role == "reference") {
            t.common.Flags |= kicad::kTextReference;
            fp.reference = static_cast<int>(fp.items.size() - 1);
          } else if (role == "value") {
            t.common.Flags |= kicad::kTextValue;
            fp.value = static_cast<int>(fp.items.size() - 1);
          }
        }
      } else if (head.substr(0, 3) == "fp_") {
        Drawing(c, std::string(head.substr(3)), f, fp.items, nullptr);
      } else if (head == "model") {
        uncarried_.Add("3D model");
      } else if (head == "zone") {
        uncarried_.Add("zone");
      } else if (head == "solder_mask_margin" || head == "solder_paste_margin" ||
                 head == "solder_paste_ratio" || head == "clearance" || head == "zone_connect" ||
                 head == "thermal_width" || head == "thermal_gap" ||
                 head == "solder_paste_margin_ratio") {
        uncarried_.Add("footprint clearance or margin");
      } else if (head == "layer" || head == "at" || head == "tedit" || head == "tstamp" ||
                 head == "descr" || head == "tags" || head == "path" || head == "attr" ||
                 head == "property" || head == "autoplace_cost90" || head == "autoplace_cost180" ||
                 head == "group" || head == "locked" || head == "placed" || head == "sheetname" ||
                 head == "sheetfile" || head == "version" || head == "generator") {
        // A footprint file's own version and generator say nothing of the footprint.
        continue;
      } else {
        uncarried_.Add("footprint item '" + std::string(head) + "'");
      }
    }
    footprints_.push_back(std::move(fp));
  }

  // ---- items ----

  Item Line(const Node& n, const Frame& f, ObjectId kind) {
    Item it;
    auto layer = ItemLayer(n, f);
    if (!layer) return it;
    Point s = PointOf(Need(n, "start"), f), e = PointOf(Need(n, "end"), f);
    TrackRecord r;
    r.X2 = C(e.x);
    r.Y2 = C(e.y);
    r.Width = CoordFromNm(Width(n));
    it.kind = kind;
    it.common.Layer = *layer;
    it.common.X = C(s.x);
    it.common.Y = C(s.y);
    it.rec = r;
    return it;
  }

  // An arc from its centre, radius and the angles of its ends, running anticlockwise from
  // `start` to `end` in the editor's frame.
  static Item ArcItem(LayerId layer, Point centre, Point start, Point end, bool anticlockwise,
                      double sweep, int width) {
    Item it;
    it.kind = kArc;
    it.common.Layer = layer;
    it.common.X = C(centre.x);
    it.common.Y = C(centre.y);
    // Angles and radius from the centre as the editor keeps it, so the ends land where they were.
    double cx = double(kicad::NmFromCoord(it.common.X)),
           cy = double(kicad::NmFromCoord(it.common.Y));
    if (!anticlockwise) std::swap(start, end);
    double a0 = Degrees(std::atan2(start.y - cy, start.x - cx));
    double a1 = Degrees(std::atan2(end.y - cy, end.x - cx));
    double r = (std::hypot(start.x - cx, start.y - cy) + std::hypot(end.x - cx, end.y - cy)) / 2;
    ArcRecord rec;
    rec.Radius = C(r);
    rec.StartAngle = Normalize360(a0);
    double span = Normalize360(a1 - a0);
    if (span == 0.0 && sweep != 0.0) span = 360.0;
    if (std::fabs(sweep) >= 360.0) span = 360.0;
    rec.EndAngle = rec.StartAngle + span;
    rec.LineWidth = CoordFromNm(width);
    it.rec = rec;
    return it;
  }

  Item ArcOf(const Node& n, const Frame& f, std::string_view) {
    auto layer = ItemLayer(n, f);
    if (!layer) return {};
    int width = Width(n);
    if (const Node* mid = n.Find("mid")) {
      Point s = PointOf(Need(n, "start"), f), m = PointOf(*mid, f), e = PointOf(Need(n, "end"), f);
      double ax = m.x - s.x, ay = m.y - s.y, bx = e.x - s.x, by = e.y - s.y;
      double d = 2 * (ax * by - ay * bx);
      double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
      Point centre{0, 0};
      if (d != 0.0) centre = {s.x + (by * a2 - ay * b2) / d, s.y + (ax * b2 - bx * a2) / d};
      // Three points on one line, or so nearly that the centre lies beyond the board: a line.
      if (d == 0.0 || std::fabs(centre.x) > 2147483647.0 || std::fabs(centre.y) > 2147483647.0) {
        Item it;
        it.kind = kTrack;
        it.common.Layer = *layer;
        it.common.X = C(s.x);
        it.common.Y = C(s.y);
        TrackRecord r;
        r.X2 = C(e.x);
        r.Y2 = C(e.y);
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
    int64_t cx = Length(startNode, 1, "x"), cy = Length(startNode, 2, "y");
    int64_t sx = Length(endNode, 1, "x"), sy = Length(endNode, 2, "y");
    double t = sweep * std::numbers::pi / 180.0;
    double dx = double(sx - cx), dy = double(sy - cy);
    double ex = cx + dx * std::cos(t) - dy * std::sin(t);
    double ey = cy + dx * std::sin(t) + dy * std::cos(t);
    Point centre = Local(f, cx, cy), start = Local(f, sx, sy);
    Point end = f.back ? Point{ex, ey} : Point{ex, -ey};
    bool anticlockwise = f.back ? sweep > 0 : sweep < 0;
    if (std::fabs(sweep) >= 360.0) {
      end = start;
      anticlockwise = true;
    }
    return ArcItem(*layer, centre, start, end, anticlockwise, sweep, width);
  }

  // A drawing of a footprint ("line", "arc", ...) or of the board; unsupported kinds counted.
  void Drawing(const Node& n, const std::string& kind, const Frame& f, std::vector<Item>& out,
               void*) {
    if (kind == "line") {
      Item it = Line(n, f, kTrack);
      if (it.kind) out.push_back(std::move(it));
    } else if (kind == "arc") {
      Item it = ArcOf(n, f, "arc");
      if (it.kind) out.push_back(std::move(it));
    } else if (kind == "circle") {
      auto layer = ItemLayer(n, f);
      if (!layer) return;
      Point c = PointOf(Need(n, "center"), f), e = PointOf(Need(n, "end"), f);
      Item it;
      it.kind = kArc;
      it.common.Layer = *layer;
      it.common.X = C(c.x);
      it.common.Y = C(c.y);
      ArcRecord r;
      r.Radius = C(std::hypot(e.x - c.x, e.y - c.y));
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
      if (Filled(n)) {
        Item it;
        it.kind = kFill;
        it.common.Layer = *layer;
        it.common.X = C(s.x);
        it.common.Y = C(s.y);
        FillRecord r;
        r.X2 = C(e.x);
        r.Y2 = C(e.y);
        it.rec = r;
        out.push_back(std::move(it));
        if (Width(n) > 0) uncarried_.Add("outline of a filled rectangle");
        return;
      }
      // KiCad's corners: start, (end x, start y), end, (start x, end y).
      Point corners[4] = {s, {e.x, s.y}, e, {s.x, e.y}};
      for (int i = 0; i < 4; ++i) {
        Item it;
        it.kind = kTrack;
        it.common.Layer = *layer;
        it.common.X = C(corners[i].x);
        it.common.Y = C(corners[i].y);
        TrackRecord r;
        r.X2 = C(corners[(i + 1) % 4].x);
        r.Y2 = C(corners[(i + 1) % 4].y);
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

  static bool Filled(const Node& n) {
    const Node* fill = n.Find("fill");
    return fill && fill->items.size() > 1 && !fill->items[1].list && fill->items[1].text == "solid";
  }

  void TextOf(const Node& n, const Frame& f, std::vector<Item>& out) {
    bool footprintText = n.Head() == "fp_text";
    std::string text = Text(n, footprintText ? 2 : 1, "text");
    auto layer = ItemLayer(n, f);
    if (!layer) return;
    std::string layerName = kicad::NameOfLayer(*layer);
    const Node& at = Need(n, "at");
    Point p = PointOf(at, f);
    double angle = at.items.size() > 3 && !at.items[3].list && at.items[3].text != "unlocked"
                       ? Number(at, 3, "angle")
                       : 0.0;
    Item it;
    it.kind = kText;
    it.common.Layer = *layer;
    it.common.X = C(p.x);
    it.common.Y = C(p.y);
    TextRecord r;
    double local = angle - f.angle;
    r.Rotation = Normalize360(f.back ? 180.0 - local : local);
    if (text.size() > 254) uncarried_.Add("text cut to 254 characters");
    r.String.value = text.substr(0, 254);
    r.Size = 0;
    r.LineWidth = 0;
    bool mirrored = false;
    if (n.HasFlag("hide")) uncarried_.Add("hidden text");
    if (const Node* effects = n.Find("effects")) {
      if (effects->HasFlag("hide")) uncarried_.Add("hidden text");
      if (const Node* font = effects->Find("font")) {
        if (const Node* size = font->Find("size")) {
          int64_t h = Length(*size, 1, "height"), w = Length(*size, 2, "width");
          r.Size = CoordFromNm(h);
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

  Item Pad(const Node& n, const Frame& f) {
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
    it.common.X = C(p.x);
    it.common.Y = C(p.y);
    double angle = at.items.size() > 3 && !at.items[3].list && at.items[3].text != "unlocked"
                       ? Number(at, 3, "angle")
                       : 0.0;
    r.Rotation = Normalize360(f.back ? f.angle - angle : angle - f.angle);
    const Node& size = Need(n, "size");
    Coord w = CoordFromNm(Length(size, 1, "width")), h = CoordFromNm(Length(size, 2, "height"));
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
      double ratio = 0.25;
      if (const Node* rr = n.Find("roundrect_rratio")) ratio = Number(*rr, 1, "ratio");
      kicad::SetCornerRatio(ratio, r, it.common);
      if (n.Find("chamfer")) uncarried_.Add("pad chamfer");
    } else if (shape == "trapezoid") {
      s = kicad::kShapeRectangle;
      uncarried_.Add("trapezoid pad shape");
    } else if (shape == "custom") {
      s = kicad::kShapeRound;
      if (const Node* options = n.Find("options"))
        if (const Node* anchor = options->Find("anchor"))
          if (anchor->items.size() > 1 && anchor->items[1].text == "rect")
            s = kicad::kShapeRectangle;
      uncarried_.Add("custom pad shape");
    } else {
      throw Failure{n.items[3].line, "pad '" + number + "': unknown shape '" + shape + "'"};
    }
    r.TopShape = r.MidShape = r.BottomShape = s;
    r.HoleSize = 0;
    if (type == "thru_hole" || type == "np_thru_hole") {
      if (type == "np_thru_hole") flags |= kicad::kPadNonPlated;
      if (const Node* drill = n.Find("drill")) {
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
    if (type == "connect")
      flags |= kicad::kPadAperture;
    else if (type != "thru_hole" && type != "np_thru_hole" && type != "smd")
      throw Failure{n.items[2].line, "pad '" + number + "': unknown type '" + type + "'"};
    // Layers, in the footprint's own frame.
    bool top = false, bottom = false;
    int inner = 0;
    LayerId other = 0;
    if (const Node* layers = n.Find("layers")) {
      for (std::size_t i = 1; i < layers->items.size(); ++i) {
        std::string name = layers->items[i].text;
        if (f.back) name = kicad::FlippedLayerName(name, f.copperLayers);
        if (name == "*.Cu" || name == "F&B.Cu") {
          top = bottom = true;
        } else if (name == "F.Cu") {
          top = true;
        } else if (name == "B.Cu") {
          bottom = true;
        } else if (int k = kicad::LayerOfName(name).value_or(0); k >= 2 && k <= 31) {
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
          throw Failure{layers->items[i].line,
                        "pad '" + number + "': unknown layer '" + name + "'"};
        }
      }
    }
    if (other && (top || bottom || inner ||
                  (flags & (kicad::kPadTopPaste | kicad::kPadBottomPaste | kicad::kPadTopMask |
                            kicad::kPadBottomMask))))
      uncarried_.Add("further pad layer");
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
    if (n.Find("solder_mask_margin") || n.Find("solder_paste_margin") ||
        n.Find("solder_paste_margin_ratio") || n.Find("clearance") || n.Find("zone_connect") ||
        n.Find("thermal_width") || n.Find("thermal_gap"))
      uncarried_.Add("pad clearance or margin");
    it.net = NetOf(n);
    it.rec = r;
    return it;
  }

  Item Via(const Node& n) {
    Item it;
    it.kind = kVia;
    it.common.Layer = kMultiLayer;
    Point p = PointOf(Need(n, "at"), Frame{});
    it.common.X = C(p.x);
    it.common.Y = C(p.y);
    ViaRecord r;
    r.Size = CoordFromNm(Length(Need(n, "size"), 1, "size"));
    if (const Node* drill = n.Find("drill")) r.HoleSize = CoordFromNm(Length(*drill, 1, "drill"));
    if (const Node* layers = n.Find("layers")) {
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

  std::string_view text_;
  KicadUncarried& uncarried_;
  std::vector<LayerId> signalLayers_;
  std::map<LayerId, std::string> layerNames_;
  int copperLayers_ = 2;
  std::set<int> declaredNets_;
  std::vector<NetDecl> nets_;
  std::vector<Footprint> footprints_;
  std::vector<Item> board_;
};

}  // namespace

Document* ReadKicadBoard(Editor& editor, std::string_view text, const std::string& fileName,
                         std::string& error, KicadUncarried* uncarried) {
  KicadUncarried counts;
  Reader reader(text, counts);
  try {
    reader.Run();
  } catch (const Failure& f) {
    error = fileName + ":" + std::to_string(f.line) + ": " + f.message;
    return nullptr;
  }
  if (uncarried) *uncarried = counts;
  Document* document = reader.Build(editor, fileName);
  document->notCarried = counts.counts;
  return document;
}

Document* LoadKicadBoard(Editor& editor, const std::string& fileName, std::string& error,
                         KicadUncarried* uncarried) {
  // Only a regular file: a pipe would be waited on for ever, a folder read as nothing.
  std::string text;
  try {
    text = qv::platform::ReadRegularFileBytes(fileName);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return ReadKicadBoard(editor, text, fileName, error, uncarried);
}

}  // namespace gorvath
