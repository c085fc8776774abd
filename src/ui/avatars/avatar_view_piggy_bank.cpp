/*
 * Shows on the local player's avatar how much a round adds to the piggy bank, and keeps the
 * country flag hidden. SetPiggyBank works only once module is set, either beforehand or by Init.
 * The badge then stays until the bracket's avatar animation ends, Reset runs, or a later call
 * passes shown as false.
 */
#include "ui/avatars/avatar_view_piggy_bank.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "tournaments/tournament_tree_channel.h"

namespace Quenfold::RAVazuruzud {

void AvatarViewPiggyBank::Init() {
  AvatarView::Init();
  if (module == nullptr) {
    try {
      TryGetQFModule(module);
    } catch (const std::exception&) {
      // No module manager (a bare scene): no badge.
    }
  }
  // Init runs again with every player attached; one listener is enough.
  if (!listening_) {
    listening_ = true;
    EventBus::Instance().AddListener<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>(this, [this](auto&) {
      if (platform::SceneObject* badge = piggyBank.Get()) badge->SetActive(false);
    });
  }
  flagEnabled = false;
}

// A call for another player, or a missing badge, label or module, changes nothing. The amount is
// refreshed even when shown is false; a reward of 25 reads "+25".
void AvatarViewPiggyBank::SetPiggyBank(bool shown, const Player* player, int round) {
  if (player == nullptr || !player->isLocalPlayer) return;
  platform::SceneObject* badge = piggyBank.Get();
  platform::Text* reward = piggyBankReward.Get();
  if (badge == nullptr || reward == nullptr || module == nullptr) return;
  piggyBankRewardAmount = module->GerRewardForRoundVictory(round);
  reward->SetText("+" + std::to_string(piggyBankRewardAmount));
  badge->SetActive(shown);
  SetLoadingVisible(false);
}

// Init sets flagEnabled to false, so a request to show the flag becomes a hide, and UpdateFlagWith
// passes 0 on.
void AvatarViewPiggyBank::SetFlagVisible(bool newValue) { AvatarView::SetFlagVisible(flagEnabled && newValue); }

void AvatarViewPiggyBank::UpdateFlagWith(std::int32_t newFlag) { AvatarView::UpdateFlagWith(flagEnabled ? newFlag : 0); }

void AvatarViewPiggyBank::Reset() {
  AvatarView::Reset();
  if (platform::SceneObject* badge = piggyBank.Get()) badge->SetActive(false);
}

void AvatarViewPiggyBank::OnDestroy() {
  listening_ = false;
  EventBus::Instance().RemoveAllListeners(this);
  AvatarView::OnDestroy();
}

}  // namespace Quenfold::RAVazuruzud
