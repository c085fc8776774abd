/*
 * Puts a help button on the game screen for players with few rounds behind them and opens the
 * tutorial slides when it is tapped. BuildCorner makes the object and its slot, the registered
 * template makes the button, and Init joins the two through a slot message once the storage has
 * said the button is due. Awake separately watches a neighbouring banner and raises the whole
 * object when that banner's content is attached.
 */
#include "ui/tutorial/ftue_in_game_manager.h"

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_node.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold {

FTUEInGameManager::FTUEInGameManager() = default;

FTUEInGameManager::~FTUEInGameManager() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void FTUEInGameManager::Awake() {
  QFBehaviour::Awake();
  // Read once, before any lift: a manager that starts at height 100 is placed at 350 on each
  // attach and does not climb by another 250.
  originalY_ = GetSceneObject()->GetTransform().LocalPosition().y;
  platform::SceneObject* parent = GetSceneObject()->Parent();
  if (parent == nullptr) return;
  for (const auto& sibling : parent->Children()) {
    if (!sibling || sibling->Name() != kBannerName) continue;
    if (auto* slot = sibling->GetComponentInChildren<Slot>(true)) {
      platform::Handle<FTUEInGameManager> self = this;
      slot->AtAttached.AddListener([self] {
        if (FTUEInGameManager* manager = self.Get()) manager->MoveSlotAboveBanner();
      });
    }
    // The search ends at the first sibling with the banner's name, whether or not a slot was found
    // inside it.
    break;
  }
}

void FTUEInGameManager::MoveSlotAboveBanner() {
  platform::Transform& transform = GetSceneObject()->GetTransform();
  platform::Vector3 position = transform.LocalPosition();
  position.y = originalY_ + kBannerLift;
  transform.SetLocalPosition(position);
}

// Without a storage the answer is no, which also covers a provider that has not answered yet.
bool FTUEInGameManager::ShouldShowFtueButton() { return ftueManager != nullptr && ftueManager->ShoudlShowFTUEButton(); }

void FTUEInGameManager::Init() {
  // The check right after this call reads ftueManager, so the button appears only if the provider
  // has delivered the storage by the time AddListener returns.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
        // The button rule belongs to this concrete class; for another kind of storage the cast
        // gives null and the button stays away.
        ftueManager = dynamic_cast<FtueStorageDefaultMobile*>(e.Instance());
      });
  if (!ShouldShowFtueButton()) return;
  buttonClick = std::make_unique<ThrottleCallback>(
      [] {
        using Screen = RAVazuruzud::QFNavigationChannel::FTUEScreenAfterFTUE;
        EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<Screen>(Navigation::ScreenType::Modal)));
      },
      "FTUEInGmeManagerClick");
  // The attach has to come before the child lookup below, which finds the button only once it sits
  // in the slot.
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(FTUENode::kFeatureSlug, "FtueButton", "ftue_button_slot"));
  ftueButton = GetSceneObject()->GetComponentInChildren<platform::Button>();
  if (platform::Button* button = ftueButton.Get()) {
    ThrottleCallback* click = buttonClick.get();
    platform::Handle<FTUEInGameManager> self = this;
    // The raw click pointer is owned by the manager through buttonClick, so the handle is tested
    // first; a tap after the manager's destruction must not reach it.
    button->OnClick().AddListener([self, click] {
      if (self.Get() != nullptr) click->Trigger();
    });
  }
  // The button is hidden, not destroyed, when the round stops. The flag is set at the end of Init,
  // so a manager that never got that far ignores the message.
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(static_cast<ListenerOwner*>(this), [this](auto&) {
    if (!attachedButton) return;
    if (platform::Button* button = ftueButton.Get()) button->GetSceneObject()->SetActive(false);
  });
  attachedButton = true;
}

namespace {

platform::SceneObject* BuildButton(platform::SceneObject* parent) {
  platform::Button* button =
      ScreenArt::MakeButton("FtueButton", parent, {130.0f, 130.0f}, ScreenArt::kGold, "?");
  // This label has to match the slot's label in BuildCorner and the one in Init's attach message.
  button->GetSceneObject()->AddComponent<Insertable>()->labels = std::vector<std::string>{"ftue_button_slot"};
  return button->GetSceneObject();
}

// Runs during static initialisation, so the template is registered without a call from elsewhere.
[[maybe_unused]] const bool ftueInGameManagerRegistered = [] {
  FTUEInGameManager::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

FTUEInGameManager* FTUEInGameManager::BuildCorner(platform::SceneObject* parent, platform::Vector2 at) {
  platform::SceneObject* root = platform::SceneObject::Create("FtueInGameManager", parent);
  auto* rect = root->AddComponent<platform::RectTransform>();
  rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({130.0f, 130.0f});
  rect->SetAnchoredPosition(at);
  platform::SceneObject* slot = platform::SceneObject::Create("ftue_button_slot", root);
  slot->AddComponent<platform::RectTransform>()->Stretch();
  slot->AddComponent<Slot>()->labels = std::vector<std::string>{"ftue_button_slot"};
  return root->AddComponent<FTUEInGameManager>();
}

void FTUEInGameManager::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(FTUENode::kFeatureSlug, "default", "FtueButton", BuildButton);
}

}  // namespace Quenfold
