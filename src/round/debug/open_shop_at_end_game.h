#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class Player;

// A development component: every round it hears start ends one second later, as a lost round
// would, with the magic shop opened over it, so the shop's end-of-round path can be tried at once.
class OpenShopAtEndGame : public QFBehaviour {
 public:
  static constexpr float kDelay = 1.0f;

  ~OpenShopAtEndGame() override;

  std::vector<Player*> currentGamePlayers;

 protected:
  void Start() override;

 private:
  void EndTheRound();

  // The players of the last round start, kept until the end is sent.
  std::vector<Player*> startedPlayers_;
  platform::Tween pending_;
};

}  // namespace Quenfold
