// The floor editor's calls that do not decide what the module does next: each is counted and
// answered at once, leaving whatever the module handed over as it was.
#include <cstdint>
#include <type_traits>

#include "bench/floor/FloorCalls.h"
#include "bindings/PcbApiContract.h"

using namespace qvbench;

// The parameters are unnamed, so none of the four rectangle outputs is written, and the status is
// whatever Answer returns. extern "C" keeps the export's name unmangled, so it can be looked up by
// its plain name.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryObjectBoundingRectangle(ObjectHandle, Coord*,
                                                                           Coord*, Coord*, Coord*) {
  return Answer();
}
// The handle is never looked at, so valid and invalid handles get the same answer.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryObjectImport_FromUser(ObjectHandle) {
  return Answer();
}
// Nothing is invalidated or redrawn, and the handle goes unused.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryObjectGraphicallyInvalidate(ObjectHandle) {
  return Answer();
}
// The QueryMode is ignored, so queries in every mode answer alike. The layer and both handle
// outputs keep the caller's values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPrimitive(QueryMode, ObjectHandle, uint16_t*,
                                                             uint16_t*, LayerId*, ObjectHandle*,
                                                             ObjectHandle*, uint8_t*) {
  return Answer();
}
// None of the arc's coordinate, angle or width outputs is filled in, and each double and Coord
// stays as the caller set it.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryArc(QueryMode, ObjectHandle, uint16_t*,
                                                       uint16_t*, LayerId*, ObjectHandle*, uint8_t*,
                                                       ObjectHandle*, Coord*, Coord*, Coord*,
                                                       double*, double*, Coord*, int32_t*) {
  return Answer();
}
// The pad's many Coord outputs, its shape bytes, its ShortString<20> name and its double rotation
// are all left unwritten.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPad(
    QueryMode, ObjectHandle, uint16_t*, uint16_t*, LayerId*, ObjectHandle*, uint8_t*, ObjectHandle*,
    Coord*, Coord*, Coord*, Coord*, Coord*, Coord*, Coord*, Coord*, Coord*, uint8_t*, uint8_t*,
    uint8_t*, ShortString<20>*, uint8_t*, uint8_t*, double*) {
  return Answer();
}
// The via's coordinates and both LayerId outputs are not written, so the caller reads back its own
// layer values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryVia(QueryMode, ObjectHandle, uint16_t*,
                                                       uint16_t*, LayerId*, ObjectHandle*, uint8_t*,
                                                       ObjectHandle*, Coord*, Coord*, Coord*,
                                                       Coord*, LayerId*, LayerId*) {
  return Answer();
}
// Neither the track's Coord outputs nor its three trailing int32_t outputs are written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryTrack(QueryMode, ObjectHandle, uint16_t*,
                                                         uint16_t*, LayerId*, ObjectHandle*,
                                                         uint8_t*, ObjectHandle*, Coord*, Coord*,
                                                         Coord*, Coord*, Coord*, int32_t*, int32_t*,
                                                         int32_t*) {
  return Answer();
}
// The ShortString<254> buffer is not touched, so the caller's string reads back unchanged.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryText(QueryMode, ObjectHandle, uint16_t*,
                                                        uint16_t*, LayerId*, ObjectHandle*,
                                                        uint8_t*, ObjectHandle*, Coord*, Coord*,
                                                        Coord*, int32_t*, double*, uint8_t*,
                                                        ShortString<254>*, Coord*, int32_t*,
                                                        int32_t*) {
  return Answer();
}
// The fill's four Coord outputs and its double are left as they were.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryFill(QueryMode, ObjectHandle, uint16_t*,
                                                        uint16_t*, LayerId*, ObjectHandle*,
                                                        uint8_t*, ObjectHandle*, Coord*, Coord*,
                                                        Coord*, Coord*, int32_t*, double*) {
  return Answer();
}
// The LayerId is taken by value and ignored. The shape byte keeps its prior contents for every
// layer.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadOrViaShapeOnLayer(ObjectHandle, LayerId,
                                                                        uint8_t*) {
  return Answer();
}
// Both Coord outputs stay unwritten whatever layer is asked about.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadOrViaSizeOnLayer(ObjectHandle, LayerId,
                                                                       Coord*, Coord*) {
  return Answer();
}
// The shape arrives by value and is dropped, so no pad changes shape.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadShapeOnLayer(ObjectHandle, LayerId, uint8_t) {
  return Answer();
}
// Both sizes arrive by value and are dropped, so no pad changes size.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_SetPadSizeOnLayer(ObjectHandle, LayerId, Coord,
                                                                Coord) {
  return Answer();
}
// The coordinate object's Coord, LayerId and six int32_t outputs all keep the caller's values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryCoordinate(QueryMode, ObjectHandle, uint16_t*,
                                                              uint16_t*, uint8_t*, Coord*, Coord*,
                                                              LayerId*, int32_t*, int32_t*,
                                                              int32_t*, int32_t*, int32_t*,
                                                              int32_t*) {
  return Answer();
}
// The dimension's numeric and layer outputs are not written, whatever mode is asked for.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryDimension(QueryMode, ObjectHandle, uint16_t*,
                                                             uint16_t*, uint8_t*, Coord*, Coord*,
                                                             int32_t*, int32_t*, LayerId*, int32_t*,
                                                             int32_t*, int32_t*, int32_t*, int32_t*,
                                                             uint8_t*) {
  return Answer();
}
// None of the three String255 outputs is written, so each keeps the text the caller had there
// before. The numeric outputs are left alone too.
extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryExtDimension(QueryMode, ObjectHandle, uint8_t*, int32_t*, int32_t*, int32_t*, uint8_t*,
                         int32_t*, String255*, uint8_t*, int32_t*, String255*, String255*, double*,
                         int32_t*, int32_t*, int32_t*, uint8_t*, int32_t*, int32_t*, int32_t*) {
  return Answer();
}
// The count output is not written, so the count the caller reads is whatever it stored before the
// call.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_References_Count(ObjectHandle, int32_t*) {
  return Answer();
}
// The index is checked against no count: every index answers alike and fills none of the four
// outputs.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_References_At(QueryMode, ObjectHandle, int32_t,
                                                            int32_t*, int32_t*, int32_t*,
                                                            int32_t*) {
  return Answer();
}
// The polygon's run of byte, int32_t and uint16_t outputs keeps the caller's values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPolygon(QueryMode, ObjectHandle, uint16_t*,
                                                           uint16_t*, LayerId*, ObjectHandle*,
                                                           uint8_t*, uint8_t*, uint8_t*, uint8_t*,
                                                           int32_t*, int32_t*, uint8_t*, uint16_t*,
                                                           int32_t*, uint8_t*, int32_t*, int32_t*) {
  return Answer();
}
// Neither endpoint's Coords nor its LayerIds are written, and the handle output stays as the
// caller set it.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryFromTo(QueryMode, ObjectHandle, uint16_t*,
                                                          Coord*, Coord*, LayerId*, Coord*, Coord*,
                                                          LayerId*, ObjectHandle*) {
  return Answer();
}
// The three String255 outputs and the int32_t keep their prior contents.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryManualFromTo(QueryMode, ObjectHandle, uint16_t*,
                                                                String255*, String255*, String255*,
                                                                int32_t*) {
  return Answer();
}
// The net's String255 name output is not written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryNet(QueryMode, ObjectHandle, uint16_t*,
                                                       String255*, uint8_t*, uint8_t*) {
  return Answer();
}
// The class's String255 name output is left unwritten, as are both byte outputs.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryClass(QueryMode, ObjectHandle, uint16_t*,
                                                         uint8_t*, uint8_t*, String255*) {
  return Answer();
}
// The String255 passed in is never read, and no class gains a member.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddMemberToClass(ObjectHandle, String255*) {
  return Answer();
}
// The index is not checked, and the String255 output keeps whatever it held.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_GetMemberFromClassAt(ObjectHandle, int32_t,
                                                                   String255*) {
  return Answer();
}
// No class is emptied, because the handle goes unused.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_RemoveAllMembersFromClass(ObjectHandle) {
  return Answer();
}
// Every one of the rule's String255, byte and int32_t outputs keeps the caller's value.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryRule(
    QueryMode, ObjectHandle, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
    String255*, String255*, String255*, String255*, uint8_t*, uint8_t*, int32_t*, int32_t*,
    int32_t*, int32_t*, String255*, String255*, String255*, String255*, String255*, String255*) {
  return Answer();
}
// The component's int32_t and byte outputs are not filled in.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentEx(QueryMode, ObjectHandle, int32_t*,
                                                               uint8_t*, uint8_t*, int32_t*) {
  return Answer();
}
// None of the seven String255 outputs is written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentSourceLinks(QueryMode, ObjectHandle,
                                                                        String255*, String255*,
                                                                        String255*, String255*,
                                                                        String255*, String255*,
                                                                        String255*) {
  return Answer();
}
// The channel offset output keeps its prior value.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentChannelOffset(QueryMode, ObjectHandle,
                                                                          int32_t*) {
  return Answer();
}
// The kind byte output keeps its prior value.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponentKind(QueryMode, ObjectHandle,
                                                                 uint8_t*) {
  return Answer();
}
// The grid query's double, byte and int32_t outputs are left as the caller set them.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardGridsEx(QueryMode, ObjectHandle, uint8_t*,
                                                                uint8_t*, uint8_t*, uint8_t*,
                                                                double*, double*, double*, double*,
                                                                int32_t*, uint8_t*, double*,
                                                                double*, double*, double*) {
  return Answer();
}
// The pair index is not checked, and both LayerId outputs keep the caller's values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardLayerPairAt(QueryMode, ObjectHandle,
                                                                    int32_t, LayerId*, LayerId*,
                                                                    uint8_t*, uint8_t*) {
  return Answer();
}
// The byte and String255 outputs are not written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardEngineeringChangeOrderOptions(QueryMode,
                                                                                      ObjectHandle,
                                                                                      uint8_t*,
                                                                                      String255*) {
  return Answer();
}
// The long run of byte outputs and both int32_t outputs are all left alone.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptions(
    QueryMode, ObjectHandle, int32_t*, int32_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
    uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
    uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*) {
  return Answer();
}
// The layer is taken by value and ignored, and the byte output is not written for any layer.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptionsPlotLayers(QueryMode,
                                                                                ObjectHandle,
                                                                                LayerId, uint8_t*) {
  return Answer();
}
// As with the plot layers, the byte output stays unwritten for every layer.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardOutputOptionsFlipLayers(QueryMode,
                                                                                ObjectHandle,
                                                                                LayerId, uint8_t*) {
  return Answer();
}
// Both String255 outputs and the four byte outputs keep their prior contents.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardAdvancedPlacerOptions(
    QueryMode, ObjectHandle, String255*, String255*, uint8_t*, uint8_t*, uint8_t*, uint8_t*) {
  return Answer();
}
// The Gerber query's byte, int32_t and String255 outputs are all left unwritten.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardGerberOptions(
    QueryMode, ObjectHandle, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
    int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, String255*, int32_t*, uint8_t*, uint8_t*,
    int32_t*, int32_t*) {
  return Answer();
}
// The ByteBlock<22> output is untouched, along with the printer query's strings, doubles and
// flags.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptions(
    QueryMode, ObjectHandle, String255*, String255*, String255*, uint8_t*, uint8_t*, uint8_t*,
    uint8_t*, uint8_t*, uint8_t*, int32_t*, double*, double*, double*, ByteBlock<22>*, uint8_t*,
    uint8_t*, double*, double*, double*, int32_t*, int32_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
    uint8_t*) {
  return Answer();
}
// The pen index is not checked, and both int32_t outputs keep the caller's values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptionsPlotterPen(QueryMode,
                                                                                 ObjectHandle,
                                                                                 int32_t, int32_t*,
                                                                                 int32_t*) {
  return Answer();
}
// The LayerId is ignored, and the four outputs stay as the caller set them.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardPrinterOptionsCompositeLayer(
    QueryMode, ObjectHandle, LayerId, int32_t*, int32_t*, uint8_t*, int32_t*) {
  return Answer();
}
// Both groups of String255, byte, double and Coord outputs are not written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardExternalDielectrics(QueryMode, ObjectHandle,
                                                                            String255*, uint8_t*,
                                                                            double*, Coord*,
                                                                            String255*, uint8_t*,
                                                                            double*, Coord*) {
  return Answer();
}
// The LayerId is ignored, and the int32_t and byte outputs keep their values.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardLayerInfo(QueryMode, ObjectHandle, LayerId,
                                                                  int32_t*, uint8_t*, uint8_t*) {
  return Answer();
}
// This function takes a LayerId by value before the handle, unlike most queries here; both are
// ignored and no output is written.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryLayer(QueryMode, LayerId, ObjectHandle,
                                                         String255*, Coord*, uint8_t*, uint8_t*,
                                                         LayerId*, LayerId*, uint8_t*) {
  return Answer();
}
// Both String255 outputs, the Coord and the two LayerId outputs keep their prior contents.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryInternalPlane(QueryMode, LayerId, ObjectHandle,
                                                                 String255*, Coord*, uint8_t*,
                                                                 uint8_t*, LayerId*, LayerId*,
                                                                 String255*) {
  return Answer();
}
// The dielectric's String255, byte, double and Coord outputs are not written for any layer.
extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryLayerDielectric(QueryMode, LayerId, ObjectHandle,
                                                                   String255*, uint8_t*, double*,
                                                                   Coord*) {
  return Answer();
}

// Every export has exactly the type that the module binds and the host looks up.
#define QV_CHECK_EXPORT(name) static_assert(std::is_same_v<decltype(&name), qv::name##_Proc>);
// Each check fails the build when an export's type differs from qv's procedure type of the same
// name plus "_Proc", so a changed parameter list or return type on either side is caught at
// compile time. The macro carries its own semicolon, so the uses below have none.
QV_CHECK_EXPORT(PcbApi_QueryObjectBoundingRectangle)
QV_CHECK_EXPORT(PcbApi_QueryObjectImport_FromUser)
QV_CHECK_EXPORT(PcbApi_QueryObjectGraphicallyInvalidate)
QV_CHECK_EXPORT(PcbApi_QueryPrimitive)
QV_CHECK_EXPORT(PcbApi_QueryArc)
QV_CHECK_EXPORT(PcbApi_QueryPad)
QV_CHECK_EXPORT(PcbApi_QueryVia)
QV_CHECK_EXPORT(PcbApi_QueryTrack)
QV_CHECK_EXPORT(PcbApi_QueryText)
QV_CHECK_EXPORT(PcbApi_QueryFill)
QV_CHECK_EXPORT(PcbApi_QueryPadOrViaShapeOnLayer)
QV_CHECK_EXPORT(PcbApi_QueryPadOrViaSizeOnLayer)
QV_CHECK_EXPORT(PcbApi_SetPadShapeOnLayer)
QV_CHECK_EXPORT(PcbApi_SetPadSizeOnLayer)
QV_CHECK_EXPORT(PcbApi_QueryCoordinate)
QV_CHECK_EXPORT(PcbApi_QueryDimension)
QV_CHECK_EXPORT(PcbApi_QueryExtDimension)
QV_CHECK_EXPORT(PcbApi_References_Count)
QV_CHECK_EXPORT(PcbApi_References_At)
QV_CHECK_EXPORT(PcbApi_QueryPolygon)
QV_CHECK_EXPORT(PcbApi_QueryFromTo)
QV_CHECK_EXPORT(PcbApi_QueryManualFromTo)
QV_CHECK_EXPORT(PcbApi_QueryNet)
QV_CHECK_EXPORT(PcbApi_QueryClass)
QV_CHECK_EXPORT(PcbApi_AddMemberToClass)
QV_CHECK_EXPORT(PcbApi_GetMemberFromClassAt)
QV_CHECK_EXPORT(PcbApi_RemoveAllMembersFromClass)
QV_CHECK_EXPORT(PcbApi_QueryRule)
QV_CHECK_EXPORT(PcbApi_QueryComponentEx)
QV_CHECK_EXPORT(PcbApi_QueryComponentSourceLinks)
QV_CHECK_EXPORT(PcbApi_QueryComponentChannelOffset)
QV_CHECK_EXPORT(PcbApi_QueryComponentKind)
QV_CHECK_EXPORT(PcbApi_QueryBoardGridsEx)
QV_CHECK_EXPORT(PcbApi_QueryBoardLayerPairAt)
QV_CHECK_EXPORT(PcbApi_QueryBoardEngineeringChangeOrderOptions)
QV_CHECK_EXPORT(PcbApi_QueryBoardOutputOptions)
QV_CHECK_EXPORT(PcbApi_QueryBoardOutputOptionsPlotLayers)
QV_CHECK_EXPORT(PcbApi_QueryBoardOutputOptionsFlipLayers)
QV_CHECK_EXPORT(PcbApi_QueryBoardAdvancedPlacerOptions)
QV_CHECK_EXPORT(PcbApi_QueryBoardGerberOptions)
QV_CHECK_EXPORT(PcbApi_QueryBoardPrinterOptions)
QV_CHECK_EXPORT(PcbApi_QueryBoardPrinterOptionsPlotterPen)
QV_CHECK_EXPORT(PcbApi_QueryBoardPrinterOptionsCompositeLayer)
QV_CHECK_EXPORT(PcbApi_QueryBoardExternalDielectrics)
QV_CHECK_EXPORT(PcbApi_QueryBoardLayerInfo)
QV_CHECK_EXPORT(PcbApi_QueryLayer)
QV_CHECK_EXPORT(PcbApi_QueryInternalPlane)
QV_CHECK_EXPORT(PcbApi_QueryLayerDielectric)
