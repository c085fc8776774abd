#include "board_view/views/pile_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board_view/views/card_view.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using BoardV2::PlayingCard;

class BareCardView : public CardView {
 public:
  void Init() override {}
  void AttachCard(std::shared_ptr<BoardV2::Card> card) override { myCard = std::move(card); }
  void UpdateUI() override {}
  void ForceUIFace(Face) override {}
};

// A pile view whose container holds card objects made here; a card object carries its graphics
// as a child, as the board's do.
class PileViewCountTest : public EngineTest {
 protected:
  PileViewCountTest() {
    pile = platform::SceneObject::Create("Pile")->AddComponent<PileView>();
    pile->containerCards = platform::SceneObject::Create("Cards", pile->GetSceneObject());
    other = platform::SceneObject::Create("Other");
  }

  platform::SceneObject* CardObject(const std::string& name, bool withView = true) {
    platform::SceneObject* object = platform::SceneObject::Create(name, pile->GetContainer());
    platform::SceneObject::Create("Graphics", object);
    if (withView) {
      object->AddComponent<BareCardView>()->AttachCard(
          std::make_shared<PlayingCard>(nullptr, PlayingCard::Suit::Heart, PlayingCard::Value::Five));
    }
    return object;
  }
  static CardView* ViewOf(platform::SceneObject* object) { return object->GetComponent<CardView>(); }

  PileView* pile = nullptr;
  platform::SceneObject* other = nullptr;
};

// The count follows every change to what the container's objects carry, also for objects it has
// counted before: a view added, a card given up, an object replaced by one without a view, an
// object moved out and back or to another place, one being destroyed.
TEST_F(PileViewCountTest, CountFollowsWhatTheObjectsCarryAfterTheyWereCounted) {
  platform::SceneObject* a = CardObject("A");
  platform::SceneObject* b = CardObject("B");
  platform::SceneObject* bare = CardObject("Bare", false);
  platform::SceneObject::Create("Label", pile->GetContainer());  // no graphics: never a card
  EXPECT_EQ(pile->CardViewCount(), 2);

  // A view added to an object counted without one.
  bare->AddComponent<BareCardView>()->AttachCard(std::make_shared<BoardV2::LightCard>(nullptr, 3));
  EXPECT_EQ(pile->CardViewCount(), 3);

  // A card that no longer counts, and one given up.
  static_cast<BoardV2::LightCard&>(*ViewOf(bare)->myCard).consumed = true;
  ViewOf(a)->myCard.reset();
  EXPECT_EQ(pile->CardViewCount(), 1);
  ViewOf(a)->AttachCard(std::make_shared<PlayingCard>(nullptr, PlayingCard::Suit::Club, PlayingCard::Value::Two));
  EXPECT_EQ(pile->CardViewCount(), 2);

  // Out of the container and back.
  b->SetParent(other, false);
  EXPECT_EQ(pile->CardViewCount(), 1);
  b->SetParent(pile->GetContainer(), false);
  EXPECT_EQ(pile->CardViewCount(), 2);
  // The same objects in other places.
  b->SetAsFirstSibling();
  bare->SetAsFirstSibling();
  EXPECT_EQ(pile->CardViewCount(), 2);

  // Replaced at once by objects without a view, which may take the freed places in memory.
  platform::SceneObject::DestroyImmediate(a);
  platform::SceneObject::DestroyImmediate(b);
  for (int i = 0; i < 4; ++i) CardObject("Plain" + std::to_string(i), false);
  EXPECT_EQ(pile->CardViewCount(), 0);
  platform::SceneObject* c = CardObject("C");
  EXPECT_EQ(pile->CardViewCount(), 1);

  // Destroyed at the frame's end: counted until then, as the object still holds its view.
  platform::SceneObject::Destroy(c);
  EXPECT_EQ(pile->CardViewCount(), 1);
  Step();
  EXPECT_EQ(pile->CardViewCount(), 0);
}

}  // namespace
}  // namespace Quenfold
