#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/bus/listener_owner.h"

namespace Quenfold {

class CardPileModel;
class Player;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// One auto-end candidate: a card and the foundation of its suit.
struct AutoEndMove {
  RAVazuruzud::Card* card = nullptr;
  CardPileModel* fromPile = nullptr;
  CardPileModel* toPile = nullptr;
};

// Sends cards of one player's classic board to their foundations by itself: after every arrival
// and every card turned face up it looks for one card a foundation takes and moves it. Because the
// arrival comes back during the move, one trigger empties a whole chain of eligible cards.
class AutoEndManager : public QFModel {
 public:
  static constexpr const char* kDebugTag = "AEND";
  static constexpr std::size_t kLastSentCapacity = 10;

  AutoEndManager(Player* player, bool isDefaultEnable);
  ~AutoEndManager() override;
  AutoEndManager(const AutoEndManager&) = delete;
  AutoEndManager& operator=(const AutoEndManager&) = delete;

  // Listens to the board and the round; a pause keeps the listeners and only clears isEnabled.
  virtual void Enable();
  virtual void Disable();
  void TryDoAutoEndMove(RAVazuruzud::Card* specificCard);
  std::optional<AutoEndMove> GetAutoEndMove(RAVazuruzud::Card* specificCard);
  void DoTheDo(const AutoEndMove& move, std::function<void(bool)> callback);
  std::string ToString() const;

  Player* player = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  bool isGameStarted = false;
  bool debug = false;
  bool touchDisable = false;
  bool isEnabled = false;
  std::int32_t triggerCount = 0;
  std::vector<RAVazuruzud::Card*> lastSentCards;

 private:
  bool Qualifies(RAVazuruzud::Card* card) const;
  CardPileModel* FoundationFor(const RAVazuruzud::Card* card) const;
  void AtCardTurned(RAVazuruzud::Card* card, CardPileModel* pile);
  void AtBeforeStopGame();
  void Detach();
  void Debug(const std::string& line) const;

  // The listeners stay while a pause clears isEnabled; this says whether they are attached.
  bool attached_ = false;
  // The user's card views are made a pile a frame after the deal; a card sent home meanwhile
  // would leave its view behind, so the steps wait for them.
  bool cardViewsPending_ = false;
  ListenerOwner viewsListener_;
};

}  // namespace Quenfold
