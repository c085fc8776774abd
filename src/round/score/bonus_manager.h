#pragma once

#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

class Player;
namespace RAVazuruzud {
class Card;
}

// Shared by the classic scorers of one round: whether another player sent a card first or
// already sent every card.
class BonusManager : public QFModel {
 public:
  virtual void Init(const std::vector<Player*>& players);
  virtual bool DidOtherPlayerSendAllCards(const Player* player) const;
  // Another player's foundation of the card's suit already reaches its value.
  virtual bool HasOpponentScoredFirst(const RAVazuruzud::Card* card, const Player* player) const;

  std::vector<Player*> playerList;
};

// With the single-player helper: a card counts as sent by whoever tracked it first, even if taken back.
class BonusManagerWithAiHelper : public BonusManager {
 public:
  bool HasOpponentScoredFirst(const RAVazuruzud::Card* card, const Player* player) const override;
};

}  // namespace Quenfold
