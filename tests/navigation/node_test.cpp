/*
 * Follows a node's modal from attaching to detaching, first by calling the node directly and then
 * through a manager. In the direct tests the modal goes from Enter to Visible to Exit, and the
 * final step detaches it and clears the node for its next showing. No manager listens there, so a
 * Close is merely counted and the test itself makes the call that follows. The manager tests then
 * check that a refusing node never opens and that repeated showings leave no subscriptions behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Testing {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// A node that shows its modal outside the manager, so each hand-shake step is the test's.
class HandShakeTest : public NavigationTest {
 public:
  HandShakeTest() {
    AddContentTemplate("modal", "slot_modal", {});
    BuildNavigationScene();
    // The node was built without a resource, so its constructor left hasModal false; the flag is
    // set by hand because the tests attach the modal themselves.
    node.hasModal = true;
    bus().AddListener<NavigationChannel::Close>(&closes, [this](NavigationChannel::Close&) { ++closes; });
    // Counts the requests to take a modal off, which shows whether the node asked for a detach at
    // all.
    bus().AddListener<SlotChannel::DetachModal>(&detaches, [this](SlotChannel::DetachModal&) { ++detaches; });
  }

  void AttachModal() { node.AttachModalWithCallback(node.GetResourceSlug("modal"), std::make_shared<TestModalScreen>()); }

  RecordingNode node{"node", journal, true};
  int closes = 0;
  int detaches = 0;
};

TEST_F(HandShakeTest, TheEnterAnimationStartsOnceTheModalIsOnTheSceneAndAllowed) {
  int entered = 0;
  // Permission alone is not enough: the callback is kept until the modal is on the scene, so
  // entered stays 0 here and becomes 1 within AttachModal.
  node.SetStartEnterAnimationAllowed([&] { ++entered; });
  EXPECT_EQ(entered, 0);
  AttachModal();
  ASSERT_NE(node.modal(), nullptr);
  EXPECT_EQ(node.modal()->CurrentStatus(), Modals::Status::Enter);
  EXPECT_EQ(entered, 1);
  node.AfterEnterAnimationFinished();
  EXPECT_EQ(node.modal()->CurrentStatus(), Modals::Status::Visible);
  EXPECT_EQ(JournalOf({"AtModalEnter", "AtModalShow"}), (Strings{"AtModalEnter:modal", "AtModalShow:modal"}));
  // The modal is already on the scene now, so the callback runs within this call.
  node.SetStartEnterAnimationAllowed([&] { ++entered; });
  EXPECT_EQ(entered, 2);
}

TEST_F(HandShakeTest, TheExitHandShakeTakesTheModalOffAndClearsTheNode) {
  AttachModal();
  node.AfterEnterAnimationFinished();
  node.FeatureFinished();
  // featureFinished is already set by the first call, so the second one publishes no further
  // Close.
  node.FeatureFinished();
  EXPECT_EQ(closes, 1);
  int left = 0;
  // This call moves the modal to Exit, but the modal stays on the node until
  // AfterExitAnimationFinished. By the time that returns, the callback has run once and one
  // DetachModal has been published.
  node.SetStartExitAnimationAllowed([&] { ++left; });
  EXPECT_EQ(node.modal()->CurrentStatus(), Modals::Status::Exit);
  node.AfterExitAnimationFinished();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(detaches, 1);
  EXPECT_EQ(node.modal(), nullptr);
  // All three flags have to be reset, or the next showing would start with the permissions and the
  // finished state of this one.
  EXPECT_FALSE(node.featureFinished || node.startEnterAnimationAllowed || node.startExitAnimationAllowed);
  EXPECT_EQ(JournalOf({"AtModalExit", "AtModalHide", "AtModalDetach"}),
            (Strings{"AtModalExit:modal", "AtModalHide:modal", "AtModalDetach:modal"}));
  node.FeatureFinished();  // a new showing may ask again
  EXPECT_EQ(closes, 2);
}

// No modal was ever attached, yet the exit callback still has to run so that whoever waits for it
// can go on. The flags are cleared as usual, but no DetachModal is published.
TEST_F(HandShakeTest, TakingOffANodeThatNeverShowedOnlyClearsIt) {
  int left = 0;
  node.featureFinished = true;
  node.SetStartExitAnimationAllowed([&] { ++left; });
  node.AfterExitAnimationFinished();
  EXPECT_EQ(left, 1);
  // The stored callback is dropped after its run, so a later exit cannot run it again.
  EXPECT_EQ(node.afterExitCallback, nullptr);
  EXPECT_FALSE(node.featureFinished || node.startExitAnimationAllowed);
  EXPECT_EQ(detaches, 0);
}

TEST_F(HandShakeTest, AModalHiddenOrUnderAnInactiveParentIsNotVisible) {
  AttachModal();
  EXPECT_TRUE(node.isVisible());
  node.HideModal();
  EXPECT_FALSE(node.isVisible());
  node.ShowModal();
  EXPECT_TRUE(node.isVisible());
  // The modal itself is still shown at this point; isVisible turns false because of the inactive
  // parent alone.
  node.modalView()->GetSceneObject()->Parent()->SetActive(false);
  EXPECT_FALSE(node.isVisible());
}

TEST_F(HandShakeTest, ATemplateThatIsMissingOrNoModalCannotBeShown) {
  // This template exists but has no ModalInsertable, so it gets past the lookup and fails at the
  // next check; "missing" is never registered and fails at the lookup.
  bundle->AddTemplate("test_feature", "default", "plain", [](SceneObject* parent) {
    return platform::CreateUiObject("plain", parent);
  });
  struct Case {
    const char* resource;
    const char* error;
  };
  const Case cases[] = {
      {"missing",
       "AttachModal - ResourceLoader did not found prefab [FeatureSkinElementSlugs: featureSlug=test_feature, skinSlug=, "
       "resourceSlug=missing, reference=null]"},
      {"plain",
       "Prefab [FeatureSkinElementSlugs: featureSlug=test_feature, skinSlug=, resourceSlug=plain, reference=null] must "
       "have a ModalInsertable component, because is used as a Modal."},
  };
  // Called directly, the node lets the exception reach the caller. In both cases it must be left
  // without a modal, so a failed attempt does not look like a showing.
  for (const Case& c : cases) {
    try {
      node.AttachModalWithCallback(node.GetResourceSlug(c.resource), std::make_shared<TestModalScreen>());
      ADD_FAILURE() << c.resource;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_EQ(node.modal(), nullptr);
  }
}

// IsValid is not overridden, so the answer of Navigation::Node itself decides; the counter shows
// whether the manager got as far as attaching.
class BaseValidityNode : public Navigation::Node {
 public:
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override { ++attached; }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "base"; }
  int attached = 0;
};

// No navigation scene is built, as the node is refused before anything would be attached. Three
// requests check that the refusal holds on repetition and leaves nothing on the stack.
TEST_F(NavigationTest, ANodeThatKeepsTheBaseValidityNeverOpens) {
  BaseValidityNode refusing;
  auto flow = std::make_shared<TestFlow>();
  flow->registrations.emplace_back("TestModalScreen", &refusing);
  Navigation::Manager manager(flow);
  manager.Setup();
  for (int i = 0; i < 3; ++i) bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  EXPECT_EQ(refusing.attached, 0);
  EXPECT_EQ(manager.GetNavStack().Count(), 0);
}

// The subscriptions a showing of a modal could leave behind on the master bus.
int MasterSubscriptions() {
  // The counts are added up into one number, so a message type that a showing newly listens to on
  // this bus has to be added here to be covered.
  IEventBus& bus = EventBus::Instance();
  return bus.GetNumberOfListeners<NavigationChannel::Open>() + bus.GetNumberOfListeners<NavigationChannel::Close>() +
         bus.GetNumberOfListeners<NavigationChannel::AutoOpen>() +
         bus.GetNumberOfListeners<NavigationChannel::AutoClose>() +
         bus.GetNumberOfListeners<StickyChannel::RegisterNode>() +
         bus.GetNumberOfListeners<SlotChannel::AttachModal>() + bus.GetNumberOfListeners<SlotChannel::DetachModal>() +
         bus.GetNumberOfListeners<SlotChannel::AfterAttach>() +
         bus.GetNumberOfListeners<Events::ModalChannel::AtModalTouchClose>();
}

TEST_F(ModalTest, TenShowingsLeaveTheMasterBusAsTheyFoundIt) {
  // One full showing comes before the baseline, so subscriptions made once and kept are already
  // part of it and do not count as left behind.
  Show("modal", {});
  bus().Publish(NavigationChannel::Close(std::make_shared<TestModalScreen>()));
  Step();
  const int before = MasterSubscriptions();
  for (int i = 0; i < 10; ++i) {
    bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
    ASSERT_NE(View(), nullptr);
    // Finish makes the modal ask for its own closing, whereas the first showing was closed by a
    // Close from the test.
    View()->Finish();
    Step();
  }
  EXPECT_EQ(MasterSubscriptions(), before);
  // One showing before the baseline and ten in the loop make 11 validity checks and 11 closes, so
  // no round was skipped or closed twice.
  EXPECT_EQ(JournalOf({"IsValid"}).size(), 11u);
  EXPECT_EQ(closes, 11);
}

}  // namespace
}  // namespace Quenfold::Testing
