#pragma once
// The wrappers of the PCB editor's functions that the module calls, generated from the functions'
// pointer types in PcbApiContract.h: each takes the parameters of the editor's function of the same
// name and calls it with them through that type. The table names the wrapped functions and says,
// for each, what its wrapper answers when the editor does not export the function (and then calls
// nothing), and how it hands the arguments over:
//   AsGiven  the arguments as the caller gave them;
//   Copied   the editor gets a copy of each record the caller points to, never the caller's own:
//            a member name handed over to a class stays the caller's whatever the editor does.
#include "bindings/BoundFunction.h"
#include "bindings/PcbApiBinding.h"
#include "bindings/PcbApiContract.h"
#include "bindings/PcbApiNames.h"

// clang-format off
//  name                                            unbound  arguments
#define QV_PCBAPI_WRAPPERS(X) \
  X(PcbApi_GetCurrentBoardHandle,                         0, AsGiven)  \
  X(PcbApi_CreateObject,                                  0, AsGiven)  \
  X(PcbApi_AddObjectToContainer,                          0, AsGiven)  \
  X(PcbApi_GetObjectIdFromObjectHandle,                   0, AsGiven)  \
  X(PcbApi_CreateIterator,                                0, AsGiven)  \
  X(PcbApi_GetFirstObject,                                0, AsGiven)  \
  X(PcbApi_GetNextObject,                                 0, AsGiven)  \
  X(PcbApi_DestroyIterator,                               0, AsGiven)  \
  X(PcbApi_QueryObjectBoundingRectangle,                  0, AsGiven)  \
  X(PcbApi_QueryObjectImport_FromUser,                    0, AsGiven)  \
  X(PcbApi_QueryObjectGraphicallyInvalidate,              0, AsGiven)  \
  X(PcbApi_GetObjectBitField2,                      Nothing, AsGiven)  \
  X(PcbApi_GetObjectBitField3,                      Nothing, AsGiven)  \
  X(PcbApi_QueryPrimitive,                                0, AsGiven)  \
  X(PcbApi_QueryArc,                                      0, AsGiven)  \
  X(PcbApi_QueryPad,                                      0, AsGiven)  \
  X(PcbApi_QueryVia,                                      0, AsGiven)  \
  X(PcbApi_QueryTrack,                                    0, AsGiven)  \
  X(PcbApi_QueryText,                                     0, AsGiven)  \
  X(PcbApi_QueryFill,                                     0, AsGiven)  \
  X(PcbApi_QueryPadStackMode,                             0, AsGiven)  \
  X(PcbApi_QueryPadOrViaShapeOnLayer,                     0, AsGiven)  \
  X(PcbApi_QueryPadOrViaSizeOnLayer,                      0, AsGiven)  \
  X(PcbApi_SetPadShapeOnLayer,                            0, AsGiven)  \
  X(PcbApi_SetPadSizeOnLayer,                             0, AsGiven)  \
  X(PcbApi_QueryCoordinate,                               0, AsGiven)  \
  X(PcbApi_QueryDimension,                                0, AsGiven)  \
  X(PcbApi_QueryExtDimension,                             0, AsGiven)  \
  X(PcbApi_References_Count,                              0, AsGiven)  \
  X(PcbApi_References_At,                                 0, AsGiven)  \
  X(PcbApi_QueryPolygon,                                  0, AsGiven)  \
  X(PcbApi_QueryFromTo,                                   0, AsGiven)  \
  X(PcbApi_QueryManualFromTo,                             1, AsGiven)  \
  X(PcbApi_QueryNet,                                      0, AsGiven)  \
  X(PcbApi_QueryClass,                                    0, AsGiven)  \
  X(PcbApi_AddMemberToClass,                              1, Copied)   \
  X(PcbApi_GetMemberFromClassAt,                          1, AsGiven)  \
  X(PcbApi_RemoveAllMembersFromClass,                     1, AsGiven)  \
  X(PcbApi_QueryRule,                                     0, AsGiven)  \
  X(PcbApi_QueryComponent,                                0, AsGiven)  \
  X(PcbApi_QueryComponentEx,                              0, AsGiven)  \
  X(PcbApi_QueryComponentSourceLinks,                     0, AsGiven)  \
  X(PcbApi_QueryComponentChannelOffset,                   0, AsGiven)  \
  X(PcbApi_QueryComponentKind,                            0, AsGiven)  \
  X(PcbApi_QueryBoard,                                    0, AsGiven)  \
  X(PcbApi_QueryBoardGridsEx,                             0, AsGiven)  \
  X(PcbApi_QueryBoardLayerPairsCount,                     1, AsGiven)  \
  X(PcbApi_QueryBoardLayerPairAt,                         0, AsGiven)  \
  X(PcbApi_QueryBoardEngineeringChangeOrderOptions,       0, AsGiven)  \
  X(PcbApi_QueryBoardOutputOptions,                       0, AsGiven)  \
  X(PcbApi_QueryBoardOutputOptionsPlotLayers,             0, AsGiven)  \
  X(PcbApi_QueryBoardOutputOptionsFlipLayers,             0, AsGiven)  \
  X(PcbApi_QueryBoardAdvancedPlacerOptions,               0, AsGiven)  \
  X(PcbApi_QueryBoardGerberOptions,                       0, AsGiven)  \
  X(PcbApi_QueryBoardPrinterOptions,                      0, AsGiven)  \
  X(PcbApi_QueryBoardPrinterOptionsPlotterPen,            0, AsGiven)  \
  X(PcbApi_QueryBoardPrinterOptionsCompositeLayer,        0, AsGiven)  \
  X(PcbApi_QueryBoardExternalDielectrics,                 0, AsGiven)  \
  X(PcbApi_QueryBoardLayerInfo,                           0, AsGiven)  \
  X(PcbApi_QueryLayer,                                    0, AsGiven)  \
  X(PcbApi_QueryInternalPlane,                            0, AsGiven)  \
  X(PcbApi_QueryLayerDielectric,                          0, AsGiven)
// clang-format on

namespace qv {

// The wrapper of the editor function at `Index` of PcbApiNames, exported with the type `Proc`.
template <std::size_t Index, class Proc, auto Answer, class Handing>
inline constexpr auto& PcbApiWrapper =
    BoundFunction<PcbApiEntry, Index, Proc, Answer, Handing>::Call;

// PcbApi_X(...): the wrapper of the editor function PcbApi_X, with the parameters of PcbApi_X_Proc.
#define QV_PCBAPI_WRAPPER(name, answer, handing) \
  inline constexpr auto& name = PcbApiWrapper<PcbApiIndex(#name), name##_Proc, answer, handing>;
QV_PCBAPI_WRAPPERS(QV_PCBAPI_WRAPPER)
#undef QV_PCBAPI_WRAPPER

}  // namespace qv
