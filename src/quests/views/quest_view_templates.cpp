/*
 * Builds the quest panel and its four kinds of card in code and registers each as a named template
 * of the quests feature. QuestCard creates the parts the quest cards share; each builder then adds
 * those of its own status and stores the ones that change in the view's pointers, which the view
 * later fills or toggles. Titles, objectives, quantities and progress start empty until Init sets
 * them.
 */
#include "quests/views/quest_view_templates.h"

#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/views/quest_v2_item_views.h"
#include "quests/views/quests_v2_view_model.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// Used for the cards and for both background sprites, so a sprite fits its card without scaling.
constexpr platform::Vector2 kQuestCardSize{250.0f, 440.0f};
constexpr platform::Color kQuestSide = platform::Color::FromBytes(36, 96, 150);
constexpr platform::Color kQuestMiddle = platform::Color::FromBytes(56, 122, 176);
constexpr platform::Color kQuestNew = platform::Color::FromBytes(232, 184, 64);

platform::Text* QuestLine(const char* name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at, int textSize,
                          platform::Color color, bool bold = false) {
  SceneObject* box = ScreenArt::Box(name, parent, size, platform::Color::Clear(), at);
  // Text boxes ignore the pointer, so a press falls through to whatever lies beneath. Box must
  // supply an Image, as the lookup is used unchecked.
  box->GetComponent<platform::Image>()->SetRaycastTarget(false);
  platform::Text* text = ScreenArt::Label("Text", box, "", textSize, color, bold);
  // Long text may shrink to half its size: 34 allows 17 to 34. The division is integral, so 35
  // would also give 17.
  text->SetBestFitSizes(textSize / 2, textSize);
  return text;
}

// The parts every quest card has: background, title, objective and reward.
template <class View>
View* QuestCard(const char* name, SceneObject* parent, SceneObject** cardOut) {
  // View must offer the pointers of QuestV2ViewModel. The card object goes out through cardOut
  // while the typed view is returned, so a builder can set the fields its status adds.
  SceneObject* card = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(card)->SetSizeDelta(kQuestCardSize);
  auto* view = card->AddComponent<View>();
  // The background sprite carries the card's colour.
  view->background = card->AddComponent<platform::Image>();
  view->questTitle = QuestLine("Title", card, {230.0f, 90.0f}, {0.0f, 150.0f}, 34, ScreenArt::kCream, true);
  // Title and objective meet without overlapping: their centres are 150 - 45 = 105 apart, which
  // equals half of each height, 45 + 60.
  view->questObjective = QuestLine("Objective", card, {230.0f, 120.0f}, {0.0f, 45.0f}, 28, ScreenArt::kCream);
  SceneObject* reward = ScreenArt::Box("Reward", card, {200.0f, 64.0f}, ScreenArt::kFeltDark, {0.0f, -170.0f});
  view->rewardIcon = ScreenArt::Box("RewardIcon", reward, {44.0f, 44.0f}, platform::Color::FromBytes(66, 150, 230), {-60.0f, 0.0f})
                         ->GetComponent<platform::Image>();
  ScreenArt::Label("Glyph", view->rewardIcon->GetSceneObject(), "\u25C6", 30, ScreenArt::kCream, true);
  view->rewardQuantity = QuestLine("Quantity", reward, {110.0f, 56.0f}, {30.0f, 0.0f}, 36, ScreenArt::kGold, true);
  *cardOut = card;
  return view;
}

SceneObject* QuestSpinner(SceneObject* card, platform::Vector2 at) {
  SceneObject* spinner = ScreenArt::Box("Loading", card, {200.0f, 60.0f}, platform::Color::Clear(), at);
  ScreenArt::Label("Text", spinner, "\u231B", 44, ScreenArt::kCream);
  return spinner;
}

SceneObject* BuildQuestNew(SceneObject* parent) {
  SceneObject* card = nullptr;
  // The returned view is not needed: this status adds no pointers, and its ribbon is never
  // toggled.
  QuestCard<QuestV2NewViewModel>(QuestV2NewViewModel::kTemplate, parent, &card);
  SceneObject* ribbon = ScreenArt::Box("NewRibbon", card, {120.0f, 40.0f}, kQuestNew, {0.0f, 222.0f});
  ScreenArt::Label("Text", ribbon, "\u2605", 30, ScreenArt::kInk, true);
  return card;
}

SceneObject* BuildQuestOpen(SceneObject* parent) {
  SceneObject* card = nullptr;
  auto* view = QuestCard<QuestV2OpenViewModel>(QuestV2OpenViewModel::kTemplate, parent, &card);
  view->progressHolder = ScreenArt::Box("ProgressHolder", card, {200.0f, 60.0f}, ScreenArt::kFeltDark, {0.0f, -80.0f});
  view->progress = ScreenArt::Label("Progress", view->progressHolder, "", 34, ScreenArt::kCream, true);
  // The spinner sits at the same spot as the progress holder, so only one of them may be visible.
  // It starts hidden, the state SetLoadingAnimation(false) leaves.
  view->loadingAnimation = QuestSpinner(card, {0.0f, -80.0f});
  view->loadingAnimation->SetActive(false);
  return card;
}

SceneObject* BuildQuestFinished(SceneObject* parent) {
  SceneObject* card = nullptr;
  auto* view = QuestCard<QuestV2FinishedViewModel>(QuestV2FinishedViewModel::kTemplate, parent, &card);
  view->loadingAnimation = QuestSpinner(card, {0.0f, -80.0f});
  view->completedRibbon = ScreenArt::Box("CompletedRibbon", card, {230.0f, 60.0f}, ScreenArt::kGo, {0.0f, -80.0f});
  ScreenArt::Label("Text", view->completedRibbon, "\u2714", 44, ScreenArt::kCream, true);
  view->celebrationContainer = ScreenArt::Box("Celebration", card, {250.0f, 12.0f}, ScreenArt::kGold, {0.0f, 214.0f});
  // Ribbon and celebration start off while the spinner stays on, the state SetCelebration(false)
  // sets; spinner and ribbon share a position and would cover each other.
  view->completedRibbon->SetActive(false);
  view->celebrationContainer->SetActive(false);
  return card;
}

SceneObject* BuildQuestFallback(SceneObject* parent) {
  SceneObject* card = platform::CreateUiObject(QuestV2FallbackViewModel::kTemplate, parent);
  // As wide as three cards with their gaps, 3 * 250 + 2 * 15 = 780, and as tall as one, so the
  // message fills the space of a three-card row.
  platform::RectTransform::Of(card)->SetSizeDelta({780.0f, 440.0f});
  auto* view = card->AddComponent<QuestV2FallbackViewModel>();
  view->background = card->AddComponent<platform::Image>();
  // Coloured directly, since the fallback's own Init takes no background sprite.
  view->background->SetColor(kQuestSide);
  view->fallbackText = QuestLine("FallbackText", card, {700.0f, 300.0f}, {}, 40, ScreenArt::kCream, true);
  return card;
}

SceneObject* BuildQuestsPanel(SceneObject* parent) {
  SceneObject* panel = platform::CreateUiObject("QuestsV2Panel", parent);
  platform::RectTransform::Of(panel)->SetSizeDelta({820.0f, 560.0f});
  // The same name as QuestsV2ViewModal::kQuestsSlot, written out here; the two must change
  // together for the panel to fit the modal's slot.
  panel->AddComponent<Insertable>(std::vector<std::string>{"slot_quests_v2_prefab"});
  auto* view = panel->AddComponent<QuestsV2ViewModel>();
  view->closeButtonBackground = ScreenArt::Box("CloseButtonBackground", panel, {820.0f, 560.0f}, ScreenArt::kFeltDark);
  view->closeButtonBackground->GetComponent<platform::Image>()->SetRaycastTarget(false);
  SceneObject* slots = platform::CreateUiObject("QuestsSlots", panel);
  platform::RectTransform::Of(slots)->SetSizeDelta({800.0f, 460.0f});
  auto* row = slots->AddComponent<platform::HorizontalLayoutGroup>();
  row->SetSpacing(15.0f);
  row->SetChildAlignment(platform::TextAnchor::MiddleCenter);
  row->SetChildForceExpand(false, false);
  view->questsSlots = slots;
  view->backgroundSideSprite = platform::Sprite::Solid("QuestBackgroundSide", kQuestCardSize, kQuestSide);
  view->backgroundMidSprite = platform::Sprite::Solid("QuestBackgroundMid", kQuestCardSize, kQuestMiddle);
  view->closeButton = ScreenArt::MakeFocusButton("CloseButton", panel, {90.0f, 90.0f}, ScreenArt::kStop, "\u2715", {370.0f, 240.0f});
  view->closeButton->OnClick().AddListener([live = platform::Handle<QuestsV2ViewModel>(view)] {
    if (QuestsV2ViewModel* panelView = live.Get()) panelView->OnCloseButtonClick();
  });
  // Starts hidden, so the panel shows no close button until something turns it on.
  view->closeButton->GetSceneObject()->SetActive(false);
  return panel;
}

}  // namespace

// The card templates are registered under the views' kTemplate constants, which also name the
// built objects. MainPrefab is the name the quests modal asks for, so renaming it here would break
// that request.
void RegisterQuestViewTemplates(RuntimeFeatureBundle& bundle) {
  const char* feature = QuestsV2ViewModel::kFeatureSlug;
  bundle.AddTemplate(feature, "default", "MainPrefab", BuildQuestsPanel);
  bundle.AddTemplate(feature, "default", QuestV2FallbackViewModel::kTemplate, BuildQuestFallback);
  bundle.AddTemplate(feature, "default", QuestV2NewViewModel::kTemplate, BuildQuestNew);
  bundle.AddTemplate(feature, "default", QuestV2OpenViewModel::kTemplate, BuildQuestOpen);
  bundle.AddTemplate(feature, "default", QuestV2FinishedViewModel::kTemplate, BuildQuestFinished);
}

namespace {
[[maybe_unused]] const bool questViewTemplatesRegistered = [] {
  RegisterQuestViewTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();
}  // namespace

}  // namespace Quenfold
