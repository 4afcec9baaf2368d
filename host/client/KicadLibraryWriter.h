#pragma once
// A library document written as a KiCad footprint library: a new folder ("Board.pretty" beside
// "Board.PcbLib") holding one ".kicad_mod" file (format version 20211014) per footprint, named
// after the footprint. The mapping is the KiCad board reader's, the other way round.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/editor/Document.h"

namespace qvhost {

constexpr int kKicadFootprintVersion = 20211014;

// "Board.pretty" for "Board.PcbLib" (the same folder and stem).
std::string KicadLibraryFolderFor(std::string_view libraryFile);

// File stems for footprint names: characters that a file name cannot hold (on any system) become
// "_", names that would collide (also in another letter case) get "_2", "_3", ... in order.
std::vector<std::string> KicadFileStems(const std::vector<std::string>& names);

// What the writer could not put into KiCad's terms, by kind.
struct KicadWriteNotes {
  std::map<std::string, int> counts;
  std::string Summary() const;  // "1 pad sizes differing by layer" or "nothing"
};

// A library footprint's origin is where the command set its reference point, and the
// "PCB:SetComponentReference" process takes that point in whole mils: it lies up to half a mil
// from the location of the component the footprint was drawn from. A KiCad footprint's origin is
// that location itself, so every point is moved by the difference (reference point minus
// location, in the editor's units).
struct OriginShift {
  std::string footprint;  // the library footprint's name
  gorvath::Coord dx = 0, dy = 0;
  friend bool operator==(const OriginShift&, const OriginShift&) = default;
};

// The text of one footprint, named `name`.
std::string KicadFootprintText(const gorvath::ComponentObject& footprint, const std::string& name,
                               KicadWriteNotes& notes, OriginShift shift = {});

// Creates `folder` (which must not exist yet) and writes every footprint of `library` into it,
// each moved by the shift of its name (the n-th shift of a name to the n-th footprint of that
// name; none where there is no shift). False with `error` set when the folder exists or a file
// cannot be written.
bool WriteKicadLibrary(const gorvath::Document& library, const std::string& folder,
                       std::span<const OriginShift> shifts, int& footprints, KicadWriteNotes& notes,
                       std::string& error);

}  // namespace qvhost
