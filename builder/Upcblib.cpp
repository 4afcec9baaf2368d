// The "BuildPCBLibrary" command: a footprint library beside the open board.
#include "builder/Upcblib.h"

#include <array>
#include <cmath>
#include <string>

#include "bindings/PCBProcs.h"
#include "bindings/VFSAPI.h"
#include "pcb/Pcbtypes.h"
#include "platform/Path.h"
#include "runtime/ClientProcs.h"
#include "runtime/EDAClientMessageBox.h"
#include "runtime/RT_ServerImplementation.h"
#include "runtime/Rt_Param.h"

namespace qv {

namespace {

TLibraryBuilder* currentLibraryBuilder = nullptr;

constexpr uint32_t ComponentsOnly = 1u << ComponentObject;
constexpr uint8_t BoardIterationMethod = 0;
constexpr uint8_t ComponentIterationMethod = 2;
constexpr LayerId TopLayer = 1;
constexpr std::string_view LibraryKind = "PCBLib";
constexpr std::string_view DefaultLibraryComponent = "PCBComponent_1";

// Makes a builder the current one for as long as it lives.
class CurrentBuilderScope {
 public:
  explicit CurrentBuilderScope(TLibraryBuilder& builder) { currentLibraryBuilder = &builder; }
  ~CurrentBuilderScope() { currentLibraryBuilder = nullptr; }
  CurrentBuilderScope(const CurrentBuilderScope&) = delete;
  CurrentBuilderScope& operator=(const CurrentBuilderScope&) = delete;
};

// Turns a board component to the top layer with rotation 0 for as long as it lives, and turns it
// back (layer, then rotation, then location, each sent at once) on every way out.
class TurnedToTop {
 public:
  explicit TurnedToTop(TPcbComponent& component)
      : component_(component),
        rotation_(component.Rotation),
        layer_(component.Layer),
        x_(component.X),
        y_(component.Y) {
    component_.Layer = TopLayer;
    component_.TransferRecord(qmUpdate);
    component_.Rotation = 0.0;
    component_.TransferRecord(qmUpdate);
  }
  ~TurnedToTop() {
    component_.Layer = layer_;
    component_.TransferRecord(qmUpdate);
    component_.Rotation = rotation_;
    component_.TransferRecord(qmUpdate);
    component_.X = x_;
    component_.Y = y_;
    component_.TransferRecord(qmUpdate);
  }
  TurnedToTop(const TurnedToTop&) = delete;
  TurnedToTop& operator=(const TurnedToTop&) = delete;

 private:
  TPcbComponent& component_;
  double rotation_;
  LayerId layer_;
  Coord x_;
  Coord y_;
};

// An editor iterator over one kind of object in a container, destroyed on every way out.
class EditorIterator {
 public:
  EditorIterator(ObjectHandle container, ObjectId kind, uint8_t method, LayerId layer)
      : handle_(PcbApi_CreateIterator(container, kind, method, layer)) {}
  ~EditorIterator() { PcbApi_DestroyIterator(handle_); }
  EditorIterator(const EditorIterator&) = delete;
  EditorIterator& operator=(const EditorIterator&) = delete;
  // False when the editor could not make the iterator.
  bool Valid() const { return handle_ != 0; }
  ObjectHandle First() { return PcbApi_GetFirstObject(handle_); }
  ObjectHandle Next() { return PcbApi_GetNextObject(handle_); }

 private:
  ObjectHandle handle_;
};

// The fields each kind of primitive takes from its source; the rest keep the new object's
// defaults, and none of them joins a net or a board component.
void CopyCommon(const TPCBObject& from, TPCBObject& to) {
  to.X = from.X;
  to.Y = from.Y;
  to.Flags = from.Flags;
  to.Layer = from.Layer;
  to.CommonByte = from.CommonByte;
}
void CopyKind(const TPcbArc& from, TPcbArc& to) {
  to.Radius = from.Radius;
  to.StartAngle = from.StartAngle;
  to.EndAngle = from.EndAngle;
  to.LineWidth = from.LineWidth;
}
void CopyKind(const TPcbPad& from, TPcbPad& to) {
  to.TopXSize = from.TopXSize;
  to.TopYSize = from.TopYSize;
  to.MidXSize = from.MidXSize;
  to.MidYSize = from.MidYSize;
  to.BottomXSize = from.BottomXSize;
  to.BottomYSize = from.BottomYSize;
  to.HoleSize = from.HoleSize;
  to.TopShape = from.TopShape;
  to.MidShape = from.MidShape;
  to.BottomShape = from.BottomShape;
  to.Name = from.Name;
  to.PadByte2 = from.PadByte2;
  to.Rotation = from.Rotation;
}
void CopyKind(const TPcbVia& from, TPcbVia& to) {
  to.Size = from.Size;
  to.HoleSize = from.HoleSize;
  to.LowLayer = from.LowLayer;
  to.HighLayer = from.HighLayer;
}
void CopyKind(const TPcbTrack& from, TPcbTrack& to) {
  to.X2 = from.X2;
  to.Y2 = from.Y2;
  to.Width = from.Width;
}
void CopyKind(const TPcbText& from, TPcbText& to) {
  to.Size = from.Size;
  to.Font = from.Font;
  to.Rotation = from.Rotation;
  to.Mirrored = from.Mirrored;
  to.Text = from.Text;
  to.LineWidth = from.LineWidth;
}
void CopyKind(const TPcbFill& from, TPcbFill& to) {
  to.X2 = from.X2;
  to.Y2 = from.Y2;
  to.Rotation = from.Rotation;
}

// A footprint name in double quotes for a message, with control bytes written as \xNN so that
// none of them cuts or garbles the text.
std::string Quoted(std::string_view name) {
  std::string text = "\"";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char digits[] = "0123456789ABCDEF";
      text += "\\x";
      text += digits[byte >> 4];
      text += digits[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text + '"';
}

}  // namespace

TLibraryBuilder* CurrentLibraryBuilder() {
  return currentLibraryBuilder;
}

std::string LibraryFileName(std::string_view boardFileName, int counter) {
  std::size_t cut = boardFileName.find_last_of(platform::DirectorySeparators());
  std::string_view dir =
      cut == std::string_view::npos ? std::string_view() : boardFileName.substr(0, cut + 1);
  std::string_view name =
      cut == std::string_view::npos ? boardFileName : boardFileName.substr(cut + 1);
  if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  name = name.substr(0, 255);
  std::string candidate(dir);
  candidate += name;
  if (counter != 0) candidate += std::to_string(counter);
  candidate += ".PcbLib";
  return candidate;
}

std::string MilsText(Coord value) {
  // nearbyint rounds in the current rounding mode, which is round-to-nearest, halves to even.
  return std::to_string(static_cast<long long>(std::nearbyint(CoordToMils(value))));
}

TLibraryBuilder::TLibraryBuilder(TPcbBoard& board) : board_(board) {}

TLibraryBuilder::~TLibraryBuilder() {
  // A board that was not read whole would get this wrapper's defaults over its unread fields.
  if (board_.WasReadWhole()) board_.TransferRecord(qmUpdate);
  footprints_.clear();
  libraryDocument_.Reset();
}

void TLibraryBuilder::Execute() {
  // A component the editor could not read may hold a footprint of its own, or be the first of
  // its name: a library built without it would be wrong, so none is built.
  if (!CollectFootprints()) {
    ShowInformation(NoLibraryDocumentMessage);
    return;
  }
  if (footprints_.empty()) return;
  SetAsideUnsendableNames();
  if (footprints_.empty()) {
    ReportFootprintsNotWhole(false);
    return;
  }
  if (!CreateLibraryDocument()) {
    ShowInformation(NoLibraryDocumentMessage);
    return;
  }
  libraryBoard_ = std::make_unique<TPcbBoard>(PcbApi_GetCurrentBoardHandle());
  libraryBoard_->TransferRecord(qmGet);
  // Every copied primitive sends the library's board record: it must be the editor's own.
  if (!libraryBoard_->WasReadWhole()) {
    libraryBoard_.reset();
    ShowInformation(NoLibraryDocumentMessage);
    return;
  }
  BuildFootprints();
  DeleteDefaultComponent();
  SelectFirstComponent();
  libraryBoard_->TransferRecord(qmUpdate);
  libraryBoard_.reset();
  ReportFootprintsNotWhole(true);
}

bool TLibraryBuilder::CollectFootprints() {
  collectedWhole_ = true;
  const bool everyLayer = IterateBoardObjects(
      board_, [this](ObjectHandle component) { AddDistinctFootprint(component); }, ComponentsOnly,
      AllLayers, BoardIterationMethod);
  return everyLayer && collectedWhole_;
}

void TLibraryBuilder::AddDistinctFootprint(ObjectHandle handle) {
  auto component = std::make_unique<TPcbComponent>(handle);
  component->TransferRecord(qmGet);
  // Never turned or copied: its turn back would send what it did not read.
  if (!component->WasReadWhole()) {
    collectedWhole_ = false;
    return;
  }
  // Footprint names compare byte for byte: case-sensitive, no trimming. The first one met wins.
  if (!footprintNames_.emplace(component->Pattern.View()).second) return;
  footprints_.push_back(std::move(component));
}

void TLibraryBuilder::SetAsideUnsendableNames() {
  // The footprint's name reaches "PCB:CreateComponent" as a parameter value, trimmed; a value
  // with "|" would split into other parameters and name another footprint.
  std::erase_if(footprints_, [this](const std::unique_ptr<TPcbComponent>& component) {
    std::string_view pattern = component->Pattern.View();
    if (CanBeParameterValue(TrimControl(pattern))) return false;
    notWhole_.push_back(Quoted(pattern) +
                        ": not built, a footprint name cannot hold \"|\" or a zero byte");
    return true;
  });
}

bool TLibraryBuilder::CreateLibraryDocument() {
  std::string boardFile(board_.FileName.View());
  // A name that fills its field may have been cut short, so that its folder part names another
  // folder; without a name there is no folder beside the board at all.
  if (boardFile.empty() || boardFile.size() >= String255::capacity()) return false;
  InterfaceRef<IClient> client = CurrentClient();
  if (!client) return false;
  int counter = 0;
  std::string candidate = LibraryFileName(boardFile, counter);
  while (VFSAPI_VFS_FileExists(candidate.c_str()))
    candidate = LibraryFileName(boardFile, ++counter);
  std::string kind(LibraryKind);
  // The host's creation function defines no result, so none is relied on: a host that could not
  // create the file (another run took the name in the meantime, a folder that cannot be written)
  // opens no document for it, and that ends the build below.
  VFSAPI_VFSCreateFile(candidate.c_str(), kind.c_str(), "");
  libraryFileName_ = candidate;

  client->NotifyBeforeOpen();
  client->OpenDocument(kind.c_str(), candidate.c_str(), libraryDocument_.Receive());
  client->NotifyAfterOpen(-1);
  // Without an opened library that the editor now shows, the footprints would be drawn into the
  // source board itself.
  if (!libraryDocument_) return false;
  ObjectHandle current = PcbApi_GetCurrentBoardHandle();
  return current != 0 && current != board_.Handle;
}

void TLibraryBuilder::BuildFootprints() {
  for (auto& component : footprints_)
    if (!BuildFootprint(*component))
      notWhole_.push_back(Quoted(component->Pattern.View()) +
                          ": not complete, the editor could not read all of its primitives");
}

bool TLibraryBuilder::BuildFootprint(TPcbComponent& component) {
  TurnedToTop turned(component);
  CreateLibraryComponent(component.Pattern.View());
  const bool whole = CopyComponentPrimitives(component);
  SetComponentReference(component.X, component.Y);
  ZoomAll();
  return whole;
}

void TLibraryBuilder::CreateLibraryComponent(std::string_view pattern) {
  LaunchProcess("PCB:CreateComponent", {{"FootPrint", pattern}});
}

bool TLibraryBuilder::CopyComponentPrimitives(const TPcbComponent& component) {
  bool whole = true;
  for (ObjectId kind = ArcObject; kind <= FillObject; ++kind) {
    EditorIterator it(component.Handle, kind, ComponentIterationMethod, 0);
    whole &= it.Valid();
    for (ObjectHandle h = it.First(); h != 0; h = it.Next()) whole &= CopyPrimitive(h);
  }
  return whole;
}

template <class Wrapper>
bool TLibraryBuilder::CopyAs(ObjectHandle primitive) {
  Wrapper source(primitive);
  source.TransferRecord(qmGet);
  if (!source.WasReadWhole()) return false;
  Wrapper created(PcbApi_CreateObject(source.ObjectId));
  created.TransferRecord(qmGet);  // the new object's defaults
  // Without them (or without a new object) the send would write this wrapper's zeros.
  if (!created.WasReadWhole()) return false;
  CopyCommon(source, created);
  CopyKind(source, created);
  AddToLibrary(created);
  return true;
}

void TLibraryBuilder::AddToLibrary(TPCBObject& created) {
  created.TransferRecord(qmSet);
  libraryBoard_->AddObject(created.Handle);
}

bool TLibraryBuilder::CopyPrimitive(ObjectHandle primitive) {
  bool copied = true;
  switch (PcbApi_GetObjectIdFromObjectHandle(primitive)) {
    case ArcObject:
      copied = CopyAs<TArc>(primitive);
      break;
    case PadObject:
      copied = CopyAs<TPad>(primitive);
      break;
    case ViaObject:
      copied = CopyAs<TVia>(primitive);
      break;
    case TrackObject:
      copied = CopyAs<TTrack>(primitive);
      break;
    case TextObject:
      copied = CopyAs<TText>(primitive);
      break;
    case FillObject:
      copied = CopyAs<TFill>(primitive);
      break;
    case 0:
      copied = false;
      break;  // no kind: the editor could not say what the object is
    default:
      break;  // other kinds inside a component are not part of a footprint
  }
  libraryBoard_->TransferRecord(qmSet);
  return copied;
}

void TLibraryBuilder::ReportFootprintsNotWhole(bool libraryBuilt) const {
  if (notWhole_.empty()) return;
  std::string text(libraryBuilt ? FootprintsNotWholeMessage : NoFootprintBuiltMessage);
  if (libraryBuilt) text += " in " + libraryFileName_;
  text += ':';
  constexpr std::size_t shown = 20;  // a box the screen can hold
  for (std::size_t i = 0; i < notWhole_.size() && i < shown; ++i) text += '\n' + notWhole_[i];
  if (notWhole_.size() > shown)
    text += "\n... and " + std::to_string(notWhole_.size() - shown) + " more";
  ShowError(text);
}

void TLibraryBuilder::SetComponentReference(Coord x, Coord y) {
  std::string mx = MilsText(x);
  std::string my = MilsText(y);
  LaunchProcess("PCB:SetComponentReference", {{"Location.X", mx}, {"Location.Y", my}});
}

void TLibraryBuilder::ZoomAll() {
  LaunchProcess("PCB:Zoom", {{"Action", "All"}});
}

void TLibraryBuilder::DeleteDefaultComponent() {
  LaunchProcess("PCB:DeleteComponentFromLibrary", {{"FootPrint", DefaultLibraryComponent}});
}

void TLibraryBuilder::SelectFirstComponent() {
  LaunchProcess("PCB:FirstComponent", {});
}

void TLibraryBuilder::LaunchProcess(
    std::string_view name,
    std::initializer_list<std::pair<std::string_view, std::string_view>> params) {
  auto buffer = std::make_unique<std::array<char, ParameterBufferSize>>();
  (*buffer)[0] = '\0';
  for (const auto& [key, value] : params) SetParameterValue(*buffer, key, value);
  InterfaceRef<IUnknown> view;
  if (libraryDocument_) libraryDocument_->GetView(0, view.Receive());
  RunProcess(name, buffer->data(), static_cast<int32_t>(buffer->size()), view.Get());
}

void BuildLibraryFromCurrentBoard() {
  ObjectHandle handle = PcbApi_GetCurrentBoardHandle();
  if (handle == 0) {
    ShowError(NoBoardMessage);
    return;
  }
  TPcbBoard board(handle);
  board.TransferRecord(qmGet);
  // A board the editor could not read whole is no board to build from, and it is never sent
  // back: its unread fields would be overwritten with this wrapper's defaults.
  if (!board.WasReadWhole()) {
    ShowError(NoBoardMessage);
    return;
  }
  if (board.IsLibrary != 0) {
    ShowError(BoardIsLibraryMessage);
    return;
  }
  TLibraryBuilder builder(board);
  CurrentBuilderScope scope(builder);
  builder.Execute();
}

int32_t LaunchBuildPCBLibrary(IUnknown*, char*) {
  BuildLibraryFromCurrentBoard();
  return 0;
}

}  // namespace qv
