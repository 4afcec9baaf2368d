#pragma once
// The items of a KiCad board and of its footprints as the editor's records: pads, vias, lines,
// arcs, circles, rectangles and texts, each in its footprint's own frame (or the board's). What the
// records cannot carry of an item is counted, never dropped silently.
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "host/editor/KicadUncarried.h"
#include "host/editor/KicadValues.h"
#include "host/editor/Records.h"

namespace gorvath::kicad::read {

using Record = std::variant<ArcRecord, PadRecord, ViaRecord, TrackRecord, TextRecord, FillRecord>;

struct Item {
  ObjectId kind = 0;
  CommonRecord common;
  Record rec;
  int net = 0;  // KiCad's net number; 0 none
};

// Reads items; counts what their records cannot carry and refuses a net that the board has not
// declared.
class ItemReader {
 public:
  ItemReader(KicadUncarried& uncarried, const std::set<int>& declaredNets)
      : uncarried_(uncarried), declaredNets_(declaredNets) {}

  // The layer of an item in its footprint's frame; none (counted) for a layer with no place.
  std::optional<LayerId> ItemLayer(const Node& item, const Frame& f);
  // The KiCad net number an item names; 0 for none.
  int NetOf(const Node& item);

  // A line as a track of `kind`; none (kind 0) on a layer with no place.
  Item Line(const Node& n, const Frame& f, ObjectId kind);
  // An arc in either notation (start, mid, end; or centre, start, angle); three points on one line
  // make a track.
  Item ArcOf(const Node& n, const Frame& f);
  // A drawing of a footprint ("line", "arc", ...) or of the board; unsupported kinds counted.
  void Drawing(const Node& n, const std::string& kind, const Frame& f, std::vector<Item>& out);
  Item Pad(const Node& n, const Frame& f);
  Item Via(const Node& n);

 private:
  // An arc from its centre, radius and the angles of its ends, running anticlockwise from
  // `start` to `end` in the editor's frame.
  static Item ArcItem(LayerId layer, Point centre, Point start, Point end, bool anticlockwise,
                      double sweep, int width);
  void TextOf(const Node& n, const Frame& f, std::vector<Item>& out);

  KicadUncarried& uncarried_;
  const std::set<int>& declaredNets_;
};

}  // namespace gorvath::kicad::read
