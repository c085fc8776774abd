/*
 * Keeps one working list of quests, mirrored to device storage, while talking to a provider that
 * answers through callbacks. The raw pointers are borrowed: all but module are filled in from the
 * bus, and the destructor deletes none of them. Fetch, accept and reset requests share one running
 * flag, and a request made while it is set is refused, not queued. Two timestamps mark the span in
 * which daily resets are counted, and that count decides how many quests may be handed out.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "platform/base/liveness.h"
#include "quests/iquest_provider.h"
#include "quests/quest_model.h"

namespace Quenfold {

class BaseTournamentManager;
class DXLManager;
class IPlayStats;
class QuestQFModule;
// The incomplete type is enough for the shared_ptr member; code that creates a Shuffler needs its
// full header.
template <class T>
class Shuffler;

// The player's quests: fetched from the provider and merged with the device's copy, given out at
// the first round and at each daily reset, advanced by counted events and claimed. Announced with
// StickyChannel::ProviderRequestAsync<QuestManager> once it has its provider, the cloud document,
// the tournament manager and the statistics. A manager made without a module only answers.
class QuestManager : public QFModel {
 public:
  // Key in the cloud document's custom data. It is published as the string "True" and read back as
  // either a boolean or a string.
  static constexpr const char* kDidAcceptStartingQuestsKey = "did_accept_starting_quests";
  // Key in the same custom data for the server time of the latest acceptance, published as a
  // decimal string.
  static constexpr const char* kLastAcceptedQuestTimeStampKey = "last_accepted_quest_timestamp";

  explicit QuestManager(QuestQFModule* questModule = nullptr);
  ~QuestManager() override;

  // Fetch and merge.
  void GetQuestsFromServer(bool printQuests = false, bool ignoreDXLCondition = false);
  // Puts the device's clock in place of the server time in every quest and in both timestamps,
  // then saves and announces the list.
  void UpdateQuestsToUseLocalTime();
  // Refers to the live list, which replies replace as a whole, so references to its elements must
  // not be kept across requests.
  const std::vector<QuestModel>& GetAllQuests() const { return questList; }
  bool HasQuests() const { return !questList.empty(); }
  std::vector<QuestModel> GetAcceptedQuests() const;
  void ResetQuestOnServer(const std::string& questId);

  // Acceptance and server time.
  void AcceptQuests(int numberOfResetIntervals);
  // Ignores times below 1. If a reset has passed since lastStartTimeStamp it fetches again instead
  // of storing the new time.
  void UpdateAllQuestsServerTime(int serverTime);

  // Progress, claim and payout.
  void UpdateProgressForQuest(QuestEvent questEvent, int numberOfEvents, bool fromDebug);
  void UpdateQuestsOnServer();
  void FinishQuest(const std::string& questId);
  void ClaimRewardsForFinishedQuests(bool fromDebug);
  void PayOutRewardForQuest(const std::vector<std::string>& rewardQuestIds, int serverTime, bool fromDebug);
  void UpdateAcceptedQuestsAsOpen(const std::vector<QuestModel>& uiQuests);
  std::vector<QuestModel> GetQuestsToShow();
  bool HasAnythingToShow() const;
  int GetNumberOfNotifications() const;
  // Whether quests were accepted, progressed or finished since last asked; asking clears it.
  virtual bool DidQuestsChanged();
  bool IsUpdateRequestRunning() const { return isUpdateRequestRunning; }
  std::vector<QuestModel> GetOpenQuests() const;
  std::vector<QuestModel> GetFinishedQuests() const;
  const QuestEventCounts& GetQuestEvents() const { return questEvents; }
  void ShowQuestBatch();
  bool IsReady() const { return initComplete; }

  QuestEventCounts questEvents;
  // Emptied when a request fails, although the stored copy remains; an empty list therefore does
  // not mean that the player has no quests.
  std::vector<QuestModel> questList;
  QuestQFModule* module = nullptr;
  // This and the three pointers below stay null until their provider event arrives.
  IQuestProvider* questApi = nullptr;
  DXLManager* dxl = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  IPlayStats* statsManager = nullptr;
  // Replaced before each draw by a new one made with a fresh random number.
  std::shared_ptr<Shuffler<QuestModel>> shuffler;
  // Server time from which resets are counted; 0 means unknown, and AcceptAfterMerge then falls
  // back on the time in the cloud document.
  int lastStartTimeStamp = 0;
  // Server time of the latest fetch. AcceptQuests copies it to lastStartTimeStamp, which closes
  // the span.
  int newStartTimeStamp = 0;
  bool isRequestRunning = false;
  bool isUpdateRequestRunning = false;
  bool initComplete = false;
  bool didFinishAnyQuest = false;
  bool didMadeProgresForAnyQyest = false;
  // Raised when an acceptance confirmed by the server is written to the stored quest.
  bool didReceiveNewQuests = false;
  std::string didAcceptStartingQuestsKey = kDidAcceptStartingQuestsKey;
  std::string lastAcceptedQuestTimeStampKey = kLastAcceptedQuestTimeStampKey;
  std::optional<QuestModel> lastShownQuest;
  std::vector<std::pair<std::string, QuestEvent>> eventToLocalQuestEvent;

 private:
  void TryGetReady();
  void MergeServerAndLocalData(const std::vector<QuestModel>& serverQuestList);
  void AfterRequestFailed();
  void OnNewIdentity(DXLManager* manager);
  void OnLogEvent(const std::string& category, const std::string& action, const std::string& label, double value);
  void AcceptQuestsAtFreshInstall();
  void AcceptAfterMerge();
  // The callback runs only after a successful reply; a refused or failed request drops it.
  void AcceptLocalQuestOnServer(const std::string& questId, std::function<void()> callback);
  void AcceptQuestList(std::vector<std::string> ids);
  void UpdateLocalQuestAfterAccept(const std::string& questId, int serverTime);
  void UpdateLocalQuestsAfterServerUpdate(const std::vector<QuestModel>& records, int serverTime);
  void ClaimQuestsRewardsFromServer(bool fromDebug);
  void RemoveNotClaimedQuest(const QuestModel& quest);
  void PublishQuestsUpdated();
  void StoreAsCurrent(std::vector<QuestModel> stored);
  bool DidAcceptStartingQuests() const;
  int GetLastAcceptedQuestTimeStamp() const;
  int HeldQuests() const;
  std::vector<QuestModel> AvailableFor(std::optional<QuestDifficulty> difficulty) const;
  std::optional<std::string> GetRandomQuestIDForDifficulties(QuestDifficulty first, QuestDifficulty second);
  std::optional<std::string> GetRandomQuestID();
  std::vector<std::string> GetRandomQuests(int count, QuestDifficulty difficulty);
  int MaxActiveQuests() const;
  int ResetHour() const;
  // A provider callback that runs only while the manager lives and serves the same identity.
  std::function<void()> Guard(std::function<void()> fn);
  // Callers must wrap a lambda in std::function first, because A cannot be deduced from a bare
  // lambda.
  template <class... A>
  std::function<void(A...)> Guard(std::function<void(A...)> fn) {
    platform::LivenessWatch alive = liveness_.Watch();
    const int identity = identity_;
    return [this, alive, identity, fn = std::move(fn)](A... args) {
      if (!platform::IsAlive(alive) || identity != identity_) return;
      fn(std::move(args)...);
    };
  }

  bool viewResponded_ = false;
  // Raised by OnNewIdentity; a guarded callback compares it with the value it captured.
  int identity_ = 0;
  platform::Liveness liveness_;
};

}  // namespace Quenfold
