/*
 * Defines the messages that drive the debug menu's commands and feed its information panel.
 * Publishers fill a message and send it on a bus, where subscribers receive it under its own
 * nested type; subscribing to the base channel does not catch them. None is sticky, so the bus
 * keeps no copy, and a panel that subscribes late sees a value only when it is next published.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"

namespace Quenfold {

// A forward declaration is enough, as only a shared_ptr to the model is held here.
struct ShuffleModel;

// The debug menu and its information panel.
struct DebugChannel : GameEvent {
  DebugChannel() : channelName("DebugChannel") {}
  std::string channelName;

  // The menu's commands by path ("Diamonds/Diamonds +10"), in the order they were added.
  using FunctionList = std::vector<std::pair<std::string, std::function<void()>>>;

  // Only declared here, because each message derives from DebugChannel, which is incomplete until
  // its closing brace.
  struct EnabledMenu;
  struct DisabledMenu;
  struct AddDebugFunction;
  struct AddDebugFunctionWithParam;
  struct RemoveDebugFunction;
  struct ClearAllDebugFunctions;
  struct GetAllFunctions;
  struct CurrentModal;
  struct ShuffleModelData;
  struct AILevel;
  struct NumPlayedGames;
  struct TournamentWins;
  struct TournamentsPlayed;
  struct FTUEStep;
  struct MagicBalance;
  struct DailyCooldown;
  struct Lifetime;
  struct CrossPromoParams;
  struct OrlunSeed;
  struct PublishedEvent;
  struct ShowVolumeButton;
  struct TriggerMagicHint;
  struct CloseDetectiveMagicModal;
  struct ToggleLocalizationKeys;
};

struct DebugChannel::EnabledMenu : DebugChannel {};
struct DebugChannel::DisabledMenu : DebugChannel {};

// The two-argument constructor fills `name` and `function` only; `functionWithParam` stays empty
// unless set afterwards. Calling an empty std::function throws, so test whichever one is about to
// run.
struct DebugChannel::AddDebugFunction : DebugChannel {
  AddDebugFunction() = default;
  AddDebugFunction(std::string commandName, std::function<void()> command)
      : name(std::move(commandName)), function(std::move(command)) {}
  std::string name;
  std::function<void()> function;
  std::function<void(const std::string&)> functionWithParam;
};

struct DebugChannel::AddDebugFunctionWithParam : DebugChannel {
  std::string name;
  std::function<void(const std::string&)> functionWithParam;
  std::string defaultParamvalue;
};

struct DebugChannel::RemoveDebugFunction : DebugChannel {
  std::string name;
};

// Removes every command; `name` is not consulted.
struct DebugChannel::ClearAllDebugFunctions : DebugChannel {
  std::string name;
};

// A question answered through its callback: a subscriber passes in the list, and with no
// subscriber the callback never runs. The list comes by reference, so copy what must outlast the
// call.
struct DebugChannel::GetAllFunctions : DebugChannel {
  explicit GetAllFunctions(std::function<void(const FunctionList&)> callback) : callback(std::move(callback)) {}
  std::function<void(const FunctionList&)> callback;
};

// A present `toggle` flips the front-modal label; a non-empty name becomes its text.
struct DebugChannel::CurrentModal : DebugChannel {
  std::string modalName;
  std::optional<bool> toggle;
};

// Shares ownership of a read-only model, so it stays alive while a receiver holds the pointer.
// Null until the publisher sets it.
struct DebugChannel::ShuffleModelData : DebugChannel {
  std::shared_ptr<const ShuffleModel> value;
};

struct DebugChannel::AILevel : DebugChannel {
  AILevel(int baseValue, int roundModifier, int dynamicModifier)
      : baseValue(baseValue), roundModifier(roundModifier), dynamicModifier(dynamicModifier) {}
  // Summed on each call, so it follows later changes to the fields; a modifier may be negative: 5,
  // 2 and -1 give 6.
  int total() const { return baseValue + roundModifier + dynamicModifier; }
  int baseValue;
  int roundModifier;
  int dynamicModifier;
};

// Single counters of the information panel.
struct DebugChannel::NumPlayedGames : DebugChannel {
  int value = 0;
};
struct DebugChannel::TournamentWins : DebugChannel {
  int value = 0;
};
struct DebugChannel::TournamentsPlayed : DebugChannel {
  int value = 0;
};
struct DebugChannel::FTUEStep : DebugChannel {
  int value = 0;
};
struct DebugChannel::MagicBalance : DebugChannel {
  int value = 0;
};
struct DebugChannel::DailyCooldown : DebugChannel {
  int value = 0;
};
struct DebugChannel::Lifetime : DebugChannel {
  int value = 0;
};

// Every field starts at 0, so a receiver cannot tell an unset field from a real zero.
struct DebugChannel::CrossPromoParams : DebugChannel {
  int hasFacebook = 0;
  int magicQty = 0;
  int diamondsQty = 0;
  int aiLevel = 0;
  int payingStatus = 0;
  int deviceType = 0;
  int lifetime = 0;
};

struct DebugChannel::OrlunSeed : DebugChannel {
  explicit OrlunSeed(int orlunSeed) : orlunSeed(orlunSeed) {}
  int orlunSeed;
};

struct DebugChannel::PublishedEvent : DebugChannel {
  std::string eventName;
};

struct DebugChannel::ShowVolumeButton : DebugChannel {};
struct DebugChannel::TriggerMagicHint : DebugChannel {};
struct DebugChannel::CloseDetectiveMagicModal : DebugChannel {};

// While enabled, localized texts show their keys.
struct DebugChannel::ToggleLocalizationKeys : DebugChannel {
  explicit ToggleLocalizationKeys(bool debugEnabled) : debugEnabled(debugEnabled) {}
  bool debugEnabled;
};

}  // namespace Quenfold
