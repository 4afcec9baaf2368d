// Components: names, owners and the components they own.
#include "ui/Classes.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Text.h"

namespace qv::ui {

const TClass& TComponent::StaticClass() {
  static const TClass c("TComponent", nullptr);
  return c;
}

TComponent::TComponent() = default;

// Owned components are deleted before this component leaves its own owner, so the owner is told of
// the removal only after everything this component owns is gone.
TComponent::~TComponent() {
  // Owned components go last-created first, as each may refer to those made before it.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    delete last;  // its destructor removes it from this list
  }
  // The owner's list drops this component before the owner hears opRemove, so Notification already
  // sees a list without it.
  if (owner_ != nullptr) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    owner_->Notification(*this, TOperation::opRemove);
  }
}

// Names match ignoring case, and the first inserted component wins among duplicates. An empty name
// never matches, even a component whose own name is empty.
TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (platform::CompareTextIgnoreCase(c->Name(), name) == 0) return c;
  return nullptr;
}

// Ownership moves from the unique_ptr into the raw list, and the owner's destructor deletes the
// component later. A null argument does nothing. A component that already has an owner throws
// before release, so the unique_ptr still holds it.
void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  if (!component) return;
  if (component->owner_ != nullptr)
    throw std::logic_error("component " + component->Name() + " already has an owner");
  TComponent* c = component.release();
  c->owner_ = this;
  components_.push_back(c);
  Notification(*c, TOperation::opInsert);
}

// Hands ownership back to the caller. A component that is not in this list gives null and is left
// untouched. The owner is notified only after the link is cut.
std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
  auto it = std::find(components_.begin(), components_.end(), &component);
  if (it == components_.end()) return nullptr;
  components_.erase(it);
  component.owner_ = nullptr;
  Notification(component, TOperation::opRemove);
  return std::unique_ptr<TComponent>(&component);
}

void TComponent::Notification(TComponent&, TOperation) {}

// Properties are kept in the order they were published. Lookups ignore case and take the first
// match, so a later property with the same name is never reached.
void TComponent::PublishProperty(std::string name, std::function<TComponent*()> get,
                                 std::function<void(TComponent*)> set) {
  published_.push_back({std::move(name), std::move(get), std::move(set)});
}

bool TComponent::HasPublishedProperty(std::string_view property) const {
  return std::any_of(published_.begin(), published_.end(), [&](const PublishedProperty& p) {
    return platform::CompareTextIgnoreCase(p.Name, property) == 0;
  });
}

// Returns false when no property has the name; otherwise only the first match's setter runs.
bool TComponent::SetPublishedProperty(std::string_view property, TComponent* value) {
  for (auto& p : published_)
    if (platform::CompareTextIgnoreCase(p.Name, property) == 0) {
      p.Set(value);
      return true;
    }
  return false;
}

// Returns null both for a missing property and for a getter that returns null;
// HasPublishedProperty tells the two apart.
TComponent* TComponent::GetPublishedProperty(std::string_view property) const {
  for (auto& p : published_)
    if (platform::CompareTextIgnoreCase(p.Name, property) == 0) return p.Get();
  return nullptr;
}

}  // namespace qv::ui
