/*
 * Builds a small card view tree by hand, attaches a model card and checks what the view then
 * shows. The fixture registers one sprite per card value and can leave out named parts of the
 * tree, so the same builder serves the good and the malformed cases. Changes made to the card
 * afterwards reach the screen in two steps: selecting the view marks it dirty, and the next frame
 * redraws it. The remaining tests cover the exceptions for a missing part or a missing card, and
 * the reset of the selection graphic on release.
 */
#include "classic_board/views/dashboard_card_view_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/views/card_view_attributes.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "support/core_fixture.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {
namespace {

using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using RAVazuruzud::CardHighlight;

// Gives the card a name that depends on its value, so the test can tell that the view names its
// scene object after the attached card.
class NamedCard : public RAVazuruzud::Card {
 public:
  std::string ToString() const override { return "card " + std::to_string(static_cast<int>(Value())); }
};

class DashboardCardViewTest : public CoreTest {
 protected:
  DashboardCardViewTest() {
    platform::SpriteRegistry::ResetForTests();
    // Each value gets its own width, 20 plus the value, so a wrong sprite or a stale size shows
    // up. Value 5, for example, is registered as "value_5" and is 25 wide.
    for (int v = 0; v < 13; ++v) {
      platform::SpriteRegistry::Register(platform::Sprite::Solid("value_" + std::to_string(v), {20.0f + v, 30.0f},
                                                                 platform::Color::White()));
    }
  }
  // The sprite registry is static and outlives the fixture, so it is cleared on both sides of a
  // test to keep these sprites out of others.
  ~DashboardCardViewTest() override { platform::SpriteRegistry::ResetForTests(); }

  // A card view template, without the parts named in `missing`.
  DashboardCardViewModel* MakeView(const std::vector<std::string>& missing = {}) {
    platform::SceneObject* object = platform::CreateUiObject("Card");
    // Starts almost transparent, so finding an alpha of 1 later proves that attaching a card sets
    // it.
    object->AddComponent<platform::CanvasGroup>()->SetAlpha(0.2f);
    object->AddComponent<IndividualSpritesCardViewAttributes>();
    object->AddComponent<SelectableStateGraphic>();
    platform::SceneObject* center = platform::CreateUiObject("CenterContainer", object);
    for (const char* part : {"Image", "Highlight", "CardTrailStars", "TopText"}) {
      if (std::find(missing.begin(), missing.end(), part) != missing.end()) continue;
      platform::SceneObject* o = platform::CreateUiObject(part, center);
      if (std::string(part) == "Image" || std::string(part) == "TopText") o->AddComponent<platform::Image>();
    }
    // The view component goes on last, when its siblings and the child parts are already in place.
    return object->AddComponent<DashboardCardViewModel>();
  }
};

struct CardCase {
  const char* name;
  CardSuit suit;
  CardValue value;
  bool faceUp;
  bool highlighted;
};

TEST_F(DashboardCardViewTest, TheViewShowsTheCardsValueOnlyFaceUp) {
  const CardCase cases[] = {
      {"a red queen face up, highlighted", CardSuit::HEART, CardValue::QUEEN, true, true},
      {"a black ace face up", CardSuit::SPADE, CardValue::ACE, true, false},
      {"a face-down card", CardSuit::CLUB, CardValue::SEVEN, false, false},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    NamedCard card;
    card.Suit(c.suit);
    card.Value(c.value);
    if (c.faceUp) card.TurnFaceUp(false);
    card.SetHighlight(c.highlighted ? CardHighlight::HIGHLIGHTED : CardHighlight::NOT_HIGHLIGHTED);
    DashboardCardViewModel* view = MakeView();
    view->AttachModel(&card);
    platform::Image* top = view->topText.Get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(view->GetSceneObject()->Name(), card.ToString());
    EXPECT_EQ(top->Enabled(), c.faceUp);
    if (c.faceUp) {
      EXPECT_EQ(top->GetSprite(), platform::SpriteRegistry::Find("value_" + std::to_string(static_cast<int>(c.value))));
      // The rect takes the width of the sprite, which differs for each value.
      EXPECT_EQ(platform::RectTransform::Of(top->GetSceneObject())->SizeDelta().x, 20.0f + static_cast<float>(c.value));
    }
    EXPECT_EQ(top->GetColor(), RAVazuruzud::CardViewAttributes::GetCardColor(card));
    EXPECT_EQ(view->ui_highlight.Get()->ActiveSelf(), c.highlighted);
    EXPECT_EQ(view->ui_img.Get()->GetSprite()->GetKind(),
              c.faceUp ? platform::Sprite::Kind::CardFace : platform::Sprite::Kind::CardBack);
    EXPECT_EQ(view->ui_canvas_group.Get()->Alpha(), 1.0f);
    // A select marks it for a redraw, which the next frame makes.
    card.SetHighlight(c.highlighted ? CardHighlight::NOT_HIGHLIGHTED : CardHighlight::HIGHLIGHTED);
    // The highlight was changed on the model alone, so the picture is stale until this call sets
    // the dirty flag and a frame runs.
    view->OnSelect();
    EXPECT_TRUE(view->uiDirty);
    Step();
    EXPECT_FALSE(view->uiDirty);
    EXPECT_EQ(view->ui_highlight.Get()->ActiveSelf(), !c.highlighted);
    // The frame after this runs while `card`, a local of the loop, still exists.
    platform::SceneObject::Destroy(view->GetSceneObject());
    Step();
  }
}

TEST_F(DashboardCardViewTest, AMalformedTemplateOrNoCardRaises) {
  const std::pair<const char*, const char*> cases[] = {
      {"Image", "CardViewModel malformed prefab, no Image child"},
      {"Highlight", "CardViewModel malformed prefab, no Highlight child"},
      {"CardTrailStars", "CardViewModel malformed prefab, no CardTrailStars child"},
  };
  for (const auto& [missing, message] : cases) {
    SCOPED_TRACE(missing);
    NamedCard card;
    try {
      MakeView({missing})->AttachModel(&card);
      // Reached when nothing was thrown. It records the failure without leaving the test, so the
      // other parts are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  try {
    // No model was attached, so the update must raise instead of drawing an empty view.
    MakeView()->UpdateUINow();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Cannot update UI because no model card");
  }
}

TEST_F(DashboardCardViewTest, ReleasingPutsTheStateGraphicBackToNormal) {
  DashboardCardViewModel* view = MakeView();
  auto* graphic = view->GetSceneObject()->GetComponent<SelectableStateGraphic>();
  // Leaves the normal state first; otherwise the check after the release would pass even if the
  // release did nothing.
  graphic->DoTransition(SelectableStateGraphic::SelectionState::Selected);
  view->ReleaseObject();
  EXPECT_EQ(graphic->currentState, SelectableStateGraphic::SelectionState::Normal);
}

}  // namespace
}  // namespace Quenfold
