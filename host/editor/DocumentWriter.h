#pragma once
// Writes a document in the editor's file format: the header line, the board's sub-records that
// differ from their defaults, the nets, then every other object with the fields that differ from
// its kind's defaults. The output is the canonical form: writing what was read gives the same
// bytes.
#include <functional>
#include <string>
#include <string_view>

#include "host/editor/Document.h"

namespace gorvath {

// The text of a document.
std::string WriteDocument(const Document& document);
// The same text handed to `put` a piece at a time (a mebibyte or so each, whole lines), so that
// a large document's text is never held whole.
void WriteDocument(const Document& document, const std::function<void(std::string_view)>& put);

}  // namespace gorvath
