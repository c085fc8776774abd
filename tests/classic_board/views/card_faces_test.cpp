/*
 * Checks which pictures and tints an individual-sprites card view ends up with: the main image
 * comes from the back or a face array picked by rank, the two corners from a per-value list, and
 * the corner colour from the suit. The fixture builds a card object with its attributes and child
 * images, the tests attach a card and read the sprites back by name. The last test exercises the
 * attribute lookups alone, after copying one set of attributes into another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/views/card_view_attributes.h"
#include "classic_board/views/individual_sprites_card_view_model.h"
#include "platform/maths/color.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using RAVazuruzud::CardViewSuit;

// The tests recognise a sprite by this name; the width matters only where a corner has to take the
// size of its sprite.
platform::SpriteRef Named(const std::string& name, float width = 30.0f) {
  return platform::Sprite::Solid(name, {width, 40.0f}, platform::Color::White());
}

// Face arrays whose entries say the wrong suit: only the index counts.
std::vector<CardViewSuit> Faces(const std::string& kind) {
  std::vector<CardViewSuit> faces;
  // The expected names fix the index order as spade 0, diamond 1, heart 2, club 3, so a queen of
  // hearts shows "queen2" although that entry says CLUB.
  for (int s = 0; s < 4; ++s) faces.push_back({CardSuit::CLUB, Named(kind + std::to_string(s))});
  return faces;
}

class CardFacesTest : public CoreTest {
 protected:
  IndividualSpritesCardViewModel* MakeView(const std::vector<std::string>& missing = {}) {
    platform::SceneObject* object = platform::CreateUiObject("Card");
    // Starts partly transparent, so the alpha of 1 read after attaching proves that the view
    // resets it.
    object->AddComponent<platform::CanvasGroup>()->SetAlpha(0.3f);
    auto* sprites = object->AddComponent<IndividualSpritesCardViewAttributes>();
    sprites->cardBack = Named("back");
    sprites->cardViewSuitRegular = Faces("regular");
    sprites->cardViewSuitJack = Faces("jack");
    sprites->cardViewSuitQueen = Faces("queen");
    sprites->cardViewSuitKing = Faces("king");
    sprites->redColor = platform::Color::FromBytes(250, 0, 0);
    sprites->blackColor = platform::Color::FromBytes(0, 0, 10);
    // Entry v is 20 + v wide, so the queen's "value11" is 31 wide and a corner sized for a
    // different value would show up.
    for (int v = 0; v < 12; ++v)  // no king: its corners show the back
      sprites->cardViewValues.push_back({static_cast<CardValue>(v), Named("value" + std::to_string(v), 20.0f + v)});
    for (const char* part : {"Image", "Highlight", "CardTrailStars", "TopText", "BottomText"}) {
      if (std::find(missing.begin(), missing.end(), part) != missing.end()) continue;
      platform::SceneObject* o = platform::CreateUiObject(part, object);
      if (std::string(part) == "Image" || std::string(part).ends_with("Text")) o->AddComponent<platform::Image>();
    }
    return object->AddComponent<IndividualSpritesCardViewModel>();
  }
};

TEST_F(CardFacesTest, TheFaceAndCornersFollowTheCard) {
  struct Case {
    const char* name;
    CardSuit suit;
    CardValue value;
    bool faceUp;
    const char* face;
    const char* corner;  // nullptr: hidden
    bool red;
  };
  // Jack, queen and king have a face array each, and the seven falls to the regular one. The last
  // case keeps its red tint even though the corners are hidden.
  const Case cases[] = {
      {"a queen of hearts", CardSuit::HEART, CardValue::QUEEN, true, "queen2", "value11", true},
      {"a seven of clubs", CardSuit::CLUB, CardValue::SEVEN, true, "regular3", "value6", false},
      {"a jack of diamonds", CardSuit::DIAMOND, CardValue::JACK, true, "jack1", "value10", true},
      {"a king without a value sprite", CardSuit::SPADE, CardValue::KING, true, "king0", "back", false},
      {"a face-down card", CardSuit::HEART, CardValue::QUEEN, false, "back", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card(c.suit, c.value);
    // Turned before the view is attached and without animation, so attaching draws the final face
    // and no frame has to pass.
    if (c.faceUp) card.TurnFaceUp(false);
    IndividualSpritesCardViewModel* view = MakeView();
    view->AttachModel(&card);
    EXPECT_EQ(view->ui_img.Get()->GetSprite()->Name(), c.face);
    for (platform::Image* corner : {view->topText.Get(), view->bottomText.Get()}) {
      ASSERT_NE(corner, nullptr);
      EXPECT_EQ(corner->Enabled(), c.corner != nullptr);
      if (c.corner != nullptr) {
        EXPECT_EQ(corner->GetSprite()->Name(), c.corner);
        EXPECT_FLOAT_EQ(platform::RectTransform::Of(corner->GetSceneObject())->SizeDelta().x,
                        corner->GetSprite()->Size().x);
      }
      EXPECT_EQ(corner->GetColor(), c.red ? platform::Color::FromBytes(250, 0, 0) : platform::Color::FromBytes(0, 0, 10));
    }
    EXPECT_FLOAT_EQ(view->ui_canvas_group.Get()->Alpha(), 1.0f);
    // Attaching redraws at once and leaves no redraw pending.
    EXPECT_FALSE(view->uiDirty);
  }
}

TEST_F(CardFacesTest, AMalformedTemplateNamesItsMissingChild) {
  // TopText and BottomText are not in this list; the test makes no claim about a template without
  // them.
  for (const char* missing : {"Image", "Highlight", "CardTrailStars"}) {
    SCOPED_TRACE(missing);
    Card card;
    try {
      MakeView({missing})->AttachModel(&card);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("CardViewModel malformed prefab, no ") + missing + " child");
    }
  }
}

TEST_F(CardFacesTest, CopyingTakesTheFacesAndColoursButNotTheValues) {
  platform::SceneObject* object = platform::CreateUiObject("Skin");
  auto* from = object->AddComponent<IndividualSpritesCardViewAttributes>();
  from->cardBack = Named("other_back");
  from->cardViewSuitKing = Faces("other_king");
  from->redColor = platform::Color::FromBytes(1, 2, 3);
  from->cardViewValues = {{CardValue::ACE, Named("other_ace")}};
  auto* to = platform::CreateUiObject("Card")->AddComponent<IndividualSpritesCardViewAttributes>();
  to->cardViewValues = {{CardValue::ACE, Named("own_ace")}};
  // A null source has to be harmless: the copy after it and the lookups below still work on the
  // same object.
  to->CopyValuesFrom(nullptr);
  to->CopyValuesFrom(from);
  Card king(CardSuit::CLUB, CardValue::KING);
  king.TurnFaceUp(false);
  // The club king reads index 3 of the copied king array, which shows that the faces came across.
  EXPECT_EQ(to->GetResourceSprite(king)->Name(), "other_king3");
  EXPECT_EQ(to->cardBack, from->cardBack);
  EXPECT_EQ(to->redColor, from->redColor);
  // Both sets have an ace, so this tells a kept value list from a replaced one.
  EXPECT_EQ(to->GetValueSprite(CardValue::ACE)->Name(), "own_ace");
  // The magic face shows whatever way the card lies.
  king.TurnFaceDown();
  EXPECT_EQ(to->GetResourceSprite(king)->Name(), "other_back");
  EXPECT_EQ(to->GetResourceSpriteForMagic(king)->Name(), "other_king3");
}

}  // namespace
}  // namespace Quenfold
