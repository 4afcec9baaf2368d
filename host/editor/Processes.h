#pragma once
// The editor's "PCB:" command processes, run on the library document behind a view.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/editor/Editor.h"

namespace gorvath {

// Without the blanks and control characters around it, as parameter names and values are read.
std::string_view Trim(std::string_view s);

// The value of the first "|"-separated Name=Value segment of that name (names compared without
// regard to case or surrounding blanks).
std::optional<std::string_view> Parameter(std::string_view text, std::string_view name);

// A location in mils (a decimal number) as Coords, 10000 to the mil; none for what is not a
// number or lies beyond twice the Coord range.
std::optional<int64_t> MilsToCoord(std::string_view text);

// Runs a "PCB:" process with its "|"-separated Name=Value parameters on the library document of a
// view. True when the process ran; false with `error` saying why not.
bool RunProcess(Editor& editor, std::string_view name, std::string_view parameters,
                ObjectHandle view, std::string& error);

}  // namespace gorvath
