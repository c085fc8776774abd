#include "services/localization/language_selection_button.h"

#include <exception>
#include <utility>

#include "core/util/logger.h"
#include "platform/maths/color.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {
namespace {
const bool templatesRegistered = (LanguageSelectionButton::RegisterTemplates(), true);
}

void LanguageSelectionButton::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset(kFeatureSlug, "default", kResourceSlug,
      std::make_shared<const platform::TemplateAsset>(std::string(kFeatureSlug) + "/" + kResourceSlug));
  platform::TemplateRegistry::Register(std::string(kFeatureSlug) + "/" + kResourceSlug, [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(kResourceSlug, parent);
    made->AddComponent<Insertable>(std::vector<std::string>{kResourceSlug, "current_language_button"});
    made->SetActive(false);
    made->GetComponent<platform::RectTransform>()->SetSizeDelta({90.0f, 60.0f});
    made->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(230, 230, 235));
    auto* button = made->AddComponent<platform::Button>();
    platform::SceneObject* flag = platform::CreateUiObject("Flag", made);
    auto* rect = flag->GetComponent<platform::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({8.0f, 8.0f});
    rect->SetOffsetMax({-8.0f, -8.0f});
    auto* image = flag->AddComponent<platform::Image>();
    auto* self = made->AddComponent<LanguageSelectionButton>();
    self->selectionButton = button;
    self->flagImage = image;
    button->OnClick().AddListener([self] { self->OnCountryClicked(); });
    made->SetActive(true);
    return made;
  });
}

void LanguageSelectionButton::SetLanguage(std::string code, platform::SpriteRef flag) {
  countryCode = std::move(code);
  if (flagImage != nullptr) {
    flagImage->SetSprite(std::move(flag));
    flagImage->GetSceneObject()->SetActive(true);
  }
}

void LanguageSelectionButton::SetInputEnabled(bool enabled) {
  if (selectionButton != nullptr) selectionButton->SetInteractable(enabled);
}

void LanguageSelectionButton::DisableFlag() {
  if (flagImage != nullptr) flagImage->GetSceneObject()->SetActive(false);
}

void LanguageSelectionButton::ReleaseObject() {
  try {
    SetInputEnabled(true);
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void LanguageSelectionButton::OnCountryClicked() {
  RAVazuruzud::UserProfileSettings::ChangeLanguageSelectorSetting(countryCode);
}

}  // namespace Quenfold
