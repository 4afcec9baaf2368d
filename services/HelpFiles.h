#pragma once
// The module's help files and their id files. Every help file in the folder Help beside the host
// executable has an id file of the same name with the extension ".id", lines "key=topic" or
// "key=anything,target" (a redirect to the help of the server module that serves `target`). F1
// opens the topic of the enclosing dialog, frame or page; a what's-this click pops up the topic of
// one control.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// Keys with topic values, in file order until sorted; then found by binary search. Keys compare
// without regard to case.
class THelpIdList {
 public:
  void Add(std::string key, int32_t value);
  void Sort();
  bool Sorted() const { return sorted_; }
  bool Empty() const { return items_.empty(); }
  int Count() const { return static_cast<int>(items_.size()); }
  std::optional<int32_t> Find(std::string_view key) const;
  const std::vector<std::pair<std::string, int32_t>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, int32_t>> items_;
  bool sorted_ = false;
};
using THelpRedirects = std::vector<std::string>;

// Where help files are looked for: the host executable's folder (with its trailing separator)
// and this module's own library file.
struct HelpLocation {
  std::string HostFolder;
  std::string ModuleFile;
};
HelpLocation CurrentHelpLocation();
// Replaces the location that the system gives (tests); none: back to the system's.
void SetHelpLocation(std::optional<HelpLocation> location);

std::string ModuleHelpFile();
std::string WhatsThisHelpFile();
std::string MasterHelpFile();
// The help file of the server module whose library file is `moduleFile`.
std::string RedirectHelpFile(std::string_view moduleFile);
// The id file of a help file: its extension replaced by ".id".
std::string IdFileOf(std::string_view helpFile);

// Reads the id file of `helpFile` into the lists; a missing or empty id file leaves them as they
// are.
void LoadHelpIds(THelpIdList& topics, THelpRedirects& redirects, const std::string& helpFile);
// The topic of `name` (or of "Dlg_" + prefix + "_" + name when a prefix is given), following
// redirects, which may change `helpFile`. 0 for none.
int32_t LookupHelpTopic(std::string_view name, std::string_view prefix, std::string& helpFile,
                        THelpIdList& topics, THelpRedirects& redirects);
// Resolves a redirect through the host client. A chain of redirects that comes back to a target
// it already followed gives up with 0.
int32_t FollowHelpRedirect(std::string_view target, std::string& helpFile);
// One lookup of `key` in `helpFile` with fresh lists.
int32_t LookupInHelpFile(std::string_view key, std::string& helpFile);

}  // namespace qv
