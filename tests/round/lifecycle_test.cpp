/*
 * Runs a round's messages through a minimal driver to fix the contract between a game and the
 * master bus. ContractDriver turns the pause, resume and finish messages into phase changes, and
 * EndRound sends the closing messages in the order the managers use. The tests check that each
 * message comes once and in order, that a finished driver no longer listens or announces itself,
 * that a second driver is refused while one is registered, and how a start message picks its local
 * player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/sticky_channel.h"
#include "platform/scene/scene_object.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/results/end_game_result.h"
#include "round/round_fixture.h"

namespace Quenfold::RoundTest {
namespace {

// A driver that keeps the round contract: it registers and announces itself, publishes StartGame
// once, follows pauses, and on TheGameHasFinished ends the started phase and detaches.
class ContractDriver : public TestGame {
 public:
  void BeginRound(std::vector<IRoundPlayer*> players) {
    // A repeated call is ignored. The phase is set before the message goes out, so a listener of
    // StartGame already sees a started round.
    if (RoundPhases::IsStarted(Phase())) return;
    SetPhase(RoundPhases::Started(Phase()));
    EventBus::Instance().Publish(GameChannel::StartGame(std::move(players), nullptr, nullptr, this));
  }
  int finishedSeen = 0;

 protected:
  void Start() override {
    TestGame::Start();
    eventBus->AddListener<GameChannel::PauseGame>(this, [this](auto&) { SetPhase(RoundPhases::WithPause(Phase(), true)); });
    eventBus->AddListener<GameChannel::ResumeGame>(this, [this](auto&) { SetPhase(RoundPhases::WithPause(Phase(), false)); });
    eventBus->AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) {
      ++finishedSeen;
      // The phase changes before the driver detaches. Over clears only the started part, so the
      // phase falls back to Dealt.
      SetPhase(RoundPhases::Over(Phase()));
      Detach();
    });
  }
};

// What the end-of-round managers do: the result first, then the stop and the finish back to back.
void EndRound(std::shared_ptr<IEndGameResult> result) {
  // StopGame carries no result. The messages before and after it share the same one.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(result));
  EventBus::Instance().Publish(GameChannel::StopGame());
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(result));
}

class LifecycleTest : public RoundTest {
 protected:
  ContractDriver* MakeDriver() {
    return platform::SceneObject::Create("Game", &engine().Root())->AddComponent<ContractDriver>();
  }
};

TEST_F(LifecycleTest, ARoundRunsItsMessagesOnceAndInOrder) {
  Player user;
  user.isLocalPlayer = true;
  LifecycleLog log;
  ContractDriver* driver = MakeDriver();
  EXPECT_EQ(GameKlondikeBase::Instance(), driver);
  // The driver is registered as soon as it is added, before a frame has run. The listeners it adds
  // in Start are needed from here on.
  Step();

  GameKlondikeBase* announced = nullptr;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
      static_cast<const void*>(this), [&](auto& e) { announced = e.Instance(); });
  // The announcement is sticky: it was published earlier and is replayed while the listener is
  // being added, so the pointer is already set here.
  EXPECT_EQ(announced, driver);

  driver->BeginRound({&user});
  // The second call must leave no trace, which the single StartGame in the log below confirms.
  driver->BeginRound({&user});
  EXPECT_EQ(driver->Phase(), RoundPhase::Started);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EXPECT_EQ(driver->Phase(), RoundPhase::StartedPaused);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(driver->Phase(), RoundPhase::Started);
  EndRound(std::make_shared<RAVazuruzud::EndGameResult>(std::vector<Player*>{&user}, false, false, 0));

  EXPECT_EQ(log.names, (std::vector<std::string>{"StartGame", "PauseGame", "ResumeGame", "BeforeStopGame",
                                                 "StopGame", "TheGameHasFinished"}));
  EXPECT_EQ(driver->Phase(), RoundPhase::Dealt) << "over: still dealt, no longer started";
  EXPECT_EQ(driver->finishedSeen, 1);
  // Detached: a stray second finish reaches the driver no more, and its announcement is gone.
  EndRound(log.lastResult);
  EXPECT_EQ(driver->finishedSeen, 1);
  announced = nullptr;
  // A replay happens on subscribing, so a fresh listener under another key is needed to show that
  // no announcement is left.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
      static_cast<const void*>(&announced), [&](auto& e) { announced = e.Instance(); });
  EXPECT_EQ(announced, nullptr);
  // Both listeners write to a local variable through a reference and the bus outlives this body,
  // so both keys are cleared.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&announced));
}

TEST_F(LifecycleTest, ASecondDriverIsRefusedAndTheFirstStaysRegistered) {
  ContractDriver* first = MakeDriver();
  try {
    MakeDriver();
    FAIL() << "a second driver was accepted";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Game Instance already exists!");
  }
  EXPECT_EQ(GameKlondikeBase::Instance(), first);
  // Destroying the driver frees the registration at once, and the next driver is accepted.
  platform::SceneObject::DestroyImmediate(first->GetSceneObject());
  EXPECT_EQ(GameKlondikeBase::Instance(), nullptr);
  EXPECT_NE(MakeDriver(), nullptr);
}

TEST_F(LifecycleTest, TheLocalPlayerOfAStartIsTheOnlyOneOrTheFirstMarkedLocal) {
  Player a, b, c;
  b.isLocalPlayer = true;
  c.isLocalPlayer = true;
  // A lone player counts as local even without the mark. With several, the mark decides and the
  // first marked one in list order wins, here b before c.
  EXPECT_EQ(GameChannel::StartGame({&a}, nullptr, nullptr).GetLocalPlayer(), &a);
  EXPECT_EQ(GameChannel::StartGame({&a, &b, &c}, nullptr, nullptr).GetLocalPlayer(), &b);
  // The same unmarked player listed twice counts as two entries, so the rule for a lone player
  // does not apply. An empty list fails in the same way.
  for (const std::vector<IRoundPlayer*>& players : {std::vector<IRoundPlayer*>{&a, &a}, std::vector<IRoundPlayer*>{}}) {
    try {
      GameChannel::StartGame(players, nullptr, nullptr).GetLocalPlayer();
      FAIL() << "no error without a local player";
    } catch (const InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "No local players found in StartGame event!");
    }
  }
}

}  // namespace
}  // namespace Quenfold::RoundTest
