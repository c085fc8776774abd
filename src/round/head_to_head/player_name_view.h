#pragma once

#include <functional>
#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

class Player;

// A player's first name on the head-to-head screen.
class PlayerNameView : public QFBehaviour {
 public:
  // Shows the player's first name; none clears the label.
  void AttachModel(Player* player);
  Player* GetModel() const { return player_; }

  platform::Text* nameText = nullptr;
  // Shows the text of a key in the player's language: a player without a name of their own
  // carries the default name's key.
  std::function<void(platform::Text& text, const std::string& key)> localize;

 private:
  Player* player_ = nullptr;
};

}  // namespace Quenfold
