// Reads footprint libraries, of our own format or KiCad's, for drawing.
#include "host/view/LibraryInput.h"

#include <algorithm>
#include <filesystem>

#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"
#include "host/editor/Sexpr.h"
#include "platform/Files.h"

namespace qvview {

namespace fs = std::filesystem;

namespace {

// Only the ASCII letters A to Z are folded to lower case; every other byte must match exactly. An
// empty suffix always matches. For example, "Parts.PRETTY" ends with ".pretty", but a text shorter
// than the suffix never does.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(suffix[i])) return false;
  }
  return true;
}

// The file name's kind is checked before anything is loaded, so a wrong file is refused without
// being read. The footprint pointers taken below point into the loaded document, which is kept in
// `library.document` next to them.
bool ReadDocumentLibrary(const std::string& path, Library& library, std::string& error) {
  if (gorvath::KindOfFileName(path) != gorvath::DocumentKind::Library) {
    error = path + ": not a footprint library (a .PcbLib document or a KiCad .pretty folder)";
    return false;
  }
  gorvath::Document* document = gorvath::LoadDocument(*library.editor, path, error);
  if (!document) return false;
  library.document = document;
  for (const gorvath::ComponentObject* c : document->Footprints()) library.footprints.push_back(c);
  return true;
}

// One footprint file of a folder, named after its file as KiCad names it.
bool ReadFootprintFile(const fs::path& file, Library& library, std::string& error) {
  std::string name = file.string();
  std::string text;
  try {
    // Read failures arrive as exceptions; they are turned into the error text so that callers only
    // see the false return.
    text = qv::platform::ReadRegularFileBytes(name);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The file must be one footprint and nothing else; the reader below would take a board too.
  gorvath::sexpr::Node root;
  gorvath::sexpr::ParseError parseError;
  // The text is parsed once here only to check its head, because the board reader would also
  // accept a whole board.
  if (!gorvath::sexpr::Parse(text, root, parseError)) {
    error = name + ":" + std::to_string(parseError.line) + ": " + parseError.message;
    return false;
  }
  std::string_view head = root.Head();
  if (head != "footprint" && head != "module") {
    error = name + ":" + std::to_string(root.line) + ": not a KiCad footprint: the file starts " +
            "with '(" + std::string(head) + "' instead of '(footprint' or '(module'";
    return false;
  }
  gorvath::KicadUncarried uncarried;
  gorvath::Document* document = gorvath::ReadKicadBoard(
      *library.editor, KicadFootprintAsBoard(text, head == "module"), name, error, &uncarried);
  if (!document) return false;
  auto footprints = document->Footprints();
  // A file that yields no footprint, or more than one, is refused, so each file always adds
  // exactly one entry to `library.footprints`.
  if (footprints.size() != 1) {
    error = name + ": holds " + std::to_string(footprints.size()) + " footprints instead of one";
    return false;
  }
  // The footprint's name becomes the file's stem, cut to 250 bytes: "R_0603.kicad_mod" is named
  // "R_0603", whatever name is written inside the file.
  footprints.front()->rec.Pattern.value = file.stem().string().substr(0, 250);
  library.footprints.push_back(footprints.front());
  // The counts are summed over all the folder's files, so the totals cover the whole library.
  for (const auto& [kind, n] : uncarried.counts) library.notCarried[kind] += n;
  return true;
}

bool ReadFolderLibrary(const std::string& path, Library& library, std::string& error,
                       const ReadProgress& progress) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    error = path + ": not a folder (a KiCad footprint library is a folder of .kicad_mod files)";
    return false;
  }
  std::vector<fs::path> files;
  // Only names ending in ".kicad_mod" in any case are taken, and other files are skipped silently.
  // A listing error stops the loop and is reported below.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (EndsWithNoCase(it->path().filename().string(), ".kicad_mod")) files.push_back(it->path());
  if (ec) {
    error = path + ": cannot be listed (" + ec.message() + ")";
    return false;
  }
  // KiCad shows a library's footprints by name.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  // Reading stops at the first file that fails, and its error is the one returned. Progress is
  // reported only after a file has been read successfully.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!ReadFootprintFile(files[i], library, error)) return false;
    if (progress) progress(i + 1, files.size());
  }
  return true;
}

}  // namespace

bool IsKicadLibraryName(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  return EndsWithNoCase(path, ".pretty");
}

std::string KicadFootprintAsBoard(std::string_view footprintText, bool kicad5) {
  // Nothing is written before the footprint text except this opening on the same line, so line n
  // of the footprint file is line n of the board text. The closing parenthesis goes on a new line
  // after it.
  std::string board = "(kicad_pcb (version ";
  board += std::to_string(kicad5 ? gorvath::kKicadOldestVersion : gorvath::kKicadNewestVersion);
  board += ") ";
  board += footprintText;
  board += "\n)\n";
  return board;
}

bool ReadLibrary(const std::string& path, Library& library, std::string& error,
                 const ReadProgress& progress) {
  // Assigning a fresh Library also replaces `editor` with a new one, and the old editor is
  // destroyed with its unique_ptr. Resetting again on failure drops whatever a partly read folder
  // added.
  library = Library{};
  library.path = path;
  bool ok = IsKicadLibraryName(path) ? ReadFolderLibrary(path, library, error, progress)
                                     : ReadDocumentLibrary(path, library, error);
  if (!ok) library = Library{};
  return ok;
}

}  // namespace qvview
