#pragma once
// KiCad boards (".kicad_pcb", format versions 20171130 to 20211014, as KiCad 5 and 6 write them)
// read into the editor's board: the layer stack, the nets, every footprint as a component with its
// pads, lines, arcs, circles, rectangles and texts in the component's own frame, and the board's
// own tracks, vias and drawings. What the records cannot carry is counted by kind, never dropped
// silently. The mapping of layers, units and fields is shared with the footprint library writer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/editor/Document.h"
#include "host/editor/KicadMapping.h"
#include "host/editor/KicadUncarried.h"

namespace gorvath {

constexpr int kKicadOldestVersion = 20171130;
constexpr int kKicadNewestVersion = 20211014;

// True for a ".kicad_pcb" file name, in any letter case.
bool IsKicadBoardFileName(std::string_view fileName);

// Reads a KiCad board given a piece of its text at a time (a file read in chunks), so that the
// whole text is never held: each item of the board is read, converted and dropped in turn, and
// faults are told with the right line wherever the pieces were cut. Nothing of the board is in the
// editor before Finish answers with it, and nothing at all when the file is refused.
class KicadBoardInput {
 public:
  // `size`: the whole text's length, for progress ("reading", in bytes).
  KicadBoardInput(Editor& editor, std::string fileName, uint64_t size);
  ~KicadBoardInput();
  KicadBoardInput(const KicadBoardInput&) = delete;
  KicadBoardInput& operator=(const KicadBoardInput&) = delete;

  // Reads the next piece. False once the text is found wrong, so the rest need not be read.
  bool Feed(std::string_view piece);
  // Ends the text (once): the board, or none with `error` set to "file:line: what was wrong".
  Document* Finish(std::string& error, KicadUncarried* uncarried = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Builds a board from the text of a KiCad board. On error returns none, keeps nothing of the file
// and sets `error` to "file:line: what was wrong".
Document* ReadKicadBoard(Editor& editor, std::string_view text, const std::string& fileName,
                         std::string& error, KicadUncarried* uncarried = nullptr);
// Reads a KiCad board file; a folder, pipe or device is refused before anything is read.
Document* LoadKicadBoard(Editor& editor, const std::string& fileName, std::string& error,
                         KicadUncarried* uncarried = nullptr);

}  // namespace gorvath
