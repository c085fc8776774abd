#include "services/localization/language_selector_dropdown.h"

#include <cctype>
#include <exception>

#include "core/base/game_object_helper.h"
#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "navigation/extended_settings_channel.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "orlun_view/extended_settings_modal.h"
#include "platform/animation/tween_animation.h"
#include "platform/maths/color.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/localization/language.h"
#include "services/localization/language_selection_button.h"
#include "services/localization/language_selector.h"
#include "services/localization/language_selector_mapping.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

constexpr float kStepSeconds = 0.12f;

const bool templatesRegistered = (LanguageSelectorDropdown::RegisterTemplates(), true);

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A scale animation of the unfolding content that reports its end to the drop-down.
void AddScale(platform::SceneObject* content, const std::string& id, platform::Vector3 to,
              std::function<void()> done) {
  auto* step = content->AddComponent<platform::TweenAnimation>();
  step->id = id;
  step->kind = platform::TweenAnimation::Kind::Scale;
  step->uniform = false;
  step->endValue = to;
  step->duration = kStepSeconds;
  step->autoGenerate = false;
  step->onComplete.push_back(std::move(done));
}

void AddFade(platform::SceneObject* holder, platform::CanvasGroup* group, const std::string& id, float to,
             std::function<void()> done) {
  auto* step = holder->AddComponent<platform::TweenAnimation>();
  step->id = id;
  step->kind = platform::TweenAnimation::Kind::Float;
  step->endFloat = to;
  step->duration = kStepSeconds;
  step->autoGenerate = false;
  step->SetFloatAccessor([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); });
  step->onComplete.push_back(std::move(done));
}

}  // namespace

void LanguageSelectorDropdown::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset(kFeatureSlug, "default", kTemplateSlug,
      std::make_shared<const platform::TemplateAsset>(std::string(kFeatureSlug) + "/" + kTemplateSlug));
  platform::TemplateRegistry::Register(std::string(kFeatureSlug) + "/" + kTemplateSlug, [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(kTemplateSlug, parent);
    made->AddComponent<Insertable>(std::vector<std::string>{kTemplateSlug});
    made->SetActive(false);
    made->GetComponent<platform::RectTransform>()->SetSizeDelta({200.0f, 80.0f});
    made->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(60, 70, 110));
    auto* self = made->AddComponent<LanguageSelectorDropdown>();
    made->AddComponent<platform::Button>()->OnClick().AddListener([self] { self->OnSelectorClicked(); });

    platform::SceneObject* current = platform::CreateUiObject("current_language_button", made);
    auto* currentRect = current->GetComponent<platform::RectTransform>();
    currentRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    currentRect->SetPivot({0.0f, 0.5f});
    currentRect->SetSizeDelta({110.0f, -16.0f});
    currentRect->SetAnchoredPosition({8.0f, 0.0f});
    current->AddComponent<Slot>(std::vector<std::string>{"current_language_button"});

    platform::SceneObject* icon = platform::CreateUiObject("ExpandIcon", made);
    auto* iconRect = icon->GetComponent<platform::RectTransform>();
    iconRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    iconRect->SetSizeDelta({30.0f, 18.0f});
    iconRect->SetAnchoredPosition({-35.0f, 0.0f});
    self->expandIcon = icon->AddComponent<platform::Image>();
    self->expandIcon->SetColor(platform::Color::White());

    platform::SceneObject* content = platform::CreateUiObject("ExpandableContent", made);
    auto* contentRect = content->GetComponent<platform::RectTransform>();
    contentRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({320.0f, 240.0f});
    content->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    content->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(40, 46, 80));
    self->expandableContent = content;
    AddScale(content, self->expandWidthAnimation, {1.0f, 0.1f, 1.0f}, [self] { self->OnExpandWidthComplete(); });
    AddScale(content, self->expandHeightAnimation, {1.0f, 1.0f, 1.0f}, [self] { self->OnExpandHeightComplete(); });
    AddScale(content, self->retractHeightAnimation, {1.0f, 0.1f, 1.0f}, [self] { self->OnRetractHeightComplete(); });
    AddScale(content, self->retractWidthAnimation, {0.0f, 0.0f, 1.0f}, [self] { self->OnRetractWidthComplete(); });

    platform::SceneObject* holder = platform::CreateUiObject("LanguageHolder", content);
    auto* holderRect = holder->GetComponent<platform::RectTransform>();
    holderRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holderRect->SetOffsetMin({10.0f, 10.0f});
    holderRect->SetOffsetMax({-10.0f, -10.0f});
    auto* grid = holder->AddComponent<platform::GridLayoutGroup>();
    grid->SetCellSize({90.0f, 60.0f});
    grid->SetSpacing({10.0f, 10.0f});
    grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto* fade = holder->AddComponent<platform::CanvasGroup>();
    fade->SetAlpha(0.0f);
    self->languageSelectorHolder = holder;
    AddFade(holder, fade, self->fadeInAnimation, 1.0f, [self] { self->OnFadeInComplete(); });
    AddFade(holder, fade, self->fadeOutAnimation, 0.0f, [self] { self->OnFadeOutComplete(); });

    self->languageMapping = made->AddComponent<LanguageSelectorMapping>();
    self->languageMapping->languages = LanguageSelectorMapping::DrawnFlags();
    made->SetActive(true);
    return made;
  });
}

void LanguageSelectorDropdown::Awake() {
  if (originalName.empty()) originalName = GetSceneObject()->Name();
}

void LanguageSelectorDropdown::InitToggle(ExtendedSettingsModal* settingsView) {
  settingsViewModel = settingsView;
  originalParent = GetSceneObject()->Parent();
  languageSelector = dynamic_cast<LanguageSelector*>(Language::InstanceOrNull());
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<UserProfileSettingsChannel::LanguageSelector>(
      this, [this](UserProfileSettingsChannel::LanguageSelector& e) { AtLanguageSelector(e.languageSelected); });
  bus.AddListener<ExtendedSettingsChannel::SettingsInputBlockerClicked>(this, [this](auto&) {
    if (selectorExpanded && !animationRunning) DoAnimation();
  });
  if (languageSelector == nullptr) {
    Logger::Error("Language selector is null!");
    return;
  }
  bus.Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, currentLanguageSlug,
      [this](platform::SceneObject* made) {
        if (made == nullptr) return;
        currentLanguageButton = made->GetComponent<LanguageSelectionButton>();
        if (currentLanguageButton == nullptr) return;
        const std::string code = RAVazuruzud::UserProfileSettings::LanguageSelectorSetting();
        currentLanguageButton->SetLanguage(code, GetSpriteForCountryCode(code));
        currentLanguageButton->SetInputEnabled(false);
        GameObjectHelper::SetStretched(made);
      },
      GetSceneObject(), false));
}

platform::SpriteRef LanguageSelectorDropdown::GetSpriteForCountryCode(const std::string& code) const {
  if (languageMapping != nullptr) {
    for (const auto& mapping : languageMapping->languages)
      if (mapping.countryID == code) return mapping.countryFlag;
  }
  throw Exception("No flag found for country code: " + code);
}

void LanguageSelectorDropdown::Animate(const std::string& name) {
  AnimationHelper::StartAllAnimationsInChildren(expandableContent, name);
}

void LanguageSelectorDropdown::DoAnimation() {
  if (animationRunning) return;
  animationRunning = true;
  platform::SceneObject* self = GetSceneObject();
  if (selectorExpanded) {
    ClearSlots();
    EventBus::Instance().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(false, false, self->Name()));
    self->SetParent(originalParent.Get());
    if (expandIcon) expandIcon->GetTransform().SetLocalRotationZ(0.0f);
    Animate(fadeOutAnimation);
  } else {
    EventBus::Instance().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(true, false, self->Name()));
    // Drawn above the modal's content while it is unfolded.
    if (settingsViewModel != nullptr) self->SetParent(settingsViewModel->GetSceneObject());
    if (expandIcon) expandIcon->GetTransform().SetLocalRotationZ(180.0f);
    Animate(expandWidthAnimation);
  }
}

void LanguageSelectorDropdown::OnExpandWidthComplete() { Animate(expandHeightAnimation); }

void LanguageSelectorDropdown::OnExpandHeightComplete() { AddLanguageButtons(); }

void LanguageSelectorDropdown::OnFadeInComplete() {
  animationRunning = false;
  selectorExpanded = true;
}

void LanguageSelectorDropdown::OnFadeOutComplete() { Animate(retractHeightAnimation); }

void LanguageSelectorDropdown::OnRetractHeightComplete() { Animate(retractWidthAnimation); }

void LanguageSelectorDropdown::OnRetractWidthComplete() {
  animationRunning = false;
  selectorExpanded = false;
}

void LanguageSelectorDropdown::AddLanguageButtons() {
  if (languageSelector == nullptr) {
    Logger::Error("Language selector is null!");
    return;
  }
  try {
    const std::string chosen = RAVazuruzud::UserProfileSettings::LanguageSelectorSetting();
    for (const std::string& code : languageSelector->GetOrderedLanguages()) {
      if (code == chosen) continue;
      const std::string name = resourceSlug + "_" + Lower(code);
      platform::SceneObject* slot = platform::CreateUiObject(name, languageSelectorHolder);
      GameObjectHelper::ResetLocalPositionScaleRotation(slot);
      // Found by its name; fits the language buttons by their label.
      slot->AddComponent<Slot>(std::vector<std::string>{name, resourceSlug});
      slotsGOList.emplace_back(slot);
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          skinSlug, resourceSlug, name,
          [this, code](platform::SceneObject* made) {
            auto* button = made ? made->GetComponent<LanguageSelectionButton>() : nullptr;
            if (button == nullptr) return;
            button->SetLanguage(code, GetSpriteForCountryCode(code));
            button->SetInputEnabled(true);
            GameObjectHelper::SetStretched(made);
          },
          languageSelectorHolder, true));
    }
    Animate(fadeInAnimation);
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void LanguageSelectorDropdown::ClearSlots() {
  for (const auto& handle : slotsGOList) {
    platform::SceneObject* slot = handle.Get();
    if (slot == nullptr) continue;
    if (auto* button = slot->GetComponentInChildren<LanguageSelectionButton>(true)) button->ReleaseObject();
    platform::SceneObject::Destroy(slot);
  }
  slotsGOList.clear();
}

void LanguageSelectorDropdown::AtLanguageSelector(const std::string& languageSelected) {
  // A pick is applied even while the list is still moving; only the folding waits.
  if (selectorExpanded && !animationRunning) DoAnimation();
  if (languageSelector == nullptr) return;
  languageSelector->SwitchLanguage(languageSelected);
  ShowCurrentLanguage(languageSelected);
}

void LanguageSelectorDropdown::ShowCurrentLanguage(const std::string& code) {
  if (currentLanguageButton == nullptr) return;
  currentLanguageButton->DisableFlag();
  try {
    currentLanguageButton->SetLanguage(code, GetSpriteForCountryCode(code));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void LanguageSelectorDropdown::ReleaseObject() {
  if (IsPendingDestroy()) return;
  try {
    ClearSlots();
    GetSceneObject()->SetName(originalName);
    EventBus::Instance().RemoveAllListeners(this);
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
