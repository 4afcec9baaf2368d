#pragma once
// A footprint library read for drawing: a library document of our own format (".PcbLib") read
// with the editor's document reader, or a KiCad footprint library (a ".pretty" folder of
// ".kicad_mod" files, as KiCad 5 and 6 write them) read with the editor's KiCad board reader, each
// footprint file taken as a board holding that one footprint.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/editor/Document.h"

namespace qvview {

struct Library {
  std::string path;
  std::unique_ptr<gorvath::Editor> editor = std::make_unique<gorvath::Editor>();
  gorvath::Document* document = nullptr;  // a library document's (.PcbLib); none for a folder
  // In the library's order: a document's, or a folder's files sorted by name.
  std::vector<const gorvath::ComponentObject*> footprints;
  // What the records could not carry of a KiCad library's files, by kind.
  std::map<std::string, int> notCarried;
};

// True for a name ending in ".pretty" (any letter case).
bool IsKicadLibraryName(std::string_view path);

// Called after each footprint file of a folder: files read, files in all.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads the library at `path`; false with `error` naming the file (and line) when it cannot be
// read or a file of it is not a footprint. Nothing of a refused library is kept.
bool ReadLibrary(const std::string& path, Library& library, std::string& error,
                 const ReadProgress& progress = {});

// The board text that the KiCad board reader reads a footprint file's text as: the footprint
// inside a board list opened on its first line, so that line numbers stay the file's.
std::string KicadFootprintAsBoard(std::string_view footprintText, bool kicad5);

}  // namespace qvview
