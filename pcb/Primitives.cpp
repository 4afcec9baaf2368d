// Wrappers of the primitives: arcs, pads, vias, tracks, texts and fills.
#include "pcb/Primitives.h"

#include <cmath>

#include "bindings/PCBProcs.h"
#include "pcb/CornerGeometry.h"

namespace qv {

using geometry::FlatCorner;
using geometry::TurnedCorner;
using geometry::Wrap;

// Bit fields go first, then one editor query moves every field of the record in the direction mode
// gives; a status of 0 counts as success, and only that result goes to NoteRead.
Status TPcbArc::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryArc(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle,
                                   &CommonByte, &ComponentHandle, &X, &Y, &Radius, &StartAngle,
                                   &EndAngle, &LineWidth, &Link1);
  NoteRead(mode, s == 0);
  return s;
}

// If the main query fails, the call ends with its status and skips the stack. Past that point the
// call answers 0, and failures of the stack-mode or per-layer queries reach only NoteRead, through
// whole.
Status TPcbPad::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryPad(
      mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte, &ComponentHandle, &X, &Y,
      &TopXSize, &TopYSize, &MidXSize, &MidYSize, &BottomXSize, &BottomYSize, &HoleSize, &TopShape,
      &MidShape, &BottomShape, &Name, &PadByte1, &PadByte2, &Rotation);
  if (s != 0) {
    NoteRead(mode, false);
    return s;
  }
  // StackMode travels in the same direction as the rest, so the check below sees the value just
  // read or the one being written.
  bool whole = PcbApi_QueryPadStackMode(mode, Handle, &StackMode) == 0;
  if (StackMode == LayerByLayerStack) {
    // Only the layer-by-layer stack carries per-layer shapes and sizes, and the arrays are indexed
    // by the raw layer number.
    for (unsigned l = TopLayer; l <= BottomLayer; ++l) {
      const auto layer = static_cast<qv::LayerId>(l);
      if (mode == qmGet) {
        // &= rather than && keeps querying every later layer after a failure, so the arrays are
        // filled as far as the editor allows while whole stays false.
        whole &= PcbApi_QueryPadOrViaShapeOnLayer(Handle, layer, &ShapeOnLayer[l]) == 0;
        whole &=
            PcbApi_QueryPadOrViaSizeOnLayer(Handle, layer, &XSizeOnLayer[l], &YSizeOnLayer[l]) == 0;
      } else {
        // In set mode the statuses of these calls are not gathered, so whole is decided by the
        // stack-mode query alone.
        PcbApi_SetPadShapeOnLayer(Handle, layer, ShapeOnLayer[l]);
        PcbApi_SetPadSizeOnLayer(Handle, layer, XSizeOnLayer[l], YSizeOnLayer[l]);
      }
    }
  }
  NoteRead(mode, whole);
  return 0;
}

// The bounds check comes before any indexing. The query refreshes both cached sizes of the layer,
// and a failed query answers 0.
Coord TPcbPad::GetXSizeOnLayer(qv::LayerId l) {
  if (l > MaxLayer) return 0;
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

// Answers the smaller of the two sizes, each queried afresh: a 60 by 40 pad gives 40.
Coord TPcbPad::GetWidthOnLayer(qv::LayerId l) {
  const Coord x = GetXSizeOnLayer(l);
  const Coord y = GetYSizeOnLayer(l);
  return y > x ? x : y;
}

Coord TPcbPad::CornerOnLayer(int index, qv::LayerId l, Coord expansion) {
  // The expansion widens each side, so the sum is formed in 64 bits before Wrap brings it to
  // int32: a 60 wide pad with expansion 5 gives 70.
  const int32_t w = Wrap(int64_t{GetXSizeOnLayer(l)} + 2 * int64_t{expansion});
  const int32_t h = Wrap(int64_t{GetYSizeOnLayer(l)} + 2 * int64_t{expansion});
  // Without height the direction of the corners is undefined; they lie on the horizontal line
  // through the pad's location, as for any flat rectangle.
  if (h == 0) return RoundToCoord(FlatCorner(index, X, Y, w));
  // r is the half diagonal, and a is the diagonal's angle from the vertical axis: a 60 by 80 pad
  // gives halves 30 and 40, r 50 and a equal to atan(0.75).
  const long double halfW = w / 2.0L, halfH = h / 2.0L;
  const double r = RoundToDouble(std::sqrt(halfW * halfW + halfH * halfH));
  const long double a = std::atan(static_cast<long double>(w) / h);
  const double turn = DegreesToRadians(-Rotation);
  const double q = DegreesToRadians(90 - Rotation);
  return RoundToCoord(TurnedCorner(index, X, Y, r, a + turn, q - a));
}
Coord TPcbPad::GetCornerX1OnLayer(qv::LayerId l, Coord e) {
  // Indexes 0 to 7 map in turn to X1, Y1, X2, Y2, X3, Y3, X4 and Y4.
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
  // The line lies along the longer axis and reaches the difference of the half sizes to each side
  // of the location: a 100 by 40 pad at rotation 0 gives b 50, c 20 and k 30, so the line runs
  // from X-30 to X+30.
  const Coord b = GetXSizeOnLayer(l) / 2;
  const Coord c = GetYSizeOnLayer(l) / 2;
  // Equal halves, as for a square or round pad, put both ends at the location itself.
  if (b == c) return index % 2 == 0 ? X : Y;
  long double dx, dy;  // from the location to the second point
  if (b > c) {
    const long double k = int64_t{b} - c;
    const long double t = DegreesToRadians(Rotation);
    dx = std::cos(t) * k;
    dy = std::sin(t) * k;
  } else {
    // A taller pad runs the line along the vertical. A 40 by 100 pad at rotation 0 has u at 90
    // degrees, so dx is 0 and dy is -30, giving a first end at (X, Y+30) and a second at (X,
    // Y-30).
    const long double k = int64_t{c} - b;
    const long double u = DegreesToRadians(90 - Rotation);
    dx = std::cos(u) * k;
    dy = -(std::sin(u) * k);
  }
  switch (index) {
    case 0:
      return RoundToCoord(X - dx);
    case 1:
      return RoundToCoord(Y - dy);
    case 2:
      return RoundToCoord(X + dx);
    // Index 3 and any other index land here.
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

// Same pattern as the arc, with the via's size, hole and layer span.
Status TPcbVia::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s =
      PcbApi_QueryVia(mode, Handle, &Flags, &CommonWord, &Layer, &NetHandle, &CommonByte,
                      &ComponentHandle, &X, &Y, &Size, &HoleSize, &LowLayer, &HighLayer);
  NoteRead(mode, s == 0);
  return s;
}

Coord TPcbVia::GetSizeOnLayer(qv::LayerId l) {
  // Locals take the answer, so the cached fields stay as they were and no array is indexed; only
  // the X size is answered, and the Y size is dropped.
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

}  // namespace qv
