// The recent expressions store. Input: a per-user history file, a NUL, an expression, a NUL, a
// description. Properties: any file loads into at most 100 entries whose texts are their
// non-empty expressions; what was loaded saves and loads back as the same list; an expression
// added and saved (with a description without line breaks) loads back unchanged from the file;
// decoding any stored form answers.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/Rt_RecentExpressions.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
using qv::TRecentExpressionList;

std::filesystem::path HistoryFile() {
  return qv::fuzz::ScratchFolder() / "Norvek" / "FuzzRecentFilters.Txt";
}

struct Stored {
  std::string expression, description;
  bool operator==(const Stored&) const = default;
};

std::vector<Stored> Entries(const TRecentExpressionList& list) {
  qv::fuzz::Check(list.Count() >= 1 && list.Count() <= TRecentExpressionList::MaxEntries,
                  "the list holds too many entries");
  qv::fuzz::Check(list.GetExpression(0)->BuiltIn, "entry 0 is not the built-in entry");
  std::vector<Stored> out;
  for (int32_t i = 1; i < list.Count(); ++i) {
    const qv::TRecentExpression& e = *list.GetExpression(i);
    qv::fuzz::Check(!e.Expression.empty() && list.Strings(i) == e.Expression && !e.BuiltIn,
                    "an entry is not a remembered expression");
    out.push_back({e.Expression, e.Description});
  }
  return out;
}

// What the file can carry back: values of at most 2047 characters (the exact form of an
// expression may be twice as long) and no NUL.
bool Storable(const std::vector<Stored>& entries) {
  for (const Stored& s : entries)
    if (s.expression.size() > 1000 || s.description.size() > 2047 ||
        s.expression.find('\0') != std::string::npos ||
        s.description.find('\0') != std::string::npos ||
        s.description.find_first_of("\r\n") != std::string::npos)
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_CONFIG_HOME", qv::fuzz::ScratchFolder().c_str(), 1);
  std::filesystem::create_directories(HistoryFile().parent_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = qv::fuzz::SplitFromEnd(qv::fuzz::AsText(data, size), 3);
  const std::string &file = parts[0], &expression = parts[1], &description = parts[2];
  (void)qv::DecodeExpression(file);
  if (auto exact = qv::ExactStoredForm(expression))
    qv::fuzz::Check(qv::DecodeExactForm(*exact) == expression, "the exact form does not decode");

  qv::fuzz::WriteFile(HistoryFile(), file);
  std::vector<Stored> loaded;
  {
    TRecentExpressionList list("Fuzz");
    loaded = Entries(list);
    if (!Storable(loaded)) return 0;
    list.SaveToFile(list.RecentFileName());
  }
  {
    TRecentExpressionList list("Fuzz");
    qv::fuzz::Check(Entries(list) == loaded, "a saved history loads back differently");
    list.AddExpression(expression, description);
    loaded = Entries(list);
    if (!Storable(loaded)) return 0;
    list.SaveToFile(list.RecentFileName());
  }
  TRecentExpressionList list("Fuzz");
  qv::fuzz::Check(Entries(list) == loaded, "an added expression loads back differently");
  return 0;
}
