#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "core/base/qf_model.h"
#include "round/i_player_auto_controller.h"

namespace Quenfold {

namespace RAVazuruzud {
class SolitaireBoardModel;
}

// A computer player's hands on its classic board: moves cards, draws, resets the deck, asks for
// magic and reports the player stuck, all by publishing on the board's bus. Its strategy plays
// while the round runs; moves asked for while it is disabled are dropped, their callbacks still run.
class PlayerAutoController : public QFModel, public IPlayerAutoController {
 public:
  static constexpr const char* kMagicFailed = "Ai could not use magic - no cards to reveal?";

  enum class BoardOpponentState : std::int32_t {
    MOVE_CARD_TO_PILE = 0,
    MOVE_CARD_TO_FOUNDATION = 1,
    MOVE_CARD_TO_DISCARD = 2,
    TURN_DECK = 3,
    USE_POWERUP = 4,
    STUCK = 5
  };

  // Plays with the timed hint strategy at the player's level.
  PlayerAutoController(Player* player, bool isDefaultEnable);
  ~PlayerAutoController() override;
  PlayerAutoController(const PlayerAutoController&) = delete;
  PlayerAutoController& operator=(const PlayerAutoController&) = delete;

  void Enable() override;
  void Disable() override;
  void Start() override;
  void Stop() override;
  Player* GetPlayer() const override { return player; }
  std::int32_t GetCardsSentToFoundation() const override { return cardsSentToFoundation; }
  std::int32_t GetMagicUsed() const override { return magicUsed; }
  void MoveCards(const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile, Done callback) override;
  void MoveCards(std::int32_t toPileIndex, const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile,
                 Done callback) override;
  void SetStuck(bool newStuckValue, Done callback) override;
  void ResetDeck(bool forceReset, Done callback) override;
  void UseMagicAtChance(std::int32_t chance, DoneWithResult callback) override;
  void DrawCard(Done callback) override;
  const std::vector<std::int32_t>& GetMoveMagicUsage() const override { return moveMagicUsage; }
  void AddMagicUsedAtMove(std::int32_t moveNumber) override { moveMagicUsage.push_back(moveNumber); }

  BoardOpponentState state = BoardOpponentState::MOVE_CARD_TO_PILE;
  bool isEnabled = false;
  Player* player = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  std::unique_ptr<IPlayerAutoControllerStrategy> controller;
  std::map<std::string, float> animationTimingsMoveCard;
  std::int32_t cardsSentToFoundation = 0;
  std::int32_t magicUsed = 0;
  bool isGameStarted = false;
  std::vector<std::int32_t> moveMagicUsage;
  std::optional<BoardChannel::MoveCardsFromPileToPile> moveCardsFromPileToPile;
  std::optional<BoardChannel::MoveCardsFromPileToPileAtIndex> moveCardsFromPileToPileAtIndex;

 protected:
  // For controllers that bring their own strategy.
  explicit PlayerAutoController(Player* player);

 private:
  void CountTarget(const CardPileModel* toPile);
  void Fill(BoardChannel::MoveCardsFromPileToPile& message, const CardList& cards, CardPileModel* fromPile,
            CardPileModel* toPile);
};

}  // namespace Quenfold
