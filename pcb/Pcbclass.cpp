/*
 * Implements the wrappers of the editor's board objects. Each kind's TransferRecord first
 * exchanges the two bit fields, then makes that kind's own query in the given mode: qmGet fills
 * the local fields from the editor, and the other modes hand the local fields to the editor.
 * NoteRead then records whether a qmGet read everything. The base class answers properties that
 * the common record lacks with 0 or empty, and its setters for them do nothing; the corner and
 * centre-line geometry is computed from the local record or, for pads, from per-layer editor
 * queries. PcbObjectFromHandle picks a wrapper from the editor's object id and reads its record at
 * once. The board wrapper owns one wrapper per layer plus the layer-pair list, transfers them in a
 * fixed order and walks the layer stack through each layer's previous and next links.
 */
#include "pcb/Pcbclass.h"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Converts a long double result to a Coord by way of RoundHalfEven, so every corner and
// centre-line getter rounds the same way.
Coord RoundToCoord(long double value) {
  return static_cast<Coord>(RoundHalfEven(value));
}

// Both operands are widened to 32 bits, so the same helper tests bits of the 8-bit BitField2 and
// of the 16-bit Flags and BitField3.
bool Bit(uint32_t word, uint32_t mask) {
  return (word & mask) != 0;
}

// The OR and AND-NOT are done in 32 bits and cast back to T, so any mask bit above T's width is
// dropped rather than stored.
template <class T>
void SetBit(T& word, uint32_t mask, bool value) {
  word = static_cast<T>(value ? (word | mask) : (word & ~mask));
}

// 32-bit integer arithmetic that wraps instead of overflowing.
int32_t Wrap(int64_t value) {
  // Truncates to the low 32 bits and reinterprets them as signed, so 2147483648 becomes
  // -2147483648 instead of being undefined signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The corners of a rectangle of width w and height h about (cx, cy), turned: indexes 0 to 7 are
// X1, Y1, X2, Y2, X3, Y3, X4, Y4. `s` is the direction of corners 1 and 4 and `t` that of
// corners 2 and 3, both already turned by the rotation.
long double TurnedCorner(int index, long double cx, long double cy, long double r, long double s,
                         long double t) {
  // At rotation 0, s equals atan(w / h), so r * sin(s) is half the width and r * cos(s) is half
  // the height. For w = 10 and h = 4 about (0, 0), this gives (-5, -2), (5, -2), (-5, 2), (5, 2).
  switch (index) {
    case 0:
      return cx - r * std::sin(s);
    case 1:
      return cy - r * std::cos(s);
    case 2:
      return cx + r * std::cos(t);
    case 3:
      return cy - r * std::sin(t);
    case 4:
      return cx - r * std::cos(t);
    case 5:
      return cy + r * std::sin(t);
    case 6:
      return cx + r * std::sin(s);
    default:
      return cy + r * std::cos(s);
  }
}

// A rectangle without height: its corners lie on one horizontal line through the centre, and the
// rotation is not consulted.
long double FlatCorner(int index, long double cx, long double cy, int32_t w) {
  // Odd indexes are Y coordinates, and every corner of a flat rectangle shares the centre's Y.
  if (index % 2 == 1) return cy;
  const bool left = index == 0 || index == 4;
  return left ? cx - w / 2.0L : cx + w / 2.0L;
}

}  // namespace

// ----- TPCBObject -----

void TPCBObject::TransferBitFields(QueryMode mode) {
  // The statuses of these two exchanges are not checked, so they never affect WasReadWhole or the
  // status that a transfer returns.
  PcbApi_GetObjectBitField2(mode, Handle, &BitField2);
  PcbApi_GetObjectBitField3(mode, Handle, &BitField3);
}

void TPCBObject::NoteRead(QueryMode mode, bool everyQueryAnswered) {
  // qmSet and the other modes keep the earlier note, so a send cannot turn a partial read into a
  // whole one.
  if (mode == qmGet) readWhole_ = everyQueryAnswered && Handle != 0;
}

Status TPCBObject::TransferRecord(QueryMode mode) {
  // Bit fields go first here and in every subclass, before the kind's own query.
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPrimitive(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle,
                                         &ComponentHandle, &CommonByte);
  // A handle of 0 is never noted as whole, even if the query answered 0.
  NoteRead(mode, s == 0);
  return s;
}

Status TPCBObject::GetBoundingRect(Coord& x1, Coord& y1, Coord& x2, Coord& y2) {
  return PcbApi_QueryObjectBoundingRectangle(Handle, &x1, &y1, &x2, &y2);
}

bool TPCBObject::ImportFromUser() {
  // Reports only whether the editor answered 0; no other status reaches the caller.
  return PcbApi_QueryObjectImport_FromUser(Handle) == 0;
}
Status TPCBObject::GraphicallyInvalidate() {
  return PcbApi_QueryObjectGraphicallyInvalidate(Handle);
}

bool TPCBObject::GetFlagBit4() {
  return Bit(Flags, 0x0010);
}
bool TPCBObject::GetBitField2Bit4() {
  return Bit(BitField2, 0x10);
}
bool TPCBObject::GetBitField2Bit0() {
  return Bit(BitField2, 0x01);
}
bool TPCBObject::GetBitField2Bit1() {
  return Bit(BitField2, 0x02);
}
bool TPCBObject::GetBitField2Bit3() {
  return Bit(BitField2, 0x08);
}
bool TPCBObject::GetBitField2Bit5() {
  return Bit(BitField2, 0x20);
}
bool TPCBObject::GetBitField2Bit6() {
  return Bit(BitField2, 0x40);
}
void TPCBObject::SetFlagBit4(bool value) {
  SetBit(Flags, 0x0010, value);
}
bool TPCBObject::GetFlagBit3() {
  return Bit(Flags, 0x0008);
}
void TPCBObject::SetFlagBit3(bool value) {
  SetBit(Flags, 0x0008, value);
  // TransferRecord is virtual, so this sends the whole record of the wrapper's actual kind and not
  // only Flags; most other setters change only the local copy.
  TransferRecord(qmSet);
}
bool TPCBObject::GetFlagBit8Clear() {
  return !Bit(Flags, 0x0100);
}
void TPCBObject::SetFlagBit8Clear(bool value) {
  // The stored bit is the inverse of the argument, so GetFlagBit8Clear returns exactly what was
  // last set.
  SetBit(Flags, 0x0100, !value);
  TransferRecord(qmSet);
}
bool TPCBObject::GetBitField3Bit1Or2() {
  // Goes through the virtual getters, so a subclass that overrides either one changes this answer
  // too.
  return GetBitField3Bit1() || GetBitField3Bit2();
}
void TPCBObject::SetBitField3Bits1And2(bool value) {
  // Sets both bits to the same value, so after this call GetBitField3Bit1Or2 returns `value`.
  SetBitField3Bit1(value);
  SetBitField3Bit2(value);
}
bool TPCBObject::GetBitField3Bit1() {
  return Bit(BitField3, 0x0002);
}
void TPCBObject::SetBitField3Bit1(bool value) {
  SetBit(BitField3, 0x0002, value);
}
bool TPCBObject::GetBitField3Bit2() {
  return Bit(BitField3, 0x0004);
}
void TPCBObject::SetBitField3Bit2(bool value) {
  SetBit(BitField3, 0x0004, value);
}
bool TPCBObject::GetFlagBit11() {
  return Bit(Flags, 0x0800);
}
void TPCBObject::SetFlagBit11(bool value) {
  SetBit(Flags, 0x0800, value);
}
bool TPCBObject::GetFlagBit13() {
  return Bit(Flags, 0x2000);
}
void TPCBObject::SetFlagBit13(bool value) {
  SetBit(Flags, 0x2000, value);
}
bool TPCBObject::GetFlagBit12() {
  return Bit(Flags, 0x1000);
}
void TPCBObject::SetFlagBit12(bool value) {
  SetBit(Flags, 0x1000, value);
}
bool TPCBObject::GetFlagBit14() {
  return Bit(Flags, 0x4000);
}
void TPCBObject::SetFlagBit14(bool value) {
  SetBit(Flags, 0x4000, value);
}
bool TPCBObject::GetFlagBit15() {
  return Bit(Flags, 0x8000);
}
void TPCBObject::SetFlagBit15(bool value) {
  SetBit(Flags, 0x8000, value);
}

ObjectHandle TPCBObject::GetHandle() {
  return Handle;
}
qv::ObjectId TPCBObject::GetObjectId() {
  return ObjectId;
}
Coord TPCBObject::GetX() {
  return X;
}
Coord TPCBObject::GetY() {
  return Y;
}
Coord TPCBObject::GetX2() {
  return X;
}  // a one-point object ends where it starts
Coord TPCBObject::GetY2() {
  return Y;
}
uint16_t TPCBObject::GetFlags() {
  return Flags;
}
uint16_t TPCBObject::GetCommonWord() {
  return CommonWord;
}
qv::LayerId TPCBObject::GetLayer() {
  return Layer;
}
uint8_t TPCBObject::GetCommonByte() {
  return CommonByte;
}
ObjectHandle TPCBObject::GetNetHandle() {
  return NetHandle;
}
ObjectHandle TPCBObject::GetComponentHandle() {
  return ComponentHandle;
}
int32_t TPCBObject::GetLink1() {
  // The common record has no links, sizes, shapes, angles or layer range, so the base class
  // answers 0 or empty for each of these.
  return 0;
}
int32_t TPCBObject::GetLink2() {
  return 0;
}
int32_t TPCBObject::GetLink3() {
  return 0;
}
Coord TPCBObject::GetTopXSize() {
  return 0;
}
Coord TPCBObject::GetTopYSize() {
  return 0;
}
Coord TPCBObject::GetMidXSize() {
  return 0;
}
Coord TPCBObject::GetMidYSize() {
  return 0;
}
Coord TPCBObject::GetBottomXSize() {
  return 0;
}
Coord TPCBObject::GetBottomYSize() {
  return 0;
}
Coord TPCBObject::GetHoleSize() {
  return 0;
}
uint8_t TPCBObject::GetTopShape() {
  return 0;
}
uint8_t TPCBObject::GetMidShape() {
  return 0;
}
uint8_t TPCBObject::GetBottomShape() {
  return 0;
}
void TPCBObject::GetName(String255& name) {
  // The name is cleared rather than left untouched, so the caller never sees stale text.
  name = String255{};
}
double TPCBObject::GetRotation() {
  return 0.0;
}
Coord TPCBObject::GetWidth() {
  return 0;
}
uint8_t TPCBObject::GetShape() {
  return 0;
}
Coord TPCBObject::GetSize() {
  return 0;
}
Coord TPCBObject::GetXSize() {
  // Both sizes go through the virtual GetSize, so a kind that overrides only GetSize answers a
  // square size.
  return GetSize();
}
Coord TPCBObject::GetYSize() {
  return GetSize();
}
qv::LayerId TPCBObject::GetLowLayer() {
  return 0;
}
qv::LayerId TPCBObject::GetHighLayer() {
  return 0;
}
Coord TPCBObject::GetRadius() {
  return 0;
}
double TPCBObject::GetStartAngle() {
  return 0.0;
}
double TPCBObject::GetEndAngle() {
  return 0.0;
}
Coord TPCBObject::GetLineWidth() {
  return 0;
}

Coord TPCBObject::BoundingRect(int index) {
  // Zero first, so that a failed or unavailable query answers 0 rather than stack garbage.
  Coord r[4] = {0, 0, 0, 0};
  // The status is ignored; the zeros set above stand in for any corner the query did not write.
  PcbApi_QueryObjectBoundingRectangle(Handle, &r[0], &r[1], &r[2], &r[3]);
  // Each of the four getters makes its own query, so reading all four takes four editor round
  // trips.
  return r[index];
}
Coord TPCBObject::GetBoundingRectX1() {
  return BoundingRect(0);
}
Coord TPCBObject::GetBoundingRectY1() {
  return BoundingRect(1);
}
Coord TPCBObject::GetBoundingRectX2() {
  return BoundingRect(2);
}
Coord TPCBObject::GetBoundingRectY2() {
  return BoundingRect(3);
}

int32_t TPCBObject::GetFont() {
  return 0;
}
bool TPCBObject::GetMirrored() {
  return false;
}
void TPCBObject::GetText(String255& text) {
  text = String255{};
}
qv::LayerId TPCBObject::GetFromLayer() {
  return 0;
}
qv::LayerId TPCBObject::GetToLayer() {
  return 0;
}

Coord TPCBObject::Corner(int index, Coord expansion) {
  // Uses the virtual getters, so subclasses feed their own end point and rotation in. In the base
  // class X2 = X and Y2 = Y, which makes w and h equal to 2 * expansion.
  const Coord x = GetX(), y = GetY(), x2 = GetX2(), y2 = GetY2();
  // The sum is taken in 64 bits and then wrapped. For example, x = 0, x2 = 10 and expansion 1 give
  // w = 12.
  const int32_t w = Wrap(std::llabs(int64_t{x2} - x) + 2 * int64_t{expansion});
  const int32_t h = Wrap(std::llabs(int64_t{y2} - y) + 2 * int64_t{expansion});
  // Each half is truncated toward zero before the two are added.
  const long double cx = Wrap(int64_t{x / 2} + x2 / 2);
  const long double cy = Wrap(int64_t{y / 2} + y2 / 2);
  // Halving first keeps x + x2 from overflowing, at the cost of truncation. For example, x = 3 and
  // x2 = 5 give cx = 1 + 2 = 3, not 4.
  if (h == 0) return RoundToCoord(FlatCorner(index, cx, cy, w));
  const long double halfW = w / 2.0L, halfH = h / 2.0L;
  // r is half the diagonal, the distance from the centre to every corner.
  const long double r = std::sqrt(halfW * halfW + halfH * halfH);
  // a is the angle of corner 4 measured from the vertical, which TurnedCorner uses to reach the
  // corners.
  const long double a = std::atan(static_cast<long double>(w) / h);
  const long double turn = DegreesToRadians(GetRotation());
  const long double q = DegreesToRadians(90 - GetRotation());
  // Subtracting the rotation from a, and from 90 degrees for t, turns the corners
  // counter-clockwise as the rotation grows.
  return RoundToCoord(TurnedCorner(index, cx, cy, r, a - turn, q - a));
}
Coord TPCBObject::GetCornerX1(Coord e) {
  return Corner(0, e);
}
Coord TPCBObject::GetCornerY1(Coord e) {
  return Corner(1, e);
}
Coord TPCBObject::GetCornerX2(Coord e) {
  return Corner(2, e);
}
Coord TPCBObject::GetCornerY2(Coord e) {
  return Corner(3, e);
}
Coord TPCBObject::GetCornerX3(Coord e) {
  return Corner(4, e);
}
Coord TPCBObject::GetCornerY3(Coord e) {
  return Corner(5, e);
}
Coord TPCBObject::GetCornerX4(Coord e) {
  return Corner(6, e);
}
Coord TPCBObject::GetCornerY4(Coord e) {
  return Corner(7, e);
}

Coord TPCBObject::GetSizeOnLayer(qv::LayerId l) {
  // Each on-layer getter compares against the local Layer field, so it answers for a single layer
  // only, as read by the last transfer.
  return l == Layer ? GetSize() : 0;
}
Coord TPCBObject::GetXSizeOnLayer(qv::LayerId l) {
  return l == Layer ? GetXSize() : 0;
}
Coord TPCBObject::GetYSizeOnLayer(qv::LayerId l) {
  return l == Layer ? GetYSize() : 0;
}
uint8_t TPCBObject::GetShapeOnLayer(qv::LayerId l) {
  return l == Layer ? GetShape() : 0;
}
Coord TPCBObject::GetWidthOnLayer(qv::LayerId l) {
  return l == Layer ? GetWidth() : 0;
}
Coord TPCBObject::GetCornerX1OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerX1(e) : 0;
}
Coord TPCBObject::GetCornerY1OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerY1(e) : 0;
}
Coord TPCBObject::GetCornerX2OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerX2(e) : 0;
}
Coord TPCBObject::GetCornerY2OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerY2(e) : 0;
}
Coord TPCBObject::GetCornerX3OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerX3(e) : 0;
}
Coord TPCBObject::GetCornerY3OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerY3(e) : 0;
}
Coord TPCBObject::GetCornerX4OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerX4(e) : 0;
}
Coord TPCBObject::GetCornerY4OnLayer(qv::LayerId l, Coord e) {
  return l == Layer ? GetCornerY4(e) : 0;
}
Coord TPCBObject::GetXOnLayer(qv::LayerId l) {
  return l == Layer ? GetX() : 0;
}
Coord TPCBObject::GetYOnLayer(qv::LayerId l) {
  return l == Layer ? GetY() : 0;
}
Coord TPCBObject::GetX2OnLayer(qv::LayerId l) {
  return l == Layer ? GetX2() : 0;
}
Coord TPCBObject::GetY2OnLayer(qv::LayerId l) {
  return l == Layer ? GetY2() : 0;
}

void TPCBObject::SetHandle(ObjectHandle value) {
  Handle = value;
}
void TPCBObject::SetObjectId(qv::ObjectId value) {
  ObjectId = value;
}
void TPCBObject::SetX(Coord value) {
  X = value;
}
void TPCBObject::SetY(Coord value) {
  Y = value;
}
// The common record has no second point, so the base setter ignores the value, while GetX2 and
// GetY2 answer X and Y.
void TPCBObject::SetX2(Coord) {}
void TPCBObject::SetY2(Coord) {}
void TPCBObject::SetFlags(uint16_t value) {
  Flags = value;
}
void TPCBObject::SetCommonWord(uint16_t value) {
  CommonWord = value;
}
void TPCBObject::SetLayer(qv::LayerId value) {
  Layer = value;
}
void TPCBObject::SetCommonByte(uint8_t value) {
  CommonByte = value;
}
void TPCBObject::SetNetHandle(ObjectHandle value) {
  NetHandle = value;
}
void TPCBObject::SetComponentHandle(ObjectHandle value) {
  ComponentHandle = value;
}
// The base record has no field to store these values in, so each of these setters leaves the
// object unchanged.
void TPCBObject::SetLink1(int32_t) {}
void TPCBObject::SetLink2(int32_t) {}
void TPCBObject::SetLink3(int32_t) {}
void TPCBObject::SetTopXSize(Coord) {}
void TPCBObject::SetTopYSize(Coord) {}
void TPCBObject::SetMidXSize(Coord) {}
void TPCBObject::SetMidYSize(Coord) {}
void TPCBObject::SetBottomXSize(Coord) {}
void TPCBObject::SetBottomYSize(Coord) {}
void TPCBObject::SetHoleSize(Coord) {}
void TPCBObject::SetTopShape(uint8_t) {}
void TPCBObject::SetMidShape(uint8_t) {}
void TPCBObject::SetBottomShape(uint8_t) {}
void TPCBObject::SetName(const String255&) {}
void TPCBObject::SetRotation(double) {}
void TPCBObject::SetWidth(Coord) {}
void TPCBObject::SetShape(uint8_t) {}
void TPCBObject::SetSize(Coord) {}
void TPCBObject::SetXSize(Coord) {}
void TPCBObject::SetYSize(Coord) {}
void TPCBObject::SetLowLayer(qv::LayerId) {}
void TPCBObject::SetHighLayer(qv::LayerId) {}
void TPCBObject::SetRadius(Coord) {}
void TPCBObject::SetStartAngle(double) {}
void TPCBObject::SetEndAngle(double) {}
void TPCBObject::SetLineWidth(Coord) {}
void TPCBObject::SetFont(int32_t) {}
void TPCBObject::SetMirrored(bool) {}
void TPCBObject::SetText(const String255&) {}
void TPCBObject::SetFromLayer(qv::LayerId) {}
void TPCBObject::SetToLayer(qv::LayerId) {}

// ----- Primitives -----

Status TPcbArc::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // The arguments follow the arc query's wire order, which puts CommonByte before ComponentHandle,
  // unlike the base record's query.
  const Status s = PcbApi_QueryArc(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle,
                                   &CommonByte, &ComponentHandle, &X, &Y, &Radius, &StartAngle,
                                   &EndAngle, &LineWidth, &Link1);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbPad::TransferRecord(QueryMode mode) {
  // The bit fields are exchanged even when the pad query then fails.
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPad(
      mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte, &ComponentHandle, &X, &Y,
      &TopXSize, &TopYSize, &MidXSize, &MidYSize, &BottomXSize, &BottomYSize, &HoleSize, &TopShape,
      &MidShape, &BottomShape, &Name, &PadByte1, &PadByte2, &Rotation);
  // When the main record fails, the pad stack is not touched and the read is noted as partial.
  if (s != 0) {
    NoteRead(mode, false);
    return s;
  }
  // StackMode is exchanged before the per-layer data, because in qmGet its new value decides
  // whether the layer loop runs at all.
  bool whole = PcbApi_QueryPadStackMode(mode, Handle, &StackMode) == 0;
  // Only a layer-by-layer stack has its own shape and size on each layer from TopLayer to
  // BottomLayer; other stack modes exchange no per-layer data.
  if (StackMode == LayerByLayerStack) {
    for (unsigned l = TopLayer; l <= BottomLayer; ++l) {
      const auto layer = static_cast<qv::LayerId>(l);
      if (mode == qmGet) {
        // In qmGet, one failing layer query makes the whole read partial, but the loop still goes
        // on to the remaining layers.
        whole &= PcbApi_QueryPadOrViaShapeOnLayer(Handle, layer, &ShapeOnLayer[l]) == 0;
        whole &=
            PcbApi_QueryPadOrViaSizeOnLayer(Handle, layer, &XSizeOnLayer[l], &YSizeOnLayer[l]) == 0;
      } else {
        // The statuses of the per-layer setters are not checked, and in these modes the function
        // returns 0 regardless of them.
        PcbApi_SetPadShapeOnLayer(Handle, layer, ShapeOnLayer[l]);
        PcbApi_SetPadSizeOnLayer(Handle, layer, XSizeOnLayer[l], YSizeOnLayer[l]);
      }
    }
  }
  // 0 is returned once the main record succeeded; a failed stack or layer query shows only in
  // WasReadWhole.
  NoteRead(mode, whole);
  return 0;
}

Coord TPcbPad::GetXSizeOnLayer(qv::LayerId l) {
  // Guards the per-layer arrays: a LayerId above MaxLayer is answered with 0 and never indexes
  // them.
  if (l > MaxLayer) return 0;
  // Asks the editor on every call and refreshes both cached sizes of the layer. On failure it
  // answers 0, whatever the arrays then hold.
  const Status s = PcbApi_QueryPadOrViaSizeOnLayer(Handle, l, &XSizeOnLayer[l], &YSizeOnLayer[l]);
  return s == 0 ? XSizeOnLayer[l] : 0;
}

Coord TPcbPad::GetYSizeOnLayer(qv::LayerId l) {
  if (l > MaxLayer) return 0;
  const Status s = PcbApi_QueryPadOrViaSizeOnLayer(Handle, l, &XSizeOnLayer[l], &YSizeOnLayer[l]);
  return s == 0 ? YSizeOnLayer[l] : 0;
}

uint8_t TPcbPad::GetShapeOnLayer(qv::LayerId l) {
  if (l > MaxLayer) return 0;
  const Status s = PcbApi_QueryPadOrViaShapeOnLayer(Handle, l, &ShapeOnLayer[l]);
  return s == 0 ? ShapeOnLayer[l] : 0;
}

Coord TPcbPad::GetWidthOnLayer(qv::LayerId l) {
  // The two calls make two editor queries. A pad of 60 by 40 gives a width of 40, the smaller
  // size.
  const Coord x = GetXSizeOnLayer(l);
  const Coord y = GetYSizeOnLayer(l);
  return y > x ? x : y;
}

Coord TPcbPad::CornerOnLayer(int index, qv::LayerId l, Coord expansion) {
  // The sizes come from the editor for the layer, not from the local record; with 60 by 40 and
  // expansion 5, w = 70 and h = 50.
  const int32_t w = Wrap(int64_t{GetXSizeOnLayer(l)} + 2 * int64_t{expansion});
  const int32_t h = Wrap(int64_t{GetYSizeOnLayer(l)} + 2 * int64_t{expansion});
  // Without height the direction of the corners is undefined; they lie on the horizontal line
  // through the pad's location, as for any flat rectangle.
  if (h == 0) return RoundToCoord(FlatCorner(index, X, Y, w));
  const long double halfW = w / 2.0L, halfH = h / 2.0L;
  // Each of the eight corner getters repeats both size queries, so reading all corners costs
  // sixteen editor queries.
  const double r = RoundToDouble(std::sqrt(halfW * halfW + halfH * halfH));
  const long double a = std::atan(static_cast<long double>(w) / h);
  // a plus the negated rotation equals the base class's a minus turn, so the pad's corners turn
  // the same way. Unlike the base, the centre here is the location (X, Y) itself.
  const double turn = DegreesToRadians(-Rotation);
  const double q = DegreesToRadians(90 - Rotation);
  return RoundToCoord(TurnedCorner(index, X, Y, r, a + turn, q - a));
}
Coord TPcbPad::GetCornerX1OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(0, l, e);
}
Coord TPcbPad::GetCornerY1OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(1, l, e);
}
Coord TPcbPad::GetCornerX2OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(2, l, e);
}
Coord TPcbPad::GetCornerY2OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(3, l, e);
}
Coord TPcbPad::GetCornerX3OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(4, l, e);
}
Coord TPcbPad::GetCornerY3OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(5, l, e);
}
Coord TPcbPad::GetCornerX4OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(6, l, e);
}
Coord TPcbPad::GetCornerY4OnLayer(qv::LayerId l, Coord e) {
  return CornerOnLayer(7, l, e);
}

// Indexes 0 to 3: first X, first Y, second X, second Y.
Coord TPcbPad::CentreLineOnLayer(int index, qv::LayerId l) {
  // b and c are the half sizes, truncated toward zero by the integer division.
  const Coord b = GetXSizeOnLayer(l) / 2;
  const Coord c = GetYSizeOnLayer(l) / 2;
  // A square or round footprint has no centre line, so both points are the location itself.
  if (b == c) return index % 2 == 0 ? X : Y;
  long double dx, dy;  // from the location to the second point
  // When the pad is wider than tall, the points lie along the rotated X axis at distance b minus c
  // from the location. For example, 100 by 40 at rotation 0 gives k = 30 and the points (X - 30,
  // Y) and (X + 30, Y).
  if (b > c) {
    const long double k = int64_t{b} - c;
    const long double t = DegreesToRadians(Rotation);
    dx = std::cos(t) * k;
    dy = std::sin(t) * k;
  } else {
    // When the pad is taller than wide, at rotation 0, u is 90 degrees, so dx is 0 and dy is -k.
    // For example, 40 by 100 gives the points (X, Y + 30) and (X, Y - 30).
    const long double k = int64_t{c} - b;
    const long double u = DegreesToRadians(90 - Rotation);
    dx = std::cos(u) * k;
    dy = -(std::sin(u) * k);
  }
  // Points 1 and 2 sit symmetrically about the location; each sum is rounded to a Coord only at
  // the end.
  switch (index) {
    case 0:
      return RoundToCoord(X - dx);
    case 1:
      return RoundToCoord(Y - dy);
    case 2:
      return RoundToCoord(X + dx);
    default:
      return RoundToCoord(Y + dy);
  }
}
Coord TPcbPad::GetXOnLayer(qv::LayerId l) {
  return CentreLineOnLayer(0, l);
}
Coord TPcbPad::GetYOnLayer(qv::LayerId l) {
  return CentreLineOnLayer(1, l);
}
Coord TPcbPad::GetX2OnLayer(qv::LayerId l) {
  return CentreLineOnLayer(2, l);
}
Coord TPcbPad::GetY2OnLayer(qv::LayerId l) {
  return CentreLineOnLayer(3, l);
}

Status TPcbVia::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // A via's record has one Size instead of separate X and Y sizes, plus the pair of layers it
  // spans.
  const Status s =
      PcbApi_QueryVia(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte,
                      &ComponentHandle, &X, &Y, &Size, &HoleSize, &LowLayer, &HighLayer);
  NoteRead(mode, s == 0);
  return s;
}

Coord TPcbVia::GetSizeOnLayer(qv::LayerId l) {
  Coord xSize = 0, ySize = 0;  // an unbound query writes nothing: answer 0
  return PcbApi_QueryPadOrViaSizeOnLayer(Handle, l, &xSize, &ySize) == 0 ? xSize : 0;
}

uint8_t TPcbVia::GetShapeOnLayer(qv::LayerId l) {
  uint8_t shape = 0;
  return PcbApi_QueryPadOrViaShapeOnLayer(Handle, l, &shape) == 0 ? shape : 0;
}

Status TPcbTrack::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s =
      PcbApi_QueryTrack(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte,
                        &ComponentHandle, &X, &Y, &X2, &Y2, &Width, &Link1, &Link2, &Link3);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbText::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // In the text's wire order, LineWidth follows Text, and only Link2 and Link3 of the three links
  // are exchanged.
  const Status s = PcbApi_QueryText(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle,
                                    &CommonByte, &ComponentHandle, &X, &Y, &Size, &Font, &Rotation,
                                    &Mirrored, &Text, &LineWidth, &Link2, &Link3);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbFill::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s =
      PcbApi_QueryFill(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte,
                       &ComponentHandle, &X, &Y, &X2, &Y2, &Link1, &Rotation);
  NoteRead(mode, s == 0);
  return s;
}

// ----- Component -----

Status TPcbComponent::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // The channel offset and the kind are exchanged before the main record, and their failures also
  // make the read partial.
  bool whole = PcbApi_QueryComponentChannelOffset(mode, Handle, &ChannelOffset) == 0;
  whole &= PcbApi_QueryComponentKind(mode, Handle, &ComponentKind) == 0;
  // A component record carries the handles of its name and comment objects, not their text; it has
  // no NetHandle and no ComponentHandle.
  const Status s = PcbApi_QueryComponent(
      mode, Handle, &Flags, &CommonWord, &Layer, &CommonByte, &NameHandle, &CommentHandle, &Pattern,
      &ComponentByte1, &ComponentByte2, &X, &Y, &ComponentValue, &Rotation, &ComponentByte3);
  // whole needs all five queries to answer 0, but only the main query's status is returned.
  whole &= s == 0;
  whole &= PcbApi_QueryComponentEx(mode, Handle, &ExValue1, &ExByte1, &ExByte2, &ExValue2) == 0;
  whole &= PcbApi_QueryComponentSourceLinks(mode, Handle, &SourceLinks[0], &SourceLinks[1],
                                            &SourceLinks[2], &SourceLinks[3], &SourceLinks[4],
                                            &SourceLinks[5], &SourceLinks[6]) == 0;
  NoteRead(mode, whole);
  return s;
}

void TPcbComponent::GetName(String255& name) {
  // Each call reads the name object afresh through PcbObjectFromHandle, so the answer follows the
  // editor and not this record. A NameHandle of 0 gives an empty name.
  GetObjectTextFromHandle(NameHandle, name);
}

// ----- Coordinates, dimensions and polygons -----

Status TPcbCoordinate::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& f = CoordinateField;
  // A coordinate's wire order puts Layer after the position, and its record has no net or
  // component handle.
  const Status s = PcbApi_QueryCoordinate(mode, Handle, &Flags, &CommonWord, &CommonByte, &X, &Y,
                                          &Layer, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbDimension::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& d = DimValue;
  // The main dimension record and its extension are separate queries, and both are made in every
  // mode.
  Status s = PcbApi_QueryDimension(mode, Handle, &Flags, &CommonWord, &CommonByte, &X, &Y, &d[0],
                                   &d[1], &Layer, &d[2], &d[3], &d[4], &d[5], &d[6], &DimValue8);
  const Status ext = PcbApi_QueryExtDimension(
      mode, Handle, &ExtValue1, &ExtValue2, &ExtValue3, &ExtValue4, &ExtValue5, &ExtValue6,
      &ExtValue7, &ExtValue8, &ExtValue9, &ExtValue10, &ExtValue11, &ExtValue12, &ExtValue13,
      &ExtValue14, &ExtValue15, &ExtValue16, &ExtValue17, &ExtValue18, &ExtValue19);
  // The read counts as whole only if both halves answered 0; the reference checks below narrow it
  // further.
  bool whole = s == 0 && ext == 0;
  s &= ext;
  // The count is asked anew in every mode, so a send covers as many references as the editor
  // reports now, not as many as were read.
  whole &= PcbApi_References_Count(Handle, &ReferenceCount) == 0;
  // The record holds MaxReferences entries; references past them are not exchanged.
  const int32_t count = ReferenceCount < MaxReferences ? ReferenceCount : MaxReferences;
  // A count of 0 or below exchanges no reference at all.
  for (int32_t i = 0; i < count; ++i) {
    TDimensionReference& r = References[i];
    whole &= PcbApi_References_At(mode, Handle, i, &r.RefValue1, &r.RefValue2, &r.RefValue3,
                                  &r.RefValue4) == 0;
  }
  NoteRead(mode, whole);
  return s;
}

Status TPcbPolygon::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPolygon(
      mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte, &PolygonField2,
      &PolygonField3, &PolygonField4, &PolygonField5, &PolygonField6, &PolygonField10,
      &PolygonField11, &PolygonField7, &PolygonField1, &PolygonField8, &PolygonField9);
  NoteRead(mode, s == 0);
  return s;
}

// ----- Nets, classes, rules and from-tos -----

Status TPcbNet::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // A net's record has no position, layer or handles, only the word, its name and two bytes.
  const Status s = PcbApi_QueryNet(mode, Handle, &CommonWord, &Name, &NetByte1, &NetByte2);
  NoteRead(mode, s == 0);
  return s;
}

Status TPCBObjectClass::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // The class's own record is exchanged in every mode; its status only affects WasReadWhole and is
  // never returned.
  const Status record =
      PcbApi_QueryClass(mode, Handle, &CommonWord, &ClassByte1, &ClassByte2, &Name);
  Status s = 0;
  // In modes other than qmSet and qmUpdate, members are read from index 0 upward until the editor
  // stops answering 0, and each one is appended to Members in index order.
  if (mode != qmSet && mode != qmUpdate) {
    // 1 means no member at the index; any other failure ends the list as well, so that a
    // failing editor cannot keep the loop going for ever.
    for (int32_t i = 0;; ++i) {
      String255 member;
      s = PcbApi_GetMemberFromClassAt(Handle, i, &member);
      if (s != 0) break;
      Members.emplace_back(member.View());
    }
    // The list is whole only when it ended at the editor's "no member here".
    NoteRead(mode, record == 0 && s == 1);
    return s;
  }
  // In qmSet and qmUpdate, the editor's members are replaced by the local list: first all are
  // removed, then each is added in order.
  s = PcbApi_RemoveAllMembersFromClass(Handle);
  for (const std::string& member : Members) {
    String255 name;
    name.Assign(member);  // at most 255 characters
    s = PcbApi_AddMemberToClass(Handle, &name);
  }
  // This is the status of the last add, or of the removal when Members is empty; the failure of an
  // earlier add is not reported.
  return s;
}

Status TPcbRule::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& b = RuleByte;
  auto& t = RuleText1;
  auto& v = RuleValue;
  auto& u = RuleText2;
  // The arrays are exchanged in the rule's wire order: bytes, then the first texts, two single
  // fields, values and the second texts.
  const Status s = PcbApi_QueryRule(mode, Handle, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6],
                                    &t[0], &t[1], &t[2], &t[3], &RuleField12, &RuleField13, &v[0],
                                    &v[1], &v[2], &v[3], &u[0], &u[1], &u[2], &u[3], &u[4], &u[5]);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbFromTo::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  // A from-to's two ends are (X, Y) on FromLayer and (X2, Y2) on ToLayer, followed by the net they
  // belong to.
  const Status s = PcbApi_QueryFromTo(mode, Handle, &CommonWord, &X, &Y, &FromLayer, &X2, &Y2,
                                      &ToLayer, &NetHandle);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbManualFromTo::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryManualFromTo(mode, Handle, &CommonWord, &ManualField1, &ManualField2,
                                            &ManualField3, &ManualField4);
  NoteRead(mode, s == 0);
  return s;
}

// ----- Object factory and object texts -----

namespace {
std::unique_ptr<TPCBObject> NewWrapper(ObjectId kind, ObjectHandle handle) {
  // Each listed object id gets its own wrapper class; the wrapper starts out with only the handle
  // set, and its record fields hold their defaults.
  switch (kind) {
    case ArcObject:
      return std::make_unique<TPcbArc>(handle);
    case PadObject:
      return std::make_unique<TPcbPad>(handle);
    case ViaObject:
      return std::make_unique<TPcbVia>(handle);
    case TrackObject:
      return std::make_unique<TPcbTrack>(handle);
    case TextObject:
      return std::make_unique<TPcbText>(handle);
    case FillObject:
      return std::make_unique<TPcbFill>(handle);
    case FromToObject:
      return std::make_unique<TPcbFromTo>(handle);
    case NetObject:
      return std::make_unique<TPcbNet>(handle);
    case ComponentObject:
      return std::make_unique<TPcbComponent>(handle);
    case PolygonObject:
      return std::make_unique<TPcbPolygon>(handle);
    case DimensionObject:
      return std::make_unique<TPcbDimension>(handle);
    case CoordinateObject:
      return std::make_unique<TPcbCoordinate>(handle);
    case ClassObject:
      return std::make_unique<TPCBObjectClass>(handle);
    case RuleObject:
      return std::make_unique<TPcbRule>(handle);
    case ManualFromToObject:
      return std::make_unique<TPcbManualFromTo>(handle);
    case BoardOutlineObject:
      return std::make_unique<TPcbBoardOutline>(handle);
    default:
      // An id without a wrapper class gives no object, and PcbObjectFromHandle passes that on.
      return nullptr;
  }
}
}  // namespace

std::unique_ptr<TPCBObject> PcbObjectFromHandle(ObjectHandle handle) {
  // The kind comes from the editor, so the wrapper matches the object and not the caller's
  // expectation.
  std::unique_ptr<TPCBObject> wrapper =
      NewWrapper(PcbApi_GetObjectIdFromObjectHandle(handle), handle);
  // The record is read at once; its status is not returned, and WasReadWhole tells whether the
  // read succeeded. The caller owns the result.
  if (wrapper != nullptr) wrapper->TransferRecord(qmGet);
  return wrapper;
}

void GetObjectTextFromHandle(ObjectHandle handle, String255& text) {
  // The text is cleared first, so a handle of 0 or an unknown kind leaves it empty.
  text = String255{};
  if (handle == 0) return;
  // GetText is virtual; kinds that keep the base version give empty text.
  if (std::unique_ptr<TPCBObject> wrapper = PcbObjectFromHandle(handle)) wrapper->GetText(text);
}

// ----- Layers -----

TLayerObject::TLayerObject(ObjectHandle board, qv::LayerId layer)
    : BoardHandle(board), LayerId(layer) {
  // The name from LayerName and the FR-4 material are defaults that stay until a qmGet overwrites
  // them.
  Name.Assign(LayerName(layer));
  DielectricMaterial.Assign("FR-4");
}

Status TLayerObject::TransferDielectric(QueryMode mode) {
  // A layer is addressed by its LayerId and board handle, not by an object handle.
  return PcbApi_QueryLayerDielectric(mode, LayerId, BoardHandle, &DielectricMaterial,
                                     &DielectricType, &DielectricConstant, &DielectricHeight);
}

Status TLayerObject::TransferRecord(QueryMode mode) {
  // Layers make no bit-field exchange; the layer record and its dielectric are the whole transfer.
  const Status s =
      PcbApi_QueryLayer(mode, LayerId, BoardHandle, &Name, &CopperThickness, &LayerByte1,
                        &LayerByte2, &PreviousLayer, &NextLayer, &LayerByte3);
  const Status dielectric = TransferDielectric(mode);
  // whole needs both queries to answer 0, but only the layer record's status is returned.
  NoteRead(mode, s == 0 && dielectric == 0);
  return s;
}

TInternalPlane::TInternalPlane(ObjectHandle board, qv::LayerId layer) : TLayerObject(board, layer) {
  // The default net name shows until a qmGet reads the plane's net.
  NetName.Assign("(No Net)");
}

Status TInternalPlane::TransferRecord(QueryMode mode) {
  // A plane's wire order sends NetName where a layer sends its third byte.
  const Status s =
      PcbApi_QueryInternalPlane(mode, LayerId, BoardHandle, &Name, &CopperThickness, &LayerByte1,
                                &LayerByte2, &PreviousLayer, &NextLayer, &NetName);
  const Status dielectric = TransferDielectric(mode);
  NoteRead(mode, s == 0 && dielectric == 0);
  return s;
}

// ----- Board -----

TPcbBoard::TPcbBoard(ObjectHandle handle) : Handle(handle) {
  // Every slot from TopLayer to MaxLayer gets a wrapper, so the loops over that range below can
  // dereference them without checks.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l) {
    const auto layer = static_cast<qv::LayerId>(l);
    // Layers in PlaneLayers get the internal-plane wrapper, whose transfer uses the plane query.
    if (PlaneLayers.Contains(layer))
      Layers[l] = std::make_unique<TInternalPlane>(Handle, layer);
    else
      Layers[l] = std::make_unique<TLayerObject>(Handle, layer);
  }
  TopDielectric.Material.Assign("FR-4");
  BottomDielectric.Material.Assign("FR-4");
}

TPcbBoard::~TPcbBoard() {
  // The layer pairs are released before the layers they refer to.
  for (auto& pair : LayerPairs) pair.reset();
  LayerPairs.clear();
  for (auto& layer : Layers) layer.reset();
}

Status TPcbBoard::TransferRecord(QueryMode mode) {
  // Every part is transferred even after a failure; only the board data's status is returned.
  const Status s = TransferBoardData(mode);
  bool whole = s == 0 && Handle != 0;
  // The order of the steps below is fixed, and each step's result narrows whole.
  whole &= TransferLayerInfo(mode);
  for (unsigned l = TopLayer; l <= MaxLayer; ++l) {
    // Each layer notes its own read, and the board collects those notes through WasReadWhole.
    Layers[l]->TransferRecord(mode);
    whole &= Layers[l]->WasReadWhole();
  }
  whole &= TransferGrids(mode);
  whole &= TransferOutputOptions(mode);
  whole &= TransferGerberOptions(mode);
  whole &= TransferPrinterOptions(mode);
  whole &= TransferPlacerOptions(mode);
  whole &= TransferChangeOrderOptions(mode);
  whole &= TransferLayerPairs(mode);
  whole &= TransferExternalDielectrics(mode);
  // Only a qmGet updates the board's note, as NoteRead does for other wrappers.
  if (mode == qmGet) readWhole_ = whole;
  // A failed grid, option or pair query is not reported here; it shows only in WasReadWhole.
  return s;
}

Status TPcbBoard::TransferBoardData(QueryMode mode) {
  return PcbApi_QueryBoard(mode, Handle, &BoardValue1, &FileName, &IsLibrary, &BoardValue2,
                           &BoardValue3, &BoardValue4, &BoardValue5, &BoardByte1, &BoardByte2,
                           &BoardValue6);
}

bool TPcbBoard::TransferLayerInfo(QueryMode mode) {
  bool whole = true;
  // Each layer's info is exchanged separately, and any failure makes the read partial while the
  // loop continues.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l)
    whole &= PcbApi_QueryBoardLayerInfo(mode, Handle, static_cast<qv::LayerId>(l), &LayerInfo[l],
                                        &InfoByte1[l], &InfoByte2[l]) == 0;
  return whole;
}

bool TPcbBoard::TransferGrids(QueryMode mode) {
  const Status s =
      PcbApi_QueryBoardGridsEx(mode, Handle, &GridByte1, &GridByte2, &GridByte3, &GridByte4,
                               &GridValue1, &GridValue2, &GridValue3, &GridValue4, &GridInteger1,
                               &GridByte5, &GridValue5, &GridValue6, &GridValue7, &GridValue8);
  // The mirrors are copied after the exchange, so in every mode they hold the grid values just
  // read or just sent.
  GridMirror2 = GridValue7;
  GridMirror1 = GridValue3;
  return s == 0;
}

bool TPcbBoard::TransferOutputOptions(QueryMode mode) {
  auto& b = OutputByte;
  // Plot and flip layers are numbered from 1, and slot 0 of both arrays is not exchanged here.
  bool whole = PcbApi_QueryBoardOutputOptions(
                   mode, Handle, &OutputValue1, &OutputValue2, &b[0], &b[1], &b[2], &b[3], &b[4],
                   &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11], &b[12], &b[13], &b[14],
                   &b[15], &b[16], &b[17], &b[18], &b[19], &b[20], &b[21]) == 0;
  // The index runs past the last LayerId; it travels in the byte of a LayerId.
  for (int i = 1; i <= OutputLayerIndexes; ++i)
    whole &= PcbApi_QueryBoardOutputOptionsPlotLayers(mode, Handle, static_cast<qv::LayerId>(i),
                                                      &PlotLayer[i]) == 0;
  // The flip layers are exchanged only after all the plot layers.
  for (int i = 1; i <= OutputLayerIndexes; ++i)
    whole &= PcbApi_QueryBoardOutputOptionsFlipLayers(mode, Handle, static_cast<qv::LayerId>(i),
                                                      &FlipLayer[i]) == 0;
  return whole;
}

bool TPcbBoard::TransferGerberOptions(QueryMode mode) {
  auto& b = GerberByte;
  auto& v = GerberValue;
  return PcbApi_QueryBoardGerberOptions(mode, Handle, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5],
                                        &b[6], &v[0], &v[1], &v[2], &v[3], &v[4], &GerberText,
                                        &v[5], &b[7], &b[8], &v[6], &v[7]) == 0;
}

bool TPcbBoard::TransferPrinterOptions(QueryMode mode) {
  auto& b = PrinterByte;
  bool whole =
      PcbApi_QueryBoardPrinterOptions(
          mode, Handle, &PrinterText[0], &PrinterText[1], &PrinterText[2], &b[0], &b[1], &b[2],
          &b[3], &b[4], &b[5], &PrinterValue1, &PrinterValue2, &PrinterValue3, &PrinterValue4,
          &PrinterField, &b[6], &b[7], &PrinterValue5, &PrinterValue6, &PrinterValue7,
          &PrinterValue8, &PrinterValue9, &b[8], &b[9], &b[10], &b[11], &b[12]) == 0;
  // Pens are numbered from 1 to PlotterPens, and each exchanges two values.
  for (int32_t pen = 1; pen <= PlotterPens; ++pen)
    whole &= PcbApi_QueryBoardPrinterOptionsPlotterPen(mode, Handle, pen, &PenValueA[pen],
                                                       &PenValueB[pen]) == 0;
  // The composite layer settings are exchanged for every layer from TopLayer to MaxLayer.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l)
    whole &= PcbApi_QueryBoardPrinterOptionsCompositeLayer(
                 mode, Handle, static_cast<qv::LayerId>(l), &CompositeA[l], &CompositeB[l],
                 &CompositeC[l], &CompositeD[l]) == 0;
  return whole;
}

bool TPcbBoard::TransferPlacerOptions(QueryMode mode) {
  return PcbApi_QueryBoardAdvancedPlacerOptions(mode, Handle, &PlacerText1, &PlacerText2,
                                                &PlacerByte[0], &PlacerByte[1], &PlacerByte[2],
                                                &PlacerByte[3]) == 0;
}

bool TPcbBoard::TransferChangeOrderOptions(QueryMode mode) {
  return PcbApi_QueryBoardEngineeringChangeOrderOptions(mode, Handle, &EcoByte, &EcoText) == 0;
}

bool TPcbBoard::TransferLayerPairs(QueryMode mode) {
  bool whole = true;
  // A qmGet rebuilds the list from the editor, while other modes send the existing list back by
  // index.
  if (mode == qmGet) {
    // The old pairs are dropped first, so a failed read never mixes old and new pairs.
    LayerPairs.clear();
    int32_t count = 0;
    // A failed count leaves the list empty; an empty list sends no pair back, so the board's
    // pairs stay as they are and the read still counts as whole.
    if (PcbApi_QueryBoardLayerPairsCount(Handle, &count) != 0) count = 0;
    for (int32_t i = 0; i < count; ++i) {
      auto pair = std::make_unique<TPcblayerPair>();
      // A failed pair is still kept and named, but it makes the read partial.
      whole &= PcbApi_QueryBoardLayerPairAt(qmGet, Handle, i, &pair->PairLayer1, &pair->PairLayer2,
                                            &pair->PairByteB, &pair->PairByteA) == 0;
      // Names are built only on qmGet, from the layer records, so the layers' names and links
      // should already be read at this point.
      NameLayerPair(*pair);
      LayerPairs.push_back(std::move(pair));
    }
    return whole;
  }
  // Only the pairs in the list are sent; the count itself is not, and in these modes no pair is
  // named again.
  for (std::size_t i = 0; i < LayerPairs.size(); ++i) {
    TPcblayerPair& pair = *LayerPairs[i];
    whole &= PcbApi_QueryBoardLayerPairAt(mode, Handle, static_cast<int32_t>(i), &pair.PairLayer1,
                                          &pair.PairLayer2, &pair.PairByteB, &pair.PairByteA) == 0;
  }
  return whole;
}

bool TPcbBoard::TransferExternalDielectrics(QueryMode mode) {
  return PcbApi_QueryBoardExternalDielectrics(
             mode, Handle, &TopDielectric.Material, &TopDielectric.Type, &TopDielectric.Constant,
             &TopDielectric.Height, &BottomDielectric.Material, &BottomDielectric.Type,
             &BottomDielectric.Constant, &BottomDielectric.Height) == 0;
}

Status TPcbBoard::AddObject(ObjectHandle handle) {
  // A handle of 0 is answered with 1 without asking the editor.
  if (handle == 0) return 1;
  return PcbApi_AddObjectToContainer(Handle, handle);
}

TLayerObject* TPcbBoard::LayerObject(qv::LayerId layer) const {
  // An id outside TopLayer to MaxLayer gets nullptr, which lets the stack walk stop on a link that
  // leads nowhere.
  return layer >= TopLayer && layer <= MaxLayer ? Layers[layer].get() : nullptr;
}

TLayerObject* TPcbBoard::FirstLayerInStack() const {
  // The first layer in id order whose PreviousLayer is 0 counts as the top of the stack; nullptr
  // when none qualifies.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l)
    if (Layers[l]->PreviousLayer == 0) return Layers[l].get();
  return nullptr;
}

TLayerObject* TPcbBoard::NextLayerInStack(const TLayerObject& layer) const {
  // A NextLayer of 0 or out of range ends the walk.
  return layer.NextLayer == 0 ? nullptr : LayerObject(layer.NextLayer);
}

int32_t TPcbBoard::StackPosition(const LayerSet& set, const TLayerObject& layer) const {
  // A layer outside the set has no position and answers 0.
  if (!set.Contains(layer.LayerId)) return 0;
  int32_t count = 0;
  // A layer met a second time ends the walk like the end of the chain, so that a stack whose
  // links run in a circle cannot hold the caller forever.
  LayerSet seen;
  for (const TLayerObject* visited = FirstLayerInStack();
       visited != nullptr && !seen.Contains(visited->LayerId);
       visited = NextLayerInStack(*visited)) {
    seen.Include(visited->LayerId);
    // Positions count from 1 and include only layers in the set. For the stack Top, Plane1, Mid1,
    // Bottom with only the signal layers in the set, Mid1 gets 2.
    if (set.Contains(visited->LayerId)) ++count;
    // If the walk never reaches the layer, the count is the number of set layers met on the way.
    if (visited == &layer) break;
  }
  return count;
}

void TPcbBoard::NameLayerPair(TPcblayerPair& pair) const {
  const LayerSet stack = SignalLayers | PlaneLayers;
  // A pair may name a LayerId without a description (NoLayer, or one past the last layer): it
  // then has the table's name, or none, and no place in the stack.
  auto describe = [&](qv::LayerId id, int32_t& position) -> std::string {
    const TLayerObject* layer = LayerObject(id);
    // Positions are counted among the signal and plane layers together.
    position = layer != nullptr ? StackPosition(stack, *layer) : 0;
    // The layer record's own name is preferred over the table name, so a name the editor sets on a
    // layer shows in the pair.
    return std::string(layer != nullptr ? layer->Name.View() : LayerName(id));
  };
  int32_t p1 = 0, p2 = 0;
  const std::string n1 = describe(pair.PairLayer1, p1);
  const std::string n2 = describe(pair.PairLayer2, p2);
  // The layer nearer the top comes first, and a tie keeps the stored order. For example, Bottom at
  // position 4 paired with Top at 1 gives "Top - Bottom".
  pair.Name.Assign(p1 <= p2 ? n1 + " - " + n2 : n2 + " - " + n1);
}

bool IterateBoardObjects(const TPcbBoard& board, const std::function<void(ObjectHandle)>& callback,
                         ObjectSet objects, const LayerSet& layers, uint8_t iterationMethod) {
  bool everyIterator = true;
  // Object ids 0 to 20 are tried in order, and only the ids present in `objects` are walked.
  for (unsigned kind = 0; kind <= 20; ++kind) {
    if (!Contains(objects, static_cast<qv::ObjectId>(kind))) continue;
    for (unsigned l = 0; l <= MaxLayer; ++l) {
      if (!layers.Contains(static_cast<qv::LayerId>(l))) continue;
      // One editor iterator is made per kind and layer in both sets, so the callback sees objects
      // grouped by kind and then by layer.
      const ObjectHandle iterator =
          PcbApi_CreateIterator(board.Handle, static_cast<qv::ObjectId>(kind), iterationMethod,
                                static_cast<qv::LayerId>(l));
      // Creation is only recorded; the walk below still runs for this iterator.
      everyIterator &= iterator != 0;
      // The walk ends at the first handle of 0 that the iterator returns.
      for (ObjectHandle h = PcbApi_GetFirstObject(iterator); h != 0;
           h = PcbApi_GetNextObject(iterator))
        callback(h);
      // Each iterator is destroyed before the next one is created.
      PcbApi_DestroyIterator(iterator);
    }
  }
  // True when every iterator was created with a handle that is not 0; it says nothing about the
  // callback.
  return everyIterator;
}

}  // namespace qv
