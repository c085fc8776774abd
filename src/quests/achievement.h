/*
 * Tracks progress toward one goal, from the reported values to the unlock and the text shown. A
 * value enters through DoProgress, which asks AchievementConditions whether it meets the goal or
 * betters the stored amount, then unlocks or keeps it. Once unlocked, later reports are ignored
 * and the amount stays at the goal. Ratio, displayed amounts and title are worked out on demand
 * from the same fields, so nothing needs refreshing after a change. The condition's ordering
 * decides which DoProgress overload fits; on a locked achievement the wrong one throws.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/util/formatting_utils.h"
#include "core/util/invariant_text.h"
#include "economy/currency.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

// A goal on one player statistic, rewarding an Orlun item, some currency or both. Authored in the
// achievement collection; the player's copy keeps its progress and status.
struct Achievement {
  // Unlock() enters New, not Unlocked; both count as unlocked, and moving from New to Unlocked is
  // left to code outside this struct.
  enum class AchievementStatus : std::int32_t { LockedNotSeen = 0, Locked = 1, Unlocked = 2, New = 3 };
  using Lookup = std::function<std::string(const std::string& key)>;

  Achievement() = default;
  Achievement(std::string id, int index, std::string title, std::string description,
              std::optional<AchievementCondition> condition, std::int64_t requiredAmount, std::string itemRewardId,
              CurrencyName rewardCurrencyName, int rewardCurrencyQuantity)
      : id(std::move(id)),
        index(index),
        title(std::move(title)),
        description(std::move(description)),
        condition(condition),
        requiredAmount(requiredAmount),
        currentAmount(condition ? AchievementConditions::GetDefaultValue(*condition) : 0),
        itemRewardId(std::move(itemRewardId)),
        rewardCurrencyName(rewardCurrencyName),
        rewardCurrencyQuantity(rewardCurrencyQuantity) {}

  std::string id;
  int index = 0;
  // Localisation key of the title.
  std::string title;
  std::string description;
  std::optional<AchievementCondition> condition;
  std::int64_t requiredAmount = 0;
  // Kept in the statistic's own direction: it starts at 0 for a growing count but at 2147483647
  // for a rank, so a large number here can mean no progress at all.
  std::int64_t currentAmount = 0;
  // Empty when the achievement rewards no item.
  std::string itemRewardId;
  AchievementStatus status = AchievementStatus::LockedNotSeen;
  CurrencyName rewardCurrencyName = CurrencyName::None;
  int rewardCurrencyQuantity = 0;

  // The authored fields only: a clone carries no progress and no status.
  Achievement Clone() const {
    // Going through the constructor resets currentAmount to the condition's default and leaves
    // status at LockedNotSeen. A new authored field must be passed here too, or clones lose it.
    return Achievement(id, index, title, description, condition, requiredAmount, itemRewardId, rewardCurrencyName,
                       rewardCurrencyQuantity);
  }
  // The form kept in the cloud list: "fr_100".
  std::string shortId() const {
    // Built from condition and amount alone, so two achievements sharing both get the same short
    // id. Without a condition the prefix is empty, as in "_100".
    return std::string(condition ? AchievementConditions::Info(*condition).shortName : "") + "_" +
           std::to_string(requiredAmount);
  }
  bool IsUnlocked() const { return status == AchievementStatus::Unlocked || status == AchievementStatus::New; }

  // True when this value unlocked it; an unlocked achievement ignores every value.
  bool DoProgress(std::int64_t newValue) {
    if (IsUnlocked() || !condition) return false;
    // The goal is tested before the stored amount. With a growing goal of 100 and 40 stored, 120
    // unlocks, 70 is stored, and 30 changes nothing. A yes/no condition throws here.
    if (AchievementConditions::NewValueUnlocks(*condition, requiredAmount, newValue)) {
      Unlock();
      return true;
    }
    if (AchievementConditions::NewValueIsValid(*condition, currentAmount, newValue)) currentAmount = newValue;
    return false;
  }
  bool DoProgress(bool newValue) {
    if (IsUnlocked() || !condition) return false;
    // False is no progress and leaves everything unchanged; a counted condition throws.
    if (!AchievementConditions::NewValueIsValid(*condition, newValue)) return false;
    Unlock();
    return true;
  }

  bool HasCurrencyReward() const { return rewardCurrencyName != CurrencyName::None && rewardCurrencyQuantity > 0; }
  // Needs an id, a condition and at least one reward, either an item or a currency with a quantity
  // of 1 or more. Title and requiredAmount are not checked.
  bool IsValidAchievement() const {
    return !id.empty() && condition.has_value() && (!itemRewardId.empty() || (rewardCurrencyName != CurrencyName::None &&
                                                                              rewardCurrencyQuantity >= 1));
  }

  // Basement floors read as negative numbers.
  std::int64_t GetUICurrentAmount() const { return Negated() ? -currentAmount : currentAmount; }
  std::int64_t GetUIRequiredAmount() const { return Negated() ? -requiredAmount : requiredAmount; }
  std::int64_t GetDefaultValue() const { return condition ? AchievementConditions::GetDefaultValue(*condition) : 0; }

  float GetRatio() const {
    const double shownRequired = static_cast<double>(GetUIRequiredAmount());
    const double shownCurrent = static_cast<double>(GetUICurrentAmount());
    // Either amount can be the divisor below, so a zero in either one ends here with 0.
    if (!condition || shownRequired == 0.0 || shownCurrent == 0.0) return 0.0f;
    // A count of 30 toward 120 gives 0.25. A falling rank is inverted so that nearer is still
    // larger: goal 100 at rank 400 gives 100/400 = 0.25. Yes/no goals give 0 even when unlocked.
    // For basement floors both amounts are negated, so the signs cancel.
    switch (AchievementConditions::Info(*condition).ordering) {
      case AchievementConditionOrdering::Ascending: return static_cast<float>(shownCurrent / shownRequired);
      case AchievementConditionOrdering::Descending: return static_cast<float>(shownRequired / shownCurrent);
      case AchievementConditionOrdering::None: return 0.0f;
    }
    return 0.0f;
  }

  // The title in the player's language; empty without a title.
  std::string GetTitleAsString() const { return title.empty() ? std::string() : TitleLookup()(title); }
  // "Title: 1,000." for a counted goal, "Title." for a yes/no one.
  std::string GetTitleWithRequiredAmountAsString() const {
    if (title.empty()) return std::string();
    if (!condition) return GetTitleAsString();
    switch (AchievementConditions::Info(*condition).ordering) {
      case AchievementConditionOrdering::None: return fmt::format("{0}.", GetTitleAsString());
      case AchievementConditionOrdering::Ascending:
      case AchievementConditionOrdering::Descending:
        return fmt::format("{0}: {1}.", GetTitleAsString(), FormattingUtils::GetFormattedNumberLocalized(GetUIRequiredAmount()));
    }
    throw InvalidOperationException("Unknown condition ordering when getting title and required amount");
  }

  // Authoring import of one sheet row, by column title.
  static Achievement BuildAchievementFromDictionary(const std::map<std::string, std::string>& row) {
    // A missing column reads as an empty string, so it ends up like a blank cell instead of
    // failing the import.
    auto cell = [&row](const char* column) {
      auto it = row.find(column);
      return it != row.end() ? it->second : std::string();
    };
    Achievement a;
    a.id = cell("Id");
    a.itemRewardId = cell("Item ID (0)");
    a.title = cell("Title");
    a.description = cell("Description");
    a.condition = AchievementConditions::GetEnum(cell("Condition ID"));
    // The default constructor left 0 here, which for a rank would beat every later value; the
    // condition's own starting value has to replace it.
    if (a.condition) a.currentAmount = AchievementConditions::GetDefaultValue(*a.condition);
    // A cell that is not a whole number keeps the default 0 for Index, and likewise for Count
    // below. No currency columns are read, so an imported achievement is valid only if it names an
    // item.
    if (auto parsed = ParseWhole(cell("Index"))) a.index = *parsed;
    if (auto parsed = ParseWhole(cell("Count"))) a.requiredAmount = *parsed;
    return a;
  }

  std::string ToString() const {
    return fmt::format(
        "[Achievement: Title:{0}, Description={1}, Condition:{2}, RequiredAmount:{3}, ItemReward:{4}, Index:{5}, "
        "Id:{6}]Status:{7}]RewardCurrencyName:{8}]RewardCurrencyQuantity:{9}]",
        title, description, condition ? AchievementConditions::Info(*condition).name : "", requiredAmount, itemRewardId,
        index, id, StatusName(status), Quenfold::ToString(rewardCurrencyName), rewardCurrencyQuantity);
  }
  static const char* StatusName(AchievementStatus status) {
    switch (status) {
      case AchievementStatus::LockedNotSeen: return "LockedNotSeen";
      case AchievementStatus::Locked: return "Locked";
      case AchievementStatus::Unlocked: return "Unlocked";
      case AchievementStatus::New: return "New";
    }
    return "Unknown";
  }

  // How a title key reads in the player's language; the localization installs it, and until then
  // a key reads as itself.
  static Lookup& TitleLookup() {
    // One function shared by all achievements; callers get a reference, so assigning to it changes
    // how every title reads from then on.
    static Lookup lookup = [](const std::string& key) { return key; };
    return lookup;
  }

 private:
  // False when there is no condition. Only the displayed amounts change sign: floor 3 is stored
  // and compared as 3 and shown as -3.
  bool Negated() const { return condition == AchievementCondition::BasementFloor; }
  void Unlock() {
    status = AchievementStatus::New;
    // Set to the goal, not to the value that passed it, so a counted goal's ratio reads exactly 1.
    currentAmount = requiredAmount;
  }
  // Accepts a whole number that fits in 32 bits, with blanks around it trimmed: " 12 " gives 12,
  // while "12.5" stops after two characters and is refused. Text without digits, or too large for
  // std::stoll, throws there and also ends as no value.
  static std::optional<int> ParseWhole(const std::string& text) {
    const std::string trimmed(InvariantText::Trim(text));
    if (trimmed.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
      const long long value = std::stoll(trimmed, &used);
      if (used != trimmed.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
      return static_cast<int>(value);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

}  // namespace Quenfold
