/*
 * Names each record's fields for the document format, with one Fields overload per record type, so
 * that writing and reading share one list of name/member pairs. A visitor v is called as v(name,
 * &R::member) for a plain field, and through Each as v(name, &R::member, i) for each element of an
 * array member, so v must accept both forms. The order of the calls is the order in which a writer
 * that follows the table puts the fields on a line. A reader that matches by name takes the first
 * field it meets, so every name must be unique within one record.
 */
#pragma once
// The document format's one field table: every record's fields under their names in the file.
// The writer and the reader both walk it, so that a field is named once and read back under the
// name it was written with. Fields(static_cast<R*>(nullptr), v) calls v(name, &R::member) for each
// field of R, and v(name, &R::member, i) for element i of a field that holds several values.
#include <cstddef>
#include <span>
#include <string_view>

#include "host/editor/Records.h"

namespace gorvath {

// Element i of ComponentRecord::SourceLinks goes under entry i, so element 0 is SourceLink1 and
// element 6 is SourceLink7.
inline constexpr std::string_view kSourceLinks[] = {"SourceLink1", "SourceLink2", "SourceLink3",
                                                    "SourceLink4", "SourceLink5", "SourceLink6",
                                                    "SourceLink7"};
// Names for the elements of CoordinateRecord::Values, in element order.
inline constexpr std::string_view kCoordinateFields[] = {"CoordinateField1", "CoordinateField2",
                                                         "CoordinateField3", "CoordinateField4",
                                                         "CoordinateField5", "CoordinateField6"};
// Names for the seven elements of DimensionRecord::DimValues; DimValue8 is a separate plain
// member, named in that record's overload below.
inline constexpr std::string_view kDimValues[] = {
    "DimValue1", "DimValue2", "DimValue3", "DimValue4", "DimValue5", "DimValue6", "DimValue7"};
// The RuleRecord names are numbered across its members: RuleField1–7 for Bytes1, 8–11 for Texts1,
// 12 and 13 for two plain fields, 14–17 for Values and 18–23 for Texts2, so no name repeats within
// the record.
inline constexpr std::string_view kRuleBytes1[] = {"RuleField1", "RuleField2", "RuleField3",
                                                   "RuleField4", "RuleField5", "RuleField6",
                                                   "RuleField7"};
inline constexpr std::string_view kRuleTexts1[] = {"RuleField8", "RuleField9", "RuleField10",
                                                   "RuleField11"};
inline constexpr std::string_view kRuleValues[] = {"RuleField14", "RuleField15", "RuleField16",
                                                   "RuleField17"};
inline constexpr std::string_view kRuleTexts2[] = {"RuleField18", "RuleField19", "RuleField20",
                                                   "RuleField21", "RuleField22", "RuleField23"};
// One name per element of OutputRecord::Bytes, 22 in all; the two OutputValue fields are plain
// members.
inline constexpr std::string_view kOutputBytes[] = {
    "OutputByte1",  "OutputByte2",  "OutputByte3",  "OutputByte4",  "OutputByte5",  "OutputByte6",
    "OutputByte7",  "OutputByte8",  "OutputByte9",  "OutputByte10", "OutputByte11", "OutputByte12",
    "OutputByte13", "OutputByte14", "OutputByte15", "OutputByte16", "OutputByte17", "OutputByte18",
    "OutputByte19", "OutputByte20", "OutputByte21", "OutputByte22"};
// GerberRecord's two arrays take bytes 1–7 and values 1–5; GerberValue6–8 and GerberByte8–9 are
// plain members, named in the overload.
inline constexpr std::string_view kGerberBytes[] = {"GerberByte1", "GerberByte2", "GerberByte3",
                                                    "GerberByte4", "GerberByte5", "GerberByte6",
                                                    "GerberByte7"};
inline constexpr std::string_view kGerberValues[] = {"GerberValue1", "GerberValue2", "GerberValue3",
                                                     "GerberValue4", "GerberValue5"};
// PrinterRecord's two byte arrays; PrinterByte7 and PrinterByte8 are plain members between them,
// so the second array's names start at 9.
inline constexpr std::string_view kPrinterBytes1[] = {
    "PrinterByte1", "PrinterByte2", "PrinterByte3", "PrinterByte4", "PrinterByte5", "PrinterByte6"};
inline constexpr std::string_view kPrinterBytes2[] = {
    "PrinterByte9", "PrinterByte10", "PrinterByte11", "PrinterByte12", "PrinterByte13"};
inline constexpr std::string_view kPlacerBytes[] = {"PlacerByte1", "PlacerByte2", "PlacerByte3",
                                                    "PlacerByte4"};

// Visits an array member one element at a time, element i under names[i]. Exactly names.size()
// elements are visited, so the name list must not be longer than the array, and any elements past
// it are neither written nor read.
template <class R, class A, class V>
void Each(V& v, std::span<const std::string_view> names, A R::*member) {
  for (std::size_t i = 0; i < names.size(); ++i) v(names[i], member, i);
}

// These fields go with every object, beside its kind's own record. Layer, X and Y are among them,
// so a kind's record read on the same line must not reuse these names, or a reader that stops at
// the first match would never reach the second.
template <class V>
void Fields(CommonRecord*, V& v) {
  using R = CommonRecord;
  v("Flags", &R::Flags), v("CommonWord", &R::CommonWord), v("Layer", &R::Layer);
  v("CommonByte", &R::CommonByte), v("BitField2", &R::BitField2);
  v("BitField3", &R::BitField3), v("X", &R::X), v("Y", &R::Y);
}
// An arc's own fields: radius, the two angles, line width and one link.
template <class V>
void Fields(ArcRecord*, V& v) {
  using R = ArcRecord;
  v("Radius", &R::Radius), v("StartAngle", &R::StartAngle), v("EndAngle", &R::EndAngle);
  v("LineWidth", &R::LineWidth), v("Link1", &R::Link1);
}
// The top, mid and bottom sizes and shapes, the hole, name and rotation. The member Stack is not
// visited here; each of its entries goes through the PadLayer overload.
template <class V>
void Fields(PadRecord*, V& v) {
  using R = PadRecord;
  v("TopXSize", &R::TopXSize), v("TopYSize", &R::TopYSize), v("MidXSize", &R::MidXSize);
  v("MidYSize", &R::MidYSize), v("BottomXSize", &R::BottomXSize);
  v("BottomYSize", &R::BottomYSize), v("HoleSize", &R::HoleSize), v("TopShape", &R::TopShape);
  v("MidShape", &R::MidShape), v("BottomShape", &R::BottomShape), v("Name", &R::Name);
  v("PadByte1", &R::PadByte1), v("PadByte2", &R::PadByte2), v("Rotation", &R::Rotation);
  v("StackMode", &R::StackMode);
}
// One entry of a pad's stack is a record of its own, so its Layer name does not meet
// CommonRecord's Layer on one line.
template <class V>
void Fields(PadLayer*, V& v) {
  using R = PadLayer;
  v("Layer", &R::Layer), v("XSize", &R::XSize), v("YSize", &R::YSize), v("Shape", &R::Shape);
}
// A via's size, hole and the two layers it spans.
template <class V>
void Fields(ViaRecord*, V& v) {
  using R = ViaRecord;
  v("Size", &R::Size), v("HoleSize", &R::HoleSize), v("LowLayer", &R::LowLayer);
  v("HighLayer", &R::HighLayer);
}
// X2 and Y2 sit beside CommonRecord's X and Y. Link2 and Link3 are also names in TextRecord, which
// is allowed because a name only needs to be unique within one record.
template <class V>
void Fields(TrackRecord*, V& v) {
  using R = TrackRecord;
  v("X2", &R::X2), v("Y2", &R::Y2), v("Width", &R::Width), v("Link1", &R::Link1);
  v("Link2", &R::Link2), v("Link3", &R::Link3);
}
// The file name Text maps to the member String. Renaming either side changes what a file must say,
// and files written before would no longer read.
template <class V>
void Fields(TextRecord*, V& v) {
  using R = TextRecord;
  v("Size", &R::Size), v("Font", &R::Font), v("Rotation", &R::Rotation);
  v("Mirrored", &R::Mirrored), v("Text", &R::String), v("LineWidth", &R::LineWidth);
  v("Link2", &R::Link2), v("Link3", &R::Link3);
}
// A fill's second corner, link and rotation.
template <class V>
void Fields(FillRecord*, V& v) {
  using R = FillRecord;
  v("X2", &R::X2), v("Y2", &R::Y2), v("Link1", &R::Link1), v("Rotation", &R::Rotation);
}
// Twelve plain fields, then the seven source links through Each.
template <class V>
void Fields(ComponentRecord*, V& v) {
  using R = ComponentRecord;
  v("ChannelOffset", &R::ChannelOffset), v("ComponentKind", &R::ComponentKind);
  v("Pattern", &R::Pattern), v("ComponentByte1", &R::ComponentByte1);
  v("ComponentByte2", &R::ComponentByte2), v("ComponentValue", &R::ComponentValue);
  v("Rotation", &R::Rotation), v("ComponentByte3", &R::ComponentByte3);
  v("ExValue1", &R::ExValue1), v("ExByte1", &R::ExByte1), v("ExByte2", &R::ExByte2);
  v("ExValue2", &R::ExValue2);
  Each<R>(v, kSourceLinks, &R::SourceLinks);
}
// Only the array, all six elements under the CoordinateField names.
template <class V>
void Fields(CoordinateRecord*, V& v) {
  Each<CoordinateRecord>(v, kCoordinateFields, &CoordinateRecord::Values);
}
// DimValues first, then DimValue8 and ExtValue1–19, whose file names differ from the member names
// Ext1–Ext19. The References list is not part of this table.
template <class V>
void Fields(DimensionRecord*, V& v) {
  using R = DimensionRecord;
  Each<R>(v, kDimValues, &R::DimValues);
  v("DimValue8", &R::DimValue8), v("ExtValue1", &R::Ext1), v("ExtValue2", &R::Ext2);
  v("ExtValue3", &R::Ext3), v("ExtValue4", &R::Ext4), v("ExtValue5", &R::Ext5);
  v("ExtValue6", &R::Ext6), v("ExtValue7", &R::Ext7), v("ExtValue8", &R::Ext8);
  v("ExtValue9", &R::Ext9), v("ExtValue10", &R::Ext10), v("ExtValue11", &R::Ext11);
  v("ExtValue12", &R::Ext12), v("ExtValue13", &R::Ext13), v("ExtValue14", &R::Ext14);
  v("ExtValue15", &R::Ext15), v("ExtValue16", &R::Ext16), v("ExtValue17", &R::Ext17);
  v("ExtValue18", &R::Ext18), v("ExtValue19", &R::Ext19);
}
// Eleven plain fields, each written under the PolygonField name with the member's number.
template <class V>
void Fields(PolygonRecord*, V& v) {
  using R = PolygonRecord;
  v("PolygonField1", &R::Field1), v("PolygonField2", &R::Field2);
  v("PolygonField3", &R::Field3), v("PolygonField4", &R::Field4);
  v("PolygonField5", &R::Field5), v("PolygonField6", &R::Field6);
  v("PolygonField7", &R::Field7), v("PolygonField8", &R::Field8);
  v("PolygonField9", &R::Field9), v("PolygonField10", &R::Field10);
  v("PolygonField11", &R::Field11);
}
// FromLayer and ToLayer are layer ids, beside the second point X2, Y2.
template <class V>
void Fields(FromToRecord*, V& v) {
  using R = FromToRecord;
  v("X2", &R::X2), v("Y2", &R::Y2), v("FromLayer", &R::FromLayer), v("ToLayer", &R::ToLayer);
}
// Four plain fields under ManualField1–4.
template <class V>
void Fields(ManualFromToRecord*, V& v) {
  using R = ManualFromToRecord;
  v("ManualField1", &R::Field1), v("ManualField2", &R::Field2);
  v("ManualField3", &R::Field3), v("ManualField4", &R::Field4);
}
// A net's name and two bytes.
template <class V>
void Fields(NetRecord*, V& v) {
  using R = NetRecord;
  v("Name", &R::Name), v("NetByte1", &R::NetByte1), v("NetByte2", &R::NetByte2);
}
// Only the two bytes and the name are visited; the record's Members list is not in the table.
template <class V>
void Fields(ClassRecord*, V& v) {
  using R = ClassRecord;
  v("ClassByte1", &R::ClassByte1), v("ClassByte2", &R::ClassByte2), v("Name", &R::Name);
}
// The visits follow the name numbering from 1 to 23, even though they pass through four arrays and
// two plain fields.
template <class V>
void Fields(RuleRecord*, V& v) {
  using R = RuleRecord;
  Each<R>(v, kRuleBytes1, &R::Bytes1);
  Each<R>(v, kRuleTexts1, &R::Texts1);
  v("RuleField12", &R::Field12), v("RuleField13", &R::Field13);
  Each<R>(v, kRuleValues, &R::Values);
  Each<R>(v, kRuleTexts2, &R::Texts2);
}
// PreviousLayer and NextLayer are the links of the layer stack. The dielectric fields here carry a
// Dielectric prefix, while the Dielectric overload below uses the bare names Material, Type,
// Constant and Height.
template <class V>
void Fields(LayerRecord*, V& v) {
  using R = LayerRecord;
  v("Name", &R::Name), v("CopperThickness", &R::CopperThickness);
  v("LayerByte1", &R::LayerByte1), v("LayerByte2", &R::LayerByte2);
  v("PreviousLayer", &R::PreviousLayer), v("NextLayer", &R::NextLayer);
  v("LayerByte3", &R::LayerByte3), v("NetName", &R::NetName);
  v("DielectricMaterial", &R::DielectricMaterial), v("DielectricType", &R::DielectricType);
  v("DielectricConstant", &R::DielectricConstant), v("DielectricHeight", &R::DielectricHeight);
  v("LayerInfo", &R::LayerInfo), v("InfoByte1", &R::InfoByte1), v("InfoByte2", &R::InfoByte2);
}
// Bare names are enough here, because no other record shares a line with this one.
template <class V>
void Fields(Dielectric*, V& v) {
  using R = Dielectric;
  v("Material", &R::Material), v("Type", &R::Type), v("Constant", &R::Constant);
  v("Height", &R::Height);
}
// Two layers and two bytes for one pair.
template <class V>
void Fields(LayerPairRecord*, V& v) {
  using R = LayerPairRecord;
  v("Layer1", &R::Layer1), v("Layer2", &R::Layer2), v("ByteA", &R::ByteA);
  v("ByteB", &R::ByteB);
}
// Plain fields only. The visit order follows the numbering, except that BoardByte1 and BoardByte2
// come between BoardValue5 and BoardValue6.
template <class V>
void Fields(BoardMainRecord*, V& v) {
  using R = BoardMainRecord;
  v("BoardValue1", &R::BoardValue1), v("BoardValue2", &R::BoardValue2);
  v("BoardValue3", &R::BoardValue3), v("BoardValue4", &R::BoardValue4);
  v("BoardValue5", &R::BoardValue5), v("BoardByte1", &R::BoardByte1);
  v("BoardByte2", &R::BoardByte2), v("BoardValue6", &R::BoardValue6);
}
// Grid settings, in the order given; GridInteger1 and GridByte5 sit between GridValue4 and
// GridValue5.
template <class V>
void Fields(GridsRecord*, V& v) {
  using R = GridsRecord;
  v("GridByte1", &R::GridByte1), v("GridByte2", &R::GridByte2);
  v("GridByte3", &R::GridByte3), v("GridByte4", &R::GridByte4);
  v("GridValue1", &R::GridValue1), v("GridValue2", &R::GridValue2);
  v("GridValue3", &R::GridValue3), v("GridValue4", &R::GridValue4);
  v("GridInteger1", &R::GridInteger1), v("GridByte5", &R::GridByte5);
  v("GridValue5", &R::GridValue5), v("GridValue6", &R::GridValue6);
  v("GridValue7", &R::GridValue7), v("GridValue8", &R::GridValue8);
}
// Two values, then the 22 bytes.
template <class V>
void Fields(OutputRecord*, V& v) {
  using R = OutputRecord;
  v("OutputValue1", &R::OutputValue1), v("OutputValue2", &R::OutputValue2);
  Each<R>(v, kOutputBytes, &R::Bytes);
}
// Two fields for each plot entry; the table gives an entry no name of its own.
template <class V>
void Fields(PlotRecord*, V& v) {
  v("PlotLayer", &PlotRecord::PlotLayer), v("FlipLayer", &PlotRecord::FlipLayer);
}
// The arrays first, then the text and the plain fields numbered after them.
template <class V>
void Fields(GerberRecord*, V& v) {
  using R = GerberRecord;
  Each<R>(v, kGerberBytes, &R::Bytes);
  Each<R>(v, kGerberValues, &R::Values);
  v("GerberText", &R::GerberText), v("GerberValue6", &R::GerberValue6);
  v("GerberByte8", &R::GerberByte8), v("GerberByte9", &R::GerberByte9);
  v("GerberValue7", &R::GerberValue7), v("GerberValue8", &R::GerberValue8);
}
// In order: the three texts, the first byte array, values 1–4, PrinterField, bytes 7 and 8, values
// 5–9 and the second byte array.
template <class V>
void Fields(PrinterRecord*, V& v) {
  using R = PrinterRecord;
  v("PrinterText1", &R::PrinterText1), v("PrinterText2", &R::PrinterText2);
  v("PrinterText3", &R::PrinterText3);
  Each<R>(v, kPrinterBytes1, &R::Bytes1);
  v("PrinterValue1", &R::PrinterValue1), v("PrinterValue2", &R::PrinterValue2);
  v("PrinterValue3", &R::PrinterValue3), v("PrinterValue4", &R::PrinterValue4);
  v("PrinterField", &R::PrinterField), v("PrinterByte7", &R::PrinterByte7);
  v("PrinterByte8", &R::PrinterByte8), v("PrinterValue5", &R::PrinterValue5);
  v("PrinterValue6", &R::PrinterValue6), v("PrinterValue7", &R::PrinterValue7);
  v("PrinterValue8", &R::PrinterValue8), v("PrinterValue9", &R::PrinterValue9);
  Each<R>(v, kPrinterBytes2, &R::Bytes2);
}
// Two fields for each pen entry.
template <class V>
void Fields(PenRecord*, V& v) {
  v("PenValueA", &PenRecord::PenValueA), v("PenValueB", &PenRecord::PenValueB);
}
// Four fields for each composite entry.
template <class V>
void Fields(CompositeRecord*, V& v) {
  using R = CompositeRecord;
  v("CompositeA", &R::CompositeA), v("CompositeB", &R::CompositeB);
  v("CompositeC", &R::CompositeC), v("CompositeD", &R::CompositeD);
}
// Two texts, then the four bytes.
template <class V>
void Fields(PlacerRecord*, V& v) {
  using R = PlacerRecord;
  v("PlacerText1", &R::PlacerText1), v("PlacerText2", &R::PlacerText2);
  Each<R>(v, kPlacerBytes, &R::Bytes);
}
// One byte and one text.
template <class V>
void Fields(EcoRecord*, V& v) {
  v("EcoByte", &EcoRecord::EcoByte), v("EcoText", &EcoRecord::EcoText);
}

}  // namespace gorvath
