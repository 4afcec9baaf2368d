// KiCad boards read into the editor's board: the layer stack, the nets, the footprints and the
// board's own items.
#include "host/editor/KicadBoardReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "host/editor/DocumentFiles.h"
#include "host/editor/KicadItems.h"
#include "host/editor/KicadValues.h"
#include "host/editor/Progress.h"
#include "host/editor/Sexpr.h"

namespace gorvath {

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

namespace kicad::read {
namespace {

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
        Item it = items_.Line(n, Frame{}, kTrack);
        it.net = items_.NetOf(n);
        if (it.kind) board_.push_back(std::move(it));
      } else if (head == "arc") {
        Item it = items_.ArcOf(n, Frame{});
        it.net = items_.NetOf(n);
        if (it.kind) board_.push_back(std::move(it));
      } else if (head == "via") {
        board_.push_back(items_.Via(n));
      } else if (head == "gr_line" || head == "gr_arc" || head == "gr_circle" ||
                 head == "gr_rect" || head == "gr_text" || head == "gr_poly" ||
                 head == "gr_curve") {
        items_.Drawing(n, std::string(head.substr(3)), Frame{}, board_);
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
        fp.items.push_back(items_.Pad(c, f));
      } else if (head == "fp_text") {
        std::string role = Text(c, 1, "text kind");
        std::size_t before = fp.items.size();
        items_.Drawing(c, "text", f, fp.items);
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
        items_.Drawing(c, std::string(head.substr(3)), f, fp.items);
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

  static bool IsSetting(std::string_view head) {
    static constexpr std::string_view settings[] = {
        "version",     "host",   "generator", "general",   "paper",    "page",
        "title_block", "layers", "setup",     "net_class", "property", "group"};
    return std::find(std::begin(settings), std::end(settings), head) != std::end(settings);
  }

  std::string_view text_;
  KicadUncarried& uncarried_;
  std::vector<LayerId> signalLayers_;
  std::map<LayerId, std::string> layerNames_;
  int copperLayers_ = 2;
  std::set<int> declaredNets_;
  ItemReader items_{uncarried_, declaredNets_};
  std::vector<NetDecl> nets_;
  std::vector<Footprint> footprints_;
  std::vector<Item> board_;
};

}  // namespace
}  // namespace kicad::read

Document* ReadKicadBoard(Editor& editor, std::string_view text, const std::string& fileName,
                         std::string& error, KicadUncarried* uncarried) {
  KicadUncarried counts;
  kicad::read::Reader reader(text, counts);
  try {
    reader.Run();
  } catch (const kicad::read::Failure& f) {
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
  std::string text;
  if (!ReadTextFile(fileName, text, error)) return nullptr;
  return ReadKicadBoard(editor, text, fileName, error, uncarried);
}

}  // namespace gorvath
