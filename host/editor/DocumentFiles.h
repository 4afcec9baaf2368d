#pragma once
// Document files on disk. Every file the editor writes goes through the platform's safe replace
// or exclusive creation, never a write of its own; every file it reads is refused before anything
// is read unless it is a regular file.
#include <string>
#include <string_view>

#include "host/editor/Document.h"

namespace gorvath {

// Reads a document file; a folder, pipe or device is refused before anything is read. Errors name
// the file and, for bad content, the line.
Document* LoadDocument(Editor& editor, const std::string& fileName, std::string& error);
// Writes a document to a file through the platform's safe replace (a temporary file of its own
// beside it, created exclusively, renamed over the old one), so that a failed write leaves the old
// file as it was and a link at either name is never followed.
bool SaveDocument(const Document& document, const std::string& fileName, std::string& error);
// Writes a text file the same way.
bool WriteTextFile(const std::string& fileName, std::string_view text, std::string& error);
// Writes a new text file whole, only when nothing of that name exists; false with `error` set
// ("...: already exists; not replaced") when the name is taken or the file cannot be written.
bool CreateTextFile(const std::string& fileName, std::string_view text, std::string& error);

}  // namespace gorvath
