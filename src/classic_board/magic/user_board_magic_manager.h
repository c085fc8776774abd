#pragma once

#include "classic_board/magic/board_magic_manager.h"

namespace Quenfold {

namespace RAVazuruzud {
class IShopManager;
}

// The user's magic: lets the shop offer a purchase first, checks the Magic balance, keeps the
// magic button's state and charges one Magic when a magic card arrives.
class UserBoardMagicManager : public BoardMagicManager {
 public:
  void AttachListeners() override;
  // Never calls the message's callback.
  void AtMagicAction(BoardChannel::MagicActionEvent& actionEv) override;
  virtual void AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e);
  virtual void AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile& e);

  void CheckMagicButtonState();

 protected:
  bool IsLocalBoard() const;
  void Charge();

  RAVazuruzud::IShopManager* shopManager_ = nullptr;
  bool askedForShopManager_ = false;
};

// The user's magic that charges when the magic move is asked for and switches magic off once
// auto-win plays.
class SinglePlayerBoardMagicManager : public UserBoardMagicManager {
 public:
  void AttachListeners() override;
  void AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e) override;
  void AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile& e) override;
};

}  // namespace Quenfold
