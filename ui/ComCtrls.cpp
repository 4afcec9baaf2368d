// Page controls and their tab sheets.
#include "ui/ComCtrls.h"

namespace qv::ui {

const TClass& TTabSheet::StaticClass() {
  static const TClass c("TTabSheet", &TWinControl::StaticClass());
  return c;
}
const TClass& TPageControl::StaticClass() {
  static const TClass c("TPageControl", &TWinControl::StaticClass());
  return c;
}

// Only tab sheets count here. The first sheet inserted while no page is active becomes the active
// page, and removing the active sheet leaves no active page; no other sheet is picked.
void TPageControl::ControlChange(TControl& control, bool inserting) {
  auto* page = dynamic_cast<TTabSheet*>(&control);
  if (page == nullptr) return;
  if (inserting && activePage_ == nullptr) activePage_ = page;
  if (!inserting && activePage_ == page) activePage_ = nullptr;
}

}  // namespace qv::ui
