/*
 * Checks the tutorial button beside the game screen: when it is offered, what a press opens, when
 * it goes away and how it makes room for the banner. The fixture builds a small scene with a
 * banner and a button holder, publishes play statistics and storage as sticky events, and answers
 * the manager's request for a prefab by creating a button under the holder. Tests change the
 * number of played games and then call Init, which decides anew whether a button is attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/i_play_stats.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"
#include "ui/tutorial/ftue_in_game_manager.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

class Stats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return played; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int value) override { played = value; }
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
  // Set directly by the tests to move a player across the limit for showing the button.
  int played = 0;
};

// The game screen's corner with the tutorial button's manager and the in-round banner beside it;
// the slot manager's part is played by a listener that puts a button under the manager.
class FtueInGameManagerTest : public CoreTest {
 protected:
  FtueInGameManagerTest() {
    platform::Application::SetDebugBuildForTests(false);
    // Published before the manager is created, and sticky, so it can be received whenever the
    // manager asks.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    FTUEInGameManager::RegisterTemplates(*bundle);
    SceneObject::Create("Navigation")->AddComponent<ResourceLoader>(nullptr, bundle);
    screen = SceneObject::Create("GameModal");
    // Uses the manager's own constant for the name and the same parent as the holder. The banner
    // and its slot exist before the manager is added.
    banner = SceneObject::Create(FTUEInGameManager::kBannerName, screen);
    slot = banner->AddComponent<Slot>();
    holder = SceneObject::Create("FtueButtonHolder", screen);
    // The starting height of 100 is the base for the height expected in the banner test.
    holder->GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    manager = holder->AddComponent<FTUEInGameManager>();
    // The button is made while the request is being published, so it is already there when Init
    // returns.
    EventBus::Instance().AddListener<SlotChannel::AttachPrefab>(&heard, [this](SlotChannel::AttachPrefab&) {
      SceneObject::Create("FtueButton", holder)->AddComponent<platform::Button>();
    });
    EventBus::Instance().AddListener<NavigationChannel::Open>(
        &heard, [this](NavigationChannel::Open& e) { opened.push_back(ShortTypeName(typeid(*e.screen))); });
  }
  ~FtueInGameManagerTest() override { EventBus::Instance().RemoveAllListeners(&heard); }

  Stats stats;
  FtueStorageDefaultMobileMemory storage;
  std::shared_ptr<RuntimeFeatureBundle> bundle = std::make_shared<RuntimeFeatureBundle>();
  SceneObject* screen = nullptr;
  SceneObject* banner = nullptr;
  Slot* slot = nullptr;
  SceneObject* holder = nullptr;
  FTUEInGameManager* manager = nullptr;
  ListenerOwner heard;
  std::vector<std::string> opened;
};

TEST_F(FtueInGameManagerTest, TheButtonShowsBelowFourGamesOpensTheSlidesOnceASecondAndGoesAtTheStop) {
  // Four games is the first count without a button and three the last with one, so the two calls
  // test both sides of the limit.
  stats.played = 4;
  manager->Init();
  EXPECT_FALSE(manager->attachedButton);
  stats.played = 3;
  manager->Init();
  ASSERT_TRUE(manager->attachedButton);
  platform::Button* button = manager->ftueButton.Get();
  ASSERT_NE(button, nullptr);
  // All three presses fall in the same frame, and only the first opens the slides.
  for (int i = 0; i < 3; ++i) button->OnClick().Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{"FTUEScreenAfterFTUE"});
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());
}

TEST_F(FtueInGameManagerTest, TheBannerLiftsTheButtonOnceHoweverOftenItAttaches) {
  // The banner lifts the holder by 250, from 100 to 350. If each attachment added its own lift,
  // three would end at 850.
  for (int i = 0; i < 3; ++i) slot->AtAttached.Invoke();
  EXPECT_FLOAT_EQ(holder->GetTransform().LocalPosition().y, 350.0f);
}

}  // namespace
}  // namespace Quenfold
