// Reads a document of the editor's file format into the editor.
#include "host/editor/DocumentReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <vector>

#include "host/editor/DocumentFields.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/Progress.h"
#include "host/editor/ShortText.h"
#include "host/editor/ValueCodec.h"
#include "platform/Files.h"

namespace gorvath {

namespace {

// The hash of a field name, made once per field of a line and used by every record's index that
// is asked: the length and the first and last (up to) eight bytes, which tell apart names such as
// "OutputByte12" and "OutputByte13" without a pass over every byte.
inline uint64_t FieldNameHash(std::string_view name) {
  uint64_t head = 0, tail = 0;
  std::size_t n = name.size();
  std::memcpy(&head, name.data(), std::min<std::size_t>(n, 8));
  if (n > 8) std::memcpy(&tail, name.data() + n - 8, 8);
  uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
  return h ^ (h >> 29);
}

// How one field of a record is read: the parser of its type and where it lies in the record.
// Parsers go by type, so a record's fields share a handful of them.
struct FieldSlot {
  bool (*parse)(void* field, std::string_view value, std::string& error);
  std::size_t offset;
};

template <class T>
bool ParseInto(void* field, std::string_view value, std::string& error) {
  return ParseValue(value, *static_cast<T*>(field), error);
}

// Lists the field names of R in the order Fields(R*) walks them, with the slot of each.
template <class R>
struct SlotCollector {
  const R& sample;
  std::vector<std::string_view>& names;
  std::vector<FieldSlot>& slots;
  template <class T>
  void operator()(std::string_view n, T R::*m) {
    Add(n, &(sample.*m));
  }
  template <class A>
  void operator()(std::string_view n, A R::*m, std::size_t i) {
    Add(n, &(sample.*m)[i]);
  }
  template <class T>
  void Add(std::string_view n, const T* field) {
    names.push_back(n);
    auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(field) -
                                           reinterpret_cast<const char*>(&sample));
    slots.push_back({&ParseInto<T>, offset});
  }
};

// Each field name of R with the slot of its field: found through a small open hash table built
// once, rather than by comparing the name with every name of the record in turn, and read through
// its slot rather than by walking the record's fields up to it. A name the record gives twice
// stands for its first field, as a walk comparing names would find.
template <class R>
class FieldIndex {
 public:
  static const FieldIndex& Of() {
    static const FieldIndex index;
    return index;
  }
  // The slot of the field named `name` (whose FieldNameHash is `hash`); none for a name R does
  // not have.
  const FieldSlot* Find(std::string_view name, uint64_t hash) const {
    int place = Place(name, hash);
    return place < 0 ? nullptr : &fieldSlots_[static_cast<std::size_t>(place)];
  }

 private:
  FieldIndex() {
    static const R sample{};
    SlotCollector<R> collect{sample, names_, fieldSlots_};
    Fields(static_cast<R*>(nullptr), collect);
    std::size_t size = 16;
    while (size < names_.size() * 4) size *= 2;  // mostly empty: a probe rarely goes on
    slots_.assign(size, 0);
    mask_ = static_cast<uint32_t>(size - 1);
    for (std::size_t place = 0; place < names_.size(); ++place) {
      uint64_t hash = FieldNameHash(names_[place]);
      if (Place(names_[place], hash) >= 0) continue;  // the first field of a name keeps it
      uint32_t slot = static_cast<uint32_t>(hash) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = static_cast<int>(place) + 1;
    }
  }
  // The field's place in the walk of Fields(R*); -1 for a name R does not have.
  int Place(std::string_view name, uint64_t hash) const {
    for (uint32_t slot = static_cast<uint32_t>(hash) & mask_;; slot = (slot + 1) & mask_) {
      int place = slots_[slot] - 1;
      if (place < 0) return -1;
      if (SameShortText(names_[static_cast<std::size_t>(place)], name)) return place;
    }
  }
  std::vector<std::string_view> names_;
  std::vector<FieldSlot> fieldSlots_;  // by place, as names_
  std::vector<int> slots_;             // a place + 1; 0 for an empty slot
  uint32_t mask_ = 0;
};

// A record line's fields: Name=Value, the value a quoted text or a run of non-blank characters.
struct Token {
  std::string_view name, value;
};

bool Tokenize(std::string_view line, std::string_view& keyword, std::vector<Token>& tokens,
              std::string& error) {
  tokens.clear();
  std::size_t i = 0, n = line.size();
  auto skip = [&] {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skip();
  std::size_t start = i;
  while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
  keyword = line.substr(start, i - start);
  while (true) {
    skip();
    if (i >= n) return true;
    start = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    if (i >= n || line[i] != '=' || i == start) {
      error = "expected Name=Value, found '" + Echo(line.substr(start, i - start)) + "'";
      return false;
    }
    std::string_view name = line.substr(start, i - start);
    ++i;
    std::size_t vstart = i;
    if (i < n && line[i] == '"') {
      ++i;
      while (i < n && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
      if (i >= n) {
        error = "text of field " + Echo(name) + " is not closed";
        return false;
      }
      ++i;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    }
    if (i < n && line[i] != ' ' && line[i] != '\t') {
      error = "a blank must follow the value of field " + Echo(name);
      return false;
    }
    tokens.push_back({name, line.substr(vstart, i - vstart)});
  }
}

class Reader {
 public:
  Reader(Editor& editor, const std::string& fileName) : editor_(editor), fileName_(fileName) {}

  Document* Run(std::string_view text, std::string& error) {
    if (!Begin(error)) return nullptr;
    Progress progress("reading", text.size());
    std::string pending;
    bool ok = FeedLines(text, 0, pending, progress);
    if (ok && !pending.empty()) ok = ParseLine(pending);
    return End(ok, error);
  }

  // The same from a file read a chunk at a time: only the line being read is held whole.
  Document* RunFile(std::string& error) {
    std::string pending;  // the start of a line that goes on in the next chunk
    bool ok = true;
    uint64_t read = 0;
    std::unique_ptr<Progress> progress;
    try {
      qv::platform::ReadRegularFileChunks(fileName_, [&](std::string_view chunk, uint64_t size) {
        if (!doc_ && !Begin(error)) return ok = false;
        if (!progress) progress = std::make_unique<Progress>("reading", size);
        ok = FeedLines(chunk, read, pending, *progress);
        read += chunk.size();
        return ok;
      });
    } catch (const std::exception& e) {
      error = e.what();
      if (doc_) Discard();
      return nullptr;
    }
    // An empty file, or a file name refused: the document is made (or refused) now.
    if (!doc_ && !Begin(error)) return nullptr;
    if (ok && !pending.empty()) ok = ParseLine(pending);
    return End(ok, error);
  }

 private:
  // Reads the lines that end in `chunk` (which starts `offset` bytes into the text); the first of
  // them begins with `pending`, the part of a line an earlier chunk ended in, and what follows the
  // last line end becomes `pending`. False at the first line refused.
  bool FeedLines(std::string_view chunk, uint64_t offset, std::string& pending,
                 Progress& progress) {
    std::size_t pos = 0;
    for (;;) {
      progress.Update(offset + pos);
      std::size_t end = chunk.find('\n', pos);
      if (end == std::string_view::npos) {
        pending.append(chunk.substr(pos));
        return true;
      }
      bool ok;
      if (pending.empty()) {
        ok = ParseLine(chunk.substr(pos, end - pos));
      } else {
        pending.append(chunk.substr(pos, end - pos));
        ok = ParseLine(pending);
        pending.clear();
      }
      if (!ok) return false;
      pos = end + 1;
    }
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Checks the file name and makes the document the lines go into.
  bool Begin(std::string& error) {
    DocumentKind kind = KindOfFileName(fileName_);
    if (kind == DocumentKind::Unknown) {
      error = fileName_ + ": not a document file name (expected .PcbDoc or .PcbLib)";
      return false;
    }
    doc_ = &editor_.CreateDocument(fileName_, kind == DocumentKind::Library);
    return true;
  }

  // Ends the reading: the document when every line was read, else nothing left behind and `error`
  // saying where and what.
  Document* End(bool ok, std::string& error) {
    if (ok && !header_) ok = ParseLine({});  // an empty file still has its first line to check
    if (ok) ok = Finish();
    if (!ok) {
      error = fileName_ + ":" + std::to_string(line_) + ": " + error_;
      Discard();
      return nullptr;
    }
    doc_->UpdateLayerStack();
    auto footprints = doc_->Footprints();
    doc_->SetCurrentFootprint(footprints.empty() ? nullptr : footprints.front());
    doc_->changes = 0;
    return doc_;
  }

  void Discard() {
    editor_.CloseDocument(*doc_);
    for (gorvath::Object* o : loose_) editor_.Destroy(*o);
    loose_.clear();
    doc_ = nullptr;
  }

  // One line of the file, without its line end.
  bool ParseLine(std::string_view line) {
    ++line_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header_) {
      if (!Header(line)) return false;
      header_ = true;
      return true;
    }
    // A line whose first non-blank character is "#" is a comment, whatever follows.
    if (std::size_t first = line.find_first_not_of(" \t");
        first == std::string_view::npos || line[first] == '#')
      return true;
    std::string_view keyword;
    if (!Tokenize(line, keyword, tokens_, error_)) return false;
    if (keyword.empty()) return true;
    return Line(keyword, tokens_);
  }

  // After the last line.
  bool Finish() {
    if (component_) {
      line_ = componentLine_;
      return Fail("component is not closed by 'end'");
    }
    return CheckStack();
  }

  bool Header(std::string_view line) {
    std::string expected = std::string(kFormatName) + " " + std::to_string(kFormatVersion) +
                           (doc_->IsLibrary() ? " library" : " board");
    if (line.substr(0, kFormatName.size() + 1) != std::string(kFormatName) + " ")
      return Fail("not a document of this editor (the first line must be '" + expected + "')");
    std::string_view rest = line.substr(kFormatName.size() + 1);
    int version = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
    if (ec != std::errc()) return Fail("the first line must be '" + expected + "'");
    if (version > kFormatVersion || version < 1)
      return Fail("format version " + std::to_string(version) + " is not supported (this " +
                  "editor reads version " + std::to_string(kFormatVersion) + ")");
    std::string_view kind(p, rest.data() + rest.size() - p);
    std::string_view want = doc_->IsLibrary() ? " library" : " board";
    if (kind != want)
      return Fail("the document kind '" + Echo(kind.empty() ? kind : kind.substr(1)) +
                  "' does not match the file name, which asks for '" + std::string(want.substr(1)) +
                  "'");
    return true;
  }

  template <class R>
  bool Apply(R& rec, const Token& t, uint64_t hash, bool& found) {
    const FieldSlot* slot = FieldIndex<R>::Of().Find(t.name, hash);
    found = slot != nullptr;
    if (!found) return true;
    bool ok = slot->parse(reinterpret_cast<char*>(&rec) + slot->offset, t.value, error_);
    if (!ok) error_ = "field " + Echo(t.name) + ": " + error_;
    return ok;
  }

  // Applies every token to the first record that knows it; `extra` handles the others.
  template <class... R>
  bool ApplyAll(std::string_view keyword, const std::vector<Token>& tokens, auto&& extra,
                R&... recs) {
    for (const Token& t : tokens) {
      bool found = false;
      bool ok = true;
      [[maybe_unused]] uint64_t hash = FieldNameHash(t.name);
      ((found || (ok = ok && Apply(recs, t, hash, found))), ...);
      if (!ok) return false;
      if (found) continue;
      if (!extra(t)) {
        if (error_.empty())
          error_ = "unknown field " + Echo(t.name) + " for '" + std::string(keyword) + "'";
        return false;
      }
    }
    return true;
  }

  static constexpr auto kNoExtra = [](const Token&) { return false; };

  bool Id(const std::vector<Token>& tokens, int limit, int& id) {
    if (tokens.empty() || tokens.front().name != "Id") return Fail("the first field must be Id");
    if (!ParseValue(tokens.front().value, id, error_)) return false;
    if (id < 1 || id >= limit)
      return Fail("Id " + std::to_string(id) + " is out of range (1 to " +
                  std::to_string(limit - 1) + ")");
    return true;
  }

  template <class R, std::size_t N>
  bool IndexedLine(std::string_view keyword, const std::vector<Token>& tokens,
                   std::array<R, N>& entries) {
    int id = 0;
    if (!Id(tokens, static_cast<int>(entries.size()), id)) return false;
    std::vector<Token> rest(tokens.begin() + 1, tokens.end());
    return ApplyAll(keyword, rest, kNoExtra, entries[id]);
  }

  bool ValidLayer(LayerId layer, std::string_view what) {
    if (layer <= kLastLayer) return true;
    return Fail(std::string(what) + " " + std::to_string(layer) + " is not a layer (0 to 82)");
  }

  bool Line(std::string_view keyword, const std::vector<Token>& tokens) {
    BoardRecord& b = doc_->board;
    error_.clear();
    if (keyword == "board") return ApplyAll(keyword, tokens, kNoExtra, b.Main);
    if (keyword == "layer") {
      int id = 0;
      if (!Id(tokens, kLayerCount, id)) return false;
      layerLines_[id] = line_;
      std::vector<Token> rest(tokens.begin() + 1, tokens.end());
      return ApplyAll(keyword, rest, kNoExtra, b.Layers[id]);
    }
    if (keyword == "grids") return ApplyAll(keyword, tokens, kNoExtra, b.Grids);
    if (keyword == "output") return ApplyAll(keyword, tokens, kNoExtra, b.Output);
    if (keyword == "plot") return IndexedLine(keyword, tokens, b.Plot);
    if (keyword == "gerber") return ApplyAll(keyword, tokens, kNoExtra, b.Gerber);
    if (keyword == "printer") return ApplyAll(keyword, tokens, kNoExtra, b.Printer);
    if (keyword == "pen") return IndexedLine(keyword, tokens, b.Pens);
    if (keyword == "composite") return IndexedLine(keyword, tokens, b.Composites);
    if (keyword == "placer") return ApplyAll(keyword, tokens, kNoExtra, b.Placer);
    if (keyword == "eco") return ApplyAll(keyword, tokens, kNoExtra, b.Eco);
    if (keyword == "topdielectric") return ApplyAll(keyword, tokens, kNoExtra, b.TopDielectric);
    if (keyword == "bottomdielectric")
      return ApplyAll(keyword, tokens, kNoExtra, b.BottomDielectric);
    if (keyword == "layerpairs" || keyword == "layerpair") {
      if (!pairsGiven_) b.LayerPairs.clear();
      pairsGiven_ = true;
      if (keyword == "layerpairs") return ApplyAll(keyword, tokens, kNoExtra);
      LayerPairRecord p;
      if (!ApplyAll(keyword, tokens, kNoExtra, p)) return false;
      if (!ValidLayer(p.Layer1, "Layer1") || !ValidLayer(p.Layer2, "Layer2")) return false;
      b.LayerPairs.push_back(p);
      return true;
    }
    if (keyword == "end") {
      if (!component_) return Fail("'end' without a component");
      if (!ResolveTexts()) return false;
      component_ = nullptr;
      lastPad_ = nullptr;  // a pad's layers follow it inside its component
      return ApplyAll(keyword, tokens, kNoExtra);
    }
    if (keyword == "padlayer") {
      if (!lastPad_) return Fail("'padlayer' must follow a pad");
      PadLayer e;
      if (!ApplyAll(keyword, tokens, kNoExtra, e) || !ValidLayer(e.Layer, "Layer")) return false;
      auto& stack = lastPad_->rec.Stack;
      if (!stack.empty() && stack.back().Layer >= e.Layer)
        return Fail("pad layers must be given in increasing layer order, once each");
      stack.push_back(e);
      return true;
    }
    if (keyword == "reference") {
      if (!lastDimension_) return Fail("'reference' must follow a dimension");
      std::array<int32_t, 4> r{};
      for (const Token& t : tokens) {
        int i = t.name.size() == 6 && t.name.substr(0, 5) == "Value" ? t.name[5] - '1' : -1;
        if (i < 0 || i > 3) return Fail("unknown field " + Echo(t.name) + " for 'reference'");
        if (!ParseValue(t.value, r[i], error_)) return false;
      }
      if (lastDimension_->rec.References.size() >= 200)
        return Fail("a dimension holds at most 200 references");
      lastDimension_->rec.References.push_back(r);
      return true;
    }
    if (keyword == "member") {
      if (!lastClass_) return Fail("'member' must follow a class");
      Text255 name;
      if (tokens.size() != 1 || tokens[0].name != "Name")
        return Fail("'member' takes one field, Name");
      if (!ParseValue(tokens[0].value, name, error_)) return false;
      lastClass_->rec.Members.push_back(name.value);
      return true;
    }
    return ObjectLine(keyword, tokens);
  }

  template <class T>
  static auto& Rec(gorvath::Object* o) {
    return static_cast<T*>(o)->rec;
  }

  bool ObjectLine(std::string_view keyword, const std::vector<Token>& tokens) {
    ObjectId kind = 0;
    for (int k = 1; k <= kMaxKind && !kind; ++k)
      if (IsKnownKind(static_cast<ObjectId>(k)) && KindKeyword(static_cast<ObjectId>(k)) == keyword)
        kind = static_cast<ObjectId>(k);
    if (!kind) return Fail("unknown keyword '" + Echo(keyword) + "'");
    if (kind == kComponent && component_) return Fail("a component cannot hold a component");
    if (component_ && !IsPrimitiveKind(kind))
      return Fail("a component holds only arcs, pads, vias, tracks, texts and fills");
    if (!component_ && doc_->IsLibrary() && IsPrimitiveKind(kind))
      return Fail("'" + std::string(keyword) +
                  "' outside a component: a library holds its primitives inside its footprints");
    gorvath::Object* o = editor_.CreateObject(kind);
    loose_.push_back(o);
    nameText_ = commentText_ = 0;
    auto extra = [&](const Token& t) {
      if (t.name == "Net" && kind != kNet && kind != kComponent && kind != kClass &&
          kind != kRule) {
        int n = 0;
        if (!ParseValue(t.value, n, error_)) return false;
        if (n < 1 || n > static_cast<int>(nets_.size())) {
          error_ = "Net=" + std::to_string(n) + " names no net declared before";
          return false;
        }
        o->net = nets_[n - 1];
        return true;
      }
      if (kind == kComponent && (t.name == "NameText" || t.name == "CommentText")) {
        int n = 0;
        if (!ParseValue(t.value, n, error_) || n < 1) {
          if (error_.empty()) error_ = Echo(t.name) + " must be 1 or more";
          return false;
        }
        (t.name == "NameText" ? nameText_ : commentText_) = n;
        return true;
      }
      return false;
    };
    bool ok = true;
    switch (kind) {
      case kArc:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<ArcObject>(o));
        break;
      case kPad:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<PadObject>(o));
        break;
      case kVia:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<ViaObject>(o)) &&
             ValidLayer(Rec<ViaObject>(o).LowLayer, "LowLayer") &&
             ValidLayer(Rec<ViaObject>(o).HighLayer, "HighLayer");
        break;
      case kTrack:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<TrackObject>(o));
        break;
      case kText:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<TextObject>(o));
        break;
      case kFill:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<FillObject>(o));
        break;
      case kFromTo:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<FromToObject>(o)) &&
             ValidLayer(Rec<FromToObject>(o).FromLayer, "FromLayer") &&
             ValidLayer(Rec<FromToObject>(o).ToLayer, "ToLayer");
        break;
      case kNet:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<NetObject>(o));
        break;
      case kComponent:
        ok = ApplyAll(keyword, tokens, extra, o->common, static_cast<ComponentObject*>(o)->rec);
        break;
      case kPolygon:
      case kBoardOutline:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<PolygonObject>(o));
        break;
      case kDimension:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<DimensionObject>(o));
        break;
      case kCoordinate:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<CoordinateObject>(o));
        break;
      case kClass:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<ClassObject>(o));
        break;
      case kRule:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<RuleObject>(o));
        break;
      case kManualFromTo:
        ok = ApplyAll(keyword, tokens, extra, o->common, Rec<ManualFromToObject>(o));
        break;
      default:
        break;
    }
    if (!ok || !ValidLayer(o->common.Layer, "Layer")) return false;
    loose_.pop_back();
    lastPad_ = kind == kPad ? static_cast<PadObject*>(o) : nullptr;
    lastDimension_ = kind == kDimension ? static_cast<DimensionObject*>(o) : nullptr;
    lastClass_ = kind == kClass ? static_cast<ClassObject*>(o) : nullptr;
    if (kind == kNet) nets_.push_back(o->handle);
    if (component_) {
      // Values inside a component are in its own frame already: file them directly.
      o->owner = component_;
      o->document = doc_;
      component_->primitives[kind].push_back(o);
      doc_->List(*o);
      return true;
    }
    doc_->Add(*o);
    if (kind == kComponent) {
      component_ = static_cast<ComponentObject*>(o);
      componentLine_ = line_;
      componentNameText_ = nameText_;
      componentCommentText_ = commentText_;
    }
    return true;
  }

  // Links a closed component's designator and comment to its texts and files its primitives.
  bool ResolveTexts() {
    const auto& texts = component_->primitives[kText];
    auto resolve = [&](int n, ObjectHandle& target, std::string_view what) {
      if (n == 0) return true;
      if (n > static_cast<int>(texts.size())) {
        line_ = componentLine_;
        return Fail(std::string(what) + "=" + std::to_string(n) + " but the component holds " +
                    std::to_string(texts.size()) + " texts");
      }
      target = texts[n - 1]->handle;
      return true;
    };
    if (!resolve(componentNameText_, component_->nameText, "NameText") ||
        !resolve(componentCommentText_, component_->commentText, "CommentText"))
      return false;
    // A component read whole takes no more room than its primitives need.
    for (auto& list : component_->primitives) list.shrink_to_fit();
    return true;
  }

  bool CheckStack() {
    const auto& layers = doc_->board.Layers;
    for (int id = 1; id < kLayerCount; ++id) {
      const LayerRecord& l = layers[id];
      line_ = layerLines_[id] ? layerLines_[id] : 1;
      if (l.NextLayer > kLastLayer || l.PreviousLayer > kLastLayer)
        return Fail("layer " + std::to_string(id) + " links to a layer beyond 82");
      if (l.NextLayer && layers[l.NextLayer].PreviousLayer != id)
        return Fail("layer stack broken: layer " + std::to_string(id) + " is followed by " +
                    std::to_string(l.NextLayer) + ", whose PreviousLayer is " +
                    std::to_string(layers[l.NextLayer].PreviousLayer));
      if (l.PreviousLayer && layers[l.PreviousLayer].NextLayer != id)
        return Fail("layer stack broken: layer " + std::to_string(id) + " follows " +
                    std::to_string(l.PreviousLayer) + ", whose NextLayer is " +
                    std::to_string(layers[l.PreviousLayer].NextLayer));
    }
    return true;
  }

  Editor& editor_;
  const std::string& fileName_;
  Document* doc_ = nullptr;
  std::string error_;
  int line_ = 0;
  bool header_ = false;
  std::vector<Token> tokens_;
  std::array<int, kLayerCount> layerLines_{};
  bool pairsGiven_ = false;
  std::vector<ObjectHandle> nets_;
  std::vector<gorvath::Object*> loose_;  // made but not yet filed, destroyed on error
  ComponentObject* component_ = nullptr;
  int componentLine_ = 0;
  int nameText_ = 0, commentText_ = 0;
  int componentNameText_ = 0, componentCommentText_ = 0;
  PadObject* lastPad_ = nullptr;
  DimensionObject* lastDimension_ = nullptr;
  ClassObject* lastClass_ = nullptr;
};

}  // namespace

Document* ReadDocument(Editor& editor, std::string_view text, const std::string& fileName,
                       std::string& error) {
  return Reader(editor, fileName).Run(text, error);
}

Document* ReadDocumentFile(Editor& editor, const std::string& fileName, std::string& error) {
  return Reader(editor, fileName).RunFile(error);
}

}  // namespace gorvath
