/*
 * Paints a card from separate sprites: the picture, two corner values and their colour. Init
 * gathers the prefab's parts, and UpdateUINow calls it when the image or the sprite attributes are
 * not known. A redraw has two guarded halves, first the sprites, then colour, highlight and the
 * mark for blocked cards, so that an error in one is logged and the rest is still drawn. The dirty
 * flag is cleared in either case.
 */
#include "classic_board/views/individual_sprites_card_view_model.h"

#include <exception>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_attributes.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace Quenfold {

void IndividualSpritesCardViewModel::Init() {
  // Both corners count here, so a prefab that lacks one is searched again at each call.
  if (ui_img && ui_highlight && topText && bottomText) return;
  // A container set beforehand is kept; otherwise the parts are looked for under the card's own
  // object.
  if (!container) container = GetSceneObject();
  platform::SceneObject* holder = container.Get();
  auto child = [holder](const char* name) {
    platform::SceneObject* found = holder->Find(name);
    if (found == nullptr) throw Exception(std::string("CardViewModel malformed prefab, no ") + name + " child");
    return found;
  };
  // The three required children are looked up before a handle is stored. If one is missing, the
  // exception leaves the handles as they were and a later Init starts over.
  platform::SceneObject* image = child("Image");
  platform::SceneObject* highlight = child("Highlight");
  platform::SceneObject* stars = child("CardTrailStars");
  ui_img = image->GetComponent<platform::Image>();
  ui_highlight = highlight;
  ui_card_stars_trail = stars;
  ui_canvas_group = GetSceneObject()->GetComponent<platform::CanvasGroup>();
  if (platform::SceneObject* top = holder->Find("TopText")) topText = top->GetComponent<platform::Image>();
  if (platform::SceneObject* bottom = holder->Find("BottomText")) bottomText = bottom->GetComponent<platform::Image>();
  spriteAttributes = GetSceneObject()->GetComponent<IndividualSpritesCardViewAttributes>();
  // Both handles name the same component: the typed one serves the sprite lookups here, the other
  // the base class.
  attributes = spriteAttributes.Get();
}

void IndividualSpritesCardViewModel::UpdateUINow() {
  if (!ui_img || !spriteAttributes) Init();
  if (card == nullptr) {
    // Cleared before the throw, so a view without a card does not stay marked for a redraw that
    // would fail again.
    uiDirty = false;
    throw Exception("Cannot update UI because no model card");
  }
  GetSceneObject()->SetName(card->ToString());
  const IndividualSpritesCardViewAttributes* sprites = spriteAttributes.Get();
  platform::Image* corners[] = {topText.Get(), bottomText.Get()};
  try {
    // During a flip the picture and the corners' visibility are left alone, since a redraw would
    // show the new face too early. Colour and highlight below are still updated.
    if (flipAnimationInprogress) {
      Log("Ignoring updateUI for " + card->ToString());
    } else if (sprites != nullptr) {
      if (platform::Image* image = ui_img.Get()) image->SetSprite(sprites->GetResourceSprite(*card));
      for (platform::Image* corner : corners) {
        if (corner == nullptr) continue;
        corner->SetEnabled(card->IsFaceUp());
        if (!card->IsFaceUp()) continue;
        corner->SetSprite(sprites->GetValueSprite(card->Value()));
        corner->SetNativeSize();
      }
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  try {
    if (sprites != nullptr) {
      const platform::Color colour = sprites->GetCardColorOf(*card);
      // The colour is written only when it differs, which spares the image a needless change.
      for (platform::Image* corner : corners)
        if (corner != nullptr && corner->GetColor() != colour) corner->SetColor(colour);
    }
    if (platform::SceneObject* highlight = ui_highlight.Get()) highlight->SetActive(card->IsHighlighted());
    if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetAlpha(1.0f);
    if (platform::SceneObject* mark = notInteractable.Get()) {
      // The mark is for face-up tableau cards that cannot be played. A blocked face-up card in a
      // tableau pile shows it; the same card in the discard pile, or without a parent pile, does
      // not.
      CardPileViewModel* pile = GetCardPileParentView();
      const bool onTableau =
          pile != nullptr && pile->GetModel() != nullptr && pile->GetModel()->pileType == CardPileType::Pile;
      mark->SetActive(onTableau && card->IsFaceUp() && !card->IsInteractable());
    } else {
      Logger::Warn("Card prefab does not have notInteractable GO");
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  uiDirty = false;
}

}  // namespace Quenfold
