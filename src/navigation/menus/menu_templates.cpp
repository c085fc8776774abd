/*
 * Builds the main menu, its inserted buttons and the settings modal in code, and registers the
 * builders as templates in the in-build feature bundle. Small helpers make captions, buttons,
 * slots and rows, and the builders put them together. Object names and slot labels are a contract:
 * the view models find children by name, and a slot request reaches its slot by label, so both
 * sides share constants where they can. Most templates are registered during static
 * initialization; the tournament's settings are registered by a variant addition.
 */
#include "navigation/menus/menu_templates.h"

#include <string>
#include <vector>

#include "classic_board/settings/auto_hint_toggle_modal_attacher.h"
#include "core/app/launch.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/menus/main_menu_view_model.h"
#include "navigation/menus/menu_buttons.h"
#include "navigation/menus/menu_nodes.h"
#include "navigation/menus/settings_menu_view_model.h"
#include "navigation/nodes/menu_feature_nodes.h"
#include "navigation/screens/ribbon_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "quests/views/quests_v2_button.h"
#include "services/localization/language_options_modal_attacher.h"
#include "services/localization/localized_string.h"
#include "services/sound/volume_toggle_modal_attacher.h"
#include "ui/toggles/draggable_toggle_art.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;


constexpr Color kWhite = Color::FromBytes(255, 255, 255);
constexpr Color kRed = Color::FromBytes(186, 40, 44);
constexpr Color kBlue = Color::FromBytes(44, 104, 178);
constexpr Color kPurple = Color::FromBytes(116, 62, 160);
constexpr Color kGoldDark = Color::FromBytes(150, 108, 24);
constexpr Color kCardRed = Color::FromBytes(196, 30, 40);

constexpr LocalizationKey kMenuSubtitleKey = "MAIN_MENU_SUBTITLE";
constexpr LocalizationKey kMenuRibbonKey = "MAIN_MENU_RIBBON";
constexpr LocalizationKey kMenuPlayKey = "MAIN_MENU_PLAY";
constexpr LocalizationKey kMenuLeaderboardKey = "MAIN_MENU_LEADERBOARD";
constexpr LocalizationKey kMenuShopKey = "MAIN_MENU_SHOP";
constexpr LocalizationKey kMenuQuestsKey = "MAIN_MENU_QUESTS";
constexpr LocalizationKey kMenuFreeKey = "SHOP_FREE_TAG";
constexpr LocalizationKey kMenuSettingsTitleKey = "SETTINGS_TITLE";
constexpr LocalizationKey kMenuFeedbackKey = "MENU_SEND_FEEDBACK";
// The menu's felt table, and the gear in its corner.
constexpr Vector2 kMenuTableSize{1000.0f, 1840.0f};
constexpr float kMenuGearSide = 136.0f;
constexpr float kMenuGearInset = 14.0f;
// What a tournament is, as the ribbon tells it.
constexpr int kMenuTournamentPlayers = 8;
// Both counts only fill in the ribbon's text; changing them changes what the menu says and nothing
// else here.
constexpr int kMenuTournamentRounds = 3;

platform::Text* Caption(SceneObject* parent, const std::string& text, int size, Color color, Vector2 offset,
                        Vector2 box = {1000.0f, 200.0f}) {
  // The holder carries the box and the offset, and the label is made inside it.
  SceneObject* holder = platform::CreateUiObject("Caption", parent);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta(box);
  // Offsets count from the parent's centre with y upwards, here and in the layouts below.
  rect->SetAnchoredPosition(offset);
  return ScreenArt::Label("Text", holder, text, size, color, true);
}

// A caption in the player's language, on one line in a smaller size where the language says more.
platform::Text* Caption(SceneObject* parent, const LocalizedString& text, int size, Color color, Vector2 offset,
                        Vector2 box = {1000.0f, 200.0f}) {
  platform::Text* label = Caption(parent, std::string(), size, color, offset, box);
  // Half the size, in whole numbers, is the lower limit: 110 may shrink to 55, and 46 to 23.
  label->SetBestFitSizes(size / 2, size);
  label->SetBestFit(true);
  UITextExtension::SetLocalizedText(label, text);
  return label;
}

// A playing card leaning by `degrees`, for the title.
void Card(SceneObject* parent, const char* rank, const char* suit, Color ink, float x, float y, float degrees) {
  SceneObject* card = ScreenArt::Framed("Card", parent, {220.0f, 310.0f}, ScreenArt::kInk, ScreenArt::kCream, {x, y}, 5.0f);
  // The rank and suit are children of the card, so they lean with it.
  card->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  // Half the card is 110 by 155, so this offset puts the rank near the upper left corner, while
  // the suit sits just below the middle.
  Caption(card, rank, 64, ink, {-62.0f, 100.0f}, {100.0f, 90.0f});
  Caption(card, suit, 150, ink, {0.0f, -20.0f}, {200.0f, 200.0f});
}

// The label serves as both the object's name and the slot's label. The slot stays empty until
// something is inserted under that same label.
SceneObject* EmptySlot(const char* label, SceneObject* parent, Vector2 size, Vector2 offset) {
  SceneObject* slot = platform::CreateUiObject(label, parent);
  auto* rect = platform::RectTransform::Of(slot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  slot->AddComponent<Slot>(std::vector<std::string>{label});
  return slot;
}

// The big round-cornered look of the menu's buttons: a rim, a face and a bold label.
platform::Button* MenuButton(const char* name, SceneObject* parent, Vector2 size, Color rim, Color face,
                             const LocalizedString& text, int textSize, Vector2 offset) {
  SceneObject* button = ScreenArt::Framed(name, parent, size, rim, face, offset, 10.0f);
  // A faint strip across the upper part of the face. On a button of 620 by 200 it measures 596 by
  // 56 and is centred 56 above the middle. It takes no raycasts, so taps there go to the button
  // beneath.
  ScreenArt::Box("Shine", button, {size.x - 24.0f, size.y * 0.28f}, Color{1.0f, 1.0f, 1.0f, 0.14f},
                 {0.0f, size.y * 0.28f})
      ->GetComponent<platform::Image>()
      ->SetRaycastTarget(false);
  // The text box is 20 narrower than the button on each side, so a long translation shrinks before
  // it reaches the rim.
  Caption(button, text, textSize, kWhite, {}, {size.x - 40.0f, size.y});
  // The button component sits on the outer, named object, which is where MainMenuViewModel looks
  // for it.
  return button->AddComponent<platform::Button>();
}

// A square button of the menu's bottom row: its picture glyph over its name.
SceneObject* RowButton(const char* name, const char* slot, SceneObject* parent, Color face, const char* glyph,
                       LocalizationKey text) {
  SceneObject* made = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(made)->SetSizeDelta({230.0f, 230.0f});
  // This label must equal the one given to EmptySlot in BuildMainMenu, or the button has no place
  // to go.
  made->AddComponent<Insertable>(std::vector<std::string>{slot});
  // This image is the rim: the face of 210 inside 230 leaves 10 showing on each side. With
  // raycasts off on the face, the rim's image takes the taps for the whole square.
  made->AddComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  ScreenArt::Box("Face", made, {210.0f, 210.0f}, face)->GetComponent<platform::Image>()->SetRaycastTarget(false);
  Caption(made, glyph, 96, kWhite, {0.0f, 24.0f}, {210.0f, 130.0f});
  Caption(made, LocalizedString::Get(text), 40, kWhite, {0.0f, -66.0f}, {200.0f, 60.0f});
  made->AddComponent<platform::Button>();
  return made;
}

SceneObject* BuildExtrasButton(SceneObject* parent) {
  SceneObject* made = RowButton(RAVazuruzud::MainMenuViewModel::kExtrasResource, RAVazuruzud::MainMenuViewModel::kExtrasSlot,
                                parent, kRed, "\u2726", kMenuShopKey);
  // ExtrasButton finds the badge by this name when it starts; under another name the badge would
  // stay hidden for good.
  SceneObject* badge = ScreenArt::Framed(ExtrasButton::kFreeIconName, made, {120.0f, 56.0f}, kWhite, Color::FromBytes(220, 48, 60),
                              {86.0f, 104.0f}, 4.0f);
  badge->GetComponent<platform::Image>()->SetRaycastTarget(false);
  Caption(badge, LocalizedString::Get(kMenuFreeKey), 34, kWhite, {}, {102.0f, 50.0f});
  // Hidden from the start; ExtrasButton::UpdateIcon shows it once it finds a free package.
  badge->SetActive(false);
  // Relies on the button component that RowButton has already added, as its click handler reads
  // that component's state.
  made->AddComponent<ExtrasButton>();
  return made;
}

SceneObject* BuildQuestsButton(SceneObject* parent) {
  SceneObject* made = RowButton(RAVazuruzud::MainMenuViewModel::kQuestsResource, RAVazuruzud::MainMenuViewModel::kQuestsSlot,
                                parent, kBlue, "\u2691", kMenuQuestsKey);
  // The count of quests waiting for the player, in the corner.
  SceneObject* badge = ScreenArt::Framed("Notification", made, {72.0f, 72.0f}, kWhite, Color::FromBytes(220, 48, 60),
                                         {88.0f, 88.0f}, 4.0f);
  badge->GetComponent<platform::Image>()->SetRaycastTarget(false);
  // The view gets its button, badge and count label directly as fields, so these names are not
  // looked up.
  auto* badgeView = made->AddComponent<QuestsV2Button>();
  badgeView->button = made->GetComponent<platform::Button>();
  badgeView->notificationGO = badge;
  badgeView->notificationQuantity = Caption(badge, "", 40, kWhite, {}, {64.0f, 64.0f});
  // Starts hidden, with an empty count.
  badge->SetActive(false);
  return made;
}

SceneObject* BuildSettingsButton(SceneObject* parent) {
  SceneObject* made = platform::CreateUiObject(RAVazuruzud::MainMenuViewModel::kSettingsResource, parent);
  platform::RectTransform::Of(made)->SetSizeDelta({kMenuGearSide, kMenuGearSide});
  made->AddComponent<Insertable>(std::vector<std::string>{RAVazuruzud::MainMenuViewModel::kSettingsSlot});
  // The gear's 136 less 16 gives a face of 120, which is 8 less on each side.
  constexpr float kFace = kMenuGearSide - 16.0f;
  // The button is a child with this exact name because SettingsButtonViewModel::Start looks for it
  // under the object it sits on. If it is not found, Start returns early and taps open nothing.
  SceneObject* button = ScreenArt::Framed(RAVazuruzud::SettingsButtonViewModel::kButtonName, made, {kFace, kFace},
                                          ScreenArt::kGold, ScreenArt::kFeltDark, {}, 8.0f);
  Caption(button, "\u2699", 86, ScreenArt::kCream, {0.0f, 4.0f}, {kFace, kFace});
  button->AddComponent<platform::Button>();
  made->AddComponent<RAVazuruzud::SettingsButtonViewModel>();
  return made;
}

// The slot label has to match the resource name that the node attaches. The end of the fade-in is
// also what wakes the main menu's buttons, so a longer fade keeps them asleep longer.
Modals::ModalInsertable* FadingContent(SceneObject* content, const char* slot) {
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{slot};
  insertable->modalOptions.inAnimation.type = Modals::AnimationType::FadeIn;
  insertable->modalOptions.inAnimation.duration = 0.3f;
  insertable->modalOptions.outAnimation.type = Modals::AnimationType::FadeOut;
  insertable->modalOptions.outAnimation.duration = 0.2f;
  return insertable;
}

SceneObject* BuildMainMenu(SceneObject* parent) {
  using Menu = RAVazuruzud::MainMenuViewModel;
  // Siblings are drawn in the order they are made, so the background comes first, then the table,
  // and everything else on top.
  SceneObject* content = platform::Stretched(RAVazuruzud::MainMenuNode::kModalResource, parent);
  FadingContent(content, RAVazuruzud::MainMenuNode::kModalResource);
  platform::Stretched("Background", content)->AddComponent<platform::Image>()->SetColor(ScreenArt::kFeltDark);
  ScreenArt::Box("Table", content, kMenuTableSize, ScreenArt::kFelt)
      ->GetComponent<platform::Image>()
      ->SetRaycastTarget(false);

  Caption(content, "QUENFOLD", 150, ScreenArt::kGold, {0.0f, 700.0f}, {1000.0f, 190.0f});
  Caption(content, LocalizedString::Get(kMenuSubtitleKey), 48, ScreenArt::kCream, {0.0f, 588.0f}, {900.0f, 80.0f});
  SceneObject* fan = platform::CreateUiObject("Cards", content);
  // The cards are placed relative to the fan, so the three move together: the two outer ones end
  // up at a height of 270 and the ace at 310.
  platform::RectTransform::Of(fan)->SetAnchoredPosition({0.0f, 300.0f});
  // The ace in front, over its two neighbours.
  Card(fan, "K", "\u2663", ScreenArt::kInk, -210.0f, -30.0f, 14.0f);
  Card(fan, "Q", "\u2665", kCardRed, 210.0f, -30.0f, -14.0f);
  Card(fan, "A", "\u2660", ScreenArt::kInk, 0.0f, 10.0f, 0.0f);
  RibbonViewModel* ribbon = RibbonViewModel::Build(content, 920.0f);
  platform::RectTransform::Of(ribbon->GetSceneObject())->SetAnchoredPosition({0.0f, 20.0f});
  // The ribbon starts with empty text; the localized title is set below, once its label has been
  // found. If the path does not match, the ribbon stays blank.
  ribbon->Init("", RibbonViewModel::Backgrounds::TournamentRed);
  if (SceneObject* title = ribbon->GetSceneObject()->Find("BackgroundTournamentRed/TitleText")) {
    auto* text = title->GetComponent<platform::Text>();
    // The label's own font size is the upper limit, so the text can shrink to 28 but never grow.
    text->SetBestFitSizes(28, text->FontSize());
    text->SetBestFit(true);
    // The counts go in as named arguments, so players becomes 8 and rounds becomes 3 wherever a
    // translation puts them.
    UITextExtension::SetLocalizedText(
        text, LocalizedString::Get(kMenuRibbonKey, {{"players", std::to_string(kMenuTournamentPlayers)},
                                                {"rounds", std::to_string(kMenuTournamentRounds)}}));
  }

  // The names Panel, play and leaderboard make up the paths that MainMenuViewModel searches.
  // Renaming play makes its attach throw; renaming leaderboard leaves that button without a click
  // listener.
  SceneObject* panel = platform::Stretched("Panel", content);
  MenuButton("play", panel, {620.0f, 200.0f}, ScreenArt::kGold, ScreenArt::kGo, LocalizedString::Get(kMenuPlayKey), 110,
             {0.0f, -220.0f});
  // Play covers heights from -320 to -120 and this one from -495 to -365, which leaves 45 between
  // them. The row of slots below begins at -575.
  MenuButton("leaderboard", panel, {620.0f, 130.0f}, kGoldDark, kPurple, LocalizedString::Get(kMenuLeaderboardKey), 58,
             {0.0f, -430.0f});
  // The shop sits in the middle, as it is the one button every build inserts.
  EmptySlot(Menu::kQuestsSlot, content, {230.0f, 230.0f}, {-290.0f, -690.0f});
  // Centres 290 apart with a width of 230 leave gaps of 60. The outer edges reach 405 from the
  // middle, inside the table's half width of 500.
  EmptySlot(Menu::kExtrasSlot, content, {230.0f, 230.0f}, {0.0f, -690.0f});
  EmptySlot(Menu::kMoreGamesSlot, content, {230.0f, 230.0f}, {290.0f, -690.0f});
  // Inside the table's top right corner with felt around it, clear of the title below it.
  constexpr float kGearCentre = kMenuGearInset + kMenuGearSide / 2.0f;
  // The gear's centre lies 14 + 68 = 82 in from both edges, so the slot lands at (500 - 82, 920 -
  // 82) = (418, 838).
  EmptySlot(Menu::kSettingsSlot, content, {kMenuGearSide, kMenuGearSide},
            {kMenuTableSize.x / 2.0f - kGearCentre, kMenuTableSize.y / 2.0f - kGearCentre});

  auto* menu = content->AddComponent<Menu>();
  // This menu carries its settings gear.
  menu->attachSettingsButton = true;
  return content;
}

// A settings row: its name on the left, the slot of its control on the right.
SceneObject* SettingsRow(SceneObject* panel, const char* key, const std::string& slot, float y, Vector2 slotSize) {
  constexpr Vector2 kRowSize{780.0f, 120.0f};
  constexpr float kInset = 36.0f;
  SceneObject* row = platform::CreateUiObject(slot + "_row", panel);
  auto* rect = platform::RectTransform::Of(row);
  rect->SetSizeDelta(kRowSize);
  rect->SetAnchoredPosition({0.0f, y});
  row->AddComponent<platform::Image>()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.07f});
  SceneObject* label = platform::Stretched("Name", row);
  platform::RectTransform::Of(label)->SetOffsetMin({kInset, 0.0f});
  // Keeps the name clear of the control: one inset at the row's edge, the slot's width, and
  // another inset between them. For the language slot of 320 that is 392 from the right, leaving
  // 780 - 36 - 392 = 352 for the name.
  platform::RectTransform::Of(label)->SetOffsetMax({-(2.0f * kInset + slotSize.x), 0.0f});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(46);
  text->SetBestFitSizes(26, 46);
  text->SetBestFit(true);
  // One line, in a smaller size where a language names the row at length: two lines would fill it.
  text->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Overflow);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetColor(ScreenArt::kInk);
  text->SetAlignment(platform::TextAnchor::MiddleLeft);
  text->SetRaycastTarget(false);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(key));
  SceneObject* place = platform::CreateUiObject(slot, row);
  auto* at = platform::RectTransform::Of(place);
  // Anchor and pivot both sit at the middle of the right edge, so slots of different widths line
  // up on the right, 36 in from the row's edge.
  at->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  at->SetPivot({1.0f, 0.5f});
  at->SetSizeDelta(slotSize);
  at->SetAnchoredPosition({-kInset, 0.0f});
  // The label comes from the attacher that will fill this slot, so the two cannot drift apart.
  place->AddComponent<Slot>(std::vector<std::string>{slot});
  return row;
}

// The settings of both tournament games. Only the tournament's round obeys the automatic-hint
// setting (the duel's board has no such hint), so only its settings carry that switch.
SceneObject* BuildSettingsModal(SceneObject* parent, bool withAutoHint) {
  constexpr float kRowStep = 140.0f;
  // The extra row makes the panel one step taller, 1100 instead of 960. The rows are measured from
  // the top and the buttons from the bottom, so both variants keep the same gap of 30 between the
  // language row and the play button.
  const float height = withAutoHint ? 960.0f + kRowStep : 960.0f;
  const float top = height / 2.0f;
  const float bottom = -height / 2.0f;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  // Hands back the panel and the title label through its last two arguments; everything below is
  // built on them.
  SceneObject* content =
      ScreenArt::FramedModal(Navigation::SettingsMenuNode::kModalResource, parent, height, "", &panel, &title);
  UITextExtension::SetLocalizedText(title, LocalizedString::Get(kMenuSettingsTitleKey));
  // The switches and the language list under the title ribbon, the buttons below them.
  float rowY = top - 225.0f;
  // The attacher is added before its row because the row's slot takes its name from it.
  auto* volume = panel->AddComponent<VolumeToggleModalAttacher>();
  SettingsRow(panel, "SETTINGS_SOUND", volume->slotName, rowY, DraggableToggleArt::kSize);
  if (withAutoHint) {
    auto* autoHint = panel->AddComponent<AutoHintToggleModalAttacher>();
    // Steps down only when this row exists. With it the rows sit at 325, 185 and 45; without it,
    // at 255 and 115.
    rowY -= kRowStep;
    SettingsRow(panel, "SETTINGS_AUTO_HINT", autoHint->resourceSlug, rowY, DraggableToggleArt::kSize);
  }
  auto* language = panel->AddComponent<LanguageOptionsModalAttacher>();
  rowY -= kRowStep;
  SceneObject* languageRow = SettingsRow(panel, "SETTINGS_LANGUAGE", language->resourceSlug, rowY, {320.0f, 84.0f});
  auto* view = content->AddComponent<SDR1::SettingsMenuViewModel>();
  // The view model receives its three buttons as fields, so their object names are not used to
  // find them here.
  view->dummyPlayButton = MenuButton("DummyPlay", panel, {560.0f, 150.0f}, ScreenArt::kGold, ScreenArt::kGo,
                                     LocalizedString::Get(kMenuPlayKey), 80,
                                     {0.0f, bottom + 430.0f});
  view->dummyExtrasButton =
      MenuButton("DummyExtras", panel, {560.0f, 130.0f}, ScreenArt::kGold, kRed, LocalizedString::Get(kMenuShopKey), 64,
                                   {0.0f, bottom + 265.0f});
  view->sendFeedbackButton = MenuButton("SendFeedback", panel, {560.0f, 110.0f}, kGoldDark, kBlue,
                                        LocalizedString::Get(kMenuFeedbackKey),
                                        46, {0.0f, bottom + 115.0f});
  // The language list unfolds over the buttons: its row is drawn, and hit, after them.
  languageRow->SetAsLastSibling();
  return content;
}

// AddTemplate is given builders that take just a parent, so each choice of the auto-hint switch
// gets its own function.
SceneObject* BuildSedrinSettingsModal(SceneObject* parent) { return BuildSettingsModal(parent, false); }
SceneObject* BuildTournamentSettingsModal(SceneObject* parent) { return BuildSettingsModal(parent, true); }

// The tournament variant plays its rounds on the classic board, whose auto-hint obeys the setting.
const VariantAdditionRegistration tournamentSettingsAddition{
    "tournament", [](Launch&) { MenuTemplates::RegisterTournamentSettings(*RuntimeFeatureBundle::InBuild()); }};

// The value is never read; it exists so that its initializer registers the templates during static
// initialization. The in-build bundle must therefore be usable that early.
[[maybe_unused]] const bool menuTemplatesRegistered = [] {
  MenuTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Each template is filed under a feature, a skin and a resource. The feature and resource must be
// the same constants that MainMenuViewModel and the nodes ask with, or the request finds no
// template.
void MenuTemplates::Register(RuntimeFeatureBundle& bundle) {
  using Menu = RAVazuruzud::MainMenuViewModel;
  bundle.AddTemplate(RAVazuruzud::MainMenuNode::kFeatureSlug, kSkin, RAVazuruzud::MainMenuNode::kModalResource, BuildMainMenu);
  bundle.AddTemplate(Menu::kFeatureSlug, kSkin, Menu::kExtrasResource, BuildExtrasButton);
  bundle.AddTemplate(Menu::kFeatureSlug, kSkin, Menu::kQuestsResource, BuildQuestsButton);
  bundle.AddTemplate(Menu::kFeatureSlug, kSkin, Menu::kSettingsResource, BuildSettingsButton);
  bundle.AddTemplate(Navigation::SettingsMenuNode::kFeatureSlug, Navigation::SettingsMenuNode::kSkin,
                     Navigation::SettingsMenuNode::kModalResource, BuildSedrinSettingsModal);
}

// Uses the same feature, skin and resource as the plain settings in Register, so the settings node
// asks for one name in either variant and only the builder differs.
void MenuTemplates::RegisterTournamentSettings(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(Navigation::SettingsMenuNode::kFeatureSlug, Navigation::SettingsMenuNode::kSkin,
                     Navigation::SettingsMenuNode::kModalResource, BuildTournamentSettingsModal);
}

}  // namespace Quenfold
