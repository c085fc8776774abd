/*
 * Binds a card to the pictures that show it. AttachCard stores the card and UpdateUI picks face or
 * back from its state through CardViewAttributes, while ForceUIFace overrides that choice until
 * the next UpdateUI. ReleaseObject undoes what a card and its animations left, so the view can
 * serve another card. Without a card or attributes the background keeps the picture it had.
 */
#include "board_view/views/card_view.h"

#include <typeinfo>

#include "board/cards/playing_card.h"
#include "board_view/views/card_view_input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

void CardView::Start() { Init(); }

PlayingCardView* CardView::AsPlayingCardView() {
  // Exactly a playing card's view: the debug board's cards are not.
  return typeid(*this) == typeid(PlayingCardView) ? static_cast<PlayingCardView*>(this) : nullptr;
}

void CardView::ReleaseObject() {
  myCard.reset();
  SetHighlight(false);
  platform::SceneObject* graphics = animationContainer.Get();
  // Graphics are not moved while they or the card are being destroyed.
  if (graphics && !graphics->BeingDestroyed() && !GetSceneObject()->BeingDestroyed()) {
    TakeGraphicsBack();
    // An animation may have faded the graphics out, and the next card must start visible.
    if (auto* group = graphics->GetComponent<platform::CanvasGroup>()) group->SetAlpha(1.0f);
  }
  if (cardViewInput) cardViewInput->inputEnabled = true;
}

BoardViewRect CardView::GetRect() const {
  const platform::RectTransform* rect = animationRectTransform();
  // Without graphics the result is a zero rectangle at the origin.
  if (!rect) return {};
  const platform::Rect world = rect->WorldRect();
  return {world.x, world.y, world.width, world.height};
}

// True only when the state changed; a view without a highlight, or already in the wanted state,
// gives false.
bool CardView::SetHighlight(bool on) {
  platform::SceneObject* highlight = highlightContainer.Get();
  if (!highlight || highlight->ActiveSelf() == on) return false;
  highlight->SetActive(on);
  return true;
}

void CardView::TakeGraphicsBack() {
  platform::SceneObject* graphics = animationContainer.Get();
  if (!graphics) return;
  // At home already (most views given back at a round's end are), a move under the same parent
  // would only put it last to be put first again, its place worked out to be reset at once.
  if (graphics->Parent() != GetSceneObject()) graphics->SetParent(GetSceneObject(), true);
  graphics->SetAsFirstSibling();
  graphics->GetTransform().ResetLocal();
  // The picture fills the card: its place is its anchors' own, not the card's pivot.
  if (platform::RectTransform* rect = animationRectTransform()) {
    rect->SetAnchoredPosition({});
    rect->SetSizeDelta({});
  }
}

platform::RectTransform* CardView::animationRectTransform() const {
  platform::SceneObject* graphics = animationContainer.Get();
  return graphics ? graphics->GetComponent<platform::RectTransform>() : nullptr;
}

platform::SpriteRef CardViewAttributes::GetFaceSprite(const BoardV2::PlayingCard& card) const {
  // The value goes in one higher than the enum's number, so 0 asks for picture 1.
  return platform::Sprite::CardFace(static_cast<int>(card.suit), static_cast<int>(card.value) + 1);
}

platform::SpriteRef CardViewAttributes::GetBackgroundSprite(const BoardV2::PlayingCard& card) const {
  return card.face == BoardV2::Card::Face::Down ? cardBack : GetFaceSprite(card);
}

// Looks up only what is still null, so it can be called again and keeps references set from
// outside. The drawing methods call it themselves and so work before Start.
void PlayingCardView::Init() {
  if (!cardViewInput) cardViewInput = GetSceneObject()->GetComponent<BoardV2::SmarterDragAndTouch>();
  if (!attributes) attributes = GetSceneObject()->GetComponent<CardViewAttributes>();
}

void PlayingCardView::AttachCard(std::shared_ptr<BoardV2::Card> card) {
  myCard = std::move(card);
  // With a null card the object keeps its old name, and UpdateUI leaves the old picture.
  if (myCard) GetSceneObject()->SetName(myCard->ToString());
  UpdateUI();
}

void PlayingCardView::UpdateUI() {
  Init();
  const BoardV2::PlayingCard* card = myCard ? myCard->AsPlayingCard() : nullptr;
  if (!card || !background || !attributes) return;
  background->SetSprite(attributes->GetBackgroundSprite(*card));
}

// Changes the picture alone; the card's own face stays as it was.
void PlayingCardView::ForceUIFace(Face face) {
  Init();
  const BoardV2::PlayingCard* card = myCard ? myCard->AsPlayingCard() : nullptr;
  if (!card || !background || !attributes) return;
  background->SetSprite(face == Face::Down ? attributes->cardBack : attributes->GetFaceSprite(*card));
}

void DebugPlayingCardView::UpdateUI() {
  Init();
  const BoardV2::PlayingCard* card = myCard ? myCard->AsPlayingCard() : nullptr;
  if (!card) return;
  // Draws through ForceUIFace, so each update also empties the label.
  ForceUIFace(card->face == BoardV2::Card::Face::Down ? Face::Down : Face::Up);
}

void DebugPlayingCardView::ForceUIFace(Face face) {
  Init();
  const bool down = face == Face::Down;
  if (debugCardOverlay) debugCardOverlay->GetSceneObject()->SetActive(down);
  if (debugCardText) {
    debugCardText->GetSceneObject()->SetActive(down);
    // Text from SetCardText is lost here, so a label has to be written after the face is set.
    debugCardText->SetText("");
  }
  if (background) {
    // GetCardFace gives none without a card or attributes, and the old picture then stays.
    if (platform::SpriteRef picture = GetCardFace()) background->SetSprite(picture);
  }
}

platform::SpriteRef DebugPlayingCardView::GetCardFace() const {
  const BoardV2::PlayingCard* card = myCard ? myCard->AsPlayingCard() : nullptr;
  return card && attributes ? attributes->GetFaceSprite(*card) : nullptr;
}

void DebugPlayingCardView::SetCardText(const std::string& text) {
  if (debugCardText) debugCardText->SetText(text);
}

}  // namespace Quenfold
