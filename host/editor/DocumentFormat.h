#pragma once
// The editor's document file: one line-oriented text format for boards (".PcbDoc") and libraries
// (".PcbLib"). The first line names the format, its version and the document's kind; every other
// line is a keyword followed by Name=Value fields. Fields at their default are left out.
// This is the format's chief header: it also brings in its value codec, writer, reader and file
// functions, so that one include serves.
#include <string>
#include <string_view>

#include "host/editor/Document.h"
#include "host/editor/DocumentFiles.h"
#include "host/editor/DocumentReader.h"
#include "host/editor/DocumentWriter.h"
#include "host/editor/ValueCodec.h"

namespace gorvath {

constexpr std::string_view kFormatName = "QuorvelPcb";
constexpr int kFormatVersion = 1;

// True for a ".PcbLib" file name, false for ".PcbDoc" (any letter case); none otherwise.
enum class DocumentKind { Board, Library, Unknown };
DocumentKind KindOfFileName(std::string_view fileName);

// The text of a new library: one empty footprint "PCBComponent_1".
std::string EmptyLibraryText();

}  // namespace gorvath
