/*
 * Builds in code the object trees of boards, piles, cards, card faces and their pictures, and
 * hands the factories to the template registry and to a feature bundle. Small helpers place
 * rectangles, images and text; the Make functions combine them and point the view components at
 * the parts they need. Children are drawn in the order they are created, so the order of the calls
 * decides what covers what. Faces fetch their pictures from the registry by name while they are
 * built. Both registrations run from a static initialiser near the end.
 */
#include "board_view/views/board_templates.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/cards/playing_card.h"
#include "board_view/views/card_star_trail.h"
#include "board_view/views/card_view.h"
#include "board_view/views/debug_solitaire_board_view.h"
#include "board_view/views/events_solitaire_board_view.h"
#include "board_view/views/light_card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "board_view/views/solitaire_opponent_board_view.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Stretched;
using platform::Vector2;

constexpr Color kFelt = Color::FromBytes(24, 98, 60);
constexpr Color kSlot = Color::FromBytes(255, 255, 255, 36);
constexpr Color kSlotMark = Color::FromBytes(255, 255, 255, 90);
constexpr Color kHighlight = Color::FromBytes(255, 214, 64, 150);
constexpr Color kCardGlow = Color::FromBytes(255, 214, 64, 235);
constexpr Color kFocusFrame = Color::FromBytes(255, 196, 40);
// Over a face-down debug card's face: the face stays readable, the card reads as turned down.
constexpr Color kDebugOverlay = Color::FromBytes(20, 30, 70, 120);

RectTransform* Rt(SceneObject* object) { return object->GetComponent<RectTransform>(); }

// A rectangle of the given size hanging from the top centre of its parent.
SceneObject* TopCentred(const std::string& name, SceneObject* parent, Vector2 size) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(object);
  // Both anchors sit on one point, so the size delta is the size itself and does not follow the
  // parent's; the pivot at the top centre makes the zero position touch the parent's top edge.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

platform::Image* AddImage(SceneObject* object, Color color, bool raycast) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetColor(color);
  // Only images that should receive the pointer pass true; a decorative image left as a target
  // could take the press from the card or slot beneath it.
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
  mark->SetRaycastTarget(false);
}

const Vector2 kCard{BoardLayout::kCardWidth, BoardLayout::kCardHeight};

// A playing card with the view `View`; the debug card adds its overlay and label over the face.
template <class View>
SceneObject* MakePlayingCard(SceneObject* parent) {
  SceneObject* card = TopCentred("Card", parent, kCard);
  SceneObject* graphics = Stretched("Graphics", card);
  // Everything drawn on the card hangs under Graphics, so this one group fades face, glow, focus
  // frame and debug parts together.
  graphics->AddComponent<platform::CanvasGroup>();
  // The image is clear but is the card's one raycast target: the whole card area takes taps and
  // drags, even where nothing is drawn, while the pictures on it pass false.
  AddImage(graphics, Color::Clear(), true);
  // A glow round the card, under its face: the card stays readable while it is highlighted.
  SceneObject* highlight = Stretched("Highlight", graphics);
  Rt(highlight)->SetOffsetMin({-6.0f, -6.0f});
  Rt(highlight)->SetOffsetMax({6.0f, 6.0f});
  AddImage(highlight, kCardGlow, false);
  highlight->SetActive(false);
  platform::Image* face = AddImage(Stretched("Face", graphics), Color::White(), false);
  face->SetSprite(platform::Sprite::CardBack());
  // A pad's focus: a gold frame round the focused card and the cards on it.
  SceneObject* focus = Stretched("Focus", graphics);
  Rt(focus)->SetOffsetMin({-7.0f, -7.0f});
  Rt(focus)->SetOffsetMax({7.0f, 7.0f});
  AddImage(focus, Color::Clear(), false)
      ->SetSprite(ShapeSprites::RoundedBox("card_focus_frame", 154, 210, 18.0f, Color{0, 0, 0, 0}, 8.0f, Color::White()));
  // The sprite's frame is white, so this colour tints it gold; the clear colour it was created
  // with would keep it unseen.
  focus->GetComponent<platform::Image>()->SetColor(kFocusFrame);
  focus->SetActive(false);

  card->AddComponent<CardViewAttributes>();
  auto* input = card->AddComponent<BoardV2::CardViewInput>();
  auto* view = card->AddComponent<View>();
  view->background = face;
  view->animationContainer = graphics;
  view->highlightContainer = highlight;
  view->cardViewInput = input;
  // The branch is compiled for the debug view alone, so the plain view needs no `debugCardOverlay`
  // or `debugCardText`. Its parts come last and lie over the face, and both start inactive.
  if constexpr (std::is_same_v<View, DebugPlayingCardView>) {
    SceneObject* overlay = Stretched("DebugOverlay", graphics);
    view->debugCardOverlay = AddImage(overlay, kDebugOverlay, false);
    overlay->SetActive(false);
    SceneObject* label = Stretched("DebugText", graphics);
    auto* text = label->AddComponent<platform::Text>();
    text->SetFontSize(40);
    text->SetFontStyle(platform::FontStyle::Bold);
    text->SetAlignment(platform::TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);
    label->SetActive(false);
    view->debugCardText = text;
  }
  return card;
}

SceneObject* MakeCard(SceneObject* parent) { return MakePlayingCard<PlayingCardView>(parent); }
SceneObject* MakeDebugCard(SceneObject* parent) { return MakePlayingCard<DebugPlayingCardView>(parent); }

SceneObject* MakePile(SceneObject* parent) {
  SceneObject* pile = TopCentred("Pile", parent, kCard);
  auto* view = pile->AddComponent<PileView>();
  // Every decoration starts inactive, so a new pile shows none of them until one of the containers
  // below is switched on.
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
  // Half the slot's alpha, 18 of 255 in place of 36, and no raycast target: an empty discard pile
  // is fainter than the other slots and lets the pointer through.
  AddImage(discard, kSlot.WithAlpha(kSlot.a / 2.0f), false);
  SceneObject* highlight = TopCentred("Highlight", pile, kCard);
  AddImage(highlight, kHighlight, false);
  highlight->SetActive(false);
  // Created last, so the cards in it are drawn over the slot decorations and the pile's highlight.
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
  // Anchored to the row's top left corner with the pivot at the slot's top centre, so the x
  // position is the distance from the row's left edge to the middle of the column. Rows must
  // therefore share the same left edge for their columns to line up.
  rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta(kCard);
  rect->SetAnchoredPosition({BoardLayout::ColumnCentre(column), 0.0f});
}

// The pile holders, each filling the band it is put in with its pile slots at their columns.
SceneObject* MakeFoundationHolder(SceneObject* parent) {
  SceneObject* foundations = Stretched("Foundations", parent);
  foundations->AddComponent<PlayerFoundationView>();
  // Columns 0 to 3 go to the suits in the order of this list. The names come from the view's own
  // prefix and suit naming, so slot and view share one spelling.
  int column = 0;
  for (auto suit : {BoardV2::PlayingCard::Suit::Spade, BoardV2::PlayingCard::Suit::Diamond,
                    BoardV2::PlayingCard::Suit::Heart, BoardV2::PlayingCard::Suit::Club}) {
    MakeSlot(foundations, PlayerFoundationView::kSlotPrefix + PlayerFoundationView::GetSlotNameFromPile(suit), column++);
  }
  return foundations;
}

SceneObject* MakeDiscardHolder(SceneObject* parent) {
  SceneObject* discard = Stretched("Discard", parent);
  discard->AddComponent<PlayerDiscardView>();
  // Column 5, with the draw pile in 6 and the foundations in 0 to 3, leaves column 4 open for the
  // event deck slot.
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
  for (int i = 0; i < 7; ++i) MakeSlot(tableau, PlayerTableauView::kSlotPrefix + std::to_string(i), i);
  return tableau;
}

SceneObject* MakeBoard(SceneObject* parent) {
  SceneObject* board = Stretched("SolitaireBoard", parent);
  AddImage(Stretched("Felt", board), kFelt, false);

  // The three holders all stretch over this one band and overlap; only their slots' columns keep
  // the piles apart, so a column number may be used by just one of them.
  SceneObject* top = BoardLayout::Band("TopRow", board, BoardLayout::kTopRowTop, BoardLayout::kCardHeight);
  MakeFoundationHolder(top);
  MakeDiscardHolder(top);
  MakeDrawHolder(top);

  // The tableau takes what the top row and the buttons leave of the screen's height.
  SceneObject* tableau = MakeTableauHolder(board);
  Rt(tableau)->SetPivot({0.5f, 1.0f});
  Rt(tableau)->SetOffsetMin({0.0f, BoardLayout::kBottomRoom});
  Rt(tableau)->SetOffsetMax({0.0f, -BoardLayout::kTableauTop});

  // Last child, so cards moved onto it are drawn over the piles. The events board finds it by this
  // name.
  Stretched("AnimationLayer", board);
  return board;
}

// A template of the game screens: its root fits the slots that carry its label.
template <SceneObject* (*Make)(SceneObject*)>
SceneObject* Fitting(SceneObject* parent, const char* label) {
  SceneObject* root = Make(parent);
  root->AddComponent<Insertable>()->labels = std::vector<std::string>{label};
  return root;
}

// The board view of a game screen; the screen hands it its containers and its board.
template <class View>
SceneObject* MakeBoardView(SceneObject* parent) {
  SceneObject* board = Stretched("SolitaireBoard", parent);
  board->AddComponent<View>();
  return board;
}

// A computer opponent's board: only its foundations, a row of half-size cards in the middle of the
// slot it is put in, and the layer its cards fly on.
SceneObject* MakeOpponentBoard(SceneObject* parent) {
  SceneObject* board = Stretched("SolitaireBoardOpponent", parent);
  SceneObject* foundations = MakeFoundationHolder(board);
  // Scaling the holder rather than each slot halves the cards and the column spacing together, so
  // the row keeps its proportions.
  foundations->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  SceneObject* layer = Stretched("AnimationLayer", board);
  auto* view = board->AddComponent<SolitaireOpponentBoardView>();
  view->animationContainer = layer;
  return board;
}

}  // namespace

platform::SceneObject* BoardLayout::Band(const std::string& name, platform::SceneObject* parent, float top, float height) {
  SceneObject* band = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(band);
  // The anchors span the parent's width, so the zero size delta on x means full width while the
  // height stays fixed. y grows upwards, hence the minus below: a top of 100 and a height of 50
  // cover the strip from 100 to 150 below the parent's top edge.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({0.0f, -top});
  return band;
}

namespace {

// ---- Event cards ----

constexpr Color kInk = Color::FromBytes(40, 34, 30);
constexpr Color kGold = Color::FromBytes(236, 186, 58);

// A piece of a picture: a coloured rectangle centred at `at` (from its parent's centre), `size` big.
SceneObject* Piece(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size, Color color) {
  // Position and size are in the parent's units with y upwards, and since pieces are centred, an
  // edge lies half a size away from `at`. Raycast is off, so the pointer goes through a picture to
  // the card.
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(object);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  AddImage(object, color, false);
  return object;
}

platform::Text* Label(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size, int fontSize, Color color) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  RectTransform* rect = Rt(object);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(fontSize);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return text;
}

// The objects the event cards stand for, drawn at the face's size. Each root has an image and a
// canvas group, so it can fade on its way.
SceneObject* ObjectRoot(const std::string& name, SceneObject* parent, Vector2 size, Color color) {
  SceneObject* root = Piece(name, parent, {0.0f, 40.0f}, size, color);
  root->AddComponent<platform::CanvasGroup>();
  return root;
}

SceneObject* MakeBattery(SceneObject* parent) {
  SceneObject* body = ObjectRoot("Battery", parent, {190.0f, 300.0f}, kInk);
  Piece("Cap", body, {0.0f, 168.0f}, {80.0f, 36.0f}, kInk);
  for (int i = 0; i < 3; ++i) {
    // The charges sit at y -95, -5 and 85; each is 74 high, so the step of 90 leaves gaps of 16.
    // The lowest reaches down to -132, inside the body's edge at -150.
    Piece("Charge", body, {0.0f, -95.0f + 90.0f * static_cast<float>(i)}, {150.0f, 74.0f},
          Color::FromBytes(92, 214, 96));
  }
  return body;
}

SceneObject* MakeLamp(SceneObject* parent) {
  SceneObject* bulb = ObjectRoot("Lamp", parent, {230.0f, 230.0f}, Color::FromBytes(255, 226, 92));
  Piece("Glow", bulb, {0.0f, 20.0f}, {120.0f, 120.0f}, Color::FromBytes(255, 248, 200));
  // The neck's upper edge, -150 + 35, meets the bulb's lower edge at -115; the screw starts at
  // -180 and overlaps the neck by 5.
  Piece("Neck", bulb, {0.0f, -150.0f}, {130.0f, 70.0f}, Color::FromBytes(150, 150, 160));
  Piece("Screw", bulb, {0.0f, -200.0f}, {100.0f, 40.0f}, Color::FromBytes(110, 110, 120));
  return bulb;
}

SceneObject* MakeCharger(SceneObject* parent) {
  SceneObject* body = ObjectRoot("Charger", parent, {240.0f, 220.0f}, Color::FromBytes(70, 78, 96));
  Piece("Prong", body, {-55.0f, 150.0f}, {36.0f, 90.0f}, Color::FromBytes(190, 190, 200));
  Piece("Prong", body, {55.0f, 150.0f}, {36.0f, 90.0f}, Color::FromBytes(190, 190, 200));
  Label("Bolt", body, {0.0f, 0.0f}, {200.0f, 200.0f}, 150, kGold)->SetText("\u26a1");
  return body;
}

SceneObject* MakeGenerator(SceneObject* parent) {
  SceneObject* body = ObjectRoot("Generator", parent, {320.0f, 230.0f}, Color::FromBytes(226, 118, 44));
  Piece("Panel", body, {0.0f, 0.0f}, {270.0f, 170.0f}, Color::FromBytes(120, 60, 28));
  Label("Gear", body, {0.0f, 0.0f}, {200.0f, 200.0f}, 150, kGold)->SetText("\u2699");
  Piece("Foot", body, {-110.0f, -135.0f}, {60.0f, 40.0f}, kInk);
  Piece("Foot", body, {110.0f, -135.0f}, {60.0f, 40.0f}, kInk);
  return body;
}

SceneObject* MakeChest(SceneObject* parent) {
  SceneObject* box = ObjectRoot("Chest", parent, {330.0f, 230.0f}, Color::FromBytes(150, 88, 40));
  Piece("Lid", box, {0.0f, 150.0f}, {330.0f, 90.0f}, Color::FromBytes(112, 62, 26));
  // Runs from -125 to 205 and so stands out 10 past both the box's bottom at -115 and the lid's
  // top at 195. The lock is created after it to be drawn over it.
  Piece("Band", box, {0.0f, 40.0f}, {44.0f, 330.0f}, kGold);
  Piece("Lock", box, {0.0f, 100.0f}, {76.0f, 76.0f}, Color::FromBytes(255, 214, 92));
  return box;
}

SceneObject* MakeKey(SceneObject* parent) {
  SceneObject* bow = ObjectRoot("Key", parent, {150.0f, 150.0f}, kGold);
  // The hole is painted, not cut out: it has the colour of the treasure hunt card's face, so the
  // two colours have to change together.
  Piece("Hole", bow, {0.0f, 0.0f}, {60.0f, 60.0f}, Color::FromBytes(252, 244, 224));
  Piece("Shaft", bow, {0.0f, -150.0f}, {40.0f, 170.0f}, kGold);
  Piece("Tooth", bow, {40.0f, -200.0f}, {50.0f, 30.0f}, kGold);
  Piece("Tooth", bow, {40.0f, -150.0f}, {36.0f, 26.0f}, kGold);
  return bow;
}

// Object templates by card type, in the types' order.
constexpr const char* kLightObjects[] = {"Card/LightObject_Battery", "Card/LightObject_Lamp", "Card/LightObject_Charger",
                                         "Card/LightObject_Generator"};
// The position in the array is the type number the face loops index with, so each array needs at
// least as many entries as its count of base types.
constexpr const char* kHuntObjects[] = {"Card/HuntObject_Chest", "Card/HuntObject_Key"};

// A face at four times the card's size (the view shrinks it onto the card): a frame and a title.
SceneObject* FaceRoot(const std::string& name, SceneObject* parent) {
  // Dividing by 0.24 enlarges about 4.17 times: a side of 120 would become 500, and a scale of
  // 0.24 brings it back to 120.
  const Vector2 size{BoardLayout::kCardWidth / 0.24f, BoardLayout::kCardHeight / 0.24f};
  SceneObject* face = Piece(name, parent, {}, size, kInk);
  face->AddComponent<platform::CanvasGroup>();
  return face;
}

SceneObject* MakeLightCardFace(SceneObject* parent) {
  SceneObject* root = FaceRoot("LightCardFace", parent);
  auto* face = root->AddComponent<LightCardViewAttributes>();
  // Taking 36 off each dimension leaves 18 units of the dark root showing on each side, which is
  // the card's frame.
  const Vector2 inner{Rt(root)->SizeDelta().x - 36.0f, Rt(root)->SizeDelta().y - 36.0f};
  face->cardFaceRegular = Piece("Regular", root, {}, inner, Color::FromBytes(232, 240, 250))->GetComponent<platform::Image>();
  face->cardFaceSpecial = Piece("Special", root, {}, inner, Color::FromBytes(255, 236, 178))->GetComponent<platform::Image>();
  // Regular and Special fill the same rectangle with Special on top, so it has to be off for the
  // regular face to show.
  face->cardFaceSpecial->GetSceneObject()->SetActive(false);
  face->lightTypeName = Label("LightTypeName", root, {0.0f, 320.0f}, {520.0f, 120.0f}, 64, kInk);
  face->simpleLightValue = Label("SimpleLightValue", root, {0.0f, -320.0f}, {520.0f, 130.0f}, 84, kInk);
  for (int type = 0; type < LightCardViewAttributes::numLightBaseTypes; ++type) {
    // Looked up by name while the face is being built, so the object templates must be registered
    // by then; a null result is let through.
    SceneObject* object = platform::TemplateRegistry::Instantiate(kLightObjects[type], root);
    if (object) object->SetActive(false);
    // Added even when the object is null, so the list keeps one entry for each type, in type
    // order, with the template's name.
    face->images.push_back({type, object, kLightObjects[type]});
  }
  return root;
}

SceneObject* MakeTreasureHuntCardFace(SceneObject* parent) {
  SceneObject* root = FaceRoot("TreasureHuntCardFace", parent);
  auto* face = root->AddComponent<TreasureHuntCardViewAttributes>();
  const Vector2 inner{Rt(root)->SizeDelta().x - 36.0f, Rt(root)->SizeDelta().y - 36.0f};
  face->cardFace = Piece("Face", root, {}, inner, Color::FromBytes(252, 244, 224))->GetComponent<platform::Image>();
  // Unlike the light card's regular face, this one starts switched off, so until it is activated
  // the dark root shows behind the text.
  face->cardFace->GetSceneObject()->SetActive(false);
  face->cardText = Label("CardText", root, {0.0f, -320.0f}, {540.0f, 130.0f}, 40, kInk);
  for (int type = 0; type < TreasureHuntCardViewAttributes::numHuntBaseTypes; ++type) {
    SceneObject* object = platform::TemplateRegistry::Instantiate(kHuntObjects[type], root);
    if (object) object->SetActive(false);
    face->images.push_back({type, object, kHuntObjects[type]});
  }
  return root;
}

// An event card: a back over the graphics, and the slot its face goes into.
template <class View>
SceneObject* MakeEventCard(const std::string& name, SceneObject* parent) {
  SceneObject* card = TopCentred(name, parent, kCard);
  SceneObject* graphics = Stretched("Graphics", card);
  graphics->AddComponent<platform::CanvasGroup>();
  AddImage(graphics, Color::Clear(), true);
  // The slot is created before the back, so a face put into it is covered for as long as the back
  // is active; a new card therefore shows its back.
  SceneObject* slot = Stretched("Slot", graphics);
  SceneObject* back = Stretched("Back", graphics);
  AddImage(back, Color::White(), false)->SetSprite(platform::Sprite::CardBack());
  SceneObject* highlight = Stretched("Highlight", graphics);
  Rt(highlight)->SetOffsetMin({-6.0f, -6.0f});
  Rt(highlight)->SetOffsetMax({6.0f, 6.0f});
  // Here the highlight is the last child and lies over back and face in the more translucent
  // colour, whereas the playing card's stronger glow sits beneath the face.
  AddImage(highlight, kHighlight, false);
  highlight->SetActive(false);

  auto* input = card->AddComponent<BoardV2::CardViewInput>();
  auto* view = card->AddComponent<View>();
  view->animationContainer = graphics;
  view->highlightContainer = highlight;
  view->cardViewInput = input;
  view->cardBack = back;
  view->slot = slot;
  return card;
}

// An event deck's holder: a row like the top row, with the deck's slot in the free column.
template <class Holder>
SceneObject* MakeDeckPile(const std::string& name, SceneObject* parent) {
  SceneObject* row = BoardLayout::Band(name, parent, BoardLayout::kTopRowTop, BoardLayout::kCardHeight);
  row->AddComponent<Holder>();
  MakeSlot(row, Holder::kSlotName, 4);
  return row;
}

// An event deck's holder for a game screen's slot, which is already a band of the top row.
template <class Holder>
SceneObject* MakeDeckHolder(const std::string& name, SceneObject* parent) {
  // Stretched rather than a band: a second band would move the row down by kTopRowTop once more
  // inside a slot that is already in place.
  SceneObject* row = Stretched(name, parent);
  row->AddComponent<Holder>();
  MakeSlot(row, Holder::kSlotName, 4);
  return row;
}

SceneObject* MakeLightDeckHolder(SceneObject* parent) {
  // Fitting takes as its template argument a function with the parent as sole parameter, so the
  // holder type and object name are fixed here.
  return MakeDeckHolder<PlayerLightCardPileView>("LightDeckPile", parent);
}
SceneObject* MakeHuntDeckHolder(SceneObject* parent) {
  return MakeDeckHolder<TheTreasureHuntCardPileView>("TreasureHuntDeckPile", parent);
}

// Initialising this constant runs both registrations, in this order, during static initialisation,
// normally before main. They may therefore rely only on things usable that early, and InBuild must
// already return a bundle, since its result is dereferenced.
const bool boardTemplatesRegistered = (RegisterBoardViewTemplates(), RegisterPlayerBoardTemplates(*RuntimeFeatureBundle::InBuild()), true);

}  // namespace

void RegisterBoardViewTemplates() {
  platform::TemplateRegistry::Register(SolitaireBoardView::kCardTemplate, MakeCard);
  platform::TemplateRegistry::Register(SolitaireBoardView::kDebugCardTemplate, MakeDebugCard);
  platform::TemplateRegistry::Register(SolitaireBoardView::kPileTemplate, MakePile);
  platform::TemplateRegistry::Register(SolitaireBoardView::kHintContainerTemplate, SolitaireBoardView::MakeHintContainer);
  platform::TemplateRegistry::Register(kBoardTemplate, MakeBoard);
  platform::TemplateRegistry::Register(CardStarTrail::kTemplate, CardStarTrail::Make);
  platform::TemplateRegistry::Register(CardStarTrail::kSparkleTemplate, CardStarTrail::MakeSparkle);
  platform::TemplateRegistry::Register(kEventsBoardTemplate, [](SceneObject* parent) {
    SceneObject* board = MakeBoard(parent);
    auto* view = board->AddComponent<EventsSolitaireBoardView>();
    // Both lookups depend on the child names MakeBoard uses. kBoardTemplate registers the same
    // tree without a view; here the view is added and wired to it.
    view->animationContainer = board->Find("AnimationLayer");
    view->tableauContainer = Rt(board->Find("Tableau"));
    return board;
  });
  // Parallel to kLightObjects: entry i builds the picture registered under name i. A new type
  // needs an entry in both arrays and a higher loop bound.
  const platform::TemplateRegistry::Factory objects[] = {MakeBattery, MakeLamp, MakeCharger, MakeGenerator};
  for (int i = 0; i < 4; ++i) platform::TemplateRegistry::Register(kLightObjects[i], objects[i]);
  platform::TemplateRegistry::Register(kHuntObjects[0], MakeChest);
  platform::TemplateRegistry::Register(kHuntObjects[1], MakeKey);
  platform::TemplateRegistry::Register(LightCardView::kFaceTemplate, MakeLightCardFace);
  platform::TemplateRegistry::Register(TreasureHuntCardView::kFaceTemplate, MakeTreasureHuntCardFace);
  platform::TemplateRegistry::Register(EventsSolitaireBoardView::kLightCardTemplate, [](SceneObject* parent) {
    return MakeEventCard<LightCardView>("LightCard", parent);
  });
  platform::TemplateRegistry::Register(EventsSolitaireBoardView::kTreasureHuntCardTemplate, [](SceneObject* parent) {
    return MakeEventCard<TreasureHuntCardView>("TreasureHuntCard", parent);
  });
  platform::TemplateRegistry::Register(kLightDeckTemplate, [](SceneObject* parent) {
    return MakeDeckPile<PlayerLightCardPileView>("LightDeckPile", parent);
  });
  platform::TemplateRegistry::Register(kTreasureHuntDeckTemplate, [](SceneObject* parent) {
    return MakeDeckPile<TheTreasureHuntCardPileView>("TreasureHuntDeckPile", parent);
  });
}

void RegisterPlayerBoardTemplates(RuntimeFeatureBundle& bundle) {
  using T = PlayerBoardTemplates;
  auto add = [&bundle](const char* resource, platform::TemplateRegistry::Factory factory) {
    bundle.AddTemplate(T::kFeatureSlug, T::kSkin, resource, std::move(factory));
  };
  // These boards come without holders: the foundation, tableau, discard and draw holders are
  // separate entries, matched to the screen's slots by their labels.
  add(T::kEventsBoard, MakeBoardView<EventsSolitaireBoardView>);
  add(T::kLightDeck, [](SceneObject* p) { return Fitting<MakeLightDeckHolder>(p, T::kLightDeckSlot); });
  add(T::kHuntDeck, [](SceneObject* p) { return Fitting<MakeHuntDeckHolder>(p, T::kHuntDeckSlot); });
  add(T::kDebugBoard, MakeBoardView<DebugSolitaireBoardView>);
  add(T::kOpponentBoard, MakeOpponentBoard);
  add(T::kFoundation, [](SceneObject* p) {
    // Fitting must run first: it creates the label list that the push_back below extends, and the
    // holder ends with two labels.
    SceneObject* holder = Fitting<MakeFoundationHolder>(p, T::kFoundationSlot);
    // The head-to-head screen puts the opponent's foundations into a slot of their own.
    holder->GetComponent<Insertable>()->labels->push_back(T::kOpponentFoundationSlot);
    return holder;
  });
  add(T::kTableau, [](SceneObject* p) { return Fitting<MakeTableauHolder>(p, T::kTableauSlot); });
  add(T::kDiscard, [](SceneObject* p) { return Fitting<MakeDiscardHolder>(p, T::kDiscardSlot); });
  add(T::kDraw, [](SceneObject* p) { return Fitting<MakeDrawHolder>(p, T::kDrawSlot); });
  // The game screens preload the card and pile pools by feature; listed under the names the board
  // view spawns them by, the preload warms the very pools the round takes them from.
  auto list = [&bundle](const char* feature, const char* resource, const char* templateName) {
    // The asset is given a template name and no factory, so each name listed below has to be
    // registered by RegisterBoardViewTemplates.
    bundle.AddAsset(feature, T::kSkin, resource, std::make_shared<const platform::TemplateAsset>(templateName));
  };
  list("Card", "Card", SolitaireBoardView::kCardTemplate);
  list("Card", "DebugCard", SolitaireBoardView::kDebugCardTemplate);
  list("Pile", "Pile", SolitaireBoardView::kPileTemplate);
  list("Card", "LightCard", EventsSolitaireBoardView::kLightCardTemplate);
  list("Card", "TreasureHuntCard", EventsSolitaireBoardView::kTreasureHuntCardTemplate);
}

}  // namespace Quenfold
