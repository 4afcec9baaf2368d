#pragma once
// The system's fonts for the layer's fonts, made once each and kept while the back end lives, and
// the font each control is drawn with. Include after <windows.h>.
#include <map>
#include <string>
#include <tuple>

#include "ui/Controls.h"
#include "ui/GdiWindows.h"
#include "ui/Graphics.h"

namespace qv::ui::windows {

class FontCache {
 public:
  // The system's font for `font`; the system's default GUI font when it cannot make one.
  HFONT Font(const TFont& font);

 private:
  std::map<std::tuple<std::string, int, bool, bool>, FontHandle> fonts_;
};

// The font a control is drawn with: its form's, as controls follow their form's font.
const TFont& FontOf(TControl* control);

}  // namespace qv::ui::windows
