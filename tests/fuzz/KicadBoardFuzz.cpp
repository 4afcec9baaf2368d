// The KiCad board reader and the footprint writer behind it. Property: any bytes are either
// refused with "file:line: what" and nothing kept, or read into a board whose every footprint the
// writer turns into KiCad text.
#include <string>
#include <string_view>

#include "host/client/KicadLibraryWriter.h"
#include "host/editor/KicadBoardReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  gorvath::Editor editor;
  std::string error;
  gorvath::KicadUncarried uncarried;
  gorvath::Document* doc = gorvath::ReadKicadBoard(editor, qv::fuzz::AsText(data, size),
                                                   "f.kicad_pcb", error, &uncarried);
  if (doc == nullptr) {
    qv::fuzz::Check(error.rfind("f.kicad_pcb:", 0) == 0,
                    "a refusal without file and line: " + error);
    qv::fuzz::Check(editor.Documents().empty(), "a refused board left a document behind");
    return 0;
  }
  qvhost::KicadWriteNotes notes;
  for (const gorvath::ComponentObject* fp : doc->Footprints())
    (void)qvhost::KicadFootprintText(*fp, fp->rec.Pattern.value, notes);
  (void)uncarried.Summary();
  return 0;
}
