// The object factory and the texts of objects behind handles, against the recording fake editor.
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

// Each row pairs a kind number with the class the factory must build and the one query that
// class's read sends. Kind 21 builds a board outline yet reads through the polygon query, like
// kind 10.
TEST_F(PcbGroupObjects, FactoryBuildsTheClassOfEveryKindAndReadsIt) {
  const struct {
    ObjectId Kind;
    const std::type_info& Class;
    const char* Query;
  } cases[] = {
      {1, typeid(TPcbArc), "PcbApi_QueryArc"},
      {2, typeid(TPcbPad), "PcbApi_QueryPad"},
      {3, typeid(TPcbVia), "PcbApi_QueryVia"},
      {4, typeid(TPcbTrack), "PcbApi_QueryTrack"},
      {5, typeid(TPcbText), "PcbApi_QueryText"},
      {6, typeid(TPcbFill), "PcbApi_QueryFill"},
      {7, typeid(TPcbFromTo), "PcbApi_QueryFromTo"},
      {8, typeid(TPcbNet), "PcbApi_QueryNet"},
      {9, typeid(TPcbComponent), "PcbApi_QueryComponent"},
      {10, typeid(TPcbPolygon), "PcbApi_QueryPolygon"},
      {11, typeid(TPcbDimension), "PcbApi_QueryDimension"},
      {12, typeid(TPcbCoordinate), "PcbApi_QueryCoordinate"},
      {13, typeid(TPCBObjectClass), "PcbApi_QueryClass"},
      {14, typeid(TPcbRule), "PcbApi_QueryRule"},
      {15, typeid(TPcbManualFromTo), "PcbApi_QueryManualFromTo"},
      {21, typeid(TPcbBoardOutline), "PcbApi_QueryPolygon"},
  };
  for (const auto& c : cases) {
    // Clearing the log per row keeps each row's query count to its own read.
    Editor().Log.clear();
    // Each kind gets a distinct handle, and the Kinds entry is what the fake answers when the
    // factory asks for the handle's kind.
    const ObjectHandle h = 7000 + c.Kind;
    Editor().Kinds[h] = c.Kind;
    std::unique_ptr<TPCBObject> o = PcbObjectFromHandle(h);
    ASSERT_NE(o, nullptr) << int(c.Kind);
    EXPECT_EQ(typeid(*o), c.Class) << int(c.Kind);
    EXPECT_EQ(o->GetObjectId(), c.Kind);
    EXPECT_EQ(o->GetHandle(), h);
    auto queries = Editor().CallsOf(c.Query);
    ASSERT_EQ(queries.size(), 1u) << c.Query;
    // The factory's read is a get addressed by the handle alone, with no key.
    EXPECT_EQ(queries[0].Args, (std::vector<int64_t>{qmGet, h}));
  }
}

// For kinds outside the table the factory returns null after asking only for the kind, and no
// object query is made.
TEST_F(PcbGroupObjects, FactoryBuildsNothingForAKindWithoutAClass) {
  for (ObjectId kind : {0, 16, 17, 18, 19, 20, 22, 255}) {
    Editor().Log.clear();
    Editor().Kinds[60] = kind;
    EXPECT_EQ(PcbObjectFromHandle(60), nullptr) << int(kind);
    EXPECT_EQ(Editor().Names(), (std::vector<std::string>{"PcbApi_GetObjectIdFromObjectHandle"}));
  }
}

TEST_F(PcbGroupObjects, ObjectTextsAndTheComponentsDesignator) {
  ShortString<254> designator;
  designator.Assign("U7");
  Editor().Kinds[61] = TextObject;
  Editor().SetField("PcbApi_QueryText", 61, NoKey, 12, designator);
  Editor().Kinds[62] = NetObject;
  Editor().SetField("PcbApi_QueryNet", 62, NoKey, 1, Text255("GND"));
  Editor().Kinds[63] = 17;
  String255 text = Text255("stale");
  // Handle 0 empties the text without any editor call.
  GetObjectTextFromHandle(0, text);
  EXPECT_EQ(text.View(), "");
  EXPECT_TRUE(Editor().Log.empty());
  GetObjectTextFromHandle(61, text);
  EXPECT_EQ(text.View(), "U7");
  // A net's handle gives an empty text even though its record holds GND.
  GetObjectTextFromHandle(62, text);
  EXPECT_EQ(text.View(), "");
  text = Text255("stale");
  // An unknown kind such as 17 also empties a stale text rather than leaving it.
  GetObjectTextFromHandle(63, text);
  EXPECT_EQ(text.View(), "");

  Editor().Log.clear();
  TPcbComponent component(50);
  // A new component's NameHandle reads as 0, so its name is empty and nothing is asked. Once it
  // points at text object 61, its name is that text's designator.
  component.GetName(text);
  EXPECT_EQ(text.View(), "");
  EXPECT_TRUE(Editor().Log.empty());
  component.NameHandle = 61;
  component.GetName(text);
  EXPECT_EQ(text.View(), "U7");
}

}  // namespace
}  // namespace qv::test
