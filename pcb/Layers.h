#pragma once
// The layers of a board as the editor describes them: each layer with its dielectric, the internal
// planes, the drill layer pairs and the dielectrics outside the stack.
#include <cstdint>

#include "bindings/PcbApiContract.h"

namespace qv {

// One layer of a board: its name, copper and dielectric, and its place in the layer stack.
class TLayerObject {
 public:
  TLayerObject(ObjectHandle board, qv::LayerId layer);
  virtual ~TLayerObject() = default;
  TLayerObject(const TLayerObject&) = delete;
  TLayerObject& operator=(const TLayerObject&) = delete;

  // Moves the layer and its dielectric; returns the status of the layer query.
  virtual Status TransferRecord(QueryMode mode);
  // True when the last qmGet read the layer and its dielectric whole (both queries answered 0).
  bool WasReadWhole() const { return readWhole_; }

  ObjectHandle BoardHandle;
  qv::LayerId LayerId;
  String255 Name;
  Coord CopperThickness = 14000;
  String255 DielectricMaterial;
  uint8_t DielectricType = 1;
  double DielectricConstant = 4.8;
  Coord DielectricHeight = 126000;
  uint8_t LayerByte1 = 0;
  uint8_t LayerByte2 = 0;
  qv::LayerId PreviousLayer = 0;  // the layer above in the stack, 0 when none
  qv::LayerId NextLayer = 0;      // the layer below in the stack, 0 when none
  uint8_t LayerByte3 = 0;
  ByteBlock<1> LayerByte3Reserved;

 protected:
  Status TransferDielectric(QueryMode mode);
  void NoteRead(QueryMode mode, bool everyQueryAnswered) {
    if (mode == qmGet) readWhole_ = everyQueryAnswered;
  }

 private:
  bool readWhole_ = false;
};

// An internal plane layer (LayerIds 39 to 54), with the name of the net it carries.
class TInternalPlane : public TLayerObject {
 public:
  TInternalPlane(ObjectHandle board, qv::LayerId layer);
  Status TransferRecord(QueryMode mode) override;

  String255 NetName;
};

// A drill layer pair of a board.
class TPcblayerPair {
 public:
  String255 Name;
  qv::LayerId PairLayer1 = 0;
  qv::LayerId PairLayer2 = 0;
  uint8_t PairByteA = 0;
  uint8_t PairByteB = 0;
};

// A board's dielectric outside the layer stack.
struct TDielectric {
  String255 Material;
  uint8_t Type = 1;
  double Constant = 4.8;
  Coord Height = 126000;
};

}  // namespace qv
