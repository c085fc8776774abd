#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "basement/basement_kinds.h"
#include "basement/storage/basement_player_storage.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

class BasementQFModule;

// Every basement text in both event skins: the basement counts its floors below zero ("-7"), the
// trick-or-treat walk its houses by number ("7"). The skin is read when a text is built, which is
// allowed only while the basement runs or is in its post period.
class BasementLocalizations {
 public:
  using EventSkin = BasementPlayerStorage::EventSkin;

  static constexpr const char* lineBreak = "\n";
  static constexpr const char* paragraphSeparator = "\n\n";

  static LocalizedString GetEventName();
  static LocalizedString GetGeneratorName();
  static LocalizedString GetInventoryItemTitle(BasementInventoryItem item);
  static LocalizedString GetNextBatteryFloor(int floor);
  static LocalizedString GetUnlocksAtFloor(int floor);
  static LocalizedString GetInventoryCheckpointInfo(int round);
  static LocalizedString GetFloorGiveUpInfo(int floorAfterGiveUp);
  static LocalizedString GetGeneratorGiveUpInfo(int generatorParts);
  static LocalizedString GetUpdgradeModalCheckpointInfo(int round, std::int64_t score);
  static LocalizedString GetMadeItToFloorText();
  // The best floor as the skin writes it, the first floor when none was reached.
  static std::string GetBasementBestRoundText();
  static LocalizedString GetActiveExtraInfo();
  // The storage's skin unless one is given.
  static LocalizedString GetTransitionInfoText(bool isNewUser, std::optional<EventSkin> skin = std::nullopt);
  static LocalizedString GetGeneratorRewardInfo();
  static LocalizedString GetGeneratorFTUEInfo();
  static LocalizedString GetBasementRewardPage1Text(const BasementQFModule& module);
  static LocalizedString GetBasementRewardPage2Text1();
  static LocalizedString GetBasementRewardPage2Text2();
  static LocalizedString GetLampFTUEInfo();
  // By the upgrade style, whatever the skin.
  static LocalizedString GetEmptyPowerFTUEInfo();
  static LocalizedString GetNeedGeneratorParts(int requiredParts);
  // The basement currency's name in the current language: scraps, or candies.
  static std::string GetScrapsText(bool plural);
  static LocalizedString GetScrapsInfoText();
  static LocalizedString GetScrapsStartOverText(int scraps);
};

}  // namespace Quenfold
