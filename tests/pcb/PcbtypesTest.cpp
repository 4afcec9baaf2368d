// The layers of a board: the fixed names and the sets of layers.
#include <gtest/gtest.h>

#include "pcb/Pcbclass.h"

namespace qv {
namespace {

// LayerName reads one fixed table. Id 83, one past the last layer (82), gives an empty name. Every
// name in LayerNames fits in 20 characters.
TEST(Layers, NamesOfTheFixedTable) {
  const struct {
    LayerId Layer;
    const char* Name;
  } cases[] = {
      {0, "NoLayer"},          {1, "TopLayer"},     {2, "MidLayer1"},     {6, "MidLayer5"},
      {31, "MidLayer30"},      {32, "BottomLayer"}, {38, "BottomSolder"}, {39, "InternalPlane1"},
      {54, "InternalPlane16"}, {55, "DrillGuide"},  {57, "Mechanical1"},  {72, "Mechanical16"},
      {74, "MultiLayer"},      {80, "GridColor10"}, {82, "ViaHoleLayer"}, {83, ""}};
  for (const auto& c : cases) EXPECT_EQ(LayerName(c.Layer), c.Name) << int(c.Layer);
  for (const auto& name : LayerNames()) EXPECT_LE(name.View().size(), 20u) << name.View();
}

// The count lambda probes each id from 0 to 87, so a bit set beyond the last layer would change
// the totals: 32 signal layers, 16 planes and 82 layers in all. NoLayer and ids 83 and 255 stay
// outside AllLayers.
TEST(Layers, SetsHoldTheirRanges) {
  auto count = [](const LayerSet& s) {
    int n = 0;
    for (int l = 0; l < 88; ++l) n += s.Contains(static_cast<LayerId>(l));
    return n;
  };
  EXPECT_EQ(count(SignalLayers), 32);
  EXPECT_EQ(count(PlaneLayers), 16);
  EXPECT_EQ(count(AllLayers), 82);
  EXPECT_FALSE(AllLayers.Contains(NoLayer));
  EXPECT_TRUE(AllLayers.Contains(MaxLayer));
  EXPECT_FALSE(AllLayers.Contains(83));
  EXPECT_FALSE(AllLayers.Contains(255));
  EXPECT_TRUE(PlaneLayers.Contains(39) && PlaneLayers.Contains(54) && !PlaneLayers.Contains(55));
  // These two bytes pin down how the set packs layer ids into Bytes.
  EXPECT_EQ(SignalLayers.Bytes[0], 0xFE);
  EXPECT_EQ(SignalLayers.Bytes[4], 0x01);
  // ObjectSetOf(40) gives an empty set (0), and ComponentSet is the set built from the component
  // kind alone.
  EXPECT_EQ(ComponentSet, ObjectSetOf(ComponentObject));
  EXPECT_EQ(ObjectSetOf(40), 0u);
}

}  // namespace
}  // namespace qv
