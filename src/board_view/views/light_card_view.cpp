/*
 * Fills the face of a light card from the card its view holds: texts by light type, a regular or
 * special frame, and the object that is later copied for the flight. SetText and SetImages both
 * start from Card() and leave the face untouched until the card is initialized. SetImages also
 * records the type and object in members inherited from the event card face. The view class below
 * only names its object and face slot after the card's id.
 */
#include "board_view/views/light_card_view.h"

#include <string>

#include "board/cards/light_card.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

using BoardV2::LightCard;
using LightType = LightCard::LightType;

namespace {

using Piece = UITextExtension::KeyPiece;

void SetKeyText(platform::Text* text, const std::string& key) { UITextExtension::SetLocalizedKey(text, key); }

// Bound as well, so a pooled label that showed a key before keeps this text at a language change.
void SetPlainText(platform::Text* text, const std::string& value) {
  // The label is dereferenced on the next line, so a face without one has to leave here.
  if (text == nullptr) return;
  text->SetText(value);
  UITextExtension::SetLocalizedPieces(text, {Piece::Plain(value)});
}

}  // namespace

// Null when the face has no view, the view has no card, or the card is of another kind; callers
// need just one check.
const LightCard* LightCardViewAttributes::Card() const {
  if (!cardView || !cardView->myCard) return nullptr;
  return cardView->myCard->AsLightCard();
}

void LightCardViewAttributes::SetText() {
  const LightCard* card = Card();
  if (!card || !card->initialized) return;
  const std::string n = std::to_string(card->value);
  // With a value of 3, a battery or charger shows "+3" and the power symbol, a lamp shows "3", the
  // symbol and the localized MAX, and a generator shows "3" and the localized BASEMENT_PARTS
  // without the symbol. Keys are bound as pieces so that only the words are translated, not the
  // number.
  switch (card->lightType) {
    case LightType::Battery:
      SetKeyText(lightTypeName, "BATTERY");
      SetPlainText(simpleLightValue, "+" + n + powerSymbol);
      return;
    case LightType::Lamp:
      SetKeyText(lightTypeName, "LAMP");
      UITextExtension::SetLocalizedPieces(simpleLightValue, {Piece::Plain(n + powerSymbol + " "), Piece::Key("MAX")});
      return;
    case LightType::Charger:
      SetKeyText(lightTypeName, "CHARGER");
      SetPlainText(simpleLightValue, "+" + n + powerSymbol);
      return;
    case LightType::Generator:
      SetKeyText(lightTypeName, "GENERATOR");
      UITextExtension::SetLocalizedPieces(simpleLightValue, {Piece::Plain(n + " "), Piece::Key("BASEMENT_PARTS")});
      return;
  }
  Logger::Error("LightCard.LightType unknown: " + std::to_string(static_cast<int>(card->lightType)));
}

// The two frames are switched as opposites, so a reused face doesn't keep the frame of its last
// card. Either may be absent.
void LightCardViewAttributes::SetCardFace(bool special) {
  if (cardFaceRegular) cardFaceRegular->GetSceneObject()->SetActive(!special);
  if (cardFaceSpecial) cardFaceSpecial->GetSceneObject()->SetActive(special);
}

void LightCardViewAttributes::SetImages() {
  const LightCard* card = Card();
  if (!card || !card->initialized) return;
  switch (card->lightType) {
    case LightType::Battery:
    case LightType::Lamp:
    case LightType::Charger:
    case LightType::Generator:
      break;
    // An unknown type returns before anything is changed, so the frame and the object stay as they
    // were.
    default:
      Logger::Error("LightCard.LightType unknown: " + std::to_string(static_cast<int>(card->lightType)));
      return;
  }
  // Only a battery gets the regular frame.
  SetCardFace(card->lightType != LightType::Battery);
  objectType_ = static_cast<int>(card->lightType);
  objectToAnimate_ = GetImageFor(objectType_);
  if (platform::SceneObject* object = objectToAnimate_.Get()) object->SetActive(true);
}

void LightCardViewAttributes::ResetCardFace() {
  // Goes through SetPlainText so that the old key binding is replaced too; clearing the text alone
  // would let a language change bring the old word back.
  SetPlainText(lightTypeName, "");
  SetPlainText(simpleLightValue, "");
  EventCardFace::ResetCardFace();
}

platform::SceneObject* LightCardViewAttributes::GetLightObjectToAnimate() const {
  const LightCard* card = Card();
  return CopyObjectToAnimate(card && card->initialized);
}

LightCardViewAttributes* LightCardView::cardFace() const { return dynamic_cast<LightCardViewAttributes*>(GetCardFace()); }

std::string LightCardView::ObjectName(const BoardV2::Card& card) const {
  const LightCard* light = card.AsLightCard();
  // A card that isn't a light card gets -1 in place of an id, as in "LightCard_-1".
  return "LightCard_" + std::to_string(light ? light->id : -1);
}

std::string LightCardView::FaceSlotLabel(const BoardV2::Card& card) const {
  const LightCard* light = card.AsLightCard();
  return "light_card_face_" + std::to_string(light ? light->id : -1);
}

}  // namespace Quenfold
