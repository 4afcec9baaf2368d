// The board's view of an object's records: a primitive's own-frame values shown through its
// component's placement, and board values taken back into that frame.
#include "host/editor/RecordView.h"

#include <algorithm>
#include <utility>

#include "host/editor/Document.h"
#include "host/editor/Placement.h"

namespace gorvath {

namespace {

void PointToBoard(const Placement& p, Coord& x, Coord& y) {
  p.ToBoard(x, y);
}

// Takes back a point: unchanged from the derived one keeps the stored one exactly.
void PointFromBoard(const Placement& p, Coord inX, Coord inY, Coord derivedX, Coord derivedY,
                    Coord& storedX, Coord& storedY) {
  // When the board point equals the one derived from the stored point, the stored point is left
  // exactly as it was. A value read and written back unchanged is therefore never passed through
  // FromBoard and cannot drift. Otherwise the incoming point is converted in place and stored.
  if (inX == derivedX && inY == derivedY) return;
  p.FromBoard(inX, inY);
  storedX = inX;
  storedY = inY;
}

// Same rule for an angle: only an angle that differs from the derived one goes through
// AngleFromBoard; an unchanged one keeps its stored value.
void AngleFromBoard(const Placement& p, double in, double derived, double& stored) {
  if (in == derived) return;
  stored = p.AngleFromBoard(in);
}

void CommonToBoard(const Placement& p, CommonRecord& c) {
  PointToBoard(p, c.X, c.Y);
  c.Layer = p.LayerToBoard(c.Layer);
}

// Builds the stored common record from a board one. Every field comes from `in`, except the point,
// which is replaced only when it differs from `derived`. When `point` is false the stored point
// stays for the caller to set. The layer goes back through LayerToBoard, the same call ToBoard
// uses.
void CommonFromBoard(const Placement& p, const CommonRecord& in, const CommonRecord& derived,
                     CommonRecord& stored, bool point = true) {
  // Starts from the board values so plain fields pass through, then puts back the stored point,
  // which PointFromBoard overwrites only on a change.
  CommonRecord next = in;
  next.X = stored.X;
  next.Y = stored.Y;
  if (point) PointFromBoard(p, in.X, in.Y, derived.X, derived.Y, next.X, next.Y);
  next.Layer = p.LayerToBoard(in.Layer);
  stored = next;
}

// Top and bottom sizes and shapes trade places; applying it twice restores the record, so both
// directions use it on a flipped placement.
void SwapSides(PadRecord& r) {
  std::swap(r.TopXSize, r.BottomXSize);
  std::swap(r.TopYSize, r.BottomYSize);
  std::swap(r.TopShape, r.BottomShape);
}

// Each entry's layer is mapped and the stack is sorted again by layer, since the mapping can
// reorder entries; SetPadOnLayer's lower_bound depends on this order.
void MapStack(const Placement& p, std::vector<PadLayer>& stack) {
  for (PadLayer& e : stack) e.Layer = p.LayerToBoard(e.Layer);
  std::sort(stack.begin(), stack.end(),
            [](const PadLayer& a, const PadLayer& b) { return a.Layer < b.Layer; });
}

// Per kind: the board view of stored values, and stored values from a board view.
template <class R>
void ToBoard(const Placement& p, CommonRecord& c, R&) {
  CommonToBoard(p, c);
}
// Fallback for kinds without their own overload: only the common record is converted, and every
// other field is taken from the board record as given.
template <class R>
void FromBoard(const Placement& p, const CommonRecord& c, const R& r, const CommonRecord& dc,
               const R&, CommonRecord& sc, R& sr) {
  CommonFromBoard(p, c, dc, sc);
  sr = r;
}

void ToBoard(const Placement& p, CommonRecord& c, ArcRecord& r) {
  CommonToBoard(p, c);
  ArcToBoard(p, r.StartAngle, r.EndAngle);
}
void FromBoard(const Placement& p, const CommonRecord& c, const ArcRecord& r,
               const CommonRecord& dc, const ArcRecord& dr, CommonRecord& sc, ArcRecord& sr) {
  CommonFromBoard(p, c, dc, sc);
  ArcRecord next = r;
  next.StartAngle = sr.StartAngle;
  next.EndAngle = sr.EndAngle;
  // Both angles go back together when either one changed, because ArcFromBoard converts them as a
  // pair; if neither changed, both stored angles are kept.
  if (r.StartAngle != dr.StartAngle || r.EndAngle != dr.EndAngle) {
    next.StartAngle = r.StartAngle;
    next.EndAngle = r.EndAngle;
    ArcFromBoard(p, next.StartAngle, next.EndAngle);
  }
  sr = next;
}

void ToBoard(const Placement& p, CommonRecord& c, PadRecord& r) {
  CommonToBoard(p, c);
  r.Rotation = p.AngleToBoard(r.Rotation);
  // On a flipped placement the per-side sizes and shapes swap after the rotation is mapped, and
  // the layer stack is mapped last.
  if (p.flipped) SwapSides(r);
  MapStack(p, r.Stack);
}
void FromBoard(const Placement& p, const CommonRecord& c, const PadRecord& r,
               const CommonRecord& dc, const PadRecord& dr, CommonRecord& sc, PadRecord& sr) {
  CommonFromBoard(p, c, dc, sc);
  PadRecord next = r;
  next.Rotation = sr.Rotation;
  AngleFromBoard(p, r.Rotation, dr.Rotation, next.Rotation);
  // The same side swap and layer mapping as in ToBoard turn the board view back into stored sides
  // and layers.
  if (p.flipped) SwapSides(next);
  MapStack(p, next.Stack);
  sr = std::move(next);
}

void ToBoard(const Placement& p, CommonRecord& c, ViaRecord& r) {
  CommonToBoard(p, c);
  if (p.flipped) {
    // When flipped, each end takes the mapped layer of the other end, so a via spanning low to
    // high is described from the board's side.
    LayerId low = p.LayerToBoard(r.HighLayer), high = p.LayerToBoard(r.LowLayer);
    r.LowLayer = low;
    r.HighLayer = high;
  }
}
void FromBoard(const Placement& p, const CommonRecord& c, const ViaRecord& r,
               const CommonRecord& dc, const ViaRecord&, CommonRecord& sc, ViaRecord& sr) {
  CommonFromBoard(p, c, dc, sc);
  ViaRecord next = r;
  if (p.flipped) {  // the side swap is its own inverse
    next.LowLayer = p.LayerToBoard(r.HighLayer);
    next.HighLayer = p.LayerToBoard(r.LowLayer);
  }
  sr = next;
}

void ToBoard(const Placement& p, CommonRecord& c, TrackRecord& r) {
  CommonToBoard(p, c);
  PointToBoard(p, r.X2, r.Y2);
}
void FromBoard(const Placement& p, const CommonRecord& c, const TrackRecord& r,
               const CommonRecord& dc, const TrackRecord& dr, CommonRecord& sc, TrackRecord& sr) {
  CommonFromBoard(p, c, dc, sc);
  TrackRecord next = r;
  next.X2 = sr.X2;
  next.Y2 = sr.Y2;
  // Each end point goes back on its own, so moving one end keeps the other end's stored
  // coordinates exactly.
  PointFromBoard(p, r.X2, r.Y2, dr.X2, dr.Y2, next.X2, next.Y2);
  sr = next;
}

void ToBoard(const Placement& p, CommonRecord& c, TextRecord& r) {
  CommonToBoard(p, c);
  r.Rotation = p.AngleToBoard(r.Rotation);
  // A flip toggles Mirrored; FromBoard applies the same toggle, which undoes it.
  if (p.flipped) r.Mirrored ^= 1;
}
void FromBoard(const Placement& p, const CommonRecord& c, const TextRecord& r,
               const CommonRecord& dc, const TextRecord& dr, CommonRecord& sc, TextRecord& sr) {
  CommonFromBoard(p, c, dc, sc);
  TextRecord next = r;
  next.Rotation = sr.Rotation;
  AngleFromBoard(p, r.Rotation, dr.Rotation, next.Rotation);
  if (p.flipped) next.Mirrored ^= 1;
  sr = std::move(next);
}

// A fill's two corners are converted together by FillCornersToBoard rather than as separate
// points, so only the layer of the common record is mapped here.
void ToBoard(const Placement& p, CommonRecord& c, FillRecord& r) {
  c.Layer = p.LayerToBoard(c.Layer);
  FillCornersToBoard(p, c.X, c.Y, r.X2, r.Y2);
  r.Rotation = p.AngleToBoard(r.Rotation);
}
void FromBoard(const Placement& p, const CommonRecord& c, const FillRecord& r,
               const CommonRecord& dc, const FillRecord& dr, CommonRecord& sc, FillRecord& sr) {
  // The stored first corner is saved, and CommonFromBoard is told to leave the point alone so this
  // function decides both corners.
  Coord x1 = sc.X, y1 = sc.Y;
  CommonFromBoard(p, c, dc, sc, false);
  FillRecord next = r;
  next.Rotation = sr.Rotation;
  AngleFromBoard(p, r.Rotation, dr.Rotation, next.Rotation);
  // The corners count as unchanged only when all four coordinates match the derived view, and then
  // both stored corners are kept. Any single change converts both corners from the board values as
  // a pair.
  if (c.X == dc.X && c.Y == dc.Y && r.X2 == dr.X2 && r.Y2 == dr.Y2) {
    sc.X = x1;
    sc.Y = y1;
    next.X2 = sr.X2;
    next.Y2 = sr.Y2;
  } else {
    sc.X = c.X;
    sc.Y = c.Y;
    FillCornersFromBoard(p, sc.X, sc.Y, next.X2, next.Y2);
  }
  sr = next;
}

}  // namespace

template <class R>
void ReadView(const RecordObject<R>& object, CommonRecord& common, R& rec) {
  // Copies the stored records, then converts them to board values unless the placement is the
  // identity, in which case the stored values are the board values.
  common = object.common;
  rec = object.rec;
  Placement p = PlacementOf(object);
  if (!p.Identity()) ToBoard(p, common, rec);
}

template <class R>
void WriteView(RecordObject<R>& object, const CommonRecord& common, const R& rec) {
  Document* doc = object.document;
  Placement p = PlacementOf(object);
  if (p.Identity()) {
    object.common = common;
    object.rec = rec;
  } else {
    // The derived view of the current stored values lets FromBoard tell which incoming board
    // fields actually changed, so unchanged ones keep their stored values exactly.
    CommonRecord dc;
    R dr;
    ReadView(object, dc, dr);
    FromBoard(p, common, rec, dc, dr, object.common, object.rec);
  }
  // Every write to an object in a document raises the change count, even when no field differs.
  if (doc) ++doc->changes;
}

template void ReadView(const ArcObject&, CommonRecord&, ArcRecord&);
template void ReadView(const PadObject&, CommonRecord&, PadRecord&);
template void ReadView(const ViaObject&, CommonRecord&, ViaRecord&);
template void ReadView(const TrackObject&, CommonRecord&, TrackRecord&);
template void ReadView(const TextObject&, CommonRecord&, TextRecord&);
template void ReadView(const FillObject&, CommonRecord&, FillRecord&);
template void ReadView(const CoordinateObject&, CommonRecord&, CoordinateRecord&);
template void ReadView(const DimensionObject&, CommonRecord&, DimensionRecord&);
template void ReadView(const PolygonObject&, CommonRecord&, PolygonRecord&);
template void ReadView(const FromToObject&, CommonRecord&, FromToRecord&);
template void ReadView(const ManualFromToObject&, CommonRecord&, ManualFromToRecord&);
template void ReadView(const NetObject&, CommonRecord&, NetRecord&);
template void ReadView(const ClassObject&, CommonRecord&, ClassRecord&);
template void ReadView(const RuleObject&, CommonRecord&, RuleRecord&);
template void WriteView(ArcObject&, const CommonRecord&, const ArcRecord&);
template void WriteView(PadObject&, const CommonRecord&, const PadRecord&);
template void WriteView(ViaObject&, const CommonRecord&, const ViaRecord&);
template void WriteView(TrackObject&, const CommonRecord&, const TrackRecord&);
template void WriteView(TextObject&, const CommonRecord&, const TextRecord&);
template void WriteView(FillObject&, const CommonRecord&, const FillRecord&);
template void WriteView(CoordinateObject&, const CommonRecord&, const CoordinateRecord&);
template void WriteView(DimensionObject&, const CommonRecord&, const DimensionRecord&);
template void WriteView(PolygonObject&, const CommonRecord&, const PolygonRecord&);
template void WriteView(FromToObject&, const CommonRecord&, const FromToRecord&);
template void WriteView(ManualFromToObject&, const CommonRecord&, const ManualFromToRecord&);
template void WriteView(NetObject&, const CommonRecord&, const NetRecord&);
template void WriteView(ClassObject&, const CommonRecord&, const ClassRecord&);
template void WriteView(RuleObject&, const CommonRecord&, const RuleRecord&);

// Component records are copied as stored, with no placement conversion.
void ReadComponent(const ComponentObject& component, CommonRecord& common, ComponentRecord& rec) {
  common = component.common;
  rec = component.rec;
}

void WriteComponent(ComponentObject& component, const CommonRecord& common,
                    const ComponentRecord& rec) {
  Document* doc = component.document;
  // The records are stored as given, and the change count is raised when the component is in a
  // document.
  component.common = common;
  component.rec = rec;
  if (doc) ++doc->changes;
}

PadLayer PadOnLayer(const PadObject& pad, LayerId boardLayer) {
  Placement p = PlacementOf(pad);
  // The same layer mapping serves both directions here, turning the board layer into the pad's own
  // layer.
  LayerId local = p.LayerToBoard(boardLayer);
  const PadRecord& r = pad.rec;
  // An explicit stack entry for the layer wins over the side values.
  for (const PadLayer& e : r.Stack)
    if (e.Layer == local) return {boardLayer, e.XSize, e.YSize, e.Shape};
  // Without a stack entry, the bottom layer uses the bottom values and layers 2 to 31 use the mid
  // values. Any other layer, the top layer included, falls back to the top values.
  if (local == kBottomLayer) return {boardLayer, r.BottomXSize, r.BottomYSize, r.BottomShape};
  if (local >= 2 && local <= 31) return {boardLayer, r.MidXSize, r.MidYSize, r.MidShape};
  return {boardLayer, r.TopXSize, r.TopYSize, r.TopShape};
}

void SetPadOnLayer(PadObject& pad, LayerId boardLayer, const PadLayer& value) {
  LayerId local = PlacementOf(pad).LayerToBoard(boardLayer);
  // The entry is stored under the pad's own layer, not the board layer.
  PadLayer entry{local, value.XSize, value.YSize, value.Shape};
  auto& stack = pad.rec.Stack;
  // The stack is kept sorted by layer, so lower_bound finds either the entry to overwrite or the
  // place to insert. This keeps at most one entry per layer.
  auto it = std::lower_bound(stack.begin(), stack.end(), local,
                             [](const PadLayer& e, LayerId l) { return e.Layer < l; });
  if (it != stack.end() && it->Layer == local)
    *it = entry;
  else
    stack.insert(it, entry);
  if (pad.document) ++pad.document->changes;
}

bool AddToComponent(ComponentObject& component, Object& primitive) {
  // Refuses a kind that is not a primitive, an object already in a document, and one that already
  // has an owner.
  if (!IsPrimitiveKind(primitive.kind) || primitive.document || primitive.owner) return false;
  // The primitive's values are board values; take them into the component's frame.
  auto adopt = [&](auto& object) {
    // The board values are saved before the owner is set. PlacementOf is asked only afterwards, so
    // it sees the component as the owner.
    CommonRecord c = object.common;
    auto r = object.rec;
    object.owner = &component;
    Placement p = PlacementOf(object);
    if (!p.Identity()) {
      // The derived view is ToBoard of those same board values taken as stored. A field the
      // placement moves differs from it and is converted; a field the placement leaves as it is
      // keeps its value.
      CommonRecord dc = object.common;
      auto dr = object.rec;
      ToBoard(p, dc, dr);
      FromBoard(p, c, r, dc, dr, object.common, object.rec);
    }
  };
  switch (primitive.kind) {
    case kArc:
      adopt(static_cast<ArcObject&>(primitive));
      break;
    case kPad:
      adopt(static_cast<PadObject&>(primitive));
      break;
    case kVia:
      adopt(static_cast<ViaObject&>(primitive));
      break;
    case kTrack:
      adopt(static_cast<TrackObject&>(primitive));
      break;
    case kText:
      adopt(static_cast<TextObject&>(primitive));
      break;
    case kFill:
      adopt(static_cast<FillObject&>(primitive));
      break;
    // A kind with no case here is refused before the owner or anything else is changed.
    default:
      return false;
  }
  // The primitive joins the component's document, which may be none, and is listed under its kind.
  // Only when there is a document is that document told of it and its change count raised.
  primitive.document = component.document;
  component.primitives[primitive.kind].push_back(&primitive);
  if (primitive.document) {
    primitive.document->List(primitive);
    ++primitive.document->changes;
  }
  return true;
}

}  // namespace gorvath
