#pragma once
// Reads a document of the editor's file format into the editor. Whatever the reader would have to
// change silently (an unknown keyword or field, a value out of range, a broken layer stack, a net
// or text that is not there) is refused with the file and the line, and nothing of the file stays.
#include <string>
#include <string_view>

#include "host/editor/Document.h"

namespace gorvath {

// Builds a document from text. On error returns none, leaves the editor as it was and sets
// `error` to "file:line: what was wrong".
Document* ReadDocument(Editor& editor, std::string_view text, const std::string& fileName,
                       std::string& error);
// The same from the file `fileName`, read a chunk at a time: the whole text is never held. A file
// that cannot be read gives the platform's "file: what was wrong".
Document* ReadDocumentFile(Editor& editor, const std::string& fileName, std::string& error);

}  // namespace gorvath
