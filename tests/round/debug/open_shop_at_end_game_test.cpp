/*
 * Checks that OpenShopAtEndGame, one second after a round starts, opens the shop screen and then
 * publishes the three closing messages. The fixture's listeners turn each message into a text in
 * heardOrder, so a single comparison covers content and order alike. StartRound only publishes the
 * start; the end comes from the frames stepped after it.
 */
#include "round/debug/open_shop_at_end_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class OpenShopAtEndGameTest : public CoreTest {
 protected:
  OpenShopAtEndGameTest() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open& e) {
      heardOrder.push_back("Open " + (e.screen ? e.screen->name() : std::string("none")));
    });
    bus.AddListener<GameChannel::BeforeStopGame>(&heard, [this](GameChannel::BeforeStopGame& e) {
      heardOrder.push_back(std::string("BeforeStopGame ") + (e.gameResult ? "result" : "none"));
    });
    bus.AddListener<GameChannel::StopGame>(&heard, [this](GameChannel::StopGame&) { heardOrder.push_back("StopGame"); });
    bus.AddListener<GameChannel::TheGameHasFinished>(&heard, [this](GameChannel::TheGameHasFinished& e) {
      heardOrder.push_back(std::string("TheGameHasFinished ") + (e.gameResult ? "result" : "none"));
    });
    player.isLocalPlayer = true;
  }
  // Uses the same key as the subscriptions, the address of heard; the handlers capture this
  // fixture and must not outlive it on the global bus.
  ~OpenShopAtEndGameTest() override { EventBus::Instance().RemoveAllListeners(&heard); }

  void StartRound() {
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, nullptr, nullptr));
  }

  ListenerOwner heard;
  std::vector<std::string> heardOrder;
  Player player;
};

TEST_F(OpenShopAtEndGameTest, ARoundEndsOneSecondAfterItsStartWithTheShopOpened) {
  auto* component = platform::SceneObject::Create("Shop at end")->AddComponent<OpenShopAtEndGame>();
  Step();
  StartRound();
  // 55 frames at 60 a second are about 0.92 s; the ten stepped next make 65, about 1.08 s.
  Step(55);  // just under a second
  EXPECT_TRUE(heardOrder.empty());
  Step(10);
  EXPECT_EQ(heardOrder, (std::vector<std::string>{"Open MagicShopMetaScreen", "BeforeStopGame result", "StopGame",
                                                  "TheGameHasFinished result"}));
  ASSERT_EQ(component->currentGamePlayers.size(), 1u);
  EXPECT_EQ(component->currentGamePlayers[0], &player);
  // Nothing more without another start.
  heardOrder.clear();
  Step(120);
  EXPECT_TRUE(heardOrder.empty());
}

TEST_F(OpenShopAtEndGameTest, AStartBeforeTheEndMakesOneEndForTheLaterRound) {
  platform::SceneObject::Create("Shop at end")->AddComponent<OpenShopAtEndGame>();
  Step();
  StartRound();
  Step(30);
  StartRound();
  // Now 70 frames after the first start but only 40 after the second, so an end still tied to the
  // first would show here. Thirty more frames bring the second start to 70.
  Step(40);
  EXPECT_TRUE(heardOrder.empty()) << "the first start's end was replaced";
  Step(30);
  EXPECT_EQ(heardOrder.size(), 4u);
  Step(120);
  EXPECT_EQ(heardOrder.size(), 4u);
}

}  // namespace
}  // namespace Quenfold
