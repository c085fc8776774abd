#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The templates of the main menu, its inserted buttons and the Sedrin settings. They are in the
// build's bundle from start-up; Register adds them to another bundle.
class MenuTemplates {
 public:
  static constexpr const char* kSkin = "default";
  static void Register(RuntimeFeatureBundle& bundle);
  // The tournament variant's settings in place of the Sedrin ones: they add the automatic-hint
  // switch. The variant's launch registers them.
  static void RegisterTournamentSettings(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
