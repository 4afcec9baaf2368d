// The object model with no editor module in the process: new wrappers, and the getters whose
// editor calls then answer without writing anything.
#include <gtest/gtest.h>

#include "pcb/Pcbclass.h"

namespace qv {
namespace {

// A new board fills every slot from 1 to 82 of Layers with a description that carries the board's
// handle and the same defaults. Slot 0 stays null. Exactly the slots 39 to 54 hold the
// internal-plane subtype, whose net name starts as "(No Net)".
TEST(NewBoard, HasEveryLayerDescriptionWithItsDefaults) {
  TPcbBoard board(7);
  EXPECT_EQ(board.Layers[0], nullptr);
  for (int l = 1; l <= 82; ++l) {
    const TLayerObject& layer = *board.Layers[l];
    const bool plane = l >= 39 && l <= 54;
    // The dynamic_cast tells the plane subtype apart, and the check below requires it to match the
    // 39..54 range for each slot. So a plane outside that range, or a missing one inside it, fails
    // on its own slot number.
    auto* asPlane = dynamic_cast<const TInternalPlane*>(&layer);
    EXPECT_EQ(asPlane != nullptr, plane) << l;
    if (asPlane != nullptr) {
      EXPECT_EQ(asPlane->NetName.View(), "(No Net)");
    }
    EXPECT_EQ(layer.BoardHandle, 7u);
    EXPECT_EQ(layer.LayerId, l);
    EXPECT_EQ(layer.Name.View(), LayerName(static_cast<LayerId>(l)));
    EXPECT_EQ(layer.CopperThickness, 14000);
    EXPECT_EQ(layer.DielectricMaterial.View(), "FR-4");
    EXPECT_EQ(layer.DielectricType, 1);
    EXPECT_EQ(layer.DielectricConstant, 4.8);
    EXPECT_EQ(layer.DielectricHeight, 126000);
  }
  EXPECT_EQ(board.Layers[6]->Name.View(), "MidLayer5");
  EXPECT_EQ(board.BottomDielectric.Material.View(), "FR-4");
  EXPECT_EQ(board.TopDielectric.Height, 126000);
  EXPECT_TRUE(board.LayerPairs.empty());
}

// The editor is bound but answers nothing. A board read still returns 0 and leaves each layer
// default in place. The pair count cannot be read, so the pair list ends up empty.
TEST(UnboundEditor, ReadsLeaveDefaultsAndAFailedPairCountGivesNoPairs) {
  BindPcbApi();
  TPcbBoard board(7);
  // Adding a pair first shows that the read clears the list instead of keeping what was there
  // before.
  board.LayerPairs.push_back(std::make_unique<TPcblayerPair>());
  EXPECT_EQ(board.TransferRecord(qmGet), 0);
  EXPECT_TRUE(board.LayerPairs.empty());
  EXPECT_EQ(board.Layers[40]->CopperThickness, 14000);
  TPcbComponent c(3);
  EXPECT_EQ(c.TransferRecord(qmGet), 0);
  EXPECT_EQ(c.Pattern.View(), "");
}

// Each of these getters returns what its query wrote, so with nothing written they all give 0.
TEST(UnboundEditor, GettersWhoseQueryWritesNothingAnswerZero) {
  BindPcbApi();
  TPcbVia via(3);
  EXPECT_EQ(via.GetSizeOnLayer(TopLayer), 0);
  EXPECT_EQ(via.GetShapeOnLayer(TopLayer), 0);
  TPcbTrack track(4);
  EXPECT_EQ(track.GetBoundingRectX1(), 0);
  EXPECT_EQ(track.GetBoundingRectY1(), 0);
  EXPECT_EQ(track.GetBoundingRectX2(), 0);
  EXPECT_EQ(track.GetBoundingRectY2(), 0);
  EXPECT_TRUE(track.ImportFromUser());
  TPcbPad pad(5);
  // The per-layer getter returns the array entry unchanged. The corner is derived from that size:
  // at X = 0 and rotation 0, half of the 60 width puts corner 1 at x = -30.
  pad.XSizeOnLayer[TopLayer] = 60;
  pad.YSizeOnLayer[TopLayer] = 20;
  EXPECT_EQ(pad.GetXSizeOnLayer(TopLayer), 60);  // the value already in the array
  EXPECT_EQ(pad.GetCornerX1OnLayer(TopLayer, 0), -30);
}

// Unlike the primitives and the board, which report 0, a manual from-to and an object class report
// 1 for both a get and a set here. The class keeps no members, and the handle factory gives null.
TEST(UnboundEditor, ManualFromToAndClassesReportTheirDefaults) {
  BindPcbApi();
  TPcbManualFromTo manual(1);
  EXPECT_EQ(manual.TransferRecord(qmGet), 1);
  TPCBObjectClass c(2);
  EXPECT_EQ(c.TransferRecord(qmGet), 1);
  EXPECT_TRUE(c.Members.empty());
  c.Members = {"A"};
  EXPECT_EQ(c.TransferRecord(qmSet), 1);
  EXPECT_EQ(PcbObjectFromHandle(5), nullptr);
}

}  // namespace
}  // namespace qv
