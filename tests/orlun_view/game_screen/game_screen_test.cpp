#include <gtest/gtest.h>

#include "board/model/board_channel.h"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "account/dxl_event_channel.h"
#include "basement/basement_qf_module.h"
#include "board_view/i_event_card_slots.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/aids/input_blocker.h"
#include "board/board_fixture.h"
#include "board/hints/auto_hint_channel.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/qf_move_history.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/type_name.h"
#include "economy/support/test_magic_keeper.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "navigation/navigation_fixture.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/game_screen/game_orlun_modal.h"
#include "orlun_view/game_screen/game_screen_modal_fixture.h"
#include "orlun_view/game_screen/single_player_new_game_button.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "round/board/aids/aids_fixture.h"
#include "round/board/undo/saved_round_fixture.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "support/ui_fixture.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold::GameScreenTest {
namespace {

using BoardTest::TestModuleManager;

// Records every message of one type published on the master bus, with the step it came in.
template <class M>
class Heard {
 public:
  explicit Heard(const int* step = nullptr) : step_(step) {
    EventBus::Instance().AddListener<M>(static_cast<const void*>(this), [this](M&) {
      steps.push_back(step_ ? *step_ : 0);
    });
  }
  ~Heard() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::size_t Count() const { return steps.size(); }
  std::vector<int> steps;

 private:
  const int* step_;
};

class ActiveBasement : public BasementPlayerStorage {
 public:
  bool IsActive() const override { return true; }
};


TEST_F(GameScreen, BuildsTheRoundOverFramesAndStartsItOnceAfterTheFadeIn) {
  Heard<GameChannel::RowResizerLaunch> resizer(&step);
  Heard<BoardV2Channel::BoardReadyAfterInitPlayer> ready(&step);
  Heard<GameChannel::StartGame> started(&step);
  Open();
  std::vector<std::string> journal;
  auto note = [&](const std::string& what) { journal.push_back(std::to_string(step) + " " + what); };
  bool board = false, piles = false, deal = false, hints = false;
  for (int i = 0; i < 240 && !RoundPhases::IsStarted(driver->Phase()); ++i) {
    ++step;
    Step();
    if (!board && driver->GetUserBoard()) note("board"), board = true;
    if (!piles && !driver->GetGOToRelease().empty()) note("piles " + std::to_string(driver->GetGOToRelease().size())), piles = true;
    if (!hints && board && driver->GetUserBoard()->managers->GetComponent<BoardV2::Hint::HintManager>()) {
      note(std::string("hints") + (CardsShown() ? ", cards shown" : "")), hints = true;
    }
    if (!deal && RoundPhases::IsDealt(driver->Phase())) note("dealt"), deal = true;
  }
  // The card views made with the board wait unseen for the fade-in.
  EXPECT_EQ(journal, (std::vector<std::string>{"2 board", "3 piles 2", "6 hints", "8 dealt"}));
  EXPECT_EQ(resizer.steps, std::vector<int>{3});
  EXPECT_EQ(ready.steps, std::vector<int>{6});
  // The four pile holders and the treasure-hunt deck's.
  EXPECT_EQ(driver->GetGOToRelease().size(), 5u);
  ASSERT_EQ(started.Count(), 1u);
  EXPECT_GT(started.steps[0], 16);
  EXPECT_TRUE(driver->gameIsReady());
  EXPECT_FALSE(driver->inputIsLocked());
  Step(120);
  EXPECT_EQ(started.Count(), 1u);
}

// The played light cards' objects fly to the screen's battery and banner, and to nowhere once the
// screen is gone.
TEST_F(GameScreen, NamesWhereTheLightCardsObjectsFlyWhileItRuns) {
  Open();
  StepUntilStarted();
  IEventCardSlots* slots = IEventCardSlots::Current();
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->basementBatterySlot(), screen->Find("SafeArea/Board/BasementBatterySlot"));
  EXPECT_EQ(slots->basementBannerSlot(), screen->Find("SafeArea/Board/BasementBannerSlot"));
  EXPECT_NE(slots->basementBatterySlot(), nullptr);
  platform::SceneObject::Destroy(screen);
  screen = nullptr;
  driver = nullptr;
  Step(2);
  EXPECT_EQ(IEventCardSlots::Current(), nullptr);
}

TEST_F(GameScreen, TheAutoWinWidgetSaysSoShortlyAfterTheBoardStartsPlayingItselfOut) {
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  platform::SceneObject* slot = screen->Find("SafeArea/Board/slot_auto_win_button");
  ASSERT_TRUE(slot != nullptr && slot->Children().size() == 1u);
  platform::SceneObject* widget = slot->Children().front().get();
  platform::SceneObject* message = widget->Find("AutoWinMessage");
  EXPECT_FALSE(message->ActiveSelf());
  driver->GetUserBoard()->myBus->Publish(BoardChannel::AutoWin(false));
  Step(18);  // 0.3 s
  EXPECT_FALSE(message->ActiveSelf());
  Step(12);
  EXPECT_TRUE(message->ActiveSelf());
  // The classic board's tappable button stays hidden: nobody connects it to this board.
  EXPECT_FALSE(widget->Find("ClassicAutoWin")->ActiveSelf());
}

TEST_F(GameScreen, ListsItsComponentsInOrderWithTheBasementOffAndOn) {
  BasementQFModule basement;
  struct Case {
    bool basementEnabled;
    std::vector<std::string> components;
  };
  const std::vector<std::string> common = {"InputBlocker", "PlayerScoreBonusCardsBoardV2", "PlayerScoreOrlun",
                                           "KlondikeMoveHistory", "OrlunEndGameManagerBoardV2", "UndoManager",
                                           "PlayerGameDataBoardV2", "MagicManagerAndEventsBoardV2", "DeckDealer",
                                           "AutoWinBoardV2", "SoundPlayer", "TrackingEventsManager",
                                           "MagicUsedBoardListener"};
  std::vector<std::string> off = common, on = common;
  off.insert(off.end(), {"TheTreasureHuntBoardManager", "TheTreasureHuntCardDealer"});
  on.insert(on.end(), {"BasementBoardManager", "BasementLightCardDealer", "TheTreasureHuntBoardManager",
                       "TheTreasureHuntCardDealer"});
  for (const Case& c : {Case{false, off}, Case{true, on}}) {
    SCOPED_TRACE(c.basementEnabled);
    modules.Clear();
    modules.Add(&rules);
    modules.Add(&basement);
    basement.enabled.OverwriteValue(c.basementEnabled ? "True" : "False");
    std::vector<std::string> atResize;
    ListenerOwner owner;
    EventBus::Instance().AddListener<GameChannel::RowResizerLaunch>(&owner, [&](GameChannel::RowResizerLaunch&) {
      atResize = ComponentNames();
    });
    Open();
    StepUntilStarted();
    EXPECT_EQ(atResize, c.components);
    EXPECT_EQ(atResize.size(), c.basementEnabled ? 17u : 15u);
    // The aids come later; the light deck's holder comes with the basement module only.
    EXPECT_EQ(ComponentNames().size(), atResize.size() + 2);
    EXPECT_EQ(driver->GetGOToRelease().size(), c.basementEnabled ? 6u : 5u);
    EventBus::Instance().RemoveAllListeners(&owner);
    platform::SceneObject::DestroyImmediate(screen);
    Step(2);
  }
}

TEST_F(GameScreen, NamesTheRoundsModifiersFromItsModules) {
  SinglePlayerHelperQFModule helper;
  BasementQFModule basement;
  ActiveBasement activeBasement;
  using M = ShuffleModifiers;
  struct Case {
    bool helperOn, puzzle, basementOn, basementActive, oneWay, owfUndoDisabled;
    std::vector<M> expected;
  };
  const std::vector<Case> cases = {
      {true, true, true, true, true, false,
       {M::AIHelper, M::Puzzle_v1, M::Basement, M::CantMoveCardsFromFoundation, M::FoundationUndoEnabled}},
      {true, false, false, true, true, true, {M::AIHelper, M::CantMoveCardsFromFoundation}},
      {false, true, true, false, false, false, {}},
      {false, false, true, true, false, false, {M::Basement}},
  };
  modules.Add(&helper);
  modules.Add(&basement);
  Open();
  for (const Case& c : cases) {
    helper.enabled.OverwriteValue(c.helperOn ? "True" : "False");
    helper.puzzle_modifier_enabled.OverwriteValue(c.puzzle ? "True" : "False");
    basement.enabled.OverwriteValue(c.basementOn ? "True" : "False");
    BasementPlayerStorage::SetInstance(c.basementActive ? &activeBasement : nullptr);
    rules.one_way_foundations.OverwriteValue(c.oneWay ? "True" : "False");
    rules.owf_undo_disabled.OverwriteValue(c.owfUndoDisabled ? "True" : "False");
    EXPECT_EQ(driver->GetModifiers(), c.expected);
  }
}

TEST_F(GameScreen, AStopFadesTheCardsOutAndGivesEveryPooledObjectBack) {
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  const std::vector<platform::SceneObject*> pooled = driver->GetGOToRelease();
  ASSERT_EQ(pooled.size(), 5u);
  auto& pool = platform::ObjectPool::Instance();
  EXPECT_GT(pool.SpawnedCount(SolitaireBoardView::kPileTemplate), 0);

  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_TRUE(driver->inputIsLocked());
  EXPECT_FALSE(driver->gameIsReady());
  for (int i = 0; i < 300 && !driver->GetGOToRelease().empty(); ++i) Step();
  EXPECT_TRUE(driver->GetGOToRelease().empty());
  for (platform::SceneObject* object : pooled) EXPECT_TRUE(pool.IsIdle(object)) << object->Name();
  EXPECT_EQ(pool.SpawnedCount(SolitaireBoardView::kPileTemplate), 0);
  EXPECT_EQ(pool.SpawnedCount(SolitaireBoardView::kCardTemplate), 0);
}

TEST_F(GameScreen, AnIdentitySwitchToTheCloudStopsTheRoundAndOneToTheGuestKeepsIt) {
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  Heard<GameChannel::BeforeStopGame> beforeStop;
  Heard<GameChannel::StopGame> stopped;
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(true));
  EXPECT_EQ(stopped.Count(), 0u);
  EXPECT_TRUE(driver->gameIsReady());
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));
  EXPECT_EQ(beforeStop.Count(), 1u);
  EXPECT_EQ(stopped.Count(), 1u);
  EXPECT_FALSE(driver->gameIsReady());
  EXPECT_TRUE(driver->inputIsLocked());
  // The finished driver is no longer announced and hears no more of the round's messages.
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));
  EXPECT_EQ(stopped.Count(), 1u);
}

TEST_F(GameScreen, TheBackButtonAsksToQuitOnlyWhileTheRoundRuns) {
  Open();
  auto* modal = screen->GetComponent<GameOrlunModal>();
  ASSERT_NE(modal, nullptr);
  Events::ModalChannel::AtModalShow show;
  modal->AtModalShow(show);
  Heard<NavigationChannel::Open> opened;
  Events::ModalChannel::AtModalTouchClose back(true);
  auto press = [&] {
    const std::size_t before = opened.Count();
    modal->AtModalClickClose(back);
    return opened.Count() > before;
  };
  EXPECT_FALSE(press());  // before the cards have faded in
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  EXPECT_TRUE(press());
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(press());
}

TEST_F(GameScreen, TheNewGameButtonAsksOnceASecond) {
  platform::SceneObject* object = platform::CreateUiObject("NewGame", canvas);
  auto* button = object->AddComponent<SinglePlayerNewGameButton>();
  button->AttachToBoard(nullptr);
  Heard<GameChannel::NewGameSinglePlayerPressed> pressed;
  platform::PointerEventData click;
  button->OnPointerClick(click);
  Step(30);  // half a second
  button->OnPointerClick(click);
  EXPECT_EQ(pressed.Count(), 1u);
  Step(31);
  button->OnPointerClick(click);
  EXPECT_EQ(pressed.Count(), 2u);
}

// Every pile's cards and faces, in pile order.
std::vector<std::string> Position(BoardV2::SolitaireBoardModel& board) { return AidsTest::Position(board); }

// Plays the board's first hints as taps, as a player following them would.
void PlayHints(BoardV2::SolitaireBoardModel& board, int moves) {
  auto* manager = board.managers->GetComponent<BoardV2::Hint::HintManager>();
  for (int i = 0; i < moves; ++i) {
    BoardV2::Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
    ASSERT_NE(hint, nullptr);
    const auto type = hint->type;
    BoardV2::CardPtr card = hint->HasCards() ? hint->cards.front() : nullptr;
    hint->ReleaseNow();
    BoardV2::MovePayload* move = type == HintPowerUp::HintType::ResetDeck ? BoardV2::MovePayload::ResetDrawDeck()
                                                                           : BoardV2::MovePayload::CardTap(card);
    ASSERT_TRUE(board.ProcessMovePayload(*move));
  }
}

TEST_F(GameScreen, ASavedRoundIsDealtAgainAndReplayedAfterTheHelper) {
  BoardStateQFModule boardState;
  SinglePlayerHelperQFModule helper;
  modules.Add(&boardState);
  modules.Add(&helper);
  boardState.use_board_v2.OverwriteValue("true");
  boardState.AtStartApp();
  AidsTest::TestTournamentManager tournament;
  tournament.tournament.shuffle.value = 4242;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournament));

  TestMagicKeeper magic{3};
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  auto* firstHistory = driver->GetUserBoard()->managers->GetComponent<KlondikeMoveHistory>();
  // The helper's moves are the deal's: none of them can be undone.
  auto* firstHelper = driver->GetUserBoard()->managers->GetComponent<BoardV2::PlayerHelper>();
  ASSERT_NE(firstHelper, nullptr);
  EXPECT_GT(firstHelper->operationCount, 0);
  EXPECT_NE(firstHelper->options.playerLevel, 7);  // the player's own level
  EXPECT_EQ(firstHistory->Count(), 0);
  const std::vector<std::string> helped = Position(*driver->GetUserBoard());
  PlayHints(*driver->GetUserBoard(), 3);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  const std::vector<std::string> left = Position(*driver->GetUserBoard());
  ASSERT_NE(left, helped);
  BoardStateStorage::Instance().Flush();
  auto stored = BoardStateStorage::Instance().GetBoardStateFromStorage();
  ASSERT_EQ(stored->movePayloadList.size(), 3u);
  stored->startingPlayerLevel = 7;
  BoardStateStorage::Instance().SaveBoardStateOnStorage(stored.get());
  BoardStateStorage::Instance().Flush();

  platform::SceneObject::DestroyImmediate(screen);
  Step(2);
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  BoardV2::SolitaireBoardModel& board = *driver->GetUserBoard();
  EXPECT_EQ(Position(board), left);
  EXPECT_EQ(board.managers->GetComponent<KlondikeMoveHistory>()->Count(), 3);
  auto* played = board.managers->GetComponent<BoardV2::PlayerHelper>();
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->options.playerLevel, 7);
}

// ---- a round left at any moment resumes playable ----

// The moments a round may be left at.
enum class Left {
  AutoWinStarted,   // the last magic reveal starts auto-win, which saves the round at once
  MidAutoWin,       // auto-win has sent a dozen cards home
  AutoWinDeckReset, // auto-win has just turned the discard pile back
  DeckReset,        // the player has just turned the discard pile back
  MagicReveal,      // a magic card is still flying; face-down cards are left
  AllCardsHome,     // every card is home and the round is ending
};

struct ResumeCase {
  const char* name;
  Left moment;
  bool finishesByItself;  // the resumed round plays itself out and ends
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

// The round on the game screen with auto-win, the saved round, a magic keeper and the run's
// storage, so a round can be played out, left and built again from the saved data.
class ResumedRound : public GameScreen, public ::testing::WithParamInterface<ResumeCase> {
 protected:
  ResumedRound() {
    modules.Add(&autoWinModule);
    modules.Add(&boardState);
    boardState.use_board_v2.OverwriteValue("true");
    boardState.AtStartApp();
    // A deal whose auto-win turns the deck back before it ends.
    tournament.tournament.shuffle.value = 4242;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournament));
    EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(&owner, [this](GameChannel::BeforeStopGame& e) {
      endings.push_back(e.gameResult && e.gameResult->IsAnyWin());
    });
  }
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(&owner);
    GameScreen::TearDown();
  }

  BoardV2::SolitaireBoardModel& Board() { return *driver->GetUserBoard(); }
  BoardV2::BoardState& State() { return *Board().boardController->boardState; }
  BoardV2::AutoWinBoardV2& AutoWin() { return *Managers().GetComponent<BoardV2::AutoWinBoardV2>(); }
  int FaceDown() { return State().TableauCardCount(BoardV2::Card::Face::Down); }
  int Home() {
    int home = 0;
    for (const auto& foundation : State().GetFoundations()) home += foundation->Count();
    return home;
  }
  // Steps until `done` holds, at most `limit` frames; whether it came.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  // Everything of the round's moves that the board's own components see, from now on.
  AidsTest::PayloadLog& LogPayloads() {
    return *static_cast<AidsTest::PayloadLog*>(Managers().AddComponent(std::make_unique<AidsTest::PayloadLog>(&Board())));
  }
  // Magic as the button spends it, without the flight from the button.
  void SpendMagic() {
    Board().myBus->Publish(BoardV2Channel::MagicActionEvent(false, MagicAnimationStyle::Direct));
  }
  // Magic card after magic card, each once the one before has landed, until auto-win takes over.
  void RevealEverything() {
    while (FaceDown() > 0) {
      ASSERT_TRUE(StepUntil([&] { return !driver->inputIsLocked(); }, 120));
      SpendMagic();
    }
    ASSERT_TRUE(AutoWin().isRunning());
  }
  // Plays the round up to the moment it is left; saves it there when the game did not save itself.
  void PlayUntil(Left moment) {
    switch (moment) {
      case Left::AutoWinStarted:
        RevealEverything();
        return;
      case Left::MidAutoWin: {
        RevealEverything();
        const int before = Home();
        ASSERT_TRUE(StepUntil([&] { return Home() >= before + 12; }, 3600));
        break;
      }
      case Left::AutoWinDeckReset: {
        AidsTest::PayloadLog& log = LogPayloads();
        RevealEverything();
        auto turnedBack = [&] {
          return std::any_of(log.entries.begin(), log.entries.end(), [](const AidsTest::PayloadLog::Entry& e) {
            return e.type == BoardV2::MovePayload::Type::DrawDeckReset;
          });
        };
        ASSERT_TRUE(StepUntil(turnedBack, 3600));
        break;
      }
      case Left::DeckReset: {
        while (BoardV2::CardPtr top = State().GetDrawPile().GetLastCard()) {
          ASSERT_TRUE(Board().ProcessMovePayload(*BoardV2::MovePayload::CardTap(top)));
        }
        driver->GetBoardView(&Board())->GetDrawDeckInput()->OnPointerClick();
        // Turned back, and the first card drawn again.
        ASSERT_EQ(State().GetDiscardPileCardsCount(), 1);
        break;
      }
      case Left::MagicReveal:
        SpendMagic();
        ASSERT_TRUE(driver->inputIsLocked());  // the card is still on its way
        ASSERT_GT(FaceDown(), 0);
        return;
      case Left::AllCardsHome: {
        RevealEverything();
        ASSERT_TRUE(StepUntil([&] { return Home() == 52; }, 3600));
        ASSERT_TRUE(endings.empty());
        break;
      }
    }
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  }
  // The screen opened and its round started, its inputs registered as the button manager does.
  void OpenRound() {
    Open();
    StepUntilStarted();
    ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
    InputBlocker& blocker = *Managers().GetComponent<InputBlocker>();
    blocker.LockAllItems(&owner);
    blocker.UnlockAllItems(&owner);
  }
  // The screen goes as the app does when it is killed, and a new one builds the next round.
  void LeaveAndComeBack() {
    BoardStateStorage::Instance().Flush();
    platform::SceneObject::DestroyImmediate(screen);
    Step(2);
    OpenRound();
  }

  using MagicAnimationStyle = BoardV2Channel::MagicActionEvent::MagicAnimationStyle;
  AutoWinButtonQFModule autoWinModule;
  BoardStateQFModule boardState;
  AidsTest::TestTournamentManager tournament;
  TestMagicKeeper magic{40};
  PlayerStorageOrlunCacheAndDXL storage;
  ListenerOwner owner;
  std::vector<bool> endings;  // one per BeforeStopGame: whether the round was won
};

TEST_P(ResumedRound, PicksUpWhereItWasLeft) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  ASSERT_NO_FATAL_FAILURE(PlayUntil(GetParam().moment));
  const std::vector<std::string> left = Position(Board());

  ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack());
  EXPECT_EQ(Position(Board()), left);
  if (GetParam().finishesByItself) {
    // Whatever was running goes on by itself, and the round ends won.
    EXPECT_TRUE(StepUntil([&] { return !endings.empty(); }, 6000));
    EXPECT_EQ(Home(), 52);
    EXPECT_EQ(endings, std::vector<bool>{true});
    return;
  }
  // The player has the board: the cards take input and a move goes through.
  Step(120);
  EXPECT_FALSE(AutoWin().isRunning());
  EXPECT_FALSE(driver->inputIsLocked());
  EXPECT_TRUE(Managers().GetComponent<InputBlocker>()->CanClick(InputBlocker::BlockedComponent::Cards));
  PlayHints(Board(), 1);
  EXPECT_TRUE(endings.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, ResumedRound,
                         ::testing::Values(ResumeCase{"AutoWinStarted", Left::AutoWinStarted, true},
                                           ResumeCase{"MidAutoWin", Left::MidAutoWin, true},
                                           ResumeCase{"AutoWinDeckReset", Left::AutoWinDeckReset, true},
                                           ResumeCase{"DeckReset", Left::DeckReset, false},
                                           ResumeCase{"MagicReveal", Left::MagicReveal, false},
                                           ResumeCase{"AllCardsHome", Left::AllCardsHome, true}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

// The game screen opened by the navigation, so its node is the front modal's.
class GameScreenNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    AttachModalWithCallback(GetResourceSlug(GameOrlunModal::kResourceSlug), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return GameOrlunModal::kFeatureSlug; }
};

struct TestGameScreen : QFScreen {
  TestGameScreen() : QFScreen(false, Navigation::ScreenType::Screen) {}
};

class GameScreenInNavigation : public Testing::NavigationTest {
 protected:
  GameScreenInNavigation() {
    RegisterBoardViewTemplates();
    RegisterPlayerBoardTemplates(*bundle);
    GameOrlunModal::Register(*bundle);
    BoardV2::Animations::BoardAnimator::Register();
    modules.Add(&rules);
    BuildNavigationScene();
    flow->registrations.emplace_back("TestGameScreen", &node);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<TestGameScreen>()));
    Step();
    driver = dynamic_cast<BoardV2::GameOrlunBoardV2*>(GameKlondikeBase::Instance());
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  GameScreenNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  BoardV2::GameOrlunBoardV2* driver = nullptr;
};

TEST_F(GameScreenInNavigation, TheFrontModalPausesAndResumesToastsAndTheIdleHintOnlyWhileTheRoundRuns) {
  ASSERT_NE(driver, nullptr);
  Heard<ToastNotificationsChannel::PauseToasts> paused;
  Heard<ToastNotificationsChannel::ResumeToasts> resumed;
  Modals::ModalViewModel* own = node.modalView();
  ASSERT_NE(own, nullptr);
  auto front = [&](Modals::ModalViewModel* view) { bus().Publish(SlotChannel::CurrentModalChanged(view)); };

  front(nullptr);  // still setting up
  EXPECT_EQ(paused.Count(), 0u);
  for (int i = 0; i < 240 && !RoundPhases::IsStarted(driver->Phase()); ++i) Step();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  int hintPauses = 0, hintResumes = 0;
  ListenerOwner owner;
  auto boardBus = driver->GetUserBoard()->myBus;
  boardBus->AddListener<AutoHintChannel::PauseAutoHint>(&owner, [&](AutoHintChannel::PauseAutoHint&) { ++hintPauses; });
  boardBus->AddListener<AutoHintChannel::ResumeAutoHint>(&owner, [&](AutoHintChannel::ResumeAutoHint&) { ++hintResumes; });

  front(nullptr);  // another screen came in front
  EXPECT_EQ(paused.Count(), 1u);
  EXPECT_EQ(hintPauses, 1);
  front(own);
  EXPECT_EQ(resumed.Count(), 1u);
  EXPECT_EQ(hintResumes, 1);

  bus().Publish(GameChannel::BeforeStopGame());
  const std::size_t pausesAtStop = paused.Count();  // the stop pauses them itself
  front(nullptr);
  front(own);
  EXPECT_EQ(paused.Count(), pausesAtStop);
  EXPECT_EQ(resumed.Count(), 1u);
  EXPECT_EQ(hintPauses, 1);
  boardBus->RemoveAllListeners(&owner);
}

// The Orlun screen the game screen lies over; it only notes what the navigation asks of it.
struct TestOrlunScreen : QFScreen {
  TestOrlunScreen() : QFScreen(false, Navigation::ScreenType::Screen) {}
};

// The game screen goes as the Orlun game's does: its modal is destroyed when it closes.
class ClosingGameScreenNode : public GameScreenNode {
 public:
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override {
    destroyModalImmediatelyAtDetach = true;
    GameScreenNode::Attach(screen, args);
  }
};

// A step of the round's set-up that throws: the error is logged with the step, what the round took
// from the pools goes back, and the screen closes onto the Orlun screen.
class GameScreenSetUpFailure : public Testing::NavigationTest {
 protected:
  GameScreenSetUpFailure() : orlun("Orlun", journal) {
    RegisterBoardViewTemplates();
    RegisterPlayerBoardTemplates(*bundle);
    GameOrlunModal::Register(*bundle);
    BoardV2::Animations::BoardAnimator::Register();
    modules.Add(&rules);
    BuildNavigationScene();
    flow->registrations.emplace_back("TestOrlunScreen", &orlun);
    flow->registrations.emplace_back("TestGameScreen", &node);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<TestOrlunScreen>()));
    Step();
  }
  void TearDown() override {
    // The templates a case broke are the build's again for the tests after it.
    RegisterBoardViewTemplates();
    RegisterPlayerBoardTemplates(*bundle);
    manager.reset();
    NavigationTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  Testing::RecordingNode orlun;
  ClosingGameScreenNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(GameScreenSetUpFailure, AStepThatThrowsGivesTheRoundBackAndClosesTheScreen) {
  using platform::SceneObject;
  const std::string boardTemplate = std::string(PlayerBoardTemplates::kFeatureSlug) + "/" + PlayerBoardTemplates::kSkin +
                                    "/" + PlayerBoardTemplates::kEventsBoard;
  struct Case {
    std::string step;
    std::function<void()> breakIt;
    const char* error;
  };
  const Case cases[] = {
      {"the board",
       [&] {
         platform::TemplateRegistry::Register(boardTemplate, [](SceneObject*) -> SceneObject* { return nullptr; });
       },
       "Cannot load prefab with slugs PlayerBoard-EventsSolitaireBoard"},
      // Part-way through the card views, with the pile holders attached from the pool: ten cards
      // wait in the pool, and making the eleventh throws.
      {"the piles",
       [] {
         platform::ObjectPool::Instance().WarmUp(SolitaireBoardView::kCardTemplate, 10);
         platform::TemplateRegistry::Register(SolitaireBoardView::kCardTemplate, [](SceneObject*) -> SceneObject* {
           throw std::runtime_error("the card art is missing");
         });
       },
       "the card art is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    RegisterBoardViewTemplates();
    RegisterPlayerBoardTemplates(*bundle);
    c.breakIt();
    journal->clear();
    logs.Clear();
    Heard<GameChannel::StartGame> started;
    bus().Publish(NavigationChannel::Open(std::make_shared<TestGameScreen>()));
    for (int i = 0; i < 240 && GameKlondikeBase::Instance() != nullptr; ++i) Step();

    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                              std::string(BoardV2::GameOrlunBoardV2::kSetUpFailedMessage) + c.step + ": " + c.error))
        << ::testing::PrintToString(logs.Texts(platform::LogLevel::Error));
    EXPECT_EQ(GameKlondikeBase::Instance(), nullptr) << "the game screen is gone";
    EXPECT_EQ(JournalOf({"Resume:"}), (std::vector<std::string>{"Resume:Orlun"}));
    EXPECT_EQ(started.Count(), 0u);
    auto& pool = platform::ObjectPool::Instance();
    for (const char* name : {SolitaireBoardView::kPileTemplate, SolitaireBoardView::kCardTemplate}) {
      EXPECT_EQ(pool.SpawnedCount(name), 0) << name;
    }
    for (const char* resource : {PlayerBoardTemplates::kFoundation, PlayerBoardTemplates::kTableau}) {
      const std::string name = std::string(PlayerBoardTemplates::kFeatureSlug) + "/" + PlayerBoardTemplates::kSkin + "/" + resource;
      EXPECT_EQ(pool.SpawnedCount(name), 0) << name;
    }
  }
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
