// Object classes, rules and from-tos against the recording fake editor.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pcb/PcbFixture.h"

namespace qv::test {
namespace {

using PcbGroupObjects = FakeEditorTest;

TEST_F(PcbGroupObjects, ClassReadAppendsMembersUntilTheEditorHasNoMore) {
  // Indexes 0 and 1 answer. Index 2 is unscripted, so the fake fails it and the read stops there.
  Editor().SetField("PcbApi_GetMemberFromClassAt", 13, 0, 0, Text255("GND"));
  Editor().SetField("PcbApi_GetMemberFromClassAt", 13, 1, 0, Text255("VCC"));
  Editor().SetField("PcbApi_QueryClass", 13, NoKey, 3, Text255("Power"));
  TPCBObjectClass c(13);
  // The read returns 1, the failure that ended the member list.
  EXPECT_EQ(c.TransferRecord(qmGet), 1);
  EXPECT_EQ(c.Members, (std::vector<std::string>{"GND", "VCC"}));
  EXPECT_EQ(c.Name.View(), "Power");
  // Three calls: two members and the one that ends the list.
  EXPECT_EQ(Editor().CallsOf("PcbApi_GetMemberFromClassAt").size(), 3u);
  String255 name;
  // GetName yields an empty name, even though position 3 of the class query filled Name.
  c.GetName(name);
  EXPECT_EQ(name.View(), "");
}

TEST_F(PcbGroupObjects, ClassReadStopsAtAnyOtherFailureToo) {
  Editor().SetField("PcbApi_GetMemberFromClassAt", 13, 0, 0, Text255("GND"));
  // Status 7 at index 1 ends the list, so VCC at index 2 is never read and 7 is returned.
  Editor().SetStatus("PcbApi_GetMemberFromClassAt", 13, 1, 7);
  Editor().SetField("PcbApi_GetMemberFromClassAt", 13, 2, 0, Text255("VCC"));
  TPCBObjectClass c(13);
  EXPECT_EQ(c.TransferRecord(qmGet), 7);
  EXPECT_EQ(c.Members, (std::vector<std::string>{"GND"}));
}

TEST_F(PcbGroupObjects, ClassWriteReplacesTheEditorsMembersInOrder) {
  TPCBObjectClass empty(13);
  // An empty class still clears the editor's members once, returns that status and adds nothing.
  Editor().SetStatus("PcbApi_RemoveAllMembersFromClass", 13, NoKey, 4);
  EXPECT_EQ(empty.TransferRecord(qmSet), 4);
  EXPECT_EQ(Editor().CallsOf("PcbApi_RemoveAllMembersFromClass").size(), 1u);
  EXPECT_TRUE(Editor().CallsOf("PcbApi_AddMemberToClass").empty());

  Editor().Log.clear();
  TPCBObjectClass c(13);
  // The 300-character member is cut to 255 characters when sent.
  c.Members = {"A", std::string(300, 'n'), "C"};
  // Each add fails with 6, yet all three are still sent and 6 is returned.
  Editor().SetStatus("PcbApi_AddMemberToClass", 13, NoKey, 6);
  EXPECT_EQ(c.TransferRecord(qmUpdate), 6);
  auto names = Editor().Names();
  // The first three calls come before the removal, and the removal comes before every add.
  EXPECT_EQ(names[3], "PcbApi_RemoveAllMembersFromClass");
  auto adds = Editor().CallsOf("PcbApi_AddMemberToClass");
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_EQ(adds[0].Field<String255>(0).View(), "A");
  EXPECT_EQ(adds[1].Field<String255>(0).View(), std::string(255, 'n'));
  EXPECT_EQ(adds[2].Field<String255>(0).View(), "C");
}

TEST_F(PcbGroupObjects, FromToCarriesItsNetButNoGraphicFields) {
  const char* q = "PcbApi_QueryFromTo";
  // Position 0 is the common word, 3 the from layer, 4 X2, 6 the to layer and 7 the net.
  Editor().SetField(q, 7, NoKey, 0, uint16_t{0x0102});
  Editor().SetField(q, 7, NoKey, 3, LayerId{1});
  Editor().SetField(q, 7, NoKey, 4, Coord{400});
  Editor().SetField(q, 7, NoKey, 6, LayerId{32});
  Editor().SetField(q, 7, NoKey, 7, ObjectHandle{808});
  TPcbFromTo f(7);
  EXPECT_EQ(f.TransferRecord(qmGet), 0);
  // The query passes 8 fields.
  EXPECT_EQ(Editor().CallsOf(q)[0].Fields.size(), 8u);
  EXPECT_EQ(f.CommonWord, 0x0102);
  EXPECT_EQ(f.GetFromLayer(), 1);
  EXPECT_EQ(f.GetX2(), 400);
  EXPECT_EQ(f.GetToLayer(), 32);
  EXPECT_EQ(f.NetHandle, 808u);
  // Flags and Layer are not among them, so they stay 0.
  EXPECT_EQ(f.Flags, 0);
  EXPECT_EQ(f.Layer, 0);

  TPcbNet net(8);
  net.X = 5;
  // A net's X2 is its X.
  EXPECT_EQ(net.GetX2(), 5);
  // A manual from-to's object id is its handle.
  EXPECT_EQ(TPcbManualFromTo(15).GetObjectId(), 15);
}

TEST_F(PcbGroupObjects, RuleAndManualFromToQueries) {
  // Positions 6, 7, 12, 16 and 22 of the rule query land in RuleByte[6], RuleText1[0],
  // RuleField13, RuleValue[3] and RuleText2[5].
  Editor().SetField("PcbApi_QueryRule", 14, NoKey, 6, uint8_t{7});
  Editor().SetField("PcbApi_QueryRule", 14, NoKey, 7, Text255("Clearance"));
  Editor().SetField("PcbApi_QueryRule", 14, NoKey, 12, uint8_t{13});
  Editor().SetField("PcbApi_QueryRule", 14, NoKey, 16, int32_t{17});
  Editor().SetField("PcbApi_QueryRule", 14, NoKey, 22, Text255("All"));
  TPcbRule rule(14);
  EXPECT_EQ(rule.TransferRecord(qmGet), 0);
  EXPECT_EQ(rule.RuleByte[6], 7);
  EXPECT_EQ(rule.RuleText1[0].View(), "Clearance");
  EXPECT_EQ(rule.RuleField13, 13);
  EXPECT_EQ(rule.RuleValue[3], 17);
  EXPECT_EQ(rule.RuleText2[5].View(), "All");

  // Positions 3 and 4 of the manual from-to query.
  Editor().SetField("PcbApi_QueryManualFromTo", 15, NoKey, 3, Text255("U1-1"));
  Editor().SetField("PcbApi_QueryManualFromTo", 15, NoKey, 4, int32_t{44});
  TPcbManualFromTo manual(15);
  EXPECT_EQ(manual.TransferRecord(qmGet), 0);
  EXPECT_EQ(manual.ManualField3.View(), "U1-1");
  EXPECT_EQ(manual.ManualField4, 44);
}

}  // namespace
}  // namespace qv::test
