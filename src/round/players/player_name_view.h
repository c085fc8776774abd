#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class Text;
}

namespace Quenfold {

class IEventBus;
class Player;

// A player's first name next to its board, following later changes of it.
class PlayerNameView : public QFBehaviour, public IPoolRelease {
 public:
  void AttachModel(Player* player);
  Player* GetModel() const { return playerModel; }
  void SetPlayerName(const std::string& name);
  void ReleaseObject() override;

  Player* playerModel = nullptr;
  platform::Handle<platform::Text> playerName;
  // Shows the text of a key in the player's language: a player without a name of their own
  // carries the default name's key.
  std::function<void(platform::Text& text, const std::string& key)> localize;

 protected:
  void OnDestroy() override;

 private:
  void Detach();
  std::shared_ptr<IEventBus> playerBus_;
};

}  // namespace Quenfold
