/*
 * Starts the localization service from the player's stored language, or from the initial choice
 * when none is stored or the stored one is not available. The initial choice is written back to
 * the settings, so the next start finds it there. A listener added last reports the language of a
 * new user once the account manager is provided.
 */
#include "services/localization/language_selector.h"

#include <algorithm>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {

LanguageSelector::~LanguageSelector() { RemoveListenersFromAllBuses(); }

void LanguageSelector::Initialize() {
  // Has to come before RegisterInstance, after which this object would be found itself.
  if (InstanceOrNull() != nullptr) throw InvalidOperationException(kInitializedTwice);
  RegisterInstance();
  CollectAvailableLanguages();
  if (RAVazuruzud::UserProfileSettings::LanguageSelectorSetting().empty()) {
    SetLanguage();
  } else {
    SetCustomLanguage();
  }
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        DXLManager* manager = e.Instance();
        if (manager == nullptr || !isFreshInstall) return;
        DXLDocument* document = manager->currentDocument;
        if (document == nullptr || !document->isNewUser) return;
        // A device set to FR with FR current reports "FR"; a device whose language is not the
        // current one reports "OTHER".
        const std::string language = DeviceLanguage() == CurrentLanguage() ? CurrentLanguage() : kOtherLanguage;
        EventBus::Instance().Publish(GameChannel::LanguageSetAtRegister(language));
      });
}

void LanguageSelector::SetCustomLanguage() {
  const std::string stored = RAVazuruzud::UserProfileSettings::LanguageSelectorSetting();
  if (!stored.empty() && IsAvailable(stored)) {
    SwitchLanguage(stored);
    return;
  }
  Logger::Error("Could not load custom language: " + stored);
  SetLanguage();
}

void LanguageSelector::SetLanguage() {
  Language::SetLanguage();
  // Read before the next line stores a code, which would make each install look like an old one.
  isFreshInstall = RAVazuruzud::UserProfileSettings::LanguageSelectorSetting().empty();
  RAVazuruzud::UserProfileSettings::SetLanguageSelectorSetting(CurrentLanguage());
}

std::vector<std::string> LanguageSelector::GetOrderedLanguages() const {
  for (const std::string& code : orderedLanguageCodes) {
    if (!IsAvailable(code)) Logger::Error("Language code " + code + "  not in available languages!");
  }
  if (orderedLanguageCodes.size() != AvailableLanguages().size())
    Logger::Error("Something is wrong! Ordered language codes has +/- language codes! ");
  return orderedLanguageCodes;
}

}  // namespace Quenfold
