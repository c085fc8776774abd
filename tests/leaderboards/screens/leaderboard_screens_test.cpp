/*
 * Shows the leaderboard modals through a navigation manager on a built scene and checks their
 * timing, panels, payments and closing. ShowingNode attaches a modal template and gives its
 * content the setup a node owes it. LeaderboardScreensTest::Open registers the templates,
 * publishes the managers as sticky events and opens the screen, so boards, results and prefs have
 * to be prepared before it. TournamentBoardsTest adds a classic tournament manager on the weekly
 * board, and LoseWithQuestsTest adds the quests to that. Animations advance through Step, which
 * Run and RunUntil repeat.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/xpromo_channel.h"
#include "account/i_play_stats.h"
#include "leaderboards/nodes/leaderboard_nodes.h"
#include "leaderboards/screens/leaderboard_tournament_modal.h"
#include "leaderboards/views/leaderboard_tournament_views.h"
#include "leaderboards/screens/leaderboard_win_modal.h"
#include "navigation/core/node_transition_common_element.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/manager/quest_manager.h"
#include "round/iend_game_result.h"
#include "services/notifications_channel.h"
#include "tournaments/manager/tournament_manager.h"
#include "support/test_module_manager.h"
#include "tournaments/buttons/tournament_cooldown_start_button.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/avatar_view.h"
#include "core/bus/sticky_channel.h"
#include "core/time/persistent_connection.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "leaderboards/info/orlun_leaderboard_info.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/screens/leaderboard_lose_modal.h"
#include "leaderboards/screens/leaderboard_lose_modal_with_quests.h"
#include "economy/shop/balance_templates.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/insertable.h"
#include "quests/quest_channel.h"
#include "quests/views/quests_v2_view_model.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager_qf_module.h"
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
#include "qf_build_paths.h"

namespace Quenfold::Testing {
namespace {

using Types = LeaderboardTypes::Types;

// Serves ranks straight from currentRank, which a test fills before it opens a modal. A type
// without an entry gives null, and HasRanksFor then answers false.
class HeldBoard : public LeaderboardBase {
 public:
  HeldBoard() { connectionEstablished = true; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(Types type) override {
    auto it = currentRank.find(type);
    return it != currentRank.end() ? it->second : nullptr;
  }
  bool HasRanksFor(Types type) override { return GetLatestRank(type) != nullptr; }
};

// Tells the modals which board is current. The Orlun daily board is the default, and
// TournamentBoardsTest switches to the weekly one before anything opens.
class Kind : public ILeaderboardTypes {
 public:
  Types GetCurrentLeaderboardType() const override { return type; }
  Types type = Types::ORLUN_DAILY;
};

class Connection : public IPersistentConnectionManager {
 public:
  // Registers itself as the shared connection manager. As a fixture member it exists before a
  // modal can ask for the status, and a test may change the status before Open.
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
    // Runs before the modal is requested, so an avatar or score that the hook puts into the canvas
    // is already there when the modal looks for something to catch.
    if (beforeModal) beforeModal();
    AttachModalWithCallback(GetResourceSlug(resource_), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return feature_; }
  // The test's own hook comes last, so it sees content that already has its auto-hide and reward
  // and can change either. Content without one of the two interfaces skips that part.
  void CustomModalSetup(platform::SceneObject* content) override {
    if (auto* setup = content->GetComponent<ILeaderboardModalSetup>(); setup != nullptr && autoHide) setup->EnableAutoHide();
    // The callback only counts. Whether anything was paid is checked separately, through the
    // currency events on the bus.
    if (auto* reward = content->GetComponent<ILeaderboardRewardModalSetup>())
      reward->SetReward(rank, 100, amount, currency, [this] { ++claims; });
    if (setup) setup(content);
  }
  std::function<void(platform::SceneObject*)> setup;
  std::function<void()> beforeModal;
  // On by default, as for a board opened after a round. Tests that run past the automatic close,
  // or that close the modal themselves, turn it off.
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
  // The order matters: templates and scene come first, then the managers, so that a modal finds
  // both as it starts. The node below is opened first to give the leaderboard something to lie on.
  // Two frames are enough for the modal to exist, so callers can search for it at once, but its in
  // animation is still running.
  void Open(ShowingNode& node) {
    RegisterLeaderboardViewTemplates(*bundle);
    RegisterLeaderboardScreenTemplates(*bundle, loseWithQuests);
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
  // Open creates the shared Language, which would otherwise stay behind for the next test.
  ~LeaderboardScreensTest() override { Language::ResetForTests(); }
  IEventBus& bus() { return EventBus::Instance(); }
  void RunOrlunBoard(PersistentConnectionStatus status, bool loseConnection, bool closesByItself);
  void Run(float seconds) {
    // Steps whole frames until the time is reached, so slightly more than the requested time can
    // pass, by less than one frame.
    for (float t = 0.0f; t < seconds; t += kFrame) Step();
  }

  RecordingNode below{"below", journal};
  // Chooses between the two lose modals when Open registers the templates: false gives the plain
  // one, true the one with quests. A change after Open has no effect on the modal already shown.
  std::optional<bool> loseWithQuests = false;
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
  // The listener is added after the board has opened, so an update asked for during the opening is
  // not counted.
  int updates = 0;
  bus().AddListener<LeaderboardChannel::LeaderboardUpdateWithCurrentScore>(this, [&updates](auto&) { ++updates; });
  // The in animation takes 0.2 s.
  Run(0.9f);
  EXPECT_FALSE(modal->canClose);
  Run(0.5f);
  EXPECT_TRUE(modal->canClose);
  if (loseConnection) {
    bus().Publish(PersistentConnectionChannel::OnDisconnected());
    // The connection is reported back twice, but only the first report after the loss may ask for
    // an update, hence the expected count of 1.
    bus().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
    bus().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  }
  // By the end of this run 0.9 + 0.5 + 3.5 = 4.9 s have passed, beyond the 0.2 + 4 = 4.2 s at
  // which a connected board closes.
  Run(3.5f);
  EXPECT_EQ(node.isAttached, !closesByItself);
  EXPECT_EQ(updates, loseConnection ? 1 : 0);
  // The listener writes to a local counter by reference, so it has to be gone before this method
  // returns.
  bus().RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(LeaderboardScreensTest, TheOrlunBoardClosesItselfWhileConnected) {
  RunOrlunBoard(PersistentConnectionStatus::Connected, false, true);
}
TEST_F(LeaderboardScreensTest, TheOrlunBoardStaysOffline) { RunOrlunBoard(PersistentConnectionStatus::Disconnected, false, false); }
TEST_F(LeaderboardScreensTest, TheOrlunBoardStaysAfterALostConnectionAndAsksForOneUpdate) {
  RunOrlunBoard(PersistentConnectionStatus::Connected, true, false);
}

// Two claims in a row stand for a double press: the bus must see 10 in total and the node one
// claim.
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

// The claim callback has to run even though nothing is paid, so that the node can forget the
// reward. No currency animation is announced here, unlike in the first-place test, so the modal
// must close without waiting for one.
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
    // The key is left out when there is no earlier rank, so 0 never reaches the board as a rank.
    if (oldRank > 0) r["oldRank"] = oldRank;
    return r;
  };
  // The user climbs from rank 36 with 4400 points to rank 30 with 5050 and so passes the landmark
  // at rank 35 with 4500. The players_old rows are the ones around the place the climb starts
  // from.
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
  // With auto-hide the board would be gone about 4 s after its in animation, before the last
  // picture is taken.
  node.autoHide = false;
  Open(node);
  auto* modal = root->GetComponentInChildren<OrlunLeaderboardModal>(true);
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(modal->ldbView, nullptr);
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  // Each time counts from the previous picture, so the three are taken about 0.5, 3.1 and 8.1 s
  // after the opening.
  const struct {
    float after;
    const char* name;
  } shots[] = {{0.5f, "ldb_orlun_before.png"}, {2.6f, "ldb_orlun_climbing.png"}, {5.0f, "ldb_orlun_at_rest.png"}};
  for (const auto& shot : shots) {
    Run(shot.after);
    EXPECT_TRUE(platform::SaveCanvasesAsPng(dir / shot.name, &error)) << error;
  }
  // No running animation and an allowed close together show that the climb has come to its end and
  // has not merely paused between two steps.
  EXPECT_EQ(modal->ldbView->RunningAnimations(), 0);
  EXPECT_TRUE(modal->canClose);
  EXPECT_TRUE(node.isAttached);
  // The info panel under the rows states the daily board's rules.
  auto* info = root->GetComponentInChildren<OrlunLeaderboardInfo>(true);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->leaderboardInfo.Get(), nullptr);
  EXPECT_EQ(info->leaderboardInfo->GetText(), "The daily leaderboard starts over every day. The winner moves up to the Hall of Fame!");
  EXPECT_TRUE(info->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(LeaderboardScreensTest, TheNewLeaderboardMenuPaysItsRewardOnce) {
  struct Case {
    int reward;
    int paid;
  };
  // A reward of 5 is paid once. A reward of 0 publishes no payment and writes the log line
  // instead, although its text speaks of a negative reward.
  for (const Case& c : {Case{5, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.reward);
    int paid = 0;
    int payments = 0;
    bus().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [&](auto& e) {
      EXPECT_EQ(e.source, CurrencyUpdateSource::NewLeaderboardReward);
      paid += e.quantity;
      ++payments;
    });
    // The menu is put together by hand, without a scene or a node, so the view has to be given its
    // modal before Play is called.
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
    // Payments are counted beside their sum, because a payment of 0 would leave the sum unchanged
    // and go unnoticed.
    EXPECT_EQ(payments, c.reward >= 1 ? 1 : 0);
    EXPECT_EQ(logs.Contains("Move to new leaderboard reward was negative"), c.reward < 1);
    bus().RemoveAllListeners(static_cast<const void*>(this));
    platform::SceneObject::Destroy(menu);
    Step();
    // The log is emptied so that the next case is judged only by what it writes itself.
    logs.Clear();
  }
}


// A classic tournament manager with a ten-minute cooldown.
class CoolingTournaments : public TournamentManager {
 public:
  // Far longer than any test here runs, so the cooldown does not end by waiting: a test ends it
  // with an event or by spending a ticket.
  std::int64_t GetCooldown() override { return 600; }
};

class Played : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return 0; }
  int GetTournamentsPlayed() const override { return tournaments; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int) override {}
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
  // Five puts the player past the first tournaments. A test sets 1 to get a player without a
  // cooldown, the limit being 2.
  int tournaments = 5;
};

// Carries nothing but won or lost: exactly one of IsAnyWin and IsAnyLose is true, and scores and
// card counts stay 0. A test that wants no round at all leaves the manager's gameResult empty.
class Result : public IEndGameResult {
 public:
  explicit Result(bool won) : won_(won) {}
  ResultType GetResult() const override { return won_ ? ResultType::Won : ResultType::Lost; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return won_; }
  bool IsAnyLose() const override { return !won_; }

 private:
  bool won_;
};

// An oldRank above 0 makes the row one that moved: rank 3 with oldRank 4 is a climb by one place.
// With 0 the key is left out and the row has no earlier place.
Json WeekRow(int rank, long long points, bool me = false, int oldRank = 0) {
  Json r = {{"rank", rank}, {"points", points}, {"name", "Player " + std::to_string(rank)}, {"fbid", "0"},
            {"country", 0}, {"isMe", me}, {"ldbid", "id" + std::to_string(rank)}};
  if (oldRank > 0) r["oldRank"] = oldRank;
  return r;
}

// This week's board, the user on rank 3 with `myPoints` (absent: not on the board), and last week's
// count of won tournaments (0: no last week).
std::shared_ptr<LeaderboardRanksServerData> Weekly(std::optional<long long> myPoints, long long lastWeekCount, int oldRank = 0) {
  std::vector<Json> players = {WeekRow(1, 40), WeekRow(2, 30)};
  // Without points the user gets no row at all, and the board then lists ranks 1, 2 and 4.
  if (myPoints) players.push_back(WeekRow(3, *myPoints, true, oldRank));
  players.push_back(WeekRow(4, 0));
  Json data = {{"players", players}, {"version_payload", {{"reset_at", 86400}, {"version", 3}}}};
  // Last week's place is fixed at 12, so a count of 3 ends up as "3 tournaments won, place 12" in
  // the modals. With a count of 0 the whole last_version entry is absent.
  if (lastWeekCount > 0) data["last_version"] = {{"rank", 12}, {"points", lastWeekCount}, {"reward", 0}, {"version", 2}};
  const Json reply = {{"status", 200}, {"data", data}};
  return std::make_shared<LeaderboardRanksServerData>(Types::GLOBAL_WEEKLY, &reply, false);
}

// The win, lose and tournament boards, on the weekly board with a classic tournament manager.
class TournamentBoardsTest : public LeaderboardScreensTest {
 public:
  TournamentBoardsTest() {
    // The free tickets live in the settings under the prefs: both start empty.
    KeyValueSettings::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    // The cooldown starts now, so almost all of its 600 s remain when a modal opens, unless the
    // modal or the test ends it.
    tournaments.SetCooldownTimeStarted(DateTimeUtil::GetUnixTimestamp());
    kind.type = Types::GLOBAL_WEEKLY;
    board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(5, 0);
  }
  ~TournamentBoardsTest() override {
    // The cross promotion object is shared, and a zone left ready would put an interstitial in
    // front of the next test's navigation.
    QFCrossPromo::GetInstance().readyInterstitialZones.clear();
    QFCrossPromo::GetInstance().shownInterstitialZones.clear();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  // Called from the tests and not from the constructor, so that the number of played tournaments
  // and the state of the quests can be set first.
  void Announce() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&played));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QuestManager>>(&quests));
  }
  // Records what the modals ask of the rest of the program. A modal that leaves shows up as a
  // ResetStack, so the number of resets tells whether a close request was carried out or used up
  // by something else.
  void Listen() {
    bus().AddListener<NavigationChannel::ResetStack>(this, [this](NavigationChannel::ResetStack& e) {
      ++resets;
      resetArgs = e.args();
    });
    bus().AddListener<TournamentChannel::TournamentOriginChanged>(this, [this](auto& e) { origins.push_back(e.origin); });
    bus().AddListener<ShopChannel::ShopBlockerPressed>(this, [this](auto&) { ++blockerPresses; });
  }
  // The listeners were added with this fixture as their owner and write into its members, so they
  // are removed while it is still whole.
  void TearDown() override { bus().RemoveAllListeners(static_cast<const void*>(this)); }
  template <class Modal>
  platform::SceneObject* Child(Modal* modal, const char* path) {
    return modal->GetSceneObject()->Find(path);
  }
  // Frames until `done` holds (at most 10 s); the time they took.
  template <class Done>
  float RunUntil(Done done) {
    float elapsed = 0.0f;
    // The condition is checked before the first frame, so one that already holds returns 0. After
    // 600 frames the loop gives up without a failure, which is why callers check the condition
    // again afterwards.
    for (int i = 0; i < 600 && !done(); ++i) {
      Step();
      elapsed += kFrame;
    }
    return elapsed;
  }
  void AnnounceFreeTickets(int tickets) {
    platform::SceneObject* holder = platform::SceneObject::Create("FreeTournaments");
    freeTournaments = holder->AddComponent<TournamentWithoutCooldownManager>();
    // The tickets are added before the keeper is announced, so a modal that hears of it does not
    // first meet an empty one.
    freeTournaments->AddFreeTournaments(tickets);
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>(freeTournaments));
  }

  CoolingTournaments tournaments;
  Played played;
  QuestManager quests;
  TournamentWithoutCooldownManager* freeTournaments = nullptr;
  int resets = 0;
  std::any resetArgs;
  std::vector<TournamentStartOrigin> origins;
  int blockerPresses = 0;
};

// Describes one player and what the lose modal must show for them: slide is the path of the panel
// that has to be active, and costsShown covers both the countdown and its price.
struct LoseCase {
  const char* name;
  int played;
  int tickets;
  bool costsShown;
  const char* slide;
};
class LoseCooldownTest : public TournamentBoardsTest, public ::testing::WithParamInterface<LoseCase> {};

// Fewer than 2 tournaments played leave no cooldown and hide its costs; with one the costs stay,
// and free tickets bring their own panel.
TEST_P(LoseCooldownTest, TheLoseModalShowsTheCooldownItsPlayerHas) {
  const LoseCase& c = GetParam();
  played.tournaments = c.played;
  Announce();
  // Without tickets no keeper is announced at all, so the first two cases also show that the modal
  // manages without one.
  if (c.tickets > 0) AnnounceFreeTickets(c.tickets);
  ShowingNode node(LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource);
  Open(node);
  Run(1.0f);
  auto* modal = root->GetComponentInChildren<LeaderboardLoseModal>(true);
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(modal->leaderboardRanks, nullptr);
  EXPECT_EQ(logs.Contains(LeaderboardLoseModal::kNoCooldownFirstTournaments), c.played < 2);
  // The fixture has started a 600 s cooldown in every case. For the player with a single
  // tournament nothing of it may remain once the modal has opened.
  EXPECT_EQ(tournaments.GetCooldownSecondsRemained() > 0, c.played >= 2);
  EXPECT_EQ(Child(modal, "Reset/Slide2/TimeToNext")->ActiveSelf(), c.costsShown);
  EXPECT_EQ(Child(modal, "Reset/Slide2/CostText")->ActiveSelf(), c.costsShown);
  EXPECT_TRUE(Child(modal, c.slide)->ActiveSelf());
  EXPECT_FALSE(Child(modal, "Reset/Slide1")->ActiveSelf());
  // Free tickets replace the paid panel instead of adding to it, so Slide2 must be hidden while
  // the ticket panel shows the balance of 2.
  if (c.tickets > 0) {
    EXPECT_FALSE(Child(modal, "Reset/Slide2")->ActiveSelf());
    EXPECT_EQ(Child(modal, "Reset/Slide2TWNCD/balance_twncd/Balance")->GetComponent<platform::Text>()->GetText(), "2 X");
  }
  ASSERT_NE(modal->cooldownText, nullptr);
  if (c.costsShown) {
    EXPECT_NE(modal->cooldownText->GetText().find(':'), std::string::npos);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, LoseCooldownTest,
                         ::testing::Values(LoseCase{"AFirstTournament", 1, 0, false, "Reset/Slide2"},
                                           LoseCase{"ACooldown", 5, 0, true, "Reset/Slide2"},
                                           LoseCase{"TwoFreeTickets", 5, 2, true, "Reset/Slide2TWNCD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single event has to do both things. The count is read after the modal has gone, so a second
// cancel sent on its way out would show as 2.
TEST_F(TournamentBoardsTest, TheCooldownsEndClosesTheLoseModalAndCancelsItsNotification) {
  Announce();
  int cancelled = 0;
  bus().AddListener<NotificationsChannel::CancelNotification>(this, [&cancelled](NotificationsChannel::CancelNotification& e) {
    // Only the notification for a cleared cooldown counts; the cancelling of another type would
    // not disturb the test.
    if (e.notificationType == NotificationType::CooldownCleared) ++cancelled;
  });
  ShowingNode node(LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource);
  Open(node);
  Run(1.0f);
  ASSERT_TRUE(node.isAttached);
  bus().Publish(TournamentChannel::CooldownFinished());
  Run(1.0f);
  EXPECT_FALSE(node.isAttached);
  EXPECT_EQ(cancelled, 1);
}

// The lose modal's start-now button shows its price; without the currency it leaves the cooldown
// running, and once a ticket is there it spends it, which ends the cooldown and closes the modal.
TEST_F(TournamentBoardsTest, TheLoseModalsStartButtonEndsTheCooldownForATicket) {
  // The button looks its modules up when it starts.
  TestModuleManager modules;
  played.tournaments = 5;
  Announce();
  Listen();
  ShowingNode node(LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource);
  Open(node);
  Run(1.0f);
  ASSERT_TRUE(node.isAttached);
  auto* modal = root->GetComponentInChildren<LeaderboardLoseModal>(true);
  ASSERT_NE(modal, nullptr);
  auto* button = Child(modal, "Reset/Slide2/StartNowButton")->GetComponent<TournamentCooldownStartButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->costText, nullptr);
  EXPECT_NE(button->costText->GetText().find('1'), std::string::npos) << button->costText->GetText();
  ASSERT_GT(tournaments.GetCooldownSecondsRemained(), 0);
  platform::PointerEventData tap;
  // No ticket keeper has been announced yet, so this tap takes the paid way. It reports its
  // origin, but without the currency the cooldown runs on and the modal stays.
  button->OnPointerClick(tap);
  Run(1.0f);
  EXPECT_GT(tournaments.GetCooldownSecondsRemained(), 0);
  EXPECT_TRUE(node.isAttached);

  AnnounceFreeTickets(2);
  // The ticket keeper answers once it has started.
  Step();
  // Read back just before the tap, so the check below is about the one ticket spent and does not
  // depend on the total.
  const int tickets = freeTournaments->GetAvailableFreeTournaments();
  button->OnPointerClick(tap);
  Run(1.0f);
  EXPECT_EQ(tournaments.GetCooldownSecondsRemained(), 0);
  EXPECT_EQ(freeTournaments->GetAvailableFreeTournaments(), tickets - 1);
  // Both taps report an origin, the refused one first; the second one differs because it was paid
  // with a ticket.
  EXPECT_EQ(origins, (std::vector<TournamentStartOrigin>{TournamentStartOrigin::TournamentCooldown,
                                                         TournamentStartOrigin::TournamentWithoutCooldown}));
  EXPECT_FALSE(node.isAttached);
  // The stored tickets outlive the test otherwise.
  freeTournaments->AddFreeTournaments(-freeTournaments->GetAvailableFreeTournaments());
}

// A close that went to a shop on top is used up and the next one is the modal's; an interstitial
// on the way out holds the navigation until it closes.
TEST_F(TournamentBoardsTest, TheLoseModalClosesOnlyWhenNothingIsOnTop) {
  Announce();
  Listen();
  ShowingNode node(LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource);
  Open(node);
  Run(1.0f);
  auto* modal = root->GetComponentInChildren<LeaderboardLoseModal>(true);
  ASSERT_NE(modal, nullptr);
  ASSERT_TRUE(modal->canClose);
  Events::ModalChannel::AtModalTouchClose close(false);
  bus().Publish(ShopChannel::ShopModalOpened(nullptr));
  // The shop opened just before uses up this request, so nothing may leave yet.
  modal->AtModalClickClose(close);
  EXPECT_EQ(resets, 0);
  QFCrossPromo::GetInstance().readyInterstitialZones = {LeaderboardLoseModal::kInterstitialZone};
  // This request belongs to the modal, but a zone is ready: the interstitial is shown first and
  // the reset waits for it to close.
  modal->AtModalClickClose(close);
  EXPECT_EQ(QFCrossPromo::GetInstance().shownInterstitialZones, std::vector<std::string>{LeaderboardLoseModal::kInterstitialZone});
  EXPECT_EQ(resets, 0);
  bus().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr));
  EXPECT_EQ(resets, 1);
  // A second closing report must not navigate again, since the wait ended with the first one.
  bus().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr));
  EXPECT_EQ(resets, 1);
}

// An absent value for points means that the user has no row on this week's board, which is not the
// same as a row with 0. The win flag chooses which of the two modals is opened.
struct LastWeekCase {
  const char* name;
  std::optional<long long> points;
  long long lastWeek;
  bool shown;
  bool win;
};
class LastWeekTest : public TournamentBoardsTest, public ::testing::WithParamInterface<LastWeekCase> {};

// Last week's result shows on the first tournament of a new week: this week's points absent or
// below 2, and last week won at least one tournament.
TEST_P(LastWeekTest, LastWeeksResultShowsOnlyAsANewWeekBegins) {
  const LastWeekCase& c = GetParam();
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(c.points, c.lastWeek);
  Announce();
  ShowingNode node(c.win ? LeaderboardWinNode::kFeatureSlug : LeaderboardLoseNode::kFeatureSlug,
                   c.win ? LeaderboardWinNode::kModalResource : LeaderboardLoseNode::kModalResource);
  Open(node);
  Run(0.5f);
  platform::Text* text = nullptr;
  platform::SceneObject* slide = nullptr;
  if (c.win) {
    auto* modal = root->GetComponentInChildren<LeaderboardWinModal>(true);
    ASSERT_NE(modal, nullptr);
    text = modal->lastWeekText;
    slide = modal->slide1;
  } else {
    auto* modal = root->GetComponentInChildren<LeaderboardLoseModal>(true);
    ASSERT_NE(modal, nullptr);
    text = modal->lastWeekText;
    slide = modal->slide1;
    // Last week's panel and the start panel take each other's place in the lose modal, so exactly
    // one of them is active.
    EXPECT_NE(Child(modal, "Reset/Slide2")->ActiveSelf(), c.shown);
  }
  ASSERT_NE(slide, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(slide->ActiveSelf(), c.shown);
  if (c.shown) {
    EXPECT_EQ(text->GetText(), "Last week: 3 tournaments won, place 12");
  }
}
// Builds eight cases, four for each modal. With 3 wins last week, one point or no row counts as
// the start of a new week and two points do not; one point with no last week leaves nothing to
// show.
std::vector<LastWeekCase> LastWeekCases() {
  std::vector<LastWeekCase> cases;
  for (const bool win : {false, true}) {
    cases.push_back({win ? "WinOnePoint" : "LoseOnePoint", 1, 3, true, win});
    cases.push_back({win ? "WinNotOnTheBoardYet" : "LoseNotOnTheBoardYet", std::nullopt, 3, true, win});
    cases.push_back({win ? "WinTwoPoints" : "LoseTwoPoints", 2, 3, false, win});
    cases.push_back({win ? "WinNoLastWeek" : "LoseNoLastWeek", 1, 0, false, win});
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Cases, LastWeekTest, ::testing::ValuesIn(LastWeekCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The quests' lose modal: a test quest list in the quests' slot, the real balances.
class LoseWithQuestsTest : public TournamentBoardsTest {
 public:
  LoseWithQuestsTest() {
    // Has to be set before Open, which passes it on when it registers the templates.
    loseWithQuests = true;
    modules.Add(&module);
    BalanceTemplates::Register(*bundle);
    // A small panel in place of the full quest list. It carries the slot name the lose modal
    // offers, so it lands inside that modal, and the view model the modal works with.
    bundle->AddTemplate("QuestsV2", "default", "MainPrefab", [](platform::SceneObject* parent) {
      platform::SceneObject* panel = platform::CreateUiObject("MainPrefab", parent);
      panel->AddComponent<Insertable>(std::vector<std::string>{LeaderboardLoseModalWithQuests::kQuestsSlot});
      panel->AddComponent<QuestsV2ViewModel>();
      return panel;
    });
    bus().AddListener<QuestChannel::QuestModalOpened>(this, [this](QuestChannel::QuestModalOpened& e) {
      questMessages.push_back({"opened", e.modal});
    });
    bus().AddListener<QuestChannel::QuestModalClosed>(this, [this](QuestChannel::QuestModalClosed& e) {
      questMessages.push_back({"closed", e.modal});
    });
  }
  // The node is kept in the fixture because the flow holds its address and still needs it after
  // this helper has returned. The modal is null if none was found, so tests assert on it first.
  void OpenLose() {
    Announce();
    Listen();
    nodes.push_back(std::make_unique<ShowingNode>(LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource));
    Open(*nodes.back());
    modal = root->GetComponentInChildren<LeaderboardLoseModalWithQuests>(true);
  }
  // Whether the panel has come in: active and where it shows.
  static bool In(platform::SceneObject* panel) {
    // Being active is not enough, since a panel can be active while it is still below its place. A
    // local height above -1 counts as arrived, so the position need not be exactly 0.
    return panel != nullptr && panel->ActiveInHierarchy() && panel->GetTransform().LocalPosition().y > -1.0f;
  }
  void Close() {
    // Handed straight to the modal, so the modal itself has to decide whether the request is for
    // it or for something on top.
    Events::ModalChannel::AtModalTouchClose close(false);
    modal->AtModalClickClose(close);
  }

  TestModuleManager modules;
  TournamentManagerQFModule module;
  std::vector<std::unique_ptr<ShowingNode>> nodes;
  LeaderboardLoseModalWithQuests* modal = nullptr;
  // Each quest message and whether this modal sent it.
  std::vector<std::string> QuestMessages() const {
    std::vector<std::string> said;
    // A message from this modal reads "opened" and one from elsewhere "opened by another", so one
    // comparison of the list checks kind, sender and order together.
    for (const auto& [what, sender] : questMessages) said.push_back(what + (sender == modal ? "" : " by another"));
    return said;
  }
  std::vector<std::pair<std::string, const void*>> questMessages;
};

struct QuestsPanelCase {
  const char* name;
  bool questsChanged;
  long long lastWeek;  // won tournaments of last week; 0: none to show
};
class QuestsPanelTest : public LoseWithQuestsTest, public ::testing::WithParamInterface<QuestsPanelCase> {};

// The panels come in order: the quests when they moved on (closed by a close request, once), last
// week's result at the start of a new week (closed by its next button), then the start-tournament
// panel with the balances; only then does a close request leave.
TEST_P(QuestsPanelTest, ThePanelsComeInTheirOrder) {
  const QuestsPanelCase& c = GetParam();
  quests.didReceiveNewQuests = c.questsChanged;
  // One point this week marks a new week, so the last-week count alone decides whether the result
  // panel comes.
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(1, c.lastWeek);
  OpenLose();
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(modal->leaderboardRanks, nullptr);
  EXPECT_FALSE(modal->GetSceneObject()->Find("BalanceHolder/slot_balance/BalanceHolderPrefab/ConversionText")->ActiveSelf());
  if (c.questsChanged) {
    ASSERT_NE(modal->questViewModel, nullptr);
    // The panel may go with its pool once released: held by a handle.
    const platform::Handle<QuestsV2ViewModel> view(modal->questViewModel);
    // The condition also copes with a view that has gone, because it may be evaluated on any frame
    // up to the limit.
    RunUntil([&] { return view.Get() != nullptr && view.Get()->inAnimationFinished; });
    EXPECT_TRUE(In(modal->questsSlide));
    EXPECT_TRUE(In(modal->balanceHolder));
    // The balances are in already while the quests show, but the start panel must wait for its
    // turn.
    EXPECT_FALSE(In(modal->startTournamentSlide));
    EXPECT_TRUE(modal->questPopupIsOpen);
    EXPECT_EQ(QuestMessages(), std::vector<std::string>{"opened"});
    // Two presses while the panel goes: one close.
    Close();
    Close();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(QuestMessages(), (std::vector<std::string>{"opened", "closed"}));
    RunUntil([&] { return !modal->questPopupIsOpen; });
    // After the panel has closed, its view has either been destroyed or is still there and marked
    // as released; both are a proper end.
    EXPECT_TRUE(view.Get() == nullptr || view.Get()->released);
  } else {
    EXPECT_TRUE(questMessages.empty());
  }
  if (c.lastWeek > 0) {
    RunUntil([&] { return In(modal->lastWeekResultSlide); });
    EXPECT_EQ(modal->lastWeekText->GetText(), "Last week: 3 tournaments won, place 12");
    EXPECT_FALSE(In(modal->startTournamentSlide));
    // Called directly, in place of a press on the next button. Without it the result panel would
    // stay and the start panel would not follow.
    modal->LastWeekSlideClosed();
  }
  RunUntil([&] { return In(modal->startTournamentSlide) && In(modal->balanceHolder); });
  EXPECT_TRUE(In(modal->startTournamentSlide));
  EXPECT_TRUE(In(modal->balanceHolder));
  // A hidden panel may keep its old position and a moved one may still be active, so only both
  // together would mean that the quests are still showing.
  EXPECT_FALSE(modal->questsSlide->ActiveInHierarchy() && In(modal->questsSlide));
  EXPECT_EQ(modal->questViewModel, nullptr);
  EXPECT_NE(modal->cooldownText->GetText().find(':'), std::string::npos);
  EXPECT_TRUE(modal->canClose);
  // The earlier requests went to the quests panel and left the count at 0. This one finds nothing
  // on top, so it brings the first reset.
  Close();
  EXPECT_EQ(resets, 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, QuestsPanelTest,
                         ::testing::Values(QuestsPanelCase{"QuestsAndLastWeek", true, 3}, QuestsPanelCase{"QuestsOnly", true, 0},
                                           QuestsPanelCase{"LastWeekOnly", false, 3}, QuestsPanelCase{"NeitherQuestsNorLastWeek", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class LoseCloseTest : public LoseWithQuestsTest, public ::testing::WithParamInterface<bool> {};

// An open balance bubble takes the close request for itself; a shop on top uses up one request.
// With the cooldown switched off there is nothing to wait out: the costs are hidden and the
// close forgets the lost round, so no cooldown is worked out from it.
TEST_P(LoseCloseTest, TheCloseRequestGoesToWhatIsOnTopAndForgetsTheRoundWithoutACooldown) {
  const bool cooldown = GetParam();
  // The switch is changed before the modal opens, so that the modal is built with it.
  module.cooldown_enabled.OverwriteValue(cooldown ? "true" : "false");
  // A lost round is put in place so that the close has something to forget; without it the last
  // check could not tell the two cases apart.
  tournaments.gameResult = std::make_shared<Result>(false);
  OpenLose();
  ASSERT_NE(modal, nullptr);
  RunUntil([&] { return In(modal->startTournamentSlide); });
  EXPECT_EQ(modal->costText->ActiveSelf(), cooldown);
  EXPECT_EQ(modal->cooldownHolder->ActiveSelf(), cooldown);
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true));
  EXPECT_TRUE(modal->balanceBlocker->ActiveSelf());
  // The first of three requests. It presses the shop's blocker, the second is used up by the shop
  // opened later, and only the third resets the stack.
  Close();
  EXPECT_EQ(blockerPresses, 1);
  EXPECT_EQ(resets, 0);
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  EXPECT_FALSE(modal->balanceBlocker->ActiveSelf());
  bus().Publish(ShopChannel::ShopModalOpened(nullptr));
  Close();
  EXPECT_EQ(resets, 0);
  Close();
  EXPECT_EQ(resets, 1);
  // Checked both ways: with the cooldown on, the result must still be there after the close.
  EXPECT_EQ(tournaments.gameResult == nullptr, !cooldown);
}
INSTANTIATE_TEST_SUITE_P(Cases, LoseCloseTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CooldownOn" : "CooldownOff"); });

// The countdown's end hides what skipping it costs, and the cooldown's end closes the modal.
TEST_F(LoseWithQuestsTest, AFirstTournamentsLossHasNoCooldownToPayFor) {
  played.tournaments = 1;
  OpenLose();
  ASSERT_NE(modal, nullptr);
  RunUntil([&] { return In(modal->startTournamentSlide); });
  EXPECT_TRUE(logs.Contains(LeaderboardLoseModalBase::kNoCooldownFirstTournaments));
  EXPECT_FALSE(modal->costText->ActiveSelf());
  EXPECT_FALSE(modal->cooldownHolder->ActiveSelf());
  // The event closes the modal even though this player had no cooldown that could have run out.
  bus().Publish(TournamentChannel::CooldownFinished());
  Run(1.0f);
  EXPECT_FALSE(nodes.back()->isAttached);
}

// Without a handed-over avatar the board plays at once; play goes on to what follows a win, after
// the interstitial when one shows.
TEST_F(TournamentBoardsTest, TheWinModalWithoutAnAvatarPlaysAtOnceAndGoesOnAfterTheInterstitial) {
  Announce();
  Listen();
  // The user's row climbs from rank 4 to 3, so there is a rank-up to play. Still, no swipe hint
  // may show, since no avatar was handed over.
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(5, 0, 4);
  ShowingNode node(LeaderboardWinNode::kFeatureSlug, LeaderboardWinNode::kModalResource);
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardWinModal>(true);
  ASSERT_NE(modal, nullptr);
  RunUntil([&] { return modal->playButton->IsInteractable(); });
  EXPECT_TRUE(modal->canClose);
  EXPECT_TRUE(modal->timerResetGO->ActiveSelf());
  EXPECT_FALSE(modal->swipeContainer->ActiveSelf());
  QFCrossPromo::GetInstance().readyInterstitialZones = {LeaderboardWinModal::kAfterWinZone};
  modal->Play();
  // The second press comes while the interstitial is still open and must not report another start.
  modal->Play();
  EXPECT_EQ(origins, std::vector<TournamentStartOrigin>{TournamentStartOrigin::TournamentWin});
  EXPECT_EQ(resets, 0);
  bus().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr));
  EXPECT_EQ(resets, 1);
  // The cast gives null unless the argument holds exactly this pointer type, so the check also
  // fails for a reset that carries no argument.
  EXPECT_NE(std::any_cast<std::shared_ptr<QFScreen>>(&resetArgs), nullptr);
}

// The flight is the expected time in seconds. The type serves both the win modal's and the
// tournament board's flight tests.
struct FlightCase {
  const char* name;
  std::optional<long long> points;
  int oldRank;
  float flight;
};
class WinFlightTest : public TournamentBoardsTest, public ::testing::WithParamInterface<FlightCase> {};

// The avatar handed over by the win transition flies into the user's row: 1 s with a rank-up
// in-animation, 0.5 s without; the buttons wait for it, and rows that change places bring the
// swipe hint.
TEST_P(WinFlightTest, TheWinModalCatchesTheFlyingAvatar) {
  const FlightCase& c = GetParam();
  Announce();
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(c.points, 0, c.oldRank);
  ShowingNode node(LeaderboardWinNode::kFeatureSlug, LeaderboardWinNode::kModalResource);
  // Leaves a tagged avatar in the modal canvas before the modal is attached, the way a win
  // transition would hand it over. The tag "avatar" is what marks it as the element to catch.
  node.beforeModal = [this] {
    platform::SceneObject* flying = platform::CreateUiObject("FlyingAvatar", scaler->GetScaledHolder()->Find("CanvasModal"));
    flying->AddComponent<Navigation::NodeTransitionCommonElement>("avatar");
    flying->AddComponent<RAVazuruzud::AvatarView>();
  };
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardWinModal>(true);
  ASSERT_NE(modal, nullptr);
  // Closing must be barred while the avatar is in the air, and the moment it is allowed again is
  // used below to measure the flight.
  EXPECT_FALSE(modal->canClose);
  const float landed = RunUntil([&] { return modal->canClose; });
  // Open has already run two frames before the measuring starts. The margin accepts 0.65 to 1.35 s
  // for the flight of 1 s and 0.15 to 0.85 s for the one of 0.5 s.
  EXPECT_NEAR(landed, c.flight, 0.35f);
  EXPECT_TRUE(modal->timerResetGO->ActiveSelf());
  Run(0.6f);
  EXPECT_EQ(modal->swipeContainer->ActiveSelf(), modal->ldbView->HasRankUpAnimation());
  // The hint goes only when the user touches the board, so the test does that before it waits for
  // the play button.
  if (modal->swipeContainer->ActiveSelf()) modal->AtTouchUserAfterSwipeHint();
  RunUntil([&] { return modal->playButton->IsInteractable(); });
  EXPECT_TRUE(modal->playButton->IsInteractable());
  EXPECT_FALSE(modal->swipeContainer->ActiveSelf());
}
INSTANTIATE_TEST_SUITE_P(Cases, WinFlightTest,
                         ::testing::Values(FlightCase{"AClimb", 5, 4, 1.0f}, FlightCase{"NoClimb", 5, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// An absent value for won means that no round was played, and the board then starts with the same
// origin as after a loss.
struct OriginCase {
  const char* name;
  bool byUser;
  std::optional<bool> won;
  TournamentStartOrigin origin;
};
class TournamentOriginTest : public TournamentBoardsTest, public ::testing::WithParamInterface<OriginCase> {};

// Opened by the user the board reports its opening and closing and starts from the board; after a
// round the start's origin follows the round's result.
TEST_P(TournamentOriginTest, TheTournamentBoardTellsWhereATournamentStartsFrom) {
  const OriginCase& c = GetParam();
  Announce();
  Listen();
  if (c.won) tournaments.gameResult = std::make_shared<Result>(*c.won);
  int opened = 0;
  int closed = 0;
  // Both listeners are added before Open, because the board reports its opening while it comes up.
  bus().AddListener<LeaderboardChannel::LeaderboardOpenedByUser>(this, [&opened](auto&) { ++opened; });
  bus().AddListener<LeaderboardChannel::LeaderboardClosedByUser>(this, [&closed](auto&) { ++closed; });
  ShowingNode node(LeaderboardTournamentNode::kFeatureSlug, LeaderboardTournamentNode::kModalResource);
  node.autoHide = false;
  if (c.byUser) {
    node.setup = [](platform::SceneObject* content) {
      // The board takes a disabled rank-up as the sign that the user opened it. This call is the
      // only difference between the cases "ByTheUser" and "WithoutARound", and it changes the
      // origin from TournamentLost to Leaderboard.
      content->GetComponent<LeaderboardTournamentModal>()->ForceDisableRankUpAnimation();
    };
  }
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentModal>(true);
  ASSERT_NE(modal, nullptr);
  RunUntil([&] { return modal->canClose; });
  ASSERT_TRUE(modal->canClose);
  EXPECT_EQ(opened, c.byUser ? 1 : 0);
  modal->StartButtonClicked();
  EXPECT_EQ(origins, std::vector<TournamentStartOrigin>{c.origin});
  // Checked before another frame runs, so the closing has to be reported with the press and not at
  // the end of the out animation.
  EXPECT_EQ(closed, c.byUser ? 1 : 0);
  Run(1.0f);
  EXPECT_FALSE(node.isAttached);
}
INSTANTIATE_TEST_SUITE_P(Cases, TournamentOriginTest,
                         ::testing::Values(OriginCase{"ByTheUser", true, std::nullopt, TournamentStartOrigin::Leaderboard},
                                           OriginCase{"AfterAWin", false, true, TournamentStartOrigin::TournamentWin},
                                           OriginCase{"AfterALoss", false, false, TournamentStartOrigin::TournamentLost},
                                           OriginCase{"WithoutARound", false, std::nullopt, TournamentStartOrigin::TournamentLost}),
                         [](const auto& info) { return std::string(info.param.name); });

// A close with a balance bubble open only presses the shop's blocker; with the quests panel open
// it closes the panel and brings the start panel; only then does it leave.
TEST_F(TournamentBoardsTest, TheTournamentBoardClosesPanelsOnTopFirst) {
  Announce();
  Listen();
  quests.didReceiveNewQuests = true;
  ShowingNode node(LeaderboardTournamentNode::kFeatureSlug, LeaderboardTournamentNode::kModalResource);
  node.autoHide = false;
  node.setup = [](platform::SceneObject* content) {
    auto* modal = content->GetComponent<LeaderboardTournamentModal>();
    // The quests panel is supplied in the setup hook, so the modal already has it by the time it
    // decides which panel to show.
    modal->slide1Quests = platform::CreateUiObject("QuestsSlide", content);
  };
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentModal>(true);
  ASSERT_NE(modal, nullptr);
  RunUntil([&] { return modal->questModalOpened; });
  ASSERT_TRUE(modal->questModalOpened);
  Events::ModalChannel::AtModalTouchClose close(false);
  modal->AtModalClickClose(close);
  // The request closes only the quests. Until the start panel has arrived the board cannot be
  // closed, so a second request could not slip through in between.
  EXPECT_FALSE(modal->questModalOpened);
  EXPECT_FALSE(modal->canClose);
  RunUntil([&] { return modal->canClose; });
  ASSERT_TRUE(modal->canClose);
  // A height of 0 is the start panel's resting place, so the panel has really come in and is not
  // just active.
  EXPECT_EQ(platform::RectTransform::Of(modal->slide2StartTournament)->AnchoredPosition().y, 0.0f);
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true));
  EXPECT_TRUE(modal->inputBlocker->ActiveSelf());
  modal->AtModalClickClose(close);
  // The open bubble turns this request into one press of the blocker and the board stays. The same
  // request leaves once the bubble has closed.
  EXPECT_EQ(blockerPresses, 1);
  EXPECT_EQ(resets, 0);
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  modal->AtModalClickClose(close);
  EXPECT_EQ(resets, 1);
}

class TournamentFlightTest : public TournamentBoardsTest, public ::testing::WithParamInterface<FlightCase> {};

// After a win the avatar and the score fly from the round into the user's row: 1 s with a rank-up
// in-animation, 0.5 s without; without a row to land in they are dropped at once.
TEST_P(TournamentFlightTest, TheTournamentBoardCatchesTheAvatarAndTheScore) {
  const FlightCase& c = GetParam();
  Announce();
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(c.points, 0, c.oldRank);
  // The handle turns null when the object is destroyed, and that is how the test sees the end of
  // the flight without holding a stale pointer.
  platform::Handle<platform::SceneObject> score;
  ShowingNode node(LeaderboardTournamentNode::kFeatureSlug, LeaderboardTournamentNode::kModalResource);
  node.autoHide = false;
  node.beforeModal = [&] {
    platform::SceneObject* canvas = scaler->GetScaledHolder()->Find("CanvasModal");
    platform::SceneObject* avatar = platform::CreateUiObject("FlyingAvatar", canvas);
    avatar->AddComponent<Navigation::NodeTransitionCommonElement>("avatar");
    avatar->AddComponent<RAVazuruzud::AvatarView>();
    platform::SceneObject* flyingScore = platform::CreateUiObject("FlyingScore", canvas);
    flyingScore->AddComponent<Navigation::NodeTransitionCommonElement>("score");
    score = flyingScore;
  };
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentModal>(true);
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->foundUserPositionForAnimation, c.points.has_value());
  // The win transition lets the board enter once it has handed the two over.
  node.SetStartEnterAnimationAllowed(nullptr);
  // The condition is checked before a frame runs, so a score dropped at once gives a time of 0, as
  // the case without a row expects.
  const float gone = RunUntil([&] { return score.Get() == nullptr; });
  EXPECT_NEAR(gone, c.flight, 0.35f);
}
// The case "NoRow" has no points, so the user is missing from the board and there is no place for
// the avatar to land in.
INSTANTIATE_TEST_SUITE_P(Cases, TournamentFlightTest,
                         ::testing::Values(FlightCase{"AClimb", 5, 4, 1.0f}, FlightCase{"NoClimb", 5, 0, 0.5f},
                                           FlightCase{"NoRow", std::nullopt, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The win screen goes while its avatar flies: the avatar lands all the same and the user's row
// shows its own again; an avatar that screen had given back to the pool is left alone.
TEST_F(TournamentBoardsTest, TheAvatarOfAScreenThatGoesWhileItFliesStillLands) {
  Announce();
  board.currentRank[Types::GLOBAL_WEEKLY] = Weekly(5, 0, 4);
  platform::Handle<platform::SceneObject> screen;
  platform::Handle<platform::SceneObject> pooled;
  ShowingNode node(LeaderboardTournamentNode::kFeatureSlug, LeaderboardTournamentNode::kModalResource);
  node.autoHide = false;
  node.beforeModal = [&] {
    platform::SceneObject* canvas = scaler->GetScaledHolder()->Find("CanvasModal");
    platform::SceneObject* winScreen = platform::CreateUiObject("WinScreen", canvas);
    platform::SceneObject* avatar = platform::CreateUiObject("FlyingAvatar", winScreen);
    avatar->AddComponent<Navigation::NodeTransitionCommonElement>("avatar");
    avatar->AddComponent<RAVazuruzud::AvatarView>();
    platform::SceneObject* spare = platform::CreateUiObject("PooledAvatar", winScreen);
    spare->AddComponent<Navigation::NodeTransitionCommonElement>("avatar");
    spare->AddComponent<RAVazuruzud::AvatarView>();
    // Being inactive is what marks this one as given back to the pool, so the board has to pass it
    // over although its tag matches.
    spare->SetActive(false);
    screen = winScreen;
    pooled = spare;
  };
  Open(node);
  auto* modal = root->GetComponentInChildren<LeaderboardTournamentModal>(true);
  ASSERT_NE(modal, nullptr);
  ASSERT_TRUE(modal->foundUserPositionForAnimation);
  node.SetStartEnterAnimationAllowed(nullptr);
  platform::SceneObject* slot = modal->ldbView->GetUserAvatarGO();
  ASSERT_NE(slot, nullptr);
  // The avatar in the user's row is hidden while the other one is in the air, so the user is not
  // shown twice.
  EXPECT_FALSE(slot->ActiveSelf());
  ASSERT_NE(pooled.Get(), nullptr);
  // The pooled avatar has not been moved. The flying one must have left this parent by now, or
  // destroying the screen would take it along.
  EXPECT_EQ(pooled.Get()->Parent(), screen.Get());
  platform::SceneObject::Destroy(screen.Get());
  // The row's own avatar becoming active again is the sign of the landing. The check after the
  // loop is needed because RunUntil also returns when its time is up.
  RunUntil([&] { return slot->ActiveSelf(); });
  EXPECT_TRUE(slot->ActiveSelf());
}

}  // namespace
}  // namespace Quenfold::Testing
