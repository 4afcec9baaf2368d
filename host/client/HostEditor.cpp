// The stand-in PCB editor as the host drives it, through the editor's control functions.
#include "host/client/HostEditor.h"

namespace qvhost {

namespace {
// Looks up one symbol as a typed function pointer; only the first missing name is written into
// `error`, so later misses keep that first message.
template <class P>
bool Resolve(const qv::platform::LoadedLibrary& editor, const char* name, P& target,
             std::string& error) {
  target = reinterpret_cast<P>(editor.Symbol(name));
  if (target == nullptr && error.empty())
    error = "the PCB editor does not export " + std::string(name);
  return target != nullptr;
}
}  // namespace

bool HostEditor::Bind(const qv::platform::LoadedLibrary& editor, std::string& error) {
  error.clear();
  // Each later call puts Resolve before `&& ok`, so every symbol is still looked up after a miss;
  // `ok && Resolve(...)` would stop at the first one.
  bool ok = Resolve(editor, "Gorvath_OpenDocument", open_, error);
  ok = Resolve(editor, "Gorvath_CreateLibraryFile", createLibrary_, error) && ok;
  ok = Resolve(editor, "Gorvath_SaveDocument", save_, error) && ok;
  ok = Resolve(editor, "Gorvath_SetCurrentDocument", setCurrent_, error) && ok;
  ok = Resolve(editor, "Gorvath_CloseAll", closeAll_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentCount", count_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentAt", at_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentFileName", fileName_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentIsLibrary", isLibrary_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentChanged", changed_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentSummary", summary_, error) && ok;
  ok = Resolve(editor, "Gorvath_GetView", view_, error) && ok;
  ok = Resolve(editor, "Gorvath_RunProcess", run_, error) && ok;
  ok = Resolve(editor, "Gorvath_SetTrace", setTrace_, error) && ok;
  ok = Resolve(editor, "Gorvath_SetCallFilter", setCallFilter_, error) && ok;
  ok = Resolve(editor, "Gorvath_CallCount", callCount_, error) && ok;
  ok = Resolve(editor, "Gorvath_LastError", lastError_, error) && ok;
  ok = Resolve(editor, "Gorvath_DocumentReport", report_, error) && ok;
  ok = Resolve(editor, "Gorvath_SetProgress", setProgress_, error) && ok;
  // Clearing open_ makes Bound() false whenever any symbol was missing, even though the other
  // pointers may be set.
  if (!ok) open_ = nullptr;
  return ok;
}

uint32_t HostEditor::Open(const std::string& fileName, std::string& error) const {
  // A handle of 0 is the editor's failure value; its last error text then says why.
  uint32_t board = open_(fileName.c_str());
  if (board == 0) error = lastError_();
  return board;
}

bool HostEditor::CreateLibraryFile(const std::string& fileName, std::string& error) const {
  // A non-zero answer means the library file was written.
  if (createLibrary_(fileName.c_str()) != 0) return true;
  error = lastError_();
  return false;
}

bool HostEditor::Save(uint32_t board, std::string& error) const {
  // A null file name saves the document to its own file; the overload below passes another name.
  if (save_(board, nullptr) != 0) return true;
  error = lastError_();
  return false;
}

bool HostEditor::Save(uint32_t board, const std::string& fileName, std::string& error) const {
  if (save_(board, fileName.c_str()) != 0) return true;
  error = lastError_();
  return false;
}

bool HostEditor::RunProcess(uint32_t board, const std::string& name, const std::string& parameters,
                            std::string& error) const {
  // The process needs the board's view; a view of 0 skips the run, and the editor's last error
  // becomes `error`.
  uint32_t view = view_(board);
  if (view != 0 && run_(name.c_str(), parameters.c_str(), view) != 0) return true;
  error = lastError_();
  return false;
}

void HostEditor::Trace(std::function<void(const char*)> sink) {
  sink_ = std::move(sink);
  // The editor takes a plain function pointer plus a context, so a capture-less lambda is passed
  // with `this` and finds the sink through it; the sink is stored first, and this object must
  // outlive tracing.
  if (sink_)
    setTrace_([](const char* line, void* self) { static_cast<HostEditor*>(self)->sink_(line); },
              this);
  else
    setTrace_(nullptr, nullptr);
}

bool HostEditor::Report(uint32_t board, std::string& text, std::string& error) const {
  text = report_(board);
  // An empty report is the editor's failure signal.
  if (!text.empty()) return true;
  error = lastError_();
  return false;
}

void HostEditor::SetProgress(ProgressSink sink) {
  progress_ = std::move(sink);
  // As with tracing, a capture-less lambda is handed over with `this` as its context, and the sink
  // is stored before the editor can call it.
  if (progress_)
    setProgress_(
        [](const char* phase, uint64_t done, uint64_t total, void* self) {
          // Called from inside the editor, which no exception may reach; a display that failed
          // costs only the display.
          try {
            static_cast<HostEditor*>(self)->progress_(phase, done, total);
          } catch (...) {
          }
        },
        this);
  else
    setProgress_(nullptr, nullptr);
}

std::vector<HostEditor::DocumentInfo> HostEditor::Documents() const {
  std::vector<DocumentInfo> result;
  // The count is read once, so documents opened during the loop are not visited.
  for (int32_t i = 0, n = count_(); i < n; ++i) {
    DocumentInfo d;
    d.Board = at_(i);
    d.FileName = fileName_(d.Board);
    // IsLibrary needs exactly 1, while Changed takes any non-zero value.
    d.IsLibrary = isLibrary_(d.Board) == 1;
    d.Changed = changed_(d.Board) != 0;
    // The two counts are filled in through pointers into the entry being built.
    summary_(d.Board, &d.Components, &d.Primitives);
    result.push_back(std::move(d));
  }
  return result;
}

}  // namespace qvhost
