/*
 * A magic request passes three gates in order: a local board that can use magic, the shop's offer,
 * then the Magic balance. After that the base class's UseMagic or UseMagicTwice takes over. The
 * charge is not taken on this path but when the board bus reports a move with source MAGIC: at the
 * card's arrival in one class, at the move message in the other. Board moves and button states
 * travel on board->myBus, while currency, navigation and the round's start use the global
 * EventBus.
 */
#include "classic_board/magic/user_board_magic_manager.h"

#include <exception>
#include <memory>

#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/ishop_manager.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {

using Source = BoardChannel::MoveCardSource;

void UserBoardMagicManager::AttachListeners() {
  BoardMagicManager::AttachListeners();
  IEventBus& bus = *board->myBus;
  // Both lambdas call virtual handlers, so a subclass moves the moment of charging by overriding
  // them and needs no listeners of its own.
  bus.AddListener<BoardChannel::AfterCardsReachedDestination>(
      this, [this](BoardChannel::AfterCardsReachedDestination& e) { AtAfterCardReachedDestination(e); });
  bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(
      this, [this](BoardChannel::MoveCardsFromPileToPile& e) { AtMoveCardsFromPileToPile(e); });
}

bool UserBoardMagicManager::IsLocalBoard() const { return board->player != nullptr && board->player->IsLocalPlayer(); }

void UserBoardMagicManager::Charge() {
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
}

void UserBoardMagicManager::CheckMagicButtonState() {
  board->myBus->Publish(BoardChannel::MagicStateEvent(GetNextCardForMagic() != nullptr ? MagicPowerUp::MagicState::Enabled
                                                                                        : MagicPowerUp::MagicState::Disabled));
}

void UserBoardMagicManager::AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e) {
  CheckMagicButtonState();
  // FREE_MAGIC does not match here, so such a move refreshes the button without costing anything.
  if (IsLocalBoard() && e.moveCardSource == Source::MAGIC) Charge();
}

void UserBoardMagicManager::AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile&) {}

void UserBoardMagicManager::AtMagicAction(BoardChannel::MagicActionEvent& actionEv) {
  if (!IsLocalBoard() || !CanUseMagic()) {
    Logger::Warn("AtMagicAction did nothing.");
    return;
  }
  IEventBus& bus = EventBus::Instance();
  // The flag keeps repeated requests from adding a second listener. Until a provider answers,
  // shopManager_ stays null and the request goes straight on to the balance check.
  if (!askedForShopManager_) {
    askedForShopManager_ = true;
    bus.AddListener<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>& p) { shopManager_ = p.Instance(); });
  }
  if (shopManager_ != nullptr && shopManager_->CanOpenConvertShopDuringRound()) {
    bus.Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
    return;
  }
  // Copied out because the callback below may run after the referenced event is gone.
  const bool twice = actionEv.drawTwoCards;
  bus.Publish(CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>(1, [this, twice](bool hasMagic) {
    if (!hasMagic) {
      Logger::Warn("AtMagicAction did nothing. (2)");
      return;
    }
    if (board->moveWithAnimations) EventBus::Instance().Publish(BoardChannel::AnimateMagicButton());
    try {
      if (twice)
        UseMagicTwice();
      else
        UseMagic();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }));
}

void SinglePlayerBoardMagicManager::AttachListeners() {
  UserBoardMagicManager::AttachListeners();
  board->myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) {
    board->myBus->Publish(BoardChannel::MagicStateEvent(MagicPowerUp::MagicState::Disabled));
  });
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](auto&) { CheckMagicButtonState(); });
}

// Empty so that arrival does not charge: the move message already did, and running the base
// handler too would take two Magic for one card.
void SinglePlayerBoardMagicManager::AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination&) {}

void SinglePlayerBoardMagicManager::AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile& e) {
  CheckMagicButtonState();
  if (IsLocalBoard() && e.moveCardSource == Source::MAGIC) Charge();
}

}  // namespace Quenfold
