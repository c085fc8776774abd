/*
 * Shows the scraps balance and, if Init asks for it, a "+N" for what the score would earn. Init
 * has to come first, since SetUI does nothing without a storage. Later balance events redraw the
 * texts. A payout takes two events: the first freezes the layout and notes whether there is
 * anything to pay, the second hides the plain texts and starts the tweens. AnimationPayoutComplete
 * then brings the balance text back.
 */
#include "basement/views/scraps_balance.h"

#include <memory>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/sound_channel.h"

namespace Quenfold {

namespace {

void SetScrapsText(platform::Handle<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.Get()) t->SetText(value);
}

void ShowScrapsObject(platform::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void ScrapsBalance::Init(bool displayScrapsFromScore) {
  // Without a running basement this stays null: the texts are left alone, nothing is to get, and
  // the plain scraps icon shows.
  storage = BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
  shouldDisplayScrapsFromScore = displayScrapsFromScore;
  UpdateScrapsIcon();
  // Not animated, so the first fill of the texts doesn't play as a change of balance.
  SetUI(false);
}

void ScrapsBalance::OnEnable() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<BasementChannel::PrepareForScrapsPayoutAnimation>(this, [this](auto&) {
    // Set before SetUI, which takes its payout branch only when it finds the flag up.
    readyToPlayScrapsPayoutAnimation = true;
    SetUI(false);
  });
  bus.AddListener<BasementChannel::PlayScrapsPayoutAnimation>(this, [this](auto&) { PlayScrapsPayoutAnimation(); });
  bus.AddListener<BasementChannel::ScrapsValueUpdated>(this, [this](auto&) { SetUI(true); });
  // OnDisable drops the listeners but keeps this pointer, so a later enable asks again only if no
  // answer came.
  if (orlunScores == nullptr) {
    bus.AddListener<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(
        this, [this](StickyChannel::ProviderRequestAsync<BasementOrlunScores>& e) { orlunScores = e.Instance(); });
  }
}

void ScrapsBalance::OnDisable() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void ScrapsBalance::UpdateScrapsIcon() {
  // Both conditions must hold for the candy, and exactly one of the two icons is shown.
  const bool candy = storage != nullptr && storage->IsActiveOrInPost() &&
                     storage->GetEventSkin() == BasementPlayerStorage::EventSkin::TrickOrTreat;
  ShowScrapsObject(scrapsIcon.Get(), !candy);
  ShowScrapsObject(candyIcon.Get(), candy);
}

int ScrapsBalance::GetScrapsToGet() const {
  if (storage == nullptr) return 0;
  const std::int64_t score = storage->GetScore();
  // The running score wins whenever it differs, lower as well as higher. With 100 stored and 140
  // running, the scraps are worked out from 140.
  if (orlunScores != nullptr && orlunScores->ScoreCurrentMemory() != score) {
    return storage->GetScrapsForScore(orlunScores->ScoreCurrentMemory());
  }
  return storage->GetScrapsForScore(score);
}

void ScrapsBalance::SetUI(bool animated) {
  if (storage == nullptr) return;
  const std::string balance = std::to_string(storage->GetScraps());
  const int toGet = GetScrapsToGet();
  // While a payout is prepared only the balance texts are refreshed. The "+N" texts and the
  // visibility of all of them stay as they were, and the payout may play only if there is
  // something to get.
  if (readyToPlayScrapsPayoutAnimation) {
    SetScrapsText(balanceText, balance);
    SetScrapsText(balanceTextAnimated, balance);
    canPlayPayoutAnimation = toGet > 0;
    return;
  }
  // Compared before the loop below overwrites the old text. A missing balance text counts as
  // unchanged, so no update animation plays then.
  const bool changed = balanceText.Get() != nullptr && balanceText.Get()->GetText() != balance;
  for (auto* text : {&balanceText, &balanceTextAnimated, &currentBalanceText, &currentBalanceTextAnimated}) {
    SetScrapsText(*text, balance);
  }
  SetScrapsText(toGetText, "+" + std::to_string(toGet));
  SetScrapsText(toGetTextAnimated, "+" + std::to_string(toGet));
  // With 3 to get and the display asked for, the current balance and "+3" replace the plain
  // balance; with 0 the plain balance stands alone.
  const bool showToGet = toGet >= 1 && shouldDisplayScrapsFromScore;
  if (platform::Text* t = balanceText.Get()) t->GetSceneObject()->SetActive(!showToGet);
  if (platform::Text* t = currentBalanceText.Get()) t->GetSceneObject()->SetActive(showToGet);
  if (platform::Text* t = toGetText.Get()) t->GetSceneObject()->SetActive(showToGet);
  if (changed && animated) StartAnimations(kUpdateAnimation);
}

void ScrapsBalance::StartAnimations(const char* id) {
  for (auto* animation : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true)) {
    if (animation->id != id) continue;
    platform::Tween tween = animation->GetTween();
    // A tween that is no longer active is created anew, so the same animation can play again for
    // the next change.
    if (!tween.IsActive()) tween = animation->CreateTween();
    tween.Restart();
  }
}

void ScrapsBalance::PlayScrapsPayoutAnimation() {
  // Returns before anything is hidden, so with nothing to pay out the balance stays in view.
  if (!canPlayPayoutAnimation) return;
  for (auto* text : {&balanceText, &currentBalanceText, &toGetText}) {
    if (platform::Text* t = text->Get()) t->GetSceneObject()->SetActive(false);
  }
  StartAnimations(kPayoutAnimation);
}

void ScrapsBalance::AnimationPayoutComplete() {
  // Only the plain balance returns; the current balance and "+N" wait for a SetUI outside the
  // payout branch.
  if (platform::Text* t = balanceText.Get()) t->GetSceneObject()->SetActive(true);
}

void ScrapsBalance::OnPointerClick(platform::PointerEventData&) {
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<SoundChannel::ButtonClickSoundEvent>());
  bus.Publish(std::make_shared<BasementChannel::ScrapsInfoPopupOpened>());
  bus.Publish(std::make_shared<NavigationChannel::Open>(
      std::make_shared<BasementNavigationChannel::ScrapsInfoPopupScreen>(QFScreen::ScreenType::Modal)));
}

void ScrapsBalance::ReleaseObject() {
  // Emptied before the release, while the object is still ours, so its next user doesn't start
  // with these old numbers.
  for (auto* text : {&balanceText, &currentBalanceText, &toGetText}) SetScrapsText(*text, "");
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
