// The head-to-head game screen, built in code: the felt, the opponent's strip, the user's board
// scaled to fit between the strips, the user's strip, the slots the round places its pieces in, the
// layers its cards move in, the touch layer and the balance-bubble blocker.
#include "round/screens/head_to_head_screen_templates.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/hints/hint_button.h"
#include "board/new_game/new_game_button_view_model.h"
#include "board_view/animations/blocker_animator.h"
#include "board_view/buttons/button_manager.h"
#include "board_view/buttons/magic_button_animator.h"
#include "board_view/buttons/shop_button_board_v2.h"
#include "board_view/dashboard/board_dashboard_controller.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/board_view_fit.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/app/launch.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/screens/aid_glyphs.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/debug/debug_game.h"
#include "round/end_game_views/end_game_timer_view_model.h"
#include "round/game/game_modal.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/players/player_name_view.h"
#include "round/score/score_view.h"
#include "round/screens/head_to_head_debug_commands.h"
#include "round/screens/round_screen_templates.h"
#include "services/localization/localized_string.h"
#include "tournaments/top_bar/game_top_holder_manager.h"
#include "ui/input/dashboard_controller_generic_controller.h"
#include "ui/input/touch_input_layer.h"
#include "ui/widgets/safe_area_fit.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::Anchored;
using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Stretched;
using platform::Vector2;
namespace Art = ScreenArt;

constexpr const char* kSkin = "default";
using HeadToHeadScreenTemplates::kScoresFeature;
using HeadToHeadScreenTemplates::kScoresResource;
using HeadToHeadScreenTemplates::kScreenFeature;
using HeadToHeadScreenTemplates::kScreenResource;
using HeadToHeadScreenTemplates::kSedrinSkin;

// The screen's measures in canvas units (1080 by 1920).
constexpr float kTopBarHeight = 112.0f;
constexpr float kOpponentStripHeight = 230.0f;
constexpr float kUserStripHeight = 190.0f;
constexpr float kAvatarSide = 150.0f;
constexpr float kInfoLeft = 40.0f + kAvatarSide + 24.0f;
constexpr float kPowerUpSide = 150.0f;
// The opponent's foundations: four columns of the board's row, drawn at half size.
constexpr float kOpponentFoundationsWidth = BoardLayout::kSideMargin + 4.0f * BoardLayout::kColumnPitch;
constexpr float kOpponentScale = 0.5f;
// The user's board rows inside the board: the strips above and below leave no room to keep.
// Room above the top row for the pile counts of development builds.
constexpr float kTopRowTop = 56.0f;
constexpr float kTableauTop = kTopRowTop + BoardLayout::kCardHeight + 36.0f;
constexpr float kTableauBottom = 12.0f;
// The strips lie outside the board, so a wide screen may grow it until the tableau keeps only
// its least room; on a portrait phone the width still holds it at its design size.
constexpr float kBoardMinHeight = kTableauTop + BoardLayout::kMinTableauRoom + kTableauBottom;
constexpr float kBoardMaxWidth = 4.0f * BoardLayout::kReferenceWidth;

constexpr Color kFelt = Color::FromBytes(22, 96, 62);
constexpr Color kStrip = Color::FromBytes(12, 46, 34);
constexpr Color kBarPlate = Color::FromBytes(8, 30, 24);
constexpr Color kStripRim = Color::FromBytes(206, 168, 84);
constexpr Color kOpponentTint = Color::FromBytes(142, 52, 46);
constexpr Color kUserTint = Color::FromBytes(40, 104, 170);
constexpr Color kMagic = Color::FromBytes(126, 58, 176);
constexpr Color kMagicAlmighty = Color::FromBytes(176, 36, 112);
constexpr Color kHint = Color::FromBytes(214, 150, 36);
constexpr Color kNewGame = Color::FromBytes(196, 70, 56);
constexpr Color kBlockerShade{0.0f, 0.0f, 0.0f, 0.45f};

RectTransform* Rt(SceneObject* object) { return RectTransform::Of(object); }

// A full-width band of that height at the parent's top (or bottom).
SceneObject* Strip(const std::string& name, SceneObject* parent, float height, bool top) {
  SceneObject* strip = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(strip);
  const float y = top ? 1.0f : 0.0f;
  rect->SetAnchors({0.0f, y}, {1.0f, y});
  rect->SetPivot({0.5f, y});
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({});
  return strip;
}

// A named place the round puts one of its pieces in; `also` are the labels of pieces made for
// another slot that fit here too.
SceneObject* MakeSlot(SceneObject* object, std::vector<std::string> also = {}) {
  also.insert(also.begin(), object->Name());
  object->AddComponent<Slot>()->labels = std::move(also);
  return object;
}

platform::Image* Fill(SceneObject* object, Color color, bool raycast = false) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// A strip's plate: a dark band with a thin gold edge towards the board.
void Plate(SceneObject* strip, bool edgeBelow) {
  Fill(Stretched("Plate", strip), kStrip);
  SceneObject* edge = Strip("Edge", strip, 6.0f, !edgeBelow);
  Fill(edge, kStripRim);
}

platform::Text* Text(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                     const std::string& text, int fontSize, Color color, platform::TextAnchor alignment) {
  SceneObject* holder = Anchored(name, parent, anchor, size, offset);
  auto* label = holder->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  label->SetBestFitSizes(16, fontSize);
  label->SetBestFit(true);
  return label;
}

void Localize(platform::Text* label, const char* key) { UITextExtension::SetLocalizedText(label, LocalizedString::Get(key)); }

// A square button face: a light rim round a coloured tile, with a big symbol over its caption.
platform::Button* Tile(SceneObject* root, Color color, const std::string& symbol, const char* captionKey,
                       const std::string& caption) {
  SceneObject* rim = Stretched("Tile", root);
  Fill(rim, Color::FromBytes(240, 224, 180), true);
  SceneObject* face = Stretched("Face", rim);
  Rt(face)->SetOffsetMin({5.0f, 5.0f});
  Rt(face)->SetOffsetMax({-5.0f, -5.0f});
  Fill(face, color);
  Text("Symbol", root, {0.5f, 0.5f}, {140.0f, 70.0f}, {0.0f, 22.0f}, symbol, 56, Color::White(),
       platform::TextAnchor::MiddleCenter);
  platform::Text* label = Text("Caption", root, {0.5f, 0.5f}, {140.0f, 40.0f}, {0.0f, -38.0f}, caption, 28,
                               Color::White(), platform::TextAnchor::MiddleCenter);
  if (captionKey) Localize(label, captionKey);
  return root->AddComponent<platform::Button>();
}

// ---- the pieces the round places ----

SceneObject* BuildUserBoardView(SceneObject* parent) {
  SceneObject* board = Stretched(GameSDR1BoardV2::kUserBoardResource, parent);
  board->AddComponent<SolitaireBoardView>();
  // Where a pad or a remote can be used, they play the board as they play the classic one.
  if (DashboardControllerKeeper::ControllerWanted()) board->AddComponent<BoardDashboardController>();
  return board;
}

SceneObject* BuildEndGameTimer(SceneObject* parent) {
  SceneObject* root = Stretched("EndGameTimer", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_end_game_timer"});
  SceneObject* container = Stretched("TimerContainer", root);
  Fill(container, Color::FromBytes(150, 30, 30, 230));
  SceneObject* inner = Stretched("Inner", container);
  Rt(inner)->SetOffsetMin({5.0f, 5.0f});
  Rt(inner)->SetOffsetMax({-5.0f, -5.0f});
  Fill(inner, Color::FromBytes(40, 14, 14, 235));
  auto* view = root->AddComponent<EndGameTimerViewModel>();
  view->timerContainer = container;
  view->endGameTimerText = Text("Time", container, {0.5f, 1.0f}, {220.0f, 78.0f}, {0.0f, -14.0f}, "3:00", 64,
                                Color::FromBytes(255, 226, 120), platform::TextAnchor::MiddleCenter);
  view->endGameTimerUnitText = Text("Unit", container, {0.5f, 0.0f}, {220.0f, 40.0f}, {0.0f, 12.0f}, "Minutes", 28,
                                    Art::kCream, platform::TextAnchor::MiddleCenter);
  return root;
}

SceneObject* BuildNewGameButton(SceneObject* parent) {
  SceneObject* root = Stretched("NewGameButton", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_new_game"});
  SceneObject* container = Stretched("ButtonContainer", root);
  platform::Button* button = Art::MakeButton("Button", container, {360.0f, 110.0f}, kNewGame, "New game");
  if (auto* label = button->GetSceneObject()->GetComponentInChildren<platform::Text>()) Localize(label, "H2H_NEW_GAME");
  auto* view = root->AddComponent<BoardV2::NewGameButtonViewModel>();
  view->buttonContainer = container;
  platform::Handle<BoardV2::NewGameButtonViewModel> live = view;
  button->OnClick().AddListener([live] {
    if (auto* model = live.Get()) model->OnClick();
  });
  return root;
}

// The magic button: the big tile plays magic, the small plus at its corner opens the shop.
SceneObject* BuildMagicButton(SceneObject* parent) {
  SceneObject* root = Stretched("MagicButton", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"board_powerup_magic"});
  SceneObject* use = Stretched("ButtonUseMagicGame", root);
  platform::Button* useButton = Tile(use, kMagic, AidGlyphs::kMagic, "MAGIC_TEXT", "Magic");
  auto* magic = use->AddComponent<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>();
  SceneObject* badge = Anchored("Quantity", use, {0.0f, 1.0f}, {64.0f, 48.0f}, {-8.0f, 10.0f});
  Fill(badge, Art::kGold);
  magic->magicQuantityText = Text("Text", badge, {0.5f, 0.5f}, {60.0f, 44.0f}, {}, "0", 32, Art::kInk,
                                  platform::TextAnchor::MiddleCenter);
  // While the almighty-magic event runs the tile turns magenta and says that magic plays two cards.
  SceneObject* rim = use->Find("Tile");
  SceneObject* almighty = Stretched("MagicAlmightyFace", rim);
  Rt(almighty)->SetOffsetMin({5.0f, 5.0f});
  Rt(almighty)->SetOffsetMax({-5.0f, -5.0f});
  Fill(almighty, kMagicAlmighty);
  almighty->SetActive(false);
  SceneObject* twoCards = Anchored("MagicAlmightyBadge", use, {0.5f, 1.0f}, {48.0f, 34.0f}, {0.0f, 4.0f});
  Fill(twoCards, kNewGame);
  Text("Text", twoCards, {0.5f, 0.5f}, {48.0f, 34.0f}, {}, "\u00D72", 24, Color::White(), platform::TextAnchor::MiddleCenter);
  twoCards->SetActive(false);
  magic->defaultImageContainer = rim->Find("Face");
  magic->eventActiveMagicAlmightyContainer = almighty;
  magic->eventActiveMagicAlmightyExtraContainer = twoCards;
  use->AddComponent<RAVazuruzud::MagicButtonAnimator>();
  platform::Handle<BoardV2::MagicButtonWithQuantityAndEventsBoardV2> liveMagic = magic;
  useButton->OnClick().AddListener([liveMagic] {
    if (auto* m = liveMagic.Get()) m->OnClick();
  });

  SceneObject* add = Anchored("ButtonAddMagicGame", root, {1.0f, 1.0f}, {60.0f, 60.0f}, {10.0f, 10.0f});
  Fill(add, Art::kGo, true);
  Text("Plus", add, {0.5f, 0.5f}, {56.0f, 56.0f}, {}, "+", 48, Color::White(), platform::TextAnchor::MiddleCenter);
  auto* shop = add->AddComponent<BoardV2::ShopButtonBoardV2>();
  platform::Handle<BoardV2::ShopButtonBoardV2> liveShop = shop;
  add->AddComponent<platform::Button>()->OnClick().AddListener([liveShop] {
    if (auto* s = liveShop.Get()) s->OnClick();
  });
  return root;
}

SceneObject* BuildHintButton(SceneObject* parent) {
  SceneObject* root = Stretched("ButtonHint", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"board_powerup_hint"});
  platform::Button* button = Tile(root, kHint, "?", "H2H_HINT", "Hint");
  auto* hint = root->AddComponent<BoardV2::Hint::HintButton>();
  platform::Handle<BoardV2::Hint::HintButton> live = hint;
  button->OnClick().AddListener([live] {
    if (auto* h = live.Get()) h->OnClick();
  });
  return root;
}

// Both players' names: the opponent's in the top strip, the user's in the bottom one.
SceneObject* BuildNames(SceneObject* parent) {
  SceneObject* root = Stretched("PlayersNamesContainer", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_player_names"});
  auto name = [root](const char* child, float y, bool top) {
    const Vector2 anchor{0.0f, top ? 1.0f : 0.0f};
    auto* view = Anchored(child, root, anchor, {330.0f, 56.0f}, {kInfoLeft, y})->AddComponent<PlayerNameView>();
    platform::Text* text = Text("Text", view->GetSceneObject(), {0.0f, 0.5f}, {330.0f, 56.0f}, {}, "", 42, Art::kCream,
                                platform::TextAnchor::MiddleLeft);
    Rt(text->GetSceneObject())->SetPivot({0.0f, 0.5f});
    view->playerName = text;
    view->localize = [](platform::Text& text, const std::string& key) {
      UITextExtension::SetLocalizedText(&text, LocalizedString::Get(key));
    };
  };
  name("TextOpponentName", -46.0f, true);
  name("TextPlayerName", 108.0f, false);
  return root;
}

// Both players' scores under their names.
SceneObject* BuildScores(SceneObject* parent) {
  SceneObject* root = Stretched("ScoreTextContainer", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_text_score_area"});
  auto score = [root](const char* child, float y, bool top, Color tint) {
    const Vector2 anchor{0.0f, top ? 1.0f : 0.0f};
    SceneObject* plate = Anchored(child, root, anchor, {230.0f, 70.0f}, {kInfoLeft, y});
    Fill(plate, tint);
    auto* view = plate->AddComponent<BoardV2::Score::ScoreView>();
    view->scoreText = Text("Score", plate, {0.5f, 0.5f}, {220.0f, 64.0f}, {}, "0", 50, Color::White(),
                           platform::TextAnchor::MiddleCenter);
  };
  score("TextOpponentScore", -112.0f, true, kOpponentTint);
  score("TextPlayerScore", 30.0f, false, kUserTint);
  return root;
}

// ---- the screen ----

}  // namespace

SceneObject* HeadToHeadScreenTemplates::BuildScreen(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject(kScreenResource, parent);
  Rt(root)->Stretch();
  SceneObject* screen = Stretched("SafeArea", root);
  screen->AddComponent<UI::SafeAreaFit>();
  Fill(Stretched("Felt", screen), kFelt);

  // The tournament's bar over everything: its score, the multiplier and the round.
  SceneObject* bar = Strip("TopBar", screen, kTopBarHeight, true);
  Fill(Stretched("Plate", bar), kBarPlate);
  const std::pair<const char*, float> barSlots[] = {{GameTopHolderManager::kScoreSlot, -170.0f},
                                                    {GameTopHolderManager::kMultiplierSlot, 70.0f},
                                                    {GameTopHolderManager::kRoundSlot, 240.0f}};
  for (const auto& [name, x] : barSlots) {
    SceneObject* slot = Anchored(GameTopHolderManager::SlotName(GameTopHolderManager::ParentModal::Game, name), bar,
                                 {0.5f, 0.5f}, {}, {x, 0.0f});
    MakeSlot(slot);
  }

  // The opponent's strip: avatar, name and score at the left, the countdown in the middle and
  // the opponent's foundations at the right; its board view holds no other pile.
  SceneObject* top = Strip("OpponentStrip", screen, kOpponentStripHeight, true);
  Rt(top)->SetAnchoredPosition({0.0f, -kTopBarHeight});
  Plate(top, true);
  MakeSlot(Anchored("slot_opponent_avatar", top, {0.0f, 0.5f}, {kAvatarSide, kAvatarSide}, {40.0f, 0.0f}));
  MakeSlot(Anchored("slot_end_game_timer", top, {0.5f, 0.5f}, {230.0f, 150.0f}, {40.0f, 0.0f}));
  SceneObject* opponentBoard =
      Anchored("OpponentBoard", top, {1.0f, 0.5f}, {kOpponentFoundationsWidth * kOpponentScale, BoardLayout::kCardHeight * kOpponentScale}, {-24.0f, 0.0f});
  SceneObject* opponentFoundations = Anchored(PlayerBoardTemplates::kOpponentFoundationSlot, opponentBoard, {0.0f, 0.5f},
                                              {kOpponentFoundationsWidth, BoardLayout::kCardHeight});
  opponentFoundations->GetTransform().SetLocalScale({kOpponentScale, kOpponentScale, 1.0f});
  MakeSlot(opponentFoundations);
  // The opponent's board view keeps the suits' card views that no foundation shows yet: unseen.
  SceneObject* opponentView = Stretched("OpponentBoardView", opponentBoard);
  opponentView->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
  MakeSlot(Stretched("score_animation_opponent", opponentBoard));

  // The user's strip: avatar, name and score at the left, hint, undo and magic at the right.
  SceneObject* bottom = Strip("UserStrip", screen, kUserStripHeight, false);
  Plate(bottom, false);
  MakeSlot(Anchored("slot_user_avatar", bottom, {0.0f, 0.5f}, {kAvatarSide, kAvatarSide}, {40.0f, 0.0f}));
  const char* powerUps[] = {"board_powerup_magic", "board_powerup_undo", "board_powerup_hint"};
  for (int i = 0; i < 3; ++i) {
    MakeSlot(Anchored(powerUps[i], bottom, {1.0f, 0.5f}, {kPowerUpSide, kPowerUpSide},
                      {-40.0f - i * (kPowerUpSide + 24.0f), 0.0f}));
  }

  // The user's board between the strips, scaled to fit.
  SceneObject* area = Stretched("UserArea", screen);
  Rt(area)->SetOffsetMin({0.0f, kUserStripHeight});
  Rt(area)->SetOffsetMax({0.0f, -kOpponentStripHeight - kTopBarHeight});
  SceneObject* board = platform::CreateUiObject("Board", area);
  auto* fit = board->AddComponent<BoardViewFit>();
  fit->SetMaxWidth(kBoardMaxWidth);
  fit->SetMinHeight(kBoardMinHeight);
  SceneObject* row = BoardLayout::Band("TopRow", board, kTopRowTop, BoardLayout::kCardHeight);
  MakeSlot(Stretched(PlayerBoardTemplates::kFoundationSlot, row));
  MakeSlot(Stretched(PlayerBoardTemplates::kDiscardSlot, row));
  MakeSlot(Stretched(PlayerBoardTemplates::kDrawSlot, row));
  SceneObject* tableau = Stretched("TableauContainer", board);
  RectTransform* tableauRect = Rt(tableau);
  tableauRect->SetPivot({0.5f, 1.0f});
  tableauRect->SetOffsetMin({0.0f, kTableauBottom});
  tableauRect->SetOffsetMax({0.0f, -kTableauTop});
  MakeSlot(Stretched(PlayerBoardTemplates::kTableauSlot, tableau));
  SceneObject* userBoard = Stretched("UserBoard", board);
  SceneObject* animations = Stretched("AnimationLayer", board);
  MakeSlot(Stretched("score_animation_player", board));
  MakeSlot(Anchored("slot_new_game", board, {0.5f, 0.0f}, {360.0f, 110.0f}, {0.0f, 40.0f}));

  // The board's own blocker: a catcher of touches and a shade that can fade over the board.
  SceneObject* blocker = Stretched("AnimationBlocker", board);
  auto* blockerAnimator = blocker->AddComponent<BoardV2::BlockerAnimator>();
  SceneObject* catcher = Stretched("EmptyBlocker", blocker);
  Fill(catcher, Color::Clear(), true);
  catcher->SetActive(false);
  SceneObject* shade = Stretched("ImageBlocker", blocker);
  Fill(shade, kBlockerShade, true);
  auto* shadeGroup = shade->AddComponent<platform::CanvasGroup>();
  shade->SetActive(false);
  blockerAnimator->emptyGFXBlocker = catcher;
  blockerAnimator->imageBlocker = shade;
  blockerAnimator->blockerGroup = shadeGroup;

  // Both players' names and scores lie over the strips.
  for (const char* slotName : {"slot_player_names", "slot_text_score_area"}) {
    SceneObject* slot = Stretched(slotName, screen);
    Rt(slot)->SetOffsetMax({0.0f, -kTopBarHeight});
    MakeSlot(slot);
  }

  // Invisible; while its picture is on it takes every touch before the board does.
  SceneObject* touchLayer = Stretched(GameSDR1BoardV2::kTouchInputLayerName, screen);
  // Off until the round asks: the board's own blocker holds the cards until the round starts.
  Fill(touchLayer, Color::Clear(), true)->SetEnabled(false);
  touchLayer->AddComponent<TouchInputLayer>();

  // Over everything while a balance bubble is open: a tap closes the bubble.
  SceneObject* bubbleBlocker = Stretched("BalanceInfoBubbleBlocker", root);
  Fill(bubbleBlocker, Color::Clear(), true);
  auto* blockerButton = bubbleBlocker->AddComponent<platform::Button>();
  bubbleBlocker->SetActive(false);

  if (platform::TemplateRegistry::Has(DebugGame::kTemplateName)) {
    platform::TemplateRegistry::Instantiate(DebugGame::kTemplateName, screen);
  }

  root->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{kScreenResource};
  root->AddComponent<GameModal>();
  auto* buttons = root->AddComponent<ButtonManager>();
  auto* driver = root->AddComponent<GameSDR1BoardV2>();
  driver->userBoardContainer = userBoard;
  driver->opponentBoardContainer = opponentView;
  driver->animationBlocker = blockerAnimator;
  driver->animationContainer = animations;
  driver->tableauContainer = tableauRect;
  driver->buttonManager = buttons;
  driver->balanceInfoBubbleBlocker = bubbleBlocker;
  platform::Handle<GameSDR1BoardV2> live = driver;
  blockerButton->OnClick().AddListener([live] {
    if (auto* game = live.Get()) game->OnBalanceHolderBlockerClick();
  });
  auto* topBar = root->AddComponent<GameTopHolderManager>();
  topBar->parentModalType = GameTopHolderManager::ParentModal::Game;
  topBar->holder = bar;
  HeadToHeadDebugCommands::AddTo(root);
  return root;
}

namespace {

[[maybe_unused]] const bool headToHeadScreenTemplatesRegistered = [] {
  HeadToHeadScreenTemplates::RegisterPieces(*RuntimeFeatureBundle::InBuild());
  return true;
}();

// The Sedrin round is the duel: its game screen takes the place of the single board's.
const VariantAdditionRegistration sedrinScreen{
    "sedrin", [](Launch&) { HeadToHeadScreenTemplates::RegisterScreen(*RuntimeFeatureBundle::InBuild()); }};

}  // namespace

void HeadToHeadScreenTemplates::RegisterPieces(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(GameSDR1BoardV2::kBoardFeature, kSkin, GameSDR1BoardV2::kUserBoardResource, BuildUserBoardView);
  bundle.AddTemplate(GameSDR1BoardV2::kBoardFeature, kSkin, "PlayersNamesContainer", BuildNames);
  bundle.AddTemplate("EndGameTimer", kSkin, "EndGameTimer", BuildEndGameTimer);
  bundle.AddTemplate("NewGameButton", kSkin, "NewGameButton", BuildNewGameButton);
  bundle.AddTemplate("MagicButton", kSkin, "MagicButton", BuildMagicButton);
  bundle.AddTemplate("HintButton", kSkin, "ButtonHint", BuildHintButton);
}

void HeadToHeadScreenTemplates::RegisterScreen(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kScreenFeature, kSedrinSkin, kScreenResource, BuildScreen);
  bundle.AddTemplate(kScoresFeature, kSedrinSkin, kScoresResource, BuildScores);
  bundle.AddTemplate(Navigation::GameResultsNode::kFeatureSlug, kSedrinSkin, Navigation::GameResultsNode::kFeatureSlug,
                     RoundScreenTemplates::BuildHeadToHeadResults);
  // A template asked for without a skin comes from the feature's first skin.
  for (const char* slug : {kScreenFeature, kScoresFeature, Navigation::GameResultsNode::kFeatureSlug}) {
    FeatureInventory* feature = bundle.Find(slug);
    if (!feature) continue;
    std::stable_partition(feature->Skins.begin(), feature->Skins.end(),
                          [](const FeatureSkinInventory& skin) { return skin.Slug() == kSedrinSkin; });
    if (feature->Skins.empty() || feature->Skins.front().Slug() != kSedrinSkin) continue;
    // The pieces the duel does not draw its own way (the tournament bar's) stay the default ones.
    FeatureSkinInventory& sedrin = feature->Skins.front();
    for (std::size_t i = 1; i < feature->Skins.size(); ++i) {
      for (const FeatureSkinInventoryElement& element : feature->Skins[i].Resources) {
        const bool own = std::any_of(sedrin.Resources.begin(), sedrin.Resources.end(),
                                     [&](const FeatureSkinInventoryElement& mine) { return mine.slug == element.slug; });
        if (!own) sedrin.Resources.push_back(element);
      }
    }
  }
}

}  // namespace Quenfold
