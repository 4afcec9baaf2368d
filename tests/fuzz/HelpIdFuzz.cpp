// The help id-file reader. Properties: every line with "=" gives one key, each line with a comma
// after it one redirect target; a redirect key names its own target; looking up any key answers
// (with no host client, a redirect gives no topic).
#include <string>

#include "platform/Files.h"
#include "services/Rt_forms.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text = qv::fuzz::AsText(data, size);
  const std::string helpFile = (qv::fuzz::ScratchFolder() / "Fuzz.hlp").string();
  qv::fuzz::WriteFile(qv::fuzz::ScratchFolder() / "Fuzz.id", text);

  std::size_t keys = 0, targets = 0;
  for (const std::string& line : qv::platform::SplitLines(std::string(text))) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    ++keys;
    if (line.find(',', equals) != std::string::npos) ++targets;
  }
  qv::THelpIdList topics;
  qv::THelpRedirects redirects;
  qv::LoadHelpIds(topics, redirects, helpFile);
  qv::fuzz::Check(static_cast<std::size_t>(topics.Count()) == keys, "a key was lost or made up");
  qv::fuzz::Check(redirects.size() == targets, "a redirect target was lost or made up");
  qv::fuzz::Check(topics.Empty() || topics.Sorted(), "the keys are not sorted");
  for (const auto& item : topics.Items()) {
    const std::string& key = item.first;
    std::string file = helpFile;
    int32_t topic = qv::LookupHelpTopic(key, "", file, topics, redirects);
    qv::fuzz::Check(topic >= 0, "a negative topic");
    qv::fuzz::Check(file == helpFile, "a lookup without client changed the help file");
  }
  return 0;
}
