#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/persistent_connection.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/screens/leaderboard_lose_modal.h"
#include "leaderboards/screens/leaderboard_screen_templates.h"
#include "leaderboards/screens/leaderboard_tournament_reward_modal.h"
#include "leaderboards/screens/orlun_leaderboard_modal.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "leaderboards/views/leaderboard_view_templates.h"
#include "navigation/core/manager.h"
#include "navigation/navigation_fixture.h"
#include "platform/display/canvas_presenter.h"
#include "net/persistent_connection_channel.h"
#include "services/localization/language.h"

namespace Quenfold::Testing {
namespace {

using Types = LeaderboardTypes::Types;

class HeldBoard : public LeaderboardBase {
 public:
  HeldBoard() { connectionEstablished = true; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(Types type) override {
    auto it = currentRank.find(type);
    return it != currentRank.end() ? it->second : nullptr;
  }
  bool HasRanksFor(Types type) override { return GetLatestRank(type) != nullptr; }
};

class Kind : public ILeaderboardTypes {
 public:
  Types GetCurrentLeaderboardType() const override { return Types::ORLUN_DAILY; }
};

class Connection : public IPersistentConnectionManager {
 public:
  Connection() { SetInstance(this); }
  PersistentConnectionStatus GetCurrentStatus() const override { return status; }
  std::int64_t GetServerTimestampOffset() const override { return 0; }
  PersistentConnectionStatus status = PersistentConnectionStatus::Connected;
};

// A node that shows one of the leaderboard modals and hands it what the real nodes hand theirs.
class ShowingNode : public Navigation::Node {
 public:
  ShowingNode(std::string feature, std::string resource) : feature_(std::move(feature)), resource_(std::move(resource)) {
    hasModal = true;
  }
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    AttachModalWithCallback(GetResourceSlug(resource_), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return feature_; }
  void CustomModalSetup(platform::SceneObject* content) override {
    if (auto* setup = content->GetComponent<ILeaderboardModalSetup>(); setup != nullptr && autoHide) setup->EnableAutoHide();
    if (auto* reward = content->GetComponent<ILeaderboardRewardModalSetup>())
      reward->SetReward(rank, 100, amount, currency, [this] { ++claims; });
  }
  bool autoHide = true;
  int rank = 1;
  int amount = 10;
  CurrencyName currency = CurrencyName::Magic;
  int claims = 0;

 private:
  std::string feature_;
  std::string resource_;
};

struct TestLeaderboardScreen : QFScreen {
  TestLeaderboardScreen() : QFScreen(false, Navigation::ScreenType::Modal) {}
};

class LeaderboardScreensTest : public NavigationTest {
 public:
  void Open(ShowingNode& node) {
    RegisterLeaderboardViewTemplates(*bundle);
    RegisterLeaderboardScreenTemplates(*bundle);
    Language::Create<Language>();
    BuildNavigationScene();
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&kind));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&board));
    flow->registrations = {{"TestModalScreen", &below}, {"TestLeaderboardScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
    bus().Publish(NavigationChannel::Open(std::make_shared<TestLeaderboardScreen>()));
    Step(2);
  }
  ~LeaderboardScreensTest() override { Language::ResetForTests(); }
  IEventBus& bus() { return EventBus::Instance(); }
  void RunOrlunBoard(PersistentConnectionStatus status, bool loseConnection, bool closesByItself);
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Step();
  }

  RecordingNode below{"below", journal};
  HeldBoard board;
  Kind kind;
  Connection connection;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

// Opened after a round (auto-hide): the close button 1 s after the in animation, the modal gone
// 4 s after it while connected; offline, or after the connection dropped, it waits for the player.
void LeaderboardScreensTest::RunOrlunBoard(PersistentConnectionStatus status, bool loseConnection, bool closesByItself) {
  ShowingNode node("OrlunLeaderboard", "Modal");
  connection.status = status;
  Open(node);
  auto* modal = root->GetComponentInChildren<OrlunLeaderboardModal>(true);
  ASSERT_NE(modal, nullptr);
  int updates = 0;
  bus().AddListener<LeaderboardChannel::LeaderboardUpdateWithCurrentScore>(this, [&updates](auto&) { ++updates; });
  // The in animation takes 0.2 s.
  Run(0.9f);
  EXPECT_FALSE(modal->canClose);
  Run(0.5f);
  EXPECT_TRUE(modal->canClose);
  if (loseConnection) {
    bus().Publish(PersistentConnectionChannel::OnDisconnected());
    bus().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
    bus().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  }
  Run(3.5f);
  EXPECT_EQ(node.isAttached, !closesByItself);
  EXPECT_EQ(updates, loseConnection ? 1 : 0);
  bus().RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(LeaderboardScreensTest, TheOrlunBoardClosesItselfWhileConnected) {
  RunOrlunBoard(PersistentConnectionStatus::Connected, false, true);
}
TEST_F(LeaderboardScreensTest, TheOrlunBoardStaysOffline) { RunOrlunBoard(PersistentConnectionStatus::Disconnected, false, false); }
TEST_F(LeaderboardScreensTest, TheOrlunBoardStaysAfterALostConnectionAndAsksForOneUpdate) {
  RunOrlunBoard(PersistentConnectionStatus::Connected, true, false);
}

TEST_F(LeaderboardScreensTest, TheFirstPlaceRewardPaysItsMagicOnce) {
  ShowingNode node("LeaderboardRewardModal", "LeaderboardRewardPrefabFirstPlace");
  int paid = 0;
  bus().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [&paid](auto& e) {
    EXPECT_EQ(e.source, CurrencyUpdateSource::LeaderboardReward);
    paid += e.quantity;
  });
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentRewardModalFirstPlace>(true);
  ASSERT_NE(modal, nullptr);
  modal->ClaimReward();
  modal->ClaimReward();
  EXPECT_EQ(paid, 10);
  EXPECT_EQ(node.claims, 1);
  // The balance's magic animation ends the modal.
  bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>());
  Run(1.0f);
  EXPECT_FALSE(node.isAttached);
  bus().RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(LeaderboardScreensTest, ARewardItCannotPayIsDroppedAndTheModalCloses) {
  ShowingNode node("LeaderboardRewardModal", "LeaderboardRewardPrefab");
  node.currency = CurrencyName::Diamonds;
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentRewardModal>(true);
  ASSERT_NE(modal, nullptr);
  modal->ClaimReward();
  EXPECT_EQ(node.claims, 1);
  Run(1.0f);
  EXPECT_FALSE(node.isAttached);
}

// The Orlun board after a round that passed a landmark, saved before, during and after its climb.
TEST_F(LeaderboardScreensTest, TheOrlunBoardClimbsPastALandmark) {
  auto row = [](int rank, long long points, bool me = false, int oldRank = 0) {
    Json r = {{"rank", rank}, {"points", points}, {"name", "Player " + std::to_string(rank)}, {"fbid", "0"},
              {"country", 0}, {"isMe", me}, {"ldbid", "id" + std::to_string(rank)}};
    if (oldRank > 0) r["oldRank"] = oldRank;
    return r;
  };
  const Json reply = {{"status", 200},
                      {"data",
                       {{"players", {row(28, 5200), row(29, 5100), row(30, 5050, true, 36), row(31, 4900)}},
                        {"version_payload", {{"reset_at", 2 * 86400 + 3 * 3600}, {"version", 3}}},
                        {"top_player", row(1, 90000)},
                        {"top_landmark", row(1, 90000)},
                        {"landmarks", {row(35, 4500)}},
                        {"players_old", {row(34, 4600), row(35, 4500), row(36, 4400, true)}}}}};
  board.currentRank[Types::ORLUN_DAILY] = std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &reply);
  ShowingNode node("OrlunLeaderboard", "Modal");
  node.autoHide = false;
  Open(node);
  auto* modal = root->GetComponentInChildren<OrlunLeaderboardModal>(true);
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(modal->ldbView, nullptr);
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  const struct {
    float after;
    const char* name;
  } shots[] = {{0.5f, "ldb_orlun_before.png"}, {2.6f, "ldb_orlun_climbing.png"}, {5.0f, "ldb_orlun_at_rest.png"}};
  for (const auto& shot : shots) {
    Run(shot.after);
    EXPECT_TRUE(platform::SaveCanvasesAsPng(dir / shot.name, &error)) << error;
  }
  EXPECT_EQ(modal->ldbView->RunningAnimations(), 0);
  EXPECT_TRUE(modal->canClose);
  EXPECT_TRUE(node.isAttached);
}

TEST_F(LeaderboardScreensTest, TheNewLeaderboardMenuPaysItsRewardOnce) {
  struct Case {
    int reward;
    int paid;
  };
  for (const Case& c : {Case{5, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.reward);
    int paid = 0;
    int payments = 0;
    bus().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [&](auto& e) {
      EXPECT_EQ(e.source, CurrencyUpdateSource::NewLeaderboardReward);
      paid += e.quantity;
      ++payments;
    });
    platform::SceneObject* menu = platform::SceneObject::Create("Menu");
    auto* modal = menu->AddComponent<NewLeaderboardMenuModal>();
    auto* view = menu->AddComponent<NewLeaderboardMenuViewModel>();
    view->myModal = modal;
    view->SetRewardAmount(c.reward);
    // Play, then a close and the back key after it: one payment.
    view->Play();
    Events::ModalChannel::AtModalTouchClose close(false);
    modal->AtModalClickClose(close);
    view->Play();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(payments, c.reward >= 1 ? 1 : 0);
    EXPECT_EQ(logs.Contains("Move to new leaderboard reward was negative"), c.reward < 1);
    bus().RemoveAllListeners(static_cast<const void*>(this));
    platform::SceneObject::Destroy(menu);
    Step();
    logs.Clear();
  }
}

}  // namespace
}  // namespace Quenfold::Testing
