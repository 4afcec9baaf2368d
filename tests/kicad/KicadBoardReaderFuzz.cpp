// libFuzzer target for the KiCad board reader and the footprint writer behind it: any bytes are
// either refused with "file:line: what" and nothing kept, or read into a board whose footprints
// the writer turns into KiCad text. Not part of the CMake build; built by hand, for example:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     tests/kicad/KicadBoardReaderFuzz.cpp host/editor/Sexpr.cpp host/editor/KicadBoardReader.cpp \
//     host/editor/Document.cpp host/editor/Records.cpp host/editor/DocumentFormat.cpp \
//     host/editor/Processes.cpp host/client/KicadLibraryWriter.cpp -o kicad-reader-fuzz
//   ./kicad-reader-fuzz -max_len=4096 examples/
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/client/KicadLibraryWriter.h"
#include "host/editor/KicadBoardReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gorvath::Editor editor;
  std::string error;
  gorvath::KicadUncarried uncarried;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  gorvath::Document* doc = gorvath::ReadKicadBoard(editor, text, "f.kicad_pcb", error, &uncarried);
  if (!doc) {
    // Refused: a message with the file and a line, and nothing kept.
    if (error.rfind("f.kicad_pcb:", 0) != 0 || !editor.Documents().empty()) __builtin_trap();
    return 0;
  }
  qvhost::KicadWriteNotes notes;
  for (const gorvath::ComponentObject* fp : doc->Footprints())
    (void)qvhost::KicadFootprintText(*fp, fp->rec.Pattern.value, notes);
  (void)uncarried.Summary();
  return 0;
}
