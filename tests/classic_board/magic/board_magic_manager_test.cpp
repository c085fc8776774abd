/*
 * Tests the magic power-up on the model side: which blocked card is freed, where it goes, who pays
 * and when the power-up is switched off. Make() builds a board, a player and a manager wired
 * together, then listens on the board's bus and the global bus and writes what it hears into the
 * fixture's counters and lists. The tests publish taps and compare those records. The records are
 * not cleared by Make(), so a test that builds a second board resets the ones it reads again.
 */
#include "classic_board/magic/board_magic_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classic_board/magic/add_magic_button.h"
#include "classic_board/magic/user_board_magic_manager.h"
#include "economy/shop_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "classic_board/model/classic_board_fixture.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/ishop_manager.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "orlun_view/menu_bar_channel.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardValue;
using RAVazuruzud::ClassicBoardTest;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Source = BoardChannel::MoveCardSource;

// A shop double: offer is the switch that decides whether a tap opens the in-round shop or goes on
// to a magic move.
class OfferingShop : public RAVazuruzud::IShopManager {
 public:
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  QFIAP::ShopType GetValidShopToOpen() override { return {QFIAP::ShopType::Type::any, CurrencyName::Magic}; }
  bool CanOpenConvertShopDuringRound() override { return offer; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type type) override { return {type, CurrencyName::Magic}; }
  bool offer = true;
};

class MagicTest : public ClassicBoardTest {
 protected:
  // A board of the deal for the user (local) or an opponent, with its magic.
  template <class Manager = UserBoardMagicManager>
  Manager& Make(std::int32_t deal, bool local = true) {
    // The old manager goes first, while the player and board it was initialised with still exist.
    // Replacing those before it would leave it with dangling pointers.
    magic.reset();
    // The global bus outlives each board. Without this a second Make() would leave two sets of
    // listeners there, and one payment would be counted twice.
    EventBus::Instance().RemoveAllListeners(&recorder);
    board = MakeBoard(deal);
    player = std::make_unique<Player>();
    player->isLocalPlayer = local;
    // Player and board refer to each other, while the fixture's unique_ptrs own both.
    player->gameData->board = board.get();
    board->player = player.get();
    auto made = std::make_unique<Manager>();
    // Taken before the unique_ptr is moved. The move hands over ownership but not the object's
    // address, so the returned reference holds until the next Make().
    Manager& manager = *made;
    made->init(player.get());
    magic = std::move(made);
    IEventBus& bus = *board->myBus;
    bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(&recorder, [this](BoardChannel::MoveCardsFromPileToPile& e) {
      // Moves from other sources are left out, so a test can publish a player's move without
      // changing the count of magic moves.
      if (e.moveCardSource == Source::MAGIC || e.moveCardSource == Source::FREE_MAGIC)
        magicMoves.push_back({e.GetLastCard(), e.toPile, e.moveCardSource, Now()});
    });
    bus.AddListener<BoardChannel::MagicStateEvent>(&recorder,
                                                   [this](BoardChannel::MagicStateEvent& e) { states.push_back(e.state); });
    bus.AddListener<BoardChannel::SetInputTouchLocked>(&recorder,
                                                       [this](BoardChannel::SetInputTouchLocked& e) { locks.push_back(e.locked); });
    IEventBus& master = EventBus::Instance();
    // Spending arrives as a negative quantity, so one paid magic leaves charged at -1 and two
    // leave it at -2.
    master.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        &recorder, [this](auto& e) { charged += e.quantity; });
    // Plays the part of the currency keeper: it answers at once through the callback with whatever
    // balance is set to.
    master.AddListener<CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>>(&recorder, [this](auto& e) {
      ++checked;
      e.callback(balance);
    });
    master.AddListener<NavigationChannel::Open>(&recorder, [this](auto&) { ++opened; });
    master.AddListener<MenuBarChannel::SetButtonsEnabled>(&recorder, [this](MenuBarChannel::SetButtonsEnabled& e) {
      menuHeld.push_back(e.disabled);
    });
    return manager;
  }
  float Now() { return static_cast<float>(engine().GetTime().TimeSinceStartPrecise()); }
  void Tap(bool twice = false) { board->myBus->Publish(BoardChannel::MagicActionEvent(twice)); }
  // The lowest value among the blocked non-top tableau cards, and the piles holding it.
  std::vector<int> PilesWithLowest(CardValue& lowest) const {
    // Starting from the highest value lets a blocked card of any value count. With no blocked card
    // below a top card the list stays empty and lowest remains KING.
    lowest = CardValue::KING;
    std::vector<int> piles;
    for (int i = 0; i < 7; ++i)
      for (const Card* card : board->pilesTableau[static_cast<std::size_t>(i)]->cards)
        if (!card->IsInteractable() && card != board->pilesTableau[static_cast<std::size_t>(i)]->GetLastCard()) {
          // A lower value makes the piles gathered so far irrelevant, so the list starts again
          // from this card.
          if (card->Value() < lowest) {
            lowest = card->Value();
            piles.clear();
          }
          // Piles are visited in rising order, so comparing with the last entry is enough to list
          // a pile once even when it holds the value twice.
          if (card->Value() == lowest && (piles.empty() || piles.back() != i)) piles.push_back(i);
        }
    return piles;
  }

  struct MagicMove {
    Card* card;
    CardPileModel* to;
    Source source;
    float at;
  };
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<Player> player;
  std::unique_ptr<BoardMagicManager> magic;
  std::vector<MagicMove> magicMoves;
  std::vector<MagicPowerUp::MagicState> states;
  std::vector<bool> locks;
  std::vector<bool> menuHeld;
  int charged = 0;
  int checked = 0;
  int opened = 0;
  bool balance = true;
};

TEST_F(MagicTest, TheLowestBlockedCardTheEarlierPileOnATie) {
  // A deal whose lowest blocked value lies in piles 2 and 5, and nowhere before.
  std::int32_t deal = 1;
  CardValue lowest{};
  // Deals are tried in turn until the tie appears, so the test names no deal number. The bound
  // turns a search without a match into a failure instead of an endless loop.
  for (; deal < 2000; ++deal) {
    Make(deal);
    const auto piles = PilesWithLowest(lowest);
    if (piles.size() >= 2 && piles[0] == 2 && piles[1] == 5) break;
  }
  ASSERT_LT(deal, 2000);
  // Asking moves nothing: the chosen card still lies in its pile, which the lookup below depends
  // on.
  Card* card = magic->GetNextCardForMagic();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Value(), lowest);
  EXPECT_EQ(board->GetPileForCard(card), board->pilesTableau[2]);
  // Travelling cards are skipped: the one in pile 5 is next.
  card->hasViewInTransit = true;
  Card* next = magic->GetNextCardForMagic();
  EXPECT_EQ(next->Value(), lowest);
  EXPECT_EQ(board->GetPileForCard(next), board->pilesTableau[5]);
  // Puts the first card back in the running, so the last check is made with the lowest card
  // available again.
  card->hasViewInTransit = false;
  // A blocked card on top of its pile is never taken, however low.
  Card* single = board->pilesTableau[0]->GetLastCard();
  single->IsInteractable(false);
  EXPECT_NE(magic->GetNextCardForMagic(), single);
}

TEST_F(MagicTest, ToTheFoundationWhenItTakesTheCardElseTheDiscardPile) {
  struct Found {
    bool ace = false, other = false;
  } found;
  // Walks the deals until each kind of card has been seen once. On a fresh deal the foundations
  // are empty, so an ace is what they take and any other value goes to the discard pile.
  for (std::int32_t deal = 1; deal < 400 && !(found.ace && found.other); ++deal) {
    Make(deal);
    Card* card = magic->GetNextCardForMagic();
    const bool ace = card->Value() == CardValue::ACE;
    if ((ace && found.ace) || (!ace && found.other)) continue;
    SCOPED_TRACE(card->ToString());
    // Earlier rounds of the loop leave their move in the list, and the checks below look for
    // exactly one.
    magicMoves.clear();
    Tap();
    ASSERT_EQ(magicMoves.size(), 1u);
    EXPECT_EQ(magicMoves[0].card, card);
    // The two branches have different pointer types, so both are cast to the base class to give
    // the conditional a common type.
    EXPECT_EQ(magicMoves[0].to, ace ? static_cast<CardPileModel*>(board->pileFoundations.at(card->Suit()))
                                    : static_cast<CardPileModel*>(board->pileDiscard));
    EXPECT_TRUE(card->IsFaceUp());
    // One-way foundations lock what they hold; the discard pile's top card plays on.
    EXPECT_EQ(card->IsInteractable(), !ace);
    (ace ? found.ace : found.other) = true;
  }
  EXPECT_TRUE(found.ace && found.other);
}

TEST_F(MagicTest, TheUserPaysOneMagicWhenTheCardArrivesTheOpponentNothing) {
  Make(7);
  Tap();
  ASSERT_EQ(magicMoves.size(), 1u);
  // The balance was asked for once and one unit was taken. In the refused tap that follows,
  // neither the moves nor the charge change.
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(charged, -1);
  EXPECT_FALSE(states.empty());
  // No balance: nothing moves, the keeper opens the shop itself.
  balance = false;
  Tap();
  EXPECT_EQ(magicMoves.size(), 1u);
  EXPECT_EQ(charged, -1);

  magicMoves.clear();
  // Cleared by hand, so the zeros expected below belong to the opponent's board and not to the
  // user's.
  charged = checked = 0;
  Make<BoardMagicManager>(7, false);
  std::vector<bool> answers;
  // This form of the event carries a callback, through which the sender learns whether a card was
  // freed.
  board->myBus->Publish(BoardChannel::MagicActionEvent([&](bool ok) { answers.push_back(ok); }));
  EXPECT_EQ(magicMoves.size(), 1u);
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(charged, 0);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Nothing blocked: the opponent hears false.
  for (CardPileModel* pile : board->pilesTableau) pile->SetInteractableToAll(true);
  board->myBus->Publish(BoardChannel::MagicActionEvent([&](bool ok) { answers.push_back(ok); }));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // Blocked cards that are all top cards: the error is logged and the answer is false.
  board->pilesTableau[0]->GetLastCard()->IsInteractable(false);
  board->myBus->Publish(BoardChannel::MagicActionEvent([&](bool ok) { answers.push_back(ok); }));
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
  // A blocked card does exist here, but it lies on top of its pile, where GetNextCardForMagic()
  // does not take it.
  EXPECT_TRUE(logs.Contains(BoardMagicManager::kNoCard));
}

TEST_F(MagicTest, TheStateFollowsEveryArrival) {
  Make(7);
  Tap();
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), MagicPowerUp::MagicState::Enabled);
  // Changes the flags directly. The new state is expected after the move published below, since an
  // arriving card is what makes the manager look again.
  for (CardPileModel* pile : board->pilesTableau) pile->SetInteractableToAll(true);
  Card* drawn = board->pileDraw->GetLastCard();
  drawn->TurnFaceUp(false);
  board->myBus->Publish(
      BoardChannel::MoveCardsFromPileToPile(drawn, board->pileDraw, board->pileDiscard, Source::PLAYER_INPUT, false, false, false));
  EXPECT_EQ(states.back(), MagicPowerUp::MagicState::Disabled);
  // The opponents' boards and a tap with nothing blocked do nothing.
  Tap();
  // Still the one move from the first tap. The player's draw above is filtered out by the
  // recorder.
  EXPECT_EQ(magicMoves.size(), 1u);
  EXPECT_TRUE(logs.Contains("AtMagicAction did nothing."));
}

TEST_F(MagicTest, TheInRoundOfferOpensInsteadOfAMove) {
  OfferingShop shop;
  // The shop is on the sticky channel before Make(), so it is already there when the manager
  // starts.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(&shop));
  Make(7);
  Tap();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(magicMoves.empty());
  // The offer comes before the payment: with the shop opened, the balance is not even asked for.
  EXPECT_EQ(checked, 0);
  // The same manager now makes the move, so the offer is read at each tap and not remembered from
  // the start.
  shop.offer = false;
  Tap();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(magicMoves.size(), 1u);
}

TEST_F(MagicTest, DoubleMagicHalfASecondApartWithInputHeld) {
  Make(7);
  const float tapped = Now();
  Tap(true);
  // The frames have to outlast the half-second gap, or the second move would still be pending when
  // the list is checked.
  Step(40);
  ASSERT_EQ(magicMoves.size(), 2u);
  EXPECT_NE(magicMoves[0].card, magicMoves[1].card);
  // Moves happen on frame boundaries, so the times are compared with a tolerance of two frames.
  EXPECT_NEAR(magicMoves[0].at - tapped, 0.0f, 2 * kFrame);
  EXPECT_NEAR(magicMoves[1].at - magicMoves[0].at, 0.5f, 2 * kFrame);
  // One hold spans both moves. Input is not released and taken again between them.
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
  EXPECT_EQ(menuHeld, (std::vector<bool>{true, false}));
  // Without animations both moves are magic, and each is charged.
  EXPECT_EQ(magicMoves[1].source, Source::MAGIC);
  EXPECT_EQ(charged, -2);
  // With nothing to free the hold is released at once.
  locks.clear();
  for (CardPileModel* pile : board->pilesTableau) pile->SetInteractableToAll(true);
  magic->UseMagicTwice();
  // The list holds just the release, with no lock before it. Listeners must therefore cope with a
  // release that follows no hold.
  EXPECT_EQ(locks, std::vector<bool>{false});
}

TEST_F(MagicTest, TheSinglePlayerManagerChargesOnRequestAndStopsAtAutoWin) {
  auto& manager = Make<SinglePlayerBoardMagicManager>(7);
  (void)manager;
  EventBus::Instance().Publish(GameChannel::StartGame({player.get()}, nullptr, nullptr));
  // The start of the round publishes the state once, before any card has moved.
  EXPECT_EQ(states.size(), 1u);
  Tap();
  EXPECT_EQ(charged, -1);
  board->myBus->Publish(BoardChannel::AutoWin());
  // The state goes to Disabled because of the event alone. The test has not unblocked any cards
  // here.
  EXPECT_EQ(states.back(), MagicPowerUp::MagicState::Disabled);
  // The round's end takes the manager off both buses.
  EventBus::Instance().Publish(GameChannel::StopGame());
  // The board and its bus are still there and the tap is still published. The unchanged count
  // shows that nobody acts on it.
  Tap();
  EXPECT_EQ(magicMoves.size(), 1u);
}

TEST_F(MagicTest, TheBuyMagicButtonOpensTheShopAtMostOnceASecond) {
  Make(7);
  platform::SceneObject* object = platform::SceneObject::Create("AddMagic");
  platform::Button* control = object->AddComponent<platform::Button>();
  auto* buy = object->AddComponent<AddMagicButton>();
  platform::PointerEventData click;
  // Without a board a tap does nothing.
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 0);
  buy->boardModel = board.get();
  // Through this bus the button hears the board's magic state, which the end of the test uses to
  // switch it off and on.
  buy->AttachToBoardBus(board->myBus);
  buy->OnPointerClick(click);
  // Both clicks fall into the same frame, so the second comes too soon and is ignored.
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 1);
  // Lets slightly more than the one-second pause go by, so the next click counts again.
  Step(61);
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 2);
  // Not while a shop is open, nor while the board animates.
  Step(61);
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(nullptr));
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 2);
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(nullptr));
  board->moveWithAnimations = true;
  Card* drawn = board->pileDraw->GetLastCard();
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPileWithAnimation(drawn, board->pileDraw, board->pileDiscard,
                                                                          Source::PLAYER_INPUT, false));
  // Makes sure the board really is busy. Otherwise the refused click below would prove nothing.
  ASSERT_TRUE(board->IsBoardBusyWithAnimation());
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 2);
  board->CompleteAnimationQueue();
  // Opens at once, with no further wait. The refused clicks above have not restarted the
  // one-second pause, which runs from the last opening.
  buy->OnPointerClick(click);
  EXPECT_EQ(opened, 3);
  // The magic state drives the button.
  board->myBus->Publish(BoardChannel::MagicStateEvent(MagicPowerUp::MagicState::Disabled));
  EXPECT_FALSE(control->Interactable());
  board->myBus->Publish(BoardChannel::MagicStateEvent(MagicPowerUp::MagicState::Enabled));
  EXPECT_TRUE(control->Interactable());
}

}  // namespace
}  // namespace Quenfold
