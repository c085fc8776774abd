/*
 * Shows the current language in a box and unfolds a list of the others, from which the player
 * picks one. InitToggle connects an instance to the modal, the service and the event bus;
 * ReleaseObject undoes this before the object goes back to the pool. Unfolding and folding are
 * chains of short animations in which the end of one step starts the next, with animationRunning
 * holding off a second chain. A pick arrives as a settings event rather than from the button, then
 * switches the service and refreshes the box.
 */
#include "services/localization/language_selector_dropdown.h"

#include <cctype>
#include <exception>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "navigation/extended_settings_channel.h"
#include "navigation/screens/extended_settings_modal.h"
#include "platform/animation/tween_animation.h"
#include "platform/maths/color.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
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
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

// Length of one step. Unfolding takes three (width, height, fade in), so about 0.36 seconds, and
// folding takes the same three backwards.
constexpr float kStepSeconds = 0.12f;

constexpr platform::Vector2 kBoxSize{320.0f, 84.0f};
constexpr float kArrowRoom = 56.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kRowGap = 4.0f;
constexpr float kListPadding = 10.0f;
// The selector's eight languages less the current one. The list's size is computed from this, so
// it has to follow a change to the ordered codes.
constexpr int kListedLanguages = 7;
// Two columns keep the list short enough for a settings panel, above or below the box.
constexpr int kListColumns = 2;
// Division rounded up: (7 + 2 - 1) / 2 gives 4 rows, the last one half filled.
constexpr int kListRows = (kListedLanguages + kListColumns - 1) / kListColumns;
constexpr float kCellWidth = 300.0f;
constexpr float kColumnGap = 8.0f;
constexpr platform::Color kDropdownFace = platform::Color::FromBytes(246, 240, 226);
constexpr platform::Color kRim = platform::Color::FromBytes(200, 184, 150);
constexpr platform::Color kDropdownInk = platform::Color::FromBytes(52, 36, 28);

const bool languageSelectorDropdownRegistered = (LanguageSelectorDropdown::RegisterTemplates(), true);

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative values, which a plain char may
  // hold. "ZH_TW" becomes "zh_tw".
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A scale animation of the unfolding content that reports its end to the drop-down.
void AddScale(platform::SceneObject* content, const std::string& id, platform::Vector3 to,
              std::function<void()> done) {
  auto* step = content->AddComponent<platform::TweenAnimation>();
  // Animate picks a step by this id, so the ids within one drop-down have to differ.
  step->id = id;
  step->kind = platform::TweenAnimation::Kind::Scale;
  // Width and height end at different values in some steps, so the axes are scaled separately.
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
  // The step reads and writes the group's alpha through these two functions. The group is captured
  // as a plain pointer, which works because it sits on the same object as the step.
  step->SetFloatAccessor([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); });
  step->onComplete.push_back(std::move(done));
}

}  // namespace

// Registers the builder under the path that the bundle's asset carries. The builder makes the box,
// the arrow and the folded list, and stores in the component the parts it needs later.
void LanguageSelectorDropdown::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset(kFeatureSlug, "default", kTemplateSlug,
      std::make_shared<const platform::TemplateAsset>(std::string(kFeatureSlug) + "/" + kTemplateSlug));
  platform::TemplateRegistry::Register(std::string(kFeatureSlug) + "/" + kTemplateSlug, [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(kTemplateSlug, parent);
    made->AddComponent<Insertable>(std::vector<std::string>{kTemplateSlug});
    made->SetActive(false);
    made->GetComponent<platform::RectTransform>()->SetSizeDelta(kBoxSize);
    auto* box = made->AddComponent<platform::Image>();
    box->SetSprite(ShapeSprites::RoundedBox("language_selector_box", static_cast<int>(kBoxSize.x),
                                            static_cast<int>(kBoxSize.y), 18.0f, kDropdownFace, 3.0f, kRim));
    // Created before the children because they fill its fields, and because the animation ids are
    // read from it while the steps are made.
    auto* self = made->AddComponent<LanguageSelectorDropdown>();
    made->AddComponent<platform::Button>()->OnClick().AddListener([self] { self->OnSelectorClicked(); });

    // The current language only shows: a tap on it is a tap on the drop-down.
    platform::SceneObject* current = platform::CreateUiObject("current_language_button", made);
    auto* currentRect = current->GetComponent<platform::RectTransform>();
    currentRect->Stretch();
    currentRect->SetOffsetMin({6.0f, 6.0f});
    // Keeps the right 56 units free for the arrow, so the slot is 320 - 6 - 56 = 258 units wide
    // and 84 - 12 = 72 high.
    currentRect->SetOffsetMax({-kArrowRoom, -6.0f});
    current->AddComponent<Slot>(std::vector<std::string>{"current_language_button"});
    current->AddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);

    platform::SceneObject* icon = platform::CreateUiObject("ExpandIcon", made);
    auto* iconRect = icon->GetComponent<platform::RectTransform>();
    iconRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    iconRect->SetSizeDelta({28.0f, 18.0f});
    iconRect->SetAnchoredPosition({-kArrowRoom / 2.0f, 0.0f});
    self->expandIcon = icon->AddComponent<platform::Image>();
    self->expandIcon->SetSprite(ShapeSprites::DownArrow("dropdown_arrow", 28, 18));
    self->expandIcon->SetColor(kDropdownInk);
    self->expandIcon->SetRaycastTarget(false);

    // The list unfolds under the box, or over it where the panel has no room below (PlaceList):
    // a button a language but the current one, lined up with the box's right edge.
    const float listHeight = kListPadding * 2.0f + kListRows * kRowHeight + (kListRows - 1) * kRowGap;
    // With two columns and four rows the list measures 20 + 600 + 8 = 628 by 20 + 256 + 12 = 288
    // units.
    const float listWidth = kListPadding * 2.0f + kListColumns * kCellWidth + (kListColumns - 1) * kColumnGap;
    platform::SceneObject* content = platform::CreateUiObject("ExpandableContent", made);
    auto* contentRect = content->GetComponent<platform::RectTransform>();
    contentRect->SetSizeDelta({listWidth, listHeight});
    // The same scale in which the last folding step ends, so the first unfolding starts like the
    // later ones.
    content->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    content->AddComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox(
        "language_list_box", static_cast<int>(listWidth), static_cast<int>(listHeight), 18.0f,
        platform::Color::White(), 3.0f, kRim));
    self->expandableContent = content;
    // The list first grows to full width as a strip a tenth of its height, then to full height.
    // Folding passes through the same strip in reverse.
    AddScale(content, self->expandWidthAnimation, {1.0f, 0.1f, 1.0f}, [self] { self->OnExpandWidthComplete(); });
    AddScale(content, self->expandHeightAnimation, {1.0f, 1.0f, 1.0f}, [self] { self->OnExpandHeightComplete(); });
    AddScale(content, self->retractHeightAnimation, {1.0f, 0.1f, 1.0f}, [self] { self->OnRetractHeightComplete(); });
    AddScale(content, self->retractWidthAnimation, {0.0f, 0.0f, 1.0f}, [self] { self->OnRetractWidthComplete(); });

    platform::SceneObject* holder = platform::CreateUiObject("LanguageHolder", content);
    auto* holderRect = holder->GetComponent<platform::RectTransform>();
    holderRect->Stretch();
    holderRect->SetOffsetMin({kListPadding, kListPadding});
    holderRect->SetOffsetMax({-kListPadding, -kListPadding});
    auto* grid = holder->AddComponent<platform::GridLayoutGroup>();
    grid->SetCellSize({kCellWidth, kRowHeight});
    grid->SetSpacing({kColumnGap, kRowGap});
    grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(kListColumns);
    auto* fade = holder->AddComponent<platform::CanvasGroup>();
    // Transparent from the start, so buttons added after the list has grown stay unseen until the
    // fade in.
    fade->SetAlpha(0.0f);
    self->languageSelectorHolder = holder;
    AddFade(holder, fade, self->fadeInAnimation, 1.0f, [self] { self->OnFadeInComplete(); });
    AddFade(holder, fade, self->fadeOutAnimation, 0.0f, [self] { self->OnFadeOutComplete(); });

    // Only a starting position: DoAnimation places the list anew at each unfolding.
    self->PlaceList(false);
    self->languageMapping = made->AddComponent<LanguageSelectorMapping>();
    self->languageMapping->languages = LanguageSelectorMapping::DrawnFlags();
    made->SetActive(true);
    return made;
  });
}

void LanguageSelectorDropdown::Awake() {
  // Only the first name is kept, should Awake run again; ReleaseObject gives it back to the
  // object.
  if (originalName.empty()) originalName = GetSceneObject()->Name();
}

// Has to run once the drop-down sits in its slot, since the parent noted here is the one it
// returns to after folding. The listeners added here stay until ReleaseObject removes them.
void LanguageSelectorDropdown::InitToggle(ExtendedSettingsModal* settingsView) {
  settingsViewModel = settingsView;
  originalParent = GetSceneObject()->Parent();
  // Null both when there is no service and when the service is the plain Language, which offers no
  // choice.
  languageSelector = dynamic_cast<LanguageSelector*>(Language::InstanceOrNull());
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<UserProfileSettingsChannel::LanguageSelector>(
      this, [this](UserProfileSettingsChannel::LanguageSelector& e) { AtLanguageSelector(e.languageSelected); });
  bus.AddListener<ExtendedSettingsChannel::SettingsInputBlockerClicked>(this, [this](auto&) {
    // A click on the blocker folds a list that is fully open and at rest; during an animation it
    // is ignored.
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
        currentLanguageButton->SetLanguage(code, GetSpriteForCountryCode(code), GetNameForCountryCode(code));
        // The box takes the taps here. ReleaseObject of the button makes it tappable again for its
        // next use.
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
  // A missing flag raises, while a missing name only gives an empty key.
  throw Exception("No flag found for country code: " + code);
}

std::string LanguageSelectorDropdown::GetNameForCountryCode(const std::string& code) const {
  if (languageMapping != nullptr) {
    for (const auto& mapping : languageMapping->languages)
      if (mapping.countryID == code) return mapping.countryNameKey;
  }
  // An empty key makes the button show the language code instead of a name.
  return {};
}

void LanguageSelectorDropdown::Animate(const std::string& name) {
  AnimationHelper::StartAllAnimationsInChildren(expandableContent, name);
}

// Toggles the list. selectorExpanded changes only when a chain ends, so here it still tells the
// state the list is leaving; calls made during a chain do nothing.
void LanguageSelectorDropdown::DoAnimation() {
  if (animationRunning) return;
  animationRunning = true;
  platform::SceneObject* self = GetSceneObject();
  if (selectorExpanded) {
    // The buttons leave before the fade, so nothing in the list can be tapped while it folds.
    ClearSlots();
    EventBus::Instance().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(false, false, self->Name()));
    // Undoes the move over the modal made at unfolding.
    self->SetParent(originalParent.Get(), true);
    if (expandIcon) expandIcon->GetTransform().SetLocalRotationZ(0.0f);
    Animate(fadeOutAnimation);
  } else {
    // Measured on its own panel, before it moves over the modal.
    const bool below = RoomBelow();
    EventBus::Instance().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(true, false, self->Name()));
    // Drawn above the modal's content while it is unfolded.
    if (settingsViewModel != nullptr) self->SetParent(settingsViewModel->GetSceneObject(), true);
    if (expandIcon) expandIcon->GetTransform().SetLocalRotationZ(180.0f);
    // Uses the measurement taken before the parent changed, because RoomBelow searches the
    // ancestors for the panel and would start from the modal now.
    PlaceList(!below);
    Animate(expandWidthAnimation);
  }
}

void LanguageSelectorDropdown::PlaceList(bool above) {
  if (expandableContent == nullptr) return;
  auto* rect = expandableContent->GetComponent<platform::RectTransform>();
  // Below, the list's top right corner hangs 8 units under the box's bottom right corner; above,
  // its bottom right corner sits 8 units over the box's top right one. The x of 1 in anchor and
  // pivot keeps the right edges in line.
  rect->SetAnchors({1.0f, above ? 1.0f : 0.0f}, {1.0f, above ? 1.0f : 0.0f});
  rect->SetPivot({1.0f, above ? 0.0f : 1.0f});
  rect->SetAnchoredPosition({0.0f, above ? 8.0f : -8.0f});
}

bool LanguageSelectorDropdown::RoomBelow() const {
  // The panel the drop-down sits on: its nearest ancestor named so.
  const platform::SceneObject* panel = GetSceneObject()->Parent();
  while (panel != nullptr && panel->Name() != "Panel") panel = panel->Parent();
  const auto* box = GetSceneObject()->GetComponent<platform::RectTransform>();
  const auto* list = expandableContent ? expandableContent->GetComponent<platform::RectTransform>() : nullptr;
  // With nothing to measure against, the list goes below.
  if (panel == nullptr || box == nullptr || list == nullptr) return true;
  platform::Vector3 boxCorners[4];
  platform::Vector3 panelCorners[4];
  box->GetWorldCorners(boxCorners);
  panel->GetComponent<platform::RectTransform>()->GetWorldCorners(panelCorners);
  // World units per point of the list, from the box's own height.
  const float scale = (boxCorners[1].y - boxCorners[0].y) / kBoxSize.y;
  // Example: a box 42 world units high gives a scale of 42 / 84 = 0.5, so a list of 288 plus the
  // gap of 8 needs 148. With the box's lower edge at 200 the list ends at 52, which fits a panel
  // whose lower edge is at 40.
  return boxCorners[0].y - (list->SizeDelta().y + 8.0f) * scale >= panelCorners[0].y;
}

void LanguageSelectorDropdown::OnExpandWidthComplete() { Animate(expandHeightAnimation); }

// The fade in is started by AddLanguageButtons, after the slots are made.
void LanguageSelectorDropdown::OnExpandHeightComplete() { AddLanguageButtons(); }

void LanguageSelectorDropdown::OnFadeInComplete() {
  // End of the unfolding chain: from here on a tap folds the list.
  animationRunning = false;
  selectorExpanded = true;
}

void LanguageSelectorDropdown::OnFadeOutComplete() { Animate(retractHeightAnimation); }

void LanguageSelectorDropdown::OnRetractHeightComplete() { Animate(retractWidthAnimation); }

void LanguageSelectorDropdown::OnRetractWidthComplete() {
  // End of the folding chain: from here on a tap unfolds the list again.
  animationRunning = false;
  selectorExpanded = false;
}

// Makes one named slot for each language but the current one, and asks for a button to be attached
// to each. A code without a flag raises in GetSpriteForCountryCode.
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
      // Remembered so that ClearSlots can find the slot again at folding or release.
      slotsGOList.emplace_back(slot);
      // The slot has to exist with its labels before this request, which looks for it by name. The
      // callback holds its own copy of the code, so it does not depend on the loop's variable.
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          skinSlug, resourceSlug, name,
          [this, code](platform::SceneObject* made) {
            auto* button = made ? made->GetComponent<LanguageSelectionButton>() : nullptr;
            if (button == nullptr) return;
            button->SetLanguage(code, GetSpriteForCountryCode(code), GetNameForCountryCode(code));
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

// Safe to call with no slots, as happens when a folded drop-down is released.
void LanguageSelectorDropdown::ClearSlots() {
  for (const auto& handle : slotsGOList) {
    platform::SceneObject* slot = handle.Get();
    if (slot == nullptr) continue;
    // The button goes back to the pool first; destroying the slot with the button still inside
    // would destroy the pooled object too.
    if (auto* button = slot->GetComponentInChildren<LanguageSelectionButton>(true)) button->ReleaseObject();
    platform::SceneObject::Destroy(slot);
  }
  slotsGOList.clear();
}

void LanguageSelectorDropdown::AtLanguageSelector(const std::string& languageSelected) {
  // A pick is applied even while the list is still moving; only the folding waits.
  if (selectorExpanded && !animationRunning) DoAnimation();
  if (languageSelector == nullptr) return;
  // Comes before the box is refreshed, so that the name is looked up with the new language
  // current.
  languageSelector->SwitchLanguage(languageSelected);
  ShowCurrentLanguage(languageSelected);
}

void LanguageSelectorDropdown::ShowCurrentLanguage(const std::string& code) {
  if (currentLanguageButton == nullptr) return;
  // Hides the old flag first, so it does not stay beside the new choice when no flag is found.
  // SetLanguage shows the image again once it has a sprite.
  currentLanguageButton->DisableFlag();
  try {
    currentLanguageButton->SetLanguage(code, GetSpriteForCountryCode(code), GetNameForCountryCode(code));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void LanguageSelectorDropdown::ReleaseObject() {
  // An object about to be destroyed must not enter the pool, where it could be handed out again.
  if (IsPendingDestroy()) return;
  try {
    ClearSlots();
    GetSceneObject()->SetName(originalName);
    // A pooled drop-down must not react to settings events, and the next InitToggle adds the
    // listeners anew.
    EventBus::Instance().RemoveAllListeners(this);
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
