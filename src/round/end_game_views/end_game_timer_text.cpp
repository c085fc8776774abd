/*
 * Formats the seconds left and writes them with a matching unit word into two optional text
 * widgets. The two ShowEndGameTimer forms differ in the unit word: one binds it at every call, the
 * other remembers the last binding in the caller's record and skips a repeat.
 */
#include "round/end_game_views/end_game_timer_text.h"

#include <fmt/format.h>

#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {
constexpr LocalizationKey kMinutesKey = "END_GAME_TIMER_MINUTES";
constexpr LocalizationKey kSecondsKey = "END_GAME_TIMER_SECONDS";

LocalizationKey UnitKey(std::int32_t remainingSeconds) { return remainingSeconds > 59 ? kMinutesKey : kSecondsKey; }

}  // namespace

std::string EndGameTimerText(std::int32_t remainingSeconds) {
  // 160 gives 2 and 40, so "2:40"; 60 gives "1:00" and is the lowest value that takes the minutes
  // word.
  return fmt::format("{}:{:02}", remainingSeconds / 60, remainingSeconds % 60);
}

void ShowEndGameTimer(std::int32_t remainingSeconds, platform::Text* timeText, platform::Text* unitText) {
  if (timeText) timeText->SetText(EndGameTimerText(remainingSeconds));
  if (unitText) UITextExtension::SetLocalizedText(unitText, LocalizedString::Get(UnitKey(remainingSeconds)));
}

void ShowEndGameTimer(std::int32_t remainingSeconds, platform::Text* timeText, platform::Text* unitText,
                      EndGameTimerUnitShown& shown) {
  if (timeText) timeText->SetText(EndGameTimerText(remainingSeconds));
  const LocalizationKey key = UnitKey(remainingSeconds);
  // The widget is compared too, so a different unit text gets its own binding even for the same
  // key.
  if (!unitText || (shown.text == unitText && shown.key == key)) return;
  UITextExtension::SetLocalizedText(unitText, LocalizedString::Get(key));
  shown = {unitText, key};
}

}  // namespace Quenfold
