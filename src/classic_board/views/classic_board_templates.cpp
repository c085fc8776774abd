// The classic board's own view templates: a pile place and a card, drawn by code.
#include <string>
#include <vector>

#include "board_view/views/card_star_trail.h"
#include "classic_board/views/board_widgets.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_shadows.h"
#include "classic_board/views/card_view_attributes.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/draw_touch_input.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "navigation/core/insertable.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/selectable_state_graphic.h"
#include "ui/widgets/shake_position.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold {
namespace {

// The sprites below are drawn for the same 140 by 196, so a new size has to be changed there too.
constexpr platform::Vector2 kCardSize{140.0f, 196.0f};

// The child fills its parent and follows it when the size changes.
platform::SceneObject* Stretched(const char* name, platform::SceneObject* parent) {
  platform::SceneObject* object = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(object)->Stretch();
  return object;
}

platform::SceneObject* MakePile(platform::SceneObject* parent) {
  platform::SceneObject* pile = platform::CreateUiObject("Pile", parent);
  platform::RectTransform::Of(pile)->SetSizeDelta(kCardSize);
  // The empty place, and the area that catches taps on it.
  auto* place = pile->AddComponent<platform::Image>();
  place->SetSprite(ShapeSprites::RoundedBox("classic_pile_place", 140, 196, 14.0f, platform::Color::White(), 3.0f,
                                            platform::Color::White()));
  // The sprite is white, so this colour alone sets the tint; alpha 46 of 255 leaves it about 18%
  // visible.
  place->SetColor(platform::Color::FromBytes(255, 255, 255, 46));
  platform::SceneObject* highlight = Stretched("Highlight", pile);
  auto* glow = highlight->AddComponent<platform::Image>();
  glow->SetSprite(ShapeSprites::RoundedBox("classic_pile_glow", 148, 204, 16.0f));
  glow->SetColor(platform::Color::FromBytes(255, 226, 120, 150));
  // The glow must not take the taps meant for the place beneath it.
  glow->SetRaycastTarget(false);
  highlight->SetActive(false);
  // Made after the highlight, so whatever it holds is drawn over the glow.
  Stretched("Container", pile);
  pile->AddComponent<DrawTouchInput>();
  auto* view = pile->AddComponent<CardPileViewModel>();
  // The highlight is handed over directly, so the pile view needs no search by name for it.
  view->ui_highlight = highlight;
  return pile;
}

// CardViewModel::Init looks up "Image", "Text", "Highlight" and "CardTrailStars" by name and
// raises if one is missing, so these names must not change. The order in which the children are
// made is also their drawing order, from the face at the bottom to the focus frame on top.
platform::SceneObject* MakeCard(platform::SceneObject* parent) {
  platform::SceneObject* card = platform::CreateUiObject("Card", parent);
  platform::RectTransform::Of(card)->SetSizeDelta(kCardSize);
  card->AddComponent<platform::CanvasGroup>();
  card->AddComponent<RAVazuruzud::CardViewAttributes>();
  platform::SceneObject* image = Stretched("Image", card);
  // This image takes the pointer for the card. The text, highlight, shade and focus ring all turn
  // their raycast target off so that taps reach it.
  image->AddComponent<platform::Image>();
  platform::SceneObject* text = platform::CreateUiObject("Text", card);
  auto* textRect = platform::RectTransform::Of(text);
  textRect->SetSizeDelta({0.0f, 0.0f});
  auto* label = text->AddComponent<platform::Text>();
  label->SetRaycastTarget(false);
  label->SetEnabled(false);
  platform::SceneObject* highlight = Stretched("Highlight", card);
  auto* glow = highlight->AddComponent<platform::Image>();
  // The fill is transparent and just the 5-wide border is white, so the tint shows as a frame and
  // the face stays readable.
  glow->SetSprite(ShapeSprites::RoundedBox("classic_card_glow", 140, 196, 12.0f, platform::Color{0, 0, 0, 0}, 5.0f,
                                           platform::Color::White()));
  glow->SetColor(platform::Color::FromBytes(255, 214, 90));
  glow->SetRaycastTarget(false);
  highlight->SetActive(false);
  platform::SceneObject* stars = Stretched("CardTrailStars", card);
  CardStarTrail::Make(stars);
  stars->SetActive(false);
  platform::SceneObject* blocked = Stretched("NotInteractable", card);
  auto* shade = blocked->AddComponent<platform::Image>();
  shade->SetSprite(ShapeSprites::RoundedBox("classic_card_shade", 140, 196, 12.0f));
  // Alpha 70 of 255 darkens the card by about 27%, leaving its face visible.
  shade->SetColor(platform::Color::FromBytes(20, 30, 40, 70));
  shade->SetRaycastTarget(false);
  blocked->SetActive(false);
  // The controller's focus: a gold frame around the focused card and the cards on it, and a
  // shake when the focused card cannot move.
  platform::SceneObject* focus = Stretched("Focus", card);
  // Moving each edge out by 7 makes the frame 140 + 14 = 154 by 196 + 14 = 210, the size its
  // sprite is drawn for.
  platform::RectTransform::Of(focus)->SetOffsetMin({-7.0f, -7.0f});
  platform::RectTransform::Of(focus)->SetOffsetMax({7.0f, 7.0f});
  auto* ring = focus->AddComponent<platform::Image>();
  ring->SetSprite(ShapeSprites::RoundedBox("classic_card_focus", 154, 210, 18.0f, platform::Color{0, 0, 0, 0}, 8.0f,
                                           platform::Color::White()));
  ring->SetColor(platform::Color::FromBytes(255, 196, 40));
  ring->SetRaycastTarget(false);
  // Only the image is disabled. The object stays active, since it also carries the two triggers
  // that switch the ring on and off.
  ring->SetEnabled(false);
  // The listeners keep a handle instead of a pointer, so an event that comes after the image is
  // gone does nothing.
  platform::Handle<platform::Image> liveRing = ring;
  // Makes two triggers: "Highlighted" shows the ring and "Normal" hides it. Each listener keeps
  // its own copy of the flag.
  for (const bool on : {true, false}) {
    auto* trigger = focus->AddComponent<TriggerCustom>();
    trigger->ID = on ? "Highlighted" : "Normal";
    trigger->CustomEvent.AddListener([liveRing, on] {
      if (platform::Image* r = liveRing.Get()) r->SetEnabled(on);
    });
  }
  auto* state = card->AddComponent<SelectableStateGraphic>();
  state->transition = SelectableStateGraphic::Transition::Animation;
  state->triggerAllAnimationTypes = true;
  // The ID must stay equal to the one CardViewInput::AtFailedMove starts, or a refused move will
  // no longer shake the card.
  card->AddComponent<ShakePosition>()->ID = "INVALID";
  auto* view = card->AddComponent<CardViewModel>();
  // Set by hand because this part is not among the children that Init finds by name.
  view->notInteractable = blocked;
  card->AddComponent<RAVazuruzud::CardViewInput>();
  return card;
}

platform::SceneObject* MakeShadow(platform::SceneObject* parent) {
  platform::SceneObject* shadow = platform::CreateUiObject("CardShadow", parent);
  platform::RectTransform::Of(shadow)->SetSizeDelta(kCardSize);
  auto* image = shadow->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::RoundedBox("classic_card_shadow", 140, 196, 16.0f));
  image->SetColor(platform::Color::FromBytes(0, 0, 0, 90));
  // A shadow must let taps through to the cards and piles around it.
  image->SetRaycastTarget(false);
  shadow->AddComponent<CardShadow>();
  return shadow;
}

// Two stacked card backs: a fresh deal, understood in every language.
platform::SceneObject* MakeNewGameButton(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("NewGameButton", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({150.0f, 150.0f});
  root->AddComponent<Insertable>()->labels = std::vector<std::string>{"slot_new_game"};
  auto* plate = root->AddComponent<platform::Image>();
  plate->SetSprite(ShapeSprites::RoundedBox("classic_new_game_plate", 150, 150, 28.0f, platform::Color::White(), 4.0f,
                                            platform::Color::FromBytes(255, 226, 120)));
  plate->SetColor(platform::Color::FromBytes(40, 120, 200));
  for (int i = 0; i < 2; ++i) {
    platform::SceneObject* back = platform::CreateUiObject("Back", root);
    auto* rect = platform::RectTransform::Of(back);
    rect->SetSizeDelta({62.0f, 86.0f});
    // The first back goes 10 left and 8 up, the second 10 right and 8 down. At 62 by 86 they
    // overlap widely, and the opposite tilts keep both visible.
    rect->SetAnchoredPosition({i == 0 ? -10.0f : 10.0f, i == 0 ? 8.0f : -8.0f});
    back->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, i == 0 ? 12.0f : -8.0f});
    auto* image = back->AddComponent<platform::Image>();
    image->SetSprite(platform::Sprite::CardBack());
    // The backs let taps through to the plate, the graphic on the same object as the button.
    image->SetRaycastTarget(false);
  }
  root->AddComponent<platform::Button>();
  root->AddComponent<NewGameButton>();
  return root;
}

// The value has no use of its own: initialising it runs the registration at program start, and the
// comma gives the bool something to hold.
const bool classicBoardTemplatesRegistered = (SolitaireBoardViewPrefabs::RegisterTemplates(), true);

}  // namespace

// Each builder receives the parent and returns the root of a new object. The keys are the names
// under which the views ask for these templates.
void SolitaireBoardViewPrefabs::RegisterTemplates() {
  platform::TemplateRegistry::Register(kPileTemplate, MakePile);
  platform::TemplateRegistry::Register(kCardTemplate, MakeCard);
  platform::TemplateRegistry::Register(SolitaireBoardCardShadows::kShadowTemplate, MakeShadow);
  platform::TemplateRegistry::Register(SolitaireBoardViewModel::kNewGameButtonTemplate, MakeNewGameButton);
}

}  // namespace Quenfold
