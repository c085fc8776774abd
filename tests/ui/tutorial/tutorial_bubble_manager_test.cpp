/*
 * Plays the tutorial hints of early rounds against a hand-built game modal and checks which
 * bubble, tap hint and input lock follow. Build makes the modal, hands out the providers and
 * publishes StartGame; from then on a test acts through messages on the board bus, taps on the
 * dummy clicker and stepped frames. Input is held in two places, the manager's inputLocked and the
 * board lock that the fixture mirrors in touchLocked, and a hint that ends has to free both. Tests
 * that call Build more than once stop the game, destroy the modal and step a frame in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "account/i_play_stats.h"
#include "board/hints/auto_hint_channel.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/undo/undo_history.h"
#include "classic_board/undo/undo_manager.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "classic_board/undo_button.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/support/test_magic_keeper.h"
#include "navigation/core/feature_inventory.h"
#include "platform/display/canvas_presenter.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/game/game_modal_klondike.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "support/core_fixture.h"
#include "ui/ftue_channel.h"
#include "ui/tutorial/ftue_debug.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/tap_hint_animation.h"
#include "ui/tutorial/tutorial_bubble.h"
#include "ui/tutorial/tutorial_bubble_manager.h"
#include "ui/widgets/ui_text_extension.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using Source = BoardChannel::MoveCardSource;

// Only the number of played games counts here. It starts at 1, the first round, and the tournament
// values are ignored.
class BubbleStats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return played; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int value) override { played = value; }
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
  int played = 1;
};

// The tutorial tells piles apart by their type, so an otherwise empty model is enough.
class Pile : public CardPileModel {
 public:
  explicit Pile(CardPileType type) { pileType = type; }
  bool IsMovingPile() const override { return false; }
  std::string ToString() const override { return "pile"; }
};

// The interface gives the caller ownership, so each call returns a fresh copy and the test keeps
// its own Hint. The pointer isn't owned: it has to be cleared before a Hint in an inner scope goes
// away. Null means that no move is available.
class Strategy : public HintPowerUp::HintStrategy {
 public:
  std::unique_ptr<HintPowerUp::Hint> getAvailableHint() override {
    return hint ? std::make_unique<HintPowerUp::Hint>(*hint) : nullptr;
  }
  HintPowerUp::Hint* hint = nullptr;
};

// A real undo manager on a dealt board of its own: the tutorial only asks it whether a move can be undone.
struct History {
  History() {
    board = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        1, nullptr, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    // The deal comes before the undo manager is made and before a move is recorded from the
    // board's piles.
    board->StartDeal();
    manager = std::make_unique<UndoPowerUp::UndoManager>(nullptr, board.get());
  }
  // A move without cards is enough, since the tutorial asks only whether something can be undone.
  // A test that never calls this has an empty history.
  void AddMove() {
    manager->undoHistory->AddMoveToUndoHistory(UndoPowerUp::UndoData(board->pileDiscard, board->pileDraw, {}));
  }
  // Declared before the manager, which holds a plain pointer to it, so that the manager is
  // destroyed first.
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board;
  std::unique_ptr<UndoPowerUp::UndoManager> manager;
};

// The game modal of a first round: the user board's view, the magic and undo buttons and the
// tutorial's manager with its bubble slots, animation layer and blocker; the board's part is
// played by messages on the board bus.
class TutorialBubbleManagerTest : public CoreTest {
 protected:
  TutorialBubbleManagerTest() {
    // The shipped English sheet, so the screenshot shows the texts.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
  }

  // A round as the manager meets it: magicBalance is the magic the player owns, played the number
  // of games the statistics report. Can be called again in the same test once the earlier modal
  // has been torn down.
  void Build(int magicBalance, int played) {
    // A second Build would otherwise register the fixture's listeners twice and count each event
    // double.
    EventBus::Instance().RemoveAllListeners(&heard);
    boardBus->RemoveAllListeners(&heard);
    stats.played = played;
    magic = std::make_unique<TestMagicKeeper>(magicBalance);
    // The providers are published before the manager exists; being sticky, they still reach it.
    // Only pointers go out, so the objects belong to the fixture and outlive the modal.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(magic.get()));
    TutorialBubbleManager::RegisterTemplates(*bundle);
    modal = SceneObject::Create("GameModal");
    modal->AddComponent<platform::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
    modal->AddComponent<platform::Canvas>();
    modal->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(18, 92, 58));
    modal->AddComponent<GameModalKlondike>();
    SceneObject::Create("Board", modal)->AddComponent<SolitaireBoardViewModel>();
    magicButton = Control("MagicButton", {380.0f, -820.0f})->AddComponent<MagicPowerUp::MagicButton>();
    undoButton = Control("UndoButton", {-380.0f, -820.0f})->AddComponent<IUndoButton>();
    SceneObject* holder = SceneObject::Create("TutorialBubbleManager", modal);
    holder->AddComponent<platform::RectTransform>()->Stretch();
    // The manager is given the blocker and the animation layer below but not these slots, so their
    // names have to match the ones it looks for. Tests recognise a bubble's kind by the name of
    // its parent slot.
    for (const char* slot : {"ScoresTutorialBubbleSlot", "MissedUndoBubbleSlot", "MagicTutorialBubbleSlot",
                             "KingsToEmptyPilesBubbleSlot"}) {
      SceneObject* child = SceneObject::Create(slot, holder);
      auto* rect = child->AddComponent<platform::RectTransform>();
      rect->SetSizeDelta({700.0f, 220.0f});
      child->GetTransform().SetLocalPosition({0.0f, -560.0f, 0.0f});
    }
    SceneObject* blocker = SceneObject::Create("GameBlocker", holder);
    blocker->AddComponent<platform::RectTransform>()->Stretch();
    // Starts switched off, so that finding it active after Build shows that the manager turned it
    // on.
    blocker->SetActive(false);
    SceneObject* layer = SceneObject::Create("AnimationContainer", holder);
    layer->AddComponent<platform::RectTransform>()->Stretch();
    manager = holder->AddComponent<TutorialBubbleManager>();
    manager->gameBlocker = blocker;
    manager->animationContainer = layer;
    // One frame passes so that the components made above have had their first update before the
    // round starts.
    Step();
    player.isLocalPlayer = true;
    // The hints and the undo history are reached through the local player's managers, so a test
    // steers both from its own strategy and history.
    player.managers->hintStrategy = &strategy;
    player.managers->undoManager = history.manager.get();
    auto* self = &heard;
    EventBus::Instance().AddListener<FtueChannel::FtueV2Step>(self, [this](FtueChannel::FtueV2Step& e) {
      // Type and number are folded into one int, type times 10 plus number, so a whole sequence
      // compares as a plain vector. The first foundation bubble is its type times 10 plus 1.
      steps.push_back(static_cast<int>(e.eventType) * 10 + e.eventNumber);
    });
    boardBus->AddListener<BoardChannel::MagicActionEvent>(self, [this](auto&) { ++magicUsed; });
    // Holds the state of the last lock message, not a count, so one unlock is enough to clear it.
    boardBus->AddListener<BoardChannel::SetInputTouchLocked>(self, [this](BoardChannel::SetInputTouchLocked& e) {
      touchLocked = e.locked;
    });
    // Published last, so that the listeners above also hear what the start of the round itself
    // causes.
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, boardBus, nullptr));
  }

  SceneObject* Control(const char* name, platform::Vector2 at) {
    SceneObject* object = SceneObject::Create(name, modal);
    object->AddComponent<platform::RectTransform>()->SetSizeDelta({180.0f, 180.0f});
    object->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(60, 60, 160));
    object->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return object;
  }

  ~TutorialBubbleManagerTest() override {
    EventBus::Instance().RemoveAllListeners(&heard);
    boardBus->RemoveAllListeners(&heard);
  }

  // Tells the board bus that the card landed on a pile of the given type. The piles live only for
  // this call, which works because the bus delivers before Publish returns.
  void Arrive(CardPileType to, Source source = Source::PLAYER_INPUT) {
    Pile target(to);
    Pile from(CardPileType::Pile);
    boardBus->Publish(BoardChannel::AfterCardsReachedDestination({&card}, &from, &target, nullptr, source));
  }

  // Clicks the dummy clicker over the one control the hint lets the player touch.
  void ClickDummy() {
    // A failed assertion ends only this helper, not the calling test, whose later checks then run
    // without the tap.
    SceneObject* clicker = manager->dummyClicker.Get();
    ASSERT_NE(clicker, nullptr);
    clicker->GetComponent<platform::Button>()->OnClick().Invoke();
  }

  class TestCard : public RAVazuruzud::Card {
   public:
    std::string ToString() const override { return "card"; }
  };

  BubbleStats stats;
  FtueStorageDefaultMobileMemory storage;
  std::unique_ptr<TestMagicKeeper> magic;
  // The manager's bubble templates are registered in this bundle by Build.
  std::shared_ptr<RuntimeFeatureBundle> bundle = std::make_shared<RuntimeFeatureBundle>();
  // A bus of its own for the board, apart from the global one. It is kept across Builds, so the
  // fixture's listeners have to be removed from both.
  std::shared_ptr<IEventBus> boardBus = EventBus::BusFactory();
  Player player;
  Strategy strategy;
  History history;
  TestCard card;
  SceneObject* modal = nullptr;
  MagicPowerUp::MagicButton* magicButton = nullptr;
  IUndoButton* undoButton = nullptr;
  TutorialBubbleManager* manager = nullptr;
  ListenerOwner heard;
  std::vector<int> steps;
  int magicUsed = 0;
  bool touchLocked = false;
};

constexpr int kFoundationFirstStep = static_cast<int>(FtueV2EventType::Foundation) * 10 + 1;
constexpr int kMagicStep = static_cast<int>(FtueV2EventType::Magic) * 10;

TEST_F(TutorialBubbleManagerTest, TheFirstFoundationBubbleComesAtTheSeventhArrivalWithoutMagicAndTheThirdWithIt) {
  struct Row {
    int balance;
    int arrival;
  };
  // Without magic six arrivals stay silent and the seventh shows the bubble; with a balance of 2
  // two stay silent and the third shows it.
  for (Row row : {Row{0, 7}, Row{2, 3}}) {
    SCOPED_TRACE(row.balance);
    Build(row.balance, 1);
    for (int arrival = 1; arrival < row.arrival; ++arrival) Arrive(CardPileType::Foundation);
    EXPECT_TRUE(steps.empty());
    Arrive(CardPileType::Foundation);
    EXPECT_EQ(steps, std::vector<int>{kFoundationFirstStep});
    TutorialBubble* bubble = manager->activeTutorialBubble.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GetSceneObject()->Parent()->Name(), "ScoresTutorialBubbleSlot");
    EXPECT_TRUE(manager->inputLocked);
    // It goes by itself, and then the input is free again; the second bubble waits for the next arrival.
    Step(60 * 9);
    EXPECT_EQ(manager->activeTutorialBubble.Get(), nullptr);
    EXPECT_FALSE(manager->inputLocked);
    EXPECT_FALSE(touchLocked);
    // Only the count is checked: the second foundation bubble needs one more arrival, not another
    // three or seven.
    Arrive(CardPileType::Foundation);
    EXPECT_EQ(steps.size(), 2u);
    // Stopping the game, destroying the modal and a frame in between keep the old manager from
    // reacting to the next row's messages on the same board bus.
    EventBus::Instance().Publish(GameChannel::BeforeStopGame());
    SceneObject::DestroyImmediate(modal);
    Step();
    steps.clear();
  }
}

TEST_F(TutorialBubbleManagerTest, TheUndoHintIsAllowedByGamesPlayedTheUndoStepAndHintsShown) {
  struct Row {
    int played;
    bool undoFinished;
    int shown;
    bool allowed;
  };
  // One build serves all rows, because the rule reads the three values when it is asked.
  Build(0, 1);
  // After one game the hint is allowed until it was shown three times, even with the undo step
  // finished. After two or three games one showing is enough to end it, and after two a finished
  // undo step forbids it as well. With 4 games, or with 0, neither the step nor nine showings
  // matter.
  for (Row row : {Row{1, true, 0, true}, Row{1, false, 2, true}, Row{1, false, 3, false}, Row{2, false, 0, true},
                  Row{2, true, 0, false}, Row{3, false, 1, false}, Row{3, false, 0, true}, Row{4, true, 9, true},
                  Row{0, true, 9, true}}) {
    SCOPED_TRACE(testing::Message() << row.played << " " << row.undoFinished << " " << row.shown);
    stats.played = row.played;
    storage.SetFinished(row.undoFinished, FtueStorageDefaultMobile::UNDO_TUTORIAL);
    manager->undoTutorialsShown = row.shown;
    EXPECT_EQ(manager->UndoHintIsValid(), row.allowed);
  }
}

TEST_F(TutorialBubbleManagerTest, AValidUndoFinishesTheUndoStep) {
  // Two games, because after a single game a finished undo step wouldn't forbid the hint and the
  // last check would fail.
  Build(0, 2);
  boardBus->Publish(BoardChannel::UndoActionEventValid());
  EXPECT_TRUE(storage.HasFinished(FtueStorageDefaultMobile::UNDO_TUTORIAL));
  EXPECT_EQ(storage.GetStepFor(FtueStorageDefaultMobile::UNDO_TUTORIAL), FtueStorageDefaultMobile::UNDO_TUTORIAL_DONE);
  EXPECT_FALSE(manager->UndoHintIsValid());
}

TEST_F(TutorialBubbleManagerTest, TheUndoHintWithNothingToUndoLogsAndFreesTheInput) {
  Build(0, 1);
  int resumed = 0;
  boardBus->AddListener<AutoHintChannel::ResumeAutoHint>(&heard, [&resumed](auto&) { ++resumed; });
  // Nothing was added to the history, so the hint shows normally and the problem comes to light
  // only at the tap.
  manager->DoUndoHint(false);
  EXPECT_TRUE(manager->undoHintActive);
  EXPECT_TRUE(manager->inputLocked);
  ASSERT_NE(manager->activeTapHint.Get(), nullptr);
  ClickDummy();
  EXPECT_FALSE(manager->undoHintActive);
  EXPECT_FALSE(manager->inputLocked);
  // Automatic hints have to come back on this path too, or they would stay off for the rest of the
  // round.
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(logs.Contains("FTUE v2 Undo hint error : Undo hint shown but no valid undo move!"));
}

TEST_F(TutorialBubbleManagerTest, TheDebugMenuShowsTheUndoHintOnlyDuringARound) {
  platform::Application::SetDebugBuildForTests(true);
  std::map<std::string, std::function<void()>> commands;
  // The debug component offers its commands by event. Collecting them by name lets the test run
  // one as the menu would, and the local map doubles as the listeners' owner.
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
      &commands, [&commands](DebugChannel::AddDebugFunction& e) { commands[e.name] = e.function; });
  SceneObject::Create("Debug")->AddComponent<FTUEDebug>();
  // The component registers its commands in the frame after it is created.
  Step();
  ASSERT_EQ(commands.count("FTUE/Do undo hint"), 1u);
  commands.at("FTUE/Do undo hint")();  // no manager: nothing
  Build(0, 2);
  // After two games a finished undo step forbids the hint, so its appearance below shows that the
  // menu command goes past that rule.
  storage.SetFinished(true, FtueStorageDefaultMobile::UNDO_TUTORIAL);
  commands.at("FTUE/Do undo hint")();
  EXPECT_TRUE(manager->undoHintActive);
  EXPECT_EQ(steps, std::vector<int>{static_cast<int>(FtueV2EventType::Undo) * 10});
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_EQ(manager->dummyClicker.Get(), nullptr);
  // Cleared by hand, so that a true after the next command could only come from that command.
  manager->undoHintActive = false;
  commands.at("FTUE/Do undo hint")();  // after the round: nothing
  EXPECT_FALSE(manager->undoHintActive);
  // The listener writes into a local map, which is about to go out of scope.
  EventBus::Instance().RemoveAllListeners(&commands);
}

// After the undo hint's tap the board takes the move back, shows the right move and lets only that card be tapped.
TEST_F(TutorialBubbleManagerTest, TheUndoHintUndoesThenPointsAtTheMoveThatWasMissed) {
  Build(0, 1);
  // One recorded move is what separates this path from the logged one, where the tap finds nothing
  // to undo.
  history.AddMove();
  int undone = 0;
  int animated = 0;
  int resumed = 0;
  boardBus->AddListener<BoardChannel::UndoActionEvent>(&heard, [&undone](BoardChannel::UndoActionEvent& e) {
    // Counted only with payIfLimited set, so an undo sent without it fails the check for 1.
    if (e.payIfLimited) ++undone;
  });
  boardBus->AddListener<BoardChannel::HintAnimationRequestEvent>(&heard, [&animated](auto& e) {
    // Counted only when untracked, so the tutorial's own animation must not be reported as a hint
    // the player asked for.
    if (!e.shouldBeTracked) ++animated;
  });
  boardBus->AddListener<AutoHintChannel::ResumeAutoHint>(&heard, [&resumed](auto&) { ++resumed; });
  manager->DoUndoHint(false);
  ClickDummy();
  EXPECT_EQ(undone, 1);
  EXPECT_TRUE(manager->undoUsedInUndoHint);
  // The board stays locked after the first tap until the undone move has landed and its
  // replacement was tapped.
  EXPECT_TRUE(touchLocked);

  SceneObject* cardObject = Control("MissedCard", {0.0f, 200.0f});
  auto* cardView = cardObject->AddComponent<CardViewModel>();
  // The strategy names only the card model; the manager needs this map to find the view on which
  // to place the clicker.
  modal->GetComponentInChildren<SolitaireBoardKlondikeVM>()->cardModelToViewModel[&card] = cardView;
  HintPowerUp::Hint move;
  move.cardToMove = &card;
  // Set only after the first tap, because the missed move is asked for when the undone cards
  // arrive.
  strategy.hint = &move;
  Arrive(CardPileType::Pile, Source::UNDO);
  EXPECT_EQ(animated, 1);
  ASSERT_NE(manager->dummyClicker.Get(), nullptr);
  // The clicker has moved from the undo button at -820 to the missed card at 200, so the second
  // tap falls on the card.
  EXPECT_EQ(manager->dummyClicker.Get()->GetTransform().Position().y, cardObject->GetTransform().Position().y);
  ClickDummy();
  EXPECT_FALSE(manager->undoUsedInUndoHint);
  EXPECT_FALSE(touchLocked);
  // One resume for the two taps together: automatic hints stay paused between them.
  EXPECT_EQ(resumed, 1);
}

TEST_F(TutorialBubbleManagerTest, TheMagicHintComesOnlyAtTheFirstResetWithMagic) {
  Build(0, 1);
  boardBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  // With no magic the bubble would point at a button the player can't use, so the reset passes in
  // silence.
  EXPECT_TRUE(steps.empty());
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  SceneObject::DestroyImmediate(modal);
  Step();

  Build(1, 1);
  boardBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(steps, std::vector<int>{kMagicStep});
  ASSERT_NE(manager->activeTutorialBubble.Get(), nullptr);
  EXPECT_EQ(manager->activeTutorialBubble.Get()->GetSceneObject()->Parent()->Name(), "MagicTutorialBubbleSlot");
  EXPECT_TRUE(touchLocked);
  // Three seconds pass without a tap, to tell this bubble from one that leaves by itself.
  Step(60 * 3);
  // A bubble that waits for its tap stays; the tap over the magic button uses magic and frees the board.
  ASSERT_NE(manager->activeTutorialBubble.Get(), nullptr);
  ClickDummy();
  EXPECT_EQ(magicUsed, 1);
  EXPECT_FALSE(manager->magicHintActive);
  EXPECT_FALSE(touchLocked);
  boardBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  // Still the one step: a second deck reset in the same round brings no second magic hint.
  EXPECT_EQ(steps.size(), 1u);
}

// A hidden bubble is forgotten alone: neither its late out animation nor its 0.5 s fallback may hide,
// unlock or release a newer bubble, even one the pool made from the same object.
TEST_F(TutorialBubbleManagerTest, AHiddenBubbleGoingLaterLeavesTheNewerBubbleAndItsLock) {
  // A balance of 2 brings the foundation bubble at the third arrival and allows the magic hint in
  // the same round, so two bubbles can overlap.
  Build(2, 1);
  for (int i = 0; i < 3; ++i) Arrive(CardPileType::Foundation);
  TutorialBubble* foundation = manager->activeTutorialBubble.Get();
  ASSERT_NE(foundation, nullptr);
  // The magic hint takes over while the foundation bubble is still showing, so the old bubble
  // animates out after the new one is active.
  boardBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  TutorialBubble* magicBubble = manager->activeTutorialBubble.Get();
  ASSERT_NE(magicBubble, nullptr);
  ASSERT_NE(magicBubble, foundation);
  // 20 frames are a third of a second: enough for the animation, yet short of the 0.5 s fallback,
  // which is still pending afterwards.
  Step(20);  // the foundation bubble's out animation ends
  EXPECT_TRUE(foundation->released);
  EXPECT_EQ(manager->activeTutorialBubble.Get(), magicBubble);
  EXPECT_TRUE(manager->inputLocked);
  EXPECT_TRUE(touchLocked);

  // The tap ends the magic hint and frees its bubble, so the next arrival can show the second
  // foundation bubble.
  ClickDummy();
  Arrive(CardPileType::Foundation);
  TutorialBubble* second = manager->activeTutorialBubble.Get();
  ASSERT_NE(second, nullptr);
  // The rest of the test depends on this reuse: a stale fallback that knows only the object would
  // now hit the newer bubble.
  EXPECT_EQ(second, foundation) << "the pool hands the first bubble's object out again";
  // With the 20 frames before, 60 have passed since the first bubble was hidden, and its fallback
  // was due after 30.
  Step(40);  // past the first bubble's fallback
  EXPECT_EQ(manager->activeTutorialBubble.Get(), second);
  EXPECT_FALSE(second->released);
  EXPECT_TRUE(manager->inputLocked);
}

TEST_F(TutorialBubbleManagerTest, DrawingTheAceOfDiamondsLocksTheBoardAndTheWatchdogFreesItASecondLater) {
  Build(0, 1);
  HintPowerUp::Hint draw;
  // The next available move is another draw, so nothing the player is shown would free the board.
  draw.type = HintPowerUp::HintType::DrawCard;
  strategy.hint = &draw;
  card.Suit(RAVazuruzud::CardSuit::DIAMOND);
  card.Value(RAVazuruzud::CardValue::ACE);
  Pile stock(CardPileType::Deck_Draw);
  Pile discard(CardPileType::Deck_Discard);
  BoardChannel::MoveCardsFromPileToPileStart start;
  start.sentCards = {&card};
  start.fromPile = &stock;
  start.toPile = &discard;
  boardBus->Publish(start);
  EXPECT_TRUE(touchLocked);
  // 50 frames are about 0.83 s, and the 12 that follow make 62, about 1.03 s. The two checks
  // enclose the watchdog's one second closely.
  Step(50);
  EXPECT_TRUE(touchLocked);
  Step(12);
  EXPECT_FALSE(touchLocked);
  EXPECT_TRUE(logs.Contains("FTUEv2 : User got stuck when drawing first card! Unlocking input now!"));
}

// Does what it is given in a frame's update, before the frame's tweens run, as a tap does.
class InFrameUpdate : public platform::Component {
 public:
  std::function<void()> once;

 protected:
  void Update() override {
    // The action is taken out before it runs, so it runs once even if it causes another update.
    if (std::function<void()> run = std::exchange(once, nullptr)) run();
  }
};

// With long frames (a headless run at a high time scale takes a quarter second a frame) the
// watchdog still waits a second from a draw made in a frame's update. The draw is the round's
// third card on its way to a foundation: arriving three quarters of a second after the draw it
// shows its bubble, and nothing is stuck; when nothing follows, the watchdog frees the board.
class TutorialWatchdogTest : public TutorialBubbleManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialWatchdogTest, WaitsASecondFromTheDrawThoughFramesAreLong) {
  constexpr const char* kStuck = "FTUEv2 : User got stuck when drawing first card! Unlocking input now!";
  const bool thirdCardArrives = GetParam();
  // With magic in the balance the third foundation arrival shows the bubble. Two are made before
  // the draw, so the next one decides the outcome.
  Build(1, 1);
  HintPowerUp::Hint draw;
  draw.type = HintPowerUp::HintType::DrawCard;
  strategy.hint = &draw;
  Arrive(CardPileType::Foundation);
  Arrive(CardPileType::Foundation);
  card.Suit(RAVazuruzud::CardSuit::DIAMOND);
  card.Value(RAVazuruzud::CardValue::ACE);
  Pile stock(CardPileType::Deck_Draw);
  Pile discard(CardPileType::Deck_Discard);
  BoardChannel::MoveCardsFromPileToPileStart start;
  start.sentCards = {&card};
  start.fromPile = &stock;
  start.toPile = &discard;
  auto* tapper = SceneObject::Create("Tapper")->AddComponent<InFrameUpdate>();
  Step();
  // The draw is published from inside an update, so the frame's tweens run after it with the same
  // 0.25 s step.
  tapper->once = [&] { boardBus->Publish(start); };
  engine().Tick(0.25f);
  ASSERT_TRUE(touchLocked);
  // Were the draw's own frame counted, 0.25 plus three times 0.25 would already make a second and
  // the watchdog would fire here, too early. Counted from the draw it is 0.75 s.
  for (int frame = 0; frame < 3; ++frame) engine().Tick(0.25f);  // three quarters of a second after the draw
  EXPECT_TRUE(touchLocked);
  EXPECT_FALSE(logs.Contains(kStuck));
  if (thirdCardArrives) Arrive(CardPileType::Foundation);
  // These two frames bring the time since the draw to 1.25 s, past the watchdog's second.
  engine().Tick(0.25f);
  engine().Tick(0.25f);
  EXPECT_EQ(manager->activeTutorialBubble.Get() != nullptr, thirdCardArrives);
  EXPECT_EQ(logs.Contains(kStuck), !thirdCardArrives);
  // The board is locked by either path until now, so the lock has to be read together with the
  // bubble: it may stay only where a bubble owns it.
  EXPECT_EQ(touchLocked, thirdCardArrives) << "the bubble holds the board; the watchdog frees it";
}

// Both values run, so the same timing is shown once with the bubble and once with the watchdog.
INSTANTIATE_TEST_SUITE_P(ThirdCard, TutorialWatchdogTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Arrives" : "NeverComes"; });

// A board hint cancelled with no tap hint showing skips the next ordinary tap hint, never the undo hint's.
TEST_F(TutorialBubbleManagerTest, ACancelledHintSkipsTheNextOrdinaryTapHint) {
  Build(0, 1);
  SceneObject* animated = Control("Card", {0.0f, 0.0f});
  // No tap hint shows yet, so this cancel is remembered and used up by the next ordinary tap hint.
  boardBus->Publish(BoardChannel::HintAnimationCancelled());
  // The undo hint ignores the remembered cancel and doesn't use it up either, as the first finish
  // below shows.
  manager->DoUndoHint(false);
  EXPECT_NE(manager->activeTapHint.Get(), nullptr);
  ClickDummy();
  EXPECT_EQ(manager->activeTapHint.Get(), nullptr);
  // The first finished animation uses up the remembered cancel and shows nothing; the second one
  // shows its tap hint.
  boardBus->Publish(BoardChannel::HintAnimationFinish(HintPowerUp::HintType::CardMove, animated));
  EXPECT_EQ(manager->activeTapHint.Get(), nullptr);
  boardBus->Publish(BoardChannel::HintAnimationFinish(HintPowerUp::HintType::CardMove, animated));
  ASSERT_NE(manager->activeTapHint.Get(), nullptr);
  // A cancel while one shows takes that one away instead.
  boardBus->Publish(BoardChannel::HintAnimationCancelled());
  EXPECT_EQ(manager->activeTapHint.Get(), nullptr);
  boardBus->Publish(BoardChannel::HintAnimationFinish(HintPowerUp::HintType::DrawCard, animated));
  EXPECT_NE(manager->activeTapHint.Get(), nullptr);
}

// The king hint, from either trigger: only the kings on top of the tableau can move until a card
// reaches a tableau pile.
TEST_F(TutorialBubbleManagerTest, TheKingHintLeavesOnlyKingsTouchableUntilACardReachesATableauPile) {
  for (bool fromDraw : {true, false}) {
    SCOPED_TRACE(fromDraw);
    Build(0, 1);
    auto* board = modal->GetComponentInChildren<SolitaireBoardKlondikeVM>();
    // The views hold plain pointers into these two vectors. Both live to the end of the loop pass,
    // after the modal with its views was destroyed.
    std::vector<std::unique_ptr<TestCard>> cards;
    std::vector<std::unique_ptr<Pile>> models;
    // Builds a pile's model and view from the given values. The last value is the top card, so
    // {TWO, KING} has the king on top of a two.
    auto pile = [&](CardPileType type, std::vector<RAVazuruzud::CardValue> values) {
      models.push_back(std::make_unique<Pile>(type));
      auto* view = SceneObject::Create("Pile", modal)->AddComponent<CardPileViewModel>();
      view->pileModel = models.back().get();
      for (RAVazuruzud::CardValue value : values) {
        cards.push_back(std::make_unique<TestCard>());
        cards.back()->Value(value);
        SceneObject* object = SceneObject::Create("Card", view->GetSceneObject());
        object->AddComponent<platform::RectTransform>();
        auto* cardView = object->AddComponent<CardViewModel>();
        cardView->card = cards.back().get();
        view->cardViews.push_back(cardView);
      }
      return view;
    };
    using V = RAVazuruzud::CardValue;
    // One pile with a king to move, one whose top card is no king, and an empty one for the king
    // to go to.
    board->pilesTableauView = {pile(CardPileType::Pile, {V::TWO, V::KING}), pile(CardPileType::Pile, {V::FIVE}),
                               pile(CardPileType::Pile, {})};
    board->pileDiscardView = pile(CardPileType::Deck_Discard, {V::SIX});
    board->pileDrawView = pile(CardPileType::Deck_Draw, {V::NINE});
    board->pileFoundationsView = {{RAVazuruzud::CardSuit::SPADE, pile(CardPileType::Foundation, {V::ACE})}};
    CardViewModel* king = board->pilesTableauView[0]->GetLastCardView();
    if (fromDraw) {
      HintPowerUp::Hint toEmpty;
      toEmpty.cardToMove = king->card;
      toEmpty.pileDestination = board->pilesTableauView[2]->pileModel;
      // The draw trigger works through the strategy: the next available move takes a king to an
      // empty tableau pile.
      strategy.hint = &toEmpty;
      BoardChannel::MoveCardsFromPileToPileStart start;
      start.fromPile = board->pileDrawView->pileModel;
      // Merely the last card made, the ace. What brings the hint is the strategy's move, not the
      // card drawn.
      start.sentCards = {cards.back().get()};
      boardBus->Publish(start);
      // The Hint is local to this branch, so a pointer left behind would dangle at the next
      // question.
      strategy.hint = nullptr;
    } else {
      // The other trigger needs no strategy: a board hint starts to animate on an object that is a
      // king.
      boardBus->Publish(BoardChannel::HintAnimationStart(HintPowerUp::HintType::CardMove, king->GetSceneObject()));
    }
    EXPECT_TRUE(manager->kingToEmptyPilesHintActive);
    EXPECT_EQ(steps, std::vector<int>{static_cast<int>(FtueV2EventType::MoveKing) * 10});
    EXPECT_TRUE(king->canDragAndTouchDuringTutorial);
    // The top cards of the other tableau pile, the discard pile and a foundation are checked one
    // by one, since each is reached through a different member of the board.
    EXPECT_FALSE(board->pilesTableauView[1]->GetLastCardView()->canDragAndTouchDuringTutorial);
    EXPECT_FALSE(board->pileDiscardView->GetLastCardView()->canDragAndTouchDuringTutorial);
    EXPECT_FALSE(board->pileFoundationsView.begin()->second->GetLastCardView()->canDragAndTouchDuringTutorial);
    EXPECT_EQ(magicButton->state, MagicPowerUp::MagicState::Disabled);
    EXPECT_FALSE(undoButton->interactable);
    // The whole board must not be locked here, unlike with the other bubbles, because the player
    // has to drag the king.
    EXPECT_FALSE(touchLocked);
    EXPECT_NE(manager->activeTutorialBubble.Get(), nullptr);
    // A card reaching a foundation isn't the move asked for, so the hint holds on; only a tableau
    // pile ends it.
    Arrive(CardPileType::Foundation);
    EXPECT_TRUE(manager->kingToEmptyPilesHintActive);
    Arrive(CardPileType::Pile);
    EXPECT_FALSE(manager->kingToEmptyPilesHintActive);
    // Everything that was switched off has to come back, the draw pile and both buttons included,
    // or the round couldn't go on.
    EXPECT_TRUE(board->pilesTableauView[1]->GetLastCardView()->canDragAndTouchDuringTutorial);
    EXPECT_TRUE(board->pileDrawView->GetLastCardView()->canDragAndTouchDuringTutorial);
    EXPECT_EQ(magicButton->state, MagicPowerUp::MagicState::Enabled);
    EXPECT_TRUE(undoButton->interactable);
    // Once a round.
    boardBus->Publish(BoardChannel::HintAnimationStart(HintPowerUp::HintType::CardMove, king->GetSceneObject()));
    EXPECT_EQ(steps.size(), 1u);
    EventBus::Instance().Publish(GameChannel::BeforeStopGame());
    SceneObject::DestroyImmediate(modal);
    Step();
    steps.clear();
  }
}

TEST_F(TutorialBubbleManagerTest, TheFirstRoundIgnoresTouchesForItsFirstSecond) {
  // With one game reported the blocker comes on at the start of the round; with two it never
  // shows.
  for (int played : {1, 2}) {
    SCOPED_TRACE(played);
    Build(0, played);
    SceneObject* blocker = manager->gameBlocker.Get();
    EXPECT_EQ(blocker->ActiveSelf(), played == 1);
    // 58 frames are about 0.97 s and the 4 after them make about 1.03 s, so the blocker goes right
    // around one second. The frame inside Build runs before StartGame and doesn't count.
    Step(58);
    EXPECT_EQ(blocker->ActiveSelf(), played == 1);
    Step(4);
    EXPECT_FALSE(blocker->ActiveSelf());
    EventBus::Instance().Publish(GameChannel::BeforeStopGame());
    SceneObject::DestroyImmediate(modal);
    Step();
  }
}

TEST_F(TutorialBubbleManagerTest, AnUndoHintBubbleWithItsTapHintOverTheGameModal) {
  Build(0, 1);
  manager->DoUndoHint(false);
  // 140 frames, a little over two seconds, let the bubble and its tap hint finish coming in before
  // the picture is taken.
  Step(60 * 2 + 20);
  ASSERT_NE(manager->activeTapHint.Get(), nullptr);
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  // The process id in the name keeps test processes that run side by side from writing the same
  // file.
  const std::filesystem::path own = dir / ("tutorial_bubble.png." + std::to_string(::getpid()));
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(own, &error)) << error;
  std::filesystem::path kept = own;
  // Dropping the last extension, the process id, leaves tutorial_bubble.png. The picture is
  // renamed only when complete, so a half-written one never stands under the final name.
  std::filesystem::rename(own, kept.replace_extension());
}

}  // namespace
}  // namespace Quenfold
