// The extent of an object on the board.
#include "host/editor/ObjectExtent.h"

#include <cstdlib>

#include "host/editor/RecordView.h"

namespace gorvath::exports {

// Each primitive case reads its records through ReadView, then widens `box` by a margin around its
// points. An arc is bounded as its full circle, radius plus half the line width, whatever its
// span.
void Extent(const Object& o, Box& box) {
  CommonRecord c;
  switch (o.kind) {
    case kArc: {
      ArcRecord r;
      ReadView(static_cast<const ArcObject&>(o), c, r);
      box.Add(c.X, c.Y, int64_t(r.Radius) + r.LineWidth / 2);
      return;
    }
    case kPad: {
      PadRecord r;
      ReadView(static_cast<const PadObject&>(o), c, r);
      // The largest of the six layer sizes, halved. A 1.5 times margin exceeds sqrt(2), so a
      // square of that size turned to any angle fits. Sizes 100 and 60 give half 50 and margin 75.
      int64_t half =
          std::max({r.TopXSize, r.TopYSize, r.MidXSize, r.MidYSize, r.BottomXSize, r.BottomYSize}) /
          2;
      box.Add(c.X, c.Y, half + half / 2);  // covers the turned pad's corners
      return;
    }
    case kVia: {
      ViaRecord r;
      ReadView(static_cast<const ViaObject&>(o), c, r);
      box.Add(c.X, c.Y, r.Size / 2);
      return;
    }
    case kTrack: {
      TrackRecord r;
      ReadView(static_cast<const TrackObject&>(o), c, r);
      box.Add(c.X, c.Y, r.Width / 2);
      box.Add(r.X2, r.Y2, r.Width / 2);
      return;
    }
    case kText: {
      TextRecord r;
      ReadView(static_cast<const TextObject&>(o), c, r);
      // Size times character count, as a square around the anchor. An empty string still takes one
      // Size.
      int64_t length = int64_t(r.Size) * static_cast<int64_t>(r.String.value.size());
      box.Add(c.X, c.Y, std::max<int64_t>(length, r.Size));
      return;
    }
    case kFill: {
      FillRecord r;
      ReadView(static_cast<const FillObject&>(o), c, r);
      // The centre of the two corners with margin (dx+dy)/2. Corners (0,0) and (100,40) give
      // centre (50,20) and margin 70, which is at least the half diagonal.
      int64_t cx = (int64_t(c.X) + r.X2) / 2, cy = (int64_t(c.Y) + r.Y2) / 2;
      int64_t dx = std::abs(int64_t(r.X2) - c.X), dy = std::abs(int64_t(r.Y2) - c.Y);
      box.Add(cx, cy, (dx + dy) / 2);
      return;
    }
    case kComponent: {
      const auto& comp = static_cast<const ComponentObject&>(o);
      // Primitives are gathered into a separate box and only its corners are added; their margins
      // are already included. A component without primitives falls back to its own origin.
      Box inner;
      for (const auto& list : comp.primitives)
        for (const Object* p : list) Extent(*p, inner);
      if (inner.Empty()) inner.Add(o.common.X, o.common.Y);
      box.Add(inner.x1, inner.y1);
      box.Add(inner.x2, inner.y2);
      return;
    }
    // These kinds lie on no board position and add nothing.
    case kNet:
    case kClass:
    case kRule:
    case kManualFromTo:
      return;
    case kFromTo: {
      const auto& r = static_cast<const FromToObject&>(o).rec;
      box.Add(o.common.X, o.common.Y);
      box.Add(r.X2, r.Y2);
      return;
    }
    default:
      box.Add(o.common.X, o.common.Y);
      return;
  }
}

Coord Clamp(int64_t v) {
  return static_cast<Coord>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace gorvath::exports
