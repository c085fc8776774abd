/*
 * Registers named debug actions that change, fake or reset leaderboard state. In a development
 * build Start subscribes to the providers and keeps the raw pointers they deliver, and the first
 * OrlunLeaderboardManager to arrive triggers the registration. The actions read these pointers
 * when they run, not when they are added, so those that need a manager test for null and otherwise
 * do nothing. Without the build macro the body of Start is empty.
 */
#include "orlun/leaderboard/debug_orlun_leaderboard.h"

#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_mockup_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/system/application.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;
using Add = DebugChannel::AddDebugFunction;

void DebugOrlunLeaderboard::Start() {
#ifdef QF_DEVELOPMENT_BUILD
  // A second gate at run time, behind the macro at compile time. Returning here also leaves out
  // the base class's Start.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        auto* orlun = dynamic_cast<OrlunLeaderboardManager*>(e.Instance());
        // A null or another kind of leaderboard is ignored, and the manager held before stays.
        if (orlun == nullptr) return;
        ldbManager = orlun;
        AddServerDebug();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // Here the cast result is stored as it is, so a null or another kind of tournament manager
        // clears the pointer.
        tournamentManager = dynamic_cast<OrlunTournamentManager*>(e.Instance());
      });
#endif
}

void DebugOrlunLeaderboard::SetScore(long long points) {
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return;
  const Types type = ldbTypesManager->GetCurrentLeaderboardType();
  // The points go to the manager and, where there is one, to the storage before the ranks are
  // fetched, so both hold the new score when the request starts.
  ldbManager->SetPointsAbsolute(type, points);
  if (storage != nullptr) storage->SetScoreCurrentMemory(points);
  ldbManager->FetchRankDataFromServer(type);
}

void DebugOrlunLeaderboard::AddScore(long long points) {
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return;
  const Types type = ldbTypesManager->GetCurrentLeaderboardType();
  ldbManager->AddOrDeductPointsToIncrement(type, points);
  // The manager takes the difference, but the storage takes a total, so the sum is formed here:
  // 300 held and 1000 added gives 1300.
  if (storage != nullptr) storage->SetScoreCurrentMemory(storage->ScoreCurrentMemory() + points);
  ldbManager->FetchRankDataFromServer(type);
}

void DebugOrlunLeaderboard::AddServerDebug() {
  // Each fitting provider event calls this, and the flag keeps the actions from being added twice.
  // A later manager needs no new registration, as the actions read the member.
  if (added_) return;
  added_ = true;
  IEventBus& bus = EventBus::Instance();
  // Borrows the local bus reference, which is fine while it is used within this function. The
  // actions outlive the call, so they capture this or plain values and fetch the bus again.
  auto add = [&bus](const char* name, std::function<void()> fn) { bus.Publish(Add(name, std::move(fn))); };
  add("Leaderboard/LDB send score to server",
      [] { EventBus::Instance().Publish(LeaderboardChannel::LeaderboardUpdateWithCurrentScore()); });
  add("Leaderboard/LDB purge", [this] {
    if (ldbManager == nullptr || ldbTypesManager == nullptr) return;
    ldbManager->SetPointsAbsolute(ldbTypesManager->GetCurrentLeaderboardType(), 0);
    ldbManager->DeleteUserData();
    // The send runs later than the delete, and the pointer is tested again because it may have
    // been cleared in between.
    DelayedCall(0.5f, [this] {
      if (ldbManager != nullptr) ldbManager->SendUserDataToServer(false);
    });
  });
  add("Leaderboard/LDB set score 1100", [this] { SetScore(1100); });
  add("Leaderboard/LDB score +1000", [this] { AddScore(1000); });
  add("Leaderboard/LDB score +10000", [this] { AddScore(10000); });
  add("Leaderboard/LDB set score 50000", [this] { SetScore(50000); });
  add("Leaderboard/LDB set score 100001", [this] { SetScore(100001); });
  for (int users : {9, 3, 1}) {
    const std::string name = users == 1 ? "Leaderboard/LDB fake 1 user" : "Leaderboard/LDB fake " + std::to_string(users) + " users";
    // Publishes directly because the name is a built string, while the helper takes a plain
    // character pointer. The count is captured by value, so each action keeps its own 9, 3 or 1.
    bus.Publish(Add(name, [this, users] {
      if (ldbManager != nullptr) ldbManager->MakeFakeUsersForOrlunLdb(users);
    }));
  }
  add("Leaderboard/LDB fake PRO", [this] {
    if (ldbManager != nullptr) ldbManager->CreateFakeUnbeatablePlayer();
  });
  add("Leaderboard/LDB refresh", [this] {
    if (ldbManager != nullptr && ldbTypesManager != nullptr) {
      ldbManager->FetchRankDataFromServer(ldbTypesManager->GetCurrentLeaderboardType());
    }
  });
  add("Leaderboard/LDB Hall Of Fame", [this] {
    if (ldbManager == nullptr) return;
    // The figures are set before the move, so that it works on known data. The event below repeats
    // 1000, 1 and 5, keeping what listeners hear in line with them.
    ldbManager->SetLastLeaderboardData(Types::ORLUN_DAILY, 1, 5, 1000, 1);
    ldbManager->MoveToHallOfFame();
    QFPlayerPrefs::SetPref(OrlunLeaderboardManager::kMoveToNewLeaderboardPPKey, true);
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(true, 1000, 1, 5));
  });
  add("Leaderboard/LDB Mock reset", [] { Leaderboard::Testing::LeaderboardMockupServerData::beforeReset = false; });
  add("Leaderboard/Fake HOF top 3 Reset", [this] {
    if (tournamentManager == nullptr) return;
    tournamentManager->ResetForHOF();
    // The model restarts after the manager's own reset, and is skipped when there is no Orlun
    // model.
    if (OrlunTournamentModel* round = tournamentManager->modelAsOrlun()) round->RestartForHOF();
  });
  add("Leaderboard/Trigger Reset Event",
      [] { EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(false, 100, 10, 0)); });
  add("Leaderboard/Trigger Reset Event No rank and multiplier", [] {
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(false, 100, 0, 1, 1, "multiplier"));
  });
  add("Leaderboard/Add Fake Data PlayerPrefs", [] {
    Logger::Info("Adding 20 entries in QFPlayerPrefs...");
    for (int i = 0; i < 20; ++i) {
      // For i = 7 the key is the prefix followed by "7_ORLUN_DAILY_7" and the value is the text
      // "7". The keys are the same on every run, so repeating the action adds no further ones.
      QFPlayerPrefs::SetPref(std::string(LeaderboardBase::kWinsKeyPrefix) + std::to_string(i) + "_ORLUN_DAILY_" +
                                 std::to_string(i),
                             std::to_string(i));
    }
  });
}

}  // namespace Quenfold
