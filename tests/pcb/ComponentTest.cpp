// The component wrapper against the recording fake editor.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/pcb/PcbFixture.h"

namespace qv::test {
namespace {

using PcbComponent = FakeEditorTest;

TEST_F(PcbComponent, TransferIsSevenExchangesInOrder) {
  // Only the component query fails, with status 3.
  Editor().SetStatus("PcbApi_QueryComponent", 50, NoKey, 3);
  TPcbComponent c(50);
  // That status is returned, and the calls after the failing one still run.
  EXPECT_EQ(c.TransferRecord(qmUpdate), 3);
  // Two bit fields, channel offset, kind, the record, its extension and the source links, in this
  // order.
  EXPECT_EQ(Editor().Names(), (std::vector<std::string>{
                                  "PcbApi_GetObjectBitField2", "PcbApi_GetObjectBitField3",
                                  "PcbApi_QueryComponentChannelOffset", "PcbApi_QueryComponentKind",
                                  "PcbApi_QueryComponent", "PcbApi_QueryComponentEx",
                                  "PcbApi_QueryComponentSourceLinks"}));
  for (const FakeCall& call : Editor().Log)
    EXPECT_EQ(call.Args, (std::vector<int64_t>{2, 50})) << call.Name;
}

TEST_F(PcbComponent, IsReadWholeOnlyWhenEveryQueryAnswersForARealHandle) {
  // The empty name fails nothing; each other entry fails one query. The two bit-field calls are
  // not in the list.
  const char* queries[] = {"",
                           "PcbApi_QueryComponentChannelOffset",
                           "PcbApi_QueryComponentKind",
                           "PcbApi_QueryComponent",
                           "PcbApi_QueryComponentEx",
                           "PcbApi_QueryComponentSourceLinks"};
  for (const char* failing : queries) {
    SCOPED_TRACE(failing);
    Editor() = FakeEditorState{};
    // Status 1 fails only that query, for handle 50.
    if (*failing != '\0') Editor().SetStatus(failing, 50, NoKey, 1);
    TPcbComponent c(50);
    c.TransferRecord(qmGet);
    // Read whole only when nothing failed.
    EXPECT_EQ(c.WasReadWhole(), *failing == '\0');
  }
  Editor() = FakeEditorState{};
  // Handle 0 is never read whole.
  TPcbComponent none(0);
  none.TransferRecord(qmGet);
  EXPECT_FALSE(none.WasReadWhole());
}

TEST_F(PcbComponent, ReadsItsRecordAndKeepsAFullPattern) {
  // 250 characters fill the pattern field to capacity, so the check catches any lost character.
  const std::string pattern(250, 'P');
  ShortString<250> p;
  p.Assign(pattern);
  // Position 2 is the layer, and 32 reads back as BottomLayer.
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 2, LayerId{32});
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 4, ObjectHandle{61});
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 6, p);
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 9, Coord{-1500});
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 10, Coord{2500});
  Editor().SetField("PcbApi_QueryComponent", 50, NoKey, 12, 270.0);
  Editor().SetField("PcbApi_QueryComponentSourceLinks", 50, NoKey, 6, Text255("lib.SchLib"));
  TPcbComponent c(50);
  // Before any read the rotation is 0.
  EXPECT_EQ(c.GetRotation(), 0.0);
  EXPECT_EQ(c.TransferRecord(qmGet), 0);
  EXPECT_EQ(c.Layer, BottomLayer);
  EXPECT_EQ(c.NameHandle, 61u);
  EXPECT_EQ(c.Pattern.View(), pattern);
  EXPECT_EQ(c.X, -1500);
  EXPECT_EQ(c.Y, 2500);
  EXPECT_EQ(c.GetRotation(), 270.0);
  EXPECT_EQ(c.SourceLinks[6].View(), "lib.SchLib");
  // No query carries the net handle, so it stays 0.
  EXPECT_EQ(c.NetHandle, 0u);

  Editor().Log.clear();
  c.TransferRecord(qmSet);
  // The full pattern goes back unchanged at position 6.
  EXPECT_EQ(Editor().CallsOf("PcbApi_QueryComponent")[0].Field<ShortString<250>>(6).View(),
            pattern);
}

}  // namespace
}  // namespace qv::test
