/*
 * Follows one card shadow from request to return. The shadows component learns the bus of the game
 * from a start event on the global bus, then reacts to add and remove messages on that game bus.
 * Active shadows are kept by card, and their objects are borrowed from a pool.
 */
#include "classic_board/views/card_shadows.h"

#include <gtest/gtest.h>

#include <memory>

#include "classic_board/card.h"
#include "classic_board/card_shadows_channel.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Channel = SolitaireBoardCardShadowsChannel;

class CardShadowsTest : public CoreTest {
 protected:
  CardShadowsTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    SolitaireBoardCardShadows::ResetForTests();
    shadows = platform::CreateUiObject("Shadows")->AddComponent<SolitaireBoardCardShadows>();
    Step();
    // Without this event the component would not know the game bus, and the messages published on
    // it below would go unheard.
    GameChannel::StartGame start({}, bus, nullptr);
    EventBus::Instance().Publish(start);
  }

  std::shared_ptr<IEventBus> bus = EventBus::BusFactory();
  SolitaireBoardCardShadows* shadows = nullptr;
  RAVazuruzud::Card card;
};

TEST_F(CardShadowsTest, AShadowGrowsByOneCardHeightAndFollowsItsCard) {
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount(SolitaireBoardCardShadows::kShadowTemplate), 10);
  platform::SceneObject* target = platform::CreateUiObject("Target");
  Channel::AddShadow add;
  add.shadowCenter = {10.0f, 20.0f, 0.0f};
  // 201 + 3 * 40 = 321, taller than a single card, so growth by card height differs from growth by
  // run height.
  add.shadowSize = {140.0f, 201.0f + 3 * 40.0f};  // a run of four cards
  add.card = &card;
  add.target = target;
  bus->Publish(add);
  ASSERT_EQ(shadows->activeShadows.count(&card), 1u);
  CardShadow* shadow = shadows->activeShadows.at(&card);
  Step(40);
  const platform::Vector2 size = platform::RectTransform::Of(shadow->GetSceneObject())->SizeDelta();
  EXPECT_NEAR(size.x, 182.0f, 0.01f);
  // The width grows by 30% to 182, but the height only by 30% of one card: 0.3 * 201 = 60.3.
  // Scaling the whole run would add 96.3.
  EXPECT_NEAR(size.y, 321.0f + 60.3f, 0.01f);
  target->GetTransform().SetPosition({300.0f, 400.0f, 0.0f});
  Step();
  EXPECT_EQ(shadow->GetSceneObject()->GetTransform().Position().x, 300.0f);

  Channel::RemoveShadow remove;
  remove.card = &card;
  bus->Publish(remove);
  EXPECT_TRUE(shadows->activeShadows.empty());
  // The object goes back to the pool instead of being destroyed, so the pointer can still be used
  // here.
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(shadow->GetSceneObject()));
  // Removing twice is tolerated: the second message only leaves a log line.
  bus->Publish(remove);
  EXPECT_TRUE(logs.Contains("but no shadow found!"));
}

}  // namespace
}  // namespace Quenfold
