// The editor's document file: its kinds by file name, and the text of a new library.
#include "host/editor/DocumentFormat.h"

namespace gorvath {

DocumentKind KindOfFileName(std::string_view fileName) {
  auto ends = [&](std::string_view suffix) {
    if (fileName.size() < suffix.size()) return false;
    std::string_view tail = fileName.substr(fileName.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
      char a = tail[i], b = suffix[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
      if (a != b) return false;
    }
    return true;
  };
  if (ends(".PcbDoc")) return DocumentKind::Board;
  if (ends(".PcbLib")) return DocumentKind::Library;
  return DocumentKind::Unknown;
}

std::string EmptyLibraryText() {
  return std::string(kFormatName) + " " + std::to_string(kFormatVersion) +
         " library\ncomponent Pattern=\"PCBComponent_1\"\nend\n";
}

}  // namespace gorvath
