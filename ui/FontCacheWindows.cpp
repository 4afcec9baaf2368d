// The system fonts made for the layer's fonts, on Windows.
#include <tuple>

#include "ui/Forms.h"

// After the ui headers: <windows.h> defines some of their names as macros.
#include <windows.h>

// These need windows.h first.
#include "ui/FontCacheWindows.h"

namespace qv::ui::windows {

HFONT FontCache::Font(const TFont& font) {
  auto key = std::make_tuple(font.Name, font.Height, font.Bold, font.Italic);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  LOGFONTA log{};
  log.lfHeight = font.Height;
  log.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = font.Italic ? TRUE : FALSE;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfQuality = DEFAULT_QUALITY;
  font.Name.copy(log.lfFaceName, sizeof log.lfFaceName - 1);
  HFONT handle = CreateFontIndirectA(&log);
  if (handle == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return fonts_.emplace(key, FontHandle(handle)).first->second.get();
}
const TFont& FontOf(TControl* control) {
  static const TFont standard;
  if (control == nullptr) return standard;
  if (TCustomForm* form = GetParentForm(*control)) return form->Font();
  return control->Font();
}

}  // namespace qv::ui::windows
