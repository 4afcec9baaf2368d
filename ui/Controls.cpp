// Controls and windowed controls.
#include "ui/Controls.h"

#include <algorithm>

#include "ui/Forms.h"

namespace qv::ui {

const TClass& TControl::StaticClass() {
  static const TClass c("TControl", &TComponent::StaticClass());
  return c;
}

const TClass& TWinControl::StaticClass() {
  static const TClass c("TWinControl", &TControl::StaticClass());
  return c;
}

// The control leaves its parent's list as it is destroyed, so the parent holds no pointer to it
// afterwards.
TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(*this);
}

// The parent side sets the link: InsertControl, through its hook, records the new parent, and
// RemoveControl clears it. Passing null only detaches.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(*this);
  if (parent != nullptr) parent->InsertControl(*this);
}

// Width and height become right and bottom, so (10, 20, 100, 50) gives {10, 20, 110, 70}. An
// unchanged rectangle skips BoundsChanged.
void TControl::SetBounds(int left, int top, int width, int height) {
  TRect r{left, top, left + width, top + height};
  if (r == bounds_) return;
  bounds_ = r;
  BoundsChanged();
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

TWinControl::~TWinControl() {
  // Children outlive their parent only when another component owns them; they lose their parent.
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
  DestroyHandle();
}

// The hook point starts at DefaultInsertControl. Replacing it changes how every InsertControl call
// links a child, SetParent's calls included.
HookPoint<void(TWinControl&, TControl&)>& InsertControlHook() {
  static HookPoint<void(TWinControl&, TControl&)> point(&TWinControl::DefaultInsertControl);
  return point;
}

void TWinControl::InsertControl(TControl& control) {
  InsertControlHook()(*this, control);
}

void TWinControl::DefaultInsertControl(TWinControl& parent, TControl& control) {
  // Inserting a control that is already here does nothing, so it is never listed twice and
  // ControlChange does not run again.
  if (control.parent_ == &parent) return;
  if (control.parent_ != nullptr) control.parent_->RemoveControl(control);
  parent.controls_.push_back(&control);
  control.parent_ = &parent;
  parent.ControlChange(control, true);
}

void TWinControl::RemoveControl(TControl& control) {
  auto it = std::find(controls_.begin(), controls_.end(), &control);
  if (it == controls_.end()) return;
  // ControlChange runs while the control is still listed and still points to this parent.
  ControlChange(control, false);
  controls_.erase(std::find(controls_.begin(), controls_.end(), &control));
  control.parent_ = nullptr;
}

void TWinControl::ControlChange(TControl&, bool) {}

void TWinControl::CreateParamsFor(CreateParams& params) {
  params.Caption = Caption();
  params.Bounds = bounds_;
  params.Child = Parent() != nullptr;
  params.Parent = Parent() != nullptr ? Parent()->Handle() : nullptr;
}

// The window is made on first request. For a child, CreateParamsFor asks the parent for its
// Handle, so the parent's window is made before the child's.
WindowHandle TWinControl::Handle() {
  if (handle_ == nullptr) {
    CreateParams params;
    CreateParamsFor(params);
    handle_ = CurrentBackend().NewWindow(this, params);
  }
  return handle_;
}

// handle_ is cleared before the back end is called, so code reached from DestroyWindow sees no
// handle, and a repeated call returns at once.
void TWinControl::DestroyHandle() {
  if (handle_ == nullptr) return;
  WindowHandle h = handle_;
  handle_ = nullptr;
  CurrentBackend().DestroyWindow(h);
}

// Only a control that already has a window gets a new one, built from its current parameters.
void TWinControl::RecreateWnd() {
  if (handle_ == nullptr) return;
  DestroyHandle();
  ++recreateCount_;
  Handle();
}

// Records bounds that the window itself reports without calling BoundsChanged, so no SetWindowPos
// goes back to the window.
void TWinControl::WindowMoved(const TRect& bounds) {
  bounds_ = bounds;
}

void TWinControl::BoundsChanged() {
  if (handle_ != nullptr) CurrentBackend().SetWindowPos(handle_, bounds_);
}

// Walks up to the topmost parent and returns null when that control is not a form.
TCustomForm* GetParentForm(TControl& control) {
  TControl* c = &control;
  while (c->Parent() != nullptr) c = c->Parent();
  return dynamic_cast<TCustomForm*>(c);
}

TWinControl* FindControl(WindowHandle window) {
  return window != nullptr ? CurrentBackend().FindControl(window) : nullptr;
}

}  // namespace qv::ui
