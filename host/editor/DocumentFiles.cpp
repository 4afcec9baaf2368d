// Document files on disk, read and written through the platform's file services.
#include "host/editor/DocumentFiles.h"

#include <exception>

#include "host/editor/DocumentReader.h"
#include "host/editor/DocumentWriter.h"
#include "host/editor/KicadBoardReader.h"
#include "platform/Files.h"

namespace gorvath {

Document* LoadDocument(Editor& editor, const std::string& fileName, std::string& error) {
  if (IsKicadBoardFileName(fileName)) return LoadKicadBoard(editor, fileName, error);
  return ReadDocumentFile(editor, fileName, error);
}

bool WriteTextFile(const std::string& fileName, std::string_view text, std::string& error) {
  try {
    qv::platform::WriteFileReplacing(fileName, text);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool CreateTextFile(const std::string& fileName, std::string_view text, std::string& error) {
  try {
    if (qv::platform::WriteFileExclusive(fileName, text)) return true;
    error = fileName + ": already exists; not replaced";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

bool SaveDocument(const Document& document, const std::string& fileName, std::string& error) {
  try {
    // Written as it is made: a library of millions of primitives is never held as one text.
    qv::platform::WriteFileReplacingAsProduced(
        fileName, [&](const qv::platform::PieceSink& put) { WriteDocument(document, put); });
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace gorvath
