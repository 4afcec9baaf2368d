// The module's message boxes, laid out from the system's message font.
#include "runtime/EDAClientMessageBox.h"

#include <algorithm>
#include <array>

#include "runtime/ClientProcs.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace qv {

using namespace ui;

const TClass& TEDAClientMessageForm::StaticClass() {
  // Built once, on the first call, and registered under its name with TForm's class as parent.
  static const TClass c("TEDAClientMessageForm", &TForm::StaticClass());
  return c;
}

TEDAClientMessageForm::TEDAClientMessageForm() {
  // When the backend offers no message font, the form keeps its default font.
  if (std::optional<TFont> font = CurrentBackend().MessageFont()) Font() = *font;
}

void TEDAClientMessageForm::CreateParamsFor(CreateParams& params) {
  TForm::CreateParamsFor(params);
  // Makes the host's dialog-owner window the parent; with no current client this is null.
  params.Parent = GetClientWindow();
}

void TEDAClientMessageForm::HelpButtonClick() {
  Application().HelpContext(HelpContext(), HelpFile());
}

// Maps a dialog kind to a system icon; mtCustom gives 0, which CreateMessageForm reads as no icon,
// leaving out both the image and its width.
int IconForKind(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning:
      return idiExclamation;
    case TMsgDlgType::mtError:
      return idiHand;
    case TMsgDlgType::mtInformation:
      return idiAsterisk;
    case TMsgDlgType::mtConfirmation:
      return idiQuestion;
    case TMsgDlgType::mtCustom:
      break;
  }
  return 0;
}

namespace {

struct ButtonKind {
  const char* Name;
  const char* Caption;
  int Result;
};
// Entry n belongs to bit n of TMsgDlgButtons, so this order fixes both which flag makes which
// button and the left-to-right order of the row; Help carries no modal result and gets a click
// handler instead.
constexpr std::array<ButtonKind, 11> buttonKinds{{{"Yes", "&Yes", mrYes},
                                                  {"No", "&No", mrNo},
                                                  {"OK", "OK", mrOk},
                                                  {"Cancel", "Cancel", mrCancel},
                                                  {"Abort", "&Abort", mrAbort},
                                                  {"Retry", "&Retry", mrRetry},
                                                  {"Ignore", "&Ignore", mrIgnore},
                                                  {"All", "All", mrAll},
                                                  {"NoToAll", "NoToAll", mrNoToAll},
                                                  {"YesToAll", "YesToAll", mrYesToAll},
                                                  {"Help", "&Help", mrNone}}};
// Index of the Help entry in buttonKinds.
constexpr int helpBit = 10;

// The average character width (truncated) and height of the canvas's font.
TSize AverageCharSize(const TCanvas& canvas) {
  TSize s = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Divides by the 52 letters measured, truncating: a width of 416 gives 8.
  return {s.Width / 52, s.Height};
}

}  // namespace

std::unique_ptr<TEDAClientMessageForm> CreateMessageForm(std::string_view text, TMsgDlgType kind,
                                                         TMsgDlgButtons buttons) {
  auto form = New<TEDAClientMessageForm>();
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->SetPosition(TPosition::poDesigned);
  form->Canvas().Font = form->Font();

  TSize dialogUnits = AverageCharSize(form->Canvas());
  const int w = dialogUnits.Width, h = dialogUnits.Height;
  // Dialog units: a horizontal unit is a quarter of the average width and a vertical one an eighth
  // of the height; with w=8 and h=16 the margins are 16 and 16, the spacings 20 and 20, and a
  // button is 100 by 28.
  const int horzMargin = MulDiv(8, w, 4);
  const int vertMargin = MulDiv(8, h, 8);
  const int horzSpacing = MulDiv(10, w, 4);
  const int vertSpacing = MulDiv(10, h, 8);
  const int buttonWidth = MulDiv(50, w, 4);
  const int buttonHeight = MulDiv(14, h, 8);
  const int buttonSpacing = MulDiv(4, w, 4);

  // The text is wrapped to at most half the screen width, and the Right and Bottom of the measured
  // rectangle serve as its width and height.
  TRect textRect = form->Canvas().CalcTextRect({0, 0, Screen().Width() / 2, 0}, text,
                                               {.WordBreak = true, .ExpandTabs = true});
  const int textWidth = textRect.Right;
  const int textHeight = textRect.Bottom;

  const int icon = IconForKind(kind);
  int areaWidth = textWidth;
  int areaHeight = textHeight;
  if (icon != 0) {
    // A 32-pixel icon and a spacing stand left of the text, and the area is made at least as tall
    // as the icon.
    areaWidth += 32 + horzSpacing;
    areaHeight = std::max(areaHeight, 32);
  }

  int count = 0;
  for (std::size_t bit = 0; bit < buttonKinds.size(); ++bit)
    if (buttons & (1u << bit)) ++count;
  // With w=8 and three buttons: 3*100 + 2*8 = 316; no buttons give 0 rather than a negative width.
  const int rowWidth = count == 0 ? 0 : buttonWidth * count + buttonSpacing * (count - 1);

  // The client area fits the wider of the text area and the button row, with a margin on each
  // side, and stacks the area, one spacing and a button row vertically.
  form->SetClientWidth(std::max(areaWidth, rowWidth) + horzMargin * 2);
  form->SetClientHeight(areaHeight + buttonHeight + vertSpacing + vertMargin * 2);
  // Centred on the whole screen; ShowMessageFormAt can move it afterwards.
  form->SetLeft(Screen().Width() / 2 - form->Width() / 2);
  form->SetTop(Screen().Height() / 2 - form->Height() / 2);
  form->SetCaption(Application().Title);

  if (icon != 0) {
    auto& image = Create<TImage>(*form);
    image.SetName("Image");
    image.SetParent(form.get());
    image.SetIcon(icon);
    image.SetBounds(horzMargin, vertMargin, 32, 32);
  }
  auto& message = Create<TLabel>(*form);
  message.SetName("Message");
  message.SetParent(form.get());
  message.SetWordWrap(true);
  message.SetCaption(std::string(text));
  // The left edge is the margin plus the icon's share (areaWidth - textWidth), which is 0 when
  // there is no icon.
  message.SetBounds(areaWidth - textWidth + horzMargin, vertMargin, textWidth, textHeight);

  // Default role goes to OK, else Yes, else Retry; cancel role to Cancel, else No, else OK; when
  // the chosen flag is not among the buttons, no button matches and none takes that role.
  const TMsgDlgButtons defaultButton = (buttons & mbOK)    ? mbOK
                                       : (buttons & mbYes) ? mbYes
                                                           : mbRetry;
  const TMsgDlgButtons cancelButton = (buttons & mbCancel) ? mbCancel
                                      : (buttons & mbNo)   ? mbNo
                                                           : mbOK;
  // The row is centred in the client area and filled left to right in bit order.
  int x = (form->ClientWidth() - rowWidth) / 2;
  for (std::size_t bit = 0; bit < buttonKinds.size(); ++bit) {
    const TMsgDlgButtons flag = static_cast<TMsgDlgButtons>(1u << bit);
    if (!(buttons & flag)) continue;
    auto& button = Create<TButton>(*form);
    button.SetName(buttonKinds[bit].Name);
    button.SetCaption(buttonKinds[bit].Caption);
    button.SetModalResult(buttonKinds[bit].Result);
    button.SetDefault(flag == defaultButton);
    button.SetCancel(flag == cancelButton);
    if (bit == helpBit) {
      TEDAClientMessageForm* owner = form.get();
      // A Help click opens the form's help context in its help file through HelpButtonClick.
      button.OnClick = [owner](TControl&) { owner->HelpButtonClick(); };
    }
    button.SetParent(form.get());
    // Buttons sit below the text area, one vertical spacing further down.
    button.SetBounds(x, areaHeight + vertMargin + vertSpacing, buttonWidth, buttonHeight);
    x += buttonWidth + buttonSpacing;
  }
  return form;
}

void CentreOnActiveMonitor(TCustomForm& form) {
  Backend& backend = CurrentBackend();
  MonitorHandle handle = backend.MonitorFromWindow(backend.ActiveWindow());
  std::optional<TMonitor> monitor = Screen().FindMonitor(handle);
  // With no monitor found for the active window, the screen-centred position from
  // CreateMessageForm stays.
  if (!monitor) return;
  TPoint p = CentreIn(monitor->BoundsRect, form.Width(), form.Height());
  form.SetBounds(p.X, p.Y, form.Width(), form.Height());
}

int ShowMessageFormAt(std::string_view text, std::string_view title, TMsgDlgType kind,
                      TMsgDlgButtons buttons, int helpContext, int x, int y,
                      std::string_view helpFile) {
  std::unique_ptr<TEDAClientMessageForm> form = CreateMessageForm(text, kind, buttons);
  form->SetHelpContext(helpContext);
  form->SetHelpFile(std::string(helpFile));
  // A negative coordinate keeps that axis centred on the screen; only when both are negative is
  // the form moved to the active window's monitor, so x=100, y=-1 sets just the left edge.
  if (x >= 0) form->SetLeft(x);
  if (y >= 0) form->SetTop(y);
  if (x < 0 && y < 0) CentreOnActiveMonitor(*form);
  // Replaces the application title that CreateMessageForm set as the caption.
  form->SetCaption(std::string(title));
  return form->ShowModal();
}

int ShowMessageBox(std::string_view text, std::string_view title, TMsgDlgType kind,
                   TMsgDlgButtons buttons) {
  std::string shown;
  shown.reserve(text.size());
  // Each & is doubled so the label shows it as written rather than as an accelerator marker: "A&B"
  // becomes "A&&B".
  for (char c : text) {
    shown += c;
    if (c == '&') shown += '&';
  }
  // Both coordinates -1 select centring on the active window's monitor.
  return ShowMessageFormAt(shown, title, kind, buttons, -1, -1, -1, {});
}

void ShowError(std::string_view text) {
  ShowMessageBox(text, "Vantrope Error", TMsgDlgType::mtError, mbOK);
}

void ShowInformation(std::string_view text) {
  ShowMessageBox(text, "Vantrope Information", TMsgDlgType::mtInformation, mbOK);
}

}  // namespace qv
