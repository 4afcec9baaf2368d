// The editor's control functions for the stand-in host: documents opened, saved, chosen and
// closed, views and processes, tracing, the call filter and the count of calls.
#include "host/editor/GorvathControl.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "host/editor/BoardReport.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/ExportState.h"
#include "host/editor/FieldExchange.h"
#include "host/editor/FootprintVariants.h"
#include "host/editor/Processes.h"
#include "host/editor/Progress.h"
#include "platform/CallingConvention.h"

using namespace gorvath;
using namespace gorvath::exports;

namespace {

template <class R, class Body>
R Control(R failure, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    state.lastError = e.what();
  } catch (...) {
    state.lastError = "unexpected failure";
  }
  return failure;
}

// Records the message and answers 0, the failure value of every int32_t control call. The uint32_t
// calls cast it to handle 0, which names no document.
int32_t Fail(std::string message) {
  state.lastError = std::move(message);
  return 0;
}

// Makes the name absolute and lexically normal, so "a/../b.PcbDoc" and "b.PcbDoc" from the same
// working directory find the same open document. When the path cannot be made absolute, the name
// is used as given.
std::string Absolute(const char* fileName) {
  std::error_code ec;
  auto path = std::filesystem::absolute(fileName, ec);
  return ec ? std::string(fileName) : path.lexically_normal().string();
}

}  // namespace

extern "C" QV_EXPORT uint32_t Gorvath_OpenDocument(const char* fileName) {
  return Control(uint32_t{0}, [&]() -> uint32_t {
    if (!fileName || !*fileName) return static_cast<uint32_t>(Fail("no file name given"));
    std::string path = Absolute(fileName);
    // A file already open answers its existing handle, so the same file is never read twice.
    if (Document* open = TheEditor().FindDocumentByFile(path)) return open->handle;
    // LoadDocument writes its own message into state.lastError on failure, so a 0 here needs no
    // Fail.
    Document* d = LoadDocument(TheEditor(), path, state.lastError);
    return d ? d->handle : 0;
  });
}

extern "C" QV_EXPORT int32_t Gorvath_CreateLibraryFile(const char* fileName) {
  return Control(int32_t{0}, [&]() -> int32_t {
    if (!fileName || !*fileName) return Fail("no file name given");
    if (KindOfFileName(fileName) != DocumentKind::Library)
      return Fail(std::string(fileName) + ": a library file name ends in .PcbLib");
    // Created exclusively: of two hosts that ask for one name at once, one gets it.
    return CreateTextFile(fileName, EmptyLibraryText(), state.lastError) ? 1 : 0;
  });
}

extern "C" QV_EXPORT int32_t Gorvath_SaveDocument(uint32_t board, const char* fileName) {
  return Control(int32_t{0}, [&]() -> int32_t {
    Document* d = Board(board);
    if (!d) return Fail("no document " + std::to_string(board));
    // An empty or null name means the document's own file. Only a write to another name has its
    // extension checked, and only a write to the own file resets changes, so saving a copy
    // elsewhere leaves the document marked changed.
    bool own = !fileName || !*fileName;
    std::string target = own ? d->FileName() : std::string(fileName);
    if (!own &&
        KindOfFileName(target) != (d->IsLibrary() ? DocumentKind::Library : DocumentKind::Board))
      return Fail(target + ": the file name's extension does not match the document's kind");
    if (!SaveDocument(*d, target, state.lastError)) return 0;
    if (own) d->changes = 0;
    return 1;
  });
}

extern "C" QV_EXPORT int32_t Gorvath_SetCurrentDocument(uint32_t board) {
  return Control(int32_t{0}, [&]() -> int32_t {
    // Handle 0 names no document, so it clears the current one instead of failing.
    if (board == 0) {
      TheEditor().SetCurrent(nullptr);
      return 1;
    }
    Document* d = Board(board);
    if (!d) return Fail("no document " + std::to_string(board));
    TheEditor().SetCurrent(d);
    return 1;
  });
}

extern "C" QV_EXPORT int32_t Gorvath_CloseDocument(uint32_t board) {
  return Control(int32_t{0}, [&]() -> int32_t {
    Document* d = Board(board);
    if (!d) return Fail("no document " + std::to_string(board));
    TheEditor().CloseDocument(*d);
    return 1;
  });
}

extern "C" QV_EXPORT void Gorvath_CloseAll(void) {
  // The dummy int result exists only so that Control keeps any exception from CloseAll inside the
  // module.
  Control(0, [] {
    TheEditor().CloseAll();
    return 0;
  });
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentCount(void) {
  return static_cast<int32_t>(TheEditor().Documents().size());
}

extern "C" QV_EXPORT uint32_t Gorvath_DocumentAt(int32_t index) {
  // An index outside [0, count) answers 0; for example, index 3 when three documents are open.
  auto docs = TheEditor().Documents();
  if (index < 0 || index >= static_cast<int32_t>(docs.size())) return 0;
  return docs[static_cast<std::size_t>(index)]->handle;
}

extern "C" QV_EXPORT const char* Gorvath_DocumentFileName(uint32_t board) {
  Document* d = Board(board);
  // The returned text lives in state.text, so Gorvath_DocumentReport or another call of this one
  // overwrites it.
  state.text = d ? d->FileName() : std::string();
  return state.text.c_str();
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentIsLibrary(uint32_t board) {
  Document* d = Board(board);
  // -1 keeps an unknown handle apart from a board's 0.
  return d ? (d->IsLibrary() ? 1 : 0) : -1;
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentChanged(uint32_t board) {
  Document* d = Board(board);
  // An unknown board answers 0, the same as an unchanged document.
  return d && d->changes != 0 ? 1 : 0;
}

extern "C" QV_EXPORT int32_t Gorvath_DocumentSummary(uint32_t board, int32_t* components,
                                                     int32_t* primitives) {
  Document* d = Board(board);
  // A null out-pointer fails with the same "no document" message as an unknown board.
  if (!d || !components || !primitives) return Fail("no document " + std::to_string(board));
  int32_t c = 0, p = 0;
  // Components add the sizes of their per-kind primitive lists. Primitive objects met directly
  // among the document's objects add one each.
  for (const Object* o : d->Objects()) {
    if (o->kind == kComponent) {
      ++c;
      for (const auto& list : static_cast<const ComponentObject*>(o)->primitives)
        p += static_cast<int32_t>(list.size());
    } else if (IsPrimitiveKind(o->kind)) {
      ++p;
    }
  }
  *components = c;
  *primitives = p;
  return 1;
}

extern "C" QV_EXPORT uint32_t Gorvath_GetView(uint32_t board) {
  return Control(uint32_t{0}, [&]() -> uint32_t {
    Document* d = Board(board);
    if (!d) return static_cast<uint32_t>(Fail("no document " + std::to_string(board)));
    return TheEditor().ViewOf(*d);
  });
}

extern "C" QV_EXPORT int32_t Gorvath_RunProcess(const char* name, const char* parameters,
                                                uint32_t view) {
  return Control(int32_t{0}, [&]() -> int32_t {
    if (!name) return Fail("no process name given");
    std::string error;
    // A null parameter text is passed on as the empty text.
    bool ok = RunProcess(TheEditor(), name, parameters ? parameters : "", view, error);
    // The trace line goes out whether or not the process ran, and before its failure is recorded.
    // For example, name N with parameters "A=1" on view 3 that fails gives: process N("A=1", view
    // 3) = 0.
    if (state.sink) {
      std::string line = std::string("process ") + name + "(\"" + (parameters ? parameters : "") +
                         "\", view " + std::to_string(view) + ") = " + (ok ? "1" : "0");
      state.sink(line.c_str(), state.sinkContext);
    }
    if (!ok) return Fail(error);
    return 1;
  });
}

extern "C" QV_EXPORT void Gorvath_SetTrace(Gorvath_TraceSink sink, void* context) {
  // Replaces any earlier sink; a null sink ends tracing. The context is handed back with each
  // line.
  state.sink = sink;
  state.sinkContext = context;
}

extern "C" QV_EXPORT void Gorvath_SetCallFilter(Gorvath_CallFilter filter, void* context) {
  // A null filter lets every call act again; the context is handed back with each question.
  state.filter = filter;
  state.filterContext = context;
}

extern "C" QV_EXPORT uint64_t Gorvath_CallCount(void) {
  return state.calls;
}

extern "C" QV_EXPORT const char* Gorvath_LastError(void) {
  return state.lastError.c_str();
}

extern "C" QV_EXPORT const char* Gorvath_DocumentReport(uint32_t board) {
  // Cleared first so that an unknown board, or a failure thrown while writing, answers "" rather
  // than the previous call's text.
  state.text.clear();
  Control(0, [&] {
    if (Document* d = Board(board))
      state.text = WriteBoardReport(AnalyseDocument(*d));
    else
      Fail("no document " + std::to_string(board));
    return 0;
  });
  return state.text.c_str();
}

extern "C" QV_EXPORT void Gorvath_SetProgress(Gorvath_ProgressSink sink, void* context) {
  SetProgressSink(sink, context);
}

// A host looks these functions up by name and calls them through their pointer types: each type
// must be the function's own.
#define QV_CHECK_CONTROL(name) static_assert(std::is_same_v<decltype(&name), name##_Proc>);
// clang-format off
QV_CHECK_CONTROL(Gorvath_OpenDocument)
QV_CHECK_CONTROL(Gorvath_CreateLibraryFile)
QV_CHECK_CONTROL(Gorvath_SaveDocument)
QV_CHECK_CONTROL(Gorvath_SetCurrentDocument)
QV_CHECK_CONTROL(Gorvath_CloseDocument)
QV_CHECK_CONTROL(Gorvath_CloseAll)
QV_CHECK_CONTROL(Gorvath_DocumentCount)
QV_CHECK_CONTROL(Gorvath_DocumentAt)
QV_CHECK_CONTROL(Gorvath_DocumentFileName)
QV_CHECK_CONTROL(Gorvath_DocumentIsLibrary)
QV_CHECK_CONTROL(Gorvath_DocumentChanged)
QV_CHECK_CONTROL(Gorvath_DocumentSummary)
QV_CHECK_CONTROL(Gorvath_GetView)
QV_CHECK_CONTROL(Gorvath_RunProcess)
QV_CHECK_CONTROL(Gorvath_SetTrace)
QV_CHECK_CONTROL(Gorvath_SetCallFilter)
QV_CHECK_CONTROL(Gorvath_CallCount)
QV_CHECK_CONTROL(Gorvath_LastError)
QV_CHECK_CONTROL(Gorvath_DocumentReport)
QV_CHECK_CONTROL(Gorvath_SetProgress)
// clang-format on
#undef QV_CHECK_CONTROL
