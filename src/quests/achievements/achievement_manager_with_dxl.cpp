/*
 * Keeps the player's achievement records in memory and moves their state between the local file,
 * the cloud document's custom data and the event bus. Construction loads the file, tops it up from
 * the authored collection, builds the per-condition cache and, once the module is enabled,
 * attaches the listeners. A condition report advances the cached records, and an unlock then leads
 * to a throttled save, a cloud write and events for the listeners. The list and the cache share
 * the same record objects, so a change through one shows in the other, and they must be emptied
 * together. The screen's queries read both without changing any record.
 */
#include "quests/achievements/achievement_manager_with_dxl.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "net/split_test_channel.h"
#include "platform/scene/engine.h"
#include "quests/achievements/achievement_qf_module.h"
#include "round/game_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using Status = Achievement::AchievementStatus;
using Ordering = AchievementConditionOrdering;

// Falls back to 0 when no engine exists, so TriggerSave can compute a wait without one.
float AchievementsGameTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStart() : 0.0f;
}

// Empty pieces are dropped: "a,,b," gives "a" and "b", and an empty text gives no pieces. The loop
// condition allows start to equal the size, which is where it lands after a trailing comma.
std::vector<std::string> SplitCloudIds(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) pieces.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// "unlocked_ids" of the document's achievements entry, written as an object or as its JSON text.
std::string CloudUnlockedIds(const DXLDocument& document) {
  const Json* custom = document.projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return {};
  auto entry = custom->find(AchievementManagerWithDXL::kCloudKey);
  if (entry == custom->end()) return {};
  // A copy, because the text form is replaced by its parsed value below while the document stays
  // const.
  Json data = *entry;
  if (data.is_string()) {
    try {
      data = Json::parse(data.get<std::string>());
    } catch (const std::exception&) {
      // Unreadable text counts as no unlocked ids, so the merge goes on with an empty list.
      return {};
    }
  }
  if (!data.is_object()) return {};
  auto ids = data.find("unlocked_ids");
  return ids != data.end() && ids->is_string() ? ids->get<std::string>() : std::string();
}

}  // namespace

// The save callback waits kSaveDelay before it runs, and SaveAchievementsOnStorage reads the list
// only then, so changes made in that short delay go into the same write.
AchievementManagerWithDXL::AchievementManagerWithDXL(AchievementQFModule* module, AchievementCollection collection)
    : module_(module),
      achievementCollection_(std::move(collection)),
      storage_(FileStorage<AchievementsList>::Create<AchievementStorage>()),
      saveOnStorageEvent_([this] { DelayedCall(kSaveDelay, [this] { SaveAchievementsOnStorage(); }); },
                          "SaveAchievementsOnStorage") {
  if (module_ != nullptr) achievementsPerPage = std::max(1, module_->achievements_per_page.AsInt());
  saveOnStorageEvent_.throttleTime = 1.0f;
  auto& authored = achievementCollection_.Achievements;
  // Invalid authored records go before LoadFromStorage runs, since it clones whatever is left here
  // into the player's list.
  authored.erase(std::remove_if(authored.begin(), authored.end(), [](const Achievement& a) { return !a.IsValidAchievement(); }),
                 authored.end());
  LoadFromStorage();
  // A split test update can switch the module on after construction, so attaching is tried again
  // at each one; isRunning_ turns the later calls into no-ops.
  EventBus::Instance().AddListener<SplitTestChannel::SplitTestDataUpdate>(
      this, [this](SplitTestChannel::SplitTestDataUpdate&) { AttachListeners(); });
  AttachListeners();
}

// The listeners capture this, so they go first. The provider is withdrawn only if AttachListeners
// announced it, and the storage finishes its writes before it is destroyed with the other members.
AchievementManagerWithDXL::~AchievementManagerWithDXL() {
  RemoveListenersFromAllBuses();
  if (announced_) WithdrawProvider<AchievementManager>(this);
  if (storage_) storage_->WaitForWrites();
}

// The file decides progress and the authored collection decides which achievements exist at least
// and what they pay. With no file, an empty list or a failed read, the list becomes clones of the
// authored records. Stored records that are no longer authored are kept.
void AchievementManagerWithDXL::LoadFromStorage() {
  std::optional<AchievementsList> stored;
  try {
    stored = storage_->LoadFile();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  const auto& authored = achievementCollection_.Achievements;
  if (!stored || stored->list.empty()) {
    achievementsList.clear();
    for (const Achievement& a : authored) achievementsList.push_back(std::make_shared<Achievement>(a.Clone()));
  } else {
    achievementsList.clear();
    for (Achievement& a : stored->list) achievementsList.push_back(std::make_shared<Achievement>(std::move(a)));
    for (const Achievement& source : authored) {
      auto found = std::find_if(achievementsList.begin(), achievementsList.end(),
                                [&](const auto& kept) { return kept->id == source.id; });
      if (found == achievementsList.end()) {
        achievementsList.push_back(std::make_shared<Achievement>(source.Clone()));
        continue;
      }
      Achievement& kept = **found;
      // Only the reward fields follow the authored record. If the file holds a quantity of 100 and
      // the collection now says 200, the kept record pays 200 but keeps its status, current amount
      // and stored required amount.
      if (kept.itemRewardId != source.itemRewardId || kept.rewardCurrencyName != source.rewardCurrencyName ||
          kept.rewardCurrencyQuantity != source.rewardCurrencyQuantity) {
        kept.itemRewardId = source.itemRewardId;
        kept.rewardCurrencyName = source.rewardCurrencyName;
        kept.rewardCurrencyQuantity = source.rewardCurrencyQuantity;
        Log("AchievementManager", "Achievement " + source.id + " has been changed in the asset file. Updating to new values!");
      }
    }
  }
  // The cache points at the records of the list, so whoever reloads must empty it first, as
  // ClearAchievements does; otherwise it would go on serving the replaced records.
  if (achievementsCache_.empty()) BuildCache();
}

void AchievementManagerWithDXL::BuildCache() {
  achievementsCache_.clear();
  for (const auto& a : achievementsList) {
    // A record without a condition stays in the list and is saved with it, but no report or
    // condition query reaches it.
    if (a->condition) achievementsCache_[*a->condition].push_back(a);
  }
}

// Takes effect once: the first call that finds the module enabled sets isRunning_, and nothing
// here resets it.
void AchievementManagerWithDXL::AttachListeners() {
  if (isRunning_ || module_ == nullptr || !module_->enabled.AsBool()) return;
  isRunning_ = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
    ftueStorage_ = e.Instance();
    if (ftueStorage_ == nullptr) return;
    // The step goes from 0 to 1 when the storage arrives and from 1 to 2 at the first stopped game
    // that has a result. A step already past 1 is left alone.
    if (ftueStorage_->GetStepFor(kFtueKey) == 0) ftueStorage_->SetStepFor(1, kFtueKey, false);
    // Removing the old handler first keeps a second arrival of the storage from leaving two
    // handlers for the same event.
    EventBus::Instance().RemoveAllListeners<GameChannel::BeforeStopGame>(this);
    EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& stop) {
      if (stop.gameResult && ftueStorage_ != nullptr && ftueStorage_->GetStepFor(kFtueKey) == 1) {
        ftueStorage_->SetStepFor(2, kFtueKey, false);
      }
    });
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
    if (e.Instance() == nullptr) return;
    // The merge must come before the cloud write. WriteCloudData sends only the ids unlocked in
    // memory, so writing first would send a list without the unlocks that only the document knew.
    MergeWithDocument(e.Instance()->currentDocument);
    WriteCloudData();
    TriggerSave();
  });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(this, [this](DxlEventChannel::ResetDeviceFlags& e) {
    // On an identity switch the list is reset before the new document is merged, or the previous
    // player's unlocks would mix with the new player's.
    if (e.isFromIdentitySwitch) ClearAchievements();
    MergeWithDocument(e.newDxlDocument);
  });
  bus.AddListener<AchievementChannel::AchievementConditionChanged>(
      this, [this](AchievementChannel::AchievementConditionChanged& e) { AtAchievementConditionChanged(e); });
  announced_ = true;
  // Announced last, when the condition listener is already in place, so reports that were held
  // back for this announcement find a receiver.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<AchievementManager>>(this));
}

std::string AchievementManagerWithDXL::GetAchievementIdLong(const std::string& achievementId) {
  // The last underscore separates the amount, because condition names contain underscores
  // themselves: "floor_reached_100" splits into "floor_reached" and "100".
  const std::size_t cut = achievementId.rfind('_');
  const std::string prefix = cut == std::string::npos ? achievementId : achievementId.substr(0, cut);
  const std::string suffix = cut == std::string::npos ? std::string() : achievementId.substr(cut + 1);
  if (cut != std::string::npos) {
    for (AchievementCondition condition : AchievementConditions::All()) {
      const AchievementConditionInfo& info = AchievementConditions::Info(condition);
      if (prefix == info.name) return achievementId;
      if (prefix == info.shortName) return std::string(info.name) + "_" + suffix;
    }
  }
  // Also reached by an id without any underscore, which skips the search altogether.
  throw InvalidOperationException("Could not find matching achievement id for " + achievementId + " " + prefix + " " + suffix);
}

// One unknown id raises for the whole batch; MergeWithDocument therefore converts its ids one at a
// time.
std::vector<std::string> AchievementManagerWithDXL::GetAchievementIdLong(const std::vector<std::string>& achievementIds) {
  std::vector<std::string> ids;
  ids.reserve(achievementIds.size());
  for (const std::string& id : achievementIds) ids.push_back(GetAchievementIdLong(id));
  return ids;
}

// Merging only adds unlocks: a record unlocked here but absent from the document stays unlocked. A
// null or unsuccessful document is ignored entirely, without the finished-loading event.
void AchievementManagerWithDXL::MergeWithDocument(const DXLDocument* document) {
  if (document == nullptr || !document->success) return;
  std::vector<std::string> longIds;
  for (const std::string& piece : SplitCloudIds(CloudUnlockedIds(*document))) {
    try {
      longIds.push_back(GetAchievementIdLong(piece));
    } catch (const InvalidOperationException& e) {
      // One id of a newer build must not cost the player the others.
      Logger::Error(e.what());
    }
  }
  bool changed = false;
  for (const auto& a : achievementsList) {
    if (a->IsUnlocked() || std::find(longIds.begin(), longIds.end(), a->id) == longIds.end()) continue;
    // The record goes straight to Unlocked, not New, and its amount is raised to the goal so that
    // progress and status agree.
    a->status = Status::Unlocked;
    a->currentAmount = a->requiredAmount;
    changed = true;
  }
  // Published even when nothing changed, so listeners learn that a usable document has been
  // handled.
  EventBus::Instance().Publish(AchievementChannel::AchievementsFinishedLoading(achievementsList));
  if (changed) TriggerSave();
}

// A numeric report is offered to every locked record of the condition, so a single report can
// unlock several. Saving, the cloud write and both events happen only if at least one was
// unlocked.
void AchievementManagerWithDXL::AtAchievementConditionChanged(const AchievementChannel::AchievementConditionChanged& e) {
  if (achievementsList.empty()) return;
  const List* ofCondition = OfCondition(e.condition);
  if (ofCondition == nullptr) return;
  List unlocked;
  for (const auto& a : *ofCondition) {
    if (a->IsUnlocked()) continue;
    if (e.boolValue) {
      if (a->DoProgress(true)) unlocked.push_back(a);
      // A yes report is spent on the first locked record alone, whether or not it unlocks it.
      break;
    }
    if (a->DoProgress(e.newValue)) unlocked.push_back(a);
  }
  if (unlocked.empty()) return;
  TriggerSave();
  WriteCloudData();
  EventBus::Instance().Publish(AchievementChannel::AchievementsUnlocked(std::move(unlocked), e.fromStartUp));
  EventBus::Instance().Publish(
      AchievementChannel::UnlockedAchievementsChanged(achievementsList, GetNumberOfUnlockedAchievements(), e.fromStartUp));
}

// Sends the complete set of unlocked ids each time, in the short form joined by commas, such as
// "fr_50,fr_100". SplitCloudIds and GetAchievementIdLong read this form back in MergeWithDocument,
// so the two sides must change together.
void AchievementManagerWithDXL::WriteCloudData() {
  std::string ids;
  for (const auto& a : achievementsList) {
    if (!a->IsUnlocked()) continue;
    if (!ids.empty()) ids += ",";
    ids += a->shortId();
  }
  Json data = Json::object();
  data["version"] = module_ != nullptr ? module_->achievements_version.AsInt() : 1;
  data["unlocked_ids"] = ids;
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(kCloudKey, std::move(data), false));
}

// Does nothing unless the file holds a non-empty list. The order matters: the cache is emptied so
// that LoadFromStorage rebuilds it, and the files are deleted so that the reload finds none and
// starts from the authored records. The fresh list is then saved at once, outside the throttle.
void AchievementManagerWithDXL::ClearAchievements() {
  std::optional<AchievementsList> stored;
  try {
    stored = storage_->LoadFile();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  if (!stored || stored->list.empty()) return;
  Log("AchievementManager", "Clearing achievements");
  achievementsList.clear();
  achievementsCache_.clear();
  storage_->DeleteFiles();
  LoadFromStorage();
  SaveAchievementsOnStorage();
}

void AchievementManagerWithDXL::TriggerSave() {
  if (saveOnStorageEvent_.SafeToFire()) {
    saveOnStorageEvent_.callback();
    return;
  }
  // One trailing save is enough for all triggers inside the window, since it writes the whole list
  // as it is by then.
  if (trailingSaveScheduled_) return;
  trailingSaveScheduled_ = true;
  // With nextTime at 12.4 and the clock at 12.0 the wait is 0.4 seconds; a time already past gives
  // 0, not a negative delay.
  const float wait = std::max(0.0f, saveOnStorageEvent_.nextTime - AchievementsGameTime());
  DelayedCall(wait, [this] {
    // Cleared before the retry, so that TriggerSave can schedule another wait if the throttle is
    // still closed.
    trailingSaveScheduled_ = false;
    TriggerSave();
  });
}

void AchievementManagerWithDXL::SaveAchievementsOnStorage() {
  AchievementsList document;
  document.list.reserve(achievementsList.size());
  // Records are copied by value, so the document is a snapshot that later progress doesn't touch.
  for (const auto& a : achievementsList) document.list.push_back(*a);
  // Serialised here, on the main thread; the worker only writes the text.
  storage_->SaveFile(document);
}

// The pointer leads into the cache and holds only until the cache is cleared. Null means that no
// record has this condition.
const AchievementManagerWithDXL::List* AchievementManagerWithDXL::OfCondition(AchievementCondition condition) const {
  auto it = achievementsCache_.find(condition);
  return it != achievementsCache_.end() ? &it->second : nullptr;
}

AchievementManagerWithDXL::List AchievementManagerWithDXL::GetUnlockedAchievementsForCondition(AchievementCondition condition) const {
  List unlocked;
  const List* ofCondition = OfCondition(condition);
  if (ofCondition == nullptr) return unlocked;
  for (const auto& a : *ofCondition) {
    // The comparison is by pointer, so it drops the same record listed twice, not two records with
    // equal fields.
    if (a->IsUnlocked() && std::find(unlocked.begin(), unlocked.end(), a) == unlocked.end()) unlocked.push_back(a);
  }
  // Both orders run from easiest to hardest. Ascending goals of 50, 100 and 200 keep that order,
  // while descending goals, where less is harder, run 10, 5, 1. The stable sort leaves equal
  // amounts in cache order.
  switch (AchievementConditions::Info(condition).ordering) {
    case Ordering::Ascending:
      std::stable_sort(unlocked.begin(), unlocked.end(), [](const auto& x, const auto& y) { return x->requiredAmount < y->requiredAmount; });
      break;
    case Ordering::Descending:
      std::stable_sort(unlocked.begin(), unlocked.end(), [](const auto& x, const auto& y) { return x->requiredAmount > y->requiredAmount; });
      break;
    case Ordering::None: break;
  }
  return unlocked;
}

std::shared_ptr<Achievement> AchievementManagerWithDXL::GetLastAchievement(AchievementCondition condition) const {
  const List* ofCondition = OfCondition(condition);
  if (ofCondition == nullptr || ofCondition->empty()) return nullptr;
  const Ordering ordering = AchievementConditions::Info(condition).ordering;
  std::shared_ptr<Achievement> last = ofCondition->front();
  // Without an ordering no amount is harder than another, so the first cached record stands for
  // the condition.
  if (ordering == Ordering::None) return last;
  for (const auto& a : *ofCondition) {
    // For goals of 50, 200 and 100 this ends at 200 when ascending and at 50 when descending. The
    // strict comparison keeps the earlier of two equal goals.
    if (ordering == Ordering::Ascending ? a->requiredAmount > last->requiredAmount : a->requiredAmount < last->requiredAmount) last = a;
  }
  return last;
}

AchievementManagerWithDXL::List AchievementManagerWithDXL::GetNextAchievements() const {
  List next;
  next.reserve(achievementsList.size());
  for (AchievementCondition condition : AchievementConditions::All()) {
    const List* ofCondition = OfCondition(condition);
    if (ofCondition == nullptr) continue;
    List unlocked = GetUnlockedAchievementsForCondition(condition);
    next.insert(next.end(), unlocked.begin(), unlocked.end());
    const Ordering ordering = AchievementConditions::Info(condition).ordering;
    std::shared_ptr<Achievement> goal;
    // Finds the locked goal closest to being reached. With ascending goals of 50, 100 and 200 and
    // only 50 unlocked, the condition adds 50 and then 100, and 200 stays hidden until 100 is
    // unlocked.
    for (const auto& a : *ofCondition) {
      if (a->IsUnlocked()) continue;
      if (condition == AchievementCondition::ReshuffleUsed) continue;
      if (goal == nullptr) {
        goal = a;
        continue;
      }
      switch (ordering) {
        case Ordering::Ascending:
          if (a->requiredAmount < goal->requiredAmount) goal = a;
          break;
        case Ordering::Descending:
          if (a->requiredAmount > goal->requiredAmount) goal = a;
          break;
        // With no ordering each later locked record replaces the former, so the last one in cache
        // order becomes the goal.
        case Ordering::None: goal = a; break;
        default: throw InvalidOperationException("Unknown achievemtn contition order!");
      }
    }
    if (goal != nullptr) next.push_back(goal);
  }
  return next;
}

// With 14 records and 6 per page, page 2 starts at 12 and holds 2 records, while page 3 would
// start at 18 and is empty. A negative page is empty too.
AchievementManagerWithDXL::List AchievementManagerWithDXL::GetAchievementsForPage(int pageNumber, bool useFullList) const {
  const List source = useFullList ? achievementsList : GetNextAchievements();
  const int n = static_cast<int>(source.size());
  // achievementsPerPage is public and may be set below 1; the clamp keeps pages from being empty
  // and GetNumberOfPages from dividing by zero.
  const int p = std::max(1, achievementsPerPage);
  const int from = pageNumber * p;
  if (pageNumber < 0 || from >= n) return {};
  return List(source.begin() + from, source.begin() + from + std::min(n - from, p));
}

int AchievementManagerWithDXL::GetNumberOfPages(bool useFullList) const {
  const int n = static_cast<int>(useFullList ? achievementsList.size() : GetNextAchievements().size());
  const int p = std::max(1, achievementsPerPage);
  // Rounds up: 14 records at 6 per page give 19 / 6 = 3 pages, 12 give 17 / 6 = 2, and an empty
  // list gives 0.
  return (n + p - 1) / p;
}

// Only notes the ids, each once. The statuses stay as they are until SaveChanges, so looking at a
// page doesn't alter what it shows.
void AchievementManagerWithDXL::MarkAchievementsAsSeenFromPage(int pageNumber, bool useFullList) {
  for (const auto& a : GetAchievementsForPage(pageNumber, useFullList)) {
    if (std::find(listOfSeeenAchievements_.begin(), listOfSeeenAchievements_.end(), a->id) == listOfSeeenAchievements_.end()) {
      listOfSeeenAchievements_.push_back(a->id);
    }
  }
}

void AchievementManagerWithDXL::SaveChanges() {
  bool changed = false;
  for (const auto& a : achievementsList) {
    if (std::find(listOfSeeenAchievements_.begin(), listOfSeeenAchievements_.end(), a->id) == listOfSeeenAchievements_.end()) continue;
    if (a->status == Status::New) {
      a->status = Status::Unlocked;
      changed = true;
    } else if (a->status == Status::LockedNotSeen) {
      a->status = Status::Locked;
      changed = true;
    }
  }
  if (changed) TriggerSave();
  // The marks are dropped even when no status changed, so the next viewing starts with none.
  listOfSeeenAchievements_.clear();
}

}  // namespace Quenfold
