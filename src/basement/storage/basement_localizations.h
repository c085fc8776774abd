#pragma once

#include <string>

#include "basement/storage/basement_player_storage.h"
#include "core/util/exceptions.h"

namespace Quenfold {

// Stand-in: the basement's texts of the give-up info, as a localization key and the plain text after it;
// the basement mode grows it with its event skins.
struct BasementLocalizations {
  struct KeyedText {
    std::string key;
    std::string rest;
  };
  static KeyedText GetFloorGiveUpInfo(int floor) { return {"FLOOR_VALUE", " " + std::to_string(-floor)}; }
  static KeyedText GetGeneratorGiveUpInfo(int parts) { return {"GENERATOR_PARTS_LABEL", ": " + std::to_string(parts)}; }
  // The event's name in the climb's skin; raises before the basement made its storage.
  static KeyedText GetEventName() {
    switch (BasementPlayerStorage::Instance().eventSkin) {
      case BasementPlayerStorage::EventSkin::Basement:
        return {"BASEMENT", ""};
      case BasementPlayerStorage::EventSkin::TrickOrTreat:
        return {"TRICK_OR_TREAT", ""};
      default:
        throw NotImplementedException();
    }
  }
};

}  // namespace Quenfold
