#pragma once
// A board of the editor with its whole record, and the walk over the objects on it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bindings/PcbApiContract.h"
#include "pcb/Layers.h"
#include "pcb/Pcbtypes.h"

namespace qv {

// A board (or a library's board) of the editor with its whole record: board data, layer stack,
// grids, output, Gerber, printer, placer and change-order options, layer pairs and the external
// dielectrics.
class TPcbBoard {
 public:
  explicit TPcbBoard(ObjectHandle handle);
  virtual ~TPcbBoard();
  TPcbBoard(const TPcbBoard&) = delete;
  TPcbBoard& operator=(const TPcbBoard&) = delete;

  // Moves the whole record (562 editor calls, plus the layer pairs); returns the status of the
  // board query.
  virtual Status TransferRecord(QueryMode mode);
  // True when the last qmGet read the whole record: the handle is not 0 and every query answered
  // 0. A failed count of layer pairs does not count against it: it leaves the pair list empty,
  // and an empty list sends no pair back. False before the first qmGet.
  bool WasReadWhole() const { return readWhole_; }
  // Adds an editor object to the board; 1 without asking the editor for handle 0.
  Status AddObject(ObjectHandle handle);
  // The layer description of a LayerId from 1 to 82; none otherwise.
  TLayerObject* LayerObject(qv::LayerId layer) const;
  // The top of the layer stack: the lowest LayerId without a previous layer; none if there is none.
  TLayerObject* FirstLayerInStack() const;
  // The layer below `layer` in the stack; none at the bottom.
  TLayerObject* NextLayerInStack(const TLayerObject& layer) const;
  // The 1-based position of `layer` among the layers of `set` in stack order; 0 when `layer` is
  // not in `set`.
  int32_t StackPosition(const LayerSet& set, const TLayerObject& layer) const;
  // Names a pair from the layer that comes first in the stack to the one that comes later.
  void NameLayerPair(TPcblayerPair& pair) const;

  ObjectHandle Handle;

  int32_t BoardValue1 = 0;
  String255 FileName;
  uint8_t IsLibrary = 0;
  int32_t BoardValue2 = 0;
  int32_t BoardValue3 = 0;
  int32_t BoardValue4 = 0;
  int32_t BoardValue5 = 0;
  uint8_t BoardByte1 = 0;
  uint8_t BoardByte2 = 0;
  int32_t BoardValue6 = 0;
  ByteBlock<2> BoardValue6Reserved;

  std::array<int32_t, LayerCount> LayerInfo{};  // by LayerId, 1 to 82
  std::array<uint8_t, LayerCount> InfoByte1{};  // the two byte answers of the layer information,
  std::array<uint8_t, LayerCount> InfoByte2{};  // carried only, by LayerId
  std::array<std::unique_ptr<TLayerObject>, LayerCount> Layers;  // by LayerId, 1 to 82

  uint8_t GridByte1 = 0;
  uint8_t GridByte2 = 0;
  uint8_t GridByte3 = 0;
  uint8_t GridByte4 = 0;
  double GridValue1 = 0;
  double GridValue2 = 0;
  double GridValue3 = 0;
  double GridValue4 = 0;
  int32_t GridInteger1 = 0;
  uint8_t GridByte5 = 0;
  double GridValue5 = 0;
  double GridValue6 = 0;
  double GridValue7 = 0;
  double GridValue8 = 0;
  double GridMirror1 = 0;  // GridValue3 after the last transfer
  double GridMirror2 = 0;  // GridValue7 after the last transfer

  int32_t OutputValue1 = 0;
  int32_t OutputValue2 = 0;
  std::array<uint8_t, 22> OutputByte{};  // OutputByte1 to OutputByte22
  static constexpr int OutputLayerIndexes = 109;
  std::array<uint8_t, OutputLayerIndexes + 1> PlotLayer{};  // by index, 1 to 109
  std::array<uint8_t, OutputLayerIndexes + 1> FlipLayer{};  // by index, 1 to 109

  std::array<uint8_t, 9> GerberByte{};   // GerberByte1 to GerberByte9
  std::array<int32_t, 8> GerberValue{};  // GerberValue1 to GerberValue8
  String255 GerberText;

  std::array<String255, 3> PrinterText{};  // PrinterText1 to PrinterText3
  std::array<uint8_t, 13> PrinterByte{};   // PrinterByte1 to PrinterByte13
  int32_t PrinterValue1 = 0;
  double PrinterValue2 = 0;
  double PrinterValue3 = 0;
  double PrinterValue4 = 0;
  ByteBlock<22> PrinterField;
  double PrinterValue5 = 0;
  double PrinterValue6 = 0;
  double PrinterValue7 = 0;
  int32_t PrinterValue8 = 0;
  int32_t PrinterValue9 = 0;
  static constexpr int PlotterPens = 8;
  std::array<int32_t, PlotterPens + 1> PenValueA{};  // by pen, 1 to 8
  std::array<int32_t, PlotterPens + 1> PenValueB{};
  std::array<int32_t, LayerCount> CompositeA{};  // by LayerId, 1 to 82
  std::array<int32_t, LayerCount> CompositeB{};
  std::array<uint8_t, LayerCount> CompositeC{};
  std::array<int32_t, LayerCount> CompositeD{};

  String255 PlacerText1;
  String255 PlacerText2;
  std::array<uint8_t, 4> PlacerByte{};  // PlacerByte1 to PlacerByte4

  uint8_t EcoByte = 0;
  String255 EcoText;

  std::vector<std::unique_ptr<TPcblayerPair>> LayerPairs;

  TDielectric TopDielectric;
  TDielectric BottomDielectric;

 private:
  // Each step answers whether every query it made answered 0.
  Status TransferBoardData(QueryMode mode);
  bool TransferLayerInfo(QueryMode mode);
  bool TransferGrids(QueryMode mode);
  bool TransferOutputOptions(QueryMode mode);
  bool TransferGerberOptions(QueryMode mode);
  bool TransferPrinterOptions(QueryMode mode);
  bool TransferPlacerOptions(QueryMode mode);
  bool TransferChangeOrderOptions(QueryMode mode);
  bool TransferLayerPairs(QueryMode mode);
  bool TransferExternalDielectrics(QueryMode mode);

  bool readWhole_ = false;
};

// Visits the board's objects of every kind in `objects` (ObjectIds 0 to 20) on every layer in
// `layers`, kind by kind and layer by layer, calling `callback` with each handle in the editor's
// order. An iterator is made for every selected kind and layer. False when the editor could not
// make one of them (it answered handle 0), so that the objects it would have found were missed.
bool IterateBoardObjects(const TPcbBoard& board, const std::function<void(ObjectHandle)>& callback,
                         ObjectSet objects, const LayerSet& layers, uint8_t iterationMethod);

}  // namespace qv
