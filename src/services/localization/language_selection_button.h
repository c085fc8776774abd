#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/ui/sprite.h"
#include "ui/i_pool_release.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

// One button of the language drop-down (pooled): a language's flag and its name.
class LanguageSelectionButton : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kFeatureSlug = "LanguageSelector";
  static constexpr const char* kResourceSlug = "language_selector_button";

  // Stores the code, shows its flag and its name.
  void SetLanguage(std::string countryCode, platform::SpriteRef flag, const std::string& nameKey = {});
  void SetInputEnabled(bool enabled);
  void DisableFlag();
  // Tappable again and back to the pool.
  void ReleaseObject() override;
  // A tap: stores the code as the player's choice and announces it, unless it is the choice already.
  void OnCountryClicked();

  // The button's template, "LanguageSelector/language_selector_button" (registered at start-up).
  static void RegisterTemplates();

  std::string countryCode;
  platform::Button* selectionButton = nullptr;
  platform::Image* flagImage = nullptr;
  platform::Text* nameText = nullptr;
};

}  // namespace Quenfold
