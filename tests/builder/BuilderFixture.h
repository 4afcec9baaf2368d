#pragma once
// The library builder's tests against the recording fake editor and a host client share this: the
// host's file system as the test program exports it, and a fixture that plays the host and builds
// boards in the fake editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bindings/VFSAPI.h"
#include "builder/Upcblib.h"
#include "host/client/HostClient.h"
#include "runtime/RT_ServerImplementation.h"
#include "tests/pcb/PcbFixture.h"
#include "ui/BackendHeadless.h"

namespace qv::test {

// The host's file system, as the test program exports it for the module to bind
// (BuilderFixture.cpp): the files that exist and every call made, in order.
extern std::set<std::string> existingFiles;
extern std::vector<std::string> fileLog;
// The names whose creation the host refused: it opens no document for them.
extern std::set<std::string> refusedFiles;
// How the host answers a creation: it creates a file only where none exists.
enum class Creation { Creates, TakenMeanwhile, CannotWrite };
extern Creation creation;

inline constexpr ObjectHandle Board = 100;
inline constexpr ObjectHandle Library = 300;
inline constexpr LayerId TopLayer = 1, BottomLayer = 32;

// Field positions in the component query, after the mode and the handle.
inline constexpr std::size_t ComponentLayer = 2, ComponentPattern = 6, ComponentX = 9,
                             ComponentY = 10, ComponentRotation = 12;

class BuilderTest : public FakeEditorTest {
 protected:
  void SetUp() override {
    FakeEditorTest::SetUp();
    ui::headless::Reset();
    existingFiles.clear();
    fileLog.clear();
    creation = Creation::Creates;
    BindVfsApi();
    qvhost::HostServices services;
    refusedFiles.clear();
    services.OpenDocument = [this](const std::string&, const std::string& file,
                                   uint32_t& document) {
      if (!openSucceeds || refusedFiles.count(file) != 0) return false;
      Editor().CurrentBoard = Library;
      document = 1;
      return true;
    };
    services.RunProcess = [this](const std::string& name, const std::string&, qvhost::HostView*) {
      if (name == failingProcess) throw std::runtime_error("host failed");
      return true;
    };
    client = std::make_unique<qvhost::HostClient>(services);
    SetCurrentClient(client.get());
    Editor().CurrentBoard = Board;
    BoardFile("/work/designs/Amp.PcbDoc");
  }
  void TearDown() override {
    SetCurrentClient(nullptr);
    UnbindVfsApi();
  }

  void BoardFile(const std::string& name, uint8_t isLibrary = 0) {
    Editor().SetField("PcbApi_QueryBoard", Board, NoKey, 1, Text255(name));
    Editor().SetField("PcbApi_QueryBoard", Board, NoKey, 2, isLibrary);
  }
  void AddComponent(ObjectHandle h, LayerId layer, const std::string& pattern, Coord x = 0,
                    Coord y = 0, double rotation = 0.0) {
    ShortString<250> p;
    p.Assign(pattern);
    auto& e = Editor();
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentLayer, layer);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentPattern, p);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentX, x);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentY, y);
    e.SetField("PcbApi_QueryComponent", h, NoKey, ComponentRotation, rotation);
    e.Contents[{Board, ComponentObject, layer}].push_back(h);
  }
  std::vector<std::string> Processes() const { return client->ProcessLog; }
  // The component sends (qmSet/qmUpdate) of one handle, as "mode layer rotation x y".
  std::vector<std::string> ComponentSends(ObjectHandle h) {
    std::vector<std::string> sends;
    for (const FakeCall& c : Editor().CallsOf("PcbApi_QueryComponent")) {
      if (c.Args[1] != h || c.Args[0] == qmGet) continue;
      char line[128];
      std::snprintf(line, sizeof line, "%d %d %g %d %d", static_cast<int>(c.Args[0]),
                    c.Field<LayerId>(ComponentLayer), c.Field<double>(ComponentRotation),
                    c.Field<Coord>(ComponentX), c.Field<Coord>(ComponentY));
      sends.push_back(line);
    }
    return sends;
  }

  // Every record write (a query in qmSet or qmUpdate, a pad's per-layer set, an addition to a
  // container) that addresses the handle, as "function mode".
  std::vector<std::string> WritesTo(ObjectHandle h) {
    std::vector<std::string> writes;
    for (const FakeCall& c : Editor().Log) {
      if (c.Name == "PcbApi_AddObjectToContainer") {
        if (static_cast<ObjectHandle>(c.Args[1]) == h) writes.push_back(c.Name);
        continue;
      }
      if (c.Name == "PcbApi_SetPadShapeOnLayer" || c.Name == "PcbApi_SetPadSizeOnLayer") {
        if (static_cast<ObjectHandle>(c.Args[0]) == h) writes.push_back(c.Name);
        continue;
      }
      const bool takesMode = (c.Name.rfind("PcbApi_Query", 0) == 0 ||
                              c.Name.rfind("PcbApi_GetObjectBitField", 0) == 0) &&
                             c.Name != "PcbApi_QueryBoardLayerPairsCount" &&
                             c.Name.rfind("PcbApi_QueryPadOrVia", 0) != 0 &&
                             c.Name.rfind("PcbApi_QueryObject", 0) != 0;
      if (!takesMode) continue;
      const auto target = static_cast<ObjectHandle>(IsLayerQuery(c.Name) ? c.Args[2] : c.Args[1]);
      if (target == h && c.Args[0] != qmGet)
        writes.push_back(c.Name + " " + std::to_string(c.Args[0]));
    }
    return writes;
  }
  std::string Transcript() const { return ui::headless::LastModalTranscript(); }

  std::unique_ptr<qvhost::HostClient> client;
  bool openSucceeds = true;
  std::string failingProcess;
};

}  // namespace qv::test
