#pragma once

#include <string>

#include "services/services_fixture.h"

// Two languages of small sheets: English complete, French lacking some texts and with a damaged
// line; German ships without the first sheet, Italian not at all.
class LocalizationTest : public ServicesTest {
 protected:
  static constexpr const char* kSettings = R"({
    "languages": ["EN", "FR", "DE", "IT"],
    "sheets": ["Game", "ORL1", "Menu"],
    "useDeviceLanguage": true,
    "defaultLanguage": "EN"
  })";
  static constexpr const char* kEnglish =
      "[Game]\n"
      "HELLO = Hello\n"
      "SCORE_MULTIPLIER = Score multiplier\n"
      "BOTH = from Game\n"
      "WON = You won ##quantity## coins, ##name##!\n"
      "CHAIN = ##a##\n"
      "ONLY_EN = English only\n"
      "[ORL1]\n"
      "BOTH = from the project\n"
      "PROJECT = Project text\n"
      "[Menu]\n"
      "MENU_KEY = Menu\n";
  static constexpr const char* kFrench =
      "[Game]\n"
      "HELLO = Bonjour\n"
      "SCORE_MULTIPLIER = Multiplicateur\n"
      "WON = Vous gagnez ##quantity## pièces, ##name## !\n"
      "ONLY_EN broken line\n"
      "[ORL1]\n"
      "PROJECT = Texte du projet\n";

  LocalizationTest() {
    UseResources({{"localization/settings.json", kSettings},
                  {"localization/EN.lang", kEnglish},
                  {"localization/FR.lang", kFrench},
                  {"localization/DE.lang", "[Other]\nHELLO = Hallo\n"}});
  }
};
