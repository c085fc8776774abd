/*
 * Runs the quests modal from attach to detach. On attach it requests the quest panel and the
 * balance display for its slots, listens for info bubbles and wires the dummy buttons. Close,
 * overlay and dummy button presses all go through Finish, which spends the press on an open bubble
 * or else closes the modal once through its view. A dummy button only records a flag before that;
 * the matching main menu button is pressed in AtModalDetach.
 */
#include "quests/screens/quests_v2_view_modal.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/menus/main_menu_view_model.h"
#include "navigation/menus/menu_buttons.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "quests/quest_channel.h"
#include "quests/views/quests_v2_view_model.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, QuestsV2ViewModal> kQuestsV2ViewModalKind{"QuestsV2ViewModal"};

namespace {

// The main menu under the navigation root this modal is shown in.
RAVazuruzud::MainMenuViewModel* FindMainMenuUnderStarter(platform::SceneObject* from) {
  // Walks up from the modal to the nearest object with an IManagerStarter and searches below that
  // starter only; if it has no menu the result is null and outer starters are not tried.
  for (platform::SceneObject* object = from; object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* starter = dynamic_cast<Navigation::IManagerStarter*>(component.get());
      if (starter == nullptr) continue;
      platform::SceneObject* root = starter->GetGameObject();
      return root != nullptr ? root->GetComponentInChildren<RAVazuruzud::MainMenuViewModel>(true) : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

QuestsV2ViewModal::QuestsV2ViewModal() = default;
// Finish already drops the bus listeners, but a modal destroyed without it would leave callbacks
// holding a dangling this. The cast names the owner base that the listeners are registered under.
QuestsV2ViewModal::~QuestsV2ViewModal() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void QuestsV2ViewModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  AttachQuestsPanel();
  AttachBalance();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& opened) {
    infoBubbleIsOpened = opened.bubbleOpened;
    if (balanceBlocker != nullptr) balanceBlocker->SetActive(opened.bubbleOpened);
  });
  bus.AddListener<ShopChannel::CurrencyInfoBubbleOpened>(
      this, [this](ShopChannel::CurrencyInfoBubbleOpened&) { infoBubbleIsOpened = true; });
  WireDummyButtons();
  // Set last: until the prefab requests are out and the buttons are wired, the dummy callbacks
  // return early and Finish cannot close the modal.
  canClose = true;
}

void QuestsV2ViewModal::AttachQuestsPanel() {
  platform::Handle<QuestsV2ViewModal> self = this;
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        QuestsV2ViewModel::kFeatureSlug, "MainPrefab", kQuestsSlot,
        [self](platform::SceneObject* panel) {
          // The handle is checked first because the modal may be gone by the time the panel
          // arrives. A failed lookup leaves questViewModel null, which its later users test for.
          QuestsV2ViewModal* me = self.Get();
          auto* quests = panel != nullptr ? panel->GetComponentInChildren<QuestsV2ViewModel>(true) : nullptr;
          if (me == nullptr || quests == nullptr) return;
          me->questViewModel = quests;
          quests->Init(true, false);
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void QuestsV2ViewModal::AttachBalance() {
  platform::Handle<QuestsV2ViewModal> self = this;
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        "CurrencyBalance", "BalanceHolderPrefab", kBalanceSlot,
        [self](platform::SceneObject* attached) {
          QuestsV2ViewModal* me = self.Get();
          if (me == nullptr || attached == nullptr) return;
          if (platform::SceneObject* conversion = attached->Find("ConversionText")) conversion->SetActive(false);
          auto* holder = attached->GetComponent<BalanceHolder>();
          if (holder == nullptr) throw Exception("BalanceHolder prefab missing the BalanceHolder!");
          holder->AddComponentsInHolders(me->GetSceneObject(), nullptr, true, me);
          holder->SetAdditionalOptions(false, 1);
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void QuestsV2ViewModal::WireDummyButtons() {
  // The throttles call back with a raw this, which holds because the modal owns both of them. The
  // buttons are separate objects, so their listeners go through a handle instead.
  playThrottle_ = std::make_unique<ThrottleCallback>(
      [this] {
        // Checked before the flag is set, so a press while the modal is closing cannot add a
        // second action to the one already chosen.
        if (!canClose) return;
        playButtonClicked = true;
        Finish();
      },
      "QuestsV2_DummyPlay");
  playThrottle_->throttleTime = kDummyThrottle;
  extrasThrottle_ = std::make_unique<ThrottleCallback>(
      [this] {
        if (!canClose) return;
        extrasButtonClicked = true;
        Finish();
      },
      "QuestsV2_DummyExtras");
  extrasThrottle_->throttleTime = kDummyThrottle;
  platform::Handle<QuestsV2ViewModal> self = this;
  if (dummyPlayButton != nullptr) {
    dummyPlayButton->OnClick().AddListener([self] {
      if (QuestsV2ViewModal* me = self.Get(); me != nullptr && me->playThrottle_ != nullptr) me->playThrottle_->Trigger();
    });
  }
  if (dummyExtrasButton != nullptr) {
    dummyExtrasButton->OnClick().AddListener([self] {
      if (QuestsV2ViewModal* me = self.Get(); me != nullptr && me->extrasThrottle_ != nullptr) me->extrasThrottle_->Trigger();
    });
  }
}

void QuestsV2ViewModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (questViewModel != nullptr) questViewModel->InAnimationFinished();
  EventBus::Instance().Publish(QuestChannel::QuestModalOpened(this));
}

void QuestsV2ViewModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  EventBus::Instance().Publish(QuestChannel::QuestModalClosed(this));
}

void QuestsV2ViewModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }
void QuestsV2ViewModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) { Finish(); }

// With a bubble open, the first call clears infoBubbleIsOpened and returns, the second closes the
// modal, and a third finds canClose false and does nothing.
void QuestsV2ViewModal::Finish() {
  if (infoBubbleIsOpened) {
    // The press closes the bubble only; the modal stays.
    OnBalanceBlockerClick();
    return;
  }
  if (!canClose) return;
  // Cleared before the calls below, so a Finish made from inside Release or the view's own Finish
  // stops at the check above.
  canClose = false;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (questViewModel != nullptr) questViewModel->Release();
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// Shared by the full-screen blocker and Finish. It announces the press on the bus, then resets the
// modal's own state at once instead of waiting for a bubble event.
void QuestsV2ViewModal::OnBalanceBlockerClick() {
  EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
  // The bubble is gone with the press, so the next press may close the modal.
  infoBubbleIsOpened = false;
  if (balanceBlocker != nullptr) balanceBlocker->SetActive(false);
}

void QuestsV2ViewModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void QuestsV2ViewModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void QuestsV2ViewModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  RAVazuruzud::MainMenuViewModel* menu = FindMainMenuUnderStarter(GetSceneObject());
  if (menu == nullptr) return;
  if (playButtonClicked) {
    if (platform::Button* play = menu->playButton.Get()) {
      platform::PointerEventData click;
      play->OnPointerClick(click);
    }
  }
  if (extrasButtonClicked) {
    // The handle is copied so that the delayed callback touches neither the modal nor the menu
    // object. After 0.05 seconds the button is looked up again, and one that has died is skipped.
    platform::Handle<platform::Button> extras = menu->extrasButton;
    // The menu's extras open their shop a moment after this modal has gone.
    platform::CreateSequence().AppendInterval(kExtrasDelay).AppendCallback([extras] {
      platform::Button* button = extras.Get();
      auto* target = button != nullptr ? button->GetSceneObject()->GetComponentInParent<ExtrasButton>() : nullptr;
      if (target == nullptr) return;
      platform::PointerEventData click;
      target->OnPointerClick(click);
    });
  }
}

}  // namespace Quenfold
