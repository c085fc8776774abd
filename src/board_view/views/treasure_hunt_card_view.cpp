/*
 * Dresses the face of a treasure-hunt card and names the objects that belong to it. SetText and
 * SetImages read the card through Card() and do nothing until it is initialized; SetImages also
 * stores which object stands for the card's type.
 */
#include "board_view/views/treasure_hunt_card_view.h"

#include <string>

#include "board/cards/treasure_hunt_card.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

using BoardV2::TreasureHuntCard;
using HuntType = TreasureHuntCard::HuntCardType;

// Looks the card up through the view each time, so the face follows whatever card the view holds
// now. Callers must expect null.
const TreasureHuntCard* TreasureHuntCardViewAttributes::Card() const {
  if (!cardView || !cardView->myCard) return nullptr;
  return cardView->myCard->AsTreasureHuntCard();
}

void TreasureHuntCardViewAttributes::SetText() {
  const TreasureHuntCard* card = Card();
  if (!card || !card->initialized) return;
  switch (card->huntCardType) {
    case HuntType::Key:
      UITextExtension::SetLocalizedKey(cardText, "TREASURE_HUNT_KEY_CARD_INFO");
      return;
    case HuntType::Chest:
      // The chest's value fills the text's "floor" parameter: a value of 3 is passed as "3".
      UITextExtension::SetLocalizedKey(cardText, "TREASURE_HUNT_CHEST_CARD_INFO", {{"floor", std::to_string(card->value)}});
      return;
  }
  Logger::Error("TreasureHuntCard.HuntCardType unknown: " + std::to_string(static_cast<int>(card->huntCardType)));
}

void TreasureHuntCardViewAttributes::SetImages() {
  const TreasureHuntCard* card = Card();
  if (!card || !card->initialized) return;
  // The type is checked before anything is changed, so an unknown one leaves the face, objectType_
  // and objectToAnimate_ as they were.
  if (card->huntCardType != HuntType::Key && card->huntCardType != HuntType::Chest) {
    Logger::Error("TreasureHuntCard.HuntCardType unknown: " + std::to_string(static_cast<int>(card->huntCardType)));
    return;
  }
  if (cardFace) cardFace->GetSceneObject()->SetActive(true);
  objectType_ = static_cast<int>(card->huntCardType);
  objectToAnimate_ = GetImageFor(objectType_);
  // The handle may give no object, in which case the type is still recorded but nothing is
  // switched on.
  if (platform::SceneObject* object = objectToAnimate_.Get()) object->SetActive(true);
}

void TreasureHuntCardViewAttributes::ResetCardFace() {
  if (cardText) cardText->SetText("");
  EventCardFace::ResetCardFace();
}

platform::SceneObject* TreasureHuntCardViewAttributes::GetTreasureHuntObjectToAnimate() const {
  const TreasureHuntCard* card = Card();
  // The flag is false when there is no treasure-hunt card or it is not initialized yet.
  return CopyObjectToAnimate(card && card->initialized);
}

TreasureHuntCardViewAttributes* TreasureHuntCardView::cardFace() const {
  return dynamic_cast<TreasureHuntCardViewAttributes*>(GetCardFace());
}

std::string TreasureHuntCardView::ObjectName(const BoardV2::Card& card) const {
  const TreasureHuntCard* hunt = card.AsTreasureHuntCard();
  // The id keeps names apart: card 7 becomes "TreasureHuntCard_7". A card of another kind gets -1
  // instead of a null dereference.
  return "TreasureHuntCard_" + std::to_string(hunt ? hunt->id : -1);
}

std::string TreasureHuntCardView::FaceSlotLabel(const BoardV2::Card& card) const {
  const TreasureHuntCard* hunt = card.AsTreasureHuntCard();
  return "treasure_hunt_card_face_" + std::to_string(hunt ? hunt->id : -1);
}

}  // namespace Quenfold
