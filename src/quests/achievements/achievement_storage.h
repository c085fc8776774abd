#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/storage/file_storage.h"
#include "core/util/json.h"
#include "quests/achievement.h"

namespace Quenfold {

// The stored document of the player's list.
struct AchievementsList {
  std::vector<Achievement> list;
};

void to_json(Json& j, const Achievement& achievement);
// A condition is read back by its name; an unknown name leaves the record without one.
void from_json(const Json& j, Achievement& achievement);
void to_json(Json& j, const AchievementsList& document);
void from_json(const Json& j, AchievementsList& document);

// The authored achievements, in authored order: {"Achievements": [records]}.
struct AchievementCollection {
  std::vector<Achievement> Achievements;

  // Raises on text that is not such a collection.
  static AchievementCollection FromJson(std::string_view text);
};

// "achievementsLocalStorageKey.dat" and its backup.
class AchievementStorage : public FileStorage<AchievementsList> {
 public:
  static constexpr const char* kKey = "achievementsLocalStorageKey";
  std::string GetKey() const override { return kKey; }
  // Both files go (an identity switch starts the list afresh).
  void DeleteFiles() { ClearFiles(); }
};

}  // namespace Quenfold
