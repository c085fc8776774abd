#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/time/throttle_callback.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "quests/achievements/achievement_storage.h"

namespace Quenfold {

class AchievementQFModule;
class DXLDocument;
class IFtueStorage;

// Owns the player's achievements: the authored collection copied into a list kept in a local
// file, the unlocks the cloud document remembers merged in, each statistic report advancing and
// unlocking the achievements of its condition. Answers the achievements screen's pages and goals.
class AchievementManagerWithDXL : public AchievementManager, public QFModel {
 public:
  using List = std::vector<std::shared_ptr<Achievement>>;
  static constexpr const char* kCloudKey = "achievements_data";
  static constexpr const char* kFtueKey = "achievements";
  static constexpr float kSaveDelay = 0.15f;

  AchievementManagerWithDXL(AchievementQFModule* module, AchievementCollection collection);
  ~AchievementManagerWithDXL() override;

  // What the screen shows: per condition its unlocked achievements from easiest to hardest, then
  // the next locked goal (locked reshuffle goals never show). Built anew at every call.
  List GetNextAchievements() const;
  List GetUnlockedAchievementsForCondition(AchievementCondition condition) const;
  // The hardest goal of the condition; nullptr when it has none.
  std::shared_ptr<Achievement> GetLastAchievement(AchievementCondition condition) const;
  // Pages from 0 of the whole list, or of GetNextAchievements.
  List GetAchievementsForPage(int pageNumber, bool useFullList) const;
  int GetNumberOfPages(bool useFullList) const;
  void MarkAchievementsAsSeenFromPage(int pageNumber, bool useFullList);
  // The seen marks become statuses: New to Unlocked, LockedNotSeen to Locked.
  void SaveChanges();
  void SaveAchievementsOnStorage();

  // "fr_100" as "floor_reached_100"; a long id stays. Raises for an id of no condition.
  static std::string GetAchievementIdLong(const std::string& achievementId);
  static std::vector<std::string> GetAchievementIdLong(const std::vector<std::string>& achievementIds);

  void MergeWithDocument(const DXLDocument* document);
  void AtAchievementConditionChanged(const AchievementChannel::AchievementConditionChanged& e);

  bool IsRunning() const { return isRunning_; }
  AchievementStorage& Storage() { return *storage_; }

  int achievementsPerPage = 6;

 private:
  void LoadFromStorage();
  void BuildCache();
  void AttachListeners();
  void ClearAchievements();
  void WriteCloudData();
  // The throttled save; a trigger inside the throttle window saves at the window's end.
  void TriggerSave();
  const List* OfCondition(AchievementCondition condition) const;

  AchievementQFModule* module_;
  AchievementCollection achievementCollection_;
  std::unique_ptr<AchievementStorage> storage_;
  std::map<AchievementCondition, List> achievementsCache_;
  std::vector<std::string> listOfSeeenAchievements_;
  ThrottleCallback saveOnStorageEvent_;
  bool trailingSaveScheduled_ = false;
  bool isRunning_ = false;
  bool announced_ = false;
  IFtueStorage* ftueStorage_ = nullptr;
};

}  // namespace Quenfold
