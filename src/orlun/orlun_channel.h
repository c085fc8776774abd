/*
 * Declares the messages that Orlun code passes over the event bus, as plain structs deriving from
 * one channel type that is itself a GameEvent. A listener registers for one struct, such as
 * OrlunChannel::BuildLastFloor, and reads the details from its public fields. Some messages carry
 * no data of their own, so their type alone tells what happened. The climb report listens to six
 * of them to follow the ride between rounds.
 */
#pragma once

#include <memory>
#include <string>

#include "core/bus/game_event.h"
#include "orlun/orlun_types.h"
#include "round/iend_game_result.h"

namespace Quenfold {

// Messages of the Orlun meta-game; most come from the Orlun screen.
struct OrlunChannel : GameEvent {
  // Inherited by the messages below, so each starts with this same channel name.
  std::string channelName = "OrlunChannel";

  // The messages are only declared here, because each derives from OrlunChannel, which is
  // incomplete until its closing brace. A new message needs a line here and a definition below.
  struct MultiplierUpdated;
  struct StartTournamentEndTransition;
  struct OrlunCourtainEndGameAnimationFinished;
  struct BuildLastFloor;
  struct StartElevatorUp;
  struct ElevatorUpFinished;
  struct OrlunFloorUpAnimationStart;
  struct OrlunFloorUpAnimationFinished;
  struct FloorNumberChangedAfterHOFReset;
  struct StartUnboxingAnimation;
  struct TournamentStartTransitionComplete;
  struct BackgroundTapped;
  struct FurnitureTapped;
  struct OrlunSpecialItemShown;
  struct OrlunSpecialItemShownFiltered;
};

// The score multiplier changed (or was confirmed after a floor).
struct OrlunChannel::MultiplierUpdated : OrlunChannel {
  // The old value comes before the new one; both are ints, so swapped arguments would still
  // compile.
  MultiplierUpdated(bool force, int oldValue, int newValue)
      : forceUpdateAnimation(force), oldMultiplier(oldValue), newMultiplier(newValue) {}
  bool forceUpdateAnimation;
  int oldMultiplier;
  int newMultiplier;
};

struct OrlunChannel::StartTournamentEndTransition : OrlunChannel {};

struct OrlunChannel::OrlunCourtainEndGameAnimationFinished : OrlunChannel {
  // Empty until the sender assigns it, since this message has no constructor that asks for a
  // result.
  std::shared_ptr<IEndGameResult> gameResult;
  bool isHOFReset = false;
};

struct OrlunChannel::BuildLastFloor : OrlunChannel {
  explicit BuildLastFloor(bool debug = false) : isDebug(debug) {}
  bool isDebug;
};

struct OrlunChannel::StartElevatorUp : OrlunChannel {
  explicit StartElevatorUp(bool debug = false) : isDebug(debug) {}
  bool isDebug;
};

struct OrlunChannel::ElevatorUpFinished : OrlunChannel {
  explicit ElevatorUpFinished(bool debug = false) : isDebug(debug) {}
  bool isDebug;
};

struct OrlunChannel::OrlunFloorUpAnimationStart : OrlunChannel {};
struct OrlunChannel::OrlunFloorUpAnimationFinished : OrlunChannel {};

struct OrlunChannel::FloorNumberChangedAfterHOFReset : OrlunChannel {
  // Old floor first, then new, in the same order as MultiplierUpdated.
  FloorNumberChangedAfterHOFReset(int oldFloor, int newFloor) : oldFloorNumber(oldFloor), newFloorNumber(newFloor) {}
  int oldFloorNumber;
  int newFloorNumber;
};

struct OrlunChannel::StartUnboxingAnimation : OrlunChannel {};
struct OrlunChannel::TournamentStartTransitionComplete : OrlunChannel {};
struct OrlunChannel::BackgroundTapped : OrlunChannel {};
struct OrlunChannel::FurnitureTapped : OrlunChannel {};

// A floor view showed a special item.
struct OrlunChannel::OrlunSpecialItemShown : OrlunChannel {
  OrlunSpecialItemShown(SpecialOrlunItemType type, int seed, int floor)
      : specialItemType(type), orlunSeed(seed), floorNumber(floor) {}
  SpecialOrlunItemType specialItemType;
  int orlunSeed;
  int floorNumber;
};

// The first sighting of a special item on a floor.
struct OrlunChannel::OrlunSpecialItemShownFiltered : OrlunChannel {
  explicit OrlunSpecialItemShownFiltered(SpecialOrlunItemType type) : specialItemType(type) {}
  SpecialOrlunItemType specialItemType;
};

}  // namespace Quenfold
