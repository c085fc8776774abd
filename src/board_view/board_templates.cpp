/*
 * Builds the board's scene objects in code and registers the builders as named templates. Small
 * helpers create rectangles, images and marks; the card, pile and holder builders combine them,
 * and the full board is put together from the same holders that are also offered singly. Holders
 * contain empty slots at fixed columns, named with the constants of their view classes.
 * Registration happens during static initialisation and stores only the factories, so objects are
 * built when a template is asked for.
 */
#include "board_view/board_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "board/cards/playing_card.h"
#include "board_view/card_view.h"
#include "board_view/pile_view.h"
#include "board_view/pile_view_holders.h"
#include "board_view/smarter_drag_and_touch.h"
#include "board_view/solitaire_board_view.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kFelt = Color::FromBytes(24, 98, 60);
// White at alpha 36 of 255, about 14 percent opaque, so the felt shows through an empty slot.
constexpr Color kSlot = Color::FromBytes(255, 255, 255, 36);
constexpr Color kSlotMark = Color::FromBytes(255, 255, 255, 90);
constexpr Color kHighlight = Color::FromBytes(255, 214, 64, 150);

RectTransform* Rt(SceneObject* object) { return object->GetComponent<RectTransform>(); }

// A rectangle of the given size hanging from the top centre of its parent.
SceneObject* TopCentred(const std::string& name, SceneObject* parent, Vector2 size) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(object);
  // Both anchors and the pivot are at the top centre, so the size delta is the actual size and the
  // position (0, 0) touches the parent's top edge.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

SceneObject* Stretched(const std::string& name, SceneObject* parent) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  Rt(object)->Stretch();
  return object;
}

// The raycast flag decides whether the image catches touches; purely decorative images pass false
// so they don't block what lies under them.
platform::Image* AddImage(SceneObject* object, Color color, bool raycast) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

void AddMark(SceneObject* parent, const std::string& text, int size) {
  SceneObject* label = Stretched("Mark", parent);
  auto* mark = label->AddComponent<platform::Text>();
  mark->SetText(text);
  mark->SetFontSize(size);
  mark->SetAlignment(platform::TextAnchor::MiddleCenter);
  mark->SetColor(kSlotMark);
  // The mark covers its whole parent, so it must let touches through to the slot image behind it.
  mark->SetRaycastTarget(false);
}

const Vector2 kCard{BoardLayout::kCardWidth, BoardLayout::kCardHeight};

// The root holds the components and the Graphics child holds what is seen. Animations get that
// child as their container, so they can move the picture while the root stays in its place in the
// pile.
SceneObject* MakeCard(SceneObject* parent) {
  SceneObject* card = TopCentred("Card", parent, kCard);
  SceneObject* graphics = Stretched("Graphics", card);
  graphics->AddComponent<platform::CanvasGroup>();
  platform::Image* face = AddImage(graphics, Color::White(), true);
  face->SetSprite(platform::Sprite::CardBack());
  SceneObject* highlight = Stretched("Highlight", graphics);
  // Grows the highlight by 6 units on each side of the card: 140 by 196 becomes 152 by 208.
  Rt(highlight)->SetOffsetMin({-6.0f, -6.0f});
  Rt(highlight)->SetOffsetMax({6.0f, 6.0f});
  AddImage(highlight, kHighlight, false);
  highlight->SetActive(false);

  card->AddComponent<CardViewAttributes>();
  auto* input = card->AddComponent<BoardV2::CardViewInput>();
  auto* view = card->AddComponent<PlayingCardView>();
  // The view finds its parts through these fields, so a part added to the template must be
  // assigned here as well.
  view->background = face;
  view->animationContainer = graphics;
  view->highlightContainer = highlight;
  view->cardViewInput = input;
  return card;
}

// One template serves every kind of pile: it carries the decorations of all four kinds, and each
// starts inactive until one is switched on.
SceneObject* MakePile(SceneObject* parent) {
  SceneObject* pile = TopCentred("Pile", parent, kCard);
  auto* view = pile->AddComponent<PileView>();
  auto decoration = [pile](const char* name) {
    SceneObject* object = TopCentred(name, pile, kCard);
    object->SetActive(false);
    return object;
  };
  SceneObject* tableau = decoration("Tableau");
  AddImage(tableau, kSlot, true);
  SceneObject* foundation = decoration("Foundation");
  AddImage(foundation, kSlot, true);
  AddMark(foundation, "A", 96);  // the pile view writes its suit here
  SceneObject* draw = decoration("Draw");
  AddImage(draw, kSlot, true);
  AddMark(draw, "\u21bb", 96);  // an empty draw pile turns the discard pile over
  SceneObject* discard = decoration("Discard");
  // Half the alpha of the other slots, and it takes no touches.
  AddImage(discard, kSlot.WithAlpha(kSlot.a / 2.0f), false);
  SceneObject* highlight = TopCentred("Highlight", pile, kCard);
  AddImage(highlight, kHighlight, false);
  highlight->SetActive(false);
  // Cards get a container of their own, apart from the decorations and the highlight.
  SceneObject* cards = TopCentred("Cards", pile, kCard);

  view->containerTableau = tableau;
  view->containerFoundation = foundation;
  view->containerDraw = draw;
  view->containerDiscard = discard;
  view->highlightContainer = highlight;
  view->containerCards = cards;
  return pile;
}

// A slot of card size whose top centre sits at column `column` of its row.
void MakeSlot(SceneObject* row, const std::string& name, int column) {
  SceneObject* slot = platform::CreateUiObject(name, row);
  RectTransform* rect = Rt(slot);
  // Anchored to the row's top left corner, so the x position below counts from the left edge.
  rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta(kCard);
  // Column 0 is centred at 20 + 70 = 90 and column 6 at 90 + 6 * 150 = 990. The last card ends at
  // 1060, which leaves the same margin of 20 on a 1080 wide canvas.
  rect->SetAnchoredPosition({BoardLayout::ColumnCentre(column), 0.0f});
}

// The pile holders, each filling the band it is put in with its pile slots at their columns.
SceneObject* MakeFoundationHolder(SceneObject* parent) {
  SceneObject* foundations = Stretched("Foundations", parent);
  foundations->AddComponent<PlayerFoundationView>();
  int column = 0;
  // The order of the list sets the columns: Spade 0, Diamond 1, Heart 2, Club 3. The slot name
  // comes from the suit, so reordering moves a slot without renaming it.
  for (auto suit : {BoardV2::PlayingCard::Suit::Spade, BoardV2::PlayingCard::Suit::Diamond,
                    BoardV2::PlayingCard::Suit::Heart, BoardV2::PlayingCard::Suit::Club}) {
    MakeSlot(foundations, PlayerFoundationView::kSlotPrefix + PlayerFoundationView::GetSlotNameFromPile(suit), column++);
  }
  return foundations;
}

SceneObject* MakeDiscardHolder(SceneObject* parent) {
  SceneObject* discard = Stretched("Discard", parent);
  discard->AddComponent<PlayerDiscardView>();
  // Foundations take columns 0 to 3 and the draw slot column 6, so column 4 stays free between the
  // foundations and the discard slot.
  MakeSlot(discard, PlayerDiscardView::kSlotName, 5);
  return discard;
}

SceneObject* MakeDrawHolder(SceneObject* parent) {
  SceneObject* draw = Stretched("Draw", parent);
  draw->AddComponent<PlayerDrawView>();
  MakeSlot(draw, PlayerDrawView::kSlotName, 6);
  return draw;
}

SceneObject* MakeTableauHolder(SceneObject* parent) {
  SceneObject* tableau = Stretched("Tableau", parent);
  tableau->AddComponent<PlayerTableauView>();
  // The index serves as both name suffix and column, so slot names run from 0 to 6, left to right.
  for (int i = 0; i < 7; ++i) MakeSlot(tableau, PlayerTableauView::kSlotPrefix + std::to_string(i), i);
  return tableau;
}

SceneObject* MakeBoard(SceneObject* parent) {
  SceneObject* board = Stretched("SolitaireBoard", parent);
  AddImage(Stretched("Felt", board), kFelt, false);

  SceneObject* top = BoardLayout::Band("TopRow", board, BoardLayout::kTopRowTop, BoardLayout::kCardHeight);
  // The three holders all stretch over the same band; they don't overlap visibly because their
  // slots use different columns.
  MakeFoundationHolder(top);
  MakeDiscardHolder(top);
  MakeDrawHolder(top);

  // The tableau takes what the top row and the buttons leave of the screen's height.
  SceneObject* tableau = MakeTableauHolder(board);
  Rt(tableau)->SetPivot({0.5f, 1.0f});
  // The lower edge rises by 180 and the upper edge drops by 150 + 196 + 44 = 390, so a 1920 high
  // canvas leaves 1350 for the tableau.
  Rt(tableau)->SetOffsetMin({0.0f, BoardLayout::kBottomRoom});
  Rt(tableau)->SetOffsetMax({0.0f, -BoardLayout::kTableauTop});

  Stretched("AnimationLayer", board);
  return board;
}

// A template of the game screens: its root fits the slots that carry its label.
template <SceneObject* (*Make)(SceneObject*)>
SceneObject* Fitting(SceneObject* parent, const char* label) {
  // Builds the plain holder first and then labels its root, so the holders inside the full board
  // carry no label.
  SceneObject* root = Make(parent);
  root->AddComponent<Insertable>()->labels = std::vector<std::string>{label};
  return root;
}

// The board view of a game screen; the screen hands it its containers and its board.
SceneObject* MakeBoardView(SceneObject* parent) {
  SceneObject* board = Stretched("SolitaireBoard", parent);
  board->AddComponent<SolitaireBoardView>();
  return board;
}

}  // namespace

platform::SceneObject* BoardLayout::Band(const std::string& name, platform::SceneObject* parent, float top, float height) {
  SceneObject* band = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(band);
  // The anchors span the parent's width, so a width delta of 0 means full width. Heights grow
  // upwards, hence the minus sign: a top of 150 becomes -150.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({0.0f, -top});
  return band;
}

namespace {

// Runs both registrations during static initialisation; the player board templates go to the
// in-build bundle.
const bool registered = (RegisterBoardViewTemplates(), RegisterPlayerBoardTemplates(*RuntimeFeatureBundle::InBuild()), true);

}  // namespace

void RegisterBoardViewTemplates() {
  platform::TemplateRegistry::Register(SolitaireBoardView::kCardTemplate, MakeCard);
  platform::TemplateRegistry::Register(SolitaireBoardView::kPileTemplate, MakePile);
  platform::TemplateRegistry::Register(kBoardTemplate, MakeBoard);
}

// Takes the bundle as a parameter, so the same templates can be added to a bundle other than the
// in-build one.
void RegisterPlayerBoardTemplates(RuntimeFeatureBundle& bundle) {
  using T = PlayerBoardTemplates;
  auto add = [&bundle](const char* resource, platform::TemplateRegistry::Factory factory) {
    bundle.AddTemplate(T::kFeatureSlug, T::kSkin, resource, std::move(factory));
  };
  add(T::kEventsBoard, MakeBoardView);
  add(T::kDebugBoard, MakeBoardView);
  // A factory receives just the parent, so the lambda supplies the slot label.
  add(T::kFoundation, [](SceneObject* p) { return Fitting<MakeFoundationHolder>(p, T::kFoundationSlot); });
  add(T::kTableau, [](SceneObject* p) { return Fitting<MakeTableauHolder>(p, T::kTableauSlot); });
  add(T::kDiscard, [](SceneObject* p) { return Fitting<MakeDiscardHolder>(p, T::kDiscardSlot); });
  add(T::kDraw, [](SceneObject* p) { return Fitting<MakeDrawHolder>(p, T::kDrawSlot); });
}

}  // namespace Quenfold
