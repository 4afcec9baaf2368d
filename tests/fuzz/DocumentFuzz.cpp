// The editor's document reader. Property: what it accepts, it writes in canonical form, and that
// form reads back and writes again as the same text.
#include <string>

#include "host/editor/DocumentFormat.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text = qv::fuzz::AsText(data, size);
  // The kind comes from the file name; take the one the header asks for, so both kinds are read.
  std::string firstLine(text.substr(0, text.find('\n')));
  const std::string fileName =
      firstLine.find("library") != std::string::npos ? "fuzz.PcbLib" : "fuzz.PcbDoc";
  gorvath::Editor editor;
  std::string error;
  gorvath::Document* document = gorvath::ReadDocument(editor, text, fileName, error);
  if (document == nullptr) {
    qv::fuzz::Check(!error.empty(), "a refused document without a reason");
    return 0;
  }
  std::string canonical = gorvath::WriteDocument(*document);
  gorvath::Editor again;
  gorvath::Document* reread = gorvath::ReadDocument(again, canonical, fileName, error);
  if (reread == nullptr) qv::fuzz::PropertyFailed("the canonical form is refused: " + error);
  qv::fuzz::Check(gorvath::WriteDocument(*reread) == canonical,
                  "the canonical form does not write back as itself");
  return 0;
}
