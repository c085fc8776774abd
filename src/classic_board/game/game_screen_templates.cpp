// The tournament variant's game screen on the classic board: the felt with the named slots the
// round driver fills (the opponent's bar at the top, the user's foundations, deck and tableau, the
// power-up buttons at the bottom), the layers cards fly on, and the board pieces it attaches.
#include <string>
#include <vector>

#include "board_view/resizers/width_resizers.h"
#include "classic_board/auto_end/auto_win_button.h"
#include "classic_board/board_messages/board_message_spawner.h"
#include "classic_board/card_hints/solitaire_board_card_hint.h"
#include "classic_board/dashboard/solitaire_board_dashboard_controller.h"
#include "classic_board/game/classic_auto_play.h"
#include "classic_board/game/game.h"
#include "classic_board/game/game_tester.h"
#include "classic_board/undo/limited_usage_vm.h"
#include "classic_board/hint_power_up/auto_hint.h"
#include "classic_board/hint_power_up/hint_animator.h"
#include "classic_board/hint_power_up/hint_button.h"
#include "classic_board/magic/add_magic_button.h"
#include "classic_board/magic/solitaire_board_card_animator.h"
#include "classic_board/undo/undo_button.h"
#include "classic_board/views/board_widgets.h"
#include "classic_board/views/card_shadows.h"
#include "classic_board/views/deck_draw_after_reset.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/views/solitaire_board_pile_controller.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/app/launch.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/particle_system.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/debug/debug_game.h"
#include "round/game/game_modal.h"
#include "round/players/player_name_view.h"
#include "services/localization/localized_string.h"
#include "ui/input/dashboard_controller_generic_controller.h"
#include "ui/input/touch_input_layer.h"
#include "ui/tutorial/ftue_in_game_manager.h"
#include "ui/tutorial/tutorial_bubble_manager.h"
#include "ui/widgets/safe_area_fit.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

using platform::Anchored;
using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

constexpr float kWidth = 1080.0f;
constexpr Vector2 kCard{140.0f, 196.0f};
// The gap between two columns on a phone's 9:16 screen, and on a screen as wide as 2:3 or wider,
// where the rows widen by what the gaps gain.
constexpr float kBoardNarrowGap = 12.0f;
constexpr float kBoardWideGap = 42.0f;
constexpr float kBoardWideRow = kWidth + 6.0f * (kBoardWideGap - kBoardNarrowGap);
constexpr float kColumn = kCard.x + kBoardNarrowGap;
constexpr float kOpponentBar = 250.0f;
constexpr float kTopRow = 385.0f;     // from the top: the centre of the user's foundations and deck
constexpr float kTableauTop = 500.0f;  // from the top
constexpr float kBottomBar = 250.0f;
constexpr Color kFelt = Color::FromBytes(22, 104, 66);
constexpr Color kBar = Color::FromBytes(12, 64, 40);
constexpr Color kLabel = Color::FromBytes(236, 244, 232);
constexpr const char* kSkin = "default";

float ColumnX(int i) { return (static_cast<float>(i) - 3.0f) * kColumn; }

SceneObject* MakeSlot(SceneObject* object) {
  object->AddComponent<Slot>()->labels = std::vector<std::string>{object->Name()};
  return object;
}

SceneObject* Root(const std::string& name, const std::string& slot, SceneObject* parent, Vector2 size = {}) {
  SceneObject* root = platform::CreateUiObject(name, parent);
  if (size.x > 0.0f) {
    RectTransform::Of(root)->SetSizeDelta(size);
  } else {
    RectTransform::Of(root)->Stretch();
  }
  root->AddComponent<Insertable>()->labels = std::vector<std::string>{slot};
  return root;
}

constexpr LocalizationKey kMagicKey = "MENU_BAR_MAGIC";
constexpr LocalizationKey kUndoKey = "MENU_BAR_UNDO";
constexpr LocalizationKey kHintKey = "MENU_BAR_HINT";
constexpr LocalizationKey kOpponentKey = "OPPONENT_LABEL";

platform::Text* Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 at, int fontSize,
                     platform::TextAnchor alignment, const std::string& text = "") {
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = RectTransform::Of(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  auto* label = object->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(kLabel);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

// The seven columns of a board row: its piles, and empty places where a row has no pile; the row
// resizer sets the gap between them to the screen's shape.
void BoardColumns(SceneObject* root, platform::TextAnchor alignment, float top = 0.0f) {
  auto* grid = root->AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize(kCard);
  grid->SetSpacing({kBoardNarrowGap, 0.0f});
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetChildAlignment(alignment);
  grid->SetPadding({0.0f, 0.0f, top, 0.0f});
}

SceneObject* ColumnGap(SceneObject* parent) {
  SceneObject* gap = platform::CreateUiObject("Gap", parent);
  RectTransform::Of(gap)->SetSizeDelta(kCard);
  return gap;
}

SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 at, Vector2 anchor = {0.5f, 0.5f}) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = RectTransform::Of(object);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, anchor.y});
  rect->SetSizeDelta(kCard);
  rect->SetAnchoredPosition(at);
  return object;
}

// --- the board pieces ---

SceneObject* BuildFoundation(SceneObject* parent) {
  SceneObject* root = Root("PlayerFoundation", "slot_foundation_user", parent);
  root->GetComponent<Insertable>()->labels->push_back("slot_foundation_player");
  const char* homes[] = {"Pile_spade", "Pile_diamond", "Pile_heart", "Pile_club"};
  for (int i = 0; i < 4; ++i) Place(homes[i], root, {ColumnX(i), 0.0f});
  for (int i = 4; i < 7; ++i) ColumnGap(root);
  BoardColumns(root, platform::TextAnchor::MiddleCenter);
  return root;
}

SceneObject* BuildTableau(SceneObject* parent) {
  SceneObject* root = Root("GameboardPiles", "slot_tableau", parent);
  for (int i = 0; i < 7; ++i) Place("Pile" + std::to_string(i), root, {ColumnX(i), -10.0f}, {0.5f, 1.0f});
  BoardColumns(root, platform::TextAnchor::UpperCenter, 10.0f);
  return root;
}

SceneObject* BuildDeck(SceneObject* parent) {
  SceneObject* root = Root("DeckContainer", "slot_deck_draw_1", parent);
  for (int i = 0; i < 5; ++i) ColumnGap(root);
  Place("Discard", root, {ColumnX(5), 0.0f});
  SceneObject* draw = Place("Draw", root, {ColumnX(6), 0.0f});
  // Shown on the empty draw pile: a tap there turns the deck over.
  SceneObject* refresh = platform::CreateUiObject("Deck_Refresh", draw);
  RectTransform::Of(refresh)->SetSizeDelta({96.0f, 96.0f});
  auto* ring = refresh->AddComponent<platform::Image>();
  ring->SetSprite(ShapeSprites::RoundedBox("classic_deck_refresh", 96, 96, 48.0f, Color{0, 0, 0, 0}, 8.0f, Color::White()));
  ring->SetColor(Color::FromBytes(255, 255, 255, 120));
  ring->SetRaycastTarget(false);
  refresh->SetAsFirstSibling();
  BoardColumns(root, platform::TextAnchor::MiddleCenter);
  return root;
}

// A name label the board binds to its player; a player without a name of their own shows the
// default name in the player's language.
void NameView(platform::Text* text) {
  auto* view = text->GetSceneObject()->AddComponent<PlayerNameView>();
  view->playerName = text;
  view->localize = [](platform::Text& label, const std::string& key) {
    UITextExtension::SetLocalizedText(&label, LocalizedString::Get(key));
  };
}

SceneObject* BuildNames(SceneObject* parent) {
  SceneObject* root = Root("PlayersNamesContainer", "slot_player_names", parent);
  platform::Text* user = Text("TextPlayerName", root, {300.0f, 50.0f}, {-250.0f, kBottomBar / 2 + 45.0f}, 32,
                              platform::TextAnchor::MiddleCenter);
  RectTransform::Of(user->GetSceneObject())->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  NameView(user);
  platform::Text* opponent = Text("TextOpponentName", root, {360.0f, 50.0f}, {-160.0f, -kOpponentBar / 2 - 40.0f}, 34,
                                  platform::TextAnchor::MiddleLeft);
  RectTransform::Of(opponent->GetSceneObject())->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  NameView(opponent);
  return root;
}

void ScoreView(platform::Text* text) {
  text->GetSceneObject()->AddComponent<RAVazuruzud::ScoreView>()->scoreText = text;
}

// The user's score in the bottom bar; the opponent's is kept but not shown (its foundations in
// the top bar tell the race).
SceneObject* BuildScores(SceneObject* parent) {
  SceneObject* root = Root("ScoreTextContainer", "slot_text_score_area", parent);
  ScoreView(Text("TextPlayerScore", root, {260.0f, 80.0f}, {0.0f, 0.0f}, 64, platform::TextAnchor::MiddleCenter, "0"));
  platform::Text* opponent = Text("TextOpponentScore", root, {260.0f, 80.0f}, {0.0f, 0.0f}, 1, platform::TextAnchor::MiddleCenter);
  ScoreView(opponent);
  opponent->SetEnabled(false);
  return root;
}

// The card hints of a new player's first rounds: the labels sit over the user's board.
SceneObject* BuildCardHints(SceneObject* parent) {
  SceneObject* root = Root("CardHintManager", "card_hint_manager", parent);
  root->AddComponent<SolitaireBoardCardHint>();
  return root;
}

SceneObject* BuildUserBoard(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject("SolitaireBoard", parent);
  RectTransform::Of(root)->Stretch();
  root->AddComponent<SolitaireBoardViewPrefabs>();
  root->AddComponent<SolitaireBoardPileAnimator>();
  root->AddComponent<SolitaireBoardPileController>();
  root->AddComponent<DeckDrawAfterReset>();
  // Without it a magic move would never leave its pile.
  root->AddComponent<SolitaireBoardCardAnimator>();
  root->AddComponent<SolitaireBoardViewModel>();
  // Where a pad or a remote can be used, they play the board: a focus walks over the cards worth
  // moving, and the named buttons draw, undo and use magic.
  if (DashboardControllerKeeper::ControllerWanted()) root->AddComponent<SolitaireBoardDashboardController>();
  return root;
}

SceneObject* BuildOpponentBoard(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject("SolitaireBoardOpponent", parent);
  RectTransform::Of(root)->Stretch();
  root->AddComponent<SolitaireBoardViewPrefabs>();
  // Carries out the opponent's deck turns; the opponent never drags.
  root->AddComponent<SolitaireBoardPileController>();
  root->AddComponent<SolitaireBoardOpponentViewModel>();
  return root;
}

platform::Button* RoundButton(const std::string& name, SceneObject* parent, Color color, LocalizationKey key) {
  platform::Button* button = ScreenArt::MakeButton(name, parent, {190.0f, 90.0f}, color, "");
  RectTransform::Of(button->GetSceneObject())->Stretch();
  platform::Text* label = button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  label->SetBestFitSizes(18, label->FontSize());
  label->SetBestFit(true);
  UITextExtension::SetLocalizedText(label, LocalizedString::Get(key));
  return button;
}

SceneObject* BuildMagic(SceneObject* parent) {
  SceneObject* root = Root("MagicButton", "board_powerup_magic", parent);
  platform::Button* use = RoundButton("ButtonUseMagicGame", root, Color::FromBytes(120, 72, 190), kMagicKey);
  // The burst of stars the board asks for when magic is granted.
  auto* stars = use->GetSceneObject()->AddComponent<platform::ParticleSystem>();
  stars->loop = false;
  stars->burstCount = 12;
  stars->emissionRate = 0.0f;
  use->GetSceneObject()->AddComponent<MagicPowerUp::MagicButton>()->animatedStars = stars;
  SceneObject* add = Anchored("ButtonAddMagicGame", root, {1.0f, 1.0f}, {60.0f, 60.0f}, {-4.0f, 16.0f});
  add->AddComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("classic_add_magic", 64));
  add->GetComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  ScreenArt::Label("Plus", add, "+", 44, ScreenArt::kInk, true);
  add->AddComponent<platform::Button>();
  add->AddComponent<AddMagicButton>();
  return root;
}

SceneObject* BuildUndo(SceneObject* parent) {
  SceneObject* root = Root("UndoButton", "board_powerup_undo", parent);
  // One button, the root's, which the undo state greys through the drawn face and which takes
  // the player's presses and the pad's.
  SceneObject* face = ScreenArt::Box("Button", root, {190.0f, 90.0f}, Color::FromBytes(56, 120, 170));
  RectTransform::Of(face)->Stretch();
  platform::Text* label = ScreenArt::Label("Label", face, "", static_cast<int>(90.0f * 0.42f), Color::White(), true);
  label->SetBestFitSizes(18, label->FontSize());
  label->SetBestFit(true);
  UITextExtension::SetLocalizedText(label, LocalizedString::Get(kUndoKey));
  root->AddComponent<platform::Button>()->SetTargetGraphic(face->GetComponent<platform::Image>());
  root->AddComponent<UndoPowerUp::UndoButton>();
  // Undo is unlimited here: the counter has no model of its own and no label until a round
  // hands it a limited one.
  auto* uses = root->AddComponent<LimitedUsageVM>();
  uses->autoCreateModel = false;
  uses->ID = "undo";
  return root;
}

SceneObject* BuildHint(SceneObject* parent) {
  SceneObject* root = Root("ButtonHint", "board_powerup_hint", parent);
  auto* back = root->AddComponent<platform::Image>();
  back->SetSprite(ShapeSprites::RoundedBox("classic_hint_button", 200, 150, 28.0f));
  back->SetColor(Color::FromBytes(214, 150, 40));
  root->AddComponent<platform::Button>();
  SceneObject* rays = Anchored("ImageRays", root, {0.5f, 0.5f}, {96.0f, 96.0f}, {0.0f, 22.0f});
  auto* glow = rays->AddComponent<platform::Image>();
  glow->SetSprite(ShapeSprites::Disc("classic_hint_rays", 96));
  glow->SetColor(Color::FromBytes(255, 240, 150, 110));
  glow->SetRaycastTarget(false);
  SceneObject* bulb = Anchored("ImageLightBulb", root, {0.5f, 0.5f}, {52.0f, 52.0f}, {0.0f, 22.0f});
  auto* bulbImage = bulb->AddComponent<platform::Image>();
  bulbImage->SetRaycastTarget(false);
  SceneObject* label = Anchored("Label", root, {0.5f, 0.0f}, {200.0f, 50.0f}, {0.0f, 6.0f});
  platform::Text* hint = ScreenArt::Label("Text", label, "", 34, Color::White(), true);
  hint->SetBestFitSizes(18, 34);
  hint->SetBestFit(true);
  UITextExtension::SetLocalizedText(hint, LocalizedString::Get(kHintKey));
  auto* button = root->AddComponent<HintButton>();
  button->bulbActive = ShapeSprites::Disc("classic_hint_bulb_on", 52);
  button->bulbInactive = ShapeSprites::RoundedBox("classic_hint_bulb_off", 52, 52, 26.0f, Color{0, 0, 0, 0}, 5.0f, Color::White());
  bulbImage->SetSprite(button->bulbInactive);
  root->AddComponent<HintAnimator>();
  root->AddComponent<AutoHintWithSettings>();
  return root;
}

// The place of a board's floating scores: the user's in the screen, the opponent's in its bar.
SceneObject* BuildFloatingScores(SceneObject* parent) {
  SceneObject* root = Root("ScoreAnimationGenerator", "score_animation_player", parent);
  root->GetComponent<Insertable>()->labels->push_back("score_animation_opp");
  return root;
}

// --- the screen ---

SceneObject* BuildGameScreen(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject(RAVazuruzud::Game::kGameModalResource, parent);
  RectTransform::Of(root)->Stretch();
  SceneObject* screen = platform::Stretched("SafeArea", root);
  screen->AddComponent<UI::SafeAreaFit>();
  platform::Stretched("Felt", screen)->AddComponent<platform::Image>()->SetColor(kFelt);

  SceneObject* top = Anchored("OpponentBar", screen, {0.5f, 1.0f}, {kWidth, kOpponentBar});
  RectTransform::Of(top)->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  RectTransform::Of(top)->SetSizeDelta({0.0f, kOpponentBar});
  top->AddComponent<platform::Image>()->SetColor(kBar);
  MakeSlot(Anchored("slot_opponent_avatar", top, {0.5f, 0.5f}, {134.0f, 134.0f}, {-430.0f, 10.0f}));
  UITextExtension::SetLocalizedText(
      Text("OpponentScoreLabel", top, {360.0f, 44.0f}, {-160.0f, 10.0f}, 28, platform::TextAnchor::MiddleLeft),
      LocalizedString::Get(kOpponentKey));
  SceneObject* opponentHomes = MakeSlot(Anchored("slot_foundation_player", top, {0.5f, 0.5f}, {kWidth, kCard.y}, {300.0f, 0.0f}));
  opponentHomes->GetTransform().SetLocalScale({0.55f, 0.55f, 1.0f});
  MakeSlot(Anchored("score_animation_opp", top, {0.5f, 0.5f}, {kWidth, kOpponentBar}));
  // The end-of-round countdown, right of the opponent's foundations.
  SceneObject* countdown = MakeSlot(Anchored("slot_end_game_timer", top, {0.5f, 0.5f}, {300.0f, 150.0f}, {425.0f, 0.0f}));
  countdown->GetTransform().SetLocalScale({0.56f, 0.56f, 1.0f});

  // The board's rows widen on a wide screen and the whole board shrinks on one taller than 9:16.
  SceneObject* board = platform::Stretched(RowWidthResizer::kScalerName, screen);
  auto* resizer = platform::CreateUiObject("RowWidthResizer", screen)->AddComponent<RowWidthResizer>();
  resizer->highAspectRatioSpacing = kBoardNarrowGap;
  resizer->highAspectRatioWidth = kWidth;
  resizer->lowAspectRatioSpacing = kBoardWideGap;
  resizer->lowAspectRatioWidth = kBoardWideRow;
  // The focused cards' shadows, under every card of the board.
  platform::Stretched("CardShadows", board)->AddComponent<SolitaireBoardCardShadows>();
  SceneObject* homes = MakeSlot(Anchored("slot_foundation_user", board, {0.5f, 1.0f}, {kWidth, kCard.y}, {0.0f, -kTopRow + kCard.y / 2}));
  RectTransform::Of(homes)->SetPivot({0.5f, 0.5f});
  RectTransform::Of(homes)->SetAnchoredPosition({0.0f, -kTopRow});
  homes->AddComponent<WidthResizerRow>();
  SceneObject* deck = MakeSlot(Anchored("slot_deck_draw_1", board, {0.5f, 1.0f}, {kWidth, kCard.y}));
  RectTransform::Of(deck)->SetPivot({0.5f, 0.5f});
  RectTransform::Of(deck)->SetAnchoredPosition({0.0f, -kTopRow});
  deck->AddComponent<WidthResizerRow>();
  // The new-game button, offered once the deck is used up, in the gap between the foundations
  // and the discard pile.
  SceneObject* newGameRow = Anchored("NewGameRow", board, {0.5f, 1.0f}, {kWidth, kCard.y});
  RectTransform::Of(newGameRow)->SetPivot({0.5f, 0.5f});
  RectTransform::Of(newGameRow)->SetAnchoredPosition({0.0f, -kTopRow});
  newGameRow->AddComponent<WidthResizerRow>();
  for (int i = 0; i < 4; ++i) ColumnGap(newGameRow);
  MakeSlot(Anchored("slot_new_game", ColumnGap(newGameRow), {0.5f, 0.5f}, {150.0f, 150.0f}));
  for (int i = 5; i < 7; ++i) ColumnGap(newGameRow);
  BoardColumns(newGameRow, platform::TextAnchor::MiddleCenter);
  SceneObject* tableau = MakeSlot(platform::Stretched("slot_tableau", board));
  RectTransform::Of(tableau)->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  // As wide as the widest rows: its piles sit in the middle, the gaps as the rows have them.
  RectTransform::Of(tableau)->SetSizeDelta({kBoardWideRow, 0.0f});
  RectTransform::Of(tableau)->SetOffsetMin({-kBoardWideRow / 2, kBottomBar});
  RectTransform::Of(tableau)->SetOffsetMax({kBoardWideRow / 2, -kTableauTop});

  SceneObject* bottom = Anchored("UserBar", screen, {0.5f, 0.0f}, {kWidth, kBottomBar});
  RectTransform::Of(bottom)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  RectTransform::Of(bottom)->SetSizeDelta({0.0f, kBottomBar});
  bottom->AddComponent<platform::Image>()->SetColor(kBar);
  MakeSlot(Anchored("slot_user_avatar", bottom, {0.5f, 0.5f}, {134.0f, 134.0f}, {-430.0f, 0.0f}));
  MakeSlot(Anchored("slot_text_score_area", bottom, {0.5f, 0.5f}, {260.0f, 100.0f}, {-250.0f, -25.0f}));
  MakeSlot(Anchored("board_powerup_undo", bottom, {0.5f, 0.5f}, {190.0f, 140.0f}, {-20.0f, 0.0f}));
  MakeSlot(Anchored("board_powerup_hint", bottom, {0.5f, 0.5f}, {190.0f, 140.0f}, {190.0f, 0.0f}));
  MakeSlot(Anchored("board_powerup_magic", bottom, {0.5f, 0.5f}, {190.0f, 140.0f}, {400.0f, 0.0f}));
  // The names sit over both bars: the user's in the bottom bar, the opponent's in the top one.
  MakeSlot(platform::Stretched("slot_player_names", screen));
  MakeSlot(Anchored("slot_auto_win_button", board, {0.5f, 0.0f}, {600.0f, 110.0f}, {0.0f, kBottomBar + 24.0f}));
  MakeSlot(platform::Stretched("card_hint_manager", board));
  MakeSlot(Anchored("board_message_spawner", board, {0.5f, 0.0f}, {760.0f, 150.0f}, {0.0f, kBottomBar + 150.0f}));

  platform::Stretched(RAVazuruzud::Game::kMovingLayerName, screen);
  platform::Stretched("AnimationLayer", screen);
  MakeSlot(platform::Stretched("score_animation_player", screen));

  SceneObject* touchLayer = platform::Stretched(RAVazuruzud::Game::kTouchInputLayerName, root);
  auto* swallow = touchLayer->AddComponent<platform::Image>();
  swallow->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
  touchLayer->AddComponent<TouchInputLayer>();
  // The first rounds' tutorial: its button on the felt, its bubbles and blocker above the touch layer.
  FTUEInGameManager::BuildCorner(top, {462.0f, kOpponentBar / 2});
  SceneObject* tutorial = platform::Stretched("Tutorial", root);
  tutorial->AddComponent<UI::SafeAreaFit>();
  TutorialBubbleManager::BuildLayer(tutorial);

  if (platform::TemplateRegistry::Has(DebugGame::kTemplateName)) {
    platform::TemplateRegistry::Instantiate(DebugGame::kTemplateName, screen);
  }
  platform::SceneObject::Create("ClassicAutoPlay", screen)->AddComponent<RAVazuruzud::ClassicAutoPlay>();
  root->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{RAVazuruzud::Game::kGameModalResource};
  root->AddComponent<GameModal>();
  auto* game = root->AddComponent<RAVazuruzud::Game>();
  if (GameTester::WantedOnScreens()) {
    platform::SceneObject::Create("GameTester", screen)->AddComponent<GameTester>()->game = game;
  }
  return root;
}

// The tournament variant plays its rounds on the classic board.
const VariantAdditionRegistration tournament{"tournament", [](Launch&) {
                                                RAVazuruzud::Game::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
                                              }};

}  // namespace

void RAVazuruzud::Game::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kGameModalFeature, kSkin, kGameModalResource, BuildGameScreen);
  bundle.AddTemplate("PlayerBoard", kSkin, "SolitaireBoard", BuildUserBoard);
  bundle.AddTemplate("PlayerBoard", kSkin, "SolitaireBoardOpponent", BuildOpponentBoard);
  bundle.AddTemplate("PlayerBoard", kSkin, "PlayerFoundation", BuildFoundation);
  bundle.AddTemplate("PlayerBoard", kSkin, "GameboardPiles", BuildTableau);
  bundle.AddTemplate("PlayerBoard", kSkin, "PlayersNamesContainer", BuildNames);
  bundle.AddTemplate("DeckContainer", kSkin, "DeckContainer", BuildDeck);
  bundle.AddTemplate("ScoreText", kSkin, "ScoreTextContainer", BuildScores);
  bundle.AddTemplate("MagicButton", kSkin, "MagicButton", BuildMagic);
  bundle.AddTemplate("UndoButton", kSkin, "UndoButton", BuildUndo);
  bundle.AddTemplate("HintButton", kSkin, "ButtonHint", BuildHint);
  bundle.AddTemplate("CardHintManager", kSkin, "CardHintManager", BuildCardHints);
  bundle.AddTemplate("FloatingScores", kSkin, "ScoreAnimationGenerator", BuildFloatingScores);
}

}  // namespace Quenfold
