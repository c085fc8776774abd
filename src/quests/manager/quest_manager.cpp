/*
 * Brings the quest manager up, fetches quests and keeps the list in memory in step with device
 * storage. The constructor subscribes to the bus; four provider events each store a pointer and
 * call TryGetReady, which goes on only when all four are there. A fetch reply goes through
 * MergeServerAndLocalData, which takes the server's records but the device's statuses where it has
 * them, saves the result and hands over to AcceptAfterMerge. Fetch, reset and accept requests
 * share isRequestRunning, so a reply must clear it before it starts another. Guard drops replies
 * meant for a destroyed manager or an earlier identity.
 */
#include "quests/manager/quest_manager.h"

#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/i_play_stats.h"
#include "board/cards/shuffler.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/bus/tracking_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/manager/quest_storage.h"
#include "quests/quest_channel.h"
#include "round/game_channel.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

// Status of an accepted quest from what the server says of it.
QuestStatus DerivedQuestStatus(const QuestModel& q) {
  // Finished is tested first, since a finished quest can have progress as well: progress 5 gives
  // Finished when finished is set and Open when it is not, and progress 0 gives Accepted.
  if (q.finished) return QuestStatus::Finished;
  if (q.progress >= 1) return QuestStatus::Open;
  return QuestStatus::Accepted;
}

}  // namespace

QuestManager::QuestManager(QuestQFModule* questModule) : module(questModule) {
  // Each key is two or three parts joined by "|". One key can begin another, as "Game|Win 4k" does
  // "Game|Win 4k|Round 3", so a lookup has to compare whole keys to tell them apart.
  eventToLocalQuestEvent = {
      {"Magic|Magic", QuestEvent::magic_used},
      {"Game|Win 4k", QuestEvent::win_4k},
      {"Game|Win 4k|Round 3", QuestEvent::win_4k_round_3},
      {"Quest|Condition|Foundation cards", QuestEvent::cards_sent_to_foundation},
      {"Quest|Condition|Win magic round", QuestEvent::use_magic_win_round},
      {"Quest|Condition|First undo in round", QuestEvent::first_undo_in_round},
      {"Quest|Condition|Round won", QuestEvent::round_won},
      {"Quest|Condition|Tournament won", QuestEvent::tournament_won},
      {"Quest|Condition|Bonus cards sent", QuestEvent::bonus_cards_sent},
  };
  // Without a module nothing is subscribed, so no provider arrives through the bus and TryGetReady
  // is not reached. The listeners below can therefore use module without a null check.
  if (module == nullptr) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IQuestProvider>>(
      this, [this](StickyChannel::ProviderRequestAsync<IQuestProvider>& e) {
        questApi = e.Instance();
        TryGetReady();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxl = e.Instance();
        TryGetReady();
      });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate&) {
    // An empty list after start-up means that no fetch has succeeded yet or that the last request
    // failed, so a document update serves as a retry. StartGame below does the same.
    if (initComplete && questList.empty()) GetQuestsFromServer(false, false);
  });
  bus.AddListener<DxlEventChannel::NewIdentity>(this,
                                                [this](DxlEventChannel::NewIdentity& e) { OnNewIdentity(e.dxlManager); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        tournamentManager = e.Instance();
        TryGetReady();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
      this, [this](StickyChannel::ProviderRequestAsync<IPlayStats>& e) {
        statsManager = e.Instance();
        TryGetReady();
      });
  bus.AddListener<QuestChannel::RemoveNotClaimedQuest>(
      this, [this](QuestChannel::RemoveNotClaimedQuest& e) { RemoveNotClaimedQuest(e.quest); });
  bus.AddListener<QuestChannel::SendQuestProgressToServer>(this, [this](QuestChannel::SendQuestProgressToServer&) {
    if (!GetOpenQuests().empty()) UpdateQuestsOnServer();
  });
  bus.AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) {
    OnLogEvent(e.category, e.action, e.label, static_cast<double>(e.value));
  });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](ApplicationChannel::ApplicationResumed& e) {
    // The limit itself does not count: with a setting of 300, a pause of 300 seconds fetches
    // nothing and one of 301 does.
    if (e.secondsPaused() > module->seconds_in_background_to_update.AsInt()) GetQuestsFromServer(false, false);
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    if (initComplete && questList.empty()) GetQuestsFromServer(false, false);
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { AcceptQuestsAtFreshInstall(); });
}

QuestManager::~QuestManager() {
  // Ended before anything else, so that a provider reply arriving from here on is dropped by Guard
  // instead of touching a dying object.
  liveness_.End();
  if (module == nullptr) return;
  EventBus::Instance().RemoveAllListeners(this);
  // The sticky event carries this pointer and was published only if initComplete was set; left in
  // place, it would go on offering a destroyed manager to later listeners.
  if (initComplete) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QuestManager>>();
}

int QuestManager::MaxActiveQuests() const { return module != nullptr ? module->max_active_quests.AsInt() : 3; }
int QuestManager::ResetHour() const { return module != nullptr ? module->quests_reset_hour.AsInt() : 19; }

std::function<void()> QuestManager::Guard(std::function<void()> fn) {
  platform::LivenessWatch alive = liveness_.Watch();
  // Copied when the request is made, so the wrapper can later tell whether OnNewIdentity has
  // raised identity_ in between.
  const int identity = identity_;
  return [this, alive, identity, fn = std::move(fn)] {
    // The liveness test has to come first: identity_ is a member and must not be read once the
    // manager is gone.
    if (!platform::IsAlive(alive) || identity != identity_) return;
    fn();
  };
}

void QuestManager::TryGetReady() {
  if (initComplete || dxl == nullptr || questApi == nullptr || statsManager == nullptr || tournamentManager == nullptr) {
    return;
  }
  // Set before the fetch and the announcement, so a provider event that arrives again, even from
  // within these calls, cannot start the manager twice.
  initComplete = true;
  if (module->request_at_init.AsBool()) GetQuestsFromServer(false, false);
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QuestManager>>(this));
}

std::vector<QuestModel> QuestManager::GetAcceptedQuests() const {
  std::vector<QuestModel> quests;
  for (const QuestModel& q : questList) {
    if (q.IsAccepted() && !q.finished && q.status == QuestStatus::Accepted) quests.push_back(q);
  }
  return quests;
}

void QuestManager::GetQuestsFromServer(bool printQuests, bool ignoreDXLCondition) {
  if (questApi == nullptr) return;
  // The fetch needs a cloud document with a dxlID unless the caller waives that; dxl may then be
  // null when it is passed on to the provider.
  if (!ignoreDXLCondition &&
      (dxl == nullptr || !dxl->HasData() || dxl->currentDocument == nullptr || dxl->currentDocument->dxlID.empty())) {
    Logger::Info("GetQuestsFromServer - no dxl data");
    return;
  }
  if (isRequestRunning) {
    Logger::Info("GetQuestsFromServer - another request is running");
    return;
  }
  Logger::Info("GetQuestsFromServer - do request");
  // Raised before the call, so that a provider answering at once finds it set and its reply can
  // clear it.
  isRequestRunning = true;
  questApi->GetQuestsFromServer(
      dxl, module,
      Guard(std::function<void(std::vector<QuestModel>)>([this](std::vector<QuestModel> quests) {
        // Cleared before the merge, because the merge may accept a quest, and
        // AcceptLocalQuestOnServer refuses to run while the flag is set.
        isRequestRunning = false;
        MergeServerAndLocalData(quests);
      })),
      Guard([this] { AfterRequestFailed(); }), printQuests);
}

void QuestManager::MergeServerAndLocalData(const std::vector<QuestModel>& serverQuestList) {
  // An empty reply changes nothing: the list, the stored copy and both timestamps stay as they
  // were.
  if (serverQuestList.empty()) {
    Logger::Warn("MergeServerAndLocalData - QuestManager FAILED: no quests!");
    return;
  }
  Logger::Info("MergeServerAndLocalData - QuestManager");
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  if (stored.empty()) {
    Logger::Info("NO LOCAL QUESTS ON DISK!");
  } else {
    for (const QuestModel& q : stored) Logger::Info("Local Quest: " + q.ToString());
    // The stored quests carry the server time of their last update, which becomes the start of the
    // span in which resets are counted. With nothing stored, the field keeps its present value.
    lastStartTimeStamp = stored.front().serverTime;
  }
  newStartTimeStamp = serverQuestList.front().serverTime;
  Logger::Info("Quest lastStartTimeStamp: " + std::to_string(lastStartTimeStamp) +
               " newStartTimeStamp: " + std::to_string(newStartTimeStamp));

  // The server's list is the base, so a quest found only in storage drops out and one found only
  // on the server keeps the status it came with. The stored copy supplies nothing but the status.
  std::vector<QuestModel> merged = serverQuestList;
  if (!stored.empty()) {
    for (QuestModel& fetched : merged) {
      for (QuestModel& local : stored) {
        if (local.id != fetched.id) continue;
        // Repairs a stored status that disagrees with its acceptance time. Time 0 forces
        // Available; a non-zero time with status Available is worked out again, so progress 2 on
        // an unfinished quest gives Open.
        if (local.acceptedAtTimestamp == 0) {
          local.status = QuestStatus::Available;
        } else if (local.status == QuestStatus::Available) {
          local.status = DerivedQuestStatus(local);
        }
        fetched.status = local.status;
      }
    }
  } else {
    for (QuestModel& fetched : merged) {
      if (fetched.IsAccepted()) fetched.status = DerivedQuestStatus(fetched);
    }
  }
  // Memory and storage must both hold the merged list before AcceptAfterMerge: the draw reads
  // questList, and the accept reply looks its quest up in storage.
  questList = std::move(merged);
  QuestStorage::SaveQuestsOnStorage(questList, QuestStorage::kQuestsKey);
  AcceptAfterMerge();
  PublishQuestsUpdated();
}

// Only memory is cleared. The stored copy stays, so the next successful fetch still finds the
// earlier statuses and server time there, and the empty list lets the retry listeners act.
void QuestManager::AfterRequestFailed() {
  questList.clear();
  isRequestRunning = false;
  isUpdateRequestRunning = false;
  lastStartTimeStamp = 0;
  newStartTimeStamp = 0;
}

void QuestManager::OnNewIdentity(DXLManager* manager) {
  if (QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).empty()) return;
  // Replies still on their way belong to the old identity: they are dropped.
  ++identity_;
  // The dropped replies can no longer clear these flags, so they are cleared here; otherwise the
  // fetch below would be turned away as a second request.
  isRequestRunning = false;
  isUpdateRequestRunning = false;
  lastStartTimeStamp = 0;
  newStartTimeStamp = 0;
  if (manager != nullptr) dxl = manager;
  questList.clear();
  // Storage is emptied before the fetch, or the merge would give the new identity the old one's
  // statuses.
  QuestStorage::SaveQuestsOnStorage(questList, QuestStorage::kQuestsKey);
  GetQuestsFromServer(false, false);
}

void QuestManager::ResetQuestOnServer(const std::string& questId) {
  if (questApi == nullptr) return;
  if (isRequestRunning) {
    Logger::Warn("ResetQuestOnServer: Another request already running!");
    return;
  }
  Logger::Info("ResetQuestOnServer");
  isRequestRunning = true;
  questApi->ResetQuestOnServer(
      dxl, module, questId,
      Guard(std::function<void(std::string, int)>([this](std::string id, int serverTime) {
        // The flag falls first, since UpdateAllQuestsServerTime below may start a fetch.
        isRequestRunning = false;
        std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
        for (QuestModel& q : stored) {
          if (q.id != id) continue;
          q.finishedAtTimestamp = 0;
          q.claimed = false;
          q.status = QuestStatus::Available;
          q.finished = false;
          q.acceptedAtTimestamp = 0;
          q.progress = 0;
          Logger::Info("UpdateLocalQuestAfterReset: " + q.ToString());
          StoreAsCurrent(std::move(stored));
          PublishQuestsUpdated();
          // The loop has to end here, because stored was moved away two statements earlier.
          break;
        }
        // Runs even if the id was not found in storage, and only after the reset record is saved,
        // because it reads the list from storage again.
        UpdateAllQuestsServerTime(serverTime);
      })),
      Guard([this] { AfterRequestFailed(); }));
}

void QuestManager::UpdateQuestsToUseLocalTime() {
  const int now = static_cast<int>(DateTimeUtil::GetUnixTimestamp());
  for (QuestModel& q : questList) q.serverTime = now;
  // With both ends of the span set to the device's clock, later reset counts start from this
  // moment.
  lastStartTimeStamp = now;
  newStartTimeStamp = now;
  QuestStorage::SaveQuestsOnStorage(questList, QuestStorage::kQuestsKey);
  PublishQuestsUpdated();
  Logger::Info("UpdateQuestsToUseLocalTime: " + std::to_string(now));
}

// Replaces the list in memory and on disk together, so the next read from storage sees what
// questList holds.
void QuestManager::StoreAsCurrent(std::vector<QuestModel> stored) {
  questList = std::move(stored);
  QuestStorage::SaveQuestsOnStorage(questList, QuestStorage::kQuestsKey);
}

void QuestManager::PublishQuestsUpdated() { EventBus::Instance().Publish(QuestChannel::QuestsUpdated(questList)); }

}  // namespace Quenfold
