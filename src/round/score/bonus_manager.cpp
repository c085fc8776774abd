/*
 * Answers questions about a player's opponents from a shared list of players that Init fills.
 * Entries that are null, are the asking player or have no game data are skipped. The base class
 * reads the opponents' boards, the AI helper variant their tracked points.
 */
#include "round/score/bonus_manager.h"

#include "classic_board/solitaire_board_model.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"

namespace Quenfold {

void BonusManager::Init(const std::vector<Player*>& players) {
  // Appends, so a second call keeps the earlier players.
  playerList.insert(playerList.end(), players.begin(), players.end());
}

bool BonusManager::DidOtherPlayerSendAllCards(const Player* player) const {
  for (const Player* other : playerList) {
    if (other == nullptr || other == player || !other->gameData || other->gameData->board == nullptr) continue;
    if (other->gameData->CardsSent == other->gameData->board->GetDeckCardsCount()) return true;
  }
  return false;
}

bool BonusManager::HasOpponentScoredFirst(const RAVazuruzud::Card* card, const Player* player) const {
  for (const Player* other : playerList) {
    if (other == nullptr || other == player || !other->gameData || other->gameData->board == nullptr) continue;
    const auto& foundations = other->gameData->board->pileFoundations;
    auto at = foundations.find(card->Suit());
    const RAVazuruzud::Card* top = at != foundations.end() ? at->second->GetLastCard() : nullptr;
    // A foundation's top card stands for those below it: with a 7 on top, a 5 or 7 of that suit
    // counts as already scored, an 8 does not.
    if (top != nullptr && static_cast<int>(top->Value()) >= static_cast<int>(card->Value())) return true;
  }
  return false;
}

// Needs no board and looks for the exact value and suit among the tracked cards, so a higher card
// of the suit does not count.
bool BonusManagerWithAiHelper::HasOpponentScoredFirst(const RAVazuruzud::Card* card, const Player* player) const {
  for (const Player* other : playerList) {
    if (other == nullptr || other == player || !other->gameData) continue;
    for (const auto& [tracked, points] : other->gameData->trackPoints)
      if (tracked->Value() == card->Value() && tracked->Suit() == card->Suit()) return true;
  }
  return false;
}

}  // namespace Quenfold
