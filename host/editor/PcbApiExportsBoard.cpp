// The editor's exported PcbApi functions for boards and layers: the board's records and options,
// its layer pairs, and each layer's description, internal plane and dielectric.
#include "host/editor/ExportCall.h"
#include "host/editor/FieldExchange.h"
#include "host/editor/PcbApiExports.h"

using namespace gorvath;
using namespace gorvath::exports;

namespace {

// Finds the board, moves the fields of one of its sub-records, and notes a change on a write.
template <class F>
Status BoardQuery(QueryMode mode, ObjectHandle board, F exchange) {
  // The mode is checked before the board is looked up. A bad mode with a bad handle gives
  // kBadArgument, not kNoObject.
  if (!ValidMode(mode)) return kBadArgument;
  Document* d = Board(board);
  if (!d) return kNoObject;
  bool get = mode == qv::qmGet;
  Status s = exchange(get, *d);
  // The change count rises only for a set that succeeded. A refused index or layer leaves it
  // unchanged, as each exchange refuses before it writes.
  if (!get && s == kOk) ++d->changes;
  return s;
}

}  // namespace

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoard(
    QueryMode mode, ObjectHandle board, int32_t* boardValue1, String255* fileName,
    uint8_t* isLibrary, int32_t* boardValue2, int32_t* boardValue3, int32_t* boardValue4,
    int32_t* boardValue5, uint8_t* boardByte1, uint8_t* boardByte2, int32_t* boardValue6) {
  return Call(
      "PcbApi_QueryBoard", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          BoardMainRecord& m = d.board.Main;
          // Each Ex pairs one argument with its record field, and `get` chooses the direction. The
          // comma-joined calls are just run in sequence.
          Ex(get, boardValue1, m.BoardValue1);
          if (get) {  // the document's file and kind are not changed through a record
            // On a set, fileName and isLibrary are ignored rather than refused.
            fileName->Assign(d.FileName());
            *isLibrary = d.IsLibrary() ? 1 : 0;
          }
          Ex(get, boardValue2, m.BoardValue2), Ex(get, boardValue3, m.BoardValue3);
          Ex(get, boardValue4, m.BoardValue4), Ex(get, boardValue5, m.BoardValue5);
          Ex(get, boardByte1, m.BoardByte1), Ex(get, boardByte2, m.BoardByte2);
          Ex(get, boardValue6, m.BoardValue6);
          return kOk;
        });
      },
      mode, board, boardValue1, fileName, isLibrary, boardValue2, boardValue3, boardValue4,
      boardValue5, boardByte1, boardByte2, boardValue6);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardGridsEx(
    QueryMode mode, ObjectHandle board, uint8_t* gridByte1, uint8_t* gridByte2, uint8_t* gridByte3,
    uint8_t* gridByte4, double* gridValue1, double* gridValue2, double* gridValue3,
    double* gridValue4, int32_t* gridInteger1, uint8_t* gridByte5, double* gridValue5,
    double* gridValue6, double* gridValue7, double* gridValue8) {
  return Call(
      "PcbApi_QueryBoardGridsEx", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          GridsRecord& g = d.board.Grids;
          Ex(get, gridByte1, g.GridByte1), Ex(get, gridByte2, g.GridByte2);
          Ex(get, gridByte3, g.GridByte3), Ex(get, gridByte4, g.GridByte4);
          Ex(get, gridValue1, g.GridValue1), Ex(get, gridValue2, g.GridValue2);
          Ex(get, gridValue3, g.GridValue3), Ex(get, gridValue4, g.GridValue4);
          Ex(get, gridInteger1, g.GridInteger1), Ex(get, gridByte5, g.GridByte5);
          Ex(get, gridValue5, g.GridValue5), Ex(get, gridValue6, g.GridValue6);
          Ex(get, gridValue7, g.GridValue7), Ex(get, gridValue8, g.GridValue8);
          return kOk;
        });
      },
      mode, board, gridByte1, gridByte2, gridByte3, gridByte4, gridValue1, gridValue2, gridValue3,
      gridValue4, gridInteger1, gridByte5, gridValue5, gridValue6, gridValue7, gridValue8);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardLayerPairsCount(ObjectHandle board,
                                                                        int32_t* count) {
  return Call(
      "PcbApi_QueryBoardLayerPairsCount", kBadArgument,
      [&] {
        // A read-only count that takes no mode and does not go through BoardQuery. It bounds the
        // indexes that PcbApi_QueryBoardLayerPairAt accepts: 0 to count minus one.
        Document* d = Board(board);
        if (!d) return kNoObject;
        *count = static_cast<int32_t>(d->board.LayerPairs.size());
        return kOk;
      },
      board, count);
}

extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryBoardLayerPairAt(QueryMode mode, ObjectHandle board, int32_t index, LayerId* layer1,
                             LayerId* layer2, uint8_t* pairByteB, uint8_t* pairByteA) {
  return Call(
      "PcbApi_QueryBoardLayerPairAt", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          auto& pairs = d.board.LayerPairs;
          // The index is checked in both modes, so no pair can be added this way; the list keeps
          // its size.
          if (index < 0 || index >= static_cast<int32_t>(pairs.size())) return kBadArgument;
          // Both layers are validated before any field is written, so a refused set leaves the
          // pair as it was.
          if (!get && (!ValidLayer(*layer1) || !ValidLayer(*layer2))) return kBadArgument;
          LayerPairRecord& p = pairs[static_cast<std::size_t>(index)];
          Ex(get, layer1, p.Layer1), Ex(get, layer2, p.Layer2), Ex(get, pairByteB, p.ByteB);
          Ex(get, pairByteA, p.ByteA);
          return kOk;
        });
      },
      mode, board, index, layer1, layer2, pairByteB, pairByteA);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardEngineeringChangeOrderOptions(
    QueryMode mode, ObjectHandle board, uint8_t* ecoByte, String255* ecoText) {
  return Call(
      "PcbApi_QueryBoardEngineeringChangeOrderOptions", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          Ex(get, ecoByte, d.board.Eco.EcoByte), Ex(get, ecoText, d.board.Eco.EcoText);
          return kOk;
        });
      },
      mode, board, ecoByte, ecoText);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptions(
    QueryMode mode, ObjectHandle board, int32_t* value1, int32_t* value2, uint8_t* b1, uint8_t* b2,
    uint8_t* b3, uint8_t* b4, uint8_t* b5, uint8_t* b6, uint8_t* b7, uint8_t* b8, uint8_t* b9,
    uint8_t* b10, uint8_t* b11, uint8_t* b12, uint8_t* b13, uint8_t* b14, uint8_t* b15,
    uint8_t* b16, uint8_t* b17, uint8_t* b18, uint8_t* b19, uint8_t* b20, uint8_t* b21,
    uint8_t* b22) {
  return Call(
      "PcbApi_QueryBoardOutputOptions", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          OutputRecord& o = d.board.Output;
          Ex(get, value1, o.OutputValue1), Ex(get, value2, o.OutputValue2);
          // The pointers are listed in parameter order, so b1 exchanges Bytes[0] and b22 exchanges
          // Bytes[21]. The loop count must match the list's length.
          uint8_t* bytes[] = {b1,  b2,  b3,  b4,  b5,  b6,  b7,  b8,  b9,  b10, b11,
                              b12, b13, b14, b15, b16, b17, b18, b19, b20, b21, b22};
          for (int i = 0; i < 22; ++i) Ex(get, bytes[i], o.Bytes[i]);
          return kOk;
        });
      },
      mode, board, value1, value2, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15,
      b16, b17, b18, b19, b20, b21, b22);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptionsPlotLayers(
    QueryMode mode, ObjectHandle board, LayerId index, uint8_t* plotLayer) {
  return Call(
      "PcbApi_QueryBoardOutputOptionsPlotLayers", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Index 0 and kPlotLayerCount are refused; valid indexes run from 1 to kPlotLayerCount
          // minus one.
          if (index < 1 || index >= kPlotLayerCount) return kBadArgument;
          Ex(get, plotLayer, d.board.Plot[index].PlotLayer);
          return kOk;
        });
      },
      mode, board, index, plotLayer);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptionsFlipLayers(
    QueryMode mode, ObjectHandle board, LayerId index, uint8_t* flipLayer) {
  return Call(
      "PcbApi_QueryBoardOutputOptionsFlipLayers", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Uses the same Plot entry and range as the plot-layer query, but exchanges its flip
          // field.
          if (index < 1 || index >= kPlotLayerCount) return kBadArgument;
          Ex(get, flipLayer, d.board.Plot[index].FlipLayer);
          return kOk;
        });
      },
      mode, board, index, flipLayer);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardAdvancedPlacerOptions(
    QueryMode mode, ObjectHandle board, String255* text1, String255* text2, uint8_t* b1,
    uint8_t* b2, uint8_t* b3, uint8_t* b4) {
  return Call(
      "PcbApi_QueryBoardAdvancedPlacerOptions", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          PlacerRecord& p = d.board.Placer;
          Ex(get, text1, p.PlacerText1), Ex(get, text2, p.PlacerText2);
          // b1 to b4 map to Bytes[0] to Bytes[3].
          uint8_t* bytes[] = {b1, b2, b3, b4};
          for (int i = 0; i < 4; ++i) Ex(get, bytes[i], p.Bytes[i]);
          return kOk;
        });
      },
      mode, board, text1, text2, b1, b2, b3, b4);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardGerberOptions(
    QueryMode mode, ObjectHandle board, uint8_t* b1, uint8_t* b2, uint8_t* b3, uint8_t* b4,
    uint8_t* b5, uint8_t* b6, uint8_t* b7, int32_t* v1, int32_t* v2, int32_t* v3, int32_t* v4,
    int32_t* v5, String255* text, int32_t* v6, uint8_t* b8, uint8_t* b9, int32_t* v7, int32_t* v8) {
  return Call(
      "PcbApi_QueryBoardGerberOptions", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          GerberRecord& g = d.board.Gerber;
          // Seven bytes and five values go through arrays in parameter order. The six further
          // fields after them are exchanged by name.
          uint8_t* bytes[] = {b1, b2, b3, b4, b5, b6, b7};
          for (int i = 0; i < 7; ++i) Ex(get, bytes[i], g.Bytes[i]);
          int32_t* values[] = {v1, v2, v3, v4, v5};
          for (int i = 0; i < 5; ++i) Ex(get, values[i], g.Values[i]);
          Ex(get, text, g.GerberText), Ex(get, v6, g.GerberValue6), Ex(get, b8, g.GerberByte8);
          Ex(get, b9, g.GerberByte9), Ex(get, v7, g.GerberValue7), Ex(get, v8, g.GerberValue8);
          return kOk;
        });
      },
      mode, board, b1, b2, b3, b4, b5, b6, b7, v1, v2, v3, v4, v5, text, v6, b8, b9, v7, v8);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptions(
    QueryMode mode, ObjectHandle board, String255* text1, String255* text2, String255* text3,
    uint8_t* b1, uint8_t* b2, uint8_t* b3, uint8_t* b4, uint8_t* b5, uint8_t* b6, int32_t* v1,
    double* v2, double* v3, double* v4, ByteBlock<22>* field, uint8_t* b7, uint8_t* b8, double* v5,
    double* v6, double* v7, int32_t* v8, int32_t* v9, uint8_t* b9, uint8_t* b10, uint8_t* b11,
    uint8_t* b12, uint8_t* b13) {
  return Call(
      "PcbApi_QueryBoardPrinterOptions", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          PrinterRecord& p = d.board.Printer;
          Ex(get, text1, p.PrinterText1), Ex(get, text2, p.PrinterText2);
          Ex(get, text3, p.PrinterText3);
          // Printer bytes are split around the values: b1 to b6 go to Bytes1, and b9 to b13 go to
          // Bytes2 at indexes 0 to 4.
          uint8_t* bytes1[] = {b1, b2, b3, b4, b5, b6};
          for (int i = 0; i < 6; ++i) Ex(get, bytes1[i], p.Bytes1[i]);
          Ex(get, v1, p.PrinterValue1), Ex(get, v2, p.PrinterValue2), Ex(get, v3, p.PrinterValue3);
          Ex(get, v4, p.PrinterValue4), Ex(get, field, p.PrinterField);
          Ex(get, b7, p.PrinterByte7), Ex(get, b8, p.PrinterByte8), Ex(get, v5, p.PrinterValue5);
          Ex(get, v6, p.PrinterValue6), Ex(get, v7, p.PrinterValue7), Ex(get, v8, p.PrinterValue8);
          Ex(get, v9, p.PrinterValue9);
          uint8_t* bytes2[] = {b9, b10, b11, b12, b13};
          for (int i = 0; i < 5; ++i) Ex(get, bytes2[i], p.Bytes2[i]);
          return kOk;
        });
      },
      mode, board, text1, text2, text3, b1, b2, b3, b4, b5, b6, v1, v2, v3, v4, field, b7, b8, v5,
      v6, v7, v8, v9, b9, b10, b11, b12, b13);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptionsPlotterPen(
    QueryMode mode, ObjectHandle board, int32_t pen, int32_t* penValueA, int32_t* penValueB) {
  return Call(
      "PcbApi_QueryBoardPrinterOptionsPlotterPen", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Pen 0 is refused; valid pens run from 1 to kPenCount minus one.
          if (pen < 1 || pen >= kPenCount) return kBadArgument;
          PenRecord& p = d.board.Pens[static_cast<std::size_t>(pen)];
          Ex(get, penValueA, p.PenValueA), Ex(get, penValueB, p.PenValueB);
          return kOk;
        });
      },
      mode, board, pen, penValueA, penValueB);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptionsCompositeLayer(
    QueryMode mode, ObjectHandle board, LayerId layer, int32_t* compositeA, int32_t* compositeB,
    uint8_t* compositeC, int32_t* compositeD) {
  return Call(
      "PcbApi_QueryBoardPrinterOptionsCompositeLayer", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Unlike the plot tables, the bound is inclusive: any layer from 1 to kLastLayer is
          // accepted, and Composites is indexed by the layer itself.
          if (layer < 1 || layer > kLastLayer) return kBadArgument;
          CompositeRecord& c = d.board.Composites[layer];
          Ex(get, compositeA, c.CompositeA), Ex(get, compositeB, c.CompositeB);
          Ex(get, compositeC, c.CompositeC), Ex(get, compositeD, c.CompositeD);
          return kOk;
        });
      },
      mode, board, layer, compositeA, compositeB, compositeC, compositeD);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardExternalDielectrics(
    QueryMode mode, ObjectHandle board, String255* topMaterial, uint8_t* topType,
    double* topConstant, Coord* topHeight, String255* bottomMaterial, uint8_t* bottomType,
    double* bottomConstant, Coord* bottomHeight) {
  return Call(
      "PcbApi_QueryBoardExternalDielectrics", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Both outer dielectrics are exchanged in one call. Their values are taken as given,
          // without any range check.
          Dielectric& t = d.board.TopDielectric;
          Dielectric& b = d.board.BottomDielectric;
          Ex(get, topMaterial, t.Material), Ex(get, topType, t.Type);
          Ex(get, topConstant, t.Constant), Ex(get, topHeight, t.Height);
          Ex(get, bottomMaterial, b.Material), Ex(get, bottomType, b.Type);
          Ex(get, bottomConstant, b.Constant), Ex(get, bottomHeight, b.Height);
          return kOk;
        });
      },
      mode, board, topMaterial, topType, topConstant, topHeight, bottomMaterial, bottomType,
      bottomConstant, bottomHeight);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardLayerInfo(QueryMode mode,
                                                                  ObjectHandle board, LayerId layer,
                                                                  int32_t* layerInfo,
                                                                  uint8_t* scratch1,
                                                                  uint8_t* scratch2) {
  return Call(
      "PcbApi_QueryBoardLayerInfo", kBadArgument,
      [&] {
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          // Same inclusive layer range as the composite query. The two scratch bytes are InfoByte1
          // and InfoByte2 of that layer's record.
          if (layer < 1 || layer > kLastLayer) return kBadArgument;
          LayerRecord& l = d.board.Layers[layer];
          Ex(get, layerInfo, l.LayerInfo), Ex(get, scratch1, l.InfoByte1);
          Ex(get, scratch2, l.InfoByte2);
          return kOk;
        });
      },
      mode, board, layer, layerInfo, scratch1, scratch2);
}

namespace {

// The part of a layer description that the layer and internal plane queries share.
template <class F>
Status LayerQuery(QueryMode mode, LayerId layer, ObjectHandle board, String255* name,
                  Coord* copperThickness, uint8_t* layerByte1, uint8_t* layerByte2,
                  LayerId* previousLayer, LayerId* nextLayer, F more) {
  // Shared by the layer and internal-plane queries: the layer range, the link checks, the common
  // fields and the stack rebuild live here. Each caller passes `more` to exchange its one extra
  // field.
  return BoardQuery(mode, board, [&](bool get, Document& d) {
    if (layer < 1 || layer > kLastLayer) return kBadArgument;
    // On a set, both links must pass ValidLayer before anything is written, so a refused call
    // changes no field.
    if (!get && (!ValidLayer(*previousLayer) || !ValidLayer(*nextLayer))) return kBadArgument;
    LayerRecord& l = d.board.Layers[layer];
    Ex(get, name, l.Name), Ex(get, copperThickness, l.CopperThickness);
    Ex(get, layerByte1, l.LayerByte1), Ex(get, layerByte2, l.LayerByte2);
    // The links are captured before Ex can overwrite them; this is how a set is known to have
    // changed them.
    LayerId previous = l.PreviousLayer, next = l.NextLayer;
    Ex(get, previousLayer, l.PreviousLayer), Ex(get, nextLayer, l.NextLayer);
    // The extra field is exchanged after the links and before any rebuild, in both modes.
    more(get, l);
    // UpdateLayerStack runs only when a set actually changed a link. Writing the same previous and
    // next layers back skips it, though BoardQuery still counts the change.
    if (!get && (previous != l.PreviousLayer || next != l.NextLayer)) d.UpdateLayerStack();
    return kOk;
  });
}

}  // namespace

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryLayer(QueryMode mode, LayerId layer,
                                                         ObjectHandle board, String255* name,
                                                         Coord* copperThickness,
                                                         uint8_t* layerByte1, uint8_t* layerByte2,
                                                         LayerId* previousLayer, LayerId* nextLayer,
                                                         uint8_t* layerByte3) {
  return Call(
      "PcbApi_QueryLayer", kBadArgument,
      [&] {
        // Adds layerByte3 to the shared fields.
        return LayerQuery(mode, layer, board, name, copperThickness, layerByte1, layerByte2,
                          previousLayer, nextLayer,
                          [&](bool get, LayerRecord& l) { Ex(get, layerByte3, l.LayerByte3); });
      },
      mode, layer, board, name, copperThickness, layerByte1, layerByte2, previousLayer, nextLayer,
      layerByte3);
}

extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryInternalPlane(QueryMode mode, LayerId layer, ObjectHandle board, String255* name,
                          Coord* copperThickness, uint8_t* layerByte1, uint8_t* layerByte2,
                          LayerId* previousLayer, LayerId* nextLayer, String255* netName) {
  return Call(
      "PcbApi_QueryInternalPlane", kBadArgument,
      [&] {
        // Adds the plane's net name to the shared fields. The layer range and link checks are the
        // same as for PcbApi_QueryLayer.
        return LayerQuery(mode, layer, board, name, copperThickness, layerByte1, layerByte2,
                          previousLayer, nextLayer,
                          [&](bool get, LayerRecord& l) { Ex(get, netName, l.NetName); });
      },
      mode, layer, board, name, copperThickness, layerByte1, layerByte2, previousLayer, nextLayer,
      netName);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryLayerDielectric(QueryMode mode, LayerId layer,
                                                                   ObjectHandle board,
                                                                   String255* material,
                                                                   uint8_t* type, double* constant,
                                                                   Coord* height) {
  return Call(
      "PcbApi_QueryLayerDielectric", kBadArgument,
      [&] {
        // Exchanges only the layer's dielectric fields. No link changes here, so the layer stack
        // is never rebuilt.
        return BoardQuery(mode, board, [&](bool get, Document& d) {
          if (layer < 1 || layer > kLastLayer) return kBadArgument;
          LayerRecord& l = d.board.Layers[layer];
          Ex(get, material, l.DielectricMaterial), Ex(get, type, l.DielectricType);
          Ex(get, constant, l.DielectricConstant), Ex(get, height, l.DielectricHeight);
          return kOk;
        });
      },
      mode, layer, board, material, type, constant, height);
}
