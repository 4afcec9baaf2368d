#pragma once
// The program's standard streams: whether one is a terminal, where a line redrawn in place (a
// progress display) makes sense; written to a file or a pipe, it would only be noise.
namespace qv::platform {

enum class StandardStream { Output, Error };

// True when the stream is a terminal (a console window on Windows), false for a file or a pipe.
bool IsTerminal(StandardStream stream);

}  // namespace qv::platform
