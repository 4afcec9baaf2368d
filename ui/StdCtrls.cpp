// Standard controls.
#include "ui/StdCtrls.h"

#include "ui/Forms.h"

namespace qv::ui {

// Each class record is built on first call and then kept; the second argument links it to its
// parent's record.
const TClass& TLabel::StaticClass() {
  static const TClass c("TLabel", &TControl::StaticClass());
  return c;
}
const TClass& TButton::StaticClass() {
  static const TClass c("TButton", &TWinControl::StaticClass());
  return c;
}
const TClass& TImage::StaticClass() {
  static const TClass c("TImage", &TControl::StaticClass());
  return c;
}
const TClass& TPanel::StaticClass() {
  static const TClass c("TPanel", &TWinControl::StaticClass());
  return c;
}
const TClass& TCheckBox::StaticClass() {
  static const TClass c("TCheckBox", &TWinControl::StaticClass());
  return c;
}
const TClass& TGroupBox::StaticClass() {
  static const TClass c("TGroupBox", &TWinControl::StaticClass());
  return c;
}
const TClass& TEdit::StaticClass() {
  static const TClass c("TEdit", &TWinControl::StaticClass());
  return c;
}

// "&&" becomes one "&", and any other "&", a trailing one included, is dropped: "Sa&ve && E&xit"
// gives "Save & Exit".
std::string StripAccelerators(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

// The base click runs first; only a nonzero modal result is passed to the parent form, so a button
// with mrNone, or one with no parent form, just clicks.
void TButton::Click() {
  TControl::Click();
  if (modalResult_ != 0)
    if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(modalResult_);
}

}  // namespace qv::ui
