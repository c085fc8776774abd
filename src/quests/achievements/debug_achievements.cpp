/*
 * Adds debug commands that push made-up progress through the same event that real reports use.
 * Start listens for the providers, and the arrival of the achievement manager adds the commands.
 * Each progress command parses its text, publishes a condition change for the manager to handle
 * and then forces the matching statistic to the same value if its manager is known.
 */
#include "quests/achievements/debug_achievements.h"

#include <cctype>
#include <climits>
#include <exception>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "orlun/items/collectible_item_storage.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/stats/stats_manager_orlun.h"
#include "platform/system/application.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "quests/achievements/achievement_manager_with_dxl.h"

namespace Quenfold {

namespace {

using C = AchievementCondition;

struct DebugAchievementCommand {
  const char* path;
  C condition;
};

// Conditions that take a whole number. The yes/no condition and the commands without progress text
// are added separately in AddCommands.
constexpr DebugAchievementCommand kNumericCommands[] = {
    {"The Achievements/Reach Floor/Update Progress", C::ReachFloor},
    {"The Achievements/Score Multiplier/Update Progress", C::ScoreMultiplier},
    {"The Achievements/Highest score/Update Progress", C::HighestScore},
    {"The Achievements/Lifetime score/Update Progress", C::LifetimeScore},
    {"The Achievements/Total floors/Update Progress", C::TotalFloors},
    {"The Achievements/Magic used/Update Progress", C::MagicUsed},
    {"The Achievements/Unlocked items/Update Progress", C::UnlockedItems},
    {"The Achievements/Rank reached/Update Progress", C::RankReached},
    {"The Achievements/Undo used/Update Progress", C::UndoUsed},
    {"The Achievements/Rounds played/Update Progress", C::RoundsPlayed},
    {"The Achievements/Give up/Update Progress", C::GaveUp},
    {"The Achievements/Days played/Update Progress", C::DaysPlayed},
};

int ParseDebugWhole(const std::string& text) {
  const std::string trimmed(InvariantText::Trim(text));
  std::size_t used = 0;
  long long value = 0;
  try {
    // stoll also raises for numbers beyond long long, so those end as a format error rather than
    // an overflow.
    value = std::stoll(trimmed, &used);
  } catch (const std::exception&) {
    throw FormatException("The input string '" + text + "' was not in a correct format.");
  }
  // The whole text must be consumed: for "12abc" stoll stops after 2 of 5 characters, which is
  // refused here.
  if (used != trimmed.size()) throw FormatException("The input string '" + text + "' was not in a correct format.");
  // 3000000000 fits a long long but not an int, so it is stopped here before the cast could change
  // it.
  if (value < INT_MIN || value > INT_MAX) throw OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

// Case and surrounding blanks don't matter: " True " is yes. Other text, "1" and "yes" included,
// gives no value.
std::optional<bool> ParseDebugYesNo(const std::string& text) {
  std::string lower(InvariantText::Trim(text));
  // tolower is undefined for negative values other than EOF, and a plain char can be negative,
  // hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

}  // namespace

void DebugAchievements::Start() {
  // Outside debug builds nothing is subscribed, so no command can be added.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& e) {
        // Another implementation of AchievementManager, or a null instance, leaves the pointer
        // null; the commands are then not added and UnlockAll stops.
        achievementManager = dynamic_cast<AchievementManagerWithDXL*>(e.Instance());
        if (achievementManager != nullptr) AddCommands();
      });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<StatsManagerOrlun>>(
      this, [this](StickyChannel::ProviderRequestAsync<StatsManagerOrlun>& e) { orlunStatsManager = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>>(
      this, [this](StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>& e) {
        // Unlike the two pointers above, the item storage keeps its earlier value when the
        // instance is of another type.
        if (auto* storage = dynamic_cast<OrlunItemStorage*>(e.Instance())) itemStorage = storage;
      });
}

void DebugAchievements::AddCommands() {
  // The manager may be announced again, and the commands must not appear twice. They read the
  // member pointers when run, so they use whichever managers are current by then.
  if (commandsAdded_) return;
  commandsAdded_ = true;
  auto withParam = [this](const std::string& path, std::function<void(const std::string&)> action, const std::string& value) {
    DebugChannel::AddDebugFunctionWithParam command;
    command.name = path;
    command.functionWithParam = std::move(action);
    command.defaultParamvalue = value;
    eventBus->Publish(command);
  };
  for (const DebugAchievementCommand& command : kNumericCommands) {
    const C condition = command.condition;
    // The default "-1" makes an unedited command harmless, because UpdateProgress ignores values
    // of 0 or less.
    withParam(command.path, [this, condition](const std::string& text) { UpdateProgress(text, condition); }, "-1");
  }
  withParam("The Achievements/FB Login/Update Progress",
            [this](const std::string& text) { UpdateProgressBool(text, C::LoggedInFacebook); }, "true");
  eventBus->Publish(DebugChannel::AddDebugFunction("The Achievements/# UNLOCK ALL", [this] { StartRoutine(UnlockAll()); }));
  withParam("The Achievements/# Unlock single item/Unlock item",
            [this](const std::string& id) {
              // The command exists as soon as the achievement manager does, which may be before
              // the item storage has arrived.
              if (itemStorage == nullptr) return;
              itemStorage->UnlockItem(id);
              itemStorage->ItemViewed(id);
            },
            "item_id");
}

// Text that is not a whole number raises from the parser before anything is sent.
void DebugAchievements::UpdateProgress(const std::string& parameter, AchievementCondition condition) {
  const int value = ParseDebugWhole(parameter);
  if (value <= 0) return;
  SendValue(value, condition);
}

void DebugAchievements::UpdateProgressBool(const std::string& parameter, AchievementCondition condition) {
  // Unrecognised text sends nothing and raises nothing, in contrast to the numeric commands.
  if (auto value = ParseDebugYesNo(parameter)) SendYes(*value, condition);
}

void DebugAchievements::SendValue(std::int64_t value, AchievementCondition condition) {
  const char* name = AchievementConditions::Info(condition).name;
  Logger::Info("UpdateProgress: " + std::to_string(value) + " : " + name);
  // The event goes out first and doesn't depend on the statistics, so achievements advance even
  // while orlunStatsManager is null.
  EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(condition, value, value, false));
  if (orlunStatsManager != nullptr) orlunStatsManager->ForceSetStatValue(value, condition);
}

void DebugAchievements::SendYes(bool value, AchievementCondition condition) {
  Logger::Info(std::string("UpdateProgress: ") + (value ? "True" : "False") + " : " + AchievementConditions::Info(condition).name);
  EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(value, condition, false));
  if (orlunStatsManager != nullptr) orlunStatsManager->ForceSetStatValue(value, condition);
}

// Handles one condition per frame, so the saves and events set off by the unlocks are spread over
// time.
platform::Routine DebugAchievements::UnlockAll() {
  Logger::Info("Pressed UNLOCK ALL");
  for (AchievementCondition condition : AchievementConditions::All()) {
    // Checked anew for each condition, since the pointer can change while the routine waits for
    // the next frame.
    if (achievementManager == nullptr) co_return;
    if (auto last = achievementManager->GetLastAchievement(condition)) {
      // Without an ordering the condition is reported as a plain yes, which the manager spends on
      // its first locked record only.
      if (AchievementConditions::Info(condition).ordering == AchievementConditionOrdering::None) {
        SendYes(true, condition);
      } else {
        // Reporting the hardest amount reaches the easier goals as well: for ascending goals of
        // 50, 100 and 200 it sends 200, and the manager offers that to each locked record.
        SendValue(last->requiredAmount, condition);
      }
    }
    // Conditions without achievements wait a frame too.
    co_await platform::NextFrame();
  }
}

}  // namespace Quenfold
