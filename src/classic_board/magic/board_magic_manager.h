#pragma once

#include "board/model/board_channel_classic.h"
#include "classic_board/card_enums.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class Player;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// The magic of one classic board: frees the lowest blocked tableau card and sends it to its
// foundation, or to the discard pile when the foundation cannot take it yet. Free of charge; the
// computer opponents' boards use it as it is.
class BoardMagicManager : public QFModel {
 public:
  static constexpr float useMagicTwiceDelay = 0.5f;
  static constexpr const char* kNoCard = "Either no available card to use at magic button press";
  static constexpr const char* kTwiceSender = "use_magic_twice";

  ~BoardMagicManager() override;

  void init(Player* player);
  virtual void AttachListeners();
  // Answers the message's callback with whether a card moved.
  virtual void AtMagicAction(BoardChannel::MagicActionEvent& actionEv);

  bool CanUseMagic() const;
  // The lowest blocked tableau card that is neither travelling nor its pile's top card.
  RAVazuruzud::Card* GetNextCardForMagic() const;
  // Raises kNoCard without a card for magic.
  void UseMagic();
  void UseMagicWithoutAnimation(RAVazuruzud::Card* card, CardPileModel* fromPile, RAVazuruzud::CardSuit suit);
  // Two cards 0.5 s apart, with the board's input and the menu buttons held meanwhile.
  void UseMagicTwice();
  void AtStopGame();
  void RemoveListeners();

  RAVazuruzud::SolitaireBoardModel* board = nullptr;

 protected:
  void Send(RAVazuruzud::Card* card, BoardChannel::MoveCardSource animatedSource);
  void HoldInput(bool held);
};

}  // namespace Quenfold
