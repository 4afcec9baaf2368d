#pragma once
// Writes a document in the editor's file format: the header line, the board's sub-records that
// differ from their defaults, the nets, then every other object with the fields that differ from
// its kind's defaults. The output is the canonical form: writing what was read gives the same
// bytes.
#include <string>

#include "host/editor/Document.h"

namespace gorvath {

// The text of a document.
std::string WriteDocument(const Document& document);

}  // namespace gorvath
