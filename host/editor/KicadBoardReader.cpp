// KiCad boards read into the editor's board: the layer stack, the nets, the footprints and the
// board's own items.
#include "host/editor/KicadBoardReader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "host/editor/KicadItems.h"
#include "host/editor/KicadValues.h"
#include "host/editor/Progress.h"
#include "host/editor/Sexpr.h"
#include "platform/Files.h"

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

// Reads the board an item of the top list at a time, as the s-expression reader hands each one
// on. The checks come in the order of a reader that had the whole tree: the file's kind, then its
// format version, then the layer list, then every item in turn; items that come before the
// version or the layer list (none do in the files KiCad writes) wait for them. A fault found in an
// item is kept and told only when the rest of the text has been checked, so that a fault of the
// text itself, wherever it lies, is what a bad file is refused for.
class Reader : public sexpr::StreamParser::Handler {
 public:
  Reader(Editor& editor, const std::string& fileName, KicadUncarried& uncarried)
      : editor_(editor), doc_(&editor.CreateDocument(fileName, false)), uncarried_(uncarried) {}
  ~Reader() override { Abandon(); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Ends every object made and the document: nothing is left of a refused file.
  void Abandon() {
    if (!doc_) return;
    for (Object* o : made_) editor_.Destroy(*o);
    made_.clear();
    editor_.CloseDocument(*doc_);
    doc_ = nullptr;
  }

  // False once the text itself is found wrong: the rest need not be read.
  bool Feed(std::string_view piece) { return parser_.Feed(piece); }

  // Ends the text; throws the first fault found.
  void Finish() {
    if (!parser_.Finish()) throw Failure{parser_.Error().line, parser_.Error().message};
    if (failure_) throw *failure_;
    if (!headSeen_) Head(Node{});  // "()": a list without a keyword
    if (!versionSeen_) throw Failure{rootLine_, "the board names no format version"};
    if (!layersSeen_) TakeWaiting(nullptr);
  }

  void Open(int line) override { rootLine_ = line; }

  void Next(Node&& n) override {
    try {
      Take(std::move(n));
    } catch (const Failure& f) {
      failure_ = f;
      waiting_.clear();
      parser_.StopBuilding();
    }
  }

  // The board, whole: the layer stack, then the nets, the footprints and the board's own items
  // onto it in that order.
  Document& Build() {
    Document& doc = *doc_;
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

    for (Object* o : made_) doc.Add(*o);
    made_.clear();  // the document's now
    for (const Item& it : board_) doc.Add(*Make(it));
    doc.changes = 0;
    doc_ = nullptr;
    return doc;
  }

 private:
  void Head(const Node& first) {
    headSeen_ = true;
    std::string_view head = first.list ? std::string_view() : std::string_view(first.text);
    if (head != "kicad_pcb")
      throw Failure{rootLine_, "not a KiCad board: the file starts with '(" + std::string(head) +
                                   "' instead of '(kicad_pcb'"};
  }

  void Version(const Node& version) {
    versionSeen_ = true;
    int v = static_cast<int>(Integer(version, 1, "version"));
    if (v > kKicadNewestVersion || v < kKicadOldestVersion)
      throw Failure{version.line, "format version " + std::to_string(v) + " is " +
                                      (v > kKicadNewestVersion ? "newer" : "older") +
                                      " than this reader knows (it reads " +
                                      std::to_string(kKicadOldestVersion) + " to " +
                                      std::to_string(kKicadNewestVersion) + ")"};
  }

  void Take(Node&& n) {
    if (!headSeen_) return Head(n);  // the keyword is not an item of the board
    if (!versionSeen_ || !layersSeen_) {
      // Only the first version and the first layer list count; later ones are settings.
      bool version = !versionSeen_ && n.list && n.Head() == "version";
      bool layers = !layersSeen_ && !layersWaiting_ && n.list && n.Head() == "layers";
      if (version) Version(n);
      waiting_.push_back(std::move(n));
      if (layers) layersWaiting_ = waiting_.size();
      if (!versionSeen_ || !layersWaiting_) return;
      TakeWaiting(&waiting_[layersWaiting_ - 1]);
      return;
    }
    Convert(n);
  }

  // The layer list (none when the board has none) and then the items that waited for it.
  void TakeWaiting(const Node* layers) {
    layersSeen_ = true;
    if (layers) Layers(*layers);
    std::vector<Node> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Node& n : waiting) Convert(n);
  }

  void Convert(const Node& n) {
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
    } else if (head == "gr_line" || head == "gr_arc" || head == "gr_circle" || head == "gr_rect" ||
               head == "gr_text" || head == "gr_poly" || head == "gr_curve") {
      items_.Drawing(n, std::string(head.substr(3)), Frame{}, board_);
    } else if (head == "zone") {
      uncarried_.Add("zone");
    } else if (head == "dimension") {
      uncarried_.Add("dimension");
    } else if (head == "target") {
      uncarried_.Add("target");
    } else if (!IsSetting(head)) {
      uncarried_.Add("board item '" + std::string(head) + "'");
    }
  }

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
    if (number == 0 && name.empty()) return;  // KiCad's "no net"
    Object* net = editor_.CreateObject(kNet);
    static_cast<NetObject*>(net)->rec.Name.value = name.substr(0, 255);
    made_.push_back(net);
    nets_[number] = net->handle;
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
    MakeFootprint(fp);
  }

  Object* Make(const Item& it) {
    Object* o = editor_.CreateObject(it.kind);
    o->common = it.common;
    std::visit(
        [&](const auto& r) {
          using R = std::decay_t<decltype(r)>;
          static_cast<RecordObject<R>*>(o)->rec = r;
        },
        it.rec);
    if (auto n = nets_.find(it.net); n != nets_.end()) o->net = n->second;
    return o;
  }

  // A footprint's objects are made as soon as it has been read whole, so that only the editor's
  // objects are held, never a second copy of the board; they go onto the board at the end.
  void MakeFootprint(const Footprint& f) {
    auto* c = static_cast<ComponentObject*>(editor_.CreateObject(kComponent));
    made_.push_back(c);
    c->common = f.common;
    c->rec = f.rec;
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      Object* o = Make(f.items[i]);
      o->owner = c;
      c->primitives[o->kind].push_back(o);
      if (static_cast<int>(i) == f.reference) c->nameText = o->handle;
      if (static_cast<int>(i) == f.value) c->commentText = o->handle;
    }
  }

  static bool IsSetting(std::string_view head) {
    static constexpr std::string_view settings[] = {
        "version",     "host",   "generator", "general",   "paper",    "page",
        "title_block", "layers", "setup",     "net_class", "property", "group"};
    return std::find(std::begin(settings), std::end(settings), head) != std::end(settings);
  }

  Editor& editor_;
  Document* doc_;  // none once built or abandoned
  KicadUncarried& uncarried_;
  sexpr::StreamParser parser_{*this};
  int rootLine_ = 0;
  bool headSeen_ = false, versionSeen_ = false, layersSeen_ = false;
  std::vector<Node> waiting_;       // items that came before the version or the layer list
  std::size_t layersWaiting_ = 0;   // 1 + the layer list's place among them; 0 none yet
  std::optional<Failure> failure_;  // the first fault found in an item
  std::vector<LayerId> signalLayers_;
  std::map<LayerId, std::string> layerNames_;
  int copperLayers_ = 2;
  std::set<int> declaredNets_;
  ItemReader items_{uncarried_, declaredNets_};
  std::map<int, ObjectHandle> nets_;  // KiCad's net numbers
  std::vector<Object*> made_;         // the nets and footprints made, not yet on the board
  std::vector<Item> board_;  // the board's own items, made at the end, after the footprints
};

}  // namespace
}  // namespace kicad::read

struct KicadBoardInput::State {
  State(Editor& e, std::string name, uint64_t size)
      : editor(e), fileName(std::move(name)), progress(std::in_place, "reading", size) {}
  Editor& editor;
  std::string fileName;
  KicadUncarried counts;
  kicad::read::Reader reader{editor, fileName, counts};
  std::optional<Progress> progress;
  uint64_t read = 0;
  bool failed = false;  // the text itself is wrong
};

KicadBoardInput::KicadBoardInput(Editor& editor, std::string fileName, uint64_t size)
    : state_(std::make_unique<State>(editor, std::move(fileName), size)) {}

KicadBoardInput::~KicadBoardInput() = default;

bool KicadBoardInput::Feed(std::string_view piece) {
  if (state_->failed) return false;
  state_->progress->Update(state_->read);
  state_->read += piece.size();
  if (!state_->reader.Feed(piece)) state_->failed = true;
  return !state_->failed;
}

Document* KicadBoardInput::Finish(std::string& error, KicadUncarried* uncarried) {
  State& s = *state_;
  try {
    s.reader.Finish();
  } catch (const kicad::read::Failure& f) {
    s.reader.Abandon();
    s.progress.reset();
    error = s.fileName + ":" + std::to_string(f.line) + ": " + f.message;
    return nullptr;
  }
  s.progress.reset();
  if (uncarried) *uncarried = s.counts;
  Document& document = s.reader.Build();
  document.notCarried = s.counts.counts;
  return &document;
}

Document* ReadKicadBoard(Editor& editor, std::string_view text, const std::string& fileName,
                         std::string& error, KicadUncarried* uncarried) {
  KicadBoardInput input(editor, fileName, text.size());
  // In pieces, so that progress is told as the text is read.
  constexpr std::size_t kPiece = 1 << 16;
  for (std::size_t at = 0; at < text.size(); at += kPiece)
    if (!input.Feed(text.substr(at, kPiece))) break;
  return input.Finish(error, uncarried);
}

Document* LoadKicadBoard(Editor& editor, const std::string& fileName, std::string& error,
                         KicadUncarried* uncarried) {
  std::optional<KicadBoardInput> input;
  try {
    qv::platform::ReadRegularFileChunks(fileName, [&](std::string_view chunk, uint64_t size) {
      if (!input) input.emplace(editor, fileName, size);
      return input->Feed(chunk);
    });
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  if (!input) input.emplace(editor, fileName, 0);  // an empty file
  return input->Finish(error, uncarried);
}

}  // namespace gorvath
