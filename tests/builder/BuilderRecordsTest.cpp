// What the library builder writes into the library: the record traffic of the library's board
// around each primitive it copies, and the whole record of every copied primitive (the fields taken
// from the source and the ones left at the new object's defaults). Also the library's file name
// beside boards named by Windows paths.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bindings/VFSAPI.h"
#include "builder/Upcblib.h"
#include "host/client/HostClient.h"
#include "runtime/RT_ServerImplementation.h"
#include "tests/pcb/PcbFixture.h"
#include "ui/BackendHeadless.h"

// The host's file system, as this test program exports it for the module to bind.
namespace {
std::set<std::string> existingFiles;
std::vector<std::string> createdFiles;
}  // namespace

extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFS_FileExists(const char* fileName) {
  return existingFiles.count(fileName) != 0 ? 1 : 0;
}
extern "C" QV_EXPORT int32_t QV_STDCALL VFSAPI_VFSCreateFile(const char* fileName, const char*,
                                                             const char*) {
  createdFiles.push_back(fileName);
  existingFiles.insert(fileName);
  return 0;
}

namespace qv::test {
namespace {

constexpr ObjectHandle Board = 100;
constexpr ObjectHandle Library = 300;
constexpr ObjectHandle Component = 201;
constexpr LayerId TopLayer = 1;
// The fake editor numbers new objects from here, in the order they are created.
constexpr ObjectHandle FirstCreated = 5000;

// One field of a primitive's record query, by position: its width, whether it is a string (a
// length byte and characters), and whether the builder copies it from the source.
struct RecordField {
  std::size_t Width;
  bool Copied;
  bool Text = false;
};

// The common part of every primitive query: Flags, CommonWord, Layer, NetHandle, CommonByte,
// ComponentHandle, X, Y. A library primitive belongs to no net and no board component.
std::vector<RecordField> WithCommon(std::vector<RecordField> own) {
  std::vector<RecordField> fields = {{2, true}, {2, false}, {1, true}, {4, false},
                                     {1, true}, {4, false}, {4, true}, {4, true}};
  fields.insert(fields.end(), own.begin(), own.end());
  return fields;
}

struct PrimitiveKind {
  const char* Name;
  ObjectId Kind;
  const char* Query;
  std::vector<RecordField> Fields;
};

const std::vector<PrimitiveKind>& Kinds() {
  static const std::vector<PrimitiveKind> kinds = {
      // Radius, StartAngle, EndAngle, LineWidth; Link1 stays.
      {"arc", ArcObject, "PcbApi_QueryArc",
       WithCommon({{4, true}, {8, true}, {8, true}, {4, true}, {4, false}})},
      // Six sizes, HoleSize, three shapes, Name, PadByte1 stays, PadByte2, Rotation.
      {"pad", PadObject, "PcbApi_QueryPad",
       WithCommon({{4, true},
                   {4, true},
                   {4, true},
                   {4, true},
                   {4, true},
                   {4, true},
                   {4, true},
                   {1, true},
                   {1, true},
                   {1, true},
                   {21, true, true},
                   {1, false},
                   {1, true},
                   {8, true}})},
      // Size, HoleSize, LowLayer, HighLayer.
      {"via", ViaObject, "PcbApi_QueryVia",
       WithCommon({{4, true}, {4, true}, {1, true}, {1, true}})},
      // X2, Y2, Width; Link1 to Link3 stay.
      {"track", TrackObject, "PcbApi_QueryTrack",
       WithCommon({{4, true}, {4, true}, {4, true}, {4, false}, {4, false}, {4, false}})},
      // Size, Font, Rotation, Mirrored, Text, LineWidth; Link2 and Link3 stay.
      {"text", TextObject, "PcbApi_QueryText",
       WithCommon({{4, true},
                   {4, true},
                   {8, true},
                   {1, true},
                   {255, true, true},
                   {4, true},
                   {4, false},
                   {4, false}})},
      // X2, Y2, Link1 stays, Rotation.
      {"fill", FillObject, "PcbApi_QueryFill",
       WithCommon({{4, true}, {4, true}, {4, false}, {8, true}})},
  };
  return kinds;
}

// Bytes of one field that no other field of the test holds; `seed` tells the source from the new
// object. A string is a valid one (length byte, characters, zeros after them); an 8-byte field (a
// floating-point value) keeps a normal exponent.
Bytes Distinct(std::size_t id, const RecordField& field, unsigned seed) {
  Bytes b(field.Width, 0);
  if (field.Text) {
    const std::size_t length = 3 + id % 5;
    b[0] = static_cast<uint8_t>(length);
    for (std::size_t k = 1; k <= length; ++k)
      b[k] = static_cast<uint8_t>('A' + (id + k + seed) % 26);
    return b;
  }
  for (std::size_t k = 0; k < field.Width; ++k) b[k] = static_cast<uint8_t>(id * 7 + k * 13 + seed);
  if (field.Width == 8) b[7] = 0x40;
  return b;
}

class BuilderRecords : public FakeEditorTest {
 protected:
  void SetUp() override {
    FakeEditorTest::SetUp();
    ui::headless::Reset();
    existingFiles.clear();
    createdFiles.clear();
    BindVfsApi();
    qvhost::HostServices services;
    // The host's steps go into the editor's log as markers, so that the order of the two shows.
    services.OpenDocument = [this](const std::string&, const std::string&, uint32_t& document) {
      Editor().Log.push_back(FakeCall{"<open>", {}, {}});
      Editor().CurrentBoard = Library;
      document = 1;
      return true;
    };
    services.RunProcess = [this](const std::string& name, const std::string&, qvhost::HostView*) {
      Editor().Log.push_back(FakeCall{"<" + name + ">", {}, {}});
      return true;
    };
    client = std::make_unique<qvhost::HostClient>(services);
    SetCurrentClient(client.get());
    Editor().CurrentBoard = Board;
    BoardFile("/work/designs/Amp.PcbDoc");
    ShortString<250> pattern;
    pattern.Assign("FOOT");
    Editor().SetField("PcbApi_QueryComponent", Component, NoKey, 2, TopLayer);
    Editor().SetField("PcbApi_QueryComponent", Component, NoKey, 6, pattern);
    Editor().Contents[{Board, ComponentObject, TopLayer}] = {Component};
  }
  void TearDown() override {
    SetCurrentClient(nullptr);
    UnbindVfsApi();
  }
  void BoardFile(const std::string& name) {
    Editor().SetField("PcbApi_QueryBoard", Board, NoKey, 1, Text255(name));
  }
  // Puts a primitive of `kind` into the component's iteration of `listedAs`.
  void AddPrimitive(ObjectHandle h, ObjectId kind, ObjectId listedAs) {
    Editor().Kinds[h] = kind;
    Editor().Contents[{Component, listedAs, 0}].push_back(h);
  }

  std::unique_ptr<qvhost::HostClient> client;
};

TEST_F(BuilderRecords, CopiesEveryPrimitiveKindWithItsFieldsAndTheNewObjectsDefaults) {
  // One primitive of each kind, with every field of the source and of the new object's defaults
  // set to a value of its own. The new objects are made in kind order.
  const std::vector<PrimitiveKind>& kinds = Kinds();
  std::size_t id = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const PrimitiveKind& k = kinds[i];
    const ObjectHandle source = 401 + static_cast<ObjectHandle>(i);
    const ObjectHandle created = FirstCreated + static_cast<ObjectHandle>(i);
    AddPrimitive(source, k.Kind, k.Kind);
    auto& from = Editor().Records[{k.Query, source, NoKey}];
    auto& defaults = Editor().Records[{k.Query, created, NoKey}];
    for (const RecordField& f : k.Fields) {
      from.push_back(Distinct(id, f, 1));
      defaults.push_back(Distinct(id, f, 2));
      ++id;
    }
    Editor().SetField("PcbApi_GetObjectBitField2", source, NoKey, 0, uint8_t{0x11});
    Editor().SetField("PcbApi_GetObjectBitField3", source, NoKey, 0, uint16_t{0x1111});
    Editor().SetField("PcbApi_GetObjectBitField2", created, NoKey, 0, uint8_t{0x22});
    Editor().SetField("PcbApi_GetObjectBitField3", created, NoKey, 0, uint16_t{0x2222});
  }
  // The pads differ in stack mode too: the copy keeps the new pad's.
  Editor().SetField("PcbApi_QueryPadStackMode", 402, NoKey, 0, uint8_t{7});
  Editor().SetField("PcbApi_QueryPadStackMode", FirstCreated + 1, NoKey, 0, uint8_t{5});

  BuildLibraryFromCurrentBoard();

  id = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const PrimitiveKind& k = kinds[i];
    SCOPED_TRACE(k.Name);
    const ObjectHandle created = FirstCreated + static_cast<ObjectHandle>(i);
    std::vector<Bytes> expected;
    for (const RecordField& f : k.Fields) expected.push_back(Distinct(id++, f, f.Copied ? 1 : 2));
    std::vector<std::vector<Bytes>> sent;
    for (const FakeCall& c : Editor().CallsOf(k.Query))
      if (c.Args[1] == created && c.Args[0] == qmSet) sent.push_back(c.Fields);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p)
      EXPECT_EQ(sent[0][p], expected[p])
          << "field " << p << (k.Fields[p].Copied ? " is not the source's" : " is not the default");
    // Bit fields are never copied.
    std::vector<int64_t> bits;
    for (const char* fn : {"PcbApi_GetObjectBitField2", "PcbApi_GetObjectBitField3"})
      for (const FakeCall& c : Editor().CallsOf(fn))
        if (c.Args[1] == created && c.Args[0] == qmSet)
          bits.push_back(c.Fields[0].size() == 1 ? c.Field<uint8_t>(0) : c.Field<uint16_t>(0));
    EXPECT_EQ(bits, (std::vector<int64_t>{0x22, 0x2222}));
  }
  std::vector<int64_t> stackModes;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryPadStackMode"))
    if (c.Args[0] == qmSet) stackModes.push_back(c.Field<uint8_t>(0));
  EXPECT_EQ(stackModes, std::vector<int64_t>{5});
  EXPECT_TRUE(Editor().CallsOf("PcbApi_SetPadShapeOnLayer").empty());

  // Each new object went to the library's board once, in the order made.
  std::vector<int64_t> added;
  for (const FakeCall& c : Editor().CallsOf("PcbApi_AddObjectToContainer")) {
    EXPECT_EQ(c.Args[0], Library) << "adding " << c.Args[1];
    added.push_back(c.Args[1]);
  }
  EXPECT_EQ(added, (std::vector<int64_t>{5000, 5001, 5002, 5003, 5004, 5005}));
}

TEST_F(BuilderRecords, LibraryBoardIsReadAfterOpeningSentAfterEveryPrimitiveAndUpdatedLast) {
  AddPrimitive(401, ArcObject, ArcObject);
  AddPrimitive(402, PolygonObject, PadObject);  // handed out by an iterator, of a skipped kind
  AddPrimitive(403, TrackObject, TrackObject);
  AddPrimitive(404, TrackObject, TrackObject);

  BuildLibraryFromCurrentBoard();

  // The library board's record traffic among the other steps, in order.
  std::vector<std::string> trace;
  for (const FakeCall& c : Editor().Log) {
    if (c.Name == "PcbApi_QueryBoard" && c.Args[1] == Library)
      trace.push_back("library board " + std::to_string(c.Args[0]));
    else if (c.Name == "PcbApi_QueryBoard")
      trace.push_back("source board " + std::to_string(c.Args[0]));
    else if (c.Name == "PcbApi_GetObjectIdFromObjectHandle")
      trace.push_back("kind of " + std::to_string(c.Args[0]));
    else if (c.Name == "PcbApi_AddObjectToContainer")
      trace.push_back("add " + std::to_string(c.Args[1]));
    else if (c.Name.front() == '<')
      trace.push_back(c.Name);
  }
  const std::string get = std::to_string(qmGet), set = std::to_string(qmSet),
                    update = std::to_string(qmUpdate);
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "source board " + get,
                       "<open>",
                       "library board " + get,
                       "<PCB:CreateComponent>",
                       "kind of 401",
                       "add 5000",
                       "library board " + set,
                       "kind of 402",
                       "library board " + set,
                       "kind of 403",
                       "add 5001",
                       "library board " + set,
                       "kind of 404",
                       "add 5002",
                       "library board " + set,
                       "<PCB:SetComponentReference>",
                       "<PCB:Zoom>",
                       "<PCB:DeleteComponentFromLibrary>",
                       "<PCB:FirstComponent>",
                       "library board " + update,
                       "source board " + update,
                   }));
}

#ifdef _WIN32
// On Windows a board's file name is a Windows path: the directory ends at the last "\", "/" or
// ":", and only the name's own last dot starts its extension.
TEST_F(BuilderRecords, LibrarySitsBesideABoardNamedByAWindowsPath) {
  struct Case {
    const char* Board;
    std::set<std::string> Taken;
    const char* Library;
  };
  const Case cases[] = {
      {"C:\\Work\\Amp.PcbDoc", {}, "C:\\Work\\Amp.PcbLib"},
      {"C:\\Work\\Amp.PcbDoc", {"C:\\Work\\Amp.PcbLib"}, "C:\\Work\\Amp1.PcbLib"},
      {"C:\\Work\\Amp.PcbDoc",
       {"C:\\Work\\Amp.PcbLib", "C:\\Work\\Amp1.PcbLib"},
       "C:\\Work\\Amp2.PcbLib"},
      {"C:Amp.PcbDoc", {}, "C:Amp.PcbLib"},
      {"C:Amp.PcbDoc", {"C:Amp.PcbLib"}, "C:Amp1.PcbLib"},
      {"C:\\Work\\v1.2\\Amp", {}, "C:\\Work\\v1.2\\Amp.PcbLib"},
      {"C:\\Work\\my.designs\\my.amp.PcbDoc", {}, "C:\\Work\\my.designs\\my.amp.PcbLib"},
      {"\\\\server\\share.old\\Amp.PcbDoc", {}, "\\\\server\\share.old\\Amp.PcbLib"},
      {"C:/Work/rev.b/Amp.PcbDoc", {}, "C:/Work/rev.b/Amp.PcbLib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Board);
    existingFiles = c.Taken;
    createdFiles.clear();
    BoardFile(c.Board);
    Editor().CurrentBoard = Board;
    BuildLibraryFromCurrentBoard();
    EXPECT_EQ(createdFiles, std::vector<std::string>{c.Library});
  }
}
#endif

}  // namespace
}  // namespace qv::test
