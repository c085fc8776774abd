// A development scene (`--scene card-animations`): a classic user board whose four foundations
// hold all 52 cards, and a menu with one button per four-kings celebration, played by the real
// players; a second after one ends the cards are back and the menu shows again.
#include "board_view/card_animations/animation_test_scene.h"

#include <algorithm>
#include <string>

#include "board_view/card_animations/card_2d_animation_player.h"
#include "board_view/card_animations/card_3d.h"
#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/card_3d_animation_player.h"
#include "board_view/card_animations/four_kings_templates.h"
#include "classic_board/card.h"
#include "classic_board/card_debug.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/transform_tweens.h"
#include "platform/render/screen.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"

namespace Quenfold::CardAnimations {

namespace {

using platform::SceneObject;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

// The menu is hidden by moving it aside, not by deactivating it. Its anchor is at the middle of a
// canvas 1080 wide, x 540, so the shift puts the 440-wide menu at 1540, past the right edge.
constexpr platform::Vector2 kMenuHidden{1000.0f, 0.0f};

std::string Label(const SceneObject* o) { return o != nullptr ? o->Name() : std::string("?"); }

}  // namespace

void AnimationTestSceneTesterScript::Start() {
  QFBehaviour::Start();
  // The qualifier is needed because this class's own StartRoutine() hides the base method of the
  // same name. The inner call makes the routine and the outer one runs it.
  QFBehaviour::StartRoutine(StartRoutine());
}

platform::Routine AnimationTestSceneTesterScript::StartRoutine() {
  platform::Engine& engine = platform::Engine::Current();
  // These lookups go by name, so the strings must match the objects that CreateCardAnimationsScene
  // builds. A name that is not found shows up later as a null check in MoveCardToPile.
  animationLayer = engine.FindObject("AnimationLayer");
  pileClub = engine.FindObject("Pile_club");
  pileDiamond = engine.FindObject("Pile_diamond");
  pileHeart = engine.FindObject("Pile_heart");
  pileSpade = engine.FindObject("Pile_spade");
  boardGO = engine.FindObject("SolitaireBoardUser");
  eventBus->Publish(GameChannel::RowResizerLaunch());
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  CreateCards();
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  player = GetSceneObject()->GetComponentInChildren<Card2DAnimationPlayer>();
  player3D = GetSceneObject()->GetComponentInChildren<Card3DAnimationPlayer>();
  // With exactly one 2D celebration there is nothing to choose, so it plays at once and the menu
  // stays off screen. Otherwise the menu is built, also when there is no 2D player.
  if (player != nullptr && player->AnimationCount() == 1) {
    StartAnimation();
  } else {
    AddButtons();
  }
}

// Fills the foundations suit by suit with values from 0 up to KING, so a card's place in its pile
// equals its rank. The 2D player depends on this order: it reads place 12 of a pile as the king.
void AnimationTestSceneTesterScript::CreateCards() {
  for (CardSuit suit : RAVazuruzud::kCardSuits) {
    for (int v = 0; v <= static_cast<int>(CardValue::KING); ++v) {
      SceneObject* copy = platform::TemplateRegistry::Instantiate(SolitaireBoardViewPrefabs::kCardTemplate, animationLayer.Get());
      if (copy == nullptr) continue;
      copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      // The vector owns the models while the views get plain pointers. Because each model sits in
      // its own heap block, those pointers stay good when the vector grows.
      cards.push_back(std::make_unique<RAVazuruzud::Card>(suit, static_cast<CardValue>(v)));
      cards.back()->TurnFaceUp(false);
      if (auto* view = copy->GetComponent<CardViewModel>()) view->AttachModel(cards.back().get());
      // The cards are there to be animated, so their input component is switched off.
      if (auto* input = copy->GetComponent<RAVazuruzud::CardViewInput>()) input->SetEnabled(false);
      MoveCardToPile(copy, suit);
    }
  }
}

void AnimationTestSceneTesterScript::MoveCardToPile(SceneObject* card, CardSuit suit) {
  // The club pile is the fallback, taken for whatever is not a spade, diamond or heart.
  SceneObject* pile = suit == CardSuit::SPADE     ? pileSpade.Get()
                      : suit == CardSuit::DIAMOND ? pileDiamond.Get()
                      : suit == CardSuit::HEART   ? pileHeart.Get()
                                                  : pileClub.Get();
  // Without a pile the card stays where it was created, on the animation layer.
  if (pile == nullptr) return;
  card->SetParent(pile, false);
  card->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (auto* rect = platform::RectTransform::Of(card)) rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* board = boardGO.Get() != nullptr ? boardGO->GetComponent<SolitaireBoardViewModel>() : nullptr;
  if (board == nullptr) return;
  auto* pileView = pile->GetComponent<CardPileViewModel>();
  if (pileView == nullptr) return;
  // The first card of a suit binds the pile to a new model and enters it in the board's map; later
  // cards of that suit skip this. The 2D player looks up its cards through that map, so a pile
  // left out of it would add none to a celebration.
  if (!board->pileFoundationsView.contains(suit)) {
    board->pileFoundationsView[suit] = pileView;
    piles.push_back(std::make_unique<FoundationPileModel>());
    piles.back()->SuitType(suit);
    const std::string name = pile->Name();
    pileView->AttachModel(piles.back().get());
    pile->SetName(name);  // binding renames it
  }
  if (auto* view = card->GetComponent<CardViewModel>()) pileView->AddCardView(view);
}

// Builds the menu as one column: the 2D celebrations, a random 2D entry, then the same for 3D.
// With three 2D celebrations their buttons sit at y 0, -150 and -300 and the random one at -450.
// The menu moves into view last, once the column is complete.
void AnimationTestSceneTesterScript::AddButtons() {
  SceneObject* menu = playMenu.Get();
  if (menu == nullptr || menu->Children().empty()) return;
  SceneObject* buttonTemplate = menu->Children().front().get();
  // The first child serves as a placeholder and is pushed out of view. The visible buttons are
  // made by ScreenArt::MakeButton, not copied from it.
  platform::RectTransform::Of(buttonTemplate)->SetAnchoredPosition(kMenuHidden);
  float y = 0.0f;
  platform::Handle<AnimationTestSceneTesterScript> self = this;
  auto add = [&](const std::string& label, int index, bool is3D) {
    platform::Button* button = ScreenArt::MakeButton("Button " + label, menu, {420.0f, 120.0f},
                                                     is3D ? platform::Color::FromBytes(60, 90, 170) : platform::Color::FromBytes(40, 130, 80),
                                                     label, {0.0f, y});
    auto* marker = button->GetSceneObject()->AddComponent<AnimationTestSceneAnimationButton>();
    // The marker records what the button plays. The click handler does not read it, since it
    // captures its own copies of index and is3D.
    marker->testerScript = this;
    marker->animationIndex = index;
    marker->is3D = is3D;
    // Captured by value because the handler outlives this call, and through a handle because the
    // button could outlive the script.
    button->OnClick().AddListener([self, index, is3D] {
      if (AnimationTestSceneTesterScript* me = self.Get()) me->StartAnimation(index, is3D);
    });
    // Buttons are 120 high and the step is 150, which leaves a gap of 30 between them.
    y -= kButtonStep;
  };
  if (player != nullptr) {
    for (int i = 0; i < player->AnimationCount(); ++i) add(Label(player->fourKings2DAnimations[static_cast<std::size_t>(i)].Get()), i, false);
    // Index -1 asks for a random pick, which the 2D player makes when it starts to play.
    add("2D Random", -1, false);
  }
  if (player3D != nullptr) {
    for (int j = 0; j < player3D->AnimationCount(); ++j) {
      const auto& asset = player3D->fourKings3DAnimations[static_cast<std::size_t>(j)];
      add(asset ? asset->name : std::string("?"), j, true);
    }
    add("3D Random", -1, true);
  }
  platform::RectTransform::Of(menu)->SetAnchoredPosition({0.0f, 0.0f});
}

void AnimationTestSceneTesterScript::StartAnimation(int index, bool is3d) {
  // The two players are unrelated pointer types to the conditional operator, so one is cast to the
  // shared base and the other converts to it.
  CardAnimationPlayer* chosen = is3d ? static_cast<CardAnimationPlayer*>(player3D) : player;
  if (chosen == nullptr) return;
  // The old subscription goes first, so that replaying a celebration does not leave two callbacks
  // that would each start AfterAnimation.
  chosen->RemoveAnimationFinished(this);
  platform::Handle<AnimationTestSceneTesterScript> self = this;
  chosen->AddAnimationFinished(this, [self] {
    if (AnimationTestSceneTesterScript* me = self.Get()) me->AnimationFinished();
  });
  chosen->Play(index);
  // Hiding the menu after Play is fine even if the player finishes at once, because AfterAnimation
  // waits 0.75 seconds before it shows the menu again.
  if (SceneObject* menu = playMenu.Get()) platform::RectTransform::Of(menu)->SetAnchoredPosition(kMenuHidden);
}

// Used for the single celebration. It leaves the menu alone, since that was created off screen and
// AddButtons has not run.
void AnimationTestSceneTesterScript::StartAnimation() {
  if (player == nullptr) return;
  player->RemoveAnimationFinished(this);
  platform::Handle<AnimationTestSceneTesterScript> self = this;
  player->AddAnimationFinished(this, [self] {
    if (AnimationTestSceneTesterScript* me = self.Get()) me->AnimationFinished();
  });
  player->Play();
}

void AnimationTestSceneTesterScript::AnimationFinished() { QFBehaviour::StartRoutine(AfterAnimation()); }

// Brings the table back after a celebration. The 2D player returns its cards inactive, and its
// tweens may have left them transparent, scaled or turned, so each of these is reset here.
platform::Routine AnimationTestSceneTesterScript::AfterAnimation() {
  co_await platform::Seconds(0.75f);
  // In the single-celebration case there is no menu to bring back.
  if (player == nullptr || player->AnimationCount() != 1) {
    if (SceneObject* menu = playMenu.Get()) platform::RectTransform::Of(menu)->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (SceneObject* area = platform::Engine::Current().FindObject("PlayerFoundationArea")) {
    // The argument true includes inactive objects. Without it the cards that the player has just
    // deactivated would not be found.
    for (CardViewModel* view : area->GetComponentsInChildren<CardViewModel>(true)) {
      SceneObject* o = view->GetSceneObject();
      if (auto* group = o->GetComponent<platform::CanvasGroup>()) group->SetAlpha(1.0f);
      // The 2D player gives cards back with their world position kept, so a card still lies where
      // its flight ended until it is moved to the centre of its pile.
      if (auto* rect = platform::RectTransform::Of(o)) rect->SetAnchoredPosition({0.0f, 0.0f});
      o->SetActive(true);
      o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      o->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
  }
}

void Card3DTestAnimationPlayer::Start() {
  QFBehaviour::Start();
  QFBehaviour::StartRoutine(Preview());
}

// Makes the meshes, lays out the whole deck under this object and sends the cards to their poses
// in turn. Launches are 0.1 seconds apart and a flight takes 1 second, so with 52 entries the
// figure is complete about 6.2 seconds after the first launch, and then the turning starts.
platform::Routine Card3DTestAnimationPlayer::Preview() {
  if (SceneObject* mockup = gameMockup.Get()) mockup->SetActive(true);
  // Without a figure the preview ends here, with just the mock-up showing.
  if (!animationData) co_return;
  meshes.clear();
  if (card3DMeshBuilder) {
    for (const auto& [name, v] : card3DMeshBuilder->meshData()) {
      // Meshes are built once and kept by name, so cards that use the same back or number share
      // one mesh.
      meshes[name] = std::make_shared<const platform::Mesh>(Card3DMeshBuilder::GenerateQuadMesh(name, {v[0], v[1]}, v[2], v[3]));
    }
  }
  co_await platform::NextFrame();
  auto mesh = [this](const std::string& name) -> std::shared_ptr<const platform::Mesh> {
    // Uses find because operator[] would add an empty entry for an unknown name. Such a name gives
    // a null mesh.
    auto it = meshes.find(name);
    return it != meshes.end() ? it->second : nullptr;
  };
  for (CardSuit suit : RAVazuruzud::kCardSuits) {
    for (int v = 0; v <= static_cast<int>(CardValue::KING); ++v) {
      SceneObject* object = Card3D::Build(GetSceneObject());
      Card3D* card = object->GetComponent<Card3D>();
      card->suit = suit;
      card->value = static_cast<CardValue>(v);
      card->SetBack(mesh("backcover"));
      card->SetFront(mesh(Card3DMeshBuilder::GetMeshNameForCard(suit, card->value)));
      card->ApplyNumberMesh(mesh(RAVazuruzud::CardDebug::CardValueText(card->value)));
      if (card3DMeshBuilder) card->numberValue->GetTransform().SetLocalScale(card3DMeshBuilder->cardNumberRelativeSize);
      object->SetName(std::string(CardValueName(card->value)) + " " + RAVazuruzud::CardSuitName(suit));
      cards.push_back(card);
    }
  }
  co_await platform::NextFrame();
  co_await platform::Seconds(1.0f);
  // At most as many flights as cards; card i flies to its own entry, and a card without one stays put.
  const std::size_t n = std::min({animationData->cards.size(), cards.size(), kMaxEntries});
  for (std::size_t i = 0; i < n; ++i) {
    Card3D* card = cards[i];
    const CardData* data = animationData->GetCardData(card->suit, card->value);
    // A skipped card takes up no launch interval, so the next one follows without a gap.
    if (data == nullptr) continue;
    // The world pose is kept, so the card starts from where it lies, while the local tweens below
    // work towards a pose in the container's space.
    card->GetSceneObject()->SetParent(container.Get(), true);
    platform::Transform& t = card->GetTransform();
    platform::LocalMoveTo(t, data->position, animationDuration);
    platform::LocalRotate(t, data->rotation, animationDuration, platform::RotateMode::Fast);
    platform::ScaleTo(t, data->scale, animationDuration);
    co_await platform::Seconds(animationInterval);
  }
  co_await platform::Seconds(animationDuration);
  // The container turns and the cards ride along as its children. A turn takes 5 seconds, or 72
  // degrees a second; being relative and incremental, each loop carries on from the angle the last
  // one reached, and linear easing avoids a slowdown where loops meet.
  if (SceneObject* turning = container.Get()) {
    platform::LocalRotate(turning->GetTransform(), {0.0f, 360.0f, 0.0f}, 5.0f, platform::RotateMode::FastBeyond360)
        .SetRelative(true)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
  }
}

namespace {

// Makes one foundation slot with a faint background. The pile view component is required: without
// it MoveCardToPile would not register the pile or add cards to it.
SceneObject* Pile(const std::string& name, SceneObject* parent, platform::Vector2 at) {
  SceneObject* o = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(o);
  rect->SetSizeDelta({140.0f, 196.0f});
  rect->SetAnchoredPosition(at);
  o->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(255, 255, 255, 40));
  o->AddComponent<CardPileViewModel>();
  return o;
}

void CreateCardAnimationsScene(Launch&) {
  // Must come before the tester starts, because CreateCards instantiates the card template by
  // name.
  SolitaireBoardViewPrefabs::RegisterTemplates();
  SceneObject* canvas = platform::CreateUiObject("CardAnimationsCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  // Matching by width alone keeps the canvas 1080 units wide on any screen shape, so the row of
  // piles keeps its place across the width.
  scaler->SetMatchWidthOrHeight(0.0f);
  SceneObject* background = platform::CreateUiObject("Background", canvas);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(24, 96, 64));

  SceneObject* board = platform::CreateUiObject("SolitaireBoardUser", canvas);
  platform::RectTransform::Of(board)->Stretch();
  board->AddComponent<SolitaireBoardViewModel>();
  SceneObject* area = platform::CreateUiObject("PlayerFoundationArea", board);
  platform::RectTransform::Of(area)->Stretch();
  const char* homes[] = {"Pile_spade", "Pile_diamond", "Pile_heart", "Pile_club"};
  // Centres the row: the piles sit at x -240, -80, 80 and 240. They are 140 wide, so neighbours
  // are 20 apart.
  for (int i = 0; i < 4; ++i) Pile(homes[i], area, {(static_cast<float>(i) - 1.5f) * 160.0f, 760.0f});
  platform::CreateUiObject("AnimationLayer", canvas);

  SceneObject* tester = platform::CreateUiObject("AnimationTester", canvas);
  platform::RectTransform::Of(tester)->Stretch();
  auto* script = tester->AddComponent<AnimationTestSceneTesterScript>();
  SceneObject* menu = platform::CreateUiObject("PlayMenu", tester);
  // The first button a little above the middle, so the whole column fits under the piles.
  platform::RectTransform::Of(menu)->SetAnchors({0.5f, 0.66f}, {0.5f, 0.66f});
  platform::RectTransform::Of(menu)->SetSizeDelta({440.0f, 1000.0f});
  platform::RectTransform::Of(menu)->SetAnchoredPosition(kMenuHidden);
  // AddButtons gives up on a menu without children, so this placeholder has to exist.
  platform::CreateUiObject("ButtonTemplate", menu);
  script->playMenu = menu;
  // The tester searches itself and its children for the players, so it is passed in as their place
  // in the scene.
  AddCelebrationPlayers(tester, static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height()));
}

// The preview of the first shipped figure on a felt mock-up, turning for ever.
void CreateCardPreviewScene(Launch&) {
  SceneObject* canvas = platform::CreateUiObject("CardPreviewCanvas");
  canvas->AddComponent<platform::Canvas>();
  SceneObject* mockup = platform::CreateUiObject("GameMockup", canvas);
  platform::RectTransform::Of(mockup)->Stretch();
  mockup->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(24, 96, 64));
  // Stays hidden until Preview switches it on.
  mockup->SetActive(false);
  const float width = static_cast<float>(platform::Screen::Width());
  const float height = static_cast<float>(platform::Screen::Height());
  SceneObject* preview = SceneObject::Create("Card3DTestAnimationPlayer");
  auto* player = preview->AddComponent<Card3DTestAnimationPlayer>();
  const FourKingsContent& content = FourKingsContent::Shipped();
  // With no shipped figure the data stays null, and Preview stops early.
  if (!content.figures.empty()) player->animationData = content.figures.front();
  player->card3DMeshBuilder = content.meshBuilder;
  player->gameMockup = mockup;
  SceneObject* container = SceneObject::Create("Container");
  container->GetTransform().SetPosition({width * 0.5f, height * 0.5f, height * 0.35f});
  // Sizes follow the screen height, so the figure fills the same share of it on each screen. At a
  // height of 1920 the scale is 144 and the container lies 672 units deep.
  container->GetTransform().SetLocalScale({height * 0.075f, height * 0.075f, height * 0.075f});
  container->GetTransform().SetLocalEulerAngles({340.0f, 0.0f, 0.0f});
  player->container = container;
  preview->GetTransform().SetPosition({width * 0.5f, height * 0.5f, 0.0f});
  preview->GetTransform().SetLocalScale({height * 0.075f, height * 0.075f, height * 0.075f});
  SceneObject* cameraObject = SceneObject::Create("Camera3D");
  // The camera stands one screen height in front of the plane z = 0, and its focal length is that
  // same height, so a unit on that plane covers one pixel. The container, 0.35 heights further
  // back, appears at 1 / 1.35, about 0.74 of its size.
  cameraObject->GetTransform().SetPosition({width * 0.5f, height * 0.5f, -height});
  cameraObject->AddComponent<platform::Camera3D>()->focalLength = height;
}

// Both scenes register themselves while static objects are built, which is why nothing else in
// this code refers to these two constants.
const SceneRegistration scene{"card-animations", CreateCardAnimationsScene};
const SceneRegistration previewScene{"card-animations-preview", CreateCardPreviewScene};

}  // namespace

}  // namespace Quenfold::CardAnimations
