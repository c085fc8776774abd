/*
 * Builds the basement's user-facing texts, choosing the wording by the skin of the running event.
 * Most getters read that skin from the storage singleton on each call, pick one of two text keys
 * with it and fill in floors, rewards or currency names. The storage must therefore exist before
 * they are called, and a skin without texts raises instead of showing a wrong one. Names placed
 * inside another text are resolved to plain strings first, while the outer text is returned as a
 * LocalizedString.
 */
#include "basement/texts/basement_localizations.h"

#include "basement/basement_qf_module.h"
#include "core/util/exceptions.h"
#include "economy/currency.h"

namespace Quenfold {

namespace {

using Skin = BasementLocalizations::EventSkin;

// Not cached, so a text built after the event changes follows the new skin. Raises when there is
// no storage instance yet, or when the skin is not stored and no basement event can supply it.
Skin CurrentSkin() { return BasementPlayerStorage::Instance().eventSkin; }

// The key of the current skin; a skin without basement texts cannot have one.
const char* BySkin(Skin skin, const char* basement, const char* trickOrTreat) {
  switch (skin) {
    case Skin::Basement:
      return basement;
    case Skin::TrickOrTreat:
      return trickOrTreat;
    default:
      throw NotImplementedException();
  }
}
const char* BySkin(const char* basement, const char* trickOrTreat) { return BySkin(CurrentSkin(), basement, trickOrTreat); }

// A floor as the skin writes it: below zero in the basement, a house number on the street.
std::string Floor(Skin skin, int floor) {
  const std::string number = std::to_string(floor);
  switch (skin) {
    case Skin::Basement:
      return "-" + number;
    case Skin::TrickOrTreat:
      return number;
    default:
      throw NotImplementedException();
  }
}

// A text whose one replacement is a floor, named by the skin's text.
LocalizedString WithFloor(int floor, const char* basementKey, const char* basementName, const char* trickOrTreatKey,
                          const char* trickOrTreatName) {
  // Read once, so that the key, the replacement name and the form of the number all belong to the
  // same skin.
  const Skin skin = CurrentSkin();
  const bool street = skin == Skin::TrickOrTreat;
  const char* key = BySkin(skin, basementKey, trickOrTreatKey);
  // The replacement name must match the placeholder in the chosen text, which is why it changes
  // along with the key.
  return LocalizedString::Get(key, {{street ? trickOrTreatName : basementName, Floor(skin, floor)}});
}

// Names that fill a text are fixed in the language of the moment.
std::string Resolved(const char* key) { return LocalizedString::Get(key).ToString(); }

// Unlike the key lookup this does not raise for an unknown skin: everything but TrickOrTreat
// counts in scraps.
CurrencyName BasementCurrency() { return CurrentSkin() == Skin::TrickOrTreat ? CurrencyName::Candy : CurrencyName::Scraps; }

std::string CurrencyText(CurrencyName currency, bool plural) { return Resolved(Currency::GetCurrencyLabel(currency, plural)); }

// "##number## ##currency##" of a generator's reward, the currency plural above one.
LocalizationDictionary Reward(int number, CurrencyName currency) {
  // Zero and one both take the singular label; two is the first number with the plural.
  return {{"number", std::to_string(number)}, {"currency", CurrencyText(currency, number > 1)}};
}

// The reward as the running storage's module sets it, for texts whose caller has no module at
// hand.
LocalizationDictionary StorageReward() {
  const BasementQFModule& module = BasementPlayerStorage::Instance().Module();
  return Reward(module.generator_part_reward(), module.GetGeneratorPartRewardCurrency());
}

// The plain floor or house text after its label: " -7" or " 7".
LocalizedString LabelAndFloor(const char* basementKey, const char* trickOrTreatKey, int floor) {
  // The number is appended after the label and not filled into it, so these keys need no
  // placeholder.
  const Skin skin = CurrentSkin();
  return LocalizedString::Get(BySkin(skin, basementKey, trickOrTreatKey)) + (" " + Floor(skin, floor));
}

}  // namespace

LocalizedString BasementLocalizations::GetEventName() { return LocalizedString::Get(BySkin("BASEMENT", "TRICK_OR_TREAT")); }

LocalizedString BasementLocalizations::GetGeneratorName() {
  return LocalizedString::Get(BySkin("GENERATOR", "TRICK_OR_TREAT_INVENTORY_COSTUME"));
}

LocalizedString BasementLocalizations::GetInventoryItemTitle(BasementInventoryItem item) {
  // There is no default case, so a value outside the enum falls out of the switch and raises
  // below. Only the generator's title depends on the skin.
  switch (item) {
    case BasementInventoryItem::Lamp:
      return LocalizedString::Get("LAMP");
    case BasementInventoryItem::Battery:
      return LocalizedString::Get("BATTERY");
    case BasementInventoryItem::Generator:
      return GetGeneratorName();
    case BasementInventoryItem::Charger:
      return LocalizedString::Get("CHARGER");
    case BasementInventoryItem::PowerLoss:
      return LocalizedString::Get("POWER_LOSS");
    case BasementInventoryItem::Checkpoint:
      return LocalizedString::Get("CHECKPOINT");
  }
  throw NotImplementedException();
}

LocalizedString BasementLocalizations::GetNextBatteryFloor(int floor) {
  return WithFloor(floor, "INVENTORY_BATTERY_3", "floor_number", "TRICK_OR_TREAT_INVENTORY_BATTERY_TEXT_1",
                   "house_number_when_you_get_next_battery");
}

LocalizedString BasementLocalizations::GetUnlocksAtFloor(int floor) {
  return WithFloor(floor, "UNLOCKS_AT_FLOOR", "floor_number", "TRICK_OR_TREAT_INVENTORY_UNLOCK", "house_number");
}

LocalizedString BasementLocalizations::GetInventoryCheckpointInfo(int round) { return LabelAndFloor("FLOOR", "HOUSE", round); }

LocalizedString BasementLocalizations::GetFloorGiveUpInfo(int floorAfterGiveUp) {
  return LabelAndFloor("FLOOR_VALUE", "HOUSE_VALUE", floorAfterGiveUp);
}

LocalizedString BasementLocalizations::GetGeneratorGiveUpInfo(int generatorParts) {
  // The generator's name goes into the label as a replacement, the count follows it as plain text:
  // 3 parts end the line with " 3".
  return LocalizedString::Get("BASEMENT_GENERATOR_PARTS_VALUE", {{"generator_name", GetGeneratorName().ToString()}}) +
         (" " + std::to_string(generatorParts));
}

LocalizedString BasementLocalizations::GetUpdgradeModalCheckpointInfo(int round, std::int64_t score) {
  // For round 7 and score 1200 in the basement, the first line ends in " -7" and the second in "
  // 1200".
  return LabelAndFloor("FLOOR_VALUE", "HOUSE_VALUE", round) + lineBreak + LocalizedString::Get("SCORE_LABEL") +
         (" " + std::to_string(score));
}

LocalizedString BasementLocalizations::GetMadeItToFloorText() {
  return WithFloor(BasementPlayerStorage::Instance().round, "MADE_IT_TO_FLOOR", "floor_number",
                   "TRICK_OR_TREAT_START_OVER_TEXT_1", "house_number");
}

std::string BasementLocalizations::GetBasementBestRoundText() {
  const int best = BasementPlayerStorage::Instance().bestRound;
  // A best floor below 1 is shown as floor 1. This also keeps kNoBestFloor, which is INT_MIN, from
  // appearing as a number.
  return Floor(CurrentSkin(), best < 1 ? 1 : best);
}

LocalizedString BasementLocalizations::GetActiveExtraInfo() {
  // The floor already carries the skin's form here, and both skins use the same replacement name
  // for it, unlike the texts made by WithFloor.
  LocalizationDictionary replacements{{"floor_number", GetBasementBestRoundText()}};
  const char* key = BySkin("ACTIVE_BASEMENT_EXTRA_INFO", "ACTIVE_TRICK_OR_TREAT_EXTRA_INFO");
  // Only the street text is given the event's name as a replacement.
  if (CurrentSkin() == Skin::TrickOrTreat) replacements.emplace_back("event_name", GetEventName().ToString());
  return LocalizedString::Get(key, std::move(replacements));
}

LocalizedString BasementLocalizations::GetTransitionInfoText(bool isNewUser, std::optional<EventSkin> skin) {
  // Not value_or: its fallback would read the run's skin even when one is given.
  const Skin chosen = skin ? *skin : CurrentSkin();
  // With a skin passed in, neither branch reads the storage, so the text can be built for an event
  // before its run exists.
  if (!isNewUser) return LocalizedString::Get(BySkin(chosen, "BASEMENT_TRANSITION_INFO", "TRICK_OR_TREAT_TRANSITION"));
  const char* key = BySkin(chosen, "BASEMENT_TRANSITION_INFO_NEW_USER", "TRICK_OR_TREAT_TRANSITION_NEW_USER");
  if (chosen == Skin::Basement) return LocalizedString::Get(key);
  // Only TrickOrTreat gets this far, since BySkin has raised for an unknown skin. The name is
  // taken by its key because GetEventName would follow the run's skin and not the chosen one.
  return LocalizedString::Get(key, {{"event_name", Resolved("TRICK_OR_TREAT")}});
}

LocalizedString BasementLocalizations::GetGeneratorRewardInfo() {
  return LocalizedString::Get(BySkin("INVENTORY_GENERATOR_1", "TRICK_OR_TREAT_INVENTORY_COSTUME_TEXT"), StorageReward());
}

LocalizedString BasementLocalizations::GetGeneratorFTUEInfo() {
  return LocalizedString::Get(BySkin("BASEMENT_FTUE_GENERATOR", "TRICK_OR_TREAT_TUTORIAL_COSTUME_1"), StorageReward());
}

LocalizedString BasementLocalizations::GetBasementRewardPage1Text(const BasementQFModule& module) {
  // The amount and the currency come from the module passed in, but the wording still follows the
  // skin of the storage instance.
  return LocalizedString::Get(BySkin("GENERATOR_COMPLETE_REWARD", "TRICK_OR_TREAT_COMPLETE_TEXT_1"),
                              Reward(module.generator_part_reward(), module.GetGeneratorPartRewardCurrency()));
}

LocalizedString BasementLocalizations::GetBasementRewardPage2Text1() {
  return LocalizedString::Get(BySkin("INVENTORY_CHECKPOINT_1", "TRICK_OR_TREAT_COMPLETE_TEXT_2"));
}

LocalizedString BasementLocalizations::GetBasementRewardPage2Text2() {
  // The number is a count of floors lost, not a floor, so it goes in without the basement's minus
  // sign.
  return LocalizedString::Get(BySkin("INVENTORY_CHECKPOINT_2", "TRICK_OR_TREAT_COMPLETE_TEXT_3"),
                              {{"number", std::to_string(BasementPlayerStorage::Instance().GetFloorDropWhenLosing())}});
}

LocalizedString BasementLocalizations::GetLampFTUEInfo() {
  return LocalizedString::Get(BySkin("BASEMENT_FTUE_LAMP", "TRICK_OR_TREAT_TUTORIAL_LAMP_1"));
}

LocalizedString BasementLocalizations::GetEmptyPowerFTUEInfo() {
  // The upgrade style decides here, not the skin; the skin only enters through the currency name
  // in the scraps text.
  switch (BasementPlayerStorage::Instance().GetEventUpgradeStyle()) {
    case BasementPlayerStorage::UpgradeStyle::GeneratorParts:
      return LocalizedString::Get("BASEMENT_FTUE_POWER_EMPTY");
    case BasementPlayerStorage::UpgradeStyle::Scraps:
      return LocalizedString::Get("BASEMENT_FTUE_SCRAPS_POWER_EMPTY", {{"scraps_name", GetScrapsText(true)}});
  }
  throw NotImplementedException();
}

LocalizedString BasementLocalizations::GetNeedGeneratorParts(int requiredParts) {
  LocalizationDictionary replacements{{"generator_name", GetGeneratorName().ToString()}};
  // The singular text gets no number. Any other count, zero included, takes the plural text with
  // the number added.
  if (requiredParts == 1) return LocalizedString::Get("NEED_GENERATOR_PART", std::move(replacements));
  replacements.emplace_back("generator_parts_number", std::to_string(requiredParts));
  return LocalizedString::Get("NEED_GENERATOR_PARTS", std::move(replacements));
}

std::string BasementLocalizations::GetScrapsText(bool plural) { return CurrencyText(BasementCurrency(), plural); }

LocalizedString BasementLocalizations::GetScrapsInfoText() {
  const std::string scraps = GetScrapsText(true);
  // The first two paragraphs name the currency in the plural, candy on the street and scraps
  // elsewhere; the third takes no replacement.
  return LocalizedString::Get("BASEMENT_SCRAPS_INFO_1", {{"scraps_name", scraps}}) + paragraphSeparator +
         LocalizedString::Get("BASEMENT_SCRAPS_INFO_2", {{"scraps_name", scraps}}) + paragraphSeparator +
         LocalizedString::Get("BASEMENT_SCRAPS_INFO_3");
}

LocalizedString BasementLocalizations::GetScrapsStartOverText(int scraps) {
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  // With nothing earned the text gives the module's score_for_scrap value instead of the score
  // reached.
  if (scraps < 1) {
    return LocalizedString::Get("BASEMENT_NO_SCRAPS_EARNED_INFO",
                                {{"scraps_name", GetScrapsText(true)}, {"number", std::to_string(storage.Module().score_for_scrap.AsInt())}});
  }
  const std::string score = std::to_string(static_cast<std::int64_t>(storage.score));
  if (scraps == 1) {
    // The singular text names its placeholder "scrap_name", the others "scraps_name"; mixing them
    // up would leave the name unfilled.
    return LocalizedString::Get("BASEMENT_SCRAPS_REWARD_SINGULAR", {{"scrap_name", GetScrapsText(false)}, {"score", score}});
  }
  return LocalizedString::Get("BASEMENT_SCRAPS_REWARD_PLURAL",
                              {{"scraps_name", GetScrapsText(true)}, {"score", score}, {"number_of_scraps", std::to_string(scraps)}});
}

}  // namespace Quenfold
