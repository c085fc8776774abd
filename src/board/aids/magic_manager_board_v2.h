#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/cards/pile.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/board_v2_channel.h"

namespace Quenfold {

namespace RAVazuruzud {
class IShopManager;
}

namespace BoardV2 {

// Magic on one board: hears the magic buttons' requests, checks the shop and the balance, and
// sends a Magic or FreeMagic payload; as validator it fills in every magic payload with the card
// it plays (the lowest buried tableau card); it charges one magic only when the local player's
// own Magic payload is applied on the local player's board.
class MagicManagerBoardV2 : public BoardV2::SolitaireBoardComponent,
                            public BoardV2::IMoveCallbackListener,
                            public BoardV2::IMoveValidator {
 public:
  using MagicAnimationStyle = BoardV2Channel::MagicActionEvent::MagicAnimationStyle;
  static constexpr const char* kUseMagicTwiceId = "use_magic_twice";
  static constexpr float kSecondUseDelay = 0.5f;

  explicit MagicManagerBoardV2(BoardV2::SolitaireBoardModel* board);
  ~MagicManagerBoardV2() override;

  void CustomRelease() override;
  void AttachListeners(BoardV2::MovePayload& payload) override;
  bool ValidateMove(BoardV2::MovePayload& payload) override;

  virtual void AtMagicActionEvent(BoardV2Channel::MagicActionEvent& e);
  virtual void SendMagicPayload(bool freeMagic, float startDelay);
  virtual void AtValidMove(BoardV2::MovePayload& payload);
  virtual void AtAnimationFinished(BoardV2::MovePayload& payload);
  virtual BoardV2::PilePtr GetDestinationPileForMagicCard(const BoardV2::CardPtr& card,
                                                          const BoardV2::PilePtr& sourcePile);
  // The card the next use plays: the lowest-valued face-down playing card that is not its
  // pile's top card (leftmost, then lowest, on ties); else a treasure-hunt card; else a light card.
  virtual BoardV2::CardPtr GetCardForMagic();

  void UseMagic(MagicAnimationStyle animationStyle, bool freeMagic, float startDelay);
  // Two cards for one magic: a charged use, then half a second later a free one.
  void UseMagicTwice(MagicAnimationStyle animationStyle);
  // At least one valid face-down tableau card.
  bool CanUseMagic() const;
  BoardV2::PilePtr GetSourcePileForMagicCard(const BoardV2::CardPtr& card) const;

 protected:
  void AttachEventsListeners();

 private:
  RAVazuruzud::IShopManager* shopManager_ = nullptr;
  bool askedForShopManager_ = false;
};

}  // namespace BoardV2

}  // namespace Quenfold
