/*
 * Asks whether to give up the running round, and builds the popup that asks it. Both buttons, the
 * close touch and the round's own end lead to FinishModal, where clearing canClose lets only the
 * first of them through. Giving up then also publishes the request for a new single-player game,
 * while continuing just closes. The builders at the end are registered during static
 * initialisation; they create the buttons and the slot that Start relies on.
 */
#include "orlun_view/game_screen/give_up_confirmation_modal.h"

#include <exception>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/floors/orlun_give_up_info.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
using platform::Vector2;

// Falls back to 0 when there is no current engine, so callers need no check of their own.
float Now() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}

}  // namespace

void GiveUpConfirmationModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  // A round that ends meanwhile (won by its last card, or stopped) leaves nothing to give up.
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { FinishModal(); });
}

void GiveUpConfirmationModal::Start() {
  QFBehaviour::Start();
  // The press delay is counted from here, so a tap landing just as the popup appears doesn't
  // answer the question.
  modalOpenedTime = Now();
  if (platform::Button* button = continueButton.Get()) {
    // The click handler holds a handle and checks it instead of using this directly, so a click
    // arriving after the modal is gone does nothing.
    button->OnClick().AddListener([self = platform::Handle<GiveUpConfirmationModal>(this)] {
      if (GiveUpConfirmationModal* modal = self.Get()) modal->Continue();
    });
  }
  if (platform::Button* button = quitButton.Get()) {
    button->OnClick().AddListener([self = platform::Handle<GiveUpConfirmationModal>(this)] {
      if (GiveUpConfirmationModal* modal = self.Get()) modal->Quit();
    });
  }
  // Comes after the buttons are wired, so a failed attach leaves them working.
  try {
    eventBus->Publish(SlotChannel::AttachPrefab(kGiveUpInfoFeature, kGiveUpInfoTemplate, kGiveUpInfoSlot, nullptr,
                                                GetSceneObject()));
  } catch (const Exception& ex) {
    // Without the panel the question still stands.
    Logger::Warn(std::string("Give-up question: ") + ex.what());
  }
}

// Closing the popup counts as choosing to go on with the round, and obeys the same press delay.
void GiveUpConfirmationModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Continue(); }

void GiveUpConfirmationModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
}

// With a closeDelayInterval of 0.5 and the popup opened at 12.0, a press at 12.3 is dropped, while
// one at 12.5 passes because the comparison is strict.
bool GiveUpConfirmationModal::PressTooEarly() const { return Now() - modalOpenedTime < closeDelayInterval; }

void GiveUpConfirmationModal::Continue() {
  if (!canClose || PressTooEarly()) return;
  FinishModal();
}

void GiveUpConfirmationModal::Quit() {
  // canClose has to be tested here, before FinishModal clears it; otherwise a second press would
  // publish another new-game request.
  if (!canClose || PressTooEarly()) return;
  FinishModal();
  Logger::Info("Give-up question: the round is given up for a new deal");
  EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed(false));
}

// Has no press delay of its own, so the round's end closes the popup at once, however recently it
// opened.
void GiveUpConfirmationModal::FinishModal() {
  if (!canClose) return;
  // Cleared before anything else runs, so a call that comes back in during the closing returns
  // immediately.
  canClose = false;
  SetButtonsInteractable(false);
  // When the round's end led here, this removes the very listener that is running.
  EventBus::Instance().RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    // A failure to close is only logged, so Quit still goes on to publish its request.
    Logger::Exception(ex);
  }
}

void GiveUpConfirmationModal::SetButtonsInteractable(bool interactable) {
  for (platform::Button* button : {continueButton.Get(), quitButton.Get()}) {
    if (button != nullptr) button->SetInteractable(interactable);
  }
}

// --- Templates ---

namespace {

constexpr float kPanelHeight = 900.0f;
constexpr platform::Color kInfoPlate = platform::Color::FromBytes(236, 226, 200);

// Spans the parent's width less 40, at height y from its middle: on the 640-wide info plate a line
// is 600 wide.
platform::Text* Line(const std::string& name, SceneObject* parent, float y, const std::string& text, int size) {
  SceneObject* holder = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({-40.0f, 70.0f});
  rect->SetAnchoredPosition({0.0f, y});
  return ScreenArt::Label("Text", holder, text, size, ScreenArt::kInk, true);
}

SceneObject* BuildQuestion(SceneObject* parent) {
  using Self = GiveUpConfirmationModal;
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(Self::kResourceSlug, parent, kPanelHeight, "New game?", &panel);

  SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 150.0f}, ScreenArt::kCream, {0.0f, 200.0f});
  platform::Text* text = ScreenArt::Label("Text", body, "Give up this round? It counts as lost,\nand the next deal starts at:",
                                          40, ScreenArt::kInk);
  text->SetLineSpacing(1.2f);
  // The box's name and its slot label are the constant that Start attaches to; if they differed,
  // the info panel would not find its place.
  SceneObject* info = ScreenArt::Box(Self::kGiveUpInfoSlot, panel, {640.0f, 260.0f}, kInfoPlate, {0.0f, -20.0f});
  info->AddComponent<Slot>(std::vector<std::string>{Self::kGiveUpInfoSlot});

  auto* modal = content->AddComponent<Self>();
  // The buttons are 340 wide and centred at -190 and 190, so their inner edges lie at -20 and 20,
  // leaving a gap of 40.
  modal->continueButton =
      ScreenArt::MakeButton("ContinueButton", panel, {340.0f, 130.0f}, ScreenArt::kGo, "Continue", {-190.0f, -320.0f});
  modal->quitButton =
      ScreenArt::MakeButton("QuitButton", panel, {340.0f, 130.0f}, ScreenArt::kStop, "Give up", {190.0f, -320.0f});
  return content;
}

SceneObject* BuildGiveUpInfo(SceneObject* parent) {
  SceneObject* root = platform::Stretched(GiveUpConfirmationModal::kGiveUpInfoTemplate, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{GiveUpConfirmationModal::kGiveUpInfoSlot});
  auto* info = root->AddComponent<OrlunGiveUpInfo>();
  // The lines start empty and are handed to OrlunGiveUpInfo. At 70 high and 75 apart they reach
  // from -110 to 110, inside the plate's 260.
  info->floorAfterGiveUp = Line("Floor", root, 75.0f, "", 46);
  info->scoreAfterGiveUp = Line("Score", root, 0.0f, "", 46);
  info->multiplierAfterGiveUp = Line("Multiplier", root, -75.0f, "", 46);
  return root;
}

// The initialiser is run for its side effect; the constant itself is never read.
[[maybe_unused]] const bool registered = [] {
  GiveUpConfirmationModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void GiveUpConfirmationModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug, BuildQuestion);
  bundle.AddTemplate(kGiveUpInfoFeature, kSkin, kGiveUpInfoTemplate, BuildGiveUpInfo);
}

}  // namespace Quenfold
