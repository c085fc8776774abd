#pragma once

namespace Quenfold {

class DebugCommandLine;

// The round's part of every boot. The core cannot name the round's messages, so the round tells it
// what they mean for the whole game.
struct RoundLaunch {
  // The settings save when a round starts and when it ends; the deal chooser of every round is
  // announced before any screen asks for it.
  static void Install();
  // Shop products and the currency debug commands reach the running round's user board.
  static void InstallRunningRoundHooks();
  // The autoplay and the other commands that act on a round reach every new round.
  static void RepeatEachRound(DebugCommandLine& commands);
};

}  // namespace Quenfold
