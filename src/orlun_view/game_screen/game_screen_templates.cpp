// The Orlun game screen's templates: the felt, the named slots the round attaches its board pieces
// into, the containers the board view animates in, the basement anchors, the input blocker and the
// full-screen layer that swallows touches until the round runs.
#include <string>
#include <vector>

#include "board_view/animations/blocker_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/board_view_fit.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/game_screen/debug_game_orlun_board_v2.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/game_screen/game_orlun_modal.h"
#include "orlun_view/game_screen/orlun_score_rules.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/debug/debug_game.h"
#include "ui/input/touch_input_layer.h"
#include "ui/widgets/safe_area_fit.h"

namespace Quenfold {

namespace {

using platform::Anchored;
using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Stretched;
using platform::Vector2;

constexpr Color kFeltTop = Color::FromBytes(30, 112, 70);
constexpr Color kBlockerShade{0.0f, 0.0f, 0.0f, 0.45f};
// The Orlun panel the board lies on: its width, and how much of the floors shows below it.
constexpr float kPanelWidth = 1920.0f;
constexpr float kFloorsInView = 1920.0f - 1330.0f;

// A named place the round attaches one of its pieces into.
SceneObject* MakeSlot(SceneObject* object) {
  object->AddComponent<Slot>()->labels = std::vector<std::string>{object->Name()};
  return object;
}

SceneObject* StretchedSlot(const std::string& name, SceneObject* parent) { return MakeSlot(Stretched(name, parent)); }

platform::Image* Fill(SceneObject* object, Color color, bool raycast = false) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// The felt is the Orlun panel behind the screen, which hangs from the top and leaves the player's
// floor in view below it; the screen only brightens the panel's top, under the foundations, as under
// a table lamp, and stays clear where the building shows: the light is as wide as the panel, so on
// a wide screen the sky beside the panel stays clear too.
void DrawLamplight(SceneObject* screen) {
  constexpr int kBands = 12;
  constexpr float kLitShare = 0.5f;  // above the panel's top height, so the lamplight never tints a floor
  SceneObject* root = Anchored("Lamplight", screen, {0.5f, 1.0f}, {kPanelWidth, 0.0f});
  RectTransform::Of(root)->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  RectTransform::Of(root)->SetSizeDelta({kPanelWidth, 0.0f});
  for (int i = 0; i < kBands; ++i) {
    const float t = static_cast<float>(i) / kBands;
    SceneObject* band = platform::CreateUiObject("Light" + std::to_string(i), root);
    RectTransform* rect = RectTransform::Of(band);
    rect->SetAnchors({0.0f, 1.0f - kLitShare * (t + 1.0f / kBands)}, {1.0f, 1.0f - kLitShare * t});
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    Color light = kFeltTop;
    light.a = 0.9f * (1.0f - t);
    Fill(band, light);
  }
}

// The scoring rules, printed faintly on the panel's lower part, where the tableau rarely reaches;
// they end above the panel's lower edge, which keeps its height over the screen's bottom on every
// screen, so they never lie over the building.
void PrintRules(SceneObject* root) {
  SceneObject* holder = Anchored("ScoreRules", root, {0.5f, 0.0f}, {860.0f, 300.0f}, {0.0f, kFloorsInView + 60.0f});
  auto* text = holder->AddComponent<platform::Text>();
  text->SetFontSize(30);
  // Longer languages shrink to the space rather than lose their last rule.
  text->SetBestFitSizes(18, 30);
  text->SetBestFit(true);
  text->SetAlignment(platform::TextAnchor::LowerCenter);
  text->SetColor(Color{0.82f, 0.95f, 0.86f, 0.45f});
  text->SetRaycastTarget(false);
  holder->AddComponent<OrlunScoreRules>()->textContainer = text;
}

template <class Driver>
SceneObject* BuildGameScreen(SceneObject* parent, const char* resource) {
  SceneObject* root = platform::CreateUiObject(resource, parent);
  RectTransform::Of(root)->Stretch();
  // The screen fills the safe area, whatever the screen's shape; the board in it keeps its design
  // and is scaled to fit, so everything that moves cards about shares one scale with the piles.
  SceneObject* screen = Stretched("SafeArea", root);
  screen->AddComponent<UI::SafeAreaFit>();
  DrawLamplight(screen);
  PrintRules(screen);
  SceneObject* board = platform::CreateUiObject("Board", screen);
  board->AddComponent<BoardViewFit>()->SetMaxWidth(kPanelWidth);

  // The top row: foundations at the left, then the discard and draw piles; the event decks share it.
  SceneObject* top = BoardLayout::Band("TopRow", board, BoardLayout::kTopRowTop, BoardLayout::kCardHeight);
  StretchedSlot(PlayerBoardTemplates::kFoundationSlot, top);
  StretchedSlot(PlayerBoardTemplates::kDiscardSlot, top);
  StretchedSlot(PlayerBoardTemplates::kDrawSlot, top);
  StretchedSlot(PlayerBoardTemplates::kLightDeckSlot, top);
  StretchedSlot(PlayerBoardTemplates::kHuntDeckSlot, top);

  // The tableau takes what the top row and the menu bar leave of the screen's height.
  SceneObject* tableau = Stretched("TableauContainer", board);
  RectTransform* tableauRect = RectTransform::Of(tableau);
  tableauRect->SetPivot({0.5f, 1.0f});
  tableauRect->SetOffsetMin({0.0f, BoardLayout::kBottomRoom});
  tableauRect->SetOffsetMax({0.0f, -BoardLayout::kTableauTop});
  StretchedSlot(PlayerBoardTemplates::kTableauSlot, tableau);

  MakeSlot(Anchored("slot_auto_win_button", board, {0.5f, 0.0f}, {600.0f, 110.0f}, {0.0f, BoardLayout::kBottomRoom + 24.0f}));
  MakeSlot(Anchored("banner_in_game", board, {0.5f, 0.0f}, {1080.0f, 150.0f}));
  // The battery stands right of the tableau above the rules, clear of the draw pile, where the charger
  // sends its power.
  const platform::Vector2 batteryAt{-24.0f, BoardLayout::kBottomRoom + 700.0f};
  SceneObject* batterySlot = Anchored("BasementBatterySlot", board, {1.0f, 0.0f}, {160.0f, 160.0f}, batteryAt);
  SceneObject* bannerSlot = Anchored("BasementBannerSlot", board, {0.5f, 1.0f}, {720.0f, 140.0f}, {0.0f, -8.0f});
  MakeSlot(Anchored("basement_battery_maker", board, {1.0f, 0.0f}, {160.0f, 160.0f}, batteryAt));

  SceneObject* customAnimations = Stretched("CustomAnimationLayer", board);
  SceneObject* animations = Stretched("AnimationLayer", board);
  StretchedSlot("score_animation_player", board);

  // The board's own blocker: a catcher of touches and a shade that can fade over the board.
  SceneObject* blocker = Stretched("AnimationBlocker", board);
  auto* blockerAnimator = blocker->AddComponent<BoardV2::BlockerAnimator>();
  SceneObject* catcher = Stretched("EmptyBlocker", blocker);
  Fill(catcher, Color{0.0f, 0.0f, 0.0f, 0.0f}, true);
  catcher->SetActive(false);
  SceneObject* shade = Stretched("ImageBlocker", blocker);
  Fill(shade, kBlockerShade, true);
  auto* shadeGroup = shade->AddComponent<platform::CanvasGroup>();
  shade->SetActive(false);
  blockerAnimator->emptyGFXBlocker = catcher;
  blockerAnimator->imageBlocker = shade;
  blockerAnimator->blockerGroup = shadeGroup;

  // Invisible; while its picture is on it takes every touch before the board does.
  SceneObject* touchLayer = Stretched(BoardV2::GameOrlunBoardV2::kTouchInputLayerName, screen);
  Fill(touchLayer, Color{0.0f, 0.0f, 0.0f, 0.0f}, true);
  touchLayer->AddComponent<TouchInputLayer>();

  if (platform::TemplateRegistry::Has(GameOrlunModal::kDebugChildTemplate)) {
    platform::TemplateRegistry::Instantiate(GameOrlunModal::kDebugChildTemplate, screen);
  }
  // The round commands every game screen carries; under this driver those needing a player's
  // board refuse.
  if (platform::TemplateRegistry::Has(DebugGame::kTemplateName)) {
    platform::TemplateRegistry::Instantiate(DebugGame::kTemplateName, screen);
  }

  root->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{resource};
  root->AddComponent<GameOrlunModal>();
  auto* driver = root->AddComponent<Driver>();
  driver->boardContainer = board;
  driver->animationBlocker = blockerAnimator;
  driver->animationContainer = animations;
  driver->customAnimationContainer = customAnimations;
  driver->tableauContainer = tableauRect;
  driver->basementBatterySlot = batterySlot;
  driver->basementBannerSlot = bannerSlot;
  return root;
}

[[maybe_unused]] const bool gameScreenTemplatesRegistered = [] {
  GameOrlunModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void GameOrlunModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug,
                     [](SceneObject* parent) { return BuildGameScreen<BoardV2::GameOrlunBoardV2>(parent, kResourceSlug); });
  bundle.AddTemplate(kFeatureSlug, kSkin, kDebugResourceSlug, [](SceneObject* parent) {
    return BuildGameScreen<BoardV2::DebugGameOrlunBoardV2>(parent, kDebugResourceSlug);
  });
}

}  // namespace Quenfold
