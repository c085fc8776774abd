#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids_fixture.h"
#include "board/aids/magic_manager_and_events_board_v2.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/board/detective_magic_modal.h"
#include "events/dashboard_events_channel.h"
#include "events/detective_magic_event_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::AidsTest {
namespace {

DashboardEvent EventOfBundle(const char* bundle) {
  DashboardEvent event;
  event.functionalityBundle = bundle;
  return event;
}

using ScoreMap = BoardV2::MagicManagerAndEventsBoardV2::ScoreMap;

class FakeDetective : public DetectiveMagicEventManager {
 public:
  bool IsEventFTUEEnabled() const override { return tutorial; }
  bool HasSeenFTUEPopup() const override { return tutorial; }
  bool IsFTUEComplete() const override { return complete; }
  void MarkFTUEComplete() override { complete = true; }
  bool tutorial = false;
  bool complete = false;
};

class FakeMagicEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return bundle == "magic_discover" ? &detective : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return active ? &bundle : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override { return DashboardEvent::Status::Active; }
  bool active = true;
  DashboardEvent bundle = EventOfBundle("magic_discover");
  FakeDetective detective;
};

class MagicEventsTest : public AidsTest {
 protected:
  MagicEventsTest() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) {
      opened.push_back(e.screen->name());
      EXPECT_EQ(e.screen->screenType, QFScreen::ScreenType::Modal);
    });
    bus.AddListener<BoardV2Channel::GetMagicButtonUseAnimationDuration>(this, [](auto& e) { e.callback(0.0f); });
    bus.AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
        this, [this](auto& e) { visualSources.push_back(e.source); });
  }

  // The user's board, every card in the draw pile face down; the magic of the Orlun board last.
  SolitaireBoardModel& Board() {
    SolitaireBoardModel& board = MakeAidedBoard(9, Options{.deal = false, .magic = false, .autoWin = false});
    auto& state = State(board);
    for (const CardPtr& card : CardList(state.GetInitialPile().cards)) {
      state.GetInitialPile().RemoveCard(card.get());
      state.GetDrawPile().AddCard(card);
    }
    magic = board.managers->AddComponent<BoardV2::MagicManagerAndEventsBoardV2>(&board);
    SetDealt(board);
    return board;
  }
  static int Points(const ScoreMap& scores, const CardPtr& card) {
    for (const auto& [scored, points] : scores) {
      if (scored == card) return points;
    }
    return -1;
  }
  void Request(SolitaireBoardModel& board) {
    BoardV2Channel::MagicActionEvent request(false, BoardV2Channel::MagicActionEvent::MagicAnimationStyle::FromMagicButton);
    board.myBus->Publish(request);
  }

  FakeMagicEvents events;
  BoardV2::MagicManagerAndEventsBoardV2* magic = nullptr;
  std::vector<std::string> opened;
  std::vector<CurrencyUpdateSource> visualSources;
};

TEST_F(MagicEventsTest, ACardThatFitsBothWaysScoresElevenInTheFirstSteps) {
  SolitaireBoardModel& board = Board();
  Place(board, Suit::Heart, Value::Six, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Spade, Value::Seven, Tableau(board, 1), Card::Face::Up);
  Place(board, Suit::Club, Value::Five, Tableau(board, 2), Card::Face::Up);
  ScoreMap scores;
  magic->GetDefaultCardValues(scores);
  ASSERT_EQ(scores.size(), 1u);
  magic->DoStep_1_ForMagic(scores);
  magic->DoStep_2_ForMagic(scores);
  EXPECT_EQ(magic->DoStep_3_ForMagic(scores).size(), 1u);
  EXPECT_EQ(scores[0].second, 11);
}

TEST_F(MagicEventsTest, AnAceScoresItsFoundationAndUpToThreeFollowUps) {
  SolitaireBoardModel& board = Board();
  CardPtr ace = FindCard(board, Suit::Diamond, Value::Ace);
  Place(board, Suit::Spade, Value::King, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Diamond, Value::Ace, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Club, Value::King, Tableau(board, 0), Card::Face::Up);
  struct Case {
    int followUps;  // the 2, 3, 4, 5 of diamonds face up on top of piles 1 to 4
    int points;
  };
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{3, 6}, Case{4, 6}}) {
    for (int i = 0; i < c.followUps; ++i) {
      Place(board, Suit::Diamond, static_cast<Value>(1 + i), Tableau(board, 1 + i), Card::Face::Up);
    }
    ScoreMap scores;
    magic->GetDefaultCardValues(scores);
    magic->DoStep_4_ForMagic(scores);
    EXPECT_EQ(Points(scores, ace), 4);
    magic->DoStep_5_ForMagic(scores);
    EXPECT_EQ(Points(scores, ace), 4 + c.points) << c.followUps;
    EXPECT_EQ(Points(scores, FindCard(board, Suit::Spade, Value::King)), 0);
  }
  EXPECT_EQ(State(board).GetFoundation(Suit::Diamond).Count(), 0) << "the simulation leaves the board alone";
  EXPECT_EQ(ace->face, Card::Face::Down);
}

TEST_F(MagicEventsTest, PicksAreTheTwoLowestAndTheBestOfTheRest) {
  SolitaireBoardModel& board = Board();
  // Pile 0 holds three face-down cards, pile 1 one: step 7 favours pile 0, step 6 its lowest.
  Place(board, Suit::Club, Value::Nine, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Heart, Value::Two, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Spade, Value::Eight, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Club, Value::Three, Tableau(board, 1), Card::Face::Down);
  ScoreMap picks = magic->GetCardsForMagic();
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(Name(*picks[0].first), "HeartTwo");
  EXPECT_EQ(Name(*picks[1].first), "ClubThree");
  // Nine and Eight of pile 0 both score 1 (step 7); the lower value wins.
  EXPECT_EQ(Name(*picks[2].first), "SpadeEight");
  EXPECT_EQ(picks[2].second, 1);

  // Step 8 alone: equal points go to the lower value, equal values to the earlier card.
  CardPtr a = FindCard(board, Suit::Club, Value::Nine), b = FindCard(board, Suit::Spade, Value::Eight);
  CardPtr c = FindCard(board, Suit::Heart, Value::Eight), first = FindCard(board, Suit::Heart, Value::Two);
  ScoreMap crafted{{first, 9}, {a, 5}, {b, 5}, {c, 5}};
  EXPECT_EQ(magic->DoStep_8_ForMagic(crafted, {first}), b);
  ScoreMap two{{first, 1}, {a, 0}};
  EXPECT_EQ(magic->DoStep_8_ForMagic(two, {first, a}), nullptr);
}

TEST_F(MagicEventsTest, TheTutorialsChoiceIsFreeAndCompletesIt) {
  SolitaireBoardModel& board = Board();
  for (int pile = 0; pile < 5; ++pile) {
    Place(board, Suit::Club, static_cast<Value>(pile + 2), Tableau(board, pile), Card::Face::Down);
    Place(board, Suit::Heart, static_cast<Value>(pile + 2), Tableau(board, pile), Card::Face::Up);
  }
  StartRound(board);
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-3, CurrencyUpdateSource::Debug));
  ASSERT_EQ(magicKeeper.Balance(), 0);
  events.detective.tutorial = true;
  auto tutorial = std::make_shared<Orlun::OrlunNavigationChannel::DetectiveMagicFTUEScreen>();
  EventBus::Instance().Publish(NavigationChannel::AutoOpen(tutorial));
  EXPECT_TRUE(magic->detectiveMagicFTUEOpened);
  Request(board);
  EXPECT_TRUE(magic->actionEvent.has_value());
  RunUntil(Now() + 0.3f);
  EXPECT_TRUE(opened.empty()) << "the choice waits 0.5 s while the tutorial shows";
  RunUntil(Now() + 0.3f);
  EXPECT_EQ(opened, std::vector<std::string>{"DetectiveMagicScreen"});

  CardPtr pick = FindCard(board, Suit::Club, Value::Four);
  magic->UserMagicForCardSelectedByUser(pick);
  Step(3);
  EXPECT_EQ(pick->face, Card::Face::Up);
  EXPECT_EQ(magicKeeper.Balance(), 0);
  EXPECT_TRUE(events.detective.complete);
  EXPECT_EQ(visualSources, std::vector{CurrencyUpdateSource::FTUEReward});
  EXPECT_FALSE(magic->actionEvent.has_value()) << "cleared when the move's animation ends";
  EventBus::Instance().Publish(NavigationChannel::AutoClose(tutorial));
  EXPECT_FALSE(magic->detectiveMagicFTUEOpened);
}

TEST_F(MagicEventsTest, APickThatNoLongerLiesFaceDownIsRefusedUncharged) {
  SolitaireBoardModel& board = Board();
  for (int pile = 0; pile < 3; ++pile) {
    Place(board, Suit::Club, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Down);
    Place(board, Suit::Heart, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Up);
  }
  StartRound(board);
  Request(board);
  Step();
  ASSERT_EQ(opened.size(), 1u);
  CardPtr pick = FindCard(board, Suit::Club, Value::Six);
  pick->face = Card::Face::Up;  // turned by something else meanwhile
  magic->UserMagicForCardSelectedByUser(pick);
  Step(2);
  EXPECT_EQ(magicKeeper.Balance(), 3);
  EXPECT_TRUE(logs.Contains("no longer lies face down"));
  EXPECT_TRUE(Tableau(board, 0).HasCard(pick.get())) << "not played";
  magic->UserMagicForCardSelectedByUser(nullptr);  // nothing at all
}

// The choice modal offers the magic's proposals as hidden cards; the one picked is played.
TEST_F(MagicEventsTest, TheChoiceModalPlaysThePickedCardOnce) {
  SolitaireBoardModel& board = Board();
  for (int pile = 0; pile < 3; ++pile) {
    Place(board, Suit::Club, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Down);
    Place(board, Suit::Heart, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Up);
  }
  StartRound(board);
  Request(board);
  Step();
  ASSERT_EQ(opened, std::vector<std::string>{"DetectiveMagicScreen"});
  int selected = 0;
  EventBus::Instance().AddListener<DashboardEventsChannel::DetectiveMagicCardSelected>(this, [&selected](auto&) { ++selected; });
  platform::SceneObject* holder = platform::CreateUiObject("Choice");
  auto* choice = holder->AddComponent<DashboardEvents::DetectiveMagicModal>();
  for (int i = 0; i < 3; ++i) {
    choice->cardButtons.emplace_back(platform::CreateUiObject("Card", holder)->AddComponent<platform::Button>());
  }
  Events::ModalChannel::AtModalAttach attach(nullptr);
  choice->AtModalAttach(attach);
  const ScoreMap proposals = magic->GetCardsForMagic();
  ASSERT_FALSE(proposals.empty());
  int shown = 0;
  for (const auto& button : choice->cardButtons) shown += button.Get()->GetSceneObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, std::min<int>(3, static_cast<int>(proposals.size())));
  choice->Pick(0);
  Step(3);
  EXPECT_EQ(proposals.front().first->face, Card::Face::Up);
  EXPECT_EQ(magicKeeper.Balance(), 2);
  EXPECT_EQ(selected, 1);
  choice->Pick(1);  // closed: a second pick does nothing
  EXPECT_EQ(selected, 1);
}

TEST_F(MagicEventsTest, WithOneBuriedCardOrNoEventTheOrdinaryMagicRuns) {
  SolitaireBoardModel& board = Board();
  Place(board, Suit::Club, Value::Ten, Tableau(board, 3), Card::Face::Down);
  Place(board, Suit::Heart, Value::Jack, Tableau(board, 3), Card::Face::Up);
  StartRound(board);
  for (bool eventActive : {true, false}) {
    events.active = eventActive;
    EXPECT_EQ(magic->IsDetectiveMagicActive(), eventActive);
    opened.clear();
    const int before = magicKeeper.Balance();
    Request(board);
    Step(3);
    EXPECT_TRUE(opened.empty()) << eventActive;
    EXPECT_EQ(magicKeeper.Balance(), before - 1) << eventActive;
    // Buried again for the next round of the loop.
    Place(board, Suit::Club, Value::Ten, Tableau(board, 3), Card::Face::Down);
    Place(board, Suit::Heart, Value::Jack, Tableau(board, 3), Card::Face::Up);
  }
}

}  // namespace
}  // namespace Quenfold::AidsTest
