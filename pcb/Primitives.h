/*
 * Wraps six kinds of editor primitive, each a TPCBObject subclass whose constructor sets ObjectId
 * to its kind and whose public fields mirror the editor's record for that kind. TransferRecord
 * moves all those fields to or from the editor in one query, while the plain getters and setters
 * only read and write the fields. A setter's value therefore reaches the editor only through a
 * later TransferRecord in set mode, and a getter shows what the last get brought in. The pad and
 * the via also have per-layer getters that ask the editor on each call.
 */
#pragma once
// The wrappers of the primitives: arcs, pads, vias, tracks, texts and fills.
#include <array>
#include <cstdint>

#include "bindings/ObjectKinds.h"
#include "pcb/PcbObject.h"
#include "pcb/Pcbtypes.h"

namespace qv {

// An arc about the base's X and Y, with Radius and the two angles as the editor gives them.
class TPcbArc : public TPCBObject {
 public:
  // ObjectId is set in the body, after the base constructor has run with the handle.
  explicit TPcbArc(ObjectHandle handle) : TPCBObject(handle) { ObjectId = ArcObject; }
  Status TransferRecord(QueryMode mode) override;
  int32_t GetLink1() override { return Link1; }
  Coord GetRadius() override { return Radius; }
  double GetStartAngle() override { return StartAngle; }
  double GetEndAngle() override { return EndAngle; }
  Coord GetLineWidth() override { return LineWidth; }
  void SetLink1(int32_t value) override { Link1 = value; }
  void SetRadius(Coord value) override { Radius = value; }
  void SetStartAngle(double value) override { StartAngle = value; }
  void SetEndAngle(double value) override { EndAngle = value; }
  void SetLineWidth(Coord value) override { LineWidth = value; }

  // These fields are the arc's part of the record; TransferRecord fills them or sends them in its
  // argument order.
  Coord Radius = 0;
  double StartAngle = 0;
  double EndAngle = 0;
  Coord LineWidth = 0;
  int32_t Link1 = 0;
};

// A pad, with its per-layer stack: the arrays hold the editor's shapes and sizes by LayerId.
class TPcbPad : public TPCBObject {
 public:
  explicit TPcbPad(ObjectHandle handle) : TPCBObject(handle) { ObjectId = PadObject; }
  Status TransferRecord(QueryMode mode) override;
  Coord GetTopXSize() override { return TopXSize; }
  Coord GetTopYSize() override { return TopYSize; }
  Coord GetMidXSize() override { return MidXSize; }
  Coord GetMidYSize() override { return MidYSize; }
  Coord GetBottomXSize() override { return BottomXSize; }
  Coord GetBottomYSize() override { return BottomYSize; }
  Coord GetHoleSize() override { return HoleSize; }
  uint8_t GetTopShape() override { return TopShape; }
  uint8_t GetMidShape() override { return MidShape; }
  uint8_t GetBottomShape() override { return BottomShape; }
  // The name is held in a ShortString<20> and copied out into the caller's String255.
  void GetName(String255& name) override { name.Assign(Name.View()); }
  double GetRotation() override { return Rotation; }
  // Per layer: asked of the editor on every call and kept in the arrays; 0 when the editor
  // reports a failure or the LayerId names no layer.
  Coord GetXSizeOnLayer(qv::LayerId layer) override;
  Coord GetYSizeOnLayer(qv::LayerId layer) override;
  uint8_t GetShapeOnLayer(qv::LayerId layer) override;
  Coord GetWidthOnLayer(qv::LayerId layer) override;
  // Each corner getter returns one coordinate of a corner of the pad's rectangle on that layer,
  // grown by expansion on every side and turned by Rotation.
  Coord GetCornerX1OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerY1OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerX2OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerY2OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerX3OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerY3OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerX4OnLayer(qv::LayerId layer, Coord expansion) override;
  Coord GetCornerY4OnLayer(qv::LayerId layer, Coord expansion) override;
  // The end points of the pad's centre line on a layer.
  Coord GetXOnLayer(qv::LayerId layer) override;
  Coord GetYOnLayer(qv::LayerId layer) override;
  Coord GetX2OnLayer(qv::LayerId layer) override;
  Coord GetY2OnLayer(qv::LayerId layer) override;
  void SetTopXSize(Coord value) override { TopXSize = value; }
  void SetTopYSize(Coord value) override { TopYSize = value; }
  void SetMidXSize(Coord value) override { MidXSize = value; }
  void SetMidYSize(Coord value) override { MidYSize = value; }
  void SetBottomXSize(Coord value) override { BottomXSize = value; }
  void SetBottomYSize(Coord value) override { BottomYSize = value; }
  void SetHoleSize(Coord value) override { HoleSize = value; }
  void SetTopShape(uint8_t value) override { TopShape = value; }
  void SetMidShape(uint8_t value) override { MidShape = value; }
  void SetBottomShape(uint8_t value) override { BottomShape = value; }
  void SetName(const String255& value) override { Name.Assign(value.View()); }
  void SetRotation(double value) override { Rotation = value; }

  // The stack mode whose signal-layer shapes and sizes travel layer by layer.
  static constexpr uint8_t LayerByLayerStack = 2;

  Coord TopXSize = 0;
  Coord TopYSize = 0;
  Coord MidXSize = 0;
  Coord MidYSize = 0;
  Coord BottomXSize = 0;
  Coord BottomYSize = 0;
  Coord HoleSize = 0;
  uint8_t TopShape = 0;
  uint8_t MidShape = 0;
  uint8_t BottomShape = 0;
  ShortString<20> Name;
  uint8_t PadByte1 = 0;
  double Rotation = 0;
  uint8_t PadByte2 = 0;
  // Indexed by LayerId directly, so each array has LayerCount slots and every per-layer getter
  // checks MaxLayer before indexing; TransferRecord fills only the signal layers.
  std::array<Coord, LayerCount> XSizeOnLayer{};
  std::array<Coord, LayerCount> YSizeOnLayer{};
  std::array<uint8_t, LayerCount> ShapeOnLayer{};
  // Set by TransferRecord; only LayerByLayerStack makes it move the arrays above.
  uint8_t StackMode = 0;

 private:
  // index 0 to 7 picks X1, Y1 through X4, Y4 of the expanded, rotated rectangle; the public corner
  // getters only forward to it.
  Coord CornerOnLayer(int index, qv::LayerId layer, Coord expansion);
  // index 0 to 3 picks the first X, first Y, second X and second Y of the centre line.
  Coord CentreLineOnLayer(int index, qv::LayerId layer);
};

class TPcbVia : public TPCBObject {
 public:
  explicit TPcbVia(ObjectHandle handle) : TPCBObject(handle) { ObjectId = ViaObject; }
  Status TransferRecord(QueryMode mode) override;
  Coord GetHoleSize() override { return HoleSize; }
  Coord GetSize() override { return Size; }
  // The lowest and highest layers the via spans, as the editor gives them.
  qv::LayerId GetLowLayer() override { return LowLayer; }
  qv::LayerId GetHighLayer() override { return HighLayer; }
  void SetHoleSize(Coord value) override { HoleSize = value; }
  void SetSize(Coord value) override { Size = value; }
  void SetLowLayer(qv::LayerId value) override { LowLayer = value; }
  void SetHighLayer(qv::LayerId value) override { HighLayer = value; }
  // Asked of the editor on every call; the wrapper's fields do not change.
  Coord GetSizeOnLayer(qv::LayerId layer) override;
  uint8_t GetShapeOnLayer(qv::LayerId layer) override;

  // A single Size, unlike the pad's top, middle and bottom pairs; the per-layer getters ask the
  // editor instead of reading it.
  Coord Size = 0;
  Coord HoleSize = 0;
  qv::LayerId LowLayer = 0;
  qv::LayerId HighLayer = 0;
};

// A track from the base's X and Y to X2 and Y2, with its width and three link values.
class TPcbTrack : public TPCBObject {
 public:
  explicit TPcbTrack(ObjectHandle handle) : TPCBObject(handle) { ObjectId = TrackObject; }
  Status TransferRecord(QueryMode mode) override;
  Coord GetX2() override { return X2; }
  Coord GetY2() override { return Y2; }
  int32_t GetLink1() override { return Link1; }
  int32_t GetLink2() override { return Link2; }
  int32_t GetLink3() override { return Link3; }
  Coord GetWidth() override { return Width; }
  void SetX2(Coord value) override { X2 = value; }
  void SetY2(Coord value) override { Y2 = value; }
  void SetLink1(int32_t value) override { Link1 = value; }
  void SetLink2(int32_t value) override { Link2 = value; }
  void SetLink3(int32_t value) override { Link3 = value; }
  void SetWidth(Coord value) override { Width = value; }

  // The second end of the track; the first is the base's X and Y.
  Coord X2 = 0;
  Coord Y2 = 0;
  Coord Width = 0;
  int32_t Link1 = 0;
  int32_t Link2 = 0;
  int32_t Link3 = 0;
};

class TPcbText : public TPCBObject {
 public:
  explicit TPcbText(ObjectHandle handle) : TPCBObject(handle) { ObjectId = TextObject; }
  Status TransferRecord(QueryMode mode) override;
  int32_t GetLink2() override { return Link2; }
  int32_t GetLink3() override { return Link3; }
  double GetRotation() override { return Rotation; }
  // GetWidth and GetLineWidth both answer LineWidth, since the text has no width field of its own.
  Coord GetWidth() override { return LineWidth; }
  Coord GetSize() override { return Size; }
  Coord GetLineWidth() override { return LineWidth; }
  int32_t GetFont() override { return Font; }
  // Mirrored is kept as a byte for the editor's record: any nonzero value reads true, and the
  // setter writes only 1 or 0.
  bool GetMirrored() override { return Mirrored != 0; }
  void GetText(String255& text) override { text.Assign(Text.View()); }
  void SetLink2(int32_t value) override { Link2 = value; }
  void SetLink3(int32_t value) override { Link3 = value; }
  void SetRotation(double value) override { Rotation = value; }
  void SetSize(Coord value) override { Size = value; }
  void SetLineWidth(Coord value) override { LineWidth = value; }
  void SetFont(int32_t value) override { Font = value; }
  void SetMirrored(bool value) override { Mirrored = value ? 1 : 0; }
  void SetText(const String255& value) override { Text.Assign(value.View()); }

  Coord Size = 0;
  int32_t Font = 0;
  double Rotation = 0;
  uint8_t Mirrored = 0;
  // Held in a ShortString<254> and copied to and from String255 by GetText and SetText.
  ShortString<254> Text;
  Coord LineWidth = 0;
  int32_t Link2 = 0;
  int32_t Link3 = 0;
};

// A fill between the base's X, Y and X2, Y2, turned by Rotation.
class TPcbFill : public TPCBObject {
 public:
  explicit TPcbFill(ObjectHandle handle) : TPCBObject(handle) { ObjectId = FillObject; }
  Status TransferRecord(QueryMode mode) override;
  Coord GetX2() override { return X2; }
  Coord GetY2() override { return Y2; }
  int32_t GetLink1() override { return Link1; }
  double GetRotation() override { return Rotation; }
  void SetX2(Coord value) override { X2 = value; }
  void SetY2(Coord value) override { Y2 = value; }
  void SetLink1(int32_t value) override { Link1 = value; }
  void SetRotation(double value) override { Rotation = value; }

  Coord X2 = 0;
  Coord Y2 = 0;
  int32_t Link1 = 0;
  double Rotation = 0;
};

}  // namespace qv
