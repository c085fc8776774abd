#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/invariant_text.h"
#include "economy/currency.h"

namespace Quenfold {

enum class QuestDifficulty : int { Easy, Medium, Hard };

// Also the server's event names.
enum class QuestEvent : int {
  win_4k,
  tournament_won,
  cards_sent_to_foundation,
  round_won,
  win_4k_round_3,
  use_magic_win_round,
  first_undo_in_round,
  magic_used,
  bonus_cards_sent,
};

// The device's own display and logic state; the server never sends it.
enum class QuestStatus : int { Available, Accepted, Open, Finished, Claimed, NotClaimed, Payout };

inline constexpr std::array<const char*, 3> kQuestDifficultyNames{"Easy", "Medium", "Hard"};
inline constexpr std::array<const char*, 9> kQuestEventNames{
    "win_4k",         "tournament_won",       "cards_sent_to_foundation", "round_won", "win_4k_round_3",
    "use_magic_win_round", "first_undo_in_round", "magic_used",             "bonus_cards_sent"};
inline constexpr std::array<const char*, 7> kQuestStatusNames{"Available", "Accepted", "Open",   "Finished",
                                                               "Claimed",   "NotClaimed", "Payout"};

inline const char* ToString(QuestDifficulty value) { return kQuestDifficultyNames[static_cast<std::size_t>(value)]; }
inline const char* ToString(QuestEvent value) { return kQuestEventNames[static_cast<std::size_t>(value)]; }
inline const char* ToString(QuestStatus value) { return kQuestStatusNames[static_cast<std::size_t>(value)]; }

// The first value whose name equals the text, both lower-cased and trimmed.
template <class E, std::size_t N>
std::optional<E> QuestEnumFromName(const std::array<const char*, N>& names, std::string_view text) {
  const std::string wanted = InvariantText::ToLower(InvariantText::Trim(text));
  for (std::size_t i = 0; i < N; ++i) {
    if (InvariantText::ToLower(InvariantText::Trim(names[i])) == wanted) return static_cast<E>(i);
  }
  return std::nullopt;
}

// One quest as the server or the local provider delivers it, with the device's status.
struct QuestModel {
  std::string project;
  CurrencyName rewardName = CurrencyName::None;
  int rewardValue = 0;
  QuestEvent questEvent = QuestEvent::win_4k;
  int multiplier = 0;
  int requiredValue = 0;
  QuestDifficulty difficulty = QuestDifficulty::Easy;
  std::string questResetType;
  std::string title;
  std::string objective;
  std::string id;
  int acceptedAtTimestamp = 0;  // 0: not accepted
  int progress = 0;
  bool finished = false;
  int finishedAtTimestamp = 0;
  bool claimed = false;
  int secondsSinceLastUpdate = 0;
  int serverTime = 0;
  QuestStatus status = QuestStatus::Available;

  bool IsAccepted() const { return acceptedAtTimestamp > 0; }

  // A copy of everything but the server's "updated_at", which the copy leaves at 0.
  QuestModel Clone() const {
    QuestModel copy = *this;
    copy.secondsSinceLastUpdate = 0;
    return copy;
  }
  // The text form of every quest log line.
  std::string ToString() const {
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    return "[QuestModel: Title:" + title + ", Objective=" + objective + ", Project:" + project +
           ", CurrencyRewardName:" + Quenfold::ToString(rewardName) + ", RewardValue:" + std::to_string(rewardValue) +
           ", Event:" + Quenfold::ToString(questEvent) + ", Multiplier:" + std::to_string(multiplier) +
           ", RequiredValue:" + std::to_string(requiredValue) + ", Difficulty:" + Quenfold::ToString(difficulty) +
           ", QuestResetType:" + questResetType + ", ID:" + id + ", AcceptedAtTimestamp:" +
           std::to_string(acceptedAtTimestamp) + ", Progress:" + std::to_string(progress) + ", Finished:" +
           flag(finished) + ", FinishedAtTimestamp:" + std::to_string(finishedAtTimestamp) + ", Claimed:" +
           flag(claimed) + ", ServerTime:" + std::to_string(serverTime) + "], Status:" + Quenfold::ToString(status) +
           "]";
  }
};

// A whole stored list: one JSON object {"list": [...]}.
struct QuestList {
  std::vector<QuestModel> list;
};

}  // namespace Quenfold
