/*
 * Fills the debug menu with commands that read or change quest state, print it to the log, or feed
 * counted events to the quest manager. DebugQuestsPlacer waits for the manager's sticky
 * announcement and only then creates the object carrying DebugQuests. DebugQuests listens for the
 * same announcement, takes the manager from it and registers its commands in one go. Both
 * components do nothing outside debug builds. The order matters, because DebugQuests checks for
 * the manager once, straight after adding its listener.
 */
#include "quests/debug/debug_quests.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/manager/quest_storage.h"

namespace Quenfold {

namespace {

constexpr int kSecondsADay = 24 * 60 * 60;

// An empty list logs the given message, so a command with nothing to show still leaves a line in
// the log.
void PrintQuestList(const std::vector<QuestModel>& quests, const std::string& prefix, const std::string& none) {
  if (quests.empty()) {
    Logger::Info(none);
    return;
  }
  for (const QuestModel& q : quests) Logger::Info(prefix + q.ToString());
}

}  // namespace

// Worked example: 100000 with reset hour 19 is 13600 s into its day, so dayStart is 86400, next is
// 154800 and the result is 54800.
int DebugQuests::SecondsUntilNextReset(int fromTimestamp, int resetHour) {
  // The second modulo keeps the offset between 0 and 86399 even for a negative timestamp, where
  // the C++ remainder would be negative.
  const int dayStart = fromTimestamp - ((fromTimestamp % kSecondsADay) + kSecondsADay) % kSecondsADay;
  int next = dayStart + resetHour * 3600;
  // A timestamp exactly on the reset counts as past it, so the answer is then a full day of 86400
  // and never 0.
  if (next <= fromTimestamp) next += kSecondsADay;
  return next - fromTimestamp;
}

void DebugQuests::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  // The sticky event must arrive during this call for the check below to find a manager.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& e) { questsManager = e.Instance(); });
  if (questsManager != nullptr) {
    AddCommands();
  } else {
    // Too early: this run has no quest commands.
    SetEnabled(false);
  }
}

// The stored actions capture the manager pointer or nothing, not this component. The helper add
// does capture it, but runs only while the commands are being registered.
void DebugQuests::AddCommands() {
  QuestManager* manager = questsManager;
  auto add = [this](const char* path, std::function<void()> action) {
    eventBus->Publish(DebugChannel::AddDebugFunction(path, std::move(action)));
  };
  // Builds an action with its event and amount fixed at registration; nothing is counted until the
  // command is chosen.
  auto count = [manager](QuestEvent event, int number) {
    return [manager, event, number] { manager->UpdateProgressForQuest(event, number, true); };
  };
  // The flag travels as text in a custom data event on the global bus, so this command needs no
  // manager.
  add("Quests/Set DxlStartingQuests TRUE", [] {
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(QuestManager::kDidAcceptStartingQuestsKey, std::string("True"), true));
  });
  add("Quests/Set DxlStartingQuests FALSE", [] {
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(QuestManager::kDidAcceptStartingQuestsKey, std::string("False"), true));
  });
  add("Quests/Time/Use LOCAL Time", [manager] {
    Logger::Info("QuestsV2 use LOCAL time! getting quests again... ");
    // The flag is set before the manager is told to update, so that the update already sees the
    // local time setting.
    QuestStorage::SetUseLocalTimestamp(true);
    manager->UpdateQuestsToUseLocalTime();
  });
  add("Quests/Time/Use SERVER Time", [] {
    Logger::Info("QuestsV2 use SERVER time! getting quests again... ");
    QuestStorage::SetUseLocalTimestamp(false);
  });
  add("Quests/Time/Print Time until next reset", [manager] {
    // A value below 1 means no start time is known yet, so there is nothing to count from.
    if (manager->newStartTimeStamp < 1) {
      Logger::Info("NO quests date information available!");
      return;
    }
    // Without a module the reset hour falls back to 19.
    const int resetHour = manager->module != nullptr ? manager->module->quests_reset_hour.AsInt() : 19;
    const int left = SecondsUntilNextReset(manager->newStartTimeStamp, resetHour);
    // Hours are not wrapped at 24: 54800 prints as 15:13:20, and a full day prints as 24:00:00.
    Logger::Info(fmt::format("Time until next reset: {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60));
  });
  add("Quests/Print ACCEPTED Quests",
      [manager] { PrintQuestList(manager->GetAcceptedQuests(), "AcceptedQuest: ", "NO accepted quests!"); });
  add("Quests/Print OPEN Quests", [manager] { PrintQuestList(manager->GetOpenQuests(), "OpenQuest: ", "NO open quests!"); });
  // Reads the list saved on the device, not the manager's, so the two can be printed and compared.
  add("Quests/Print LOCAL Quests", [] {
    PrintQuestList(QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey), "LocalQuest: ", "NO quests saved on device!");
  });
  add("Quests/Print NOT CLAIMED Quests", [] {
    PrintQuestList(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey), "NotClaimedQuest: ",
                   "NO not claimed quests saved on device!");
  });
  add("Quests/Print ALL Quests", [manager] { PrintQuestList(manager->GetAllQuests(), "Quest: ", "NO quests in manager!"); });
  add("Quests/Print FINISHED Quests", [manager] {
    // Tells an empty manager apart from one whose quests are just not finished; the second case is
    // reported by PrintQuestList.
    if (manager->GetAllQuests().empty()) {
      Logger::Info("NO quests in manager!");
      return;
    }
    std::vector<QuestModel> finished;
    for (const QuestModel& q : manager->GetAllQuests()) {
      // Needs both the flag and a real finish time, so a quest flagged finished with time 0 is
      // left out.
      if (q.finished && q.finishedAtTimestamp > 0) finished.push_back(q);
    }
    PrintQuestList(finished, "FinishedQuest: ", "NO finished quests!");
  });
  add("Quests/Claim Rwards", [manager] { manager->ClaimRewardsForFinishedQuests(true); });
  add("Quests/Finish First Quest", [manager] {
    if (manager->GetAllQuests().empty()) {
      Logger::Info("NO quests in manager!");
      return;
    }
    // This is a local list, so the id passed to FinishQuest stays valid even if that call changes
    // the manager's own quests.
    const std::vector<QuestModel> open = manager->GetOpenQuests();
    if (open.empty()) {
      Logger::Info("NO accepted quests to finish!");
      return;
    }
    manager->FinishQuest(open.front().id);
  });
  add("Quests/Print Quest Events", [manager] {
    if (manager->GetQuestEvents().empty()) {
      Logger::Info("NO quest events!");
      return;
    }
    for (const auto& [event, number] : manager->GetQuestEvents()) {
      Logger::Info(std::string("QuestEvent: ") + ToString(event) + " + " + std::to_string(number));
    }
  });
  add("Quests/SHOW Other Quests", [manager] { manager->ShowQuestBatch(); });
  add("Quests/Events/Win_4k +1", count(QuestEvent::win_4k, 1));
  add("Quests/Events/Tournament_won +1", count(QuestEvent::tournament_won, 1));
  // Amounts to test goals with: two steps of 50 meet a goal of 100 exactly, one step of 99 stops
  // one short, and 99 plus 50 overshoots it.
  add("Quests/Events/Cards_sent_to_foundation +50", count(QuestEvent::cards_sent_to_foundation, 50));
  add("Quests/Events/Cards_sent_to_foundation +99", count(QuestEvent::cards_sent_to_foundation, 99));
  add("Quests/Events/Round_won +1", count(QuestEvent::round_won, 1));
  add("Quests/Events/Win_4k_round_3 +1", count(QuestEvent::win_4k_round_3, 1));
  add("Quests/Events/Use_magic_win_round +1", count(QuestEvent::use_magic_win_round, 1));
  add("Quests/Events/First_undo_in_round +1", count(QuestEvent::first_undo_in_round, 1));
  add("Quests/Events/Magic_used +1", count(QuestEvent::magic_used, 1));
  add("Quests/Events/Bonus_cards_sent +50", count(QuestEvent::bonus_cards_sent, 50));
  // One short of a goal of 50, such as that of the built-in quest_16, while the step of 50 above
  // meets it in one go.
  add("Quests/Events/Bonus_cards_sent +49", count(QuestEvent::bonus_cards_sent, 49));
  add("Quests/Events/* UpdateQuestsOnServer", [manager] { manager->UpdateQuestsOnServer(); });
}

}  // namespace Quenfold

namespace Quenfold {

void DebugQuestsPlacer::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& e) {
        // An announcement without an instance is ignored and the listener stays, so a later one
        // can still create the commands.
        if (e.Instance() == nullptr) return;
        // Removed before the object is created, so a repeated announcement cannot add a second set
        // of commands.
        eventBus->RemoveAllListeners<StickyChannel::ProviderRequestAsync<QuestManager>>(static_cast<ListenerOwner*>(this));
        platform::SceneObject::Create("DebugQuests")->AddComponent<DebugQuests>();
      });
}

}  // namespace Quenfold
