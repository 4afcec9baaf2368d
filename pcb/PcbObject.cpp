// The common base of the editor object wrappers: handle, record exchange and geometry helpers.
#include "pcb/PcbObject.h"

#include <cmath>

#include "bindings/PCBProcs.h"
#include "pcb/CornerGeometry.h"

namespace qv {

namespace {

// Tests the mask against the word widened to 32 bits; true when any masked bit is set, so a mask
// of several bits means any one of them.
bool Bit(uint32_t word, uint32_t mask) {
  return (word & mask) != 0;
}

// Sets or clears the masked bits and casts back to the word's own type, so with a 16-bit word such
// as Flags any mask bits above bit 15 are dropped.
template <class T>
void SetBit(T& word, uint32_t mask, bool value) {
  word = static_cast<T>(value ? (word | mask) : (word & ~mask));
}

}  // namespace

using geometry::Abs32;
using geometry::FlatCorner;
using geometry::TurnedCorner;
using geometry::Wrap;

// Moves BitField2 and BitField3 in the given mode before each record query. Their statuses are not
// kept, so a failure here never clears the whole-read mark.
void TPCBObject::TransferBitFields(QueryMode mode) {
  PcbApi_GetObjectBitField2(mode, Handle, &BitField2);
  PcbApi_GetObjectBitField3(mode, Handle, &BitField3);
}

// Records only on qmGet, so qmSet and qmUpdate leave the mark of the last read. A wrapper with
// handle 0 is never marked whole, even when every query answered 0.
void TPCBObject::NoteRead(QueryMode mode, bool everyQueryAnswered) {
  if (mode == qmGet) readWhole_ = everyQueryAnswered && Handle != 0;
}

// The generic primitive record. The subclasses shown replace it with their own query but keep the
// same order: bit fields, query, then NoteRead.
Status TPCBObject::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPrimitive(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle,
                                         &ComponentHandle, &CommonByte);
  NoteRead(mode, s == 0);
  return s;
}

// Returns the query status without touching the outputs itself, unlike BoundingRect, which zeroes
// its array first.
Status TPCBObject::GetBoundingRect(Coord& x1, Coord& y1, Coord& x2, Coord& y2) {
  return PcbApi_QueryObjectBoundingRectangle(Handle, &x1, &y1, &x2, &y2);
}

// True only when the query answers 0.
bool TPCBObject::ImportFromUser() {
  return PcbApi_QueryObjectImport_FromUser(Handle) == 0;
}
Status TPCBObject::GraphicallyInvalidate() {
  return PcbApi_QueryObjectGraphicallyInvalidate(Handle);
}

// These getters read only the copies held in the wrapper, so they show the last qmGet or local
// setter, not the editor's current state.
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
// Unlike the other flag setters, this one and SetFlagBit8Clear write the whole record at once
// through the virtual TransferRecord, so other unsent local edits go out with it.
void TPCBObject::SetFlagBit3(bool value) {
  SetBit(Flags, 0x0008, value);
  TransferRecord(qmSet);
}
// Inverted: true when bit 0x0100 is clear, and the setter below clears the bit for true and sets
// it for false.
bool TPCBObject::GetFlagBit8Clear() {
  return !Bit(Flags, 0x0100);
}
void TPCBObject::SetFlagBit8Clear(bool value) {
  SetBit(Flags, 0x0100, !value);
  TransferRecord(qmSet);
}
bool TPCBObject::GetBitField3Bit1Or2() {
  return GetBitField3Bit1() || GetBitField3Bit2();
}
// Sets both bits together, so GetBitField3Bit1Or2 afterwards returns the value passed. Only the
// wrapper's copy changes here.
void TPCBObject::SetBitField3Bits1And2(bool value) {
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
// Like the BitField3 setters and the flag setters below, this changes only the wrapper's copy;
// nothing is sent until TransferRecord is called with a writing mode.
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
// With X2 and Y2 equal to X and Y, Corner sees zero extent and gives a square of side 2E.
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
// Defaults for kinds that lack these fields: zero, empty or false. Subclasses override the ones
// they hold, as TPcbFromTo does for X2 and the layers, and TPcbComponent does for rotation.
int32_t TPCBObject::GetLink1() {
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
// Both default to GetSize, so a subclass with a single size needs to override only GetSize to
// answer all three.
Coord TPCBObject::GetXSize() {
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

// index must be 0 to 3 for X1, Y1, X2, Y2. Each call queries the editor again, so reading all four
// edges costs four queries, and the status is dropped.
Coord TPCBObject::BoundingRect(int index) {
  // Zero first, so that a failed or unavailable query answers 0 rather than stack garbage.
  Coord r[4] = {0, 0, 0, 0};
  PcbApi_QueryObjectBoundingRectangle(Handle, &r[0], &r[1], &r[2], &r[3]);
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

// Gives a corner of the rectangle from (X, Y) to (X2, Y2), grown by E on every side and turned by
// GetRotation about its centre; indexes are ordered as in TurnedCorner. Example with rotation 0,
// (X, Y) = (0, 0), (X2, Y2) = (100, 50) and E = 10: w = 120, h = 70, centre (50, 25), and the
// corners are (-10, -10), (110, -10), (-10, 60), (110, 60).
Coord TPCBObject::Corner(int index, Coord expansion) {
  const Coord x = GetX(), y = GetY(), x2 = GetX2(), y2 = GetY2();
  // |X2 - X| + 2E in 32-bit arithmetic: the difference wraps before its absolute value is taken.
  const int32_t w = Wrap(int64_t{Abs32(Wrap(int64_t{x2} - x))} + 2 * int64_t{expansion});
  // For X = -2147483648 and X2 = 2147483647 the difference wraps to -1, so the width is 1 + 2E;
  // the height follows the same rule.
  const int32_t h = Wrap(int64_t{Abs32(Wrap(int64_t{y2} - y))} + 2 * int64_t{expansion});
  // Each half is truncated toward zero before the two are added.
  const long double cx = Wrap(int64_t{x / 2} + x2 / 2);
  // Example: X = 3 and X2 = 5 give 1 + 2 = 3, one less than the true midpoint 4.
  const long double cy = Wrap(int64_t{y / 2} + y2 / 2);
  // A zero height takes the flat branch, which also keeps w / h below from dividing by zero. A
  // zero width with a nonzero height stays here and gives a = 0.
  if (h == 0) return RoundToCoord(FlatCorner(index, cx, cy, w));
  const long double halfW = w / 2.0L, halfH = h / 2.0L;
  // r is the half-diagonal and a = atan(w / h) is the angle of corner 1's direction from the
  // vertical, since r sin a = w / 2 and r cos a = h / 2.
  const long double r = std::sqrt(halfW * halfW + halfH * halfH);
  const long double a = std::atan(static_cast<long double>(w) / h);
  // GetRotation is virtual, so an override such as the component's turns the rectangle; the base
  // answers 0, giving the unturned corners of the example above.
  const long double turn = DegreesToRadians(GetRotation());
  const long double q = DegreesToRadians(90 - GetRotation());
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

// Each OnLayer getter gives the plain getter's answer when l equals the object's single Layer, and
// 0 for every other layer. A 0 therefore does not tell another layer from a true zero.
Coord TPCBObject::GetSizeOnLayer(qv::LayerId l) {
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
// e is passed through unchanged as Corner's expansion.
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

// Setters of the common fields change only the wrapper. SetHandle points the wrapper at another
// editor object without re-reading it, so the fields stay those of the old object until a qmGet.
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
// X2 and Y2 have no storage in the base, so these discard the value; TPcbFromTo overrides them.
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
// The rest discard their argument in the base, and only a subclass holding the field keeps the
// value. A value set on a kind without that field is lost without notice.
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

}  // namespace qv
