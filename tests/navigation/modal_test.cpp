/*
 * Drives modal status, message relay and pointer input, and checks what reaches the listeners. The
 * first test uses a bare Modal and its own bus; the others open a screen on the master bus, so
 * that the manager, the node and the modal frame have built the modal before the checks begin.
 * Content components write each relayed message into a shared journal, which the tests filter,
 * compare or clear between steps, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_close_button.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_overlay.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/navigation_fixture.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Testing {
namespace {

using Events::ModalChannel;
using Modals::Status;
using platform::LogLevel;
using Strings = std::vector<std::string>;

// The eight calls after the first check give six entries: the second Show repeats the current
// status, and SetCurrentStatus(std::nullopt) is silent. Init(Status::Visible) after a Hide is
// heard as a show, just as a call of Show would be.
TEST(ModalStatusTest, OnlyAChangedStatusIsAnnounced) {
  platform::Engine engine;
  Modals::Modal modal({});
  Strings heard;
  // Just the address is used, as the owner given to AddListener; the value is never read.
  int owner = 0;
  modal.myBus().AddListener<ModalChannel::AtModalShow>(&owner, [&](auto&) { heard.push_back("show"); });
  modal.myBus().AddListener<ModalChannel::AtModalHide>(&owner, [&](auto&) { heard.push_back("hide"); });
  modal.myBus().AddListener<ModalChannel::AtModalEnter>(&owner, [&](auto&) { heard.push_back("enter"); });
  modal.myBus().AddListener<ModalChannel::AtModalExit>(&owner, [&](auto&) { heard.push_back("exit"); });
  EXPECT_FALSE(modal.CurrentStatus().has_value());
  modal.Show();
  modal.Show();
  modal.Hide();
  modal.Init(Status::Visible);
  modal.SetCurrentStatus(Status::Enter);
  modal.SetCurrentStatus(Status::Exit);
  modal.SetCurrentStatus(std::nullopt);
  modal.Hide();
  EXPECT_EQ(heard, (Strings{"show", "hide", "show", "enter", "exit", "hide"}));
}

class ModalRelayTest : public ModalTest {
 public:
  ModalRelayTest() {
    // The template lambda copies the shared pointer, so the journal lives as long as the template
    // or a content component made from it.
    Journal into = journal;
    bundle->AddTemplate("test_feature", "default", "two_listeners", [into](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject("two_listeners", parent);
      auto* insertable = content->AddComponent<Modals::ModalInsertable>();
      insertable->labels = std::vector<std::string>{"slot_two"};
      content->AddComponent<ListeningContent>("first", into);
      platform::CreateUiObject("Child", content)->AddComponent<ListeningContent>("second", into);
      SceneObject* asleep = platform::CreateUiObject("Asleep", content);
      asleep->AddComponent<ListeningContent>("asleep", into);
      // The expected lists below name just "first" and "second", so an entry from this inactive
      // object would fail the test.
      asleep->SetActive(false);
      return content;
    });
    node = std::make_unique<RecordingNode>("node", journal, true, "two_listeners");
    flow = std::make_shared<TestFlow>();
    // TestFlow::Setup publishes one RegisterNode for each entry it finds, so the node is added
    // before manager->Setup(). The flow holds a raw pointer; the fixture's unique_ptr keeps the
    // node alive.
    flow->registrations.emplace_back("TestModalScreen", node.get());
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
};

TEST_F(ModalRelayTest, EveryActiveListenerOfTheContentHearsTheModalUntilItIsDetached) {
  bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  // Without an in animation the frame reports its end while the show is still being delivered:
  // the frame heard the show first, so the content hears the end before the show.
  EXPECT_EQ(JournalOf({"AtModal"}),
            (Strings{"AtModalAttach:first", "AtModalAttach:second", "AtModalInAnimationFinished:first",
                     "AtModalInAnimationFinished:second", "AtModalShow:first", "AtModalShow:second"}));
  journal->clear();
  IEventBus& modalBus = node->modal()->myBus();
  // The content built by the template is the first child of the frame's content holder.
  auto* insertable = node->modalView()->myContentGO->Child(0)->GetComponent<Modals::ModalInsertable>();
  insertable->AttachModal(node->modalView());  // a second wiring is ignored
  // One message gives one entry per active listener. If the second wiring had taken effect, there
  // would be four entries instead of two.
  modalBus.Publish(ModalChannel::AtModalClickOverlay());
  EXPECT_EQ(*journal, (Strings{"AtModalClickOverlay:first", "AtModalClickOverlay:second"}));
  journal->clear();
  bus().Publish(NavigationChannel::Close(std::make_shared<TestModalScreen>()));
  // Hide goes to both listeners before either hears the detach, so content can still react to the
  // hide while attached.
  EXPECT_EQ(JournalOf({"AtModal"}), (Strings{"AtModalHide:first", "AtModalHide:second", "AtModalDetach:first",
                                             "AtModalDetach:second"}));
  journal->clear();
  modalBus.Publish(ModalChannel::AtModalShow());
  EXPECT_TRUE(journal->empty());
}

class ModalInputTest : public ModalTest {
 public:
  // The modal is already showing when a test body starts. The listener sits on the master bus, so
  // masterCloses counts what arrives there, while the journal records what the content hears
  // through the modal.
  ModalInputTest() {
    Modals::Options options;
    options.overlayType = Modals::OverlayType::FullScreen;
    options.overlayColor = platform::Color{0.0f, 0.0f, 0.0f, 0.5f};
    options.closeButtonAtShow = true;
    Show("modal", options);
    bus().AddListener<ModalChannel::AtModalTouchClose>(&masterCloses, [this](auto&) { ++masterCloses; });
  }

  Modals::ModalCloseButton* CloseButton() const {
    return View()->myCloseButton->GetComponent<Modals::ModalCloseButton>();
  }

  platform::PointerEventData pointer;
  int masterCloses = 0;
};

TEST_F(ModalInputTest, TheCloseButtonClosesOnceASecondAndOnlyAfterAPress) {
  Modals::ModalCloseButton* button = CloseButton();
  button->OnPointerClick(pointer);  // a drag ending on the button
  EXPECT_TRUE(JournalOf({"AtModalTouchClose"}).empty());
  // The second press and click come ten frames after the first pair, well within the second, so
  // they are ignored although the press was there.
  for (int i = 0; i < 2; ++i) {
    button->OnPointerDown(pointer);
    button->OnPointerClick(pointer);
    Step(10);
  }
  // ListeningContent writes this entry from AtModalClickClose, under the name of the message
  // rather than of the method.
  EXPECT_EQ(JournalOf({"AtModalTouchClose"}), Strings{"AtModalTouchClose:modal"});
  EXPECT_EQ(masterCloses, 1);
  // Together with the 20 frames of the loop this puts the next click 80 frames after the accepted
  // one, so it counts again.
  Step(60);
  button->OnPointerDown(pointer);
  button->OnPointerClick(pointer);
  EXPECT_EQ(masterCloses, 2);
}

TEST_F(ModalInputTest, ACloseButtonWithoutABusReportsIt) {
  Modals::ModalCloseButton* button = CloseButton();
  // With the bus cleared, even a proper press and click ends in an error log, and the master bus
  // hears nothing.
  button->bus = nullptr;
  button->OnPointerDown(pointer);
  button->OnPointerClick(pointer);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "ModalCloseButton doesnot have modal busModalBase"));
  EXPECT_EQ(masterCloses, 0);
}

TEST_F(ModalInputTest, TheOverlayIsDrawnAndATapOrADragOnItIsAClick) {
  SceneObject* fullscreen = View()->myOverlayGO->Find("Fullscreen");
  ASSERT_TRUE(fullscreen->ActiveSelf());
  // 0.5 is exact in binary floating point, so the alpha is compared without a tolerance.
  EXPECT_EQ(fullscreen->GetComponent<platform::Image>()->GetColor().a, 0.5f);
  EXPECT_EQ(platform::RectTransform::Of(fullscreen)->SizeDelta(), (platform::Vector2{1080.0f, 1920.0f}));
  auto* overlay = fullscreen->GetComponent<Modals::ModalOverlay>();
  overlay->OnPointerClick(pointer);
  // The start of a drag is published as the same message as a click, so the two calls give two
  // equal entries.
  overlay->OnBeginDrag(pointer);
  EXPECT_EQ(JournalOf({"AtModalClickOverlay"}), (Strings{"AtModalClickOverlay:modal", "AtModalClickOverlay:modal"}));
  EXPECT_TRUE(View()->myCloseButton->ActiveSelf());
}

}  // namespace
}  // namespace Quenfold::Testing
