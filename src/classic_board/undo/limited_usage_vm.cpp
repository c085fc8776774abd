/*
 * Ties labels and controls to a use count that other owners may share. Attaching puts two marked
 * listeners on the model: one rewrites the labels at each quantity change, the other can switch
 * the controls off at depletion. They hold a bare pointer to the view, so detaching, which the
 * destructor also does, must take them out of a model that may live longer.
 */
#include "classic_board/undo/limited_usage_vm.h"

#include <algorithm>
#include <string>

#include "classic_board/undo/limited_usage_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

// The view's listener on a model, found again by its owner when the view lets the model go.
struct ViewListener {
  LimitedUsageVM* view;
  void (*call)(LimitedUsageVM&);
  void operator()() const { call(*view); }
};

void RemoveListenersOf(std::vector<LimitedUsageModel::Listener>& listeners, const LimitedUsageVM* view) {
  std::erase_if(listeners, [view](const LimitedUsageModel::Listener& listener) {
    // Gives null for a callable of another type, so foreign listeners stay, and so do those of
    // other views on the same model.
    const auto* own = listener.target<ViewListener>();
    return own != nullptr && own->view == view;
  });
}

}  // namespace

LimitedUsageVM::~LimitedUsageVM() { DetachModel(); }

void LimitedUsageVM::Start() {
  QFBehaviour::Start();
  if (autoCreateModel) AttachModel(std::make_shared<LimitedUsageModel>(defaultQuantity, ID));
}

void LimitedUsageVM::AttachModel(std::shared_ptr<LimitedUsageModel> newModel) {
  // The old model must let go first, or it would keep calling this view. Attaching null therefore
  // only detaches, and the labels keep their last text.
  DetachModel();
  model = std::move(newModel);
  if (!model) return;
  model->AtQuantityUpdate.push_back(ViewListener{this, [](LimitedUsageVM& view) { view.UpdateTexts(); }});
  model->AtDepletion.push_back(ViewListener{this, [](LimitedUsageVM& view) { view.AtDepletion(); }});
  UpdateTexts();
}

void LimitedUsageVM::DetachModel() {
  if (!model) return;
  RemoveListenersOf(model->AtQuantityUpdate, this);
  RemoveListenersOf(model->AtDepletion, this);
  model.reset();
}

void LimitedUsageVM::UpdateTexts() {
  if (!model) return;
  const std::string left = std::to_string(model->quantityLeft);
  for (const auto& text : textsToUpdateQuantity) {
    if (platform::Text* label = text.Get()) label->SetText(left);
  }
}

void LimitedUsageVM::AtDepletion() {
  if (!disableSelectablesAtDepletion) return;
  for (platform::Selectable* selectable : GetSceneObject()->GetComponentsInChildren<platform::Selectable>(true)) {
    Log("select found");
    selectable->SetInteractable(false);
  }
}

}  // namespace Quenfold
