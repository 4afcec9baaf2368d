#pragma once
// The editor's "PCB:" command processes, run on the library document behind a view.
#include <string>
#include <string_view>

#include "host/editor/Editor.h"

namespace gorvath {

// Runs a "PCB:" process with its "|"-separated Name=Value parameters on the library document of a
// view. True when the process ran; false with `error` saying why not.
bool RunProcess(Editor& editor, std::string_view name, std::string_view parameters,
                ObjectHandle view, std::string& error);

}  // namespace gorvath
