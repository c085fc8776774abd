/*
 * Builds the template of a language button and fills, disables or recycles the instances made from
 * it. An owner calls SetLanguage first, since a tap sends whatever code was stored there. The tap
 * itself only changes the player's setting; the drop-down reacts to the announcement of that
 * change and does the actual switch.
 */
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
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {
namespace {

constexpr platform::Vector2 kSize{284.0f, 64.0f};
constexpr platform::Vector2 kFlagSize{63.0f, 42.0f};
constexpr float kPadding = 12.0f;
constexpr int kNameSize = 32;
constexpr platform::Color kFace = platform::Color::FromBytes(246, 240, 226);
constexpr platform::Color kInk = platform::Color::FromBytes(52, 36, 28);

// The comma expression runs the registration during static initialization and then gives the
// constant its value.
const bool languageSelectionButtonRegistered = (LanguageSelectionButton::RegisterTemplates(), true);

}  // namespace

void LanguageSelectionButton::RegisterTemplates() {
  // The asset's path and the key registered below are built from the same two slugs and have to
  // stay identical.
  RuntimeFeatureBundle::InBuild()->AddAsset(kFeatureSlug, "default", kResourceSlug,
      std::make_shared<const platform::TemplateAsset>(std::string(kFeatureSlug) + "/" + kResourceSlug));
  platform::TemplateRegistry::Register(std::string(kFeatureSlug) + "/" + kResourceSlug, [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(kResourceSlug, parent);
    // The second label matches the slot in the drop-down's box, so one template serves both the
    // list and the current language.
    made->AddComponent<Insertable>(std::vector<std::string>{kResourceSlug, "current_language_button"});
    // Stays inactive until the fields and the click listener are set at the end of the builder.
    made->SetActive(false);
    made->GetComponent<platform::RectTransform>()->SetSizeDelta(kSize);
    auto* face = made->AddComponent<platform::Image>();
    face->SetSprite(ShapeSprites::RoundedBox("language_button", static_cast<int>(kSize.x), static_cast<int>(kSize.y), 14.0f));
    face->SetColor(kFace);
    auto* button = made->AddComponent<platform::Button>();
    // The drop-down shows its current language on an untappable button that must not look greyed.
    platform::Selectable::ColorBlock colours = button->Colors();
    colours.disabledColor = colours.normalColor;
    button->SetColors(colours);

    platform::SceneObject* flag = platform::CreateUiObject("Flag", made);
    auto* flagRect = flag->GetComponent<platform::RectTransform>();
    flagRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    flagRect->SetPivot({0.0f, 0.5f});
    flagRect->SetSizeDelta(kFlagSize);
    flagRect->SetAnchoredPosition({kPadding, 0.0f});
    auto* image = flag->AddComponent<platform::Image>();
    // Flag and name let taps through, so the whole face acts as one button.
    image->SetRaycastTarget(false);
    auto* rim = flag->AddComponent<platform::OutlineEffect>();
    rim->SetEffectColor(platform::Color{0.0f, 0.0f, 0.0f, 0.35f});
    rim->SetEffectDistance({1.5f, 1.5f});

    platform::SceneObject* label = platform::CreateUiObject("Name", made);
    auto* labelRect = label->GetComponent<platform::RectTransform>();
    labelRect->Stretch();
    // The text starts right of the flag: 12 * 2 + 63 = 87 units from the left edge. With 12 units
    // kept free on the right, a 284 unit button leaves 185 for the name.
    labelRect->SetOffsetMin({kPadding * 2.0f + kFlagSize.x, 0.0f});
    labelRect->SetOffsetMax({-kPadding, 0.0f});
    auto* name = label->AddComponent<platform::Text>();
    name->SetFontSize(kNameSize);
    name->SetBestFitSizes(16, kNameSize);
    name->SetBestFit(true);
    // One line: a long name shrinks instead of wrapping.
    name->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Overflow);
    name->SetColor(kInk);
    name->SetAlignment(platform::TextAnchor::MiddleLeft);
    name->SetRaycastTarget(false);

    auto* self = made->AddComponent<LanguageSelectionButton>();
    self->selectionButton = button;
    self->flagImage = image;
    self->nameText = name;
    button->OnClick().AddListener([self] { self->OnCountryClicked(); });
    made->SetActive(true);
    return made;
  });
}

// Without a name key the code itself is shown. Widgets that are not set are skipped, but the code
// is stored in either case.
void LanguageSelectionButton::SetLanguage(std::string code, platform::SpriteRef flag, const std::string& nameKey) {
  countryCode = std::move(code);
  if (nameText != nullptr) {
    if (nameKey.empty()) nameText->SetText(countryCode);
    else UITextExtension::SetLocalizedText(nameText, LocalizedString::Get(nameKey));
  }
  if (flagImage != nullptr) {
    flagImage->SetSprite(std::move(flag));
    // Undoes an earlier DisableFlag; otherwise the new flag would stay hidden.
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
    // The button showing the current language is disabled, and the next user of the pooled object
    // may need it tappable.
    SetInputEnabled(true);
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    // A failed release is logged and goes no further, so a caller clearing several buttons carries
    // on with the rest.
    Logger::Exception(e);
  }
}

void LanguageSelectionButton::OnCountryClicked() {
  RAVazuruzud::UserProfileSettings::ChangeLanguageSelectorSetting(countryCode);
}

}  // namespace Quenfold
