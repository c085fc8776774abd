/*
 * Keeps a player and shows its first name on a label, passing the default name's key through
 * localize when that is set.
 */
#include "round/head_to_head/player_name_view.h"

#include <string>

#include "platform/ui/text.h"
#include "round/players/player.h"

namespace Quenfold {

void PlayerNameView::AttachModel(Player* player) {
  player_ = player;
  // The player is stored first, so GetModel returns it even without a label.
  if (!nameText) return;
  const std::string name = player ? player->GetFirstName() : "";
  if (name == Player::kDefaultNameKey && localize) {
    localize(*nameText, name);
  } else {
    nameText->SetText(name);
  }
}

}  // namespace Quenfold
