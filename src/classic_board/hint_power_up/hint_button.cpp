/*
 * Shows hint states on a button and turns taps into hint requests. Attaching finds the images and
 * the button control, then reads the split-test flags before it subscribes to hint states, because
 * those flags decide how a state is shown. Each state from the board bus ends up in lighted, which
 * picks the bulb sprite and switches the rays. Taps travel the other way, through a throttle, onto
 * the same bus. When auto-win starts or the game is about to stop, the button drops its
 * subscriptions and the board bus.
 */
#include "classic_board/hint_power_up/hint_button.h"

#include "board/model/board_channel.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_resource.h"
#include "core/modules/split_test_server_data.h"
#include "core/time/throttle_callback.h"
#include "net/split_tests/split_tests_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "round/game_channel.h"

namespace Quenfold {

using HintPowerUp::HintState;

HintButton::HintButton() = default;

HintButton::~HintButton() { Forget(); }

void HintButton::OnDestroy() { Forget(); }

void HintButton::AttachToBoardBus(std::shared_ptr<IEventBus> bus) {
  boardBus = std::move(bus);
  platform::SceneObject* object = GetSceneObject();
  if (auto* bulb = GameObjectHelper::FindChildRecursive(object, "ImageLightBulb")) {
    ImageLightBulb = bulb->GetComponent<platform::Image>();
  }
  if (auto* rays = GameObjectHelper::FindChildRecursive(object, "ImageRays")) {
    ImageRays = rays->GetComponent<platform::Image>();
  }
  button = object->GetComponent<platform::Button>();
  clickEvent = std::make_unique<ThrottleCallback>(
      [this] {
        if (boardBus) boardBus->Publish(BoardChannel::HintActionEvent());
      },
      "HintButton");
  clickEvent->debug = true;
  RequestValuesForSplitTests();
  AddListeners();
}

void HintButton::RequestValuesForSplitTests() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) {
        SplitTests::SplitTestsManager* manager = e.Instance();
        // Without data the flags keep their values, which start as true, so the button is shown
        // and stays lit.
        if (manager == nullptr || !manager->HasData()) return;
        std::shared_ptr<SplitTestServerData> data = manager->GetCurrentData();
        isHintAvailable = data->GetValueFor(kAvailableKey, "TRUE")->AsBool();
        isAlwaysHighlighted =
            data->GetValueFor(kAlwaysHighlightedKey, defaultHighlightState ? "TRUE" : "FALSE")->AsBool();
      });
  GetSceneObject()->SetActive(isHintAvailable);
  // Gives the lit look at once instead of waiting for the first hint state; the call is virtual,
  // so a subclass applies its own rule.
  if (isAlwaysHighlighted) AtHintState(HintState::Lighted);
}

void HintButton::AddListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus) {
    boardBus->AddListener<BoardChannel::HintStateEvent>(self, [this](BoardChannel::HintStateEvent& e) { AtHintState(e.state); });
    boardBus->AddListener<BoardChannel::AutoWin>(self, [this](auto&) {
      AtHintState(HintState::Disabled);
      Forget();
    });
  }
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { Forget(); });
}

// Can run several times, from auto-win, game stop, OnDestroy and the destructor. After the first
// run boardBus is null, which also makes OnPointerClick drop later taps.
void HintButton::Forget() {
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().RemoveAllListeners(self);
  if (boardBus) boardBus->RemoveAllListeners(self);
  boardBus.reset();
}

void HintButton::SetInteractable(bool interactable) {
  platform::Button* control = button.Get();
  // While the object is inactive the change is dropped, not stored for later.
  if (control != nullptr && GetSceneObject()->ActiveInHierarchy()) control->SetInteractable(interactable);
}

void HintButton::ShowLight() {
  if (platform::Image* bulb = ImageLightBulb.Get()) bulb->SetSprite(lighted ? bulbActive : bulbInactive);
  if (platform::Image* rays = ImageRays.Get()) rays->SetEnabled(lighted);
}

void HintButton::AtHintState(HintState state) {
  if (GetSceneObject() == nullptr) return;
  // With isAlwaysHighlighted set, even Disabled leaves the button lit and tappable; without it,
  // Off and Disabled both give a dim button that can't be tapped.
  lighted = isAlwaysHighlighted || state == HintState::Lighted;
  SetInteractable(lighted);
  ShowLight();
}

void AlwaysEnabledHintButton::AtHintState(HintState state) {
  if (GetSceneObject() == nullptr) return;
  lighted = isAlwaysHighlighted || state != HintState::Disabled;
  // Leaves isAlwaysHighlighted out: on Disabled with that flag set the bulb stays lit, but the
  // control refuses taps.
  SetInteractable(state != HintState::Disabled);
  ShowLight();
}

void HintButton::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  platform::Button* control = button.Get();
  if (control != nullptr && GetSceneObject()->ActiveInHierarchy() && !control->Interactable()) return;
  if (!boardBus || !clickEvent) return;
  clickEvent->Trigger();
}

}  // namespace Quenfold
