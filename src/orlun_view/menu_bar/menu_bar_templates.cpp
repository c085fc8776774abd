#include "orlun_view/menu_bar/menu_bar_templates.h"

#include <string>
#include <vector>

#include "account/facebook/facebook_buttons.h"
#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/undo/undo_button_board_v2.h"
#include "board_view/buttons/magic_button_animator.h"
#include "economy/views/currency_in_animator.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/labels/dashboard_event_label_attacher.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/screens/extended_settings_modal.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/floors/game_orlun_background_animations.h"
#include "orlun_view/game_screen/orlun_multiplier_view.h"
#include "orlun_view/menu_bar/basement_score_view_orlun.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar/extended_menu_modal.h"
#include "orlun_view/menu_bar/menu_bar_orlun.h"
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager_board_v2.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/score/score_view.h"
#include "services/battery/battery_saver_toggle_modal_attacher.h"
#include "services/localization/language_options_modal_attacher.h"
#include "services/localization/localized_string.h"
#include "services/sound/volume_toggle_modal_attacher.h"
#include "ui/alert_icon/alert_icon_attacher.h"
#include "ui/toggles/draggable_toggle_art.h"
#include "ui/widgets/safe_area_fit.h"
#include "ui/widgets/selectable_state_graphic.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/transition_inherit_button.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr const char* kMenuBar = "MenuBar";
constexpr float kBarHeight = 140.0f;
// The reference screen's height: the panel hangs from the top of that much of the screen's bottom.
constexpr float kReferenceHeight = 1920.0f;
// Felt above the panel, for screens taller than the reference (a 9:21 phone is 2520 high).
constexpr float kLiningHeight = 2000.0f;
// Between the Orlun screen's floors (-2) and the navigation's screens (0), where the game screen is.
constexpr int kBehindTheBoardSortingOrder = -1;
constexpr Color kBar = Color::FromBytes(9, 50, 31);
constexpr Color kTrim = Color::FromBytes(196, 150, 48);
constexpr Color kPlate = Color::FromBytes(4, 30, 18);
constexpr Color kWhite = Color::FromBytes(255, 255, 255);
constexpr Color kUndo = Color::FromBytes(70, 110, 170);
constexpr Color kMagic = Color::FromBytes(128, 64, 176);
constexpr Color kMagicAlmighty = Color::FromBytes(176, 36, 112);
constexpr Color kMenu = Color::FromBytes(34, 96, 64);
constexpr Color kAlert = Color::FromBytes(220, 50, 40);
constexpr Color kSettingsRow = Color::FromBytes(236, 226, 200);
constexpr Vector2 kSettingsRowSize{780.0f, 124.0f};
constexpr float kSettingsInset = 36.0f;

constexpr LocalizationKey kSettingsTitleKey = "SETTINGS_TITLE";
constexpr LocalizationKey kSettingsSoundKey = "SETTINGS_SOUND";
constexpr LocalizationKey kSettingsBatterySaverKey = "SETTINGS_BATTERY_SAVER";
constexpr LocalizationKey kSettingsLanguageKey = "SETTINGS_LANGUAGE";
constexpr LocalizationKey kSettingsAccountKey = "SETTINGS_ACCOUNT";
constexpr LocalizationKey kScoreKey = "MENU_BAR_SCORE";
constexpr LocalizationKey kMultiplierKey = "MENU_BAR_MULTIPLIER";
constexpr LocalizationKey kUndoKey = "MENU_BAR_UNDO";
constexpr LocalizationKey kMagicKey = "MENU_BAR_MAGIC";
constexpr LocalizationKey kNewGameKey = "MENU_BAR_NEW_GAME";
constexpr LocalizationKey kMenuTitleKey = "MENU_TITLE";
constexpr LocalizationKey kLeaderboardKey = "MENU_LEADERBOARD";
constexpr LocalizationKey kMyStatsKey = "MENU_MY_STATS";
constexpr LocalizationKey kHowToPlayKey = "FTUE_TITLE";
constexpr LocalizationKey kSendFeedbackKey = "MENU_SEND_FEEDBACK";
constexpr LocalizationKey kCollectionKey = "MENU_COLLECTION";
constexpr LocalizationKey kLoadingKey = "SHOP_LOADING";

platform::RectTransform* Rt(SceneObject* o) { return platform::RectTransform::Of(o); }

// A child of the bar of that size, its centre `x` from the bar's left (x > 0) or right (x < 0) edge.
SceneObject* Place(const std::string& name, SceneObject* bar, float x, Vector2 size) {
  SceneObject* o = platform::CreateUiObject(name, bar);
  auto* rt = Rt(o);
  const float side = x < 0.0f ? 1.0f : 0.0f;
  rt->SetAnchors({side, 0.5f}, {side, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({x, 0.0f});
  return o;
}

SceneObject* SlotAt(const std::string& slot, SceneObject* bar, float x, Vector2 size) {
  SceneObject* o = Place(slot, bar, x, size);
  o->AddComponent<Slot>(std::vector<std::string>{slot});
  return o;
}

// A widget's root: fills its slot and fits the slots of its label.
SceneObject* WidgetRoot(const std::string& name, const std::string& slot, SceneObject* parent) {
  SceneObject* root = platform::Stretched(name, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{slot});
  return root;
}

// A round-cornerless tile with a thin light rim, as the bar's buttons wear.
SceneObject* Tile(const std::string& name, SceneObject* parent, Color color) {
  SceneObject* rim = platform::Stretched(name, parent);
  rim->AddComponent<platform::Image>()->SetColor(Color::FromBytes(240, 224, 180));
  SceneObject* face = platform::Stretched("Face", rim);
  Rt(face)->SetOffsetMin({4.0f, 4.0f});
  Rt(face)->SetOffsetMax({-4.0f, -4.0f});
  face->AddComponent<platform::Image>()->SetColor(color);
  return rim;
}

// The way a widget of the bar comes in when a round is bound and goes at its end: it fades in
// while it grows to its size from a little smaller, and fades out.
void AddInOut(SceneObject* widget, const std::string& in, const std::string& out) {
  auto* group = widget->GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = widget->AddComponent<platform::CanvasGroup>();
  auto fade = [widget, group](const std::string& id, float to, float seconds) {
    auto* tween = widget->AddComponent<platform::TweenAnimation>();
    tween->id = id;
    tween->kind = platform::TweenAnimation::Kind::Float;
    tween->endFloat = to;
    tween->duration = seconds;
    tween->autoGenerate = false;
    tween->SetFloatAccessor([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); });
  };
  fade(in, 1.0f, 0.3f);
  fade(out, 0.0f, 0.25f);
  auto* grow = widget->AddComponent<platform::TweenAnimation>();
  grow->id = in;
  grow->kind = platform::TweenAnimation::Kind::Scale;
  grow->endFloat = 0.6f;
  grow->isFrom = true;
  grow->duration = 0.35f;
  grow->ease = platform::Ease::OutBack;
  grow->autoGenerate = false;
}

// A short swell of the object and back, as a number that changed does.
void AddPulse(SceneObject* object, const std::string& id, float scale, float seconds) {
  auto* pulse = object->AddComponent<platform::TweenAnimation>();
  pulse->id = id;
  pulse->kind = platform::TweenAnimation::Kind::Scale;
  pulse->endFloat = scale;
  pulse->duration = seconds / 2.0f;
  pulse->loops = 2;
  pulse->loopType = platform::LoopType::Yoyo;
  pulse->autoGenerate = false;
}

platform::Text* Caption(SceneObject* parent, const std::string& text, int size, float y, float height, Color color) {
  SceneObject* holder = platform::CreateUiObject("Caption", parent);
  auto* rt = Rt(holder);
  rt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rt->SetSizeDelta({0.0f, height});
  rt->SetAnchoredPosition({0.0f, y});
  return ScreenArt::Label("Text", holder, text, size, color, true);
}

// A caption in the player's language; longer words shrink to the tile, inset from its rim.
platform::Text* KeyCaption(SceneObject* parent, LocalizationKey key, int size, float y, float height, Color color) {
  platform::Text* text = Caption(parent, "", size, y, height, color);
  Rt(text->GetSceneObject()->Parent())->SetSizeDelta({-16.0f, height});
  text->SetBestFitSizes(12, size);
  text->SetBestFit(true);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(key));
  return text;
}

// A button of the bar whose captions follow its state: dimmer under a finger, faded while the
// button cannot be used (a move playing, the round not started).
platform::Button* BarButton(SceneObject* root) {
  auto* button = root->AddComponent<TransitionInheritButton>();
  for (platform::Text* text : root->GetComponentsInChildren<platform::Text>(true)) {
    const Color c = text->GetColor();
    auto* graphic = text->GetSceneObject()->AddComponent<SelectableStateGraphic>();
    graphic->colorBlock.normalColor = c;
    graphic->colorBlock.highlightedColor = c;
    graphic->colorBlock.selectedColor = c;
    graphic->colorBlock.pressedColor = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
    graphic->colorBlock.disabledColor = {c.r, c.g, c.b, c.a * 0.4f};
    button->otherButtons.emplace_back(graphic);
  }
  return button;
}

SceneObject* BuildMenuBar(SceneObject* parent) {
  SceneObject* content = platform::Stretched(kMenuBar, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{kMenuBar};
  insertable->modalOptions.overlayType = Modals::OverlayType::None;
  insertable->modalOptions.inAnimation.type = Modals::AnimationType::None;
  insertable->modalOptions.outAnimation.type = Modals::AnimationType::None;

  // Behind the game screen and over the Orlun: the panel the board lies on, which hangs from the
  // top of the screen over the Orlun (showing below its lower edge) and rises at the end of a round
  // to show the climb, and the tint over them. They reach the screen's edges; the panel keeps its
  // place above the floors, which stand on the screen's bottom edge, and a screen taller than the
  // reference has felt above it, up to the top.
  SceneObject* behind = platform::Stretched("BehindTheBoard", content);
  behind->AddComponent<UI::SafeAreaFit>()->wholeScreen = true;
  auto* behindCanvas = behind->AddComponent<platform::Canvas>();
  behindCanvas->SetOverrideSorting(true);
  behindCanvas->SetSortingOrder(kBehindTheBoardSortingOrder);
  SceneObject* area = platform::CreateUiObject("PanelArea", behind);
  Rt(area)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  Rt(area)->SetPivot({0.5f, 0.0f});
  Rt(area)->SetSizeDelta({0.0f, kReferenceHeight});
  Rt(area)->SetAnchoredPosition({});
  SceneObject* panel = platform::CreateUiObject("OrlunPanel", area);
  auto* panelRt = Rt(panel);
  panelRt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  panelRt->SetPivot({0.5f, 1.0f});
  panelRt->SetAnchoredPosition({});
  panel->AddComponent<platform::Image>()->SetColor(ScreenArt::kFelt);
  SceneObject* lining = platform::CreateUiObject("Lining", panel);
  Rt(lining)->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  Rt(lining)->SetPivot({0.5f, 0.0f});
  Rt(lining)->SetSizeDelta({0.0f, kLiningHeight});
  Rt(lining)->SetAnchoredPosition({});
  lining->AddComponent<platform::Image>()->SetColor(ScreenArt::kFelt);
  SceneObject* edge = platform::CreateUiObject("Edge", panel);
  Rt(edge)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  Rt(edge)->SetPivot({0.5f, 0.0f});
  Rt(edge)->SetSizeDelta({0.0f, 14.0f});
  Rt(edge)->SetAnchoredPosition({});
  edge->AddComponent<platform::Image>()->SetColor(kTrim);
  auto* animations = panel->AddComponent<GameOrlunBackgroundAnimations>();
  animations->SetDefaultSize();
  SceneObject* tint = platform::Stretched("OrlunOverlay", behind);
  auto* overlay = tint->AddComponent<platform::Image>();
  overlay->SetColor(Color::FromBytes(19, 7, 1, 0));
  overlay->SetRaycastTarget(false);

  // The bar and what plays over it stay inside the safe area, the bar at its top.
  SceneObject* safe = platform::Stretched("SafeArea", content);
  safe->AddComponent<UI::SafeAreaFit>();
  SceneObject* bar = platform::CreateUiObject("TopBar", safe);
  auto* barRt = Rt(bar);
  barRt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  barRt->SetPivot({0.5f, 1.0f});
  barRt->SetSizeDelta({0.0f, kBarHeight});
  barRt->SetAnchoredPosition({});
  bar->AddComponent<platform::Image>()->SetColor(kBar);
  SceneObject* trim = platform::CreateUiObject("Trim", bar);
  Rt(trim)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  Rt(trim)->SetPivot({0.5f, 0.0f});
  Rt(trim)->SetSizeDelta({0.0f, 6.0f});
  Rt(trim)->SetAnchoredPosition({});
  trim->AddComponent<platform::Image>()->SetColor(kTrim);

  SlotAt("slot_menubar_menu_button", bar, 80.0f, {116.0f, 112.0f});
  SlotAt("slot_text_score_area", bar, 265.0f, {230.0f, 112.0f});
  SlotAt("slot_multiplier_area", bar, 450.0f, {124.0f, 112.0f});
  SlotAt("board_powerup_undo", bar, -440.0f, {140.0f, 112.0f});
  SlotAt("board_magic_button", bar, -280.0f, {160.0f, 112.0f});
  SceneObject* newGame = Place("NewGameButton", bar, -95.0f, {170.0f, 112.0f});
  Tile("Tile", newGame, ScreenArt::kStop);
  KeyCaption(newGame, kNewGameKey, 36, 0.0f, 96.0f, kWhite)->SetLineSpacing(0.9f);
  AddInOut(newGame, "IN", "OUT");
  platform::Button* newGameButton = BarButton(newGame);

  // Over the whole bar and board: where a won basement round's battery charge plays.
  platform::Stretched(MenuBarOrlun::kBatteryChargeSlot, safe)
      ->AddComponent<Slot>(std::vector<std::string>{MenuBarOrlun::kBatteryChargeSlot});

  // At the bottom's middle during a round, on the street below the floors and clear of the board
  // and the offer badge: the running event's title label.
  auto* eventTitle = DashboardEvents::DashboardEventLabelAttacher::BuildHolder(safe);
  auto* eventTitleRt = Rt(eventTitle->eventLabelContainerSlot.Get());
  eventTitleRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  eventTitleRt->SetPivot({0.5f, 0.0f});
  eventTitleRt->SetAnchoredPosition({0.0f, 50.0f});

  // At the bottom right, over the street below the floors and clear of the board: the badge of
  // an offer that waits for the player.
  SceneObject* alertIcons = platform::CreateUiObject("AlertIconContainer", safe);
  Rt(alertIcons)->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  Rt(alertIcons)->SetPivot({1.0f, 0.0f});
  Rt(alertIcons)->SetSizeDelta({150.0f, 150.0f});
  Rt(alertIcons)->SetAnchoredPosition({-30.0f, 40.0f});
  platform::Stretched(AlertIcon::AlertIconAttacher::kSlotName, alertIcons)
      ->AddComponent<Slot>(std::vector<std::string>{AlertIcon::AlertIconAttacher::kSlotName});
  content->AddComponent<AlertIcon::AlertIconAttacher>()->alertIconContainer = alertIcons;

  auto* menuBar = content->AddComponent<MenuBarOrlun>();
  content->AddComponent<BoardV2::MenuBarOrlunInputManagerBoardV2>();
  menuBar->backgroundAnimations = animations;
  menuBar->orlunOverlay = overlay;
  menuBar->newGameContextMenuToggle = newGameButton;
  menuBar->hasButtonAnimations = true;
  return content;
}

// A score under its title on a plate; the figure swells for a gain and shrinks for a loss.
template <class View>
View* BuildScoreLabel(SceneObject* root, LocalizationKey title, Color plateColor) {
  SceneObject* plate = platform::Stretched("Plate", root);
  plate->AddComponent<platform::Image>()->SetColor(plateColor);
  platform::Text* caption = Caption(plate, "", 26, 30.0f, 36.0f, kTrim);
  if (title != nullptr) UITextExtension::SetLocalizedText(caption, LocalizedString::Get(title));
  platform::Text* value = Caption(plate, "0", 50, -14.0f, 60.0f, kWhite);
  AddPulse(value->GetSceneObject(), BoardV2::Score::ScoreView::kGainAnimation, 1.25f, 0.3f);
  AddPulse(value->GetSceneObject(), BoardV2::Score::ScoreView::kNoGainAnimation, 0.85f, 0.3f);
  AddInOut(root, "Score_IN", "Score_OUT");
  // Long figures and event names shrink to fit their plate.
  for (platform::Text* text : {caption, value}) {
    text->SetBestFitSizes(14, text->FontSize());
    text->SetBestFit(true);
  }
  auto* view = root->AddComponent<View>();
  view->scoreText = value;
  if constexpr (requires { view->label; }) view->label = caption;
  return view;
}

SceneObject* BuildScore(SceneObject* parent) {
  SceneObject* root = WidgetRoot("ScoreTextContainer", "slot_text_score_area", parent);
  BuildScoreLabel<BoardV2::Score::ScoreViewOrlun>(root, kScoreKey, kPlate);
  return root;
}

// The basement's two labels, both opening the basement's transition popup when tapped: its own
// score under the event's name, where the multiplier stands, and the Orlun score kept from before.
template <class View>
void BuildBasementLabel(SceneObject* root, LocalizationKey title, Color plateColor) {
  platform::Handle<View> live = BuildScoreLabel<View>(root, title, plateColor);
  root->AddComponent<platform::Button>()->OnClick().AddListener([live] {
    if (View* view = live.Get()) view->OnScoreClick();
  });
}

SceneObject* BuildBasementScore(SceneObject* parent) {
  SceneObject* root = WidgetRoot("BasementScoreTextContainer", "slot_multiplier_area", parent);
  BuildBasementLabel<BasementScoreViewOrlun>(root, nullptr, Color::FromBytes(36, 36, 44));
  return root;
}

SceneObject* BuildBasementOldScore(SceneObject* parent) {
  SceneObject* root = WidgetRoot("BasementOldScoreTextContainer", "slot_text_score_area", parent);
  BuildBasementLabel<BasementOldScoreViewOrlun>(root, kScoreKey, kPlate);
  return root;
}

constexpr const char* kMultiplierParticle = "MultiplierFlyIn";

// The multiplier, on a plate that turns to the event's colours while the multiplier event runs.
SceneObject* BuildMultiplier(SceneObject* parent) {
  SceneObject* root = WidgetRoot("MultiplierContainer", "slot_multiplier_area", parent);
  SceneObject* plate = platform::Stretched("Plate", root);
  plate->AddComponent<platform::Image>()->SetColor(kPlate);
  SceneObject* eventPlate = platform::Stretched("EventPlate", root);
  eventPlate->AddComponent<platform::Image>()->SetColor(kMagic);
  SceneObject* eventRim = platform::Stretched("Rim", eventPlate);
  Rt(eventRim)->SetOffsetMin({4.0f, 4.0f});
  Rt(eventRim)->SetOffsetMax({-4.0f, -4.0f});
  eventRim->AddComponent<platform::Image>()->SetColor(Color::FromBytes(90, 30, 130));
  eventPlate->SetActive(false);
  KeyCaption(root, kMultiplierKey, 26, 30.0f, 36.0f, kTrim);
  platform::Text* value = Caption(root, "x1", 50, -14.0f, 60.0f, kWhite);
  AddPulse(value->GetSceneObject(), OrlunMultiplierView::kUpdateAnimation, 1.4f, 0.4f);
  AddInOut(root, "Multiplier_IN", "Multiplier_OUT");
  auto* view = root->AddComponent<OrlunMultiplierViewWithEvents>();
  view->roundNumberText = value;
  view->noEventBackground = plate;
  view->activeEventBackground = eventPlate;
  // A multiplier won in a toast flies here; only multiplier fly-ins, so no shop waiting for
  // its magic is finished by this one.
  if (!platform::TemplateRegistry::Has(kMultiplierParticle)) {
    platform::TemplateRegistry::Register(kMultiplierParticle, [](SceneObject* particleParent) {
      SceneObject* particle = platform::CreateUiObject(kMultiplierParticle, particleParent);
      Rt(particle)->SetSizeDelta({64.0f, 64.0f});
      particle->AddComponent<platform::Image>()->SetColor(kMagic);
      Caption(particle, "x", 40, 0.0f, 64.0f, kWhite);
      return particle;
    });
  }
  auto* flyIn = value->GetSceneObject()->AddComponent<CurrencyInAnimator>();
  flyIn->currencyName = CurrencyInAnimator::kMultiplier;
  flyIn->particlePrefab = kMultiplierParticle;
  return root;
}

SceneObject* BuildUndo(SceneObject* parent) {
  SceneObject* root = WidgetRoot("UndoButton", "board_powerup_undo", parent);
  Tile("Tile", root, kUndo);
  Caption(root, "\u21B6", 54, 14.0f, 64.0f, kWhite);
  KeyCaption(root, kUndoKey, 26, -32.0f, 34.0f, kWhite);
  AddInOut(root, "IN", "OUT");
  platform::Button* button = BarButton(root);
  auto* undo = root->AddComponent<BoardV2::Undo::UndoButtonBoardV2>();
  platform::Handle<BoardV2::Undo::UndoButtonBoardV2> live = undo;
  button->OnClick().AddListener([live] {
    if (auto* u = live.Get()) u->OnClick();
  });
  return root;
}

SceneObject* BuildMagic(SceneObject* parent) {
  SceneObject* root = WidgetRoot("MagicButtonLarge", "board_magic_button", parent);
  SceneObject* tile = Tile("Tile", root, kMagic);
  // While the almighty-magic event runs the tile turns magenta and says that magic plays two cards.
  SceneObject* almightyTile = Tile("MagicAlmightyTile", root, kMagicAlmighty);
  almightyTile->SetActive(false);
  platform::Text* caption = KeyCaption(root, kMagicKey, 28, 22.0f, 40.0f, kWhite);
  UITextExtension::SetLocalizedText(caption, "\u2605 " + LocalizedString::Get(kMagicKey));
  platform::Text* quantity = Caption(root, "0", 40, -22.0f, 48.0f, kTrim);
  SceneObject* twoCards = Place("MagicAlmightyBadge", root, -8.0f, {50.0f, 34.0f});
  Rt(twoCards)->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  Rt(twoCards)->SetAnchoredPosition({-29.0f, 21.0f});
  twoCards->AddComponent<platform::Image>()->SetColor(kAlert);
  ScreenArt::Label("Text", twoCards, "\u00D72", 24, kWhite, true);
  twoCards->SetActive(false);
  AddInOut(root, "IN", "OUT");
  platform::Button* button = BarButton(root);
  auto* magic = root->AddComponent<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>();
  magic->magicQuantityText = quantity;
  magic->defaultImageContainer = tile;
  magic->eventActiveMagicAlmightyContainer = almightyTile;
  magic->eventActiveMagicAlmightyExtraContainer = twoCards;
  // Answers how long the spark flies to the card, so magic waits for it.
  root->AddComponent<RAVazuruzud::MagicButtonAnimator>();
  platform::Handle<BoardV2::MagicButtonWithQuantityAndEventsBoardV2> live = magic;
  button->OnClick().AddListener([live] {
    if (auto* m = live.Get()) m->OnClick();
  });
  return root;
}

SceneObject* BuildMenuButton(SceneObject* parent) {
  SceneObject* root = WidgetRoot("MenuModalButton", "slot_menubar_menu_button", parent);
  AddInOut(root, "IN", "OUT");
  SceneObject* face = platform::Stretched("Button", root);
  Tile("Tile", face, kMenu);
  for (float y : {-26.0f, 0.0f, 26.0f}) ScreenArt::Box("Line", face, {58.0f, 9.0f}, kWhite, {0.0f, y});
  auto* button = face->AddComponent<platform::Button>();
  auto* menu = face->AddComponent<ExtendedMenuButton>();
  menu->myButton = button;
  SceneObject* dot = ScreenArt::Box("EventNotification", face, {30.0f, 30.0f}, kAlert, {44.0f, 42.0f});
  dot->SetActive(false);
  menu->eventNotificationIconHolder = dot;
  platform::Handle<ExtendedMenuButton> live = menu;
  button->OnClick().AddListener([live] {
    if (auto* m = live.Get()) m->OnClick();
  });
  return root;
}


// The two input blockers a menu's controls may raise: a plain shade, and one with "Loading...".
void AddBlockers(SceneObject* panel, platform::Handle<SceneObject>& plain, platform::Handle<SceneObject>& loading) {
  SceneObject* shade = platform::Stretched("InputBlocker", panel);
  shade->AddComponent<platform::Image>()->SetColor(ScreenArt::kShade);
  SceneObject* withLoading = platform::Stretched("InputBlockerWithLoading", panel);
  withLoading->AddComponent<platform::Image>()->SetColor(ScreenArt::kShade);
  UITextExtension::SetLocalizedText(ScreenArt::Label("Text", withLoading, "", 52, ScreenArt::kCream, true),
                                    LocalizedString::Get(kLoadingKey));
  shade->SetActive(false);
  withLoading->SetActive(false);
  plain = shade;
  loading = withLoading;
}

platform::Button* MenuEntry(const std::string& name, SceneObject* panel, LocalizationKey key, float y, Color color) {
  platform::Button* button = ScreenArt::MakeButton(name, panel, {640.0f, 116.0f}, color, "", {0.0f, y});
  UITextExtension::SetLocalizedText(button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(),
                                    LocalizedString::Get(key));
  return button;
}

SceneObject* BuildExtendedMenu(SceneObject* parent) {
  constexpr float kHeight = 1500.0f;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal("MenuModal", parent, kHeight, "", &panel, &title);
  UITextExtension::SetLocalizedText(title, LocalizedString::Get(kMenuTitleKey));
  auto* modal = content->AddComponent<ExtendedMenuModal>();
  auto* menu = panel->AddComponent<ExtendedMenuViewModel>();
  modal->menuViewModel = menu;
  float y = kHeight / 2.0f - 230.0f;
  const float step = 140.0f;
  menu->leaderboardButton = MenuEntry("LeaderboardButton", panel, kLeaderboardKey, y, ScreenArt::kGo);
  menu->myStatsButton = MenuEntry("MyStatsButton", panel, kMyStatsKey, y -= step, ScreenArt::kGo);
  menu->ftueButton = MenuEntry("FtueButton", panel, kHowToPlayKey, y -= step, ScreenArt::kGo);
  menu->sendUsFeedbackButton = MenuEntry("SendUsFeedbackButton", panel, kSendFeedbackKey, y -= step, ScreenArt::kGo);
  menu->settingsButton = MenuEntry("SettingsButton", panel, kSettingsTitleKey, y -= step, kUndo);
  SceneObject* collection = Place("slot_collection_button", panel, 0.0f, {640.0f, 116.0f});
  Rt(collection)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rt(collection)->SetAnchoredPosition({0.0f, y - step});
  collection->AddComponent<Slot>(std::vector<std::string>{"slot_collection_button"});
  // The active event's card, under the entries.
  const char* eventSlot = DashboardEvents::DashboardEventModalAttacher::kDefaultSlot;
  SceneObject* eventCard = Place(eventSlot, panel, 0.0f, {640.0f, 300.0f});
  Rt(eventCard)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rt(eventCard)->SetAnchoredPosition({0.0f, y - step - 240.0f});
  eventCard->AddComponent<Slot>(std::vector<std::string>{eventSlot});
  panel->AddComponent<DashboardEvents::DashboardEventModalAttacher>();
  AddBlockers(panel, menu->inputBlocker, menu->inputBlockerWithLoading);
  return content;
}

SceneObject* BuildCollectionButton(SceneObject* parent) {
  SceneObject* root = WidgetRoot("CollectionButton", "slot_collection_button", parent);
  platform::Button* button = ScreenArt::MakeButton("Button", root, {640.0f, 116.0f}, kMagic, "");
  UITextExtension::SetLocalizedText(button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(),
                                    LocalizedString::Get(kCollectionKey));
  root->AddComponent<CollectionModalButton>();
  return root;
}

// A settings row: a rounded plate with its name on the left and the slot of its control on
// the right, both centred on the plate's height.
SceneObject* SettingsRow(SceneObject* panel, LocalizationKey name, const std::string& slot, float y, Vector2 slotSize) {
  SceneObject* row = platform::CreateUiObject(slot + "_row", panel);
  Rt(row)->SetSizeDelta(kSettingsRowSize);
  Rt(row)->SetAnchoredPosition({0.0f, y});
  auto* plate = row->AddComponent<platform::Image>();
  plate->SetSprite(ShapeSprites::RoundedBox("settings_row", static_cast<int>(kSettingsRowSize.x),
                                            static_cast<int>(kSettingsRowSize.y), 28.0f));
  plate->SetColor(kSettingsRow);
  SceneObject* label = platform::Stretched("Name", row);
  Rt(label)->SetOffsetMin({kSettingsInset, 0.0f});
  Rt(label)->SetOffsetMax({-(2.0f * kSettingsInset + slotSize.x), 0.0f});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(46);
  text->SetBestFitSizes(26, 46);
  text->SetBestFit(true);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetColor(ScreenArt::kInk);
  text->SetAlignment(platform::TextAnchor::MiddleLeft);
  text->SetRaycastTarget(false);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(name));
  SceneObject* holder = platform::CreateUiObject(slot, row);
  Rt(holder)->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  Rt(holder)->SetPivot({1.0f, 0.5f});
  Rt(holder)->SetSizeDelta(slotSize);
  Rt(holder)->SetAnchoredPosition({-kSettingsInset, 0.0f});
  holder->AddComponent<Slot>(std::vector<std::string>{slot});
  return holder;
}

// The account row: the login and the logout button take turns in one place.
void AccountRow(SceneObject* panel, float y) {
  constexpr Vector2 kButtonSlot{320.0f, 96.0f};
  SceneObject* login = SettingsRow(panel, kSettingsAccountKey, FacebookButtonModalAttacher::kLoginSlot, y, kButtonSlot);
  SceneObject* logout = platform::CreateUiObject(FacebookButtonModalAttacher::kLogoutSlot, login->Parent());
  auto* from = Rt(login);
  auto* to = Rt(logout);
  to->SetAnchors(from->AnchorMin(), from->AnchorMax());
  to->SetPivot(from->Pivot());
  to->SetSizeDelta(from->SizeDelta());
  to->SetAnchoredPosition(from->AnchoredPosition());
  logout->AddComponent<Slot>(std::vector<std::string>{FacebookButtonModalAttacher::kLogoutSlot});
}

SceneObject* BuildSettings(SceneObject* parent) {
  constexpr float kHeight = 810.0f;
  constexpr float kRowStep = kSettingsRowSize.y + 26.0f;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal("SettingsModal", parent, kHeight, "Settings", &panel, &title);
  UITextExtension::SetLocalizedText(title, LocalizedString::Get(kSettingsTitleKey));
  auto* modal = content->AddComponent<ExtendedSettingsModal>();
  auto* settings = panel->AddComponent<ExtendedSettingsViewModel>();
  modal->settingsViewModel = settings;
  // The rows fill the panel under its title ribbon.
  const float top = kHeight / 2.0f - 150.0f - 40.0f - kSettingsRowSize.y / 2.0f;
  SettingsRow(panel, kSettingsSoundKey, "slot_sound_toggle", top, DraggableToggleArt::kSize);
  SettingsRow(panel, kSettingsBatterySaverKey, "battery_saver_toggle", top - kRowStep, DraggableToggleArt::kSize);
  SettingsRow(panel, kSettingsLanguageKey, "language_selector_toggle", top - 2.0f * kRowStep, {320.0f, 84.0f});
  AccountRow(panel, top - 3.0f * kRowStep);
  panel->AddComponent<VolumeToggleModalAttacher>();
  panel->AddComponent<BatterySaver::BatterySaverToggleModalAttacher>();
  panel->AddComponent<LanguageOptionsModalAttacher>()->settingsViewModel = modal;
  panel->AddComponent<FacebookButtonModalAttacher>();
  AddBlockers(panel, settings->inputBlocker, settings->inputBlockerWithLoading);
  // The plain blocker stands over the rows while the language list is open: a tap on it folds
  // the list, and it dims the rows only a little.
  if (SceneObject* blocker = settings->inputBlocker.Get()) {
    blocker->GetComponent<platform::Image>()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.25f});
    platform::Handle<ExtendedSettingsViewModel> live = settings;
    blocker->AddComponent<platform::Button>()->OnClick().AddListener([live] {
      if (ExtendedSettingsViewModel* view = live.Get()) view->OnInputBlockerClicked();
    });
  }
  return content;
}

[[maybe_unused]] const bool menuBarTemplatesRegistered = [] {
  MenuBarTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void MenuBarTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("MenuBar", kSkin, kMenuBar, BuildMenuBar);
  bundle.AddTemplate("ScoreText", kSkin, "ScoreTextContainer", BuildScore);
  bundle.AddTemplate("ScoreText", kSkin, "BasementScoreTextContainer", BuildBasementScore);
  bundle.AddTemplate("ScoreText", kSkin, "BasementOldScoreTextContainer", BuildBasementOldScore);
  bundle.AddTemplate("OrlunMultiplierView", kSkin, "MultiplierContainer", BuildMultiplier);
  bundle.AddTemplate("UndoButton", kSkin, "UndoButton", BuildUndo);
  bundle.AddTemplate("MagicButton", kSkin, "MagicButtonLarge", BuildMagic);
  // The detective-magic test scene's button, the bar's one on its own.
  bundle.AddTemplate("MagicButton", kSkin, "DebugMagicButtonLarge", BuildMagic);
  bundle.AddTemplate("MenuModal", kSkin, "MenuModalButton", BuildMenuButton);
  bundle.AddTemplate("MenuModal", kSkin, "MenuModal", BuildExtendedMenu);
  bundle.AddTemplate("MenuModal", kSkin, "CollectionButton", BuildCollectionButton);
  bundle.AddTemplate("SettingsMenu", kSkin, "SettingsModal", BuildSettings);
}

}  // namespace Quenfold
