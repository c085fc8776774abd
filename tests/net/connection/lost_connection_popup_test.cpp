/*
 * Shows the lost-connection popup in a built navigation scene and checks its texts, loader and
 * buttons as connection messages arrive. Retries go out over the event bus as reconnect messages,
 * and the tests publish the connect results themselves, so no server takes part. The fixture
 * counts reconnects and closes and records the open and close actions. The last test covers the
 * same behaviour for the modal that a navigation screen node creates.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/navigation_fixture.h"
#include "net/connection/connection_templates.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "net/connection/lost_connection_modal_with_background.h"
#include "net/connection/lost_connection_node.h"
#include "net/connection/persistent_connection_manager.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/display/canvas_presenter.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "qf_build_paths.h"

namespace Quenfold::Testing {
namespace {

using Channel = PersistentConnectionChannel;
using Popup = LostConnection::LostConnectionModalWithBackground;

// The socket manager of a build without a socket server shows and hides the popup on its own.
class LostConnectionPopupTest : public NavigationTest {
 public:
  LostConnectionPopupTest() {
    RegisterConnectionTemplates(*bundle);
    BuildNavigationScene();
    SceneObject* felt = platform::CreateUiObject("Felt", root->Find("CanvasScaledHolder/CanvasScreen"));
    platform::RectTransform::Of(felt)->Stretch();
    felt->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(18, 92, 58));
    // The manager is built on the module, which is declared before it and therefore outlives it
    // even if TearDown never resets the manager.
    manager = std::make_unique<PersistentConnectionManager>(module);
    auto&& bus = EventBus::Instance();
    bus.AddListener<Channel::LostConnectionModalAction>(
        this, [this](Channel::LostConnectionModalAction& e) { actions.emplace_back(e.popupOpened, e.serversDown); });
    bus.AddListener<Channel::Reconnect>(this, [this](auto&) { ++reconnects; });
    bus.AddListener<Channel::OnCloseLostConnectionPopup>(this, [this](auto&) { ++closes; });
  }
  void TearDown() override {
    // The manager goes first, while the scene that the base TearDown handles is still in place; as
    // a plain member it would otherwise last until after that call.
    manager.reset();
    NavigationTest::TearDown();
  }
  ~LostConnectionPopupTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Opens the popup through the manager and runs two steps before handing it out. The pointer is
  // not owned by the caller. EXPECT is used because a gtest ASSERT cannot return from a function
  // with a result.
  Popup* Shown(bool serversDown) {
    manager->ShowLostConnectionModal(serversDown);
    Step(2);
    Popup* popup = manager->LostConnectionPopup();
    EXPECT_NE(popup, nullptr);
    return popup;
  }

  // What shows: lost-connection text, progress text, servers-offline text, loader, buttons enabled.
  static std::vector<bool> State(Popup* popup) {
    // The last entry is true only when all three buttons are interactable, so false means that at
    // least one is disabled, not necessarily all of them.
    return {popup->lostConnectionText->ActiveSelf(), popup->progressSavedText->ActiveSelf(),
            popup->serversOfflineText->ActiveSelf(), popup->loaderHolder->ActiveSelf(),
            popup->tryAgainButton->Interactable() && popup->closeButton->Interactable() &&
                popup->overlayButton->Interactable()};
  }

  static void Screenshot(const char* name) {
    std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // The process id is added as a last extension, for example "a.png.123", so test processes
    // running at once do not write to the same file. The replace_extension call with no argument
    // strips it again, and the rename puts the finished picture at "a.png".
    const std::filesystem::path shot = dir / (std::string(name) + "." + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(shot, &error)) << error;
    std::filesystem::path kept = shot;
    std::filesystem::rename(shot, kept.replace_extension());
  }

  PersistentConnectionQFModule module;
  std::unique_ptr<PersistentConnectionManager> manager;
  // Each pair is popupOpened, then serversDown, in the order the messages arrived.
  std::vector<std::pair<bool, bool>> actions;
  int reconnects = 0;
  int closes = 0;
};

TEST_F(LostConnectionPopupTest, TheStatesShowTheirTexts) {
  Popup* popup = Shown(false);
  EXPECT_TRUE(popup->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(State(popup), (std::vector<bool>{true, true, false, false, true}));
  Screenshot("lost_connection_no_connection.png");
  popup->RetryConnection();
  Step();
  // Retrying swaps the lost-connection text for the loader and disables the buttons, while the
  // progress text stays.
  EXPECT_EQ(State(popup), (std::vector<bool>{false, true, false, true, false}));
  Screenshot("lost_connection_retrying.png");

  // The retry failed because the servers are down: idle with that status.
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(false, true));
  Step();
  EXPECT_EQ(State(popup), (std::vector<bool>{false, false, true, false, true}));
  Screenshot("lost_connection_servers_down.png");
  popup->RetryConnection();
  // No step runs before this check, so RetryConnection must change the state at once. The progress
  // text stays hidden this time because the popup still has the servers-down status; the
  // servers-offline text gives way to the loader.
  EXPECT_EQ(State(popup), (std::vector<bool>{false, false, false, true, false}));
  Screenshot("lost_connection_servers_down_retrying.png");
  // Two retries and a failed result later there is still one action, the opening, because changing
  // state inside an open popup is not reported as opening it again.
  EXPECT_EQ(actions, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(LostConnectionPopupTest, EveryControlRetriesAndNoneCloses) {
  Popup* popup = Shown(true);
  // The first three go through the buttons, the last through the bus, as the native back button
  // has no control in the popup.
  const std::vector<std::function<void()>> controls = {
      [&] { popup->tryAgainButton->Press(); },
      [&] { popup->closeButton->Press(); },
      [&] { popup->overlayButton->Press(); },
      [&] { EventBus::Instance().Publish(Channel::NativeBackButtonPressedAction()); },
  };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // The previous control left the popup retrying with its buttons disabled, so without this
    // failed result the next press could not count.
    EventBus::Instance().Publish(Channel::OnConnectRequestFinished(false, true));  // back to idle
    controls[i]();
    Step();
    // The counter runs across the loop: after the third control, i is 2 and exactly 3 reconnects
    // are expected, so a control that sent none or two would fail here.
    EXPECT_EQ(reconnects, static_cast<int>(i + 1)) << i;
    EXPECT_TRUE(popup->GetSceneObject()->ActiveInHierarchy()) << i;
    EXPECT_TRUE(manager->LostConnectionModalShowing()) << i;
  }
}

TEST_F(LostConnectionPopupTest, AConnectClosesItOnceAndItShowsAgainLater) {
  Popup* popup = Shown(false);
  popup->RetryConnection();
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
  Step();
  EXPECT_FALSE(popup->GetSceneObject()->ActiveInHierarchy());
  EXPECT_FALSE(manager->LostConnectionModalShowing());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(actions, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  // A second success finds the popup already hidden and must not publish another close, so the
  // count stays at 1.
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
  EXPECT_EQ(closes, 1);

  // The same instance serves the next loss, and the manager may hide it.
  EXPECT_EQ(Shown(true), popup);
  // The popup was last left after a retry, so this also checks that showing it again clears the
  // loader and enables the buttons.
  EXPECT_EQ(State(popup), (std::vector<bool>{false, false, true, false, true}));
  manager->HideLostConnectionModal();
  EXPECT_FALSE(popup->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(closes, 2);
  // The close action carries the status of this second showing, servers down, where the first
  // close gave {false, false}.
  EXPECT_EQ(actions.back(), std::make_pair(false, true));
}

TEST_F(LostConnectionPopupTest, TheScreenNodeTakesThePartialOrTheFullModalAndEveryControlRetries) {
  auto made = Navigation::NodeFactory::Create("LostConnectionScreen");
  ASSERT_NE(dynamic_cast<LostConnection::LostConnectionNode*>(made.get()), nullptr);
  EXPECT_FALSE(made->IsValid({}));  // no connection module in this scene

  auto screen = std::make_shared<RAVazuruzud::QFNavigationChannel::LostConnectionScreen>();
  // Only a bool holding false selects the partial modal. True, an empty argument and a value of
  // another type, here the int 3, all end up with the full one.
  const std::pair<std::any, const char*> cases[] = {{std::any(false), "ModalPartial"}, {std::any(true), "ModalFull"},
                                                    {std::any(), "ModalFull"}, {std::any(3), "ModalFull"}};
  for (const auto& [args, resource] : cases) {
    LostConnection::LostConnectionNode node;
    node.Attach(screen, args);
    ASSERT_NE(node.modalView(), nullptr) << resource;
    EXPECT_EQ(node.modalView()->myContentGO->GetComponentInChildren<Modals::ModalInsertable>()->GetSceneObject()->Name(),
              resource);
  }
  LostConnection::LostConnectionNode node;
  node.Attach(screen, std::any(false));
  // Lets the attached modal run for a while before its button is pressed.
  Step(30);
  auto* modal = node.modalView()->myContentGO->GetComponentInChildren<LostConnection::LostConnectionModal>();
  ASSERT_NE(modal, nullptr);
  modal->tryAgainButton->Press();
  EXPECT_EQ(reconnects, 1);
  EXPECT_TRUE(modal->loaderHolder->ActiveSelf());
  EXPECT_FALSE(modal->overlayInteractable);
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(false, false));
  // The failed result is handled during Publish, with no step needed: the loader goes away and the
  // overlay accepts input again, which makes the next retry possible.
  EXPECT_FALSE(modal->loaderHolder->ActiveSelf());
  EXPECT_TRUE(modal->overlayInteractable);
  Events::ModalChannel::AtModalTouchClose close(true);  // the back button
  // A close request on this modal is turned into another retry, raising the count from 1 to 2.
  modal->AtModalClickClose(close);
  EXPECT_EQ(reconnects, 2);
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
  // Unlike a failure, a successful result does not make the button usable again.
  EXPECT_FALSE(modal->tryAgainButton->Interactable());
}

}  // namespace
}  // namespace Quenfold::Testing
