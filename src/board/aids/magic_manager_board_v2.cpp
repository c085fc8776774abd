/*
 * Turns a magic request from the board's bus into a move that reveals one face-down card. A
 * request first passes the shop and currency checks, then UseMagic sends the payload at once or
 * timed to the button animation. SendMagicPayload locks the inputs and gives the payload to the
 * board; ValidateMove fills in the card and its piles, and the callbacks added by AttachListeners
 * charge the magic and release the lock. Several steps are virtual, so a subclass can replace the
 * card choice or the charge.
 */
#include "board/aids/magic_manager_board_v2.h"

#include <memory>
#include <optional>
#include <string>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/ishop_manager.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "round/iround_player.h"

namespace Quenfold::BoardV2 {


namespace {

InputBlocker* BlockerOf(BoardV2::SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<InputBlocker>() : nullptr;
}

}  // namespace

MagicManagerBoardV2::MagicManagerBoardV2(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  AttachEventsListeners();
}

MagicManagerBoardV2::~MagicManagerBoardV2() { platform::KillTarget(this); }

void MagicManagerBoardV2::AttachEventsListeners() {
  if (!myBoard || !myBoard->myBus) return;
  // The handler is called through this when an event arrives, so an override in a subclass is
  // reached although the subscription is made during base construction.
  myBoard->myBus->AddListener<BoardV2Channel::MagicActionEvent>(
      this, [this](BoardV2Channel::MagicActionEvent& e) { AtMagicActionEvent(e); });
}

void MagicManagerBoardV2::AtMagicActionEvent(BoardV2Channel::MagicActionEvent& e) {
  IEventBus& bus = EventBus::Instance();
  // Subscribes once, on the first request. As long as no shop manager has been delivered, the
  // convert shop is skipped and the currency check decides.
  if (!askedForShopManager_) {
    askedForShopManager_ = true;
    bus.AddListener<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>& p) { shopManager_ = p.Instance(); });
  }
  if (shopManager_ && shopManager_->CanOpenConvertShopDuringRound()) {
    bus.Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
    // The request ends here and is not stored, so after the shop another magic request is needed.
    return;
  }
  // Starts as false, so a check that nobody answers counts as no magic available.
  bool available = false;
  bus.Publish(
      CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>([&available](bool answer) { available = answer; }));
  if (!available) {
    Logger::Warn("AtMagicActionEvent did nothing!");
    return;
  }
  if (e.drawTwoCards) {
    UseMagicTwice(e.magicAnimationStyle);
  } else {
    UseMagic(e.magicAnimationStyle, e.doNotConsumeMagic, 0.0f);
  }
}

void MagicManagerBoardV2::UseMagic(MagicAnimationStyle animationStyle, bool freeMagic, float startDelay) {
  switch (animationStyle) {
    case MagicAnimationStyle::Direct: SendMagicPayload(freeMagic, startDelay); return;
    case MagicAnimationStyle::FromMagicButton: {
      CardPtr card = GetCardForMagic();
      // Leaves before anything is sent, so no input lock is taken when there is no card to play.
      if (!card) return;
      platform::Vector3 target{};
      if (myBoard && myBoard->boardAnimator) myBoard->boardAnimator->CardPosition(*card, target);
      // The card's own move starts once the flight from the button has landed.
      EventBus::Instance().Publish(
          BoardV2Channel::GetMagicButtonUseAnimationDuration([this, freeMagic, target](float duration) {
            SendMagicPayload(freeMagic, duration);
            EventBus::Instance().Publish(BoardV2Channel::StartMagicButtonUseMagicAnimation(target, [] {}));
          }));
      return;
    }
  }
}

void MagicManagerBoardV2::UseMagicTwice(MagicAnimationStyle animationStyle) {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendCallback([this, animationStyle] { UseMagic(animationStyle, false, 0.0f); });
  sequence.AppendInterval(kSecondUseDelay);
  // The card is chosen when this callback runs, after the delay, so the second use sees the board
  // as it is by then. It goes out as free magic, unlike the first.
  sequence.AppendCallback([this, animationStyle] { UseMagic(animationStyle, true, 0.0f); });
  sequence.SetId(kUseMagicTwiceId);
  // The callbacks capture this, so the sequence must end with the object; KillTarget in the
  // destructor and in CustomRelease sees to that.
  sequence.SetTarget(this);
  sequence.Play();
}

void MagicManagerBoardV2::SendMagicPayload(bool freeMagic, float startDelay) {
  if (!myBoard) return;
  MovePayload* payload = freeMagic ? MovePayload::FreeMagic() : MovePayload::Magic();
  // The payload's address is the key of the lock, and AtAnimationFinished has to unlock with the
  // same one.
  if (InputBlocker* blocker = BlockerOf(myBoard)) blocker->LockAllItems(payload);
  payload->animationStartDelay = startDelay;
  myBoard->ProcessMovePayload(*payload);
}

void MagicManagerBoardV2::AttachListeners(MovePayload& payload) {
  // Moves made before the deal is done, and the dealer's own moves, get no callbacks and so
  // neither charge nor unlock anything.
  if (!myBoard || !RoundPhases::IsDealt(myBoard->Phase()) || payload.moveCardSource == MovePayload::Source::Dealer) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
}

bool MagicManagerBoardV2::ValidateMove(MovePayload& payload) {
  // Other moves pass untouched, as this check has no say in them. A refused magic move also leaves
  // the payload unchanged, since it is filled in only after the last check.
  if (!payload.IsMagicMove()) return true;
  if (!CanUseMagic()) return false;
  CardPtr card = GetCardForMagic();
  if (!card) return false;
  PilePtr source = GetSourcePileForMagicCard(card);
  if (!source) return false;
  PilePtr destination = GetDestinationPileForMagicCard(card, source);
  payload.destination = destination;
  payload.cards.assign(1, card);
  payload.source = source;
  payload.sourceCardIndex = source->GetCardIndex(card.get());
  // The index the card gets when it is appended: a foundation holding 3 cards gives 3. Without a
  // destination it is -1.
  payload.destinationCardIndex = destination ? destination->Count() : -1;
  return true;
}

bool MagicManagerBoardV2::CanUseMagic() const {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return false;
  return myBoard->boardController->boardState->TableauCardCount(Card::Face::Down) > 0;
}

CardPtr MagicManagerBoardV2::GetCardForMagic() {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return nullptr;
  // The order of preference is playing card, treasure hunt card, light card, wherever they lie.
  // The result can be null although CanUseMagic holds, for instance when the only face-down cards
  // are playing cards on top of their piles.
  CardPtr playing, hunt, light;
  for (const PilePtr& pile : myBoard->boardController->boardState->GetTableauPiles()) {
    const Card* top = pile->cards.empty() ? nullptr : pile->cards.back().get();
    for (const CardPtr& card : pile->cards) {
      if (card->face != Card::Face::Down) continue;
      if (card->AsLightCard()) {
        if (!light && card->IsValid()) light = card;
      } else if (card->AsTreasureHuntCard()) {
        if (!hunt && card->IsValid()) hunt = card;
      } else if (const PlayingCard* candidate = card->AsPlayingCard()) {
        // The top card would turn up by itself with the next move from its pile.
        if (card.get() == top) continue;
        // The strict comparison keeps the first card found among equals, so the earlier pile wins
        // a tie.
        if (!playing || candidate->value < playing->AsPlayingCard()->value) playing = card;
      }
    }
  }
  if (playing) return playing;
  if (hunt) return hunt;
  return light;
}

PilePtr MagicManagerBoardV2::GetSourcePileForMagicCard(const CardPtr& card) const {
  // Uses the board and its state unchecked; ValidateMove calls it only after CanUseMagic has
  // confirmed both.
  return myBoard->boardController->boardState->GetPileForCard(card.get());
}

PilePtr MagicManagerBoardV2::GetDestinationPileForMagicCard(const CardPtr& card, const PilePtr& sourcePile) {
  if (!card->AsPlayingCard()) return sourcePile;  // an event card is revealed where it lies
  BoardV2::BoardController& controller = *myBoard->boardController;
  // The rules refuse face-down cards, so the card is judged as it will be played: face up.
  const Card::Face face = card->face;
  card->face = Card::Face::Up;
  PilePtr destination;
  const BoardV2::CardList oneCard{card};
  for (const PilePtr& foundation : controller.boardState->GetFoundations()) {
    if (controller.cardRules && controller.cardRules->CanAddCards(oneCard, *sourcePile, *foundation)) {
      destination = foundation;
      break;
    }
  }
  // Restored before the fallback, so the card is face down again whether or not a foundation took
  // it; choosing a destination must not reveal it.
  card->face = face;
  if (!destination) destination = controller.boardState->GetPile(Pile::Type::DeckDiscard, 0);
  return destination;
}

void MagicManagerBoardV2::AtValidMove(MovePayload& payload) {
  if (!myBoard || !myBoard->player || !myBoard->player->IsLocalPlayer()) return;
  if (payload.moveCardSource != MovePayload::Source::PlayerInput || payload.moveCardType != MovePayload::Type::Magic)
    return;
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
}

void MagicManagerBoardV2::AtAnimationFinished(MovePayload& payload) {
  // Other moves hold no lock from SendMagicPayload, so there is nothing to release for them.
  if (!payload.IsMagicMove()) return;
  if (InputBlocker* blocker = BlockerOf(myBoard)) blocker->UnlockAllItems(&payload);
}

void MagicManagerBoardV2::CustomRelease() {
  platform::KillTarget(this);
  // The listeners capture this and sit on two buses, the board's own and the global one used for
  // the shop manager, so both have to be cleared.
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold::BoardV2
