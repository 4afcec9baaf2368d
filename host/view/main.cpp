// quorvel-view: draws every footprint of a library as one SVG sheet, for a library document of
// our own format (.PcbLib) or a KiCad footprint library (a .pretty folder).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/client/ProgressLine.h"
#include "host/editor/DocumentFormat.h"
#include "host/editor/KicadBoardReader.h"
#include "host/view/LibraryInput.h"
#include "host/view/LibrarySheet.h"
#include "platform/System.h"
#include "platform/Terminal.h"

namespace {

constexpr std::string_view Usage =
    "Usage: quorvel-view [options] LIBRARY -o FILE.svg\n"
    "\n"
    "Draws every footprint of LIBRARY as one sheet: a grid of cells in the library's order, each\n"
    "footprint scaled to fit its cell, with its name, what it holds, a scale bar in millimetres\n"
    "and in mils and its origin marked; pads (shape, size, drill, name), tracks with their\n"
    "width, arcs, texts, fills and vias coloured by layer, and a legend of the layers drawn.\n"
    "The sheet is plain SVG 1.1 (no scripts), which a browser shows.\n"
    "\n"
    "LIBRARY is a library document of this system (.PcbLib), as quorvel-host writes it, or a\n"
    "KiCad footprint library: a .pretty folder of .kicad_mod files as KiCad 5 and 6 write them\n"
    "(footprints in the order of their file names, each named after its file). What a KiCad\n"
    "file holds that cannot be drawn (polygons, 3D models, ...) is counted in one line.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE  the sheet to write (replaced whole; never half-written)\n"
    "  --quiet            no progress display while a folder is read\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 when the sheet was written, 1 on a usage error or a library that cannot be\n"
    "read (the message names the file and line; nothing is written), 3 when the sheet cannot\n"
    "be written.\n";

std::string PrintableName(std::string_view name) {
  std::string out;
  // Bytes below 32 and byte 127 become '?', so the progress line carries no control bytes taken
  // from the path.
  for (char c : name) out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string library, output;
  bool quiet = false;
  // Options and the one LIBRARY may come in any order, and a later -o replaces an earlier one.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fwrite(Usage.data(), 1, Usage.size(), stdout);
      return 0;
    }
    if (arg == "-o" || arg == "--output") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quorvel-view: option %s needs a value\n\n%.*s", argv[i],
                     static_cast<int>(Usage.size()), Usage.data());
        return 1;
      }
      // Steps over the value so that it is not read as LIBRARY. A value beginning with '-' is
      // still taken as the output file.
      output = argv[++i];
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (!arg.empty() && arg[0] != '-' && library.empty()) {
      library = arg;
    } else {
      std::fprintf(stderr, "quorvel-view: unknown option or argument: %s\n\n%.*s", argv[i],
                   static_cast<int>(Usage.size()), Usage.data());
      return 1;
    }
  }
  // Both are checked only after the whole command line has been read. When both are missing, the
  // message names LIBRARY.
  if (library.empty() || output.empty()) {
    std::fprintf(stderr, "quorvel-view: %s\n\n%.*s",
                 library.empty() ? "no LIBRARY given" : "no output file given (-o FILE.svg)",
                 static_cast<int>(Usage.size()), Usage.data());
    return 1;
  }

  // The display is on only when --quiet is absent and standard error is a terminal. Each piece of
  // text is flushed at once so that it shows while files are still being read.
  qvhost::ProgressLine progress(
      !quiet && qv::platform::IsTerminal(qv::platform::StandardStream::Error),
      [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
      },
      qv::platform::MonotonicSeconds);
  progress.Start("Reading " + PrintableName(library));
  qvview::Library read;
  std::string error;
  // Reports files done out of the total, for example "12 of 40 files". This callback feeds only
  // the progress line.
  bool ok = qvview::ReadLibrary(library, read, error, [&](std::size_t done, std::size_t total) {
    progress.Update(std::to_string(done) + " of " + std::to_string(total) + " files");
  });
  // Clear runs on the failure path too, before the message is printed, so the error does not share
  // a line with progress text.
  progress.Clear();
  if (!ok) {
    std::fprintf(stderr, "quorvel-view: %s\n", error.c_str());
    return 1;
  }
  // Titled with the library's own name, without the folders above it.
  std::string_view title = library;
  while (title.size() > 1 && (title.back() == '/' || title.back() == '\\')) title.remove_suffix(1);
  // Trailing separators are removed first, so "libs/Res.pretty/" becomes "libs/Res.pretty" and
  // then "Res.pretty". The size check keeps a lone "/" as it is.
  if (std::size_t slash = title.find_last_of("/\\"); slash != std::string_view::npos)
    title.remove_prefix(slash + 1);
  // The section's span refers to the footprints held in `read`, which outlives the DrawSheet call
  // below.
  qvview::SheetSection section{std::string(title), read.footprints};
  std::string svg = qvview::DrawSheet({&section, 1});
  // The SVG text is built whole before any write, and a failed write exits with 3 rather than the
  // 1 used for usage and read errors.
  if (!gorvath::WriteTextFile(output, svg, error)) {
    std::fprintf(stderr, "quorvel-view: %s\n", error.c_str());
    return 3;
  }
  std::printf("Sheet %s: %zu footprint%s of %s\n", output.c_str(), read.footprints.size(),
              read.footprints.size() == 1 ? "" : "s", library.c_str());
  // Only a KiCad folder gets the line about what could not be drawn. A .PcbLib prints only the
  // count line.
  if (qvview::IsKicadLibraryName(library))
    std::printf("Not carried from %s: %s\n", library.c_str(),
                gorvath::KicadUncarried{read.notCarried}.Summary().c_str());
  return 0;
}
