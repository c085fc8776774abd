#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/hint_animator.h"
#include "core/app/qf_module_bundle.h"
#include "core/app/qf_module_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/time/timestamp_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/log_sink.h"
#include "platform/tween/tween_system.h"
#include "round/board/aids/aids_fixture.h"
#include "round/game_channel.h"
#include "round/score/scoring_animations_vm.h"
#include "support/ui_fixture.h"

namespace Quenfold::GameScreenTest {
namespace {

using BoardV2::CardPtr;
using BoardV2::MovePayload;
using BoardV2::Pile;
using HintType = HintPowerUp::HintType;

// The modules the round on the game screen uses, started and closed by the game's module manager.
constexpr const char* kBundle = R"({"bundleSlug": "quit", "modules": [
  {"class": "UserManagerQFModule"}, {"class": "KlondikeCardRulesQFModule"}, {"class": "MagicQFModule"},
  {"class": "OrlunScoreQFModule"}]})";

// The game made as the game makes it (the boot object with its modules first, the screens after),
// a round started on its game screen, and the game ended while one kind of animation runs.
class QuitDuringAnimation : protected AidsTest::FreshProcessState, public UiTest {
 protected:
  QuitDuringAnimation() {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
    BoardV2::Animations::BoardAnimator::Register();
    platform::SceneObject* boot = platform::SceneObject::Create("Boot");
    boot->AddComponent<ResourceLoader>(QFModuleBundle::FromJson(kBundle, "modules/quit.json"), RuntimeFeatureBundle::InBuild());
    boot->AddComponent<SlotManager>();
    boot->AddComponent<QFModuleManager>();
    canvas = MakeCanvas();
    // As the game's preload leaves them: floating scores waiting in their pool.
    platform::ObjectPool::Instance().WarmUp(BoardV2::Score::ScoringAnimationsVM::kTemplate, 3);
    Step();
    // The run's store, which the round scores into.
    run.emplace();
  }
  void TearDown() override {
    UiTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  void OpenAndStart() {
    platform::SceneObject* screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", canvas);
    ASSERT_NE(screen, nullptr);
    driver = screen->GetComponent<BoardV2::GameOrlunBoardV2>();
    ASSERT_NE(driver, nullptr);
    StepUntil([this] { return RoundPhases::IsStarted(driver->Phase()); }, 600);
    ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
    Settle();
  }

  BoardV2::SolitaireBoardModel& Board() { return *driver->GetUserBoard(); }
  BoardV2::BoardState& State() { return *Board().boardController->boardState; }
  BoardV2::Animations::BoardAnimator& Animator() {
    return static_cast<BoardV2::Animations::BoardAnimator&>(*Board().boardAnimator);
  }
  static bool Running(const std::string& id) { return !platform::TweenSystem::Current().Find(id).empty(); }

  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  void Settle() {
    StepUntil([] { return platform::TweenSystem::Current().ActiveCount() == 0; }, 600);
  }

  // Plays the board's hints, each to its end, until the next one is one `wanted` takes; that one
  // stays unplayed. False when none came.
  bool PlayHintsUntil(const std::function<bool(const BoardV2::Hint::Hint&)>& wanted) {
    for (int i = 0; i < 400; ++i) {
      auto* manager = Board().managers->GetComponent<BoardV2::Hint::HintManager>();
      BoardV2::Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
      if (!hint) return false;
      const bool found = wanted(*hint);
      const HintType type = hint->type;
      const CardPtr card = hint->HasCards() ? hint->cards.front() : nullptr;
      hint->ReleaseNow();
      if (found) return true;
      MovePayload* move = type == HintType::ResetDeck ? MovePayload::ResetDrawDeck() : MovePayload::CardTap(card);
      Board().ProcessMovePayload(*move);
      Settle();
    }
    return false;
  }
  // The hint's card, once a played hint has been found by `wanted`.
  CardPtr NextHintCard() {
    auto* manager = Board().managers->GetComponent<BoardV2::Hint::HintManager>();
    BoardV2::Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
    const CardPtr card = hint && hint->HasCards() ? hint->cards.front() : nullptr;
    if (hint) hint->ReleaseNow();
    return card;
  }
  // Every card of the stock drawn onto the discard pile, one tap after the other.
  bool DrawTheStock() {
    for (int i = 0; i < 30 && !State().GetDrawPile().cards.empty(); ++i) {
      Board().ProcessMovePayload(*MovePayload::CardTap(State().GetDrawPile().GetLastCard()));
      Settle();
    }
    return State().GetDrawPile().cards.empty() && !State().GetDiscardPile().cards.empty();
  }
  // The face-down card the hint's cards lie on, in a tableau pile.
  const BoardV2::Card* Uncovered(const BoardV2::Hint::Hint& hint) {
    if (!hint.HasCards() || hint.type != HintType::CardMove) return nullptr;
    const auto pile = State().GetPileForCard(hint.cards.front().get());
    if (!pile || pile->type != Pile::Type::Tableau) return nullptr;
    const auto& cards = pile->cards;
    for (std::size_t i = 1; i < cards.size(); ++i) {
      if (cards[i] == hint.cards.front()) return cards[i - 1]->face == BoardV2::Card::Face::Down ? cards[i - 1].get() : nullptr;
    }
    return nullptr;
  }

  // Ends the game as it ends when it quits: the engine goes, and the scene with it.
  void Quit() {
    auto& bus = *Board().myBus;
    bus.AddListener<BoardV2Channel::ScoreUpdateEvent>(&heard, [this](BoardV2Channel::ScoreUpdateEvent&) {
      scoresWithPlayer.push_back(UserManager::HasInstance());
    });
    logs.Clear();
    DestroyEngine();
  }

  // The bundle's magic keeper stamps its changes with the clock the shipped bundle's timestamp module makes.
  LocalTimestampManager clock{nullptr};
  std::optional<PlayerStorageOrlunCacheAndDXL> run;
  platform::SceneObject* canvas = nullptr;
  BoardV2::GameOrlunBoardV2* driver = nullptr;
  ListenerOwner heard;
  // For each score announced while the game went: whether the user manager, owner of the player
  // the score names, was still there.
  std::vector<bool> scoresWithPlayer;
};

class QuitDuringEachAnimation;
struct QuitCase {
  const char* name;
  // Starts the animation; false when this deal offers no such moment.
  std::function<bool(QuitDuringEachAnimation&)> start;
  bool scores;  // a score is announced as the animation is finished
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitDuringEachAnimation : public QuitDuringAnimation, public ::testing::WithParamInterface<QuitCase> {
 public:
  using QuitDuringAnimation::Animator;
  using QuitDuringAnimation::Board;
  using QuitDuringAnimation::DrawTheStock;
  using QuitDuringAnimation::NextHintCard;
  using QuitDuringAnimation::PlayHintsUntil;
  using QuitDuringAnimation::Running;
  using QuitDuringAnimation::Settle;
  using QuitDuringAnimation::State;
  using QuitDuringAnimation::Step;
  using QuitDuringAnimation::StepUntil;
  using QuitDuringAnimation::Uncovered;
  using QuitDuringAnimation::driver;
};

// Every kind of animation the round shows is cut short by the quit: its cards land, its scores
// are announced while the player they name is there, and no view refuses a card.
TEST_P(QuitDuringEachAnimation, TheRoundGoesBeforeTheModulesAndEveryViewTakesItsCards) {
  const QuitCase& c = GetParam();
  if (std::string(c.name) == "fade-in") {
    platform::SceneObject* screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", canvas);
    ASSERT_NE(screen, nullptr);
    driver = screen->GetComponent<BoardV2::GameOrlunBoardV2>();
  } else {
    OpenAndStart();
  }
  ASSERT_TRUE(c.start(*this)) << "the deal offers no moment for " << c.name;
  Quit();
  EXPECT_FALSE(UserManager::HasInstance()) << "the modules are closed at the end";
  for (bool withPlayer : scoresWithPlayer) EXPECT_TRUE(withPlayer) << "a score named a player already gone";
  if (c.scores) {
    EXPECT_FALSE(scoresWithPlayer.empty()) << "the cut animation announced its score";
  }
  EXPECT_EQ(logs.Texts(platform::LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(logs.Texts(platform::LogLevel::Exception), std::vector<std::string>{});
}

const QuitCase kCases[] = {
    {"card move home",
     [](QuitDuringEachAnimation& t) {
       if (!t.PlayHintsUntil([](const BoardV2::Hint::Hint& h) {
             return h.type == HintType::CardMove && h.destination && h.destination->type == Pile::Type::Foundation;
           })) {
         return false;
       }
       const CardPtr card = t.NextHintCard();
       t.Board().ProcessMovePayload(*MovePayload::CardTap(card));
       return t.StepUntil([&] { return t.Running("card_move_and_grow_" + card->ToString()); }, 10);
     },
     true},
    {"card flip",
     [](QuitDuringEachAnimation& t) {
       if (!t.PlayHintsUntil([&t](const BoardV2::Hint::Hint& h) { return t.Uncovered(h) != nullptr; })) return false;
       auto* manager = t.Board().managers->GetComponent<BoardV2::Hint::HintManager>();
       BoardV2::Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
       const std::string below = t.Uncovered(*hint)->ToString();
       const CardPtr card = hint->cards.front();
       hint->ReleaseNow();
       t.Board().ProcessMovePayload(*MovePayload::CardTap(card));
       return t.StepUntil([&] { return t.Running("flip_card_" + below); }, 60);
     },
     false},
    {"deck reset setting off",
     [](QuitDuringEachAnimation& t) {
       if (!t.DrawTheStock()) return false;
       t.Board().ProcessMovePayload(*MovePayload::ResetDrawDeck());
       // Queued, not yet set off: its cards still lie on the discard pile.
       return t.Animator().deckDrawAnimationRunning;
     },
     false},
    {"deck reset sliding",
     [](QuitDuringEachAnimation& t) {
       if (!t.DrawTheStock()) return false;
       t.Board().ProcessMovePayload(*MovePayload::ResetDrawDeck());
       // Midway, the picture of the turned deck slides onto the draw pile.
       t.Step(10);
       return t.Animator().deckDrawAnimationRunning;
     },
     false},
    {"magic reveal",
     [](QuitDuringEachAnimation& t) {
       t.Board().myBus->Publish(BoardV2Channel::MagicActionEvent(false, false, BoardV2Channel::MagicActionEvent::MagicAnimationStyle::Direct));
       return t.StepUntil([&] { return !t.Animator().runningInternalAnimations.empty(); }, 10);
     },
     false},
    {"hint",
     [](QuitDuringEachAnimation& t) {
       const CardPtr top = t.State().GetDrawPile().GetLastCard();
       if (!top) return false;
       t.Board().ProcessMovePayload(*BoardV2::Hint::Hint::CardHint(top, t.State().GetPileForCard(top.get()),
                                                                   t.State().GetTableauPiles()[0]));
       return t.StepUntil([&] { return !t.Animator().hintAnimator->runningHintAnimations.empty(); }, 10);
     },
     false},
    {"fade-in",
     [](QuitDuringEachAnimation& t) {
       // The cards have been dealt and fade in; the round starts when they have.
       return t.StepUntil([&] { return RoundPhases::IsDealt(t.driver->Phase()) && platform::TweenSystem::Current().ActiveCount() > 0; }, 120) &&
              !RoundPhases::IsStarted(t.driver->Phase());
     },
     false},
    {"fade-out",
     [](QuitDuringEachAnimation& t) {
       EventBus::Instance().Publish(GameChannel::BeforeStopGame());
       t.Step(3);
       return platform::TweenSystem::Current().ActiveCount() > 0;
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, QuitDuringEachAnimation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
}  // namespace Quenfold::GameScreenTest
