#pragma once
// Where the command set each library footprint's reference point, against the location of the
// component the footprint was drawn from. The "PCB:SetComponentReference" process takes whole
// mils, so the two differ by up to half a mil; the KiCad library puts its footprints' origins at
// the component's location itself (OriginShift).
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/client/KicadLibraryWriter.h"
#include "host/editor/BoardReport.h"

namespace qvhost {

class ReferencePoints {
 public:
  // `board`: the report of the board the command builds from; the instance each footprint name
  // is drawn from is the one it names as built, the names taken in its order.
  explicit ReferencePoints(const gorvath::BoardReport& board);

  // Notes a process that ran on library `document`: "PCB:CreateComponent" starts a footprint,
  // "PCB:SetComponentReference" sets its reference point. Others are not looked at.
  void Note(uint32_t document, std::string_view process, std::string_view parameters);

  // The shifts of the footprints built into `document`, in the order they were built.
  std::vector<OriginShift> Of(uint32_t document) const;

 private:
  // The built instances' locations by footprint name as it reaches "PCB:CreateComponent"
  // (trimmed), each name's in the board's order.
  std::unordered_map<std::string, std::deque<gorvath::InstanceInfo>> sources_;
  std::string footprint_;  // the one being built: its name as the process got it
  std::map<uint32_t, std::vector<OriginShift>> shifts_;
};

}  // namespace qvhost
