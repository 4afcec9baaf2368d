#pragma once
// quorvel-host's command line: what each option asks for, its help text, and reading it.
#include <string>

#include "host/client/FaultSweep.h"
#include "host/client/HostSession.h"

namespace qvhost {

struct Options {
  std::string Command = "BuildPCBLibrary";
  qvhost::SessionPaths Paths = qvhost::DefaultSessionPaths();
  std::string Board;
  std::string SaveBoardAs;
  std::string FailProcess;
  std::string KicadLibrary;
  std::string Svg;
  std::string InternalErrorAt;
  qvhost::CallFaults FailCalls;
  bool Sweep = false;
  int SweepJobs = 1;
  bool Stats = false;
  bool Trace = false;
  bool Headless = false;
  bool Report = false;
  bool Json = false;
  bool Quiet = false;
  bool Help = false;
};

// The help text, the exit statuses included.
std::string Usage();

// Reads the command line into `options`; false with `error` saying what was wrong.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

}  // namespace qvhost
