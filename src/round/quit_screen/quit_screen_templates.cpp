/*
 * Builds the scene objects of the quit confirmation and registers the builder with the build's
 * feature bundle during static initialization. The builder puts the modal behaviour and the view
 * model on one content object, then adds two question labels, two buttons and the frame's two
 * animations. Children are named with the view model's constants, because the view model later
 * finds them by those names. The end of the fade-out calls back into the view model, which then
 * decides how the modal closes.
 */
#include <string>

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/quit_screen_node.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/quit_screen/quit_screen_modal.h"
#include "round/quit_screen/quit_screen_view_model.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

constexpr float kPanelHeight = 640.0f;
constexpr float kStepSeconds = 0.2f;

// The question between the title ribbon and the buttons; the view model shows one of the two.
platform::Text* Question(const char* name, SceneObject* parent, const std::string& text) {
  // The offsets inset the label from its anchors: 50 on the left and right, 210 from below to
  // leave room for the buttons, 155 from above for the title.
  platform::Text* label = ScreenArt::Label(name, parent, text, 44, ScreenArt::kInk);
  label->SetLineSpacing(1.2f);
  auto* rect = platform::RectTransform::Of(label->GetSceneObject());
  rect->SetOffsetMin({50.0f, 210.0f});
  rect->SetOffsetMax({-50.0f, -155.0f});
  return label;
}

// The panel pops in, and fades out before the modal goes; the end of the fade tells the view
// model.
void AddAnimations(SceneObject* frame, QuitScreenViewModel* model) {
  auto* pop = frame->AddComponent<platform::TweenAnimation>();
  pop->id = QuitScreenViewModel::kInAnimation;
  pop->kind = platform::TweenAnimation::Kind::Scale;
  pop->endFloat = 0.85f;
  // With isFrom the end value is where the tween begins: the frame grows from 0.85 to its own
  // scale, and OutBack overshoots it a little before settling.
  pop->isFrom = true;
  pop->duration = kStepSeconds;
  pop->ease = platform::Ease::OutBack;
  pop->autoGenerate = false;
  // Neither animation plays by itself; the view model starts them by id, "IN" at the end of Init
  // and "OUT" in Hide.
  pop->autoPlay = false;

  // The fade's callbacks capture handles instead of raw pointers, so a step that runs after the
  // group is gone reads 1 and writes nothing.
  platform::Handle<platform::CanvasGroup> group(frame->AddComponent<platform::CanvasGroup>());
  auto* fade = frame->AddComponent<platform::TweenAnimation>();
  fade->id = QuitScreenViewModel::kOutAnimation;
  fade->kind = platform::TweenAnimation::Kind::Float;
  fade->endFloat = 0.0f;
  fade->duration = kStepSeconds;
  fade->autoGenerate = false;
  fade->autoPlay = false;
  fade->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                         [group](float alpha) {
                           if (platform::CanvasGroup* live = group.Get()) live->SetAlpha(alpha);
                         });
  platform::Handle<QuitScreenViewModel> live(model);
  // This callback leads from Hide to the closing step; without it a continued round would keep a
  // faded, inert modal on screen.
  fade->onComplete.push_back([live] {
    if (QuitScreenViewModel* m = live.Get()) m->HideFinished();
  });
}

SceneObject* BuildQuitScreen(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(QuitScreenNode::kModalResource, parent, kPanelHeight, "Quit?", &panel);
  // Both components must sit on the same object, since each finds the other there with
  // GetComponent.
  content->AddComponent<QuitScreenModal>();
  auto* model = content->AddComponent<QuitScreenViewModel>();

  SceneObject* ribbon = platform::Stretched(QuitScreenViewModel::kRibbon, panel);
  Question(QuitScreenViewModel::kTournamentText, ribbon, "Quit the tournament?\nIt counts as a loss.");
  Question(QuitScreenViewModel::kRoundText, ribbon, "Quit this practice game?");
  ScreenArt::MakeFocusButton(QuitScreenViewModel::kContinueButton, ribbon, {340.0f, 130.0f}, ScreenArt::kGo, "Continue",
                        {-190.0f, -190.0f});
  ScreenArt::MakeFocusButton(QuitScreenViewModel::kQuitButton, ribbon, {340.0f, 130.0f}, ScreenArt::kStop, "Quit",
                        {190.0f, -190.0f});
  AddAnimations(content->Find("Frame"), model);
  return content;
}

// The constant exists for its initializer, which registers the template when this unit's statics
// are set up, so InBuild has to work that early.
[[maybe_unused]] const bool quitScreenTemplatesRegistered = [] {
  QuitScreenModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void QuitScreenModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(QuitScreenNode::kFeatureSlug, kSkin, QuitScreenNode::kModalResource, BuildQuitScreen);
}

}  // namespace Quenfold
