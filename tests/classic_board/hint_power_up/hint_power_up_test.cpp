/*
 * Follows a hint on a dealt Klondike board from the strategy's proposal to the animation that
 * shows it. The manager turns proposals into button states and taps into animation requests, the
 * auto-hint makes such requests by itself after idle time, and the animator plays them. These
 * parts talk mostly through the board's bus, so the fixtures listen there and the tests compare
 * what was recorded. A scripted strategy decides the proposal, and the timing tests move game time
 * and the clock together through RunSeconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/hints/auto_hint_channel.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/hint.h"
#include "classic_board/hint_power_up/auto_hint.h"
#include "classic_board/hint_power_up/hint_animator.h"
#include "classic_board/hint_power_up/hint_button.h"
#include "classic_board/hint_power_up/hint_manager.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_server_data.h"
#include "net/split_tests/split_tests_manager.h"
#include "platform/frame/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/input/pointer_event_data.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/image.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "round/solitaire_channel.h"
#include "classic_board/support/board_places.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold::RAVazuruzud {
namespace {

using HintPowerUp::Hint;
using HintPowerUp::HintState;
using HintPowerUp::HintType;

// Proposes what the test sets, the board's first tableau card for a card move.
class ChosenHints : public HintPowerUp::HintStrategy {
 public:
  using HintStrategy::HintStrategy;
  // Builds a new Hint for the caller on each call and counts the call even when there is nothing
  // to propose. The piles are the first two of the tableau whether or not the rules allow the
  // move, because these tests look at the handling of hints and not at their quality. Without a
  // board the piles and the card stay unset.
  std::unique_ptr<Hint> getAvailableHint() override {
    ++asked;
    if (!proposal) return nullptr;
    auto hint = std::make_unique<Hint>(*proposal);
    if (boardModel != nullptr) {
      hint->pileSource = boardModel->pilesTableau[0];
      hint->cardToMove = boardModel->pilesTableau[0]->GetLastCard();
      hint->pileDestination = boardModel->pilesTableau[1];
    }
    return hint;
  }
  // An empty optional stands for a strategy that finds no hint at all.
  std::optional<HintType> proposal = HintType::CardMove;
  int asked = 0;
};

// The user's dealt board with its player, the proposal under the test's control and a record of
// the hint messages on the board bus.
class HintPowerUpTest : public ClassicBoardTest {
 protected:
  // The host object with its ModelAnimator is created before the board, so it is there for
  // whatever the model runs on it. Player and board then point at each other, and the scripted
  // strategy takes the place of the player's own.
  HintPowerUpTest() {
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    you.isLocalPlayer = true;
    board = MakeBoard(17);
    board->player = &you;
    you.gameData->board = board.get();
    hints = std::make_unique<ChosenHints>(board.get());
    you.managers->hintStrategy = hints.get();
    IEventBus& bus = *board->myBus;
    bus.AddListener<BoardChannel::HintStateEvent>(&recorder, [this](BoardChannel::HintStateEvent& e) { states.push_back(e.state); });
    bus.AddListener<BoardChannel::HintActionEvent>(&recorder, [this](auto&) { ++taps; });
    bus.AddListener<BoardChannel::HintAnimationRequestEvent>(&recorder, [this](BoardChannel::HintAnimationRequestEvent& e) {
      // The type is copied out because the hint belongs to the sender and may be gone after the
      // event. A request without a hint is recorded as a card move.
      requests.push_back({e.hint ? e.hint->type : HintType::CardMove, e.shouldBeTracked, elapsed});
    });
    bus.AddListener<BoardChannel::AutoHintActionEvent>(&recorder, [this](auto&) { ++autoHintActions; });
  }
  // The listeners hold this, so they are taken off while the board is still alive. Members are
  // destroyed after this body has run.
  ~HintPowerUpTest() override { board->myBus->RemoveAllListeners(&recorder); }

  void StartRound() { EventBus::Instance().Publish(GameChannel::StartGame({&you}, board->myBus, nullptr)); }
  // Game time and the Unix clock move on together, a frame at a time.
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30 frames and 27.5 s gives 1650.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      ++frameCount;
      // Time is worked out from the frame total instead of being summed up, so rounding errors do
      // not grow over long runs.
      elapsed = frameCount / 60.0f;
      // The clock gains a whole second at each 60th frame, before the step, so that frame already
      // sees the new second. The frame count carries over between calls: 0.5 s followed by 0.6 s
      // passes one tick.
      if (frameCount % 60 == 0) platform::Clock::Advance(1);
      Step();
    }
  }
  // Rounds each request time to the nearest second, so a request a few frames after the sixth
  // second still reads as 6.
  std::vector<int> RequestSeconds() const {
    std::vector<int> seconds;
    for (const auto& request : requests) seconds.push_back(static_cast<int>(request.at + 0.5f));
    return seconds;
  }

  struct Request {
    HintType type;
    bool tracked;
    float at;
  };
  // The player is declared before the board and so destroyed after it, which keeps the board's
  // player pointer valid throughout the board's life. The strategy likewise goes before the board
  // it reads.
  Player you;
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<ChosenHints> hints;
  std::vector<HintState> states;
  std::vector<Request> requests;
  int taps = 0;
  int autoHintActions = 0;
  int frameCount = 0;
  float elapsed = 0.0f;
};

TEST_F(HintPowerUpTest, TheManagerNamesTheStateOfEachProposalAndFreezesDuringASendToFoundation) {
  HintPowerUp::HintManager manager(board->myBus, hints.get());
  struct Case {
    std::optional<HintType> proposal;
    HintState state;
  };
  // A card move or magic lights the button. A draw or a deck reset turns it off, and the absence
  // of any proposal disables it.
  const Case cases[] = {{HintType::CardMove, HintState::Lighted}, {HintType::Magic, HintState::Lighted},
                        {HintType::DrawCard, HintState::Off},     {HintType::ResetDeck, HintState::Off},
                        {std::nullopt, HintState::Disabled}};
  StartRound();
  for (const Case& c : cases) {
    hints->proposal = c.proposal;
    states.clear();
    // The deck reset serves as a board change that makes the manager ask the strategy again and
    // publish the state.
    board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
    EXPECT_EQ(states, std::vector<HintState>{c.state});
  }
  hints->proposal = HintType::CardMove;
  states.clear();
  // The start of the animation publishes Off at once. The deck reset after it adds no state,
  // although the same event gave Lighted for this proposal in the loop above.
  board->myBus->Publish(BoardChannel::SendToFoundationAnimationStarted());
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(states, std::vector<HintState>{HintState::Off});
  board->myBus->Publish(BoardChannel::SendToFoundationAnimationFinished());
  EXPECT_EQ(states, (std::vector<HintState>{HintState::Off, HintState::Lighted}));
  // A tap asks the engine afresh and requests a tracked animation; none without a proposal.
  board->myBus->Publish(BoardChannel::HintActionEvent());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].tracked);
  // The tap after this finds no proposal, so the count of requests stays at one.
  hints->proposal.reset();
  board->myBus->Publish(BoardChannel::HintActionEvent());
  EXPECT_EQ(requests.size(), 1u);
  // The round's stop lets the board go.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
  EXPECT_EQ(manager.solitaireBoardBus, nullptr);
}

// A hint button of either kind on its own object with the bulb and rays.
template <class Button>
Button* MakeButton(platform::SceneObject*& object) {
  object = platform::CreateUiObject("ButtonHint");
  object->AddComponent<platform::Image>();
  object->AddComponent<platform::Button>();
  platform::CreateUiObject("ImageLightBulb", object)->AddComponent<platform::Image>();
  platform::CreateUiObject("ImageRays", object)->AddComponent<platform::Image>();
  // The hint button is added last, so that the image, the button and both named children are in
  // place when it is attached.
  return object->AddComponent<Button>();
}

TEST_F(HintPowerUpTest, BothButtonKindsLightAndTakeTapsByStateAndSplitTest) {
  struct Case {
    const char* name;
    bool alwaysEnabledKind;
    bool alwaysHighlighted;
    HintState state;
    bool lighted;
    bool interactable;
  };
  // The kinds differ in the Off state with the split test off: the plain button is dark and takes
  // no taps, while the always-enabled one is lit and takes them. In the Disabled state neither
  // takes taps, not even in the last row, where the split test keeps the button lit.
  const Case cases[] = {
      {"plain, always lit, draw only", false, true, HintState::Off, true, true},
      {"plain, split test off, draw only", false, false, HintState::Off, false, false},
      {"plain, split test off, a card move", false, false, HintState::Lighted, true, true},
      {"plain, split test off, nothing", false, false, HintState::Disabled, false, false},
      {"always enabled, split test off, draw only", true, false, HintState::Off, true, true},
      {"always enabled, split test off, nothing", true, false, HintState::Disabled, false, false},
      {"always enabled, always lit, nothing", true, true, HintState::Disabled, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* splitTests = platform::SceneObject::Create("SplitTests")->AddComponent<SplitTests::SplitTestsManager>();
    splitTests->featureEnabled = false;
    splitTests->abTestData = std::make_shared<SplitTestServerData>();
    splitTests->abTestData->SetValue(HintButton::kAlwaysHighlightedKey, c.alwaysHighlighted ? "TRUE" : "FALSE");
    // A sticky event stays on the bus for later listeners, so it can be published before the
    // button that reads the split test exists.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(splitTests));
    platform::SceneObject* object = nullptr;
    HintButton* button = c.alwaysEnabledKind ? MakeButton<AlwaysEnabledHintButton>(object) : MakeButton<HintButton>(object);
    button->AttachToBoardBus(board->myBus);
    board->myBus->Publish(BoardChannel::HintStateEvent(c.state));
    EXPECT_EQ(button->lighted, c.lighted);
    EXPECT_EQ(object->GetComponent<platform::Button>()->Interactable(), c.interactable);
    // The rays follow the lighting and not the tappable state, which the last row tells apart.
    EXPECT_EQ(object->Find("ImageRays")->GetComponent<platform::Image>()->Enabled(), c.lighted);
    platform::SceneObject::Destroy(object);
    platform::SceneObject::Destroy(splitTests->GetSceneObject());
    // The sticky event refers to the manager destroyed above. Left on the bus, it would hand the
    // next case's button the old one.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>();
    Step();
  }
}

TEST_F(HintPowerUpTest, TapsCloserThanASecondMakeOneRequestAndAutoWinEndsTheButton) {
  platform::SceneObject* object = nullptr;
  HintButton* button = MakeButton<HintButton>(object);
  button->AttachToBoardBus(board->myBus);
  platform::PointerEventData click;
  button->OnPointerClick(click);
  RunSeconds(0.5f);
  button->OnPointerClick(click);
  EXPECT_EQ(taps, 1);
  // This puts the third tap 1.1 s after the first but 0.6 s after the second. It counts, so the
  // swallowed tap did not start the one-second wait anew.
  RunSeconds(0.6f);
  button->OnPointerClick(click);
  EXPECT_EQ(taps, 2);
  board->myBus->Publish(BoardChannel::AutoWin());
  EXPECT_TRUE(button->lighted);  // always highlighted by default
  // The wait is longer than a second, so it is the auto-win and not the limit between taps that
  // swallows the last click.
  RunSeconds(1.5f);
  button->OnPointerClick(click);
  EXPECT_EQ(taps, 2);
}

// The auto-hint on the user's board view; the view needs no pile views for it.
class AutoHintTest : public HintPowerUpTest {
 protected:
  // Call this before StartRound or the first board event of the test, so that the auto-hint is
  // already listening. The view gets its model before it is handed over, which gives the auto-hint
  // a board to follow.
  template <class Kind = AutoHint>
  Kind* Make() {
    platform::SceneObject* viewObject = platform::CreateUiObject("SolitaireBoardUser");
    view = viewObject->AddComponent<SolitaireBoardViewModel>();
    view->Init();
    view->AttachModel(board.get());
    auto* autoHint = platform::CreateUiObject("ButtonHint")->AddComponent<Kind>();
    autoHint->SetBoardViewModel(view);
    return autoHint;
  }
  SolitaireBoardViewModel* view = nullptr;
};

TEST_F(AutoHintTest, IdleWithACardMoveTheFirstHintComesAfterSixSecondsThenEveryTen) {
  Make();
  StartRound();
  // The run ends at 27.5 s, between the repeat at 26 and the one that would come at 36.
  RunSeconds(27.5f);
  EXPECT_EQ(RequestSeconds(), (std::vector<int>{6, 16, 26}));
  // Requests that the auto-hint makes by itself are untracked, in contrast to those from a tap.
  for (const auto& request : requests) EXPECT_FALSE(request.tracked);
  // Three requests came but one action event: the first hint of a count announces it, and the
  // repeats do not.
  EXPECT_EQ(autoHintActions, 1);
}

TEST_F(AutoHintTest, IdleWithOnlyADrawTheFirstHintWaitsTenSeconds) {
  hints->proposal = HintType::DrawCard;
  Make();
  StartRound();
  RunSeconds(21.5f);
  EXPECT_EQ(RequestSeconds(), (std::vector<int>{10, 20}));
}

TEST_F(AutoHintTest, WithTheSettingOffOnlyMagicIsShown) {
  // The setting is static, so the default is restored at the end for the tests that follow.
  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(false);
  Make<AutoHintWithSettings>();
  StartRound();
  // With the setting on, the scripted card move would have been shown at six seconds, so 12.5 s is
  // long enough to prove it is held back.
  RunSeconds(12.5f);
  EXPECT_TRUE(requests.empty());
  hints->proposal = HintType::Magic;
  board->myBus->Publish(BoardChannel::UndoActionEvent());  // restarts the count
  const float restart = elapsed;
  RunSeconds(10.5f);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, HintType::Magic);
  // Magic waits ten seconds after the restart, not the six of a card move. The tolerance is a
  // second because the clock moves in whole seconds, while the restart falls at 12.5 s.
  EXPECT_NEAR(requests[0].at - restart, 10.0f, 1.0f);
  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(true);
}

// The settings' switch during a round: the running auto-hint follows it from the next tick.
TEST_F(AutoHintTest, TheSettingSwitchedDuringTheRoundIsFollowedAtOnce) {
  Make<AutoHintWithSettings>();
  StartRound();
  RunSeconds(6.5f);
  ASSERT_EQ(RequestSeconds(), std::vector<int>{6});
  RAVazuruzud::UserProfileSettings::ChangeAutoHintSetting(false);
  // The repeats due at 16, 26 and 36 s all fall within this stretch and are left out.
  RunSeconds(30.0f);
  EXPECT_EQ(RequestSeconds(), std::vector<int>{6}) << "no card move with the setting off";
  RAVazuruzud::UserProfileSettings::ChangeAutoHintSetting(true);
  // Switching back on does not restart the count. The repeat has been due since 16 s, so one more
  // tick is enough and no new ten-second wait is needed.
  RunSeconds(1.5f);
  EXPECT_EQ(requests.size(), 2u) << "the repeat is long overdue";
  EXPECT_EQ(requests.back().type, HintType::CardMove);
}

TEST_F(AutoHintTest, ADragStopsTheCountAndAPauseOfTheAutoHintHoldsBoardMovesOff) {
  Make();
  StartRound();
  RunSeconds(3.0f);
  board->myBus->Publish(BoardChannel::MovingPileStartDrag());
  // The drag begins at three seconds, before the first hint is due, and lasts well past both the
  // six- and the ten-second waits.
  RunSeconds(20.0f);
  EXPECT_TRUE(requests.empty());
  // Dropped back: counting starts again from nothing.
  BoardChannel::MoveCardsFromPileToPile back(board->pilesTableau[0]->GetLastCard(), board->pilesTableau[0],
                                             board->pilesTableau[0], BoardChannel::MoveCardSource::PLAYER_INPUT, true,
                                             false, false);
  board->myBus->Publish(back);
  const float dropped = elapsed;
  RunSeconds(6.5f);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NEAR(requests[0].at - dropped, 6.0f, 1.0f);
  board->myBus->Publish(AutoHintChannel::PauseAutoHint());
  // Elsewhere an undo restarts the count. Here the auto-hint is paused, so 15 s go by without a
  // request.
  board->myBus->Publish(BoardChannel::UndoActionEvent());
  RunSeconds(15.0f);
  EXPECT_EQ(requests.size(), 1u);
  // The game's own pause and resume still count.
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunSeconds(6.5f);
  EXPECT_EQ(requests.size(), 2u);
  // Both requests were the first of their count, one after the drop and one after the resume, so
  // there are two action events.
  EXPECT_EQ(autoHintActions, 2);
}

TEST_F(AutoHintTest, AMoveBeforeTheDealIsDoneStartsNothing) {
  Make();
  board->dealWasDone = false;
  board->myBus->Publish(BoardChannel::AfterCardsReachedDestination({board->pilesTableau[1]->GetLastCard()}, board->pilesTableau[0], board->pilesTableau[1],
                                                                    board.get(), BoardChannel::MoveCardSource::PLAYER_INPUT));
  // The round was never started here, so the move alone could have begun a count. Twelve seconds
  // cover both possible first waits.
  RunSeconds(12.0f);
  EXPECT_TRUE(requests.empty());
}

// The hint animator on a drawn user's board, its buttons under their own parents.
class HintAnimatorTest : public HintPowerUpTest {
 protected:
  // The base fixture's board has already been dealt, so a second, undealt model with the same deal
  // number is drawn here, and the player and the strategy are pointed at it. The view is attached
  // before StartDeal is published so that it follows the deal. The listeners come after the deal,
  // so the record holds nothing from it.
  HintAnimatorTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    platform::SceneObject* object = platform::CreateUiObject("Board");
    object->AddComponent<SolitaireBoardViewPrefabs>();
    view = object->AddComponent<SolitaireBoardViewModel>();
    // The layer has to exist before Init, because the animator later moves the buttons onto it.
    platform::CreateUiObject("AnimationLayer", object);
    fresh = std::make_unique<SolitaireBoardModelKlondike>(17, &you, nullptr, std::make_shared<CardRulesKlondike>(false), 8);
    you.gameData->board = fresh.get();
    hints->boardModel = fresh.get();
    view->Init();
    view->AttachModel(fresh.get());
    IEventBus& bus = *fresh->myBus;
    qftest::BoardPlaces::Build(object, bus);
    bus.Publish(SolitaireChannel::StartDeal{});
    bus.Publish(BoardChannel::GenerateCardsAfterDeal{});
    Step(20);
    buttons = platform::CreateUiObject("Buttons", object);
    deckReset = platform::CreateUiObject("Deck_Refresh", buttons);
    magic = platform::CreateUiObject("MagicButton", buttons);
    // With further siblings after the reset button, a button put back at the end instead of in its
    // old place is noticed.
    platform::CreateUiObject("Other", buttons);
    animator = platform::CreateUiObject("ButtonHint")->AddComponent<HintAnimator>();
    animator->Init(view, deckReset, magic);
    // Makes a listener that appends the given name to the record, so the order of different events
    // can be compared as one list. The names are string literals and outlive the listeners.
    auto note = [this](const char* name) { return [this, name](auto&) { heard.emplace_back(name); }; };
    bus.AddListener<BoardChannel::HintAnimationStart>(&recorder, note("start"));
    bus.AddListener<BoardChannel::HintAnimationFinish>(&recorder, note("finish"));
    bus.AddListener<BoardChannel::HintAnimationCancelled>(&recorder, note("cancelled"));
    bus.AddListener<BoardChannel::RequestCardHighlight>(&recorder, note("card+"));
    bus.AddListener<BoardChannel::RequestCardDehighlight>(&recorder, note("card-"));
    bus.AddListener<BoardChannel::RequestPileHighlight>(&recorder, note("pile+"));
    bus.AddListener<BoardChannel::RequestPileDehighlight>(&recorder, note("pile-"));
    bus.AddListener<BoardChannel::HintActionEventValid>(&recorder, note("valid"));
  }
  ~HintAnimatorTest() override { fresh->myBus->RemoveAllListeners(&recorder); }
  // Publishes straight to the animator, with no manager in between. The strategy supplies card and
  // piles, and the type is then overwritten. The hint is destroyed on return while the animation
  // goes on, so the animator must take what it needs during the event.
  void Request(HintType type, bool tracked = true) {
    std::unique_ptr<Hint> hint = hints->getAvailableHint();
    if (!hint) hint = std::make_unique<Hint>(type);
    hint->type = type;
    if (type == HintType::ResetDeck) hint->pileSource = fresh->pileDraw;
    fresh->myBus->Publish(BoardChannel::HintAnimationRequestEvent(hint.get(), tracked));
  }

  std::unique_ptr<SolitaireBoardModelKlondike> fresh;
  SolitaireBoardViewModel* view = nullptr;
  platform::SceneObject* buttons = nullptr;
  platform::SceneObject* deckReset = nullptr;
  platform::SceneObject* magic = nullptr;
  HintAnimator* animator = nullptr;
};

TEST_F(HintAnimatorTest, StoppingDuringTheShakeLandsTheSlideBeforeTheHighlightsGo) {
  Request(HintType::CardMove);
  RunSeconds(0.3f);
  ASSERT_TRUE(animator->Animating());
  // Clears what the start recorded, leaving just the events caused by the stop.
  heard.clear();
  EventBus::Instance().Publish(GameChannel::PauseGame());
  // The destination is highlighted, then every reference that is set lets go: the card to move, the
  // destination's top card and its pile.
  EXPECT_EQ(heard, (std::vector<std::string>{"card+", "finish", "card-", "card-", "pile-", "cancelled"}));
  EXPECT_FALSE(animator->Animating());
}

TEST_F(HintAnimatorTest, ADeckResetHintStoppedMidwayPutsTheButtonBackAsFirstChild) {
  Request(HintType::ResetDeck);
  EXPECT_EQ(deckReset->Parent(), view->animationLayer.Get());
  RunSeconds(0.3f);
  // A touch on the board, not just a game pause, also cuts the animation short.
  fresh->myBus->Publish(BoardChannel::TouchCard());
  EXPECT_EQ(deckReset->Parent(), buttons);
  EXPECT_EQ(buttons->Child(0), deckReset);
  // A tracked request is first announced as valid. The untracked magic request in the next test is
  // not, and its record begins with the start.
  EXPECT_EQ(heard.front(), "valid");
  EXPECT_EQ(heard.back(), "cancelled");
}

TEST_F(HintAnimatorTest, AMagicHintWithMagicHintsOffShowsNothing) {
  animator->magicHintEnabled = false;
  Request(HintType::Magic, false);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(animator->Animating());
  animator->magicHintEnabled = true;
  Request(HintType::Magic, false);
  EXPECT_EQ(heard, std::vector<std::string>{"start"});
  EXPECT_EQ(magic->Parent(), view->animationLayer.Get());
  // By now the animation has run its full course, so the record ends in a finish and not a
  // cancellation, and the button is back under its parent.
  RunSeconds(1.2f);
  EXPECT_EQ(magic->Parent(), buttons);
  EXPECT_EQ(heard.back(), "finish");
  // Switching automatic hints off stops even an idle animator once highlights are left.
  heard.clear();
  EventBus::Instance().Publish(UserProfileSettingsChannel::AutoHint(false));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
