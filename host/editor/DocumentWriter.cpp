// Writes a document in the editor's file format.
#include "host/editor/DocumentWriter.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "host/editor/DocumentFields.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/ValueCodec.h"

namespace gorvath {

namespace {

// Writes the fields of `rec` that differ from `def`.
template <class R>
struct FieldWriter {
  // The record being written; each field is read from it and compared with the same field of
  // `def`.
  const R& rec;
  const R& def;
  std::string& out;
  // Called by Fields once for each plain member: `m` names the member, so rec.*m and def.*m are
  // the same field of both records.
  template <class T>
  void operator()(std::string_view name, T R::*m) {
    Put(name, rec.*m, def.*m);
  }
  // Called by Fields once for each element of an array member. The element goes out under the name
  // Fields passes for index `i`, so the per-element naming lives in Fields, not here.
  template <class A>
  void operator()(std::string_view name, A R::*m, std::size_t i) {
    Put(name, (rec.*m)[i], (def.*m)[i]);
  }
  template <class T>
  void Put(std::string_view name, const T& v, const T& d) {
    // A field equal to its default writes nothing. A record wholly at its defaults therefore
    // yields an empty string, which Line, Indexed and Board use to drop the whole line.
    if (SameValue(v, d)) return;
    // Each field goes out as " name=value" with its leading space. A keyword followed at once by
    // the fields is then a complete line, and the fields can be appended straight after other
    // fields.
    out += ' ';
    out += name;
    out += '=';
    PutValue(out, v);
  }
};

// Fields gets a null R* only so that overload resolution picks R's field list. Every value is read
// through `rec` and `def` in the writer, never through that pointer.
template <class R>
void WriteFields(std::string& out, const R& rec, const R& def) {
  FieldWriter<R> w{rec, def, out};
  Fields(static_cast<R*>(nullptr), w);
}

// The common fields are compared with a default that depends on the kind. Pads and vias default to
// kMultiLayer, nets, classes, rules and both from-to kinds to kNoLayer, and every other kind to
// CommonRecord's own default. Layer is therefore written only when it differs from what that kind
// normally has.
CommonRecord DefaultCommon(ObjectId kind) {
  CommonRecord c;
  if (kind == kPad || kind == kVia) c.Layer = kMultiLayer;
  if (kind == kNet || kind == kClass || kind == kRule || kind == kManualFromTo || kind == kFromTo)
    c.Layer = kNoLayer;
  return c;
}

// Builds the text in out_. With a sink, Pass hands the text over and clears it between objects, so
// memory stays near one piece. Without a sink everything stays in out_, and Run returns it whole.
class Writer {
 public:
  explicit Writer(const Document& doc, const std::function<void(std::string_view)>* put = nullptr)
      : doc_(doc), put_(put) {}

  // The header line comes first, then the board's sub-records, then every net, then every other
  // object.
  std::string Run() {
    out_ += kFormatName;
    out_ += ' ';
    out_ += std::to_string(kFormatVersion);
    out_ += doc_.IsLibrary() ? " library\n" : " board\n";
    Board();
    // Nets are numbered 1, 2, ... in document order before anything is written, so an object can
    // name its net by position. With nets A then B, a track on B writes Net=2.
    int ordinal = 0;
    for (const gorvath::Object* o : doc_.Objects())
      if (o->kind == kNet) netOrdinals_[o->handle] = ++ordinal;
    // Nets are written in the same order they were numbered in, so the n-th net line is net n.
    // Pass runs only between objects, so every piece handed over ends on a whole line.
    for (const gorvath::Object* o : doc_.Objects())
      if (o->kind == kNet) WriteObject(*o, ""), Pass(kPiece);
    for (const gorvath::Object* o : doc_.Objects())
      if (o->kind != kNet) WriteObject(*o, ""), Pass(kPiece);
    // Hands over whatever is left. With a sink, out_ is then empty and the returned string is
    // empty. Without a sink, the returned string is the whole text.
    Pass(0);
    return std::move(out_);
  }

 private:
  template <class R>
  void Line(std::string_view keyword, const R& rec, const R& def, std::string_view lead = {}) {
    std::string fields;
    WriteFields(fields, rec, def);
    if (fields.empty()) return;  // a sub-record at its defaults is left out
    out_ += keyword;
    out_ += lead;
    out_ += fields;
    out_ += '\n';
  }

  void Board() {
    const BoardRecord& b = doc_.board;
    // Built once, on the first call, and used as the default for every board sub-record except
    // layers and the indexed lists.
    static const BoardRecord def = DefaultBoardRecord();
    Line("board", b.Main, def.Main);
    // Layer 0 is never written. Each other layer is compared with its own default from
    // DefaultLayerRecord, because that default depends on the id. A layer at its default writes no
    // line.
    for (int id = 1; id < kLayerCount; ++id) {
      LayerRecord d = DefaultLayerRecord(static_cast<LayerId>(id));
      std::string fields;
      WriteFields(fields, b.Layers[id], d);
      if (fields.empty()) continue;
      out_ += "layer Id=" + std::to_string(id) + fields + '\n';
    }
    Line("grids", b.Grids, def.Grids);
    Line("output", b.Output, def.Output);
    Indexed("plot", b.Plot, PlotRecord{});
    Line("gerber", b.Gerber, def.Gerber);
    Line("printer", b.Printer, def.Printer);
    Indexed("pen", b.Pens, PenRecord{});
    Indexed("composite", b.Composites, CompositeRecord{});
    Line("placer", b.Placer, def.Placer);
    Line("eco", b.Eco, def.Eco);
    // The layer pairs are written all or nothing. If the list differs from the default list in any
    // way, a "layerpairs" line is followed by every pair. A pair with all fields at their defaults
    // still writes a bare "layerpair", so the list's length is kept.
    if (b.LayerPairs != def.LayerPairs) {
      out_ += "layerpairs\n";
      for (const LayerPairRecord& p : b.LayerPairs) {
        out_ += "layerpair";
        WriteFields(out_, p, LayerPairRecord{});
        out_ += '\n';
      }
    }
    Line("topdielectric", b.TopDielectric, def.TopDielectric);
    Line("bottomdielectric", b.BottomDielectric, def.BottomDielectric);
  }

  template <class R, std::size_t N>
  void Indexed(std::string_view keyword, const std::array<R, N>& entries, const R& def) {
    for (std::size_t id = 1; id < entries.size(); ++id) {
      std::string fields;
      WriteFields(fields, entries[id], def);
      if (fields.empty()) continue;
      out_ += keyword;
      out_ += " Id=" + std::to_string(id) + fields + '\n';
    }
  }

  void Net(const gorvath::Object& o) {
    // Handle 0 means no net. A net handle that Run did not number, because it is not among this
    // document's nets, writes no Net field.
    if (!o.net) return;
    auto it = netOrdinals_.find(o.net);
    if (it != netOrdinals_.end()) out_ += " Net=" + std::to_string(it->second);
  }

  template <class R>
  void Record(const gorvath::Object& o, const R& rec, std::string_view indent) {
    out_ += indent;
    out_ += KindKeyword(o.kind);
    WriteFields(out_, o.common, DefaultCommon(o.kind));
    WriteFields(out_, rec, R{});
    Net(o);
  }

  void WriteObject(const gorvath::Object& o, std::string_view indent) {
    // `indent` is two spaces for the primitives of a component and empty otherwise. A kind not
    // listed writes nothing, not even a newline.
    switch (o.kind) {
      case kArc:
        Record(o, static_cast<const ArcObject&>(o).rec, indent);
        break;
      case kPad: {
        const auto& pad = static_cast<const PadObject&>(o);
        Record(o, pad.rec, indent);
        // Each entry of the pad's layer stack gets its own "padlayer" line after the pad's line.
        // Its fields are compared with a default-constructed PadLayer.
        for (const PadLayer& e : pad.rec.Stack) {
          out_ += '\n';
          out_ += indent;
          out_ += "padlayer";
          WriteFields(out_, e, PadLayer{});
        }
        break;
      }
      case kVia:
        Record(o, static_cast<const ViaObject&>(o).rec, indent);
        break;
      case kTrack:
        Record(o, static_cast<const TrackObject&>(o).rec, indent);
        break;
      case kText:
        Record(o, static_cast<const TextObject&>(o).rec, indent);
        break;
      case kFill:
        Record(o, static_cast<const FillObject&>(o).rec, indent);
        break;
      case kFromTo:
        Record(o, static_cast<const FromToObject&>(o).rec, indent);
        break;
      case kNet:
        Record(o, static_cast<const NetObject&>(o).rec, indent);
        break;
      case kPolygon:
      case kBoardOutline:
        Record(o, static_cast<const PolygonObject&>(o).rec, indent);
        break;
      case kCoordinate:
        Record(o, static_cast<const CoordinateObject&>(o).rec, indent);
        break;
      case kManualFromTo:
        Record(o, static_cast<const ManualFromToObject&>(o).rec, indent);
        break;
      case kRule:
        Record(o, static_cast<const RuleObject&>(o).rec, indent);
        break;
      case kDimension: {
        const auto& d = static_cast<const DimensionObject&>(o);
        Record(o, d.rec, indent);
        for (const auto& r : d.rec.References) {
          out_ += "\nreference";
          // Each of a reference's four values is written only if it is non-zero, as Value1 to
          // Value4. An all-zero reference writes a bare "reference" line, which keeps the count of
          // references.
          for (int i = 0; i < 4; ++i)
            if (r[i] != 0) out_ += " Value" + std::to_string(i + 1) + "=" + std::to_string(r[i]);
        }
        break;
      }
      case kClass: {
        const auto& c = static_cast<const ClassObject&>(o);
        Record(o, c.rec, indent);
        // Class members each go on their own "member" line, in order, and duplicates are kept.
        for (const std::string& m : c.rec.Members) {
          out_ += "\nmember Name=";
          PutText(out_, m);
        }
        break;
      }
      case kComponent: {
        const auto& c = static_cast<const ComponentObject&>(o);
        Record(o, c.rec, indent);
        const auto& texts = c.primitives[kText];
        // The name and comment texts are written as 1-based positions among the component's texts,
        // a number that does not depend on handles. If the name text is the second text,
        // NameText=2 is written. A handle matching no text writes nothing.
        for (std::size_t i = 0; i < texts.size(); ++i)
          if (texts[i]->handle == c.nameText) out_ += " NameText=" + std::to_string(i + 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
          if (texts[i]->handle == c.commentText) out_ += " CommentText=" + std::to_string(i + 1);
        out_ += '\n';
        // The primitives follow on indented lines, list by list in the order of `primitives`. An
        // "end" line closes the component.
        for (const auto& list : c.primitives)
          for (const gorvath::Object* p : list) WriteObject(*p, "  ");
        out_ += "end";
        break;
      }
      default:
        return;
    }
    out_ += '\n';
  }

  // Hands the text so far to the caller's sink once there is at least `least` of it.
  void Pass(std::size_t least) {
    // Does nothing when there is no sink, when nothing is buffered, or when less than `least` is
    // buffered.
    if (put_ == nullptr || out_.empty() || out_.size() < least) return;
    (*put_)(out_);
    out_.clear();
  }
  // 1 << 20 is 1,048,576 bytes. A piece can be larger by the last object written, because Pass
  // only runs between objects.
  static constexpr std::size_t kPiece = 1 << 20;

  const Document& doc_;
  const std::function<void(std::string_view)>* put_;
  std::string out_;
  // Maps a net's handle to its 1-based position among the document's nets. It is filled in Run
  // before any object is written.
  std::unordered_map<ObjectHandle, int> netOrdinals_;
};

}  // namespace

std::string WriteDocument(const Document& document) {
  // No sink, so the whole text stays in out_ and comes back from Run.
  return Writer(document).Run();
}

void WriteDocument(const Document& document, const std::function<void(std::string_view)>& put) {
  // The text goes only to `put`. Run's return value is empty here and is dropped.
  Writer(document, &put).Run();
}

}  // namespace gorvath
