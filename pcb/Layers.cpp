// The layer stack of a board as the editor describes it.
#include "pcb/Layers.h"

#include "bindings/PCBProcs.h"
#include "pcb/Pcbtypes.h"

namespace qv {

// Every layer starts with the name LayerName gives for its id and an FR-4 dielectric, so an unread
// layer still reports them. The other defaults come from the member initialisers.
TLayerObject::TLayerObject(ObjectHandle board, qv::LayerId layer)
    : BoardHandle(board), LayerId(layer) {
  Name.Assign(LayerName(layer));
  DielectricMaterial.Assign("FR-4");
}

// Shared by both layer kinds; it identifies the layer by board handle and layer id rather than by
// an object handle.
Status TLayerObject::TransferDielectric(QueryMode mode) {
  return PcbApi_QueryLayerDielectric(mode, LayerId, BoardHandle, &DielectricMaterial,
                                     &DielectricType, &DielectricConstant, &DielectricHeight);
}

// The dielectric query runs even when the layer query fails. The whole-read mark needs both, but
// only the layer status is returned.
Status TLayerObject::TransferRecord(QueryMode mode) {
  const Status s =
      PcbApi_QueryLayer(mode, LayerId, BoardHandle, &Name, &CopperThickness, &LayerByte1,
                        &LayerByte2, &PreviousLayer, &NextLayer, &LayerByte3);
  const Status dielectric = TransferDielectric(mode);
  NoteRead(mode, s == 0 && dielectric == 0);
  return s;
}

// NetName reads "(No Net)" until a transfer fills it.
TInternalPlane::TInternalPlane(ObjectHandle board, qv::LayerId layer) : TLayerObject(board, layer) {
  NetName.Assign("(No Net)");
}

// The plane query carries NetName where the plain layer query carries LayerByte3.
Status TInternalPlane::TransferRecord(QueryMode mode) {
  const Status s =
      PcbApi_QueryInternalPlane(mode, LayerId, BoardHandle, &Name, &CopperThickness, &LayerByte1,
                                &LayerByte2, &PreviousLayer, &NextLayer, &NetName);
  const Status dielectric = TransferDielectric(mode);
  NoteRead(mode, s == 0 && dielectric == 0);
  return s;
}

}  // namespace qv
