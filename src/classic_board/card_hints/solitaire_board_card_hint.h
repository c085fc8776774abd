#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "classic_board/card_hint.h"
#include "classic_board/i_board_card_hint.h"
#include "core/base/qf_behaviour.h"
#include "core/util/linked_queue.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CardHintQFModule;
class CardHintViewModel;
class CardPileModel;
class IEventBus;
class SolitaireBoardKlondikeVM;
class StatsManager;

// The card hints of a new player's first rounds on the user's classic board: a label over a pile
// after a vain touch or drop shows the card that would fit there. At most two labels, one a pile.
class SolitaireBoardCardHint : public QFBehaviour, public IBoardCardHint {
 public:
  static constexpr const char* TAG = "SolitaireBoardHint";
  static constexpr const char* kNoLabelLine = "Could not create card hint!";
  static constexpr const char* kFeature = "Card";
  static constexpr const char* kResource = "CardHint";

  void AttachBoardModel(SolitaireBoardKlondikeVM* view) override;
  void AddHintObject(CardPileModel* pile, std::shared_ptr<RAVazuruzud::CardHint> hint, platform::SceneObject* target);
  bool CardHintActiveInModule(const RAVazuruzud::CardHint& hint) const;
  bool DoesPileHaveHintCards(CardPileModel* pile) const;
  void RemoveCardHintFromPile(CardPileModel* pile, bool removedFromExpiredTime);
  void Finish();

  static void ResetForTests() { hasPool = false; }
  static std::string TemplateName();

  std::int32_t numberOfGamesCardHintActive = 3;
  std::int32_t maxNumberOfCardHintsOnBoard = 2;
  float timeForCardHintToBeRemoved = 2.0f;
  static inline bool hasPool = false;
  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  StatsManager* statsManager = nullptr;
  std::shared_ptr<IEventBus> userBoardBus;
  std::map<CardPileModel*, CardHintViewModel*> activeHints;
  LinkedQueue<CardPileModel*> cardQueue;
  CardHintQFModule* module = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitPool();
  void AddListeners();
  void AtGameStart(std::shared_ptr<IEventBus> bus);
  platform::SceneObject* ViewObjectOf(const void* card) const;
};

}  // namespace Quenfold
