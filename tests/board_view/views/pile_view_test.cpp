#include "board_view/views/pile_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board_view/views/card_view.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "support/allocation_counter.h"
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

#if QF_COUNTS_ALLOCATIONS
// Cards landing on the pile one by one mid-round, as an opponent's moves bring them, are counted
// without taking heap: the pile remembers their views in room it has from the start. The first
// cards have passed through already, so the container's own list has its room.
TEST_F(PileViewCountTest, CardsArrivingOneByOneAreCountedWithoutHeap) {
  auto cardsIn = [this](const std::string& prefix) {
    std::vector<platform::SceneObject*> made;
    for (int i = 0; i < 24; ++i) {
      made.push_back(CardObject(prefix + std::to_string(i)));
      made.back()->SetParent(other, false);
    }
    return made;
  };
  const std::vector<platform::SceneObject*> early = cardsIn("Early");
  for (platform::SceneObject* card : early) {
    card->SetParent(pile->GetContainer(), false);
    pile->CardViewCount();
  }
  for (platform::SceneObject* card : early) card->SetParent(other, false);
  ASSERT_EQ(pile->CardViewCount(), 0);
  const std::vector<platform::SceneObject*> late = cardsIn("Late");

  const std::int64_t before = AllocationCounter::OnThisThread();
  int counted = 0;
  for (platform::SceneObject* card : late) {
    card->SetParent(pile->GetContainer(), false);
    counted = pile->CardViewCount();
  }
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  EXPECT_EQ(counted, 24);
}
#endif

// A card taken into a pile stands as one moved with its world place kept and then put in its
// slot: turned as it was in the world, at its slot's place and scale, its rectangle and its
// pictures as they were, to the bit. Parents turned and scaled, cards anchored at a point (as the
// board's are) and stretched.
class PileViewAddCardTest : public EngineTest {};

TEST_F(PileViewAddCardTest, TheCardStandsAsOneMovedWithItsWorldPlaceKept) {
  struct Case {
    const char* name;
    float fromTurn, boardTurn, cardTurn;
    platform::Vector3 fromScale, boardScale;
    bool stretched;
  };
  const Case cases[] = {
      {"upright parents", 0.0f, 0.0f, 0.0f, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, false},
      {"turned and scaled parents", 17.3f, -5.1f, 3.7f, {1.3f, 0.7f, 1.0f}, {0.8f, 1.1f, 1.0f}, false},
      {"a stretched card", 17.3f, -5.1f, 3.7f, {1.3f, 0.7f, 1.0f}, {0.8f, 1.1f, 1.0f}, true},
  };
  struct World {
    platform::SceneObject* card = nullptr;
    platform::SceneObject* picture = nullptr;
    platform::SceneObject* mark = nullptr;
    platform::SceneObject* cards = nullptr;
    BareCardView* view = nullptr;
    PileView* pile = nullptr;
  };
  auto build = [](const Case& c) {
    World w;
    platform::SceneObject* root = platform::CreateUiObject("Root");
    root->GetComponent<platform::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
    platform::SceneObject* from = platform::CreateUiObject("From", root);
    from->GetComponent<platform::RectTransform>()->SetSizeDelta({333.0f, 517.0f});
    from->GetTransform().SetLocalPosition({41.5f, -96.25f, 0.0f});
    from->GetTransform().SetLocalRotationZ(c.fromTurn);
    from->GetTransform().SetLocalScale(c.fromScale);
    platform::SceneObject* board = platform::CreateUiObject("Board", root);
    board->GetComponent<platform::RectTransform>()->SetSizeDelta({777.0f, 613.0f});
    board->GetTransform().SetLocalPosition({-13.0f, 210.7f, 0.0f});
    board->GetTransform().SetLocalRotationZ(c.boardTurn);
    board->GetTransform().SetLocalScale(c.boardScale);
    w.pile = board->AddComponent<PileView>();
    w.cards = platform::CreateUiObject("Cards", board);
    w.cards->GetComponent<platform::RectTransform>()->SetSizeDelta({150.0f, 210.0f});
    w.pile->containerCards = w.cards;
    platform::CreateUiObject("Below", w.cards);
    w.card = platform::CreateUiObject("Card", from);
    auto* rect = w.card->GetComponent<platform::RectTransform>();
    if (c.stretched) {
      rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
      rect->SetSizeDelta({-12.0f, -8.5f});
    } else {
      rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
      rect->SetSizeDelta({150.0f, 210.0f});
    }
    w.card->GetTransform().SetLocalPosition({12.5f, -7.25f, -3.0f});
    w.card->GetTransform().SetLocalRotationZ(c.cardTurn);
    w.card->GetTransform().SetLocalScale({1.1f, 0.9f, 1.0f});
    w.picture = platform::Stretched("Graphics", w.card);
    w.mark = platform::CreateUiObject("Mark", w.picture);
    w.mark->GetComponent<platform::RectTransform>()->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    w.mark->GetComponent<platform::RectTransform>()->SetSizeDelta({30.0f, 40.0f});
    w.view = w.card->AddComponent<BareCardView>();
    return w;
  };
  auto expectSame = [](platform::SceneObject* a, platform::SceneObject* b, const std::string& what) {
    const platform::Transform& ta = a->GetTransform();
    const platform::Transform& tb = b->GetTransform();
    auto same = [&](platform::Vector3 x, platform::Vector3 y, const char* field) {
      EXPECT_TRUE(x.x == y.x && x.y == y.y && x.z == y.z) << what << " " << field;
    };
    same(ta.LocalPosition(), tb.LocalPosition(), "local position");
    same(ta.LocalEulerAngles(), tb.LocalEulerAngles(), "local turn");
    same(ta.LocalScale(), tb.LocalScale(), "local scale");
    same(ta.Position(), tb.Position(), "world position");
    EXPECT_EQ(ta.RotationZ(), tb.RotationZ()) << what;
    const auto* ra = a->GetComponent<platform::RectTransform>();
    const auto* rb = b->GetComponent<platform::RectTransform>();
    EXPECT_TRUE(ra->SizeDelta() == rb->SizeDelta()) << what << " size delta";
    EXPECT_TRUE(ra->Size() == rb->Size()) << what << " size";
    EXPECT_EQ(a->SiblingIndex(), b->SiblingIndex()) << what;
  };
  const platform::Vector3 slot{0.0f, -63.0f, -2.0f};
  for (const Case& c : cases) {
    World added = build(c);
    World moved = build(c);
    added.pile->AddCard(*added.view, 1, slot);
    moved.card->SetParent(moved.cards, true);
    moved.card->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    moved.card->SetSiblingIndex(1);
    moved.card->GetTransform().SetLocalPosition(slot);
    expectSame(added.card, moved.card, std::string(c.name) + ": card");
    expectSame(added.picture, moved.picture, std::string(c.name) + ": picture");
    expectSame(added.mark, moved.mark, std::string(c.name) + ": mark");
  }
}

}  // namespace
}  // namespace Quenfold
