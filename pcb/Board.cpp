// The board wrapper with its whole record, and the walk over the objects on it.
#include "pcb/Board.h"

#include <string>

#include "bindings/PCBProcs.h"

namespace qv {

// Every LayerId from TopLayer to MaxLayer gets a description, and plane layers get the
// TInternalPlane kind. Later loops therefore call through Layers[l] over that range without a null
// check.
TPcbBoard::TPcbBoard(ObjectHandle handle) : Handle(handle) {
  for (unsigned l = TopLayer; l <= MaxLayer; ++l) {
    const auto layer = static_cast<qv::LayerId>(l);
    if (PlaneLayers.Contains(layer))
      Layers[l] = std::make_unique<TInternalPlane>(Handle, layer);
    else
      Layers[l] = std::make_unique<TLayerObject>(Handle, layer);
  }
  // Both dielectrics start as FR-4 until a transfer fills them.
  TopDielectric.Material.Assign("FR-4");
  BottomDielectric.Material.Assign("FR-4");
}

TPcbBoard::~TPcbBoard() {
  // The layer pairs are released before the layer descriptions.
  for (auto& pair : LayerPairs) pair.reset();
  LayerPairs.clear();
  for (auto& layer : Layers) layer.reset();
}

Status TPcbBoard::TransferRecord(QueryMode mode) {
  const Status s = TransferBoardData(mode);
  // A zero handle marks the record as not whole even when the board query answers 0.
  bool whole = s == 0 && Handle != 0;
  // Each step is joined with &=, which, unlike &&, still runs the step after an earlier failure. A
  // put therefore sends every part of the record, and a get reads every part it can.
  whole &= TransferLayerInfo(mode);
  // The layer descriptions are transferred before the layer pairs, so on qmGet the pairs are named
  // from the stack links just read.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l) {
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
  // Only a get updates the flag; a put leaves the answer of the last get.
  if (mode == qmGet) readWhole_ = whole;
  // The result is the status of the board query alone. Failures in later steps show only through
  // WasReadWhole.
  return s;
}

Status TPcbBoard::TransferBoardData(QueryMode mode) {
  return PcbApi_QueryBoard(mode, Handle, &BoardValue1, &FileName, &IsLibrary, &BoardValue2,
                           &BoardValue3, &BoardValue4, &BoardValue5, &BoardByte1, &BoardByte2,
                           &BoardValue6);
}

bool TPcbBoard::TransferLayerInfo(QueryMode mode) {
  bool whole = true;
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
  // Both mirrors are refreshed after every transfer, get or put, so they hold GridValue7 and
  // GridValue3 as they stand after the call.
  GridMirror2 = GridValue7;
  GridMirror1 = GridValue3;
  return s == 0;
}

bool TPcbBoard::TransferOutputOptions(QueryMode mode) {
  auto& b = OutputByte;
  bool whole = PcbApi_QueryBoardOutputOptions(
                   mode, Handle, &OutputValue1, &OutputValue2, &b[0], &b[1], &b[2], &b[3], &b[4],
                   &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11], &b[12], &b[13], &b[14],
                   &b[15], &b[16], &b[17], &b[18], &b[19], &b[20], &b[21]) == 0;
  // The index runs past the last LayerId; it travels in the byte of a LayerId.
  for (int i = 1; i <= OutputLayerIndexes; ++i)
    whole &= PcbApi_QueryBoardOutputOptionsPlotLayers(mode, Handle, static_cast<qv::LayerId>(i),
                                                      &PlotLayer[i]) == 0;
  // As with PlotLayer, index 0 of FlipLayer is never transferred, since both arrays have 110
  // entries for 1-based indexes.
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
  // Pens run from 1 to PlotterPens, so index 0 of PenValueA and PenValueB is never transferred.
  for (int32_t pen = 1; pen <= PlotterPens; ++pen)
    whole &= PcbApi_QueryBoardPrinterOptionsPlotterPen(mode, Handle, pen, &PenValueA[pen],
                                                       &PenValueB[pen]) == 0;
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
  if (mode == qmGet) {
    // A get rebuilds the list from scratch, dropping the pairs held before.
    LayerPairs.clear();
    int32_t count = 0;
    // A failed count leaves the list empty; an empty list sends no pair back, so the board's
    // pairs stay as they are and the read still counts as whole.
    if (PcbApi_QueryBoardLayerPairsCount(Handle, &count) != 0) count = 0;
    for (int32_t i = 0; i < count; ++i) {
      auto pair = std::make_unique<TPcblayerPair>();
      // A pair whose query fails is still kept and named, but it clears whole.
      whole &= PcbApi_QueryBoardLayerPairAt(qmGet, Handle, i, &pair->PairLayer1, &pair->PairLayer2,
                                            &pair->PairByteB, &pair->PairByteA) == 0;
      // Naming walks the layer stack, which TransferRecord has transferred before this step.
      NameLayerPair(*pair);
      LayerPairs.push_back(std::move(pair));
    }
    return whole;
  }
  // A put sends the pairs from the list as it stands, each under its list index starting at 0.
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
  // Handle 0 gets status 1 without any call to the editor.
  if (handle == 0) return 1;
  return PcbApi_AddObjectToContainer(Handle, handle);
}

TLayerObject* TPcbBoard::LayerObject(qv::LayerId layer) const {
  // Outside TopLayer..MaxLayer, for example NoLayer or one past the last layer, this gives nullptr
  // instead of reading past Layers.
  return layer >= TopLayer && layer <= MaxLayer ? Layers[layer].get() : nullptr;
}

TLayerObject* TPcbBoard::FirstLayerInStack() const {
  // The first match in LayerId order wins. If every layer has a previous layer, there is no top
  // and the result is nullptr.
  for (unsigned l = TopLayer; l <= MaxLayer; ++l)
    if (Layers[l]->PreviousLayer == 0) return Layers[l].get();
  return nullptr;
}

TLayerObject* TPcbBoard::NextLayerInStack(const TLayerObject& layer) const {
  // A NextLayer outside the described range also ends a walk, because LayerObject gives nullptr
  // for it.
  return layer.NextLayer == 0 ? nullptr : LayerObject(layer.NextLayer);
}

int32_t TPcbBoard::StackPosition(const LayerSet& set, const TLayerObject& layer) const {
  // A layer outside `set` gets position 0 even when it stands in the stack.
  if (!set.Contains(layer.LayerId)) return 0;
  int32_t count = 0;
  // A layer met a second time ends the walk like the end of the chain, so that a stack whose
  // links run in a circle cannot hold the caller forever.
  LayerSet seen;
  for (const TLayerObject* visited = FirstLayerInStack();
       visited != nullptr && !seen.Contains(visited->LayerId);
       visited = NextLayerInStack(*visited)) {
    seen.Include(visited->LayerId);
    if (set.Contains(visited->LayerId)) ++count;
    // The count includes `layer` itself and then stops. Example: for a stack of signal A, signal
    // B, plane C with `set` holding all three, C counts 1, 2, 3 and gets 3. If the walk ends
    // before reaching `layer`, the result is the number of set members seen on the way.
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
    position = layer != nullptr ? StackPosition(stack, *layer) : 0;
    return std::string(layer != nullptr ? layer->Name.View() : LayerName(id));
  };
  int32_t p1 = 0, p2 = 0;
  const std::string n1 = describe(pair.PairLayer1, p1);
  const std::string n2 = describe(pair.PairLayer2, p2);
  // The layer higher in the stack comes first, and equal positions, such as both 0, keep
  // PairLayer1 first. Example: PairLayer1 at position 4 and PairLayer2 at position 1 give "n2 -
  // n1".
  pair.Name.Assign(p1 <= p2 ? n1 + " - " + n2 : n2 + " - " + n1);
}

bool IterateBoardObjects(const TPcbBoard& board, const std::function<void(ObjectHandle)>& callback,
                         ObjectSet objects, const LayerSet& layers, uint8_t iterationMethod) {
  bool everyIterator = true;
  // ObjectIds 0 to 20 and layers from 0 to MaxLayer are each checked in turn, so one iterator is
  // made for every selected pair of kind and layer.
  for (unsigned kind = 0; kind <= 20; ++kind) {
    if (!Contains(objects, static_cast<qv::ObjectId>(kind))) continue;
    for (unsigned l = 0; l <= MaxLayer; ++l) {
      if (!layers.Contains(static_cast<qv::LayerId>(l))) continue;
      const ObjectHandle iterator =
          PcbApi_CreateIterator(board.Handle, static_cast<qv::ObjectId>(kind), iterationMethod,
                                static_cast<qv::LayerId>(l));
      // Any iterator that the editor answers as 0 turns the result false.
      everyIterator &= iterator != 0;
      for (ObjectHandle h = PcbApi_GetFirstObject(iterator); h != 0;
           h = PcbApi_GetNextObject(iterator))
        callback(h);
      // Each iterator is destroyed right after its walk, so at most one is open at a time.
      PcbApi_DestroyIterator(iterator);
    }
  }
  return everyIterator;
}

}  // namespace qv
