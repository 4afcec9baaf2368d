// Reference points the command set, matched to the instances the library took.
#include "host/client/ReferencePoints.h"

#include <optional>

#include "host/editor/Processes.h"

namespace qvhost {

ReferencePoints::ReferencePoints(const gorvath::BoardReport& board) {
  for (const gorvath::FootprintInfo& f : board.footprints)
    if (f.built >= 0 && static_cast<std::size_t>(f.built) < f.instances.size())
      sources_[std::string(gorvath::Trim(f.name))].push_back(f.instances[f.built]);
}

void ReferencePoints::Note(uint32_t document, std::string_view process,
                           std::string_view parameters) {
  if (process == "PCB:CreateComponent") {
    footprint_ = std::string(gorvath::Parameter(parameters, "FootPrint").value_or(""));
    return;
  }
  if (process != "PCB:SetComponentReference") return;
  auto text = [&](std::string_view name) {
    std::optional<std::string_view> value = gorvath::Parameter(parameters, name);
    return value ? gorvath::MilsToCoord(*value) : std::nullopt;
  };
  std::optional<int64_t> x = text("Location.X"), y = text("Location.Y");
  auto source = sources_.find(footprint_);
  if (!x || !y || source == sources_.end() || source->second.empty()) return;
  const gorvath::InstanceInfo location = source->second.front();
  source->second.pop_front();
  int64_t dx = *x - location.x, dy = *y - location.y;
  // Whole mils lie at most half a mil (5000) from the location, and the conversion to mils rounds
  // to three decimals first. Anything farther is not this component's rounding: left as it is.
  constexpr int64_t kHalfMil = 5000 + 5;
  if (dx < -kHalfMil || dx > kHalfMil || dy < -kHalfMil || dy > kHalfMil) dx = dy = 0;
  // The editor keeps the first 250 characters of a footprint's name.
  shifts_[document].push_back({footprint_.substr(0, 250), static_cast<gorvath::Coord>(dx),
                               static_cast<gorvath::Coord>(dy)});
}

std::vector<OriginShift> ReferencePoints::Of(uint32_t document) const {
  auto it = shifts_.find(document);
  return it == shifts_.end() ? std::vector<OriginShift>{} : it->second;
}

}  // namespace qvhost
