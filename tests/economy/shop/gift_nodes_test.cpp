/*
 * Checks when the two gift nodes may open and what happens when they do. Announce puts a tutorial
 * storage and a gift manager on the bus as sticky providers, and the welcome gift node takes both
 * from there to decide whether it is valid. Open runs a node through a real navigation manager,
 * and OnScreen names the modal that ended up on the scene. The providers are raw pointers to
 * objects local to a test, so they are taken off the bus again before another test can read them.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/shop/gift_nodes.h"
#include "economy/shop_channel.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold {
namespace {

using Source = ShopChannel::WelcomeGiftModalOpened::Source;
using platform::SceneObject;
using Testing::NavigationTest;
using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using GiftProvider = StickyChannel::ProviderRequestAsync<WelcomeGiftManager>;

// One screen serves both nodes: Open registers whichever node is under test for it.
struct GiftScreen : QFScreen {
  GiftScreen() : QFScreen(false, ScreenType::Modal) {}
};

// Reports the step for the key "welcome_gift" alone. A node that asked for any other key would get
// 0, a step at which the gift is not offered.
class StepStorage : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view key) const override { return key == "welcome_gift" ? step : 0; }
  // Starts at the one step that allows the gift, so tests set it only when they want a refusal.
  int step = 1;
};

// A gift manager whose validity the test sets; it notes whether the modal was on the scene when
// the gift was granted.
class RecordingGift : public WelcomeGiftManager {
 public:
  bool IsValid() override { return valid; }
  // Keeps every source in a list, so a second grant would show up as a second entry. The hook runs
  // inside the call, which lets a test look at the scene at the very moment of the grant.
  void WelcomeGiftModalOpened(Source source) override {
    sources.push_back(source);
    if (onOpened) onOpened();
  }
  void AlertIconShown() override {}
  bool valid = true;
  std::vector<Source> sources;
  std::function<void()> onOpened;
};

class GiftNodesTest : public NavigationTest {
 protected:
  // Carries no data; it only marks the root of a modal, so that OnScreen can find it.
  struct Marker : platform::Component {};

  GiftNodesTest() {
    BuildNavigationScene();
    // Both templates are always registered, so the name found on the scene tells which one a node
    // really asked for.
    for (const char* resource : {"WelcomeGiftModal", "GiftModal"}) {
      const std::string name = resource;
      // The name is captured by value because the factory runs long after this loop has ended.
      bundle->AddTemplate("ShopModals", "default", name, [name](SceneObject* parent) {
        SceneObject* content = platform::CreateUiObject(name, parent);
        platform::RectTransform::Of(content)->Stretch();
        // The label is made from the name, giving slot_WelcomeGiftModal and slot_GiftModal, so the
        // two modals do not share a slot.
        content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_" + name};
        content->AddComponent<Marker>();
        return content;
      });
    }
  }
  // The storage and the gift of a test body are gone by now, while the sticky events still point
  // at them.
  ~GiftNodesTest() override {
    bus().RemoveStickyEvents<FtueProvider>();
    bus().RemoveStickyEvents<GiftProvider>();
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  // A null argument publishes nothing, as opposed to a provider that holds null. What was
  // announced earlier for that type stays in force.
  void Announce(IFtueStorage* storage, WelcomeGiftManager* gift) {
    if (storage != nullptr) bus().Publish(std::make_shared<FtueProvider>(storage));
    if (gift != nullptr) bus().Publish(std::make_shared<GiftProvider>(gift));
  }
  // Answers "none" when no modal is attached, so callers can compare strings without a null check.
  // It is also called in the middle of an opening, from the gift's hook.
  std::string OnScreen() const {
    Marker* marker = root->GetComponentInChildren<Marker>();
    return marker != nullptr ? marker->GetSceneObject()->Name() : "none";
  }
  // The args reach the node with the request; left out, they are an empty std::any. The 40 frames
  // let the modal attach before the scene is read.
  std::string Open(Navigation::Node& node, std::any args = {}) {
    flow->registrations = {{"GiftScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<GiftScreen>(), std::move(args)));
    Step(40);
    return OnScreen();
  }

  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(GiftNodesTest, TheWelcomeGiftOpensOnlyAtStepOneOfItsFlowWhileItsManagerOffersIt) {
  struct Case {
    const char* name;
    bool storage;
    int step;
    bool gift;
    bool giftValid;
    bool valid;
  };
  // Only one of the six rows is valid: a storage at step 1 together with a manager that agrees.
  // The step in the first row has no effect, since no storage is announced there.
  const Case cases[] = {
      {"no storage (step -1)", false, 0, true, true, false},
      {"step 0", true, 0, true, true, false},
      {"step 1", true, 1, true, true, true},
      {"step 2", true, 2, true, true, false},
      {"step 1, the manager says no", true, 1, true, false, false},
      {"step 1, no manager", true, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepStorage storage;
    storage.step = c.step;
    RecordingGift gift;
    gift.valid = c.giftValid;
    Announce(c.storage ? &storage : nullptr, c.gift ? &gift : nullptr);
    // Created after the announcement on purpose: the node has to pick up providers that were
    // published before it existed.
    WelcomeGiftModalNode node;
    EXPECT_EQ(node.IsValid({}), c.valid);
    // The storage and the gift die at the end of this round. A leftover provider would also spoil
    // the rows that rely on having none.
    bus().RemoveStickyEvents<FtueProvider>();
    bus().RemoveStickyEvents<GiftProvider>();
  }
}

TEST_F(GiftNodesTest, TheWelcomeGiftIsGrantedAfterItsModalIsAttachedWithTheLastSourceGiven) {
  StepStorage storage;
  RecordingGift gift;
  Announce(&storage, &gift);
  WelcomeGiftModalNode node;
  EXPECT_EQ(node.modalOpenSource, Source::Automatically);
  std::string onScreenAtGrant;
  // Captures locals by reference, which is fine because the grant happens inside Open below.
  gift.onOpened = [&] { onScreenAtGrant = OnScreen(); };

  EXPECT_EQ(Open(node, Source::GiveUp), "WelcomeGiftModal");
  // Proves the order: the modal was already on the scene when the gift was granted. A grant before
  // attaching would have recorded "none".
  EXPECT_EQ(onScreenAtGrant, "WelcomeGiftModal");
  ASSERT_EQ(gift.sources.size(), 1u);
  EXPECT_EQ(gift.sources[0], Source::GiveUp);

  // Args of another kind leave the kept source alone.
  EXPECT_TRUE(node.IsValid(std::string("icon")));
  // IsValid does more than answer: it also stores a Source passed to it, so a mere check with
  // Source::Icon changes what the node holds.
  EXPECT_EQ(node.modalOpenSource, Source::GiveUp);
  EXPECT_TRUE(node.IsValid(Source::Icon));
  EXPECT_EQ(node.modalOpenSource, Source::Icon);
}

TEST_F(GiftNodesTest, ALaterAnnouncementReplacesTheProvidersWithoutNewSubscriptions) {
  WelcomeGiftModalNode node;
  // Counted after the node is built, so its own subscriptions are already included.
  const int ftueListeners = bus().GetNumberOfListeners<FtueProvider>();
  const int giftListeners = bus().GetNumberOfListeners<GiftProvider>();
  StepStorage first;
  first.step = 2;
  RecordingGift gift;
  Announce(&first, &gift);
  // Ten calls make a leak plain: one new subscription per check would raise the counts by ten.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(node.IsValid({}));
  StepStorage second;
  // Replaces the storage only; the gift announced before is still the one in use. The new storage
  // is at step 1, which turns the answer to true.
  Announce(&second, nullptr);
  EXPECT_EQ(node.ftueStorage, &second);
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_EQ(bus().GetNumberOfListeners<FtueProvider>(), ftueListeners);
  EXPECT_EQ(bus().GetNumberOfListeners<GiftProvider>(), giftListeners);
}

// No provider is announced here, so this node's validity depends on neither the tutorial step nor
// a gift manager.
TEST_F(GiftNodesTest, TheGiftModalAlwaysOpensUnderTheShopModals) {
  GiftModalNode node;
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_EQ(node.GetFeatureSlug(), "GiftModalNode");
  // The node names no resource path of its own, and the modal still comes up from the bundle.
  EXPECT_EQ(node.GetResourcePaths(), std::nullopt);
  EXPECT_EQ(Open(node), "GiftModal");
}

// Needs no fixture: the nodes are found by screen name without a scene or manager. The created
// node is a temporary that lives just long enough for the cast to be compared.
TEST(GiftNodeFactoryTest, TheShopsRegisterBothGiftNodes) {
  EXPECT_NE(dynamic_cast<WelcomeGiftModalNode*>(Navigation::NodeFactory::Create("WelcomeGiftScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<GiftModalNode*>(Navigation::NodeFactory::Create("GiftScreen").get()), nullptr);
}

}  // namespace
}  // namespace Quenfold
