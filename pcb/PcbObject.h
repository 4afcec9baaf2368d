#pragma once
// The common base of the wrappers of the PCB editor's objects. A wrapper holds an editor object's
// handle and a local copy of its record; TransferRecord moves the whole record to or from the
// editor, and the property operations read and change the local copy. Freeing a wrapper never
// touches the editor object. The order of each record's fields on the wire lives in its class's
// TransferRecord.
#include <cstdint>

#include "bindings/PcbApiContract.h"

namespace qv {

// The common base of the wrappers of board objects, with the property interface that every kind
// shares. The virtual operations are declared in their fixed slot order.
class TPCBObject {
 public:
  explicit TPCBObject(ObjectHandle handle) : Handle(handle) {}
  virtual ~TPCBObject() = default;
  TPCBObject(const TPCBObject&) = delete;
  TPCBObject& operator=(const TPCBObject&) = delete;

  virtual Status TransferRecord(QueryMode mode);
  virtual Status GetBoundingRect(Coord& x1, Coord& y1, Coord& x2, Coord& y2);
  virtual bool ImportFromUser();
  virtual Status GraphicallyInvalidate();
  virtual bool GetFlagBit4();
  virtual bool GetBitField2Bit4();
  virtual bool GetBitField2Bit0();
  virtual bool GetBitField2Bit1();
  virtual bool GetBitField2Bit3();
  virtual bool GetBitField2Bit5();
  virtual bool GetBitField2Bit6();
  virtual void SetFlagBit4(bool value);
  virtual bool GetFlagBit3();
  // Also sends the record with qmSet.
  virtual void SetFlagBit3(bool value);
  virtual bool GetFlagBit8Clear();
  // True clears bit 8, False sets it; also sends the record with qmSet.
  virtual void SetFlagBit8Clear(bool value);
  virtual bool GetBitField3Bit1Or2();
  virtual void SetBitField3Bits1And2(bool value);
  virtual bool GetBitField3Bit1();
  virtual void SetBitField3Bit1(bool value);
  virtual bool GetBitField3Bit2();
  virtual void SetBitField3Bit2(bool value);
  virtual bool GetFlagBit11();
  virtual void SetFlagBit11(bool value);
  virtual bool GetFlagBit13();
  virtual void SetFlagBit13(bool value);
  virtual bool GetFlagBit12();
  virtual void SetFlagBit12(bool value);
  virtual bool GetFlagBit14();
  virtual void SetFlagBit14(bool value);
  virtual bool GetFlagBit15();
  virtual void SetFlagBit15(bool value);
  virtual ObjectHandle GetHandle();
  virtual qv::ObjectId GetObjectId();
  virtual Coord GetX();
  virtual Coord GetY();
  virtual Coord GetX2();
  virtual Coord GetY2();
  virtual uint16_t GetFlags();
  virtual uint16_t GetCommonWord();
  virtual qv::LayerId GetLayer();
  virtual uint8_t GetCommonByte();
  virtual ObjectHandle GetNetHandle();
  virtual ObjectHandle GetComponentHandle();
  virtual int32_t GetLink1();
  virtual int32_t GetLink2();
  virtual int32_t GetLink3();
  virtual Coord GetTopXSize();
  virtual Coord GetTopYSize();
  virtual Coord GetMidXSize();
  virtual Coord GetMidYSize();
  virtual Coord GetBottomXSize();
  virtual Coord GetBottomYSize();
  virtual Coord GetHoleSize();
  virtual uint8_t GetTopShape();
  virtual uint8_t GetMidShape();
  virtual uint8_t GetBottomShape();
  virtual void GetName(String255& name);
  virtual double GetRotation();
  virtual Coord GetWidth();
  virtual uint8_t GetShape();
  virtual Coord GetSize();
  virtual Coord GetXSize();
  virtual Coord GetYSize();
  virtual qv::LayerId GetLowLayer();
  virtual qv::LayerId GetHighLayer();
  virtual Coord GetRadius();
  virtual double GetStartAngle();
  virtual double GetEndAngle();
  virtual Coord GetLineWidth();
  // The editor's bounding rectangle, asked anew on every call; 0 when it cannot answer.
  virtual Coord GetBoundingRectX1();
  virtual Coord GetBoundingRectY1();
  virtual Coord GetBoundingRectX2();
  virtual Coord GetBoundingRectY2();
  virtual int32_t GetFont();
  virtual bool GetMirrored();
  virtual void GetText(String255& text);
  virtual qv::LayerId GetFromLayer();
  virtual qv::LayerId GetToLayer();
  // The corners of the object's rectangle enlarged by `expansion` and turned by its rotation:
  // (left, bottom), (right, bottom), (left, top), (right, top) at rotation 0.
  virtual Coord GetCornerX1(Coord expansion);
  virtual Coord GetCornerY1(Coord expansion);
  virtual Coord GetCornerX2(Coord expansion);
  virtual Coord GetCornerY2(Coord expansion);
  virtual Coord GetCornerX3(Coord expansion);
  virtual Coord GetCornerY3(Coord expansion);
  virtual Coord GetCornerX4(Coord expansion);
  virtual Coord GetCornerY4(Coord expansion);
  // Per layer: the plain value on the object's own layer, 0 on any other.
  virtual Coord GetSizeOnLayer(qv::LayerId layer);
  virtual Coord GetXSizeOnLayer(qv::LayerId layer);
  virtual Coord GetYSizeOnLayer(qv::LayerId layer);
  virtual uint8_t GetShapeOnLayer(qv::LayerId layer);
  virtual Coord GetWidthOnLayer(qv::LayerId layer);
  virtual Coord GetCornerX1OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerY1OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerX2OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerY2OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerX3OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerY3OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerX4OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetCornerY4OnLayer(qv::LayerId layer, Coord expansion);
  virtual Coord GetXOnLayer(qv::LayerId layer);
  virtual Coord GetYOnLayer(qv::LayerId layer);
  virtual Coord GetX2OnLayer(qv::LayerId layer);
  virtual Coord GetY2OnLayer(qv::LayerId layer);
  virtual void SetHandle(ObjectHandle value);
  virtual void SetObjectId(qv::ObjectId value);
  virtual void SetX(Coord value);
  virtual void SetY(Coord value);
  virtual void SetX2(Coord value);
  virtual void SetY2(Coord value);
  virtual void SetFlags(uint16_t value);
  virtual void SetCommonWord(uint16_t value);
  virtual void SetLayer(qv::LayerId value);
  virtual void SetCommonByte(uint8_t value);
  virtual void SetNetHandle(ObjectHandle value);
  virtual void SetComponentHandle(ObjectHandle value);
  virtual void SetLink1(int32_t value);
  virtual void SetLink2(int32_t value);
  virtual void SetLink3(int32_t value);
  virtual void SetTopXSize(Coord value);
  virtual void SetTopYSize(Coord value);
  virtual void SetMidXSize(Coord value);
  virtual void SetMidYSize(Coord value);
  virtual void SetBottomXSize(Coord value);
  virtual void SetBottomYSize(Coord value);
  virtual void SetHoleSize(Coord value);
  virtual void SetTopShape(uint8_t value);
  virtual void SetMidShape(uint8_t value);
  virtual void SetBottomShape(uint8_t value);
  virtual void SetName(const String255& value);
  virtual void SetRotation(double value);
  virtual void SetWidth(Coord value);
  virtual void SetShape(uint8_t value);
  virtual void SetSize(Coord value);
  virtual void SetXSize(Coord value);
  virtual void SetYSize(Coord value);
  virtual void SetLowLayer(qv::LayerId value);
  virtual void SetHighLayer(qv::LayerId value);
  virtual void SetRadius(Coord value);
  virtual void SetStartAngle(double value);
  virtual void SetEndAngle(double value);
  virtual void SetLineWidth(Coord value);
  virtual void SetFont(int32_t value);
  virtual void SetMirrored(bool value);
  virtual void SetText(const String255& value);
  virtual void SetFromLayer(qv::LayerId value);
  virtual void SetToLayer(qv::LayerId value);

  // True when the last qmGet read the whole record: the handle names an object and every query
  // of the transfer answered 0. False before the first qmGet. Only a record read whole may be
  // sent back, or its unread fields would overwrite the editor's with this wrapper's defaults.
  bool WasReadWhole() const { return readWhole_; }

  // The common record.
  ObjectHandle Handle = 0;
  qv::ObjectId ObjectId = 0;
  Coord X = 0;
  Coord Y = 0;
  uint16_t Flags = 0;
  uint8_t BitField2 = 0;
  uint16_t BitField3 = 0;
  uint16_t CommonWord = 0;
  qv::LayerId Layer = 0;
  uint8_t CommonByte = 0;
  ObjectHandle NetHandle = 0;
  ObjectHandle ComponentHandle = 0;

 protected:
  // The two flag exchanges that every transfer makes first.
  void TransferBitFields(QueryMode mode);
  // Notes the outcome of a transfer: a qmGet whose queries all answered 0 read the whole record
  // (for a handle that is not 0). Other modes leave the note as it was.
  void NoteRead(QueryMode mode, bool everyQueryAnswered);

 private:
  Coord Corner(int index, Coord expansion);
  Coord BoundingRect(int index);

  bool readWhole_ = false;
};

// The common ancestor of the kinds of object that own other objects.
class TPcbGroupObject : public TPCBObject {
 public:
  using TPCBObject::TPCBObject;
};

}  // namespace qv
