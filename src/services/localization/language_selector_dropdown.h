#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"
#include "ui/i_pool_release.h"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class ExtendedSettingsModal;
class LanguageSelectionButton;
class LanguageSelector;
class LanguageSelectorMapping;

// The language drop-down of the settings modal (pooled): the current language's flag; a tap
// unfolds one flag button per other language, and a pick switches the language at once. The
// unfolding runs through named animations that chain by their end events.
class LanguageSelectorDropdown : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kFeatureSlug = "LanguageSelector";
  static constexpr const char* kTemplateSlug = "language_selector_toggle";

  // Binds the drop-down to the settings modal and the service and shows the current language.
  void InitToggle(ExtendedSettingsModal* settingsView);
  void OnSelectorClicked() { DoAnimation(); }
  void ReleaseObject() override;

  // End events of the animations.
  void OnExpandWidthComplete();
  void OnExpandHeightComplete();
  void OnFadeInComplete();
  void OnFadeOutComplete();
  void OnRetractHeightComplete();
  void OnRetractWidthComplete();

  // Raises "No flag found for country code: <code>" for a code the mapping lacks.
  platform::SpriteRef GetSpriteForCountryCode(const std::string& code) const;
  // The key of the name the mapping gives the code; empty when it has none.
  std::string GetNameForCountryCode(const std::string& code) const;
  // Hangs the list under the box, or stands it on the box.
  void PlaceList(bool above);
  // Whether the list fits under the box inside the panel the drop-down sits on.
  bool RoomBelow() const;

  // The drop-down's template, "LanguageSelector/language_selector_toggle" (registered at start-up).
  static void RegisterTemplates();

  platform::Image* expandIcon = nullptr;
  platform::SceneObject* expandableContent = nullptr;
  platform::SceneObject* languageSelectorHolder = nullptr;
  LanguageSelectorMapping* languageMapping = nullptr;
  std::vector<platform::Handle<platform::SceneObject>> slotsGOList;
  LanguageSelectionButton* currentLanguageButton = nullptr;
  ExtendedSettingsModal* settingsViewModel = nullptr;
  LanguageSelector* languageSelector = nullptr;
  bool animationRunning = false;
  bool selectorExpanded = false;
  std::string expandWidthAnimation = "EXPAND_SELECTOR_WIDTH";
  std::string expandHeightAnimation = "EXPAND_SELECTOR_HEIGHT";
  std::string retractWidthAnimation = "RETRACT_SELECTOR_WIDTH";
  std::string retractHeightAnimation = "RETRACT_SELECTOR_HEIGHT";
  std::string fadeInAnimation = "FADE_IN_LANGUAGE_HOLDER";
  std::string fadeOutAnimation = "FADE_OUT_LANGUAGE_HOLDER";
  std::string skinSlug = "LanguageSelector";
  std::string resourceSlug = "language_selector_button";
  std::string currentLanguageSlug = "current_language_button";
  std::string originalName;
  platform::Handle<platform::SceneObject> originalParent;

 protected:
  void Awake() override;

 private:
  void DoAnimation();
  void AddLanguageButtons();
  void ClearSlots();
  void AtLanguageSelector(const std::string& languageSelected);
  void Animate(const std::string& name);
  void ShowCurrentLanguage(const std::string& code);
};

}  // namespace Quenfold
