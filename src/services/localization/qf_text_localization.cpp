/*
 * Keeps a text component in step with the current language. The installed binders attach this
 * behaviour to a text and hand it a recipe; language and debug events then trigger a new
 * rendering. All of these paths end in UpdateTextWithLocalizedString, which prefers the recipe to
 * the key and sheet fields.
 */
#include "services/localization/qf_text_localization.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/logger.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "quests/achievement.h"
#include "round/game_channel.h"
#include "services/localization/debug_language.h"
#include "services/localization/language.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

void QFTextLocalization::InstallTextBinder() {
  UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) {
    platform::SceneObject* object = text.GetSceneObject();
    auto* localization = object->GetComponent<QFTextLocalization>();
    // An existing component is reused, so binding a text again replaces its recipe instead of
    // leaving two components writing to one label.
    if (localization == nullptr) localization = object->AddComponent<QFTextLocalization>();
    localization->SetLocalizedString(value);
  });
  UITextExtension::SetKeyBinder([](platform::Text& text, const std::vector<UITextExtension::KeyPiece>& pieces) {
    LocalizedString value;
    for (const UITextExtension::KeyPiece& piece : pieces) {
      if (!piece.isKey) {
        value.Add(LocalizedString::AtomicString(piece.text));
      } else if (piece.replacements.empty()) {
        // The empty sheet selects the default lookup. Passing the empty replacements on would
        // create a dictionary that is present, and so choose the lookup with replacements.
        value.Add(LocalizedString::AtomicLocalizedString(piece.text, std::string()));
      } else {
        value.Add(LocalizedString::AtomicLocalizedString(piece.text, std::optional<LocalizationDictionary>(piece.replacements)));
      }
    }
    UITextExtension::SetLocalizedText(&text, value);
  });
  // Without a language (it went, or never came) a title key reads as itself.
  Achievement::TitleLookup() = [](const std::string& key) {
    // The service is checked at each call, not at installation, so titles start to translate once
    // a language exists.
    return Language::InstanceOrNull() != nullptr ? LocalizedString::Get(key).ToString() : key;
  };
}

void QFTextLocalization::Start() {
  QFBehaviour::Start();
  // SetLocalizedString may have found the component already, since it can run before Start.
  if (textComponent == nullptr) textComponent = GetSceneObject()->GetComponent<platform::Text>();
  eventBus->AddListener<GameChannel::LanguageUpdated>(
      this, [this](GameChannel::LanguageUpdated&) { UpdateTextWithLocalizedString(DebugLanguage::localizationKeysEnabled); });
  if (platform::Application::IsDebugBuild()) {
    eventBus->AddListener<DebugChannel::ToggleLocalizationKeys>(
        this, [this](DebugChannel::ToggleLocalizationKeys& e) { UpdateTextWithLocalizedString(e.debugEnabled); });
  }
  // A recipe bound before the start has been rendered already.
  if (!localizedString) UpdateTextWithLocalizedString(DebugLanguage::localizationKeysEnabled);
}

void QFTextLocalization::OnDestroy() {
  localizedString.reset();
  // The listeners capture this object, so they must not outlive it.
  RemoveListenersFromAllBuses();
}

void QFTextLocalization::SetLocalizedString(LocalizedString ls) {
  localizedString = std::move(ls);
  if (textComponent == nullptr) textComponent = GetSceneObject()->GetComponent<platform::Text>();
  UpdateTextWithLocalizedString(DebugLanguage::localizationKeysEnabled);
}

void QFTextLocalization::UpdateTextWithLocalizedString(bool debug) {
  if (textComponent == nullptr) {
    Logger::Info("QFTextLocalization - no text component found to update text");
    return;
  }
  // Before the language module has made the service (a template built early, a test without
  // languages) the label keeps its text; the first language switch renders it.
  if (!debug && Language::InstanceOrNull() == nullptr) return;
  // A recipe wins over the key and sheet fields, and its result is written even when it is empty.
  if (localizedString) {
    textComponent->SetText(localizedString->GetString(debug));
    return;
  }
  // With neither field set, the label keeps the text it already has.
  if (localizationSheet.empty() && localizationKey.empty()) return;
  std::string text;
  if (debug) {
    text = "<" + localizationKey + ">";
  } else if (localizationSheet.empty()) {
    text = Language::Instance().Get(localizationKey);
  } else {
    text = Language::Instance().Get(localizationKey, localizationSheet);
  }
  // An empty lookup result leaves the label as it was, unlike the recipe path above.
  if (!text.empty()) textComponent->SetText(std::move(text));
}

}  // namespace Quenfold
