/*
 * Exercises the magic that turns up a buried card: how it scores the face-down cards of the
 * tableau, and the choice screen through which a player picks one during the magic_discover event.
 * The fixture announces a fake events manager, builds a board with its cards in the draw pile, and
 * lets each test place the few it needs. A request on the board's bus makes the magic ask for the
 * choice screen; the fixture only records that, so a test either hands in a card itself or builds
 * the screen from its template. The pick then comes back to the magic, which plays the card and
 * charges the balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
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
#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/listener_owner.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Quenfold::AidsTest {
namespace {

// Lets the fake below set its bundle in a default member initializer.
DashboardEvent EventOfBundle(const char* bundle) {
  DashboardEvent event;
  event.functionalityBundle = bundle;
  return event;
}

using ScoreMap = BoardV2::MagicManagerAndEventsBoardV2::ScoreMap;

// A single flag answers both whether the tutorial is enabled and whether its popup was seen.
// Completion is separate, so a test can see the magic mark it.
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
  // Only magic_discover has an internal manager; other bundles get null.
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
  // Runs before a test calls Board(), so the events manager is already announced when the magic is
  // made.
  MagicEventsTest() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    IEventBus& bus = EventBus::Instance();
    // No screen is built here. The name is kept for the tests, and every screen asked for must be
    // a modal.
    bus.AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) {
      opened.push_back(e.screen->name());
      EXPECT_EQ(e.screen->screenType, QFScreen::ScreenType::Modal);
    });
    // Answers with no duration at all, so the magic does not have to wait for a button animation
    // that nobody plays.
    bus.AddListener<BoardV2Channel::GetMagicButtonUseAnimationDuration>(this, [](auto& e) { e.callback(0.0f); });
    bus.AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
        this, [this](auto& e) { visualSources.push_back(e.source); });
  }

  // The user's board, every card in the draw pile face down; the magic of the Orlun board last.
  SolitaireBoardModel& Board() {
    SolitaireBoardModel& board = MakeAidedBoard(9, Options{.deal = false, .magic = false, .autoWin = false});
    auto& state = State(board);
    // The loop walks a CardList made from the pile's cards, as its body takes cards out of that
    // very pile.
    for (const CardPtr& card : CardList(state.GetInitialPile().cards)) {
      state.GetInitialPile().RemoveCard(card.get());
      state.GetDrawPile().AddCard(card);
    }
    // The pointer is replaced on each call, so after a second Board() it refers to the newer
    // board's magic.
    magic = board.managers->AddComponent<BoardV2::MagicManagerAndEventsBoardV2>(&board);
    SetDealt(board);
    return board;
  }
  // Gives -1 for a card that is no candidate, which keeps it apart from a candidate with 0 points.
  static int Points(const ScoreMap& scores, const CardPtr& card) {
    for (const auto& [scored, points] : scores) {
      if (scored == card) return points;
    }
    return -1;
  }
  // Asks for magic in the style of a button press, on the board's own bus and not the global one.
  void Request(SolitaireBoardModel& board) {
    BoardV2Channel::MagicActionEvent request(false, BoardV2Channel::MagicActionEvent::MagicAnimationStyle::FromMagicButton);
    board.myBus->Publish(request);
  }

  FakeMagicEvents events;
  BoardV2::MagicManagerAndEventsBoardV2* magic = nullptr;
  std::vector<std::string> opened;
  std::vector<CurrencyUpdateSource> visualSources;
};

// The red six can go onto the black seven, and the black five can go onto the six. Steps 1 and 2
// add to the same map, and together they bring the six to 11.
TEST_F(MagicEventsTest, ACardThatFitsBothWaysScoresElevenInTheFirstSteps) {
  SolitaireBoardModel& board = Board();
  Place(board, Suit::Heart, Value::Six, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Spade, Value::Seven, Tableau(board, 1), Card::Face::Up);
  Place(board, Suit::Club, Value::Five, Tableau(board, 2), Card::Face::Up);
  ScoreMap scores;
  magic->GetDefaultCardValues(scores);
  // The draw pile is full of face-down cards as well, so a single entry shows that only those in
  // the tableau are candidates.
  ASSERT_EQ(scores.size(), 1u);
  magic->DoStep_1_ForMagic(scores);
  magic->DoStep_2_ForMagic(scores);
  EXPECT_EQ(magic->DoStep_3_ForMagic(scores).size(), 1u);
  EXPECT_EQ(scores[0].second, 11);
}

// Step 4 gives the ace 4 points for its foundation, and step 5 adds 2 for each following card of
// the suit that could go up after it, for at most three. One follow-up makes 4 + 2 = 6, three make
// 4 + 6 = 10, and a fourth adds nothing.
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
      // Value 1 is the Two, so i = 0 puts the Two on pile 1 and i = 3 the Five on pile 4. Cards
      // from earlier cases are simply placed again.
      Place(board, Suit::Diamond, static_cast<Value>(1 + i), Tableau(board, 1 + i), Card::Face::Up);
    }
    // The steps add to the map they are given, so each case starts from a new one.
    ScoreMap scores;
    magic->GetDefaultCardValues(scores);
    magic->DoStep_4_ForMagic(scores);
    EXPECT_EQ(Points(scores, ace), 4);
    magic->DoStep_5_ForMagic(scores);
    EXPECT_EQ(Points(scores, ace), 4 + c.points) << c.followUps;
    // The king is buried in the same pile but cannot start a foundation, so it stays at 0.
    EXPECT_EQ(Points(scores, FindCard(board, Suit::Spade, Value::King)), 0);
  }
  EXPECT_EQ(State(board).GetFoundation(Suit::Diamond).Count(), 0) << "the simulation leaves the board alone";
  EXPECT_EQ(ace->face, Card::Face::Down);
}

// The candidates are Nine, Two and Eight in pile 0 and Three in pile 1. The two lowest values come
// first whatever their points, then the best scored of what is left, so the order of the picks
// carries meaning.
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
  // The first card has the most points but is excluded by the second argument. Nine and the two
  // Eights tie at 5, the lower value leaves the Eights, and the spade is listed before the heart.
  ScoreMap crafted{{first, 9}, {a, 5}, {b, 5}, {c, 5}};
  EXPECT_EQ(magic->DoStep_8_ForMagic(crafted, {first}), b);
  // With every candidate excluded there is nothing left to choose, and the step returns null.
  ScoreMap two{{first, 1}, {a, 0}};
  EXPECT_EQ(magic->DoStep_8_ForMagic(two, {first, a}), nullptr);
}

// Walks through the tutorial from its screen opening to its closing. The balance is emptied first,
// which shows that a request is accepted and a card turned without any magic to pay for it.
TEST_F(MagicEventsTest, TheTutorialsChoiceIsFreeAndCompletesIt) {
  SolitaireBoardModel& board = Board();
  for (int pile = 0; pile < 5; ++pile) {
    Place(board, Suit::Club, static_cast<Value>(pile + 2), Tableau(board, pile), Card::Face::Down);
    Place(board, Suit::Heart, static_cast<Value>(pile + 2), Tableau(board, pile), Card::Face::Up);
  }
  StartRound(board);
  // Takes away the starting balance of 3. The list of visual updates checked below holds the
  // tutorial's reward alone, so this change must not add to it.
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-3, CurrencyUpdateSource::Debug));
  ASSERT_EQ(magicKeeper.Balance(), 0);
  events.detective.tutorial = true;
  auto tutorial = std::make_shared<Orlun::OrlunNavigationChannel::DetectiveMagicFTUEScreen>();
  EventBus::Instance().Publish(NavigationChannel::AutoOpen(tutorial));
  EXPECT_TRUE(magic->detectiveMagicFTUEOpened);
  // The request is kept in actionEvent while the choice is pending, and stays there until the
  // chosen card's animation has ended.
  Request(board);
  EXPECT_TRUE(magic->actionEvent.has_value());
  // The first wait reaches 0.3 s, short of the 0.5 s delay, and the second 0.6 s, just past it.
  RunUntil(Now() + 0.3f);
  EXPECT_TRUE(opened.empty()) << "the choice waits 0.5 s while the tutorial shows";
  RunUntil(Now() + 0.3f);
  EXPECT_EQ(opened, std::vector<std::string>{"DetectiveMagicScreen"});

  // Value 3 is the Four, so the loop above buried this card in pile 1.
  CardPtr pick = FindCard(board, Suit::Club, Value::Four);
  // Stands for the player's pick, as no choice screen exists in this test.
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

// A card can change between the choice opening and the pick arriving. The magic then has to check
// the face again, log the refusal, keep the balance at 3 and leave the card in its pile.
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
  // Value 5 is the Six, so this is the face-down card of pile 0.
  CardPtr pick = FindCard(board, Suit::Club, Value::Six);
  pick->face = Card::Face::Up;  // turned by something else meanwhile
  magic->UserMagicForCardSelectedByUser(pick);
  Step(2);
  EXPECT_EQ(magicKeeper.Balance(), 3);
  EXPECT_TRUE(logs.Contains("no longer lies face down"));
  EXPECT_TRUE(Tableau(board, 0).HasCard(pick.get())) << "not played";
  magic->UserMagicForCardSelectedByUser(nullptr);  // nothing at all
}

// The card choice as its template builds it, attached over the running round.
class DetectiveChoiceTest : public MagicEventsTest {
 protected:
  using Choice = DashboardEvents::DetectiveMagicModal;
  using CardType = Choice::DetectiveMagicCard::CardType;

  // The base constructor has already hooked up the navigation listener; this one adds a copy of
  // each selection message.
  DetectiveChoiceTest() {
    EventBus::Instance().AddListener<DashboardEventsChannel::DetectiveMagicCardSelected>(
        this, [this](DashboardEventsChannel::DetectiveMagicCardSelected& e) { selected.push_back(e); });
  }
  // Face-down cards under face-up ones in the first piles; the magic asked for.
  SolitaireBoardModel& Round(int buried) {
    // Every call makes a new board and asks for magic on it, so magic belongs to the round
    // returned last. Pile 0 buries the Six of clubs, pile 1 the Seven and pile 2 the Eight.
    SolitaireBoardModel& board = Board();
    for (int pile = 0; pile < buried; ++pile) {
      Place(board, Suit::Club, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Down);
      Place(board, Suit::Heart, static_cast<Value>(pile + 5), Tableau(board, pile), Card::Face::Up);
    }
    StartRound(board);
    Request(board);
    Step();
    return board;
  }
  // Does by hand what navigation would do: it builds the modal from its template on a new canvas
  // and attaches it. Attaching fills the card places, so the result can be checked straight away.
  // Null means the template or its modal component was not found, and callers have to assert on it
  // before going on.
  Choice* Open() {
    platform::SceneObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    root = platform::TemplateRegistry::Instantiate("DashboardEvents/default/detective_magic_modal", canvas);
    Choice* choice = root ? root->GetComponentInChildren<Choice>() : nullptr;
    if (choice == nullptr) return nullptr;
    Events::ModalChannel::AtModalAttach attach(nullptr);
    choice->AtModalAttach(attach);
    return choice;
  }
  // Counts the containers switched on themselves; a place without a candidate has its container
  // off.
  static int Shown(const Choice& choice) {
    int shown = 0;
    for (const auto& container : choice.cardContainers) shown += container.Get()->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // The card the view under the place shows.
  static CardPtr ShownCard(const Choice& choice, std::size_t place) {
    // Null when the slot holds no view, either because the place was never filled or because its
    // view has gone back to the pool.
    platform::SceneObject* slot = choice.cardSlots[place].Get();
    auto* view = slot->GetComponentInChildren<CardView>();
    return view ? view->myCard : nullptr;
  }

  platform::SceneObject* root = nullptr;
  std::vector<DashboardEventsChannel::DetectiveMagicCardSelected> selected;
};

// Follows one pick from the opening of the modal to the charged balance. Presses are ignored
// before the cards have come in and after a first pick, and the magic runs only once the chosen
// card has faded.
TEST_F(DetectiveChoiceTest, ThePickedCardIsPlayedOnceAfterTheTemplatesAnimations) {
  SolitaireBoardModel& board = Round(3);
  ASSERT_EQ(opened, std::vector<std::string>{"DetectiveMagicScreen"});
  const ScoreMap proposals = magic->GetCardsForMagic();
  ASSERT_EQ(proposals.size(), 3u);
  Choice* choice = Open();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(Shown(*choice), 3);
  for (std::size_t place = 0; place < 3; ++place) {
    // The view holds a card object of its own, turned face up, so the two are compared by their
    // text. Turning the board's card instead would give it away before it is picked.
    CardPtr shown = ShownCard(*choice, place);
    ASSERT_NE(shown, nullptr) << place;
    EXPECT_EQ(shown->face, Card::Face::Up) << "a face-up copy";
    EXPECT_EQ(shown->ToString(), choice->magicCards[place].card->ToString());
    EXPECT_EQ(choice->magicCards[place].card->face, Card::Face::Down) << "the board's card stays hidden";
  }
  Events::ModalChannel::AtModalInAnimationFinished in;
  choice->AtModalInAnimationFinished(in);
  // This press comes before the cards' animation has had any time to run and must be lost; 1.2 s
  // later the buttons answer.
  choice->cardsButton[1].Get()->Press();
  EXPECT_TRUE(selected.empty()) << "the buttons wait for the cards' in animation";
  RunUntil(Now() + 1.2f);
  for (const auto& button : choice->cardsButton) {
    platform::Vector3 corners[4];
    platform::RectTransform::Of(button.Get()->GetSceneObject())->GetWorldCorners(corners);
    std::vector<platform::SceneObject*> hits;
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the button. The
    // first hit is the object that would get the tap, so an image over the card that catches taps
    // would fail the next check.
    platform::UiSystem::RaycastAll({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), button.Get()->GetSceneObject()) << "a tap on the card reaches its place's button, not "
                                                             << hits.front()->Name();
  }
  // Kept before the press, as the card on the board has to be checked after the modal has ended.
  const CardPtr pick = choice->magicCards[1].card;
  choice->cardsButton[1].Get()->Press();
  // A second press right after the first must not move the selection from place 1 to place 2.
  choice->cardsButton[2].Get()->Press();
  EXPECT_EQ(choice->selectedIdex, 1) << "one pick";
  EXPECT_TRUE(selected.empty()) << "the magic waits for the chosen card's fade";
  EXPECT_FALSE(choice->ribbon.Get()->ActiveSelf());
  EXPECT_EQ(choice->cardsGlow[1].Get()->GetColor().a, 1.0f);
  EXPECT_EQ(choice->cardsGlow[0].Get()->GetColor().a, 0.0f);
  // The wait covers the fade and the steps after it let the move finish, which turns the card and
  // takes the balance from 3 to 2.
  RunUntil(Now() + 2.0f);
  Step(3);
  EXPECT_EQ(pick->face, Card::Face::Up);
  EXPECT_EQ(magicKeeper.Balance(), 2);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].numberOfCards, 3);
  EXPECT_EQ(selected[0].selectedRank, choice->magicCards[1].rank);
  EXPECT_EQ(ShownCard(*choice, 0), nullptr) << "the views went back to the pool";
  EventBus::Instance().Publish(DebugChannel::CloseDetectiveMagicModal());
  // Calls the selection directly, past the buttons, to show that a finished modal sends no second
  // message.
  choice->DoSelectionAction(0);
  EXPECT_EQ(selected.size(), 1u) << "finished: nothing more";
  (void)board;
}

// Ranks depend on points alone. Points 4, 4 and 1 give ranks 1, 1 and 2, so a tie leaves no gap;
// 0, 7 and 3 give 3, 1 and 2. A card that is not among the candidates gets 0.
TEST_F(DetectiveChoiceTest, RanksAreSharedOnEqualPointsWithoutGapsAndTheUsefulRankFollowsTheAlgorithmsCard) {
  SolitaireBoardModel& board = Round(3);
  CardPtr a = FindCard(board, Suit::Club, Value::Five), b = FindCard(board, Suit::Club, Value::Six),
          c = FindCard(board, Suit::Club, Value::Seven), other = FindCard(board, Suit::Heart, Value::King);
  struct Case {
    ScoreMap candidates;
    std::vector<int> ranks;  // of a, b, c and a card that is no candidate
  };
  for (const Case& k : {Case{{{a, 4}, {b, 4}, {c, 1}}, {1, 1, 2, 0}}, Case{{{a, 0}, {b, 7}, {c, 3}}, {3, 1, 2, 0}},
                        Case{{{a, 2}, {b, 2}, {c, 2}}, {1, 1, 1, 0}}, Case{{{a, 5}}, {1, 0, 0, 0}}}) {
    std::vector<int> ranks;
    for (const CardPtr& card : {a, b, c, other}) ranks.push_back(Choice::GetRankForCard(k.candidates, card));
    EXPECT_EQ(ranks, k.ranks);
  }

  Choice* choice = Open();
  ASSERT_NE(choice, nullptr);
  // Builds a shown card with a chosen rank and type, so GetUsefulRank can be tried on sets that no
  // board has to produce.
  auto entry = [](CardPtr card, int rank, CardType type) {
    Choice::DetectiveMagicCard made;
    made.card = std::move(card);
    made.rank = rank;
    made.type = type;
    return made;
  };
  struct Useful {
    std::vector<Choice::DetectiveMagicCard> shown;
    int rank;
  };
  // The useful rank is that of the algorithm's card, here 2 although rank 1 is also shown. Three
  // cards without one give 0, and a choice of only two cards gives 3 whatever their ranks.
  for (const Useful& u : {Useful{{entry(a, 1, CardType::DefaultMagicCard), entry(c, 2, CardType::CardByAlgorithm),
                                  entry(b, 1, CardType::DefaultMagicCard)},
                                 2},
                          Useful{{entry(a, 1, CardType::DefaultMagicCard), entry(b, 2, CardType::DefaultMagicCard),
                                  entry(c, 3, CardType::DefaultMagicCard)},
                                 0},
                          Useful{{entry(a, 2, CardType::DefaultMagicCard), entry(b, 1, CardType::DefaultMagicCard)}, 3}}) {
    // Overwrites the cards of the open modal, which GetUsefulRank reads.
    choice->magicCards = u.shown;
    EXPECT_EQ(choice->GetUsefulRank(), u.rank);
  }
}

TEST_F(DetectiveChoiceTest, TheAlgorithmsCardTakesARandomPlaceAndFewerCandidatesHideTheirPlaces) {
  std::set<int> places;
  for (int seed = 1; seed <= 12; ++seed) {
    // Seeded before the choice opens, as the places are drawn then. Fixed seeds make each run give
    // the same places.
    platform::Random::InitState(seed);
    Round(3);
    Choice* choice = Open();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->magicCards.size(), 3u);
    for (int place = 0; place < 3; ++place) {
      if (choice->magicCards[static_cast<std::size_t>(place)].type == CardType::CardByAlgorithm) places.insert(place);
    }
    // Ends this choice without a pick, so no open modal is left when the next round starts.
    choice->Finish(false);
  }
  // The test asks for at least two different places over the twelve seeds, not for an even spread.
  EXPECT_GT(places.size(), 1u) << "the algorithm's card is not always in the same place";

  Round(2);
  Choice* two = Open();
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(Shown(*two), 2);
  EXPECT_EQ(ShownCard(*two, 2), nullptr);
  // Selects without the buttons, so the cards' animation need not run first.
  two->DoSelectionAction(0);
  RunUntil(Now() + 2.0f);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].numberOfCards, 2);
  // Two candidates leave no card of the algorithm's own, and the message then carries 3.
  EXPECT_EQ(selected[0].usefulRank, 3);
}

// Two ways for a choice to end without magic. After the debug close a selection does nothing and
// the balance stays at 3; with no candidate the modal opens empty and logs its message.
TEST_F(DetectiveChoiceTest, TheDebugCloseOrNoCandidateEndsTheChoiceWithoutMagic) {
  Round(3);
  Choice* choice = Open();
  ASSERT_NE(choice, nullptr);
  EventBus::Instance().Publish(DebugChannel::CloseDetectiveMagicModal());
  choice->DoSelectionAction(0);
  RunUntil(Now() + 2.0f);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(magicKeeper.Balance(), 3);

  magic->ForceSetDetectiveMagicEventAction();
  // Board() puts the whole deck in the draw pile, so this new board has no buried card in the
  // tableau to propose.
  for (const CardPtr& card : CardList(Tableau(Board(), 0).cards)) card->face = Card::Face::Up;
  Choice* none = Open();
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->magicCards.empty());
  EXPECT_TRUE(logs.Contains(Choice::kNoCardsMessage));
  EXPECT_EQ(ShownCard(*none, 0), nullptr);
}

// Locks are held per owner, so the test looks at who holds an item and not merely at whether it is
// locked. Outside the tutorial the modal itself holds all four items. During it, the modal locks
// Magic in the detective manager's name and leaves the other three as the manager had them. Once
// the modal has finished, neither holds anything.
TEST_F(DetectiveChoiceTest, TheChoiceLocksOnlyMagicDuringTheTutorialAndEachOwnerUnlocksItsOwn) {
  using Blocked = InputBlocker::BlockedComponent;
  const std::vector<Blocked> held{Blocked::Magic, Blocked::Undo, Blocked::NewGame, Blocked::Menu};
  int overlays = 0;
  // A separate owner, so this listener can be removed by itself at the end. It has to go then,
  // because it writes to a local counter.
  ListenerOwner overlayListener;
  EventBus::Instance().AddListener<DashboardEventsChannel::SetOrlunOverlayForEvent>(
      &overlayListener, [&overlays](DashboardEventsChannel::SetOrlunOverlayForEvent& e) {
        EXPECT_TRUE(e.setColor);
        // Checked on the message that takes the overlay away as well as on the one that shows it.
        EXPECT_NEAR(e.color.a, 160.0f / 255.0f, 1e-6f);
        // Counts up on show and down on hide, so 1 means exactly one overlay is on and 0 that
        // shows and hides have evened out.
        overlays += e.enabled ? 1 : -1;
      });
  for (const bool tutorial : {false, true}) {
    // The tutorial counts as running here while it is not complete; the fake's other flag is not
    // touched.
    events.detective.complete = !tutorial;
    SolitaireBoardModel& board = Round(3);
    InputBlocker* blocker = Blocker(board);
    // Owners are told apart by address alone.
    const void* manager = &events.detective;
    // The tutorial's own locks, which the choice lets go as it ends.
    if (tutorial) {
      for (Blocked item : {Blocked::Undo, Blocked::NewGame, Blocked::Menu}) blocker->LockItem(item, manager);
    }
    Choice* choice = Open();
    ASSERT_NE(choice, nullptr);
    const auto holds = [blocker](Blocked item, const void* owner) {
      const std::vector<const void*> owners = blocker->LockOwners(item);
      return std::find(owners.begin(), owners.end(), owner) != owners.end();
    };
    Events::ModalChannel::AtModalShow show;
    // The locks and the overlay are checked only after this call, so it has to come before the
    // loop below.
    choice->AtModalShow(show);
    EXPECT_EQ(overlays, 1);
    for (Blocked item : held) {
      EXPECT_EQ(holds(item, choice), !tutorial) << InputBlocker::ToString(item) << " tutorial " << tutorial;
      EXPECT_EQ(holds(item, manager), tutorial) << InputBlocker::ToString(item) << " tutorial " << tutorial;
    }
    choice->Finish(false);
    EXPECT_EQ(overlays, 0);
    for (Blocked item : held) {
      EXPECT_FALSE(holds(item, choice) || holds(item, manager)) << InputBlocker::ToString(item);
    }
  }
  EventBus::Instance().RemoveAllListeners(&overlayListener);
}

// A magic announces itself when made and withdraws when destroyed, but only if it is still the one
// announced. Without that condition, destroying the older magic would also remove the newer one's
// announcement.
TEST_F(MagicEventsTest, TheMagicsAnnouncementGoesWithItUnlessANewerOneTookItsPlace) {
  SolitaireBoardModel& board = Board();
  using Magic = BoardV2::MagicManagerAndEventsBoardV2;
  {
    Magic alone(&board);
    EXPECT_EQ(AnnouncedProvider<Magic>(), &alone);
  }
  EXPECT_EQ(AnnouncedProvider<Magic>(), nullptr) << "the choice and the debug panel find no freed magic";
  // On the heap so that it can be destroyed while the newer one still lives; two locals would go
  // in the opposite order.
  auto older = std::make_unique<Magic>(&board);
  Magic newer(&board);
  older.reset();
  EXPECT_EQ(AnnouncedProvider<Magic>(), &newer);
}

// The choice needs more than one candidate. With a single buried card the magic plays at once,
// event or not, opens no screen and costs one each time, so the balance goes from 3 to 2 and then
// to 1.
TEST_F(MagicEventsTest, WithOneBuriedCardOrNoEventTheOrdinaryMagicRuns) {
  SolitaireBoardModel& board = Board();
  Place(board, Suit::Club, Value::Ten, Tableau(board, 3), Card::Face::Down);
  Place(board, Suit::Heart, Value::Jack, Tableau(board, 3), Card::Face::Up);
  StartRound(board);
  for (bool eventActive : {true, false}) {
    events.active = eventActive;
    // Follows the event alone: it is true in the first pass although one candidate is too few for
    // a choice.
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
