/*
 * Finds the avatar in a bracket slot and lights the lines around it. The manager climbs from an
 * avatar to its holder, picks lines by markers in their object names, and calls the virtual
 * SetHighlight, so plain lines change colour while overlay lines show an extra image.
 */
#include "tournaments/tree/tree_bracket.h"

#include <exception>
#include <string>

#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "ui/avatars/base_avatar_view.h"

namespace Quenfold {

BaseAvatarView* TreeAvatarSlotHandler::GetAvatarView() const {
  platform::SceneObject* slot = GetSceneObject();
  return slot ? slot->GetComponentInChildren<BaseAvatarView>() : nullptr;
}

// An avatar view may sit in the slot before it has a model; this tells the two cases apart.
bool TreeAvatarSlotHandler::HasAvatarAndHasPlayerAttached() const {
  BaseAvatarView* avatar = GetAvatarView();
  return avatar != nullptr && avatar->GetModel() != nullptr;
}

platform::Image* TreeBracketViewModel::Target() { return GetSceneObject()->GetComponent<platform::Image>(); }

void TreeBracketViewModel::SetHighlight(bool newValue) {
  highlighted_ = newValue;
  platform::Image* image = Target();
  if (image == nullptr) return;
  image->SetColor(newValue ? (isVertical ? highlightVerticalImage : highlightImage) : defaultImage);
}

platform::Image* TreeBracketViewModelWithOverlay::Overlay() {
  // Looked up on first use and then kept; an image set beforehand wins over the first child.
  if (highlight == nullptr) {
    platform::SceneObject* object = GetSceneObject();
    if (object->ChildCount() > 0) highlight = object->Child(0)->GetComponent<platform::Image>();
  }
  return highlight;
}

void TreeBracketViewModelWithOverlay::Start() {
  // Applies the stored state instead of just hiding, so a line lit before Start stays lit.
  if (platform::Image* overlay = Overlay()) overlay->GetSceneObject()->SetActive(highlighted_);
}

void TreeBracketViewModelWithOverlay::SetHighlight(bool newValue) {
  highlighted_ = newValue;
  platform::Image* overlay = Overlay();
  if (overlay == nullptr) return;
  overlay->GetSceneObject()->SetActive(newValue);
  if (newValue) overlay->SetColor(isVertical ? highlightVerticalImage : highlightImage);
}

void TreeBracketManager::Hightlight(BaseAvatarView* avatarView, bool outBrackets) {
  try {
    if (avatarView == nullptr) return;
    platform::SceneObject* slot = avatarView->GetSceneObject()->Parent();
    platform::SceneObject* holder = slot ? slot->Parent() : nullptr;
    if (holder == nullptr) return;
    for (TreeBracketViewModel* line : holder->GetComponentsInChildren<TreeBracketViewModel>(true)) {
      const std::string& name = line->GetSceneObject()->Name();
      // With outBrackets, "a_out" and "a_vertical" are lit and "a_in" is not; without it, only
      // "a_in" is. A name with none of the markers is lit both ways.
      const bool lit = outBrackets ? name.find(kIn) == std::string::npos
                                   : name.find(kOut) == std::string::npos && name.find(kVertical) == std::string::npos;
      // Lines are only ever lit here; those passed over keep their state.
      if (lit) line->SetHighlight(true);
    }
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

}  // namespace Quenfold
