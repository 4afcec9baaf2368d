// The floor editor: a PCB editor module that exports the same PcbApi functions and control
// functions as Gorvath, and answers every call at once. It serves a board described by its counts
// (a QuorvelFloorBoard line, see bench/BoardGenerator.h) without holding a record of it: each
// answer is computed from the handle asked about. The module therefore makes exactly the calls it
// makes against the real editor, in the same order, and what a run costs here is the module's own
// work plus the bare cost of crossing into an editor: the floor the real editor is measured
// against. It writes no document, and it fails no call (the host's call filter is not asked).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bench/BoardGenerator.h"
#include "bench/floor/FloorCalls.h"
#include "bindings/PcbApiContract.h"
#include "host/editor/BoardReport.h"
#include "host/editor/GorvathControl.h"

using namespace qvbench;

namespace {

constexpr Status kOk = 0;
constexpr Status kNoObject = 1;
constexpr ObjectId kComponentKind = 9;
constexpr LayerId kTopLayer = 1;
constexpr LayerId kBottomLayer = 32;

// Handles: documents are small numbers; the rest carry their meaning in their top bits.
constexpr uint8_t kFlippedBit = 1;
constexpr uint8_t kRotatedBit = 2;

constexpr uint32_t kTagMask = 0xF0000000u;
constexpr uint32_t kComponentTag = 0x10000000u;  // + component index
constexpr uint32_t kIteratorTag = 0x20000000u;   // + iterator slot
constexpr uint32_t kPrimitiveTag = 0x40000000u;  // + kind << 24 + index within its kind
constexpr uint32_t kCreatedTag = 0x50000000u;    // + kind << 24 + a running number

struct FloorDocument {
  uint32_t Handle = 0;
  std::string FileName;
  bool Library = false;
  bool Changed = false;
};

// An iteration: the handles Base + i for i in [Next, End), or, over the board's components, the
// components lying on Layer.
struct FloorIterator {
  bool InUse = false;
  bool Components = false;
  LayerId Layer = 0;
  uint32_t Base = 0;
  uint32_t Next = 0;
  uint32_t End = 0;
};

struct Floor {
  std::optional<qvbench::BoardShape> Shape;
  // One byte per component: kFlippedBit and kRotatedBit, drawn once when the board opens (they
  // come from one random sequence); every other field follows from the component's index.
  std::vector<uint8_t> Placed;
  std::vector<FloorDocument> Documents;
  uint32_t Current = 0;
  uint32_t Created = 0;
  FloorIterator Iterators[8];
  std::string Text;
  std::string LastError;
};

Floor& State() {
  static Floor floor;
  return floor;
}

const FloorDocument* FindDocument(uint32_t handle) {
  for (const auto& d : State().Documents)
    if (d.Handle == handle) return &d;
  return nullptr;
}

ObjectHandle NextComponentOn(FloorIterator& it) {
  const auto& placed = State().Placed;
  while (it.Next < it.End) {
    const uint32_t c = it.Next++;
    const LayerId layer = (placed[c] & kFlippedBit) != 0 ? kBottomLayer : kTopLayer;
    if (layer == it.Layer) return kComponentTag | c;
  }
  return 0;
}

ObjectHandle Step(FloorIterator& it) {
  if (it.Components) return NextComponentOn(it);
  return it.Next < it.End ? it.Base + it.Next++ : 0;
}

FloorIterator* FindIterator(ObjectHandle handle) {
  if ((handle & kTagMask) != kIteratorTag) return nullptr;
  const uint32_t slot = handle & ~kTagMask;
  if (slot >= std::size(State().Iterators) || !State().Iterators[slot].InUse) return nullptr;
  return &State().Iterators[slot];
}

}  // namespace

// ---- The calls that decide what the module does next ----

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetCurrentBoardHandle() {
  ++floorCalls;
  return State().Current;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateObject(ObjectId kind) {
  Floor& f = State();
  ++floorCalls;
  return kCreatedTag | (uint32_t(kind & 0x0F) << 24) | (++f.Created & 0x00FFFFFFu);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddObjectToContainer(ObjectHandle, ObjectHandle) {
  return Answer();
}

extern "C" QV_EXPORT ObjectId QV_STDCALL PcbApi_GetObjectIdFromObjectHandle(ObjectHandle object) {
  ++floorCalls;
  const uint32_t tag = object & kTagMask;
  if (tag == kPrimitiveTag || tag == kCreatedTag)
    return static_cast<ObjectId>((object >> 24) & 0x0F);
  if (tag == kComponentTag) return kComponentKind;
  return 0;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateIterator(ObjectHandle container,
                                                                   ObjectId kind, uint8_t,
                                                                   LayerId layer) {
  Floor& f = State();
  ++floorCalls;
  if (!f.Shape) return 0;
  FloorIterator it;
  it.InUse = true;
  if ((container & kTagMask) == kComponentTag) {
    // A component's primitives of one kind, on every layer.
    if (layer == 0) {
      it.Base = kPrimitiveTag | (uint32_t(kind & 0x0F) << 24);
      it.End = static_cast<uint32_t>(qvbench::PrimitivesOfKind(*f.Shape, kind));
    }
  } else if (const FloorDocument* d = FindDocument(container); d != nullptr && !d->Library) {
    // The board's components on one layer: every component lies on the top or the bottom, so
    // the other layers have none and are not scanned.
    if (kind == kComponentKind && (layer == kTopLayer || layer == kBottomLayer)) {
      it.Components = true;
      it.Layer = layer;
      it.End = static_cast<uint32_t>(f.Placed.size());
    }
  } else if (d == nullptr) {
    return 0;
  }
  for (uint32_t slot = 0; slot < std::size(f.Iterators); ++slot)
    if (!f.Iterators[slot].InUse) {
      f.Iterators[slot] = it;
      return kIteratorTag | slot;
    }
  return 0;
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetFirstObject(ObjectHandle iterator) {
  ++floorCalls;
  FloorIterator* it = FindIterator(iterator);
  if (it == nullptr) return 0;
  it->Next = 0;
  return Step(*it);
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetNextObject(ObjectHandle iterator) {
  ++floorCalls;
  FloorIterator* it = FindIterator(iterator);
  return it != nullptr ? Step(*it) : 0;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_DestroyIterator(ObjectHandle iterator) {
  ++floorCalls;
  FloorIterator* it = FindIterator(iterator);
  if (it == nullptr) return kNoObject;
  it->InUse = false;
  return kOk;
}

extern "C" QV_EXPORT void QV_STDCALL PcbApi_GetObjectBitField2(QueryMode, ObjectHandle, uint8_t*) {
  ++floorCalls;
}

extern "C" QV_EXPORT void QV_STDCALL PcbApi_GetObjectBitField3(QueryMode, ObjectHandle, uint16_t*) {
  ++floorCalls;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryComponent(QueryMode mode, ObjectHandle component,
                                                             uint16_t*, uint16_t*, LayerId* layer,
                                                             uint8_t*, ObjectHandle*, ObjectHandle*,
                                                             ShortString<250>* pattern, uint8_t*,
                                                             uint8_t*, Coord* x, Coord* y, int32_t*,
                                                             double* rotation, uint8_t*) {
  Floor& f = State();
  ++floorCalls;
  if (mode != qv::qmGet) return kOk;
  const uint32_t index = component & ~kTagMask;
  if ((component & kTagMask) != kComponentTag || index >= f.Placed.size()) return kNoObject;
  // The fields as qvbench::Placements draws them, from the index and the component's byte.
  const auto footprints = static_cast<uint32_t>(std::max(f.Shape->Footprints, 1));
  char name[16];
  const int n = std::snprintf(name, sizeof name, "FP%u", index % footprints);
  pattern->Assign(std::string_view(name, static_cast<std::size_t>(n)));
  const uint8_t placed = f.Placed[index];
  *layer = (placed & kFlippedBit) != 0 ? kBottomLayer : kTopLayer;
  *x = static_cast<Coord>((index % 100) * 20000000);
  *y = static_cast<Coord>((index / 100) * 20000000);
  *rotation = (placed & kRotatedBit) != 0 ? 15.0 + 30.0 * static_cast<double>(index % 11) : 0.0;
  return kOk;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoard(QueryMode mode, ObjectHandle board,
                                                         int32_t*, String255* fileName,
                                                         uint8_t* isLibrary, int32_t*, int32_t*,
                                                         int32_t*, int32_t*, uint8_t*, uint8_t*,
                                                         int32_t*) {
  ++floorCalls;
  const FloorDocument* d = FindDocument(board);
  if (d == nullptr) return kNoObject;
  if (mode == qv::qmGet) {
    fileName->Assign(d->FileName);
    *isLibrary = d->Library ? 1 : 0;
  }
  return kOk;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryBoardLayerPairsCount(ObjectHandle,
                                                                        int32_t* count) {
  ++floorCalls;
  *count = 1;  // a new document's one pair, as the real editor has it
  return kOk;
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPadStackMode(QueryMode mode, ObjectHandle,
                                                                uint8_t* stackMode) {
  ++floorCalls;
  if (mode == qv::qmGet) *stackMode = 0;  // one size and shape for every layer
  return kOk;
}

// ---- Control functions (GorvathControl.h) ----

namespace {

uint32_t AddDocument(std::string fileName, bool library) {
  Floor& f = State();
  for (const auto& d : f.Documents)
    if (d.FileName == fileName) return d.Handle;
  const auto handle = static_cast<uint32_t>(f.Documents.size() + 1);
  f.Documents.push_back({handle, std::move(fileName), library, library});
  return handle;
}

bool IsLibraryFileName(std::string_view name) {
  if (name.size() < 7) return false;
  std::string ext(name.substr(name.size() - 7));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".pcblib";
}

}  // namespace

extern "C" QV_EXPORT uint32_t Gorvath_OpenDocument(const char* fileName) {
  Floor& f = State();
  const std::string name = fileName != nullptr ? fileName : "";
  // A library is the one the module asked the host to create: it has no content to read here.
  if (IsLibraryFileName(name)) return AddDocument(name, true);
  std::ifstream in(name, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    f.LastError = name + ":1: cannot be read";
    return 0;
  }
  std::string error;
  std::optional<qvbench::BoardShape> shape = qvbench::ParseShapeText(line, error);
  if (!shape) {
    f.LastError = name + ":1: " + error;
    return 0;
  }
  if (f.Shape) {
    f.LastError = name + ": the floor editor serves one board at a time";
    return 0;
  }
  f.Shape = shape;
  f.Placed.assign(static_cast<std::size_t>(shape->Components), 0);
  qvbench::Placements placements(*shape);
  for (int c = 0; c < shape->Components; ++c) {
    const qvbench::Placement p = placements.Next(c);
    f.Placed[static_cast<std::size_t>(c)] =
        static_cast<uint8_t>((p.Flipped ? kFlippedBit : 0) | (p.Rotation != 0.0 ? kRotatedBit : 0));
  }
  return AddDocument(name, false);
}

extern "C" QV_EXPORT int32_t Gorvath_CreateLibraryFile(const char* fileName) {
  // The file is made (empty), so that the module's next look for a free name sees it taken.
  std::ofstream out(fileName, std::ios::binary | std::ios::app);
  if (!out) {
    State().LastError = std::string(fileName) + ": cannot be created";
    return 0;
  }
  return 1;
}

extern "C" QV_EXPORT int32_t Gorvath_SaveDocument(uint32_t board, const char*) {
  // Nothing is written: the floor measures the command, not the save.
  for (auto& d : State().Documents)
    if (d.Handle == board) {
      d.Changed = false;
      return 1;
    }
  State().LastError = "unknown document";
  return 0;
}

extern "C" QV_EXPORT int32_t Gorvath_SetCurrentDocument(uint32_t board) {
  if (board != 0 && FindDocument(board) == nullptr) return 0;
  State().Current = board;
  return 1;
}

extern "C" QV_EXPORT int32_t Gorvath_CloseDocument(uint32_t board) {
  return FindDocument(board) != nullptr ? 1 : 0;
}

extern "C" QV_EXPORT void Gorvath_CloseAll(void) {
  Floor& f = State();
  f.Documents.clear();
  f.Shape.reset();
  f.Placed.clear();
  f.Current = 0;
  for (auto& it : f.Iterators) it.InUse = false;
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentCount(void) {
  return static_cast<int32_t>(State().Documents.size());
}

extern "C" QV_EXPORT uint32_t Gorvath_DocumentAt(int32_t index) {
  const auto& docs = State().Documents;
  return index >= 0 && static_cast<std::size_t>(index) < docs.size() ? docs[index].Handle : 0;
}

extern "C" QV_EXPORT const char* Gorvath_DocumentFileName(uint32_t board) {
  const FloorDocument* d = FindDocument(board);
  State().Text = d != nullptr ? d->FileName : "";
  return State().Text.c_str();
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentIsLibrary(uint32_t board) {
  const FloorDocument* d = FindDocument(board);
  return d == nullptr ? -1 : d->Library ? 1 : 0;
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentChanged(uint32_t board) {
  const FloorDocument* d = FindDocument(board);
  return d != nullptr && d->Changed ? 1 : 0;
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentSummary(uint32_t board, int32_t* components,
                                                     int32_t* primitives) {
  const FloorDocument* d = FindDocument(board);
  const Floor& f = State();
  if (d == nullptr || !f.Shape) return 0;
  // What the library would hold: a footprint per name, and the board what it holds.
  const qvbench::BoardShape& s = *f.Shape;
  const int footprints = std::min(s.Footprints, s.Components);
  *components = d->Library ? footprints : s.Components;
  *primitives =
      static_cast<int32_t>(d->Library ? qvbench::CopiedPrimitives(s) : qvbench::BoardPrimitives(s));
  return 1;
}

extern "C" QV_EXPORT uint32_t Gorvath_GetView(uint32_t board) {
  return FindDocument(board) != nullptr ? board : 0;
}

extern "C" QV_EXPORT int32_t Gorvath_RunProcess(const char*, const char*, uint32_t view) {
  return FindDocument(view) != nullptr ? 1 : 0;
}

extern "C" QV_EXPORT void Gorvath_SetTrace(Gorvath_TraceSink, void*) {}

extern "C" QV_EXPORT void Gorvath_SetCallFilter(Gorvath_CallFilter, void*) {}

extern "C" QV_EXPORT uint64_t Gorvath_CallCount(void) {
  return qvbench::floorCalls;
}

extern "C" QV_EXPORT const char* Gorvath_LastError(void) {
  return State().LastError.c_str();
}

// The report of a board of the shape: its footprint names in the order a library takes them (the
// top side's components before the bottom's, each side in board order), every instance of each,
// and no variant (the instances of a generated name are alike). Like the real editor, it is
// asked once, before the command, and its cost is no part of the command's.
extern "C" QV_EXPORT const char* Gorvath_DocumentReport(uint32_t board) {
  Floor& f = State();
  const FloorDocument* d = FindDocument(board);
  f.Text.clear();
  if (d == nullptr) {
    f.LastError = "no document " + std::to_string(board);
    return f.Text.c_str();
  }
  gorvath::BoardReport report;
  report.library = d->Library;
  if (f.Shape && !d->Library) {
    const qvbench::BoardShape& s = *f.Shape;
    std::vector<int32_t> footprintOf(static_cast<std::size_t>(s.Footprints), -1);
    qvbench::Placements placements(s);
    std::vector<qvbench::Placement> placed;
    placed.reserve(static_cast<std::size_t>(s.Components));
    for (int c = 0; c < s.Components; ++c) placed.push_back(placements.Next(c));
    for (bool bottom : {false, true}) {
      for (const qvbench::Placement& p : placed) {
        if (p.Flipped != bottom) continue;
        auto& index = footprintOf[static_cast<std::size_t>(p.Footprint)];
        if (index < 0) {
          index = static_cast<int32_t>(report.footprints.size());
          gorvath::FootprintInfo info;
          info.name = "FP" + std::to_string(p.Footprint);
          info.built = 0;
          for (int kind = 1; kind <= 6; ++kind)
            info.primitives[static_cast<std::size_t>(kind)] = qvbench::PrimitivesOfKind(s, kind);
          report.footprints.push_back(std::move(info));
        }
        gorvath::InstanceInfo instance;
        instance.layer = p.Flipped ? kBottomLayer : kTopLayer;
        instance.rotation = p.Rotation;
        instance.x = p.X;
        instance.y = p.Y;
        report.footprints[static_cast<std::size_t>(index)].instances.push_back(instance);
      }
    }
  }
  f.Text = gorvath::WriteBoardReport(report);
  return f.Text.c_str();
}

// The floor reads no document text, so it has no progress to tell.
extern "C" QV_EXPORT void Gorvath_SetProgress(Gorvath_ProgressSink, void*) {}

// Every export has exactly the type that the module binds and the host looks up.
#define QV_CHECK_EXPORT(name) static_assert(std::is_same_v<decltype(&name), qv::name##_Proc>);
QV_CHECK_EXPORT(PcbApi_GetCurrentBoardHandle)
QV_CHECK_EXPORT(PcbApi_CreateObject)
QV_CHECK_EXPORT(PcbApi_AddObjectToContainer)
QV_CHECK_EXPORT(PcbApi_GetObjectIdFromObjectHandle)
QV_CHECK_EXPORT(PcbApi_CreateIterator)
QV_CHECK_EXPORT(PcbApi_GetFirstObject)
QV_CHECK_EXPORT(PcbApi_GetNextObject)
QV_CHECK_EXPORT(PcbApi_DestroyIterator)
QV_CHECK_EXPORT(PcbApi_GetObjectBitField2)
QV_CHECK_EXPORT(PcbApi_GetObjectBitField3)
QV_CHECK_EXPORT(PcbApi_QueryPadStackMode)
QV_CHECK_EXPORT(PcbApi_QueryComponent)
QV_CHECK_EXPORT(PcbApi_QueryBoard)
QV_CHECK_EXPORT(PcbApi_QueryBoardLayerPairsCount)
static_assert(std::is_same_v<decltype(&Gorvath_OpenDocument), Gorvath_OpenDocument_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentReport), Gorvath_DocumentReport_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_SetProgress), Gorvath_SetProgress_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_CreateLibraryFile), Gorvath_CreateLibraryFile_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_SaveDocument), Gorvath_SaveDocument_Proc>);
static_assert(
    std::is_same_v<decltype(&Gorvath_SetCurrentDocument), Gorvath_SetCurrentDocument_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_CloseDocument), Gorvath_CloseDocument_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_CloseAll), Gorvath_CloseAll_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentCount), Gorvath_DocumentCount_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentAt), Gorvath_DocumentAt_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentFileName), Gorvath_DocumentFileName_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentIsLibrary), Gorvath_DocumentIsLibrary_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentChanged), Gorvath_DocumentChanged_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_DocumentSummary), Gorvath_DocumentSummary_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_GetView), Gorvath_GetView_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_RunProcess), Gorvath_RunProcess_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_SetTrace), Gorvath_SetTrace_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_SetCallFilter), Gorvath_SetCallFilter_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_CallCount), Gorvath_CallCount_Proc>);
static_assert(std::is_same_v<decltype(&Gorvath_LastError), Gorvath_LastError_Proc>);
