/*
 * Builds the slot and the frame as trees of scene objects and registers the two builder functions
 * in a bundle. The frame is the counterpart of ModalViewModel: its children carry that class's
 * name constants, and the view looks them up by these names in Init. The parts that depend on a
 * modal's options, the full-screen overlay and the close button, are built inactive and switched
 * on later by the view.
 */
#include "navigation/core/modal_templates.h"

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_close_button.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_overlay.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_manager.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Stretched;
using Modals::AnimationOptions;

constexpr platform::Color kOverlayColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr platform::Color kCloseButtonColor = platform::Color::FromBytes(60, 40, 30);
constexpr platform::Vector2 kCloseButtonSize{110.0f, 110.0f};
// The button's anchors and pivot are all (1, 1), so this moves its corner 36 units inwards on each
// axis; with a size of 110 the button covers 36 to 146 units from the two edges.
constexpr platform::Vector2 kCloseButtonInset{-36.0f, -36.0f};

// A paused tween of the content holder, configured by the modal view and started by id.
platform::TweenAnimation* HolderTween(SceneObject* holder, std::string id, platform::TweenAnimation::Kind kind) {
  auto* tween = holder->AddComponent<platform::TweenAnimation>();
  tween->id = std::move(id);
  tween->kind = kind;
  tween->autoGenerate = false;
  tween->autoPlay = false;
  tween->autoKill = false;
  return tween;
}

// Four ids with two suffixes give eight tweens, such as ModalGrowOrShrink_IN and
// ModalGrowOrShrink_OUT. The left-right and top-bottom tweens are both LocalMove, so only the id
// tells them apart.
void AddHolderTweens(SceneObject* holder) {
  platform::Handle<platform::CanvasGroup> group(holder->AddComponent<platform::CanvasGroup>());
  for (const char* direction : {"_IN", "_OUT"}) {
    auto* fade = HolderTween(holder, std::string(AnimationOptions::AnimationTypeID::FadeInOrOut) + direction,
                             platform::TweenAnimation::Kind::Float);
    // The accessors hold a handle, not a pointer: once the group is gone, reading gives 1 and
    // writing does nothing.
    fade->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                           [group](float alpha) {
                             if (platform::CanvasGroup* live = group.Get()) live->SetAlpha(alpha);
                           });
    HolderTween(holder, std::string(AnimationOptions::AnimationTypeID::LeftOrRight) + direction,
                platform::TweenAnimation::Kind::LocalMove);
    HolderTween(holder, std::string(AnimationOptions::AnimationTypeID::TopOrBottom) + direction,
                platform::TweenAnimation::Kind::LocalMove);
    HolderTween(holder, std::string(AnimationOptions::AnimationTypeID::GrowOrShrink) + direction,
                platform::TweenAnimation::Kind::Scale);
  }
}

SceneObject* BuildSlot(SceneObject* parent) {
  SceneObject* slotObject = Stretched(SlotManager::kModalSlotTemplate, parent);
  slotObject->AddComponent<Slot>()->labels = std::vector<std::string>{SlotManager::kModalSlotTemplate};
  return slotObject;
}

SceneObject* BuildFrame(SceneObject* parent) {
  SceneObject* frame = Stretched("ModalBase", parent);
  frame->AddComponent<Modals::ModalViewModel>();

  SceneObject* overlay = Stretched(Modals::ModalViewModel::kOverlayName, frame);
  // Must sit inside the overlay object, where DrawOverlay looks for it and throws if a full-screen
  // overlay is wanted and this child is missing.
  SceneObject* fullscreen = Stretched(Modals::ModalViewModel::kFullscreenName, overlay);
  // DrawOverlay overwrites this colour with the modal's own overlayColor.
  fullscreen->AddComponent<platform::Image>()->SetColor(kOverlayColor);
  fullscreen->AddComponent<Modals::ModalOverlay>();
  fullscreen->SetActive(false);

  Stretched(Modals::ModalViewModel::kBackgroundName, frame);
  AddHolderTweens(Stretched(Modals::ModalViewModel::kContentName, frame));

  SceneObject* close = platform::CreateUiObject(Modals::ModalViewModel::kCloseButtonName, frame);
  auto* rect = platform::RectTransform::Of(close);
  rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({1.0f, 1.0f});
  rect->SetSizeDelta(kCloseButtonSize);
  rect->SetAnchoredPosition(kCloseButtonInset);
  close->AddComponent<platform::Image>()->SetColor(kCloseButtonColor);
  close->AddComponent<Modals::ModalCloseButton>();
  SceneObject* cross = Stretched("Label", close);
  auto* label = cross->AddComponent<platform::Text>();
  label->SetText("X");
  label->SetFontSize(64);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  // Keeps the label out of hit tests, so a press reaches the button's image behind it.
  label->SetRaycastTarget(false);
  close->SetActive(false);
  return frame;
}

// In the build's bundle from start-up.
[[maybe_unused]] const bool modalTemplatesRegistered = [] {
  ModalTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void ModalTemplates::Register(RuntimeFeatureBundle& bundle) {
  // Only the functions are handed over; no scene object is built here.
  bundle.AddTemplate(SlotManager::kModalFeature, kSkin, SlotManager::kModalSlotTemplate, BuildSlot);
  bundle.AddTemplate(SlotManager::kModalFeature, kSkin, SlotManager::kModalFrameTemplate, BuildFrame);
}

}  // namespace Quenfold
