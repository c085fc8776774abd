#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The debug panel of the language: show keys, show texts, cycle through the languages.
class DebugLanguage : public QFBehaviour {
 public:
  // While set, localized labels show their keys ("<SOUND_ON>").
  static inline bool localizationKeysEnabled = false;
  static inline int lastSelectedLanguageIndex = -1;

  static constexpr const char* kKeysOn = "Language/Debug text: ON";
  static constexpr const char* kKeysOff = "Language/Debug text: OFF";
  static constexpr const char* kCycle = "Language/Cycle Languages";

  static void ResetForTests() {
    localizationKeysEnabled = false;
    lastSelectedLanguageIndex = -1;
  }

 protected:
  void Start() override;
};

}  // namespace Quenfold
