#pragma once

#include <cstdint>

namespace Quenfold {

// How far the running round has got, as its driver tells its boards. A round is dealt, then
// started, then over (dealt and no longer started); a pause may lie over any of these, so each has
// a paused twin. A board no driver has told anything is NotDealt.
enum class RoundPhase : std::uint8_t {
  // The boards are being built and dealt.
  NotDealt = 0,
  // The deal is done; the round has not started yet, or is over.
  Dealt = 1,
  // The round runs: dealt and started.
  Started = 3,
  NotDealtPaused = 4,
  DealtPaused = 5,
  StartedPaused = 7,
};

namespace RoundPhases {

constexpr std::uint8_t kDealtBit = 1;
constexpr std::uint8_t kStartedBit = 2;
constexpr std::uint8_t kPausedBit = 4;

constexpr std::uint8_t Bits(RoundPhase phase) { return static_cast<std::uint8_t>(phase); }

// The deal of the round is done (it stays done after the round's end).
constexpr bool IsDealt(RoundPhase phase) { return (Bits(phase) & kDealtBit) != 0; }
// From the round's start until it is over.
constexpr bool IsStarted(RoundPhase phase) { return (Bits(phase) & kStartedBit) != 0; }
// While paused, a board queues every payload it is given.
constexpr bool IsPaused(RoundPhase phase) { return (Bits(phase) & kPausedBit) != 0; }

constexpr RoundPhase FromBits(unsigned bits) { return static_cast<RoundPhase>(bits); }

// The same phase, paused or not.
constexpr RoundPhase WithPause(RoundPhase phase, bool paused) {
  return FromBits(paused ? Bits(phase) | kPausedBit : Bits(phase) & ~kPausedBit);
}
// The deal is done; the rest stays.
constexpr RoundPhase Dealt(RoundPhase phase) { return FromBits(Bits(phase) | kDealtBit); }
// The round starts; a started round is always dealt. The pause stays.
constexpr RoundPhase Started(RoundPhase phase) { return FromBits(Bits(phase) | kDealtBit | kStartedBit); }
// The round is over: no longer started, still dealt when it was. The pause stays.
constexpr RoundPhase Over(RoundPhase phase) { return FromBits(Bits(phase) & ~kStartedBit); }

}  // namespace RoundPhases

}  // namespace Quenfold
