/*
 * Plays the treasure hunt on a real board model: a card is dealt into the tableau, turned face up,
 * flown to the hunt's own deck and reported to the event rules. Start() brings up the event and
 * its rules, Deal() builds a board for a floor, and Reveal() sends the payload that turns the
 * hidden card. The rules belong to the events manager and not to the board, so a challenge started
 * on one board carries on when Deal() replaces it. Pauses, resumes and opened modals are counted
 * from the event bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/shuffler.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "economy/currencies_channel.h"
#include "events/board/the_treasure_hunt_board_manager.h"
#include "events/board/the_treasure_hunt_card_dealer.h"
#include "events/events_manager_fixture.h"
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "navigation/core/navigation_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "round/game_channel.h"
#include "round/round_phase.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using BoardV2::CardPtr;
using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PilePtr;
using HuntRules = DashboardEvents::TheTreasureHuntEventRules;
using HuntKind = BoardV2::TreasureHuntCard::HuntCardType;

// The daily board's ranks, so the hunt's countdown can start.
class HuntBoardRanks : public LeaderboardBase {
 public:
  // The ranks are made once and never dropped, so there is always a reset to count to: version 3,
  // 72000 seconds away.
  HuntBoardRanks() {
    ranks = std::make_shared<LeaderboardRanksServerData>(LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardRows{}, 20 * 3600, 3);
    ranks->secondsTimeWhenFecthed = LeaderboardRanksServerData::SecondsSinceStart();
    ranks->version_payload_seconds = 20 * 3600;
    ranks->version_payload_version = 3;
  }
  bool HasRanksFor(LeaderboardTypes::Types) override { return true; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types) override { return ranks; }
  std::shared_ptr<LeaderboardRanksServerData> ranks;
};

// Where the treasure card lies: its tableau pile and its index there.
using HuntPlace = std::pair<int, int>;

// A treasure hunt running on the loopback list (its chest on floor 4 of a run at floor 3, 5 magic:
// the key 10 floors higher) and the user's Orlun board dealt as the game screen does it.
class TreasureHuntBoardTest : public EventsManagerTest {
 protected:
  TreasureHuntBoardTest() {
    modules.Add(&module);
    modules.Add(&scores);
    modules.Add(&rulesModule);
    // Extends the supported list, so the events already in it keep working beside the hunt.
    module.supported_events.OverwriteValue(module.supported_events.AsString() + ",the_treasure_hunt");
    HuntRules::Register();
    IEventBus& bus = EventBus::Instance();
    // The bus gets plain pointers to the fixture's members, which the destructor has to take back.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(&run));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&daily));
    bus.AddListener<CurrenciesChannel::GetAvailableCurrencyByName>(&heard, [](CurrenciesChannel::GetAvailableCurrencyByName& e) {
      // Five magic keeps the distance at its lowest step, 10 floors, so the chest on floor 4 puts
      // the key on floor 14.
      if (e.currency == CurrencyName::Magic && e.callback) e.callback(5, 0);
    });
    bus.AddListener<GameChannel::PauseGame>(&heard, [this](auto&) { ++pauses; });
    bus.AddListener<GameChannel::ResumeGame>(&heard, [this](auto&) { ++resumes; });
    bus.AddListener<NavigationChannel::Open>(&heard, [this](auto&) { ++opened; });
    // The seed decides where the treasure card is hidden, so it is fixed for the tests that do not
    // set their own.
    run.SetOrlunSeed(4242);
  }
  ~TreasureHuntBoardTest() override {
    // The board is released and dropped before the manager, since its managers work with the rules
    // the manager owns. The bus outlives the fixture, so the listeners that capture it are removed
    // last, together with the sticky pointers.
    if (board) board->Release();
    board.reset();
    manager.reset();
    IEventBus& bus = EventBus::Instance();
    bus.RemoveAllListeners(static_cast<ListenerOwner*>(&heard));
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
  }

  // The argument is the event's start in seconds from now: -60 is a hunt that began a minute ago,
  // 3600 one that is still an hour away. The run is put at floor 3 first because the chest's floor
  // follows from it.
  void Start(std::int64_t fromNow = -60) {
    run.SetRoundCurrent(3);
    service.SetEvents({Running("the_treasure_hunt_1", "the_treasure_hunt", fromNow)});
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    Advance(5);
  }
  HuntRules* Rules() { return dynamic_cast<HuntRules*>(manager->GetEventInternalManager("the_treasure_hunt")); }

  // The game screen's order: the regular deal, the treasure cards into their deck, the deal's
  // end, then the treasure dealer.
  void Deal(int floor, int dealNumber = 5) {
    run.SetRoundCurrent(floor);
    if (board) board->Release();
    board = BoardV2::SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
        BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->boardController->cardRules = std::make_unique<BoardV2::DashboardEventsKlondikeCardRules>(false);
    BoardV2::BoardState& state = *board->boardController->boardState;
    Shuffler<CardPtr> shuffler(dealNumber);
    state.AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    huntManager = board->managers->AddComponent<TheTreasureHuntBoardManager>(board.get());
    dealer = board->managers->AddComponent<TheTreasureHuntCardDealer>(board.get());
    // No shuffler is passed: the treasure card's place does not come from the order of this deck.
    state.AddCards(dealer->CreateCards(), Pile::Type::TreasureHuntDeck, nullptr);
    board->managers->AddComponent<BoardV2::DeckDealer>(board.get())->DealCards();
    board->SetPhase(RoundPhases::Dealt(board->Phase()));
    // The treasure dealer needs the finished tableau, because it slips its card in among cards
    // already lying there.
    dealer->DealCards();
    board->SetPhase(RoundPhases::Started(board->Phase()));
  }

  BoardV2::BoardState& State() const { return *board->boardController->boardState; }
  PilePtr HuntDeck() const { return State().GetPile(Pile::Type::TreasureHuntDeck, 0); }
  // Looks through the whole tableau, so a card dealt twice would show up as two places. Index 0 is
  // the bottom of a pile and the last index its face-up top card. A card that has flown to the
  // hunt's deck is no longer found.
  std::vector<HuntPlace> HuntPlaces() const {
    std::vector<HuntPlace> places;
    const auto& piles = State().GetTableauPiles();
    for (std::size_t p = 0; p < piles.size(); ++p) {
      for (std::size_t i = 0; i < piles[p]->cards.size(); ++i) {
        if (piles[p]->cards[i]->AsTreasureHuntCard()) places.emplace_back(static_cast<int>(p), static_cast<int>(i));
      }
    }
    return places;
  }
  // Turns the dealt treasure card face up where it lies, as the board does once the cards over it
  // are gone.
  std::shared_ptr<BoardV2::TreasureHuntCard> Reveal(MovePayload::Source source = MovePayload::Source::PlayerInput) {
    const std::vector<HuntPlace> places = HuntPlaces();
    EXPECT_EQ(places.size(), 1u);
    if (places.empty()) return nullptr;
    PilePtr pile = State().GetTableauPiles()[static_cast<std::size_t>(places[0].first)];
    // The cast needs no check, since HuntPlaces() lists only cards that have answered as treasure
    // cards.
    auto card = std::static_pointer_cast<BoardV2::TreasureHuntCard>(pile->cards[static_cast<std::size_t>(places[0].second)]);
    MovePayload* up = MovePayload::TurnFaceUp(card, pile);
    // The source must be set before the payload is processed: a player's move leads on to the
    // flight and the consumption, an undo or a hint does not.
    up->moveCardSource = source;
    board->ProcessMovePayload(*up);
    return card;
  }

  TestModuleManager modules;
  OrlunScoreQFModule scores;
  KlondikeCardRulesQFModule rulesModule;
  PlayerStorageOrlunCacheAndDXL run;
  HuntBoardRanks daily;
  ListenerOwner heard;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  // Both pointers belong to the managers of the current board. Each Deal() renews them, and they
  // must not be used once the board is gone.
  TheTreasureHuntBoardManager* huntManager = nullptr;
  TheTreasureHuntCardDealer* dealer = nullptr;
  int pauses = 0, resumes = 0, opened = 0;
};

TEST_F(TreasureHuntBoardTest, AFixedSeedAndFloorHideTheCardInTheSamePlace) {
  Start();
  ASSERT_NE(Rules(), nullptr);
  ASSERT_EQ(Rules()->GetFloorWhereChestIsFound(), 4);
  struct Case {
    int seed;
    HuntPlace place;
  };
  // The place is a pile and an index from the bottom, so {5, 4} is the fifth card of the sixth
  // pile and {1, 0} the bottom card of the second.
  for (const Case& c : {Case{4242, {5, 4}}, Case{7, {4, 3}}, Case{1, {1, 0}}}) {
    SCOPED_TRACE(c.seed);
    run.SetOrlunSeed(c.seed);
    // Another shuffle, the same place: a replayed or resumed round finds it there.
    for (int dealNumber : {5, 9}) {
      Deal(4, dealNumber);
      EXPECT_TRUE(dealer->DealComplete());
      // An empty deck next to one place in the tableau shows that the card was moved, not copied.
      EXPECT_TRUE(HuntDeck()->cards.empty());
      EXPECT_EQ(HuntPlaces(), std::vector<HuntPlace>{c.place});
      const auto& pile = State().GetTableauPiles()[static_cast<std::size_t>(c.place.first)]->cards;
      EXPECT_EQ(pile.back()->face, BoardV2::Card::Face::Up) << "hidden under the face-up card";
    }
  }
}

TEST_F(TreasureHuntBoardTest, OnlyAnActiveHuntsChestOrKeyFloorGetsACard) {
  struct Case {
    const char* name;
    std::int64_t startsIn;
    int floor;
    bool dealt, complete;
  };
  // The second and third rows both leave the tableau without a card, and only DealComplete() tells
  // them apart: true when the floor simply has none, false when no hunt is active.
  const Case cases[] = {
      {"the chest's floor", -60, 4, true, true},
      {"a floor without a card: the deal is still complete", -60, 5, false, true},
      {"the hunt not started yet: no deal at all", 3600, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.startsIn);
    Deal(c.floor);
    EXPECT_EQ(HuntPlaces().size(), c.dealt ? 1u : 0u);
    EXPECT_EQ(dealer->DealComplete(), c.complete);
    EXPECT_TRUE(HuntDeck()->cards.empty());
    // Each row calls Start() again, which makes a new manager, so the board that worked with the
    // old one has to go first.
    if (board) board->Release();
    board.reset();
    manager.reset();
  }
}

TEST_F(TreasureHuntBoardTest, TheRevealedChestFliesToTheDeckWhileTheRoundWaitsAndStartsTheChallenge) {
  Start();
  Deal(4);
  const std::shared_ptr<BoardV2::TreasureHuntCard> chest = Reveal();
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->initialized);
  EXPECT_EQ(chest->huntCardType, HuntKind::Chest);
  // The chest lies on floor 4 and the key 10 floors higher, so it shows 14.
  EXPECT_EQ(chest->value, 14) << "the chest shows the key's floor";
  // The one payload from Reveal() has already led to the flight and the consumption, so the
  // results are there without waiting.
  EXPECT_TRUE(chest->consumed);
  ASSERT_EQ(HuntDeck()->cards.size(), 1u);
  EXPECT_EQ(HuntDeck()->cards.front().get(), chest.get());
  EXPECT_TRUE(HuntPlaces().empty());
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(Rules()->IsChallengeStarted());
  EXPECT_EQ(Rules()->GetChallengeFloorTarget(), 14);
  EXPECT_EQ(huntManager->ContainsHuntCardType(HuntKind::Chest), 1) << "consumed cards count";
  EXPECT_EQ(huntManager->ContainsHuntCardType(HuntKind::Key), 0);
  // The round stays paused until this event names the card whose flight has ended, and the test
  // publishes it in place of the animation.
  EventBus::Instance().Publish(DashboardEventsChannel::TreasureHuntCardAnimationFinished(chest.get()));
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(opened, 0) << "only a key opens the claim";

  // A consumed card is neither given a kind again nor consumed again.
  chest->value = -5;
  board->ProcessMovePayload(*MovePayload::TurnFaceUp(chest, HuntDeck()));
  // The card already lies in the hunt's deck, so the deck is both start and goal of this repeated
  // flight.
  MovePayload* again = MovePayload::EventCardGrowUpAndMove(chest, HuntDeck(), HuntDeck(), MovePayload::Type::TreasureHuntCardGrow);
  board->ProcessMovePayload(*again);
  EXPECT_EQ(chest->value, -5);
  EXPECT_EQ(huntManager->ContainsHuntCardType(HuntKind::Chest), 1);
  EXPECT_EQ(pauses, 1);
}

TEST_F(TreasureHuntBoardTest, TheKeyOnTheTargetFloorCompletesTheChallengeAndOpensTheClaim) {
  Start();
  Deal(4);
  // Consuming the chest sets the target to floor 14; without it the next deal would have no key to
  // place.
  Reveal();
  Deal(14);
  const std::shared_ptr<BoardV2::TreasureHuntCard> key = Reveal();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->huntCardType, HuntKind::Key);
  EXPECT_TRUE(key->consumed);
  EXPECT_TRUE(Rules()->HasRewardForUser());
  EXPECT_FALSE(Rules()->IsChallengeStarted());
  EventBus::Instance().Publish(DashboardEventsChannel::TreasureHuntCardAnimationFinished(key.get()));
  // The same event after a chest opened nothing, so it is the key that brings up the claim.
  EXPECT_EQ(opened, 1);
}

TEST_F(TreasureHuntBoardTest, UndoAndHintPayloadsLeaveTheCardAlone) {
  Start();
  Deal(4);
  for (MovePayload::Source source : {MovePayload::Source::Undo, MovePayload::Source::Hint}) {
    SCOPED_TRACE(static_cast<int>(source));
    const std::shared_ptr<BoardV2::TreasureHuntCard> card = Reveal(source);
    ASSERT_NE(card, nullptr);
    // Only the undo row claims that the card has been given no kind; the hint row checks just that
    // it is not consumed and stays where it is.
    if (source == MovePayload::Source::Undo) {
      EXPECT_FALSE(card->initialized);
    }
    EXPECT_FALSE(card->consumed);
    EXPECT_EQ(HuntPlaces().size(), 1u) << "still in the tableau";
    // Turned back by hand, so the next round of the loop starts from a face-down card again.
    card->face = BoardV2::Card::Face::Down;
  }
  EXPECT_FALSE(Rules()->IsChallengeStarted());
  EXPECT_EQ(pauses, 0);
}

TEST_F(TreasureHuntBoardTest, APayloadWithOtherThanOneCardIsRefusedWithItsCount) {
  Start();
  Deal(4);
  // The last pile has cards enough for the row that takes two; the row with zero copies an empty
  // range.
  const PilePtr pile = State().GetTableauPiles()[6];
  struct Case {
    MovePayload::Type type;
    std::size_t cards;
    const char* text;
  };
  for (const Case& c : {Case{MovePayload::Type::FaceUp, 2, "FaceUp with more/less than 1 card: 2"},
                        Case{MovePayload::Type::TreasureHuntCardGrow, 0, "TreasureHuntCardGrow with more/less than 1 card: 0"}}) {
    MovePayload payload;
    payload.moveCardType = c.type;
    payload.cards.assign(pile->cards.begin(), pile->cards.begin() + static_cast<std::ptrdiff_t>(c.cards));
    try {
      // Both checks get the payload, and whichever refuses it supplies the text. The failure below
      // is reached only when neither throws.
      TheTreasureHuntBoardManager::IsTreasureCardFaceUp(payload);
      TheTreasureHuntBoardManager::IsTreasureCardMove(payload);
      ADD_FAILURE() << c.text;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
}

}  // namespace
}  // namespace Quenfold::EventsTest
