#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Quenfold {

class Player;
class CardPileModel;
namespace RAVazuruzud {
class Card;
}

// The hands of a computer player on its classic board: every operation publishes on that board's
// bus and then calls the callback, which may be absent.
class IPlayerAutoController {
 public:
  using Done = std::function<void()>;
  using DoneWithResult = std::function<void(bool)>;
  using CardList = std::vector<RAVazuruzud::Card*>;

  virtual ~IPlayerAutoController() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual Player* GetPlayer() const = 0;
  virtual std::int32_t GetCardsSentToFoundation() const = 0;
  virtual std::int32_t GetMagicUsed() const = 0;
  virtual void MoveCards(const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile, Done callback) = 0;
  virtual void MoveCards(std::int32_t toPileIndex, const CardList& cards, CardPileModel* fromPile,
                         CardPileModel* toPile, Done callback) = 0;
  virtual void SetStuck(bool newStuckValue, Done callback) = 0;
  virtual void ResetDeck(bool forceReset, Done callback) = 0;
  virtual void UseMagicAtChance(std::int32_t chance, DoneWithResult callback) = 0;
  virtual void DrawCard(Done callback) = 0;
  virtual const std::vector<std::int32_t>& GetMoveMagicUsage() const = 0;
  virtual void AddMagicUsedAtMove(std::int32_t moveNumber) = 0;
};

enum class PlayerAutoControllerStrategyState : std::int32_t { Stopped = 0, Playing = 1, Paused = 2 };

inline const char* PlayerAutoControllerStrategyStateName(PlayerAutoControllerStrategyState state) {
  switch (state) {
    case PlayerAutoControllerStrategyState::Stopped: return "Stopped";
    case PlayerAutoControllerStrategyState::Playing: return "Playing";
    case PlayerAutoControllerStrategyState::Paused: return "Paused";
  }
  return "?";
}

// The head of a computer player: decides what the controller does, and when.
class IPlayerAutoControllerStrategy {
 public:
  virtual ~IPlayerAutoControllerStrategy() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace Quenfold
