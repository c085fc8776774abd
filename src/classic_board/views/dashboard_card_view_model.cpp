/*
 * Finds the parts of a card prefab by child name, then paints them from the card model. Painting
 * runs the lookup itself when the image or the attributes are not known yet, so no caller has to
 * run Init first. The card must be set before a redraw. On release the selectable graphic is reset
 * before the base class lets the view go.
 */
#include "classic_board/views/dashboard_card_view_model.h"

#include "classic_board/card.h"
#include "classic_board/views/card_view_attributes.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {

void DashboardCardViewModel::Init() {
  if (ui_img && ui_highlight && topText) return;
  platform::SceneObject* object = GetSceneObject();
  platform::SceneObject* holder = object->Find(kCenterContainer);
  // An object without children leaves the holder null, which ends in the same exception as a
  // missing "Image".
  if (holder == nullptr && object->ChildCount() > 0) holder = object->Children().front().get();
  platform::SceneObject* image = holder != nullptr ? holder->Find("Image") : nullptr;
  if (image == nullptr) throw Exception("CardViewModel malformed prefab, no Image child");
  ui_img = image->GetComponent<platform::Image>();
  platform::SceneObject* highlight = holder->Find("Highlight");
  if (highlight == nullptr) throw Exception("CardViewModel malformed prefab, no Highlight child");
  ui_highlight = highlight;
  platform::SceneObject* stars = holder->Find("CardTrailStars");
  if (stars == nullptr) throw Exception("CardViewModel malformed prefab, no CardTrailStars child");
  ui_card_stars_trail = stars;
  if (platform::SceneObject* top = holder->Find("TopText")) topText = top->GetComponent<platform::Image>();
  ui_canvas_group = object->GetComponent<platform::CanvasGroup>();
  attributes = object->GetComponent<IndividualSpritesCardViewAttributes>();
}

void DashboardCardViewModel::UpdateUINow() {
  if (!ui_img || !attributes) Init();
  // The throw comes before uiDirty is cleared, so a view without a card keeps the flag it had.
  if (card == nullptr) throw Exception("Cannot update UI because no model card");
  GetSceneObject()->SetName(card->ToString());
  // The handle has the base type. With attributes of another kind the cast gives null: the
  // pictures keep their sprites, while name, colour and highlight are still updated.
  auto* sprites = dynamic_cast<IndividualSpritesCardViewAttributes*>(attributes.Get());
  if (platform::Image* image = ui_img.Get(); image != nullptr && sprites != nullptr) {
    image->SetSprite(sprites->GetResourceSprite(*card));
  }
  if (platform::Image* top = topText.Get()) {
    top->SetEnabled(card->IsFaceUp());
    // A face-down card has its corner switched off, so the value sprite is left as it was and
    // picked anew once the card is face up.
    if (card->IsFaceUp() && sprites != nullptr) {
      top->SetSprite(sprites->GetValueSprite(card->Value()));
      top->SetNativeSize();
    }
    const platform::Color colour = RAVazuruzud::CardViewAttributes::GetCardColor(*card);
    if (top->GetColor() != colour) top->SetColor(colour);
  }
  if (platform::SceneObject* highlight = ui_highlight.Get()) highlight->SetActive(card->IsHighlighted());
  if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetAlpha(1.0f);
  uiDirty = false;
}

void DashboardCardViewModel::ReleaseObject() {
  if (auto* graphic = GetSceneObject()->GetComponent<SelectableStateGraphic>()) {
    graphic->DoTransition(SelectableStateGraphic::SelectionState::Normal);
  }
  CardViewModel::ReleaseObject();
}

}  // namespace Quenfold
