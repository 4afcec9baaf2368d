// The module's help files and id files, found beside the host.
#include "services/HelpFiles.h"

#include <algorithm>
#include <charconv>

#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "runtime/InterfaceRef.h"
#include "runtime/RT_ServerImplementation.h"

namespace qv {

// ---- Id lists ----

namespace {
bool KeyLess(const std::pair<std::string, int32_t>& a, std::string_view b) {
  return platform::CompareTextIgnoreCase(a.first, b) < 0;
}
}  // namespace

void THelpIdList::Add(std::string key, int32_t value) {
  items_.emplace_back(std::move(key), value);
  sorted_ = false;
}

void THelpIdList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return platform::CompareTextIgnoreCase(a.first, b.first) < 0;
  });
  sorted_ = true;
}

std::optional<int32_t> THelpIdList::Find(std::string_view key) const {
  if (sorted_) {
    auto it = std::lower_bound(items_.begin(), items_.end(), key, KeyLess);
    if (it != items_.end() && platform::CompareTextIgnoreCase(it->first, key) == 0)
      return it->second;
    return std::nullopt;
  }
  for (const auto& item : items_)
    if (platform::CompareTextIgnoreCase(item.first, key) == 0) return item.second;
  return std::nullopt;
}

// ---- File names ----

namespace {
std::optional<HelpLocation>& LocationOverride() {
  static std::optional<HelpLocation> location;
  return location;
}

bool IsSeparator(char c) {
  return platform::HostDirectorySeparators.find(c) != std::string_view::npos;
}

// The position of the extension's dot in the file name part, or npos.
std::size_t ExtensionDot(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (path[i] == '.') return i;
    if (IsSeparator(path[i])) break;
  }
  return std::string_view::npos;
}

std::string WithoutExtension(std::string_view path) {
  return std::string(path.substr(0, ExtensionDot(path)));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  return WithoutExtension(path) + std::string(extension);
}

std::string FileNamePart(std::string_view path) {
  return std::string(platform::FileNamePart(path, platform::HostDirectorySeparators));
}

std::string HelpFolder() {
  return CurrentHelpLocation().HostFolder + "Help" + std::string(platform::PathSeparator);
}

// Reads a whole number the way the id files write them; anything else is 0.
int32_t WholeNumberOrZero(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}
}  // namespace

HelpLocation CurrentHelpLocation() {
  if (LocationOverride()) return *LocationOverride();
  return {platform::ExtractFilePath(platform::HostExecutablePath()),
          platform::ModuleFileName(platform::ThisModule())};
}

void SetHelpLocation(std::optional<HelpLocation> location) {
  LocationOverride() = std::move(location);
}

std::string ModuleHelpFile() {
  std::string name = WithoutExtension(FileNamePart(CurrentHelpLocation().ModuleFile));
  return HelpFolder() + ChangeExtension(name, ".hlp");
}

std::string WhatsThisHelpFile() {
  return WithoutExtension(ModuleHelpFile()) + "wth.hlp";
}

std::string MasterHelpFile() {
  return HelpFolder() + "vantropemaster.hlp";
}

std::string RedirectHelpFile(std::string_view moduleFile) {
  return HelpFolder() + ChangeExtension(FileNamePart(moduleFile), ".hlp");
}

std::string IdFileOf(std::string_view helpFile) {
  return ChangeExtension(helpFile, ".id");
}

// ---- Lookups ----

void LoadHelpIds(THelpIdList& topics, THelpRedirects& redirects, const std::string& helpFile) {
  std::string idFile = IdFileOf(helpFile);
  if (!platform::FileExists(idFile)) return;
  std::vector<std::string> lines;
  try {
    lines = platform::ReadTextLines(idFile);
  } catch (const std::exception&) {
    return;  // an id file that cannot be read gives no keys, like a missing one
  }
  if (lines.empty()) return;
  for (const std::string& line : lines) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    std::string_view rest = std::string_view(line).substr(equals + 1);
    std::size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
      redirects.emplace_back(rest.substr(comma + 1));
      topics.Add(std::move(key), -1 - static_cast<int32_t>(redirects.size() - 1));
    } else {
      topics.Add(std::move(key), WholeNumberOrZero(rest));
    }
  }
  if (!topics.Empty()) topics.Sort();
}

int32_t LookupHelpTopic(std::string_view name, std::string_view prefix, std::string& helpFile,
                        THelpIdList& topics, THelpRedirects& redirects) {
  if (topics.Empty()) LoadHelpIds(topics, redirects, helpFile);
  std::string key(name);
  if (!prefix.empty()) key = "Dlg_" + std::string(prefix) + "_" + std::string(name);
  std::optional<int32_t> value = topics.Find(key);
  if (!value) return 0;
  if (*value >= 0) return *value;
  int64_t index = -1 - int64_t(*value);
  if (index >= static_cast<int64_t>(redirects.size())) return 0;
  std::string target = redirects[static_cast<std::size_t>(index)];
  return FollowHelpRedirect(target, helpFile);
}

namespace {
// The redirect targets being followed, outermost first.
std::vector<std::string>& RedirectChain() {
  static std::vector<std::string> chain;
  return chain;
}
}  // namespace

int32_t FollowHelpRedirect(std::string_view target, std::string& helpFile) {
  auto& chain = RedirectChain();
  for (const std::string& followed : chain)
    if (platform::CompareTextIgnoreCase(followed, target) == 0) return 0;  // a loop: give up
  InterfaceRef<IClient> client = CurrentClient();
  if (!client) return 0;
  std::string t(target);
  const char* serverFile = client->ServerFileForTarget(t.c_str());
  if (serverFile == nullptr || *serverFile == '\0') return 0;
  helpFile = RedirectHelpFile(serverFile);
  if (!platform::FileExists(helpFile)) return 0;
  std::string key = t;
  std::replace(key.begin(), key.end(), ':', '_');
  chain.push_back(t);
  struct Pop {
    std::vector<std::string>& chain;
    ~Pop() { chain.pop_back(); }
  } pop{chain};
  return LookupInHelpFile(key, helpFile);
}

int32_t LookupInHelpFile(std::string_view key, std::string& helpFile) {
  THelpIdList topics;
  THelpRedirects redirects;
  return LookupHelpTopic(key, {}, helpFile, topics, redirects);
}

}  // namespace qv
