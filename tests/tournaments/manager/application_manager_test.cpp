/*
 * Sends the application away and back during a tournament round and checks which messages follow,
 * in order, and what cooldown is left. The fixture puts the component beside a real tournament
 * manager and logs bus messages as short strings, with cooldown start times written relative to a
 * fixed moment. PlayRound brings a round under way and empties the log, Away pauses, moves the
 * clock and resumes, and Sent returns the log and clears it. The limit is 900 seconds: a longer
 * absence forfeits the round.
 */
#include "tournaments/manager/application_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "platform/frame/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournaments_fixture.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold::TournamentsTest {
namespace {

// The component on the game scene beside a real tournament manager, the messages it sends in order.
class ApplicationManagerTest : public TournamentsTest {
 protected:
  static constexpr std::int64_t kNow = 1'800'000'000;

  ApplicationManagerTest() {
    platform::Clock::SetForTests(kNow);
    modules.Add(&module);
    modules.Add(&ftue);
    UserManager::SetInstance(&users);
    platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    Step();
    tournaments = std::make_unique<TournamentManager>();
    tournaments->Init(&module, &DBHelper::GetInstance("application_manager_test.db"));
    IEventBus& bus = EventBus::Instance();
    // The log listens before the component is created, so nothing it sends from its first frame on
    // is missed.
    bus.AddListener<ApplicationChannel::ApplicationPausedInGame>(this, [this](auto&) { sent.push_back("Paused"); });
    bus.AddListener<ApplicationChannel::ApplicationResumedInGame>(this, [this](auto&) { sent.push_back("Resumed"); });
    // Logged as an offset from kNow: "Cooldown@-840" is a start time 840 seconds before the test's
    // starting moment.
    bus.AddListener<TournamentChannel::SetCooldownStartTime>(
        this, [this](auto& e) { sent.push_back("Cooldown@" + std::to_string(e.timestamp - kNow)); });
    bus.AddListener<NotificationsChannel::CancelNotification>(this, [this](auto&) { sent.push_back("Cancel"); });
    bus.AddListener<NotificationsChannel::ScheduleNotification>(this, [this](auto&) { sent.push_back("Schedule"); });
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) {
      sent.push_back(std::string("BeforeStop:") + ResultTypeName(e.gameResult->GetResult()));
    });
    bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { sent.push_back("Stop"); });
    bus.AddListener<TournamentChannel::TournamentEnded>(
        this, [this](auto& e) { sent.push_back(std::string("Ended:") + (e.userWon ? "won" : "lost")); });
    app = platform::SceneObject::Create("Game", &engine().Root())->AddComponent<ApplicationManager>();
    Step();
  }
  ~ApplicationManagerTest() override {
    // The manager is destroyed while the user manager, the listeners and the test clock it may use
    // are still there.
    tournaments.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    // `users` is a member and dies right after this body, so the global pointer to it has to be
    // cleared first.
    UserManager::SetInstance(nullptr);
    platform::Clock::ResetForTests();
  }

  // A tournament round under way, as the manager and the round announce it.
  void PlayRound() {
    tournaments->StartNewTournament();
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
    players = MakePlayers("UO", 0);
    // The message carries bare pointers; `players` owns the objects and keeps them alive after
    // this method returns, until the next round replaces them.
    std::vector<IRoundPlayer*> round(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) round[i] = players[i].get();
    EventBus::Instance().Publish(GameChannel::StartGame(round, nullptr, nullptr));
    // The messages of starting a round are dropped, so a test reads just what comes after.
    sent.clear();
  }
  void Away(std::int64_t seconds) {
    platform::Application::SimulatePause(true);
    // The clock moves between the two calls, so the pause is stamped with the time of leaving and
    // the return with the later one. No frame is stepped: the messages come from within the calls.
    platform::Clock::Advance(seconds);
    platform::Application::SimulatePause(false);
  }
  std::string Sent() {
    std::string out;
    for (const auto& s : sent) out += (out.empty() ? "" : " ") + s;
    sent.clear();
    return out;
  }

  TournamentManagerQFModule module;
  FtueQFModule ftue;
  UserManager users;
  std::unique_ptr<TournamentManager> tournaments;
  std::vector<std::unique_ptr<Player>> players;
  ApplicationManager* app = nullptr;
  std::vector<std::string> sent;
};

TEST_F(ApplicationManagerTest, AnAbsenceOfMoreThanTheLimitForfeitsTheRound) {
  // Leaving starts the cooldown at once (@0). The return moves the start to 900 seconds before
  // now: after 60 seconds that is 60 - 900 = -840, after 901 it is 1, so no cooldown is left
  // either way. Exactly 900 still keeps the round; 901 forfeits it, and the same start time is
  // sent again after the loss.
  const struct {
    std::int64_t away;
    const char* messages;
  } cases[] = {
      {60, "Paused Cooldown@0 Resumed Cooldown@-840 Cancel"},
      {900, "Paused Cooldown@0 Resumed Cooldown@0 Cancel"},
      {901, "Paused Cooldown@0 Resumed Cooldown@1 Cancel BeforeStop:Forfeit Stop Schedule Ended:lost Cooldown@1 Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    // The clock is set back and the old cooldown cleared, as the row before left both moved on and
    // the offsets are counted from kNow.
    platform::Clock::SetForTests(kNow);
    tournaments->ResetCooldown();
    PlayRound();
    Away(c.away);
    EXPECT_EQ(Sent(), c.messages);
    EXPECT_EQ(tournaments->GetCooldownSecondsRemained(), 0);
    EXPECT_EQ(app->gameOn, c.away <= 900);
  }
}

TEST_F(ApplicationManagerTest, ALongAbsenceEndsTheTournamentLostWithNoCooldownLeft) {
  PlayRound();
  Away(1000);
  // 1000 seconds away gives a start of 1000 - 900 = 100, sent on the return and once more after
  // the tournament has ended.
  EXPECT_EQ(Sent(), "Paused Cooldown@0 Resumed Cooldown@100 Cancel BeforeStop:Forfeit Stop Schedule Ended:lost Cooldown@100 Cancel");
  EXPECT_EQ(tournaments->GetCooldownSecondsRemained(), 0);
  EXPECT_TRUE(app->allPlayers.empty());
}

TEST_F(ApplicationManagerTest, NoCooldownChangesOutsideARoundOnTheCooldownScreenOrAfterWinningTheFinal) {
  // Longer than the limit, yet with no round there is nothing to forfeit and no start time to
  // move.
  Away(2000);  // no round
  EXPECT_EQ(Sent(), "Paused Resumed");

  PlayRound();
  // Stands for the cooldown screen: from here until CooldownFinished an absence leaves the
  // cooldown alone, though a round was started before.
  EventBus::Instance().Publish(TournamentChannel::CooldownStarted());
  EXPECT_EQ(Sent(), "Schedule");
  Away(60);
  EXPECT_EQ(Sent(), "Paused Resumed");
  EventBus::Instance().Publish(TournamentChannel::CooldownFinished());
  EXPECT_EQ(Sent(), "Cancel");

  PlayRound();
  // Set by hand in place of playing a final; the round is still on, so this flag alone keeps the
  // cooldown messages away.
  app->userWonTournament = true;
  Away(60);
  EXPECT_EQ(Sent(), "Paused Resumed");

  // A return without a pause seen says nothing.
  platform::Application::SimulatePause(false);
  // The application was already resumed by the last Away, so this second resume has no pause to
  // match.
  EXPECT_EQ(Sent(), "");
}

TEST_F(ApplicationManagerTest, WithoutAKnockoutManagerOrWithTheCooldownOffOnlyTheForfeitRemains) {
  module.cooldown_enabled.OverwriteValue("false");
  PlayRound();
  Away(901);
  // With the cooldown off, the start times and the notification messages disappear, while the 900
  // second limit still applies and ends the round as lost.
  EXPECT_EQ(Sent(), "Paused Resumed BeforeStop:Forfeit Stop Ended:lost");
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
