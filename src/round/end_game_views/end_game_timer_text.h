#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Text;
}

namespace Quenfold {

// The countdown's text: minutes without a leading zero, ":", two-digit seconds ("2:40", "0:59").
std::string EndGameTimerText(std::int32_t remainingSeconds);
// Shows the seconds in the time text and, when there is one, the unit word in the unit text:
// "END_GAME_TIMER_MINUTES" above 59 seconds, else "END_GAME_TIMER_SECONDS".
void ShowEndGameTimer(std::int32_t remainingSeconds, platform::Text* timeText, platform::Text* unitText);

// What a countdown view last put in its unit text: the unit word stays bound to the language, so a
// tick binds it again only when it turns from minutes to seconds or back.
struct EndGameTimerUnitShown {
  const platform::Text* text = nullptr;
  const char* key = nullptr;
};
// ShowEndGameTimer that binds the unit word only when it differs from what `shown` says is there.
void ShowEndGameTimer(std::int32_t remainingSeconds, platform::Text* timeText, platform::Text* unitText,
                      EndGameTimerUnitShown& shown);

}  // namespace Quenfold
