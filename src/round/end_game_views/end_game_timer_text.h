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

}  // namespace Quenfold
