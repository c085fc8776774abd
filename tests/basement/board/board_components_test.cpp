#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_channel.h"
#include "basement/basement_fixture.h"
#include "basement/board/basement_board_manager.h"
#include "basement/board/basement_light_card_dealer.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/pile.h"
#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/i_board_animator.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/move_history_dealer.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "round/game_channel.h"
#include "round/round_phase.h"
#include "support/fake_ftue_storage.h"
#include "support/test_module_manager.h"

namespace {

using namespace BasementTesting;
using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::LightCard;
using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PilePtr;
using Kind = LightCard::LightType;

class DoneSteps : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view) const override { return step; }
  void SetStepFor(int value, std::string_view, bool) override { step = value; }
  int step = 7;  // the basement tutorial is over: no popup waits on a card
};

// An animator whose animations end when the test says, as a shown round's do.
class LaterAnimator : public BoardV2::IBoardAnimator {
 public:
  bool ValidateMove(MovePayload&) override { return true; }
  void Animate(MovePayload& payload) override { running.push_back(&payload); }
  bool IsDragging() const override { return false; }
  void CancelHintAnimation() override {}
  float GetCardAnimationDuration(const MovePayload&) const override { return 0.0f; }
  bool RevealsMagicCard() const override { return false; }
  float MagicCardRevealDuration() const override { return 0.0f; }
  platform::Component* ViewHost() override { return nullptr; }
  bool CardPosition(const Card&, platform::Vector3&) override { return false; }
  bool TapAsPlayer(const Card&) override { return false; }
  bool ClickDrawPile() override { return false; }
  void Release() override {}
  void FinishAll() {
    std::vector<MovePayload*> done = std::move(running);
    for (MovePayload* payload : done) {
      payload->TriggerAnimationFinishedCallback();
      payload->Release();
    }
  }
  std::vector<MovePayload*> running;
};

// Where a light card lies: its tableau pile and its index there.
using Place = std::pair<int, int>;

// An active Flash run with its power and tutorial managers, and the user's Orlun board dealt from a
// deal number with the basement's components and the light cards of the stored floor.
class BasementBoardTest : public BasementTest {
 protected:
  BasementBoardTest() {
    modules.Add(&module);
    modules.Add(&rulesModule);
    Start();
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&steps));
    bus.AddListener<GameChannel::PauseGame>(&records, [this](auto&) { ++pauses; });
    bus.AddListener<GameChannel::ResumeGame>(&records, [this](auto&) { ++resumes; });
    bus.AddListener<BasementChannel::UpdatePowerVisually>(&records, [this](auto&) { ++powerShown; });
    storage->SetOrlunSeed(77);
    storage->SetHealthPoints(100);
  }
  void TearDown() override {
    if (board) board->Release();
    board.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&records));
    // The payloads go back to their pools while the engine still runs.
    Step(2);
    BasementTest::TearDown();
  }

  // The game screen's order: the regular deal, then the light cards.
  BoardV2::SolitaireBoardModel& Deal(int floor, int dealNumber = 5) {
    storage->round = floor;
    if (board) board->Release();
    board = BoardV2::SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
        BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->boardController->cardRules = std::make_unique<BoardV2::DashboardEventsKlondikeCardRules>(false);
    BoardV2::BoardState& state = *board->boardController->boardState;
    Shuffler<CardPtr> shuffler(dealNumber);
    state.AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    auto& managers = *board->managers;
    managers.AddComponent<InputBlocker>(board.get());
    managers.AddComponent<BoardV2::AutoWinBoardV2>(board.get());
    manager = managers.AddComponent<BasementBoardManager>(board.get());
    dealer = managers.AddComponent<BasementLightCardDealer>(board.get());
    state.AddCards(dealer->CreateCards(), Pile::Type::LightDeck, nullptr);
    managers.AddComponent<BoardV2::DeckDealer>(board.get())->DealCards();
    board->SetPhase(RoundPhases::Dealt(board->Phase()));
    dealer->DealCards();
    return *board;
  }
  void StartRound() { board->SetPhase(RoundPhases::Started(board->Phase())); }

  BoardV2::BoardState& State() const { return *board->boardController->boardState; }
  std::vector<Place> LightPlaces() const {
    std::vector<Place> places;
    const auto& piles = State().GetTableauPiles();
    for (std::size_t p = 0; p < piles.size(); ++p) {
      for (std::size_t i = 0; i < piles[p]->cards.size(); ++i) {
        if (piles[p]->cards[i]->AsLightCard()) places.emplace_back(static_cast<int>(p), static_cast<int>(i));
      }
    }
    return places;
  }
  std::pair<std::shared_ptr<LightCard>, PilePtr> LightAt(const Place& place) const {
    PilePtr pile = State().GetTableauPiles()[static_cast<std::size_t>(place.first)];
    return {std::static_pointer_cast<LightCard>(pile->cards[static_cast<std::size_t>(place.second)]), pile};
  }
  // Turns the light card face up where it lies, as the board does once the cards over it are gone.
  std::shared_ptr<LightCard> Reveal(const Place& place) {
    auto [card, pile] = LightAt(place);
    board->ProcessMovePayload(*MovePayload::TurnFaceUp(card, pile));
    return card;
  }
  PilePtr Draw() const { return State().GetPile(Pile::Type::DeckDraw, 0); }
  bool TapDraw(MovePayload::Source source = MovePayload::Source::PlayerInput) {
    MovePayload* tap = MovePayload::CardTap(Draw()->cards.back());
    tap->moveCardSource = source;
    return board->ProcessMovePayload(*tap);
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rulesModule;
  DoneSteps steps;
  BasementTutorial tutorial;
  BasementPower power;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  BasementBoardManager* manager = nullptr;
  BasementLightCardDealer* dealer = nullptr;
  int pauses = 0, resumes = 0, powerShown = 0;
};

TEST_F(BasementBoardTest, LightCardsTakeTheirKindsInTheOrderTheyAreRevealed) {
  struct Case {
    const char* name;
    int floor;
    bool reversed;
    std::vector<std::pair<Kind, int>> kinds;
  };
  const Case cases[] = {
      // Floor 8: two batteries (10 power each on Flash), then generator part 2, wherever they lie.
      {"floor 8 from the left", 8, false, {{Kind::Battery, 10}, {Kind::Battery, 10}, {Kind::Generator, 2}}},
      {"floor 8 from the right", 8, true, {{Kind::Battery, 10}, {Kind::Battery, 10}, {Kind::Generator, 2}}},
      {"floor 12: part 3", 12, true,
       {{Kind::Battery, 10}, {Kind::Battery, 10}, {Kind::Battery, 10}, {Kind::Battery, 10}, {Kind::Generator, 3}}},
      {"floor 1: the lamp", 1, false, {{Kind::Lamp, 100}}},
      {"floor 2: the charger", 2, false, {{Kind::Charger, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deal(c.floor);
    StartRound();
    std::vector<Place> places = LightPlaces();
    ASSERT_EQ(places.size(), c.kinds.size());
    // Piles left to right or right to left; within a pile from the top down, since revealing a
    // card moves the ones over it.
    std::sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
      if (a.first != b.first) return c.reversed ? a.first > b.first : a.first < b.first;
      return a.second > b.second;
    });
    std::vector<std::pair<Kind, int>> kinds;
    for (const Place& place : places) {
      std::shared_ptr<LightCard> card = Reveal(place);
      kinds.emplace_back(card->lightType, card->value);
      EXPECT_TRUE(card->consumed);
    }
    EXPECT_EQ(kinds, c.kinds);
    // Each flew to the light deck, the round paused for the flight.
    EXPECT_EQ(State().GetPile(Pile::Type::LightDeck, 0)->cards.size(), c.kinds.size());
    EXPECT_TRUE(LightPlaces().empty());
    EXPECT_EQ(manager->ContainsLightCardType(c.kinds.front().first) > 0, true);
  }
}

TEST_F(BasementBoardTest, RevealedCardsGivePowerAndTheRoundWaitsForTheirFlight) {
  Deal(8);
  StartRound();
  storage->SetHealthPoints(40);
  const std::vector<Place> places = LightPlaces();
  Reveal(places.back());
  EXPECT_EQ(storage->GetHealthPoints(), 50);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0);
  EventBus::Instance().Publish(BasementChannel::LightCardAnimationFinished());
  EXPECT_EQ(resumes, 1);

  // Revealed before the round starts (a replay): no pause for a flight nobody sees.
  Deal(8);
  pauses = 0;
  Reveal(LightPlaces().back());
  EXPECT_EQ(pauses, 0);

  // A third light card where the floor has two batteries and a part is the dealer's fault.
  Deal(8);
  StartRound();
  for (const Place& place : [&] { auto p = LightPlaces(); std::reverse(p.begin(), p.end()); return p; }()) Reveal(place);
  LightCard extra(board.get(), 9);
  EXPECT_THROW(manager->UpdateLightCard(extra), Exception);
}

TEST_F(BasementBoardTest, OneSeedAndFloorPlaceTheLightCardsAlike) {
  struct Case {
    const char* name;
    int seed;
    int floor;
    std::vector<Place> places;
  };
  const Case cases[] = {
      // The first pile holds one face-up card: its light card lies under it, at index 0.
      {"seed 77 floor 8", 77, 8, {{0, 0}, {2, 1}, {4, 0}}},
      // A pile may take several; each counts as a face-down card for the next.
      {"seed 77 floor 12", 77, 12, {{3, 0}, {5, 0}, {6, 2}, {6, 4}, {6, 5}}},
      {"seed 78 floor 8", 78, 8, {{0, 0}, {5, 3}, {5, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage->SetOrlunSeed(c.seed);
    Deal(c.floor);
    const std::vector<Place> first = LightPlaces();
    EXPECT_EQ(first, c.places);
    Deal(c.floor);
    EXPECT_EQ(LightPlaces(), first);
    EXPECT_TRUE(dealer->DealComplete());
    // Every light card lies under at least one card of its pile, face down.
    for (const Place& place : first) {
      auto [card, pile] = LightAt(place);
      EXPECT_LT(place.second + 1, static_cast<int>(pile->cards.size()));
      EXPECT_EQ(card->face, Card::Face::Down);
    }
  }
}

TEST_F(BasementBoardTest, OutsideAnActiveBasementTheComponentsDoNothing) {
  storage->SetHealthPoints(50);
  transition.complete = false;
  Deal(8);
  EXPECT_TRUE(LightPlaces().empty());
  EXPECT_TRUE(dealer->DealComplete());
  StartRound();
  TapDraw();
  EXPECT_EQ(storage->GetHealthPoints(), 50);
}

TEST_F(BasementBoardTest, DrawsByHandCostPowerWhileATableauCardIsFaceDown) {
  using Source = MovePayload::Source;
  struct Case {
    const char* name;
    int floor;
    std::function<void()> move;
    int powerLost;
    bool penaltyMove;
  };
  const Case cases[] = {
      {"a draw by hand", 10, [this] { TapDraw(); }, 5, true},
      {"a replayed draw", 10, [this] { TapDraw(Source::MoveHistoryDealer); }, 5, true},
      {"a draw on floor 1", 1, [this] { TapDraw(); }, 0, true},
      {"a magnet's draw", 10, [this] { TapDraw(Source::Magnet); }, 0, false},
      {"a hint's draw", 10, [this] { TapDraw(Source::Hint); }, 0, false},
      {"an undo's draw", 10, [this] { TapDraw(Source::Undo); }, 0, false},
      {"a refused draw",
       10,
       [this] {
         // The draw pile's top dragged onto a foundation it does not fi
         MovePayload* drag = MovePayload::EndDrag(Draw()->cards.front());
         drag->source = Draw();
         drag->destination = State().GetPile(Pile::Type::Foundation, 0);
         EXPECT_FALSE(board->ProcessMovePayload(*drag));
       },
       5,
       true},
      {"a recycle of the discard pile",
       10,
       [this] {
         while (!Draw()->cards.empty()) TapDraw(Source::Magnet);
         board->ProcessMovePayload(*MovePayload::ResetDrawDeck());
       },
       0,
       false},
      {"a draw with no face-down card left",
       10,
       [this] {
         for (const PilePtr& pile : State().GetTableauPiles()) {
           for (const CardPtr& card : pile->cards) card->face = Card::Face::Up;
         }
         TapDraw();
       },
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deal(c.floor);
    StartRound();
    storage->SetHealthPoints(50);
    powerShown = 0;
    c.move();
    EXPECT_EQ(storage->GetHealthPoints(), 50 - c.powerLost);
    // The battery is told after each penalty move's animation, whatever it cost.
    EXPECT_EQ(powerShown > 0, c.penaltyMove);
  }
}

// The moves of a round, replayed onto the same floor from the power it started with, land the light
// cards where they were, reveal the same kinds and charge the same draws.
TEST_F(BasementBoardTest, AReplayedRoundGivesTheSamePower) {
  // Deal 4 opens with an Ace on the first pile; sent home, it uncovers the light card under it.
  constexpr int kAceFirst = 4;
  Deal(8, kAceFirst);
  StartRound();
  storage->SetHealthPoints(50);
  std::vector<std::unique_ptr<MovePayload>> saved;
  auto play = [&](MovePayload* move) {
    if (board->ProcessMovePayload(*move)) saved.push_back(move->GetCopyForMoveHistory());
  };
  ASSERT_EQ(LightPlaces().front(), (Place{0, 0}));  // under the first pile's one face-up card
  // The refill shop sets full power and records the refill.
  storage->SetHealthPoints(storage->GetMaxHealthPoints());
  play(MovePayload::BatteryRefill());
  for (int i = 0; i < 4; ++i) play(MovePayload::CardTap(Draw()->cards.back()));
  play(MovePayload::CardTap(State().GetTableauPiles()[0]->cards.back()));
  EXPECT_EQ(State().GetPile(Pile::Type::LightDeck, 0)->cards.size(), 1u);
  for (int i = 0; i < 3; ++i) play(MovePayload::CardTap(Draw()->cards.back()));
  const int live = storage->GetHealthPoints();
  const std::vector<Place> livePlaces = LightPlaces();
  EXPECT_EQ(live, 100 - 7 * 3 + 10);

  storage->SetHealthPoints(50);
  Deal(8, kAceFirst);
  BoardV2::Undo::MoveHistoryDealer replayer(board.get());
  for (const auto& move : saved) board->ProcessMovePayload(*replayer.CopyFrom(*move));
  EXPECT_EQ(storage->GetHealthPoints(), live);
  EXPECT_EQ(LightPlaces(), livePlaces);
  EXPECT_EQ(State().GetPile(Pile::Type::LightDeck, 0)->cards.size(), 1u);
}

TEST_F(BasementBoardTest, ReplayedRefillsRestorePowerOnlyBeforeTheRoundStarts) {
  Deal(10);
  storage->SetHealthPoints(12);
  board->ProcessMovePayload(*MovePayload::BatteryRefill());
  EXPECT_EQ(storage->GetHealthPoints(), 100);
  StartRound();
  storage->SetHealthPoints(12);
  board->ProcessMovePayload(*MovePayload::BatteryRefill());
  EXPECT_EQ(storage->GetHealthPoints(), 12);
}

TEST_F(BasementBoardTest, ThePowerTutorialLocksTheCardsUntilItCloses) {
  steps.step = 1;  // the lamp was found: power steps come as it drains
  events.event->hasFTUE = true;
  Deal(10);
  StartRound();
  auto* blocker = board->managers->GetComponent<InputBlocker>();
  LaterAnimator animator;
  board->boardAnimator = &animator;
  storage->SetHealthPoints(82);  // 82 - 5 = 77 % of 100: the first power step
  TapDraw();
  EXPECT_EQ(blocker->LockOwners(InputBlocker::BlockedComponent::Cards).size(), 1u);
  // The battery shows the drain once the draw's animation ends, which opens the tutorial's step.
  animator.FinishAll();
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 1);
  EventBus::Instance().Publish(BasementChannel::PowerTutorialFinished());
  EXPECT_TRUE(blocker->LockOwners(InputBlocker::BlockedComponent::Cards).empty());
  board->boardAnimator = nullptr;
}

TEST_F(BasementBoardTest, PayloadTestsAndTheirFaults) {
  Deal(8);
  const auto [light, pile] = LightAt(LightPlaces().front());
  const CardPtr playing = pile->cards.back();
  MovePayload* faceUp = MovePayload::TurnFaceUp(light, pile);
  EXPECT_TRUE(BasementBoardManager::IsLightCardFaceUp(*faceUp));
  faceUp->moveCardSource = MovePayload::Source::Undo;
  EXPECT_FALSE(BasementBoardManager::IsLightCardFaceUp(*faceUp));
  faceUp->moveCardSource = MovePayload::Source::Controller;
  faceUp->cards.push_back(playing);
  try {
    BasementBoardManager::IsLightCardFaceUp(*faceUp);
    ADD_FAILURE() << "no error for two cards";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "FaceUp with more/less than 1 card: 2");
  }
  faceUp->cards.clear();
  EXPECT_FALSE(BasementBoardManager::IsLightCardFaceUp(*faceUp));
  faceUp->ReleaseNow();
  MovePayload* turnPlaying = MovePayload::TurnFaceUp(playing, pile);
  EXPECT_FALSE(BasementBoardManager::IsLightCardFaceUp(*turnPlaying));
  turnPlaying->ReleaseNow();

  MovePayload* grow = MovePayload::EventCardGrowUpAndMove(light, pile, State().GetPile(Pile::Type::LightDeck, 0),
                                                          MovePayload::Type::LightCardGrow);
  EXPECT_TRUE(BasementBoardManager::IsLightCardMove(*grow));
  grow->ReleaseNow();

  // A hint's payload gets none of the manager's callbacks.
  MovePayload* hint = MovePayload::CardTap(Draw()->cards.back());
  hint->moveCardSource = MovePayload::Source::Hint;
  manager->AttachListeners(*hint);
  EXPECT_EQ(hint->processingFinished.Count(), 0);
  hint->moveCardSource = MovePayload::Source::PlayerInput;
  manager->AttachListeners(*hint);
  EXPECT_EQ(hint->processingFinished.Count(), 1);
  hint->ReleaseNow();
}

}  // namespace
