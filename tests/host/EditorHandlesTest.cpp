// The stand-in editor through its exports: handles (stale, unknown, of another kind), the documents
// a net may be filed into, and iterators.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/host/EditorFixture.h"

namespace editortest {
namespace {

TEST_F(EditorTest, StaleUnknownAndMismatchedHandlesAreRefusedWithoutHarm) {
  EDITOR_FN(PcbApi_GetObjectIdFromObjectHandle);
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_QueryArc);
  EDITOR_FN(PcbApi_QueryBoard);
  EDITOR_FN(PcbApi_CreateIterator);
  EDITOR_FN(PcbApi_GetFirstObject);
  EDITOR_FN(PcbApi_DestroyIterator);
  EDITOR_FN(PcbApi_AddObjectToContainer);
  ObjectHandle board = Open("b.PcbDoc", kTwoSided);
  ObjectHandle track = PcbApi_CreateObject(4);
  ASSERT_NE(track, 0u);
  Track before;
  ASSERT_EQ(QueryTrack(qmGet, track, before), 0);

  Track t = before;
  t.x = 999;
  ObjectHandle iterator = PcbApi_CreateIterator(board, 9, 0, 1);
  for (ObjectHandle wrong : {ObjectHandle{0}, ObjectHandle{0xFFFFFFF0u}, board, iterator}) {
    SCOPED_TRACE(wrong);
    EXPECT_NE(QueryTrack(qmSet, wrong, t), 0);
    EXPECT_NE(QueryTrack(qmGet, wrong, t), 0);
    EXPECT_EQ(PcbApi_GetObjectIdFromObjectHandle(wrong), 0);
  }
  // A track handle asked for as an arc, and an unknown query mode.
  uint16_t w = 0;
  uint8_t b = 0;
  LayerId l = 0;
  ObjectHandle h = 0;
  Coord c = 0;
  double d = 0;
  int32_t i = 0;
  EXPECT_NE(PcbApi_QueryArc(qmSet, track, &w, &w, &l, &h, &b, &h, &c, &c, &c, &d, &d, &c, &i), 0);
  EXPECT_NE(QueryTrack(7, track, t), 0);
  // Null pointers are refused.
  EXPECT_NE(PcbApi_QueryArc(qmGet, track, nullptr, &w, &l, &h, &b, &h, &c, &c, &c, &d, &d, &c, &i),
            0);
  EXPECT_NE(PcbApi_QueryBoard(qmGet, board, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr),
            0);
  Track after;
  ASSERT_EQ(QueryTrack(qmGet, track, after), 0);
  EXPECT_EQ(after, before);

  // A destroyed iterator and the objects of a closed document are stale.
  EXPECT_EQ(PcbApi_DestroyIterator(iterator), 0);
  EXPECT_NE(PcbApi_DestroyIterator(iterator), 0);
  EXPECT_EQ(PcbApi_GetFirstObject(iterator), 0u);
  ObjectHandle component = Iterate(board, 9, 0, 1).front();
  ObjectHandle primitive = Iterate(component, 4, 2, 0).front();
  ASSERT_EQ(Gorvath_CloseDocument(board), 1);
  EXPECT_EQ(PcbApi_GetObjectIdFromObjectHandle(component), 0);
  EXPECT_NE(QueryTrack(qmGet, primitive, t), 0);
  EXPECT_EQ(PcbApi_CreateIterator(board, 9, 0, 1), 0u);
  EXPECT_NE(PcbApi_AddObjectToContainer(board, track), 0);
  EXPECT_EQ(PcbApi_GetObjectIdFromObjectHandle(track), 4);  // a free object lives on
}

TEST_F(EditorTest, AnObjectTakesItsNetOnlyIntoTheNetsOwnDocument) {
  EDITOR_FN(PcbApi_CreateObject);
  EDITOR_FN(PcbApi_AddObjectToContainer);
  ObjectHandle first = Open("n1.PcbDoc", "QuorvelPcb 1 board\nnet Name=\"GND\"\n");
  ObjectHandle second = Open("n2.PcbDoc", "QuorvelPcb 1 board\n");
  ObjectHandle net = Iterate(first, 8, 0, 0).front();
  for (ObjectHandle board : {first, second}) {
    ObjectHandle track = PcbApi_CreateObject(4);
    Track t;
    ASSERT_EQ(QueryTrack(qmGet, track, t), 0);
    t.net = net;
    ASSERT_EQ(QueryTrack(qmSet, track, t), 0);  // a free object may name any net
    ASSERT_EQ(PcbApi_AddObjectToContainer(board, track), 0);
    ASSERT_EQ(QueryTrack(qmGet, track, t), 0);
    EXPECT_EQ(t.net, board == first ? net : 0u);
    t.net = net;
    EXPECT_EQ(QueryTrack(qmSet, track, t) == 0, board == first);
  }
}

TEST_F(EditorTest, IteratorsVisitOneKindOnOneLayerInTheEditorsOrder) {
  EDITOR_FN(PcbApi_GetObjectIdFromObjectHandle);
  ObjectHandle board = Open("i.PcbDoc", kTwoSided);
  auto top = Iterate(board, 9, 0, 1);
  auto bottom = Iterate(board, 9, 0, 32);
  ASSERT_EQ(top.size(), 2u);
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_LT(top[0], top[1]);
  Component c;
  ASSERT_EQ(QueryComponent(qmGet, bottom[0], c), 0);
  EXPECT_EQ(c.pattern.View(), "SO8");
  EXPECT_TRUE(Iterate(board, 9, 0, 2).empty());
  EXPECT_EQ(Iterate(board, 9, 0, 0).size(), 3u);  // layer 0: every layer

  // A component's own primitives by kind; the board's tracks by layer include them.
  auto tracks = Iterate(top[0], 4, 2, 0);
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(PcbApi_GetObjectIdFromObjectHandle(tracks[0]), 4);
  EXPECT_TRUE(Iterate(top[0], 2, 2, 0).empty());
  EXPECT_EQ(Iterate(board, 4, 0, 1), tracks);
  EXPECT_EQ(Iterate(board, 4, 0, 2).size(), 1u);
  EXPECT_EQ(Iterate(board, 8, 0, 0).size(), 1u);  // the net
  Track t;
  ASSERT_EQ(QueryTrack(qmGet, tracks[0], t), 0);
  EXPECT_EQ(t.net, Iterate(board, 8, 0, 0).front());
  EXPECT_EQ(t.component, top[0]);
}

}  // namespace
}  // namespace editortest
