/*
 * Shows a player's first name in a text widget and follows later name changes through the player's
 * bus. Attaching another player, releasing or destroying the view first drops the old
 * subscription.
 */
#include "round/players/player_name_view.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "platform/ui/text.h"
#include "round/players/player.h"

namespace Quenfold {

void PlayerNameView::AttachModel(Player* player) {
  // Must come before playerBus_ is replaced, or the old player's events would keep changing this
  // view.
  Detach();
  playerModel = player;
  if (player == nullptr) {
    SetPlayerName("");
    return;
  }
  SetPlayerName(player->GetFirstName());
  playerBus_ = player->myBus;
  if (!playerBus_) return;
  playerBus_->AddListener<PrivateChannel::PropertyUpdate<std::string>>(
      static_cast<ListenerOwner*>(this), [this](PrivateChannel::PropertyUpdate<std::string>& e) {
        if (e.name == "name") SetPlayerName(e.newValue);
      });
}

void PlayerNameView::SetPlayerName(const std::string& name) {
  platform::Text* text = playerName.Get();
  if (text == nullptr) return;
  // The default name is a key, so it is localized when a localizer is set and shown as it stands
  // otherwise.
  if (name == Player::kDefaultNameKey && localize) {
    localize(*text, name);
  } else {
    text->SetText(name);
  }
}

void PlayerNameView::Detach() {
  // Uses the stored bus, not playerModel, and the same owner pointer that AttachModel registered.
  if (playerBus_) playerBus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  playerBus_.reset();
}

void PlayerNameView::ReleaseObject() {
  Detach();
  playerModel = nullptr;
  SetPlayerName("");
}

void PlayerNameView::OnDestroy() { Detach(); }

}  // namespace Quenfold
