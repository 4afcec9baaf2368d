// quorvel-host's command line: the help text and reading the options.
#include "host/client/HostOptions.h"

#include <charconv>
#include <string_view>

#include "host/client/ExitStatus.h"

namespace qvhost {

namespace {

// The help text up to the exit status heading; Usage appends one line per status from
// ExitStatuses(), so that list always follows the table rather than this text.
constexpr std::string_view UsageHead =
    "Usage: quorvel-host [options] [BOARD]\n"
    "\n"
    "Loads the PCB editor module and the Quorvel module the way the design application does,\n"
    "opens BOARD (a .PcbDoc document, or a KiCad board .kicad_pcb) in the editor as the current\n"
    "board, creates the module's server through ServerFactory, gives it idle time and launches\n"
    "a command. Every library document (.PcbLib) the command created or changed is then saved\n"
    "to its file, and one line per library tells its path, its footprints and its primitives.\n"
    "Boards are never written.\n"
    "For a KiCad board the library is also written as a KiCad footprint library beside it\n"
    "(Board.pretty for Board.PcbLib, never into an existing folder), and one line counts what\n"
    "the editor's records could not carry of the board (polygons, zones, 3D models, ...).\n"
    "When instances of one footprint name differ on the board (the library takes only the\n"
    "first, turned to the top side unrotated), one line names those footprints; --report\n"
    "tells how they differ.\n"
    "While the board loads and the footprints are built, one line on standard error tells how\n"
    "far the work has come, when standard error is a terminal (cleared at the end).\n"
    "\n"
    "Options:\n"
    "  --command NAME   the command to launch (default: BuildPCBLibrary)\n"
    "  --report         print every footprint name of BOARD with its number of instances and\n"
    "                   the one the library takes; for each instance that differs from it (its\n"
    "                   primitives compared in the component's own frame, its designator and\n"
    "                   comment left out) what differs: primitives by kind, pads moved or\n"
    "                   resized and by how much, texts changed, a mirrored copy; and what the\n"
    "                   records could not carry of the board\n"
    "  --json           print one JSON object on standard output and nothing else there: the\n"
    "                   board, the libraries with their footprints and primitives by kind, the\n"
    "                   footprints of the board, the variants, what was not carried, the times,\n"
    "                   the errors and the exit status (also for a run that failed)\n"
    "  --svg FILE       draw the libraries the run saved as one SVG sheet FILE: every footprint\n"
    "                   in a cell of its own, coloured by layer, with its name, a scale bar and\n"
    "                   its origin (see also quorvel-view)\n"
    "  --quiet          show no progress line\n"
    "  --trace          print every call the module makes into the editor, with its arguments\n"
    "                   and the values behind its pointers after the call, one per line, and\n"
    "                   every process run, to standard error (no progress line then)\n"
    "  --module FILE    the module to load (default: Quorvel beside this program)\n"
    "  --editor FILE    the PCB editor module to load first (default: Gorvath beside this\n"
    "                   program, when present)\n"
    "  --no-editor      load no PCB editor module (no BOARD can then be opened)\n"
    "  --save-board-as FILE\n"
    "                   after the command, write BOARD as the editor now holds it to FILE (to\n"
    "                   check that the command left the board as it was)\n"
    "  --fail-process NAME\n"
    "                   answer every run of the host process NAME (e.g. PCB:Zoom) as failed\n"
    "                   without running it, to see how the module copes\n"
    "  --kicad-library DIR\n"
    "                   write the library also as the KiCad footprint library DIR (a new\n"
    "                   folder), for a board of either format\n"
    "  --fail-call K|NAME\n"
    "                   make the K-th editor call of the command (counted from 1, as --stats\n"
    "                   and --trace count them), or every editor call named NAME (e.g.\n"
    "                   PcbApi_QueryPad), answer its failure value without acting (a call\n"
    "                   that answers nothing has none, and always acts); may be given more\n"
    "                   than once; a run with a failed call saves no library, exit status 5\n"
    "  --sweep-calls    run the command once for every editor call K it makes, with call K\n"
    "                   failed, and check each run: no crash, no sanitizer report, the board\n"
    "                   afterwards (as --save-board-as writes it) exactly its form before, and\n"
    "                   the library either the one a fault-free run writes or absent with a\n"
    "                   non-zero exit status, and no file made outside BOARD's folder. The\n"
    "                   runs are made in worker processes (Linux\n"
    "                   only), each in a folder of its own beside BOARD, removed afterwards; a\n"
    "                   worker that dies is reported with the call it was running and started\n"
    "                   again after it. Prints one line per run that broke a rule\n"
    "  --sweep-jobs N   the sweep's worker processes, running at once (default 1)\n"
    "  --stats          after the save, print where the time went: loading (the editor, the\n"
    "                   board and the module), the command and the save, each on the wall\n"
    "                   clock and in processor time; the command's editor calls; and the\n"
    "                   most memory the program held over the whole run, save included\n"
    "  --headless       show the module's message boxes without windows: each is printed to\n"
    "                   standard error and answered with its default button (always so where\n"
    "                   there is no desktop, and on Linux)\n"
    "  --internal-error-at STEP\n"
    "                   for testing: raise an internal error after STEP (loaded: the board was\n"
    "                   read; built: the command ran; saved: the libraries were saved)\n"
    "  --help           show this text\n"
    "\n"
    "A run that fails says why on standard error and removes every file it created and did\n"
    "not finish (a library it created but did not fill or save); when a host process fails,\n"
    "none of the run's libraries is saved.\n"
    "\n"
    "Exit status:\n";

}  // namespace

std::string Usage() {
  std::string text(UsageHead);
  // Each status becomes "  N  meaning", two spaces before the number and two after it.
  for (const ExitStatusInfo& s : ExitStatuses()) {
    std::string line = "  " + std::to_string(s.status) + "  " + std::string(s.meaning);
    // Wrapped at 92 columns under the meaning's first column.
    while (line.size() > 92) {
      // A line over 92 characters is cut at the last space at or before column 92, and the rest
      // goes on with five spaces of indent. For example, a 130-character line whose last such
      // space is at 88 gives 88 characters, then five spaces plus the remaining 41 characters, 46
      // in all, which needs no further cut.
      std::size_t cut = line.rfind(' ', 92);
      text += line.substr(0, cut) + "\n";
      line = "     " + line.substr(cut + 1);
    }
    text += line + "\n";
  }
  return text;
}

// Arguments are read left to right into `options` as given, so a later single-valued option
// overwrites an earlier one while --fail-call adds to its set; at the first error it answers
// false, with `options` partly filled.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    // The view points into argv, which outlives the loop.
    std::string_view arg = argv[i];
    // Takes the next argument as this option's value and advances i, so the loop does not read it
    // again as an option; at the last argument it sets `error` and fails.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--command") {
      if (!value(options.Command)) return false;
    } else if (arg == "--module") {
      if (!value(options.Paths.Module)) return false;
    } else if (arg == "--editor") {
      if (!value(options.Paths.Editor)) return false;
    } else if (arg == "--no-editor") {
      // Clears whatever --editor set before it; a later --editor sets the path again.
      options.Paths.Editor.clear();
    } else if (arg == "--trace") {
      options.Trace = true;
    } else if (arg == "--stats") {
      options.Stats = true;
    } else if (arg == "--headless") {
      options.Headless = true;
    } else if (arg == "--report") {
      options.Report = true;
    } else if (arg == "--json") {
      options.Json = true;
    } else if (arg == "--quiet") {
      options.Quiet = true;
    } else if (arg == "--svg") {
      if (!value(options.Svg)) return false;
    } else if (arg == "--internal-error-at") {
      if (!value(options.InternalErrorAt)) return false;
      // Only the three named steps are accepted; any other word is refused here rather than later.
      if (options.InternalErrorAt != "loaded" && options.InternalErrorAt != "built" &&
          options.InternalErrorAt != "saved") {
        error = "--internal-error-at " + options.InternalErrorAt + ": give loaded, built or saved";
        return false;
      }
    } else if (arg == "--save-board-as") {
      if (!value(options.SaveBoardAs)) return false;
    } else if (arg == "--fail-process") {
      if (!value(options.FailProcess)) return false;
    } else if (arg == "--kicad-library") {
      if (!value(options.KicadLibrary)) return false;
    } else if (arg == "--fail-call") {
      std::string call;
      if (!value(call)) return false;
      // Only a string of digits is read as a number. from_chars then refuses a value beyond the
      // range of uint64_t, and 0 is refused as well because calls are counted from 1. For example,
      // "12" adds call 12, "0" is an error, and "12a" is not all digits, so it is tried as a name.
      if (!call.empty() && call.find_first_not_of("0123456789") == std::string::npos) {
        uint64_t k = 0;
        auto [end, ec] = std::from_chars(call.data(), call.data() + call.size(), k);
        if (ec != std::errc() || k == 0) {
          error = "--fail-call " + call + ": calls are counted from 1";
          return false;
        }
        options.FailCalls.AddNumber(k);
      } else if (call.rfind("PcbApi_", 0) == 0) {
        options.FailCalls.AddName(call);
      } else {
        error = "--fail-call " + call + ": neither a call's number nor an editor call's name " +
                "(PcbApi_...)";
        return false;
      }
    } else if (arg == "--sweep-calls") {
      options.Sweep = true;
    } else if (arg == "--sweep-jobs") {
      std::string jobs;
      if (!value(jobs)) return false;
      int j = 0;
      // from_chars reads a leading integer; the end check refuses trailing text such as "4x", and
      // a value outside 1 to 64 is refused too. For example, "8" gives 8 workers and "0" is an
      // error.
      auto [end, ec] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), j);
      if (ec != std::errc() || end != jobs.data() + jobs.size() || j < 1 || j > 64) {
        error = "--sweep-jobs " + jobs + ": give a number of runs at once from 1 to 64";
        return false;
      }
      options.SweepJobs = j;
    } else if (!arg.empty() && arg[0] != '-' && options.Board.empty()) {
      options.Board = arg;
    } else {
      error = "unknown option or argument: " + std::string(arg);
      return false;
    }
  }
  // Checked after every argument was read, so these options conflict in any order.
  if (options.Sweep && (options.Json || options.Report || !options.Svg.empty())) {
    error = "--sweep-calls makes many runs; --json, --report and --svg tell of one";
    return false;
  }
  return true;
}

}  // namespace qvhost
