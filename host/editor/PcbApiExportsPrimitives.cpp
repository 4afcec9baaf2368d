// The editor's exported PcbApi functions for primitives: the records of arcs, pads, vias, tracks,
// texts and fills, and a pad's shape and size on each layer.
#include "host/editor/ExportCall.h"
#include "host/editor/FieldExchange.h"
#include "host/editor/PcbApiExports.h"

using namespace gorvath;
using namespace gorvath::exports;

// Reads or writes an arc through Record, which is given the mode, the handle, the kind kArc and a
// lambda taking the direction flag, the common and arc records, the net handle and the object. The
// string passed to Call is the export's own name, and every parameter is passed to Call after the
// body as well.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryArc(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* radius, double* startAngle, double* endAngle, Coord* lineWidth, int32_t* link1) {
  return Call(
      "PcbApi_QueryArc", kBadArgument,
      [&] {
        return Record<ArcObject>(
            mode, object, kArc,
            [&](bool get, CommonRecord& c, ArcRecord& r, ObjectHandle& net, const Object& o) {
              // component is a local taken from o, not a field of c or r; it lives only for this
              // run of the lambda, so whatever a write puts into it reaches no record.
              ObjectHandle component = ComponentOf(o);
              // Every primitive export here handles the common fields first, in the order of its
              // parameters.
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              // The net travels in its own ObjectHandle reference beside CommonRecord, not as a
              // member of c.
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              // Arc angles are doubles while radius and line width are Coords, matching the
              // parameter types.
              Ex(get, radius, r.Radius), Ex(get, startAngle, r.StartAngle);
              Ex(get, endAngle, r.EndAngle), Ex(get, lineWidth, r.LineWidth),
                  Ex(get, link1, r.Link1);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y, radius,
      startAngle, endAngle, lineWidth, link1);
}

// Pads follow the arc's scheme; the sizes and shapes here are PadRecord's fixed top, mid and
// bottom fields, while lookups by layer id go through the OnLayer exports below.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPad(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* topXSize, Coord* topYSize, Coord* midXSize, Coord* midYSize, Coord* bottomXSize,
    Coord* bottomYSize, Coord* holeSize, uint8_t* topShape, uint8_t* midShape, uint8_t* bottomShape,
    ShortString<20>* name, uint8_t* padByte1, uint8_t* padByte2, double* rotation) {
  return Call(
      "PcbApi_QueryPad", kBadArgument,
      [&] {
        return Record<PadObject>(
            mode, object, kPad,
            [&](bool get, CommonRecord& c, PadRecord& r, ObjectHandle& net, const Object& o) {
              ObjectHandle component = ComponentOf(o);
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, topXSize, r.TopXSize), Ex(get, topYSize, r.TopYSize);
              Ex(get, midXSize, r.MidXSize), Ex(get, midYSize, r.MidYSize);
              Ex(get, bottomXSize, r.BottomXSize), Ex(get, bottomYSize, r.BottomYSize);
              Ex(get, holeSize, r.HoleSize), Ex(get, topShape, r.TopShape);
              Ex(get, midShape, r.MidShape), Ex(get, bottomShape, r.BottomShape);
              // name is a ShortString<20> paired with r.Name as a whole.
              Ex(get, name, r.Name), Ex(get, padByte1, r.PadByte1), Ex(get, padByte2, r.PadByte2);
              Ex(get, rotation, r.Rotation);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y,
      topXSize, topYSize, midXSize, midYSize, bottomXSize, bottomYSize, holeSize, topShape,
      midShape, bottomShape, name, padByte1, padByte2, rotation);
}

// Vias follow the same scheme, with a check on the via's layer span before the record is touched.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryVia(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* size, Coord* holeSize, LayerId* lowLayer, LayerId* highLayer) {
  return Call(
      "PcbApi_QueryVia", kBadArgument,
      [&] {
        // In any mode but qmGet the two layer pointers are dereferenced here, so they must point
        // at values then; a bad low or high layer returns kBadArgument before Record runs, leaving
        // the via unchanged. No other field, layer included, is checked here, and in qmGet nothing
        // is.
        if (mode != qv::qmGet && (!ValidLayer(*lowLayer) || !ValidLayer(*highLayer)))
          return kBadArgument;
        return Record<ViaObject>(
            mode, object, kVia,
            [&](bool get, CommonRecord& c, ViaRecord& r, ObjectHandle& net, const Object& o) {
              ObjectHandle component = ComponentOf(o);
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, size, r.Size), Ex(get, holeSize, r.HoleSize), Ex(get, lowLayer, r.LowLayer);
              Ex(get, highLayer, r.HighLayer);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y, size,
      holeSize, lowLayer, highLayer);
}

// Tracks: the common X, Y and r.X2, r.Y2 are the two points, followed by the width and three link
// words.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryTrack(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* x2, Coord* y2, Coord* width, int32_t* link1, int32_t* link2, int32_t* link3) {
  return Call(
      "PcbApi_QueryTrack", kBadArgument,
      [&] {
        return Record<TrackObject>(
            mode, object, kTrack,
            [&](bool get, CommonRecord& c, TrackRecord& r, ObjectHandle& net, const Object& o) {
              ObjectHandle component = ComponentOf(o);
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, x2, r.X2), Ex(get, y2, r.Y2), Ex(get, width, r.Width),
                  Ex(get, link1, r.Link1);
              Ex(get, link2, r.Link2), Ex(get, link3, r.Link3);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y, x2, y2,
      width, link1, link2, link3);
}

// Texts: the string is a ShortString<254> paired with r.String, and there is no link1 parameter,
// only link2 and link3.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryText(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* size, int32_t* font, double* rotation, uint8_t* mirrored, ShortString<254>* text,
    Coord* lineWidth, int32_t* link2, int32_t* link3) {
  return Call(
      "PcbApi_QueryText", kBadArgument,
      [&] {
        return Record<TextObject>(
            mode, object, kText,
            [&](bool get, CommonRecord& c, TextRecord& r, ObjectHandle& net, const Object& o) {
              ObjectHandle component = ComponentOf(o);
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, size, r.Size), Ex(get, font, r.Font), Ex(get, rotation, r.Rotation);
              Ex(get, mirrored, r.Mirrored), Ex(get, text, r.String),
                  Ex(get, lineWidth, r.LineWidth);
              Ex(get, link2, r.Link2), Ex(get, link3, r.Link3);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y, size,
      font, rotation, mirrored, text, lineWidth, link2, link3);
}

// Fills: X, Y and X2, Y2 are the corners, followed by one link and a rotation.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryFill(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, uint8_t* commonByte, ObjectHandle* componentHandle, Coord* x, Coord* y,
    Coord* x2, Coord* y2, int32_t* link1, double* rotation) {
  return Call(
      "PcbApi_QueryFill", kBadArgument,
      [&] {
        return Record<FillObject>(
            mode, object, kFill,
            [&](bool get, CommonRecord& c, FillRecord& r, ObjectHandle& net, const Object& o) {
              ObjectHandle component = ComponentOf(o);
              Ex(get, flags, c.Flags), Ex(get, commonWord, c.CommonWord), Ex(get, layer, c.Layer);
              Ex(get, netHandle, net), Ex(get, commonByte, c.CommonByte);
              Ex(get, componentHandle, component), Ex(get, x, c.X), Ex(get, y, c.Y);
              Ex(get, x2, r.X2), Ex(get, y2, r.Y2), Ex(get, link1, r.Link1);
              Ex(get, rotation, r.Rotation);
            });
      },
      mode, object, flags, commonWord, layer, netHandle, commonByte, componentHandle, x, y, x2, y2,
      link1, rotation);
}

// ---- Pad stack ----

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadStackMode(QueryMode mode, ObjectHandle pad,
                                                                uint8_t* stackMode) {
  return Call(
      "PcbApi_QueryPadStackMode", kBadArgument,
      [&] {
        // This export does not go through Record, so it checks the mode itself and finds the pad
        // directly.
        if (!ValidMode(mode)) return kBadArgument;
        auto* p = FindKind<PadObject>(pad, kPad);
        // A null result from FindKind is reported as kNoObject.
        if (!p) return kNoObject;
        // The direction is mode == qmGet, so every valid mode other than qmGet writes StackMode.
        Ex(mode == qv::qmGet, stackMode, p->rec.StackMode);
        // A write counts one change on the pad's document; a pad with no document is written
        // without a count, and a read never counts.
        if (mode != qv::qmGet && p->document) ++p->document->changes;
        return kOk;
      },
      mode, pad, stackMode);
}

// Looks the handle up as a pad first and then as a via; a handle that is neither gives kNoObject.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadOrViaShapeOnLayer(ObjectHandle object,
                                                                        LayerId layer,
                                                                        uint8_t* shape) {
  return Call(
      "PcbApi_QueryPadOrViaShapeOnLayer", kBadArgument,
      [&] {
        // The layer is checked before any lookup, so an out-of-range layer gives kBadArgument even
        // for an unknown handle.
        if (!ValidLayer(layer)) return kBadArgument;
        // shape must not be null, as both branches write it without a check.
        if (auto* p = FindKind<PadObject>(object, kPad)) {
          *shape = PadOnLayer(*p, layer).Shape;
          return kOk;
        }
        // The layer plays no part for a via past the range check.
        if (FindKind<ViaObject>(object, kVia)) {
          *shape = 1;  // a via is round on every layer
          return kOk;
        }
        return kNoObject;
      },
      object, layer, shape);
}

// Same lookup order as the shape query: pad, then via.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadOrViaSizeOnLayer(ObjectHandle object,
                                                                       LayerId layer, Coord* xSize,
                                                                       Coord* ySize) {
  return Call(
      "PcbApi_QueryPadOrViaSizeOnLayer", kBadArgument,
      [&] {
        if (!ValidLayer(layer)) return kBadArgument;
        if (auto* p = FindKind<PadObject>(object, kPad)) {
          // Both sizes come from the one PadOnLayer entry, so they always belong to the same
          // layer.
          PadLayer e = PadOnLayer(*p, layer);
          *xSize = e.XSize;
          *ySize = e.YSize;
          return kOk;
        }
        if (auto* v = FindKind<ViaObject>(object, kVia)) {
          *xSize = *ySize = v->rec.Size;
          return kOk;
        }
        return kNoObject;
      },
      object, layer, xSize, ySize);
}

// Only pads are set; a via handle gives kNoObject.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadShapeOnLayer(ObjectHandle pad, LayerId layer,
                                                                 uint8_t shape) {
  return Call(
      "PcbApi_SetPadShapeOnLayer", kBadArgument,
      [&] {
        if (!ValidLayer(layer)) return kBadArgument;
        auto* p = FindKind<PadObject>(pad, kPad);
        if (!p) return kNoObject;
        // Read, change, write back: taking the whole entry first keeps that layer's sizes as they
        // were while only the shape changes.
        PadLayer e = PadOnLayer(*p, layer);
        e.Shape = shape;
        SetPadOnLayer(*p, layer, e);
        // Unlike PcbApi_QueryPadStackMode, this body does not itself count a change on the
        // document.
        return kOk;
      },
      pad, layer, shape);
}

// Same read, change and write back as the shape setter, so the layer's shape is kept; the sizes
// get no range check here.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadSizeOnLayer(ObjectHandle pad, LayerId layer,
                                                                Coord xSize, Coord ySize) {
  return Call(
      "PcbApi_SetPadSizeOnLayer", kBadArgument,
      [&] {
        if (!ValidLayer(layer)) return kBadArgument;
        auto* p = FindKind<PadObject>(pad, kPad);
        if (!p) return kNoObject;
        PadLayer e = PadOnLayer(*p, layer);
        e.XSize = xSize;
        e.YSize = ySize;
        SetPadOnLayer(*p, layer, e);
        return kOk;
      },
      pad, layer, xSize, ySize);
}
