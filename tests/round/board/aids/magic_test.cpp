/*
 * Checks which card a magic use picks, where that card goes, who pays for it and what happens when
 * it is refused. Most tests build a board, publish a MagicActionEvent on its own bus, step the
 * engine and then look at the piles; the choice tests ask the board's magic manager directly.
 * Balance changes and opened screens travel on the global EventBus, where the fixture records
 * them. A test that needs a certain balance sets it before its request, so that the record holds
 * just what the request caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cards/light_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/ishop_manager.h"
#include "navigation/core/navigation_channel.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using Style = BoardV2Channel::MagicActionEvent::MagicAnimationStyle;
using Blocked = InputBlocker::BlockedComponent;

struct Placement {
  int tableau;
  Suit suit;
  Value value;
  Card::Face face;
};

struct ChoiceCase {
  const char* name;
  // Placed in list order, so the last entry for a tableau ends up as that pile's top card.
  std::vector<Placement> cards;
  const char* expected;  // the card magic plays, "" for none
};

class MagicTest : public AidsTest {
 protected:
  MagicTest() {
    EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
        this, [this](auto& e) { charges.push_back(e.GetDifference()); });
    EventBus::Instance().AddListener<NavigationChannel::Open>(
        this, [this](NavigationChannel::Open& e) { opened.push_back(e.screen->name()); });
  }
  // The bus is a singleton and the lambdas capture this, so a listener left behind would call into
  // a destroyed fixture during a later test.
  ~MagicTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // Clears the board before the round starts, so a test begins with nothing but the cards it
  // places itself.
  SolitaireBoardModel& EmptyBoard() {
    SolitaireBoardModel& board = MakeAidedBoard(1, {.deal = false, .hintManager = false, .autoWin = false});
    ClearBoard(board);
    StartRound(board);
    return board;
  }
  static BoardV2::MagicManagerBoardV2& Magic(SolitaireBoardModel& board) { return *Get<BoardV2::MagicManagerBoardV2>(board); }
  static void Request(SolitaireBoardModel& board, bool free, bool twoCards = false, Style style = Style::Direct) {
    // The event takes twoCards before free, the reverse of this helper's parameters. Both are
    // bool, so a swap would still compile.
    board.myBus->Publish(BoardV2Channel::MagicActionEvent(twoCards, free, style));
  }
  // Publishes the difference to the current balance, as the event carries a change and not a
  // total: going from 5 to 3 sends -2. The clear afterwards drops that setup change from the
  // record.
  void SetBalance(int balance) {
    EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(
        balance - magicKeeper.Balance(), CurrencyUpdateSource::Debug));
    charges.clear();
  }

  // Signed balance changes in order of arrival; a paid use shows up as -1.
  std::vector<int> charges;
  std::vector<std::string> opened;
};

class MagicChoiceTest : public MagicTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MagicChoiceTest, MagicPlaysTheLowestBuriedCard) {
  SolitaireBoardModel& board = EmptyBoard();
  for (const Placement& p : GetParam().cards) Place(board, p.suit, p.value, Tableau(board, p.tableau), p.face);
  CardPtr chosen = Magic(board).GetCardForMagic();
  // The pointer is null when no card qualifies, so ToString must not be called on it unchecked.
  EXPECT_EQ(chosen ? chosen->ToString() : std::string(), GetParam().expected);
}

constexpr auto Down = Card::Face::Down;
constexpr auto Up = Card::Face::Up;

// In the first case both Fives are buried and pile 2 lies left of pile 6, so the Spade wins. In
// the second the Spade Two is lower than the Heart Three, but it is alone on its pile and so a top
// card, which rules it out even face down. In the third the Four in pile 5 beats the Eight in pile
// 0, because value counts before position.
INSTANTIATE_TEST_SUITE_P(Positions, MagicChoiceTest,
                         ::testing::Values(ChoiceCase{"LeftmostOfEqualValues",
                                                      {{2, Suit::Spade, Value::Five, Down},
                                                       {2, Suit::Heart, Value::King, Up},
                                                       {6, Suit::Diamond, Value::Five, Down},
                                                       {6, Suit::Club, Value::Queen, Up}},
                                                      "SpadeFive"},
                                           ChoiceCase{"TopCardsAreNeverTaken",
                                                      {{4, Suit::Heart, Value::Three, Down},
                                                       {4, Suit::Club, Value::Nine, Down},
                                                       {1, Suit::Spade, Value::Two, Down}},
                                                      "HeartThree"},
                                           ChoiceCase{"LowerValueWinsOverPileOrder",
                                                      {{0, Suit::Heart, Value::Eight, Down},
                                                       {0, Suit::Spade, Value::Queen, Up},
                                                       {5, Suit::Club, Value::Four, Down},
                                                       {5, Suit::Diamond, Value::Six, Down},
                                                       {5, Suit::Spade, Value::Jack, Up}},
                                                      "ClubFour"},
                                           ChoiceCase{
                                               "OnlyFaceDownTopCards", {{3, Suit::Heart, Value::Ace, Down}}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagicTest, AnEventCardIsRevealedWhereItLiesTheHuntCardFirst) {
  SolitaireBoardModel& board = EmptyBoard();
  auto light = std::make_shared<BoardV2::LightCard>(&board, 1);
  auto hunt = std::make_shared<BoardV2::TreasureHuntCard>(&board, 2);
  // The light card lies in the pile further left, so pile order alone would not lead to the hunt
  // card.
  Tableau(board, 1).AddCard(light);
  Tableau(board, 3).AddCard(hunt);
  Place(board, Suit::Heart, Value::King, Tableau(board, 3), Card::Face::Up);
  EXPECT_EQ(Magic(board).GetCardForMagic(), hunt);

  MovePayload* magic = MovePayload::FreeMagic();
  // The payload is created without any card or pile; validation fills in its source and
  // destination, so they are read only after it has succeeded. Equal piles mean that the card
  // stays where it is.
  ASSERT_TRUE(Magic(board).ValidateMove(*magic));
  EXPECT_EQ(magic->destination, magic->source);
  EXPECT_EQ(magic->destination.get(), &Tableau(board, 3));
  // This payload is validated but never processed, so the test releases it itself.
  magic->Release();
}

TEST_F(MagicTest, ACardNoFoundationTakesGoesToTheDiscardPileAndAnAceToItsFoundation) {
  SolitaireBoardModel& board = EmptyBoard();
  // The Club foundation is empty and cannot take a Seven, which leaves the discard pile as the
  // destination. The Two already lying there shows that the new card goes on top.
  Place(board, Suit::Club, Value::Seven, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Heart, Value::Queen, Tableau(board, 0), Card::Face::Up);
  Place(board, Suit::Spade, Value::Two, State(board).GetDiscardPile(), Card::Face::Up);
  Request(board, true);
  Step();
  EXPECT_EQ(Names(State(board).GetDiscardPile().cards), (std::vector<std::string>{"SpadeTwo", "ClubSeven"}));
  // The Seven was placed face down, so this also proves that the magic turned it over.
  EXPECT_EQ(State(board).GetDiscardPile().GetLastCard()->face, Card::Face::Up);

  // The first pile now holds just the face-up Queen, which makes this Ace the one buried card and
  // the second request's sure choice.
  Place(board, Suit::Diamond, Value::Ace, Tableau(board, 2), Card::Face::Down);
  Place(board, Suit::Spade, Value::King, Tableau(board, 2), Card::Face::Up);
  Request(board, true);
  Step();
  EXPECT_EQ(Names(State(board).GetFoundation(Suit::Diamond).cards), (std::vector<std::string>{"DiamondAce"}));
}

struct ChargeCase {
  const char* name;
  int balance;
  bool localPlayer;
  bool free;
  bool twoCards;
  int cardsPlayed;
  // The expected balance changes. The test derives the stored balance as the starting one minus
  // one per entry, so an entry other than -1 would break that sum: a balance of 1 with {-1} must
  // leave 0.
  std::vector<int> charges;
};

class MagicChargeTest : public MagicTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(MagicChargeTest, OnlyTheLocalPlayersOwnMagicIsCharged) {
  const ChargeCase& c = GetParam();
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  player.isLocalPlayer = c.localPlayer;
  SetBalance(c.balance);
  // Counted before the request, because the number of cards played is measured as the drop in
  // face-down cards.
  const int faceDown = State(board).NumberOfFaceDownCards();

  Request(board, c.free, c.twoCards);
  // All the steps run for single uses too, so an unwanted second play would show up in the count
  // below.
  for (int i = 0; i < 40; ++i) Step();  // the second use of a double comes half a second later

  EXPECT_EQ(faceDown - State(board).NumberOfFaceDownCards(), c.cardsPlayed);
  EXPECT_EQ(charges, c.charges);
  // The table has no free or opponent's case with a balance of 0, so the opened screen can be tied
  // to the balance alone.
  EXPECT_EQ(opened.empty(), c.balance > 0);
  // The balance left is the stored one, stamped with the time of its last change plus 1.
  EXPECT_EQ(QFPlayerPrefs::GetPref(MagicManager::magicQuantityKey, -1), c.balance + static_cast<int>(c.charges.size()) * -1);
  EXPECT_EQ(QFPlayerPrefs::GetPref(MagicManager::magicLastUpdateTimeKey, 0), magicKeeper.GetCurrentTimestamp() + 1);
  // Whatever the outcome, the request must leave the inputs usable again; Undo is the one
  // component that may still be blocked. The loop relies on the enum values running from 0 to
  // kComponentCount - 1.
  for (int i = 0; i < InputBlocker::kComponentCount; ++i) {
    EXPECT_TRUE(Blocker(board)->CanClick(static_cast<Blocked>(i)) || static_cast<Blocked>(i) == Blocked::Undo) << i;
  }
}

// TwoCardsForOne starts with a balance of 1 and still plays two cards, since a double use is
// charged once. OpponentsBoard plays its card without touching the balance, and NoMagicLeft
// neither plays nor charges.
INSTANTIATE_TEST_SUITE_P(Requests, MagicChargeTest,
                         ::testing::Values(ChargeCase{"OneUse", 3, true, false, false, 1, {-1}},
                                           ChargeCase{"FreeUse", 3, true, true, false, 1, {}},
                                           ChargeCase{"TwoCardsForOne", 1, true, false, true, 2, {-1}},
                                           ChargeCase{"OpponentsBoard", 3, false, false, false, 1, {}},
                                           ChargeCase{"NoMagicLeft", 0, true, false, false, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagicTest, WithoutMagicTheShopOpensAndNothingChanges) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  SetBalance(0);
  const auto before = Names(State(board).GetAllCards());
  Request(board, false);
  Step();
  EXPECT_EQ(opened, (std::vector<std::string>{"MagicShopMetaScreen"}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "AtMagicActionEvent did nothing!"));
  // The shop opens in place of a move, so nothing may have been recorded in the history.
  EXPECT_EQ(History(board).RawHistory().size(), 0u);
  EXPECT_EQ(magicKeeper.Balance(), 0);
}

// Shop manager stub. Its answer of true to CanOpenConvertShopDuringRound is what diverts the magic
// request; the other methods return plain defaults.
class ConvertingShop : public RAVazuruzud::IShopManager {
 public:
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  QFIAP::ShopType GetValidShopToOpen() override { return QFIAP::ShopType::defaultShop(); }
  bool CanOpenConvertShopDuringRound() override { return true; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type) override { return QFIAP::ShopType::defaultShop(); }
};

TEST_F(MagicTest, AShopThatConvertsDuringTheRoundIsOpenedInsteadOfUsingMagic) {
  ConvertingShop shop;
  // Published before the board is made; as a sticky event it stays available to components that
  // ask for the shop manager later.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(&shop));
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  const int faceDown = State(board).NumberOfFaceDownCards();
  Request(board, false);
  Step();
  EXPECT_EQ(opened, (std::vector<std::string>{"ConvertDuringRoundScreen"}));
  EXPECT_EQ(State(board).NumberOfFaceDownCards(), faceDown);
  EXPECT_TRUE(charges.empty());
  // The manager is released while the shop, a local of this test, is still alive.
  Get<BoardV2::MagicManagerBoardV2>(board)->CustomRelease();
  // The sticky event was given the address of the local shop, so it has to go before the function
  // returns; otherwise a later test could be handed a dangling pointer.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>();
}

// Hears every valid payload of its board.
class ValidPayloads : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  // Hooks into the payload's valid callback, so a move that fails validation leaves no entry.
  // Other kinds of moves are heard but not recorded.
  void AttachListeners(MovePayload& payload) override {
    payload.validCallback.Add(this, [this](MovePayload& p) {
      if (p.IsMagicMove()) magicDelays.push_back(p.animationStartDelay);
    });
  }
  // Start delays of the valid magic moves, in the order they were validated.
  std::vector<float> magicDelays;
};

TEST_F(MagicTest, FromTheButtonTheCardMovesOnceTheFlightHasLanded) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  // The board's managers own the component; heard is a borrowed pointer that must not be used
  // after the board is gone.
  auto* heard = static_cast<ValidPayloads*>(board.managers->AddComponent(std::make_unique<ValidPayloads>(&board)));
  const int faceDown = State(board).NumberOfFaceDownCards();
  // With no listener to answer the duration query its callback is never called, and the move is
  // not made.
  Request(board, false, false, Style::FromMagicButton);
  EXPECT_EQ(State(board).NumberOfFaceDownCards(), faceDown);  // nobody told the flight's length
  EXPECT_TRUE(heard->magicDelays.empty());

  int flights = 0;
  // Registered under this, so the fixture's destructor removes both listeners, including the one
  // that refers to the local counter.
  EventBus::Instance().AddListener<BoardV2Channel::GetMagicButtonUseAnimationDuration>(
      this, [](auto& e) { e.callback(1.0f); });
  EventBus::Instance().AddListener<BoardV2Channel::StartMagicButtonUseMagicAnimation>(this, [&](auto&) { ++flights; });
  Request(board, false, false, Style::FromMagicButton);
  // No Step lies between the request and this check: the card moves in the model at once, and the
  // flight time of 1.0 travels with the payload as its start delay.
  EXPECT_EQ(State(board).NumberOfFaceDownCards(), faceDown - 1);
  EXPECT_EQ(heard->magicDelays, (std::vector<float>{1.0f}));
  EXPECT_EQ(flights, 1);
  // Two requests were published, but the unanswered first one cost nothing.
  EXPECT_EQ(charges, (std::vector<int>{-1}));
}

TEST_F(MagicTest, ARefusedMagicStillReleasesTheInputs) {
  SolitaireBoardModel& board = EmptyBoard();
  // A lone face-up card leaves nothing buried, so the magic has no card to play.
  Place(board, Suit::Heart, Value::Two, Tableau(board, 0), Card::Face::Up);
  ASSERT_FALSE(Magic(board).CanUseMagic());
  Request(board, false);
  Step();
  // No move follows the refusal, so the request itself has to give the inputs back.
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Cards));
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Magic));
  EXPECT_TRUE(charges.empty());
}

}  // namespace
}  // namespace Quenfold::AidsTest
