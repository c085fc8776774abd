/*
 * Builds the two title labels in code and registers them under the slug and names the attacher
 * asks for. Both share a plate with a glow and a button, and differ in their view component and
 * text lines. The registration runs during static initialisation, and the builders are handed over
 * as functions to be called later.
 */
#include <string>
#include <vector>

#include "events/labels/dashboard_event_label.h"
#include "events/labels/dashboard_event_label_attacher.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
// Also the size of the plate itself, so the visible face fills the whole label.
constexpr platform::Vector2 kTitleLabelSize{420.0f, 90.0f};

// A plate under a glow that the pulse lights, pressed as a whole.
SceneObject* BuildTitlePlate(SceneObject* parent, const char* name, platform::Color plate,
                             platform::Image** glowOut) {
  SceneObject* label = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(label)->SetSizeDelta(kTitleLabelSize);
  // Names the same slot as the one BuildHolder creates; the two must agree for the label to be
  // placed there.
  label->AddComponent<Insertable>(std::vector<std::string>{DashboardEventLabelAttacher::kDefaultSlot});
  auto* glow = platform::Stretched("Glow", label)->AddComponent<platform::Image>();
  // Alpha starts at 0: the glow is unseen until DoLabelAnimation raises it.
  glow->SetColor(platform::Color{1.0f, 0.93f, 0.6f, 0.0f});
  // The glow reaches beyond the plate but must not catch presses meant for the button.
  glow->SetRaycastTarget(false);
  // Stretched over the label and pushed out by 12 on each side, the glow measures 444 by 114
  // around a 420 by 90 plate.
  platform::RectTransform::Of(glow->GetSceneObject())->SetOffsetMin({-12.0f, -12.0f});
  platform::RectTransform::Of(glow->GetSceneObject())->SetOffsetMax({12.0f, 12.0f});
  SceneObject* face = ScreenArt::Framed("Plate", label, kTitleLabelSize, ScreenArt::kGold, plate, {}, 5.0f);
  face->AddComponent<platform::Button>();
  *glowOut = glow;
  return label;
}

// Looks up "Plate" by the name BuildTitlePlate gives it and uses the result unchecked, so the two
// must change together. The handle makes a press on a destroyed view do nothing; whether a press
// counts is left to canClick in OnClick.
template <class Label>
void BindTitlePress(SceneObject* label, Label* view) {
  auto* button = label->Find("Plate")->GetComponent<platform::Button>();
  button->OnClick().AddListener([self = platform::Handle<Label>(view)] {
    if (Label* pressed = self.Get()) pressed->OnClick();
  });
}

SceneObject* BuildDefaultTitleLabel(SceneObject* parent) {
  platform::Image* glow = nullptr;
  SceneObject* label = BuildTitlePlate(parent, DashboardEventLabelAttacher::kDefaultLabel, ScreenArt::kFelt, &glow);
  auto* view = label->AddComponent<DashboardEventLabel>();
  view->glow = glow;
  view->text = ScreenArt::Label("Text", label->Find("Plate"), "", 36, ScreenArt::kCream, true);
  BindTitlePress(label, view);
  return label;
}

// Fills progressText and timerText but leaves the base class's `text` unset, which works because
// the challenge label overrides SetText and doesn't call the base one.
SceneObject* BuildChallengeTitleLabel(SceneObject* parent) {
  platform::Image* glow = nullptr;
  SceneObject* label = BuildTitlePlate(parent, DashboardEventLabelAttacher::kChallengeLabel, ScreenArt::kStop, &glow);
  SceneObject* plate = label->Find("Plate");
  auto* view = label->AddComponent<DashboardEventChallengeLabel>();
  view->glow = glow;
  // The progress toward the goal above, the time left below it.
  SceneObject* progress = platform::Anchored("Progress", plate, {0.5f, 1.0f}, {400.0f, 46.0f}, {0.0f, -26.0f});
  view->progressText = ScreenArt::Label("ProgressText", progress, "", 32, ScreenArt::kCream, true);
  SceneObject* timer = platform::Anchored("Timer", plate, {0.5f, 0.0f}, {400.0f, 36.0f}, {0.0f, 22.0f});
  view->timerText = ScreenArt::Label("TimerText", timer, "", 24, ScreenArt::kGold);
  BindTitlePress(label, view);
  return label;
}

// The constant exists for the side effect of its initialiser; its value is not read, hence the
// attribute. A new label kind needs its own AddTemplate call here and a matching name in the
// attacher.
[[maybe_unused]] const bool dashboardEventLabelsRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  bundle.AddTemplate(DashboardEventLabelAttacher::kFeatureSlug, "default", DashboardEventLabelAttacher::kDefaultLabel,
                     BuildDefaultTitleLabel);
  bundle.AddTemplate(DashboardEventLabelAttacher::kFeatureSlug, "default", DashboardEventLabelAttacher::kChallengeLabel,
                     BuildChallengeTitleLabel);
  return true;
}();

}  // namespace

}  // namespace Quenfold::DashboardEvents
