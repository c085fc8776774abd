/*
 * Runs the one-session-per-player rule against a live socket server, with this device's connection
 * and session manager on one side and a second plain client on the other. A document update makes
 * the manager join the room named after the document; when the other client joins the same room,
 * this device is kicked and must offer a retry. Bus events about sending, identity and popups go
 * into one list, so the tests check their order as well as their number. Network answers arrive in
 * their own time, so the tests pump until a condition holds and use fixed steps only for local
 * effects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "board/model/board_v2_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/invariant_text.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "net/connection/persistent_connection_manager.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "net/unique_active_session_channel.h"
#include "platform/display/canvas_presenter.h"
#include "platform/net/http_client.h"
#include "platform/net/socket_io_client.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/session/unique_active_session_manager.h"
#include "services/session/unique_active_session_node.h"
#include "services/session/unique_active_session_popup.h"
#include "support/socket_server/socket_server.h"
#include "qf_build_paths.h"

namespace Quenfold::Testing {
namespace {

using Channel = PersistentConnectionChannel;
using UniqueActiveSession::UniqueActiveSessionManager;
using UniqueActiveSession::UniqueActiveSessionPopup;

// Two devices of one player against the socket server: this one, with its connection and session
// rule, and another client that joins the same room.
class UniqueActiveSessionTest : public NavigationTest {
 public:
  UniqueActiveSessionTest() : document(std::nullopt, "ORL1") {
    UniqueActiveSessionPopup::RegisterTemplate(*bundle);
    UniqueActiveSession::UniqueActiveSessionModal::RegisterTemplate(*bundle);
    BuildNavigationScene();
    SceneObject* felt = platform::CreateUiObject("Felt", root->Find("CanvasScaledHolder/CanvasScreen"));
    platform::RectTransform::Of(felt)->Stretch();
    felt->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(18, 92, 58));
    platform::HttpClient::Settings settings;
    // The connection to the test server is encrypted with a test certificate, so its authority and
    // the server's address must both be set before Connect().
    settings.caFile = std::string(QF_TEST_CERTS_DIR) + "/ca.pem";
    platform::HttpClient::Instance().SetSettings(settings);
    module.socket_io_url.OverwriteValue(server.Host());
    connection = std::make_unique<PersistentConnectionManager>(module);
    IPersistentConnectionManager::SetInstance(connection.get());
    connection->Connect();
    // The document's id becomes the room id, so the other client has to join under the same text.
    document.dxlID = "doc-9";
    dxl.currentDocument = &document;
    auto&& bus = EventBus::Instance();
    // The listeners share one list on purpose: an expected value such as "popup opened", "send
    // off" then also fixes which came first.
    bus.AddListener<DxlEventChannel::SetDXLCanSendData>(this, [this](DxlEventChannel::SetDXLCanSendData& e) {
      heard.push_back(e.enabled ? "send on" : "send off");
    });
    bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
      heard.push_back(std::string("identity switch ") + (e.localIdentitySelected ? "local" : "cloud"));
    });
    bus.AddListener<UniqueActiveSessionChannel::UniqueActiveSessionModalAction>(
        this, [this](UniqueActiveSessionChannel::UniqueActiveSessionModalAction& e) {
          heard.push_back(e.popupOpened ? "popup opened" : "popup closed");
        });
    // Kicks are counted apart, because a kick on the menu is heard by this device but adds nothing
    // to the list.
    bus.AddListener<Channel::KickedFromRoom>(this, [this](auto&) { ++kicked; });
  }
  void TearDown() override {
    // The session manager goes before the connection it works with, and both go before the HTTP
    // client is reset and the navigation scene is torn down.
    session.reset();
    connection.reset();
    platform::HttpClient::ResetForTests();
    NavigationTest::TearDown();
  }
  ~UniqueActiveSessionTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Lets the server and the scene advance together until the condition holds, and returns whether
  // it did, so that callers can assert on it.
  bool Pump(const std::function<bool()>& done) {
    return server.RunUntil([this] { Step(); }, done);
  }
  // Needs a session manager. A popup that does not exist yet counts as hidden, and a visible one
  // counts only while its input blocker is active too.
  bool PopupVisible() const {
    UniqueActiveSessionPopup* popup = session->Popup();
    return popup && popup->Visible() && popup->inputBlocker->ActiveInHierarchy();
  }
  static void Screenshot(const std::string& name) {
    const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // The picture is first written under a name ending in the process id and then renamed, so test
    // processes running side by side do not share a half-written file. Dropping the last extension
    // turns "popup.png.4711" back into "popup.png".
    const std::filesystem::path shot = dir / (name + "." + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(shot, &error)) << error;
    std::filesystem::path kept = shot;
    std::filesystem::rename(shot, kept.replace_extension());
  }
  // The other device takes the session.
  void OtherDeviceJoins() {
    // The second client is created once and kept, so later calls are repeated joins by the same
    // device.
    if (!other) {
      platform::SocketIoClient::Options options;
      options.url = "wss://" + server.Host() + "/socket.io/";
      options.caFile = std::string(QF_TEST_CERTS_DIR) + "/ca.pem";
      other = std::make_unique<platform::SocketIoClient>(options);
      other->On("server_update", [this](const nlohmann::json&) { ++otherKicked; });
    }
    // The count is taken before the join and must grow by one, which makes the helper usable
    // several times in a test. On return the server has the join; this device may not have heard
    // its kick yet.
    const std::size_t joins = server.CountEvents("device_join");
    other->Emit("device_join", nlohmann::json::array({"doc-9"}));
    ASSERT_TRUE(Pump([&] { return server.CountEvents("device_join") == joins + 1; }));
  }

  // Declared first and therefore destroyed last, after the clients that are connected to it.
  qftest::SocketServer server;
  PersistentConnectionQFModule module;
  std::unique_ptr<PersistentConnectionManager> connection;
  std::unique_ptr<UniqueActiveSessionManager> session;
  std::unique_ptr<platform::SocketIoClient> other;
  DXLDocument document;
  DXLManager dxl;
  std::vector<std::string> heard;
  int otherKicked = 0;
  int kicked = 0;  // kicks this device heard
};

TEST_F(UniqueActiveSessionTest, AKickWaitsForTheBoardAndARetryTakesTheSessionBack) {
  ASSERT_TRUE(Pump([&] { return connection->GetCurrentStatus() == PersistentConnectionStatus::Connected; }));
  // Each test makes its own manager once the connection stands; the document update that follows
  // is what makes it join.
  session = std::make_unique<UniqueActiveSessionManager>(module);
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"send on"});

  // On the menu a kick shows nothing and the document may still be sent.
  OtherDeviceJoins();
  // Both clients are in the room at this point, so the kick does not by itself take this device
  // out of it.
  ASSERT_TRUE(Pump([&] { return server.Command("rooms") == R"({"doc-9":2})"; }));
  // The kick reaches this device in its own time, which a busy machine stretches.
  ASSERT_TRUE(Pump([&] { return kicked == 1; }));
  // The kick has arrived; these steps leave time for a popup that must not appear.
  Step(30);
  EXPECT_FALSE(PopupVisible());
  EXPECT_EQ(heard, std::vector<std::string>{"send on"});

  // The next board shows it and stops sending.
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(nullptr));
  Step(2);
  EXPECT_TRUE(PopupVisible());
  EXPECT_FALSE(session->JoinedRoom());
  EXPECT_EQ(heard, (std::vector<std::string>{"send on", "popup opened", "send off"}));
  Screenshot("unique_active_session_popup.png");

  // A retry joins again, which kicks the other device; the document changed there, so the cloud
  // state is taken once and the popup closes.
  heard.clear();
  session->Popup()->retryButton->Press();
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom(); }));
  // Joining again allows sending at once, but the popup stays until the account events below have
  // brought the newer document.
  EXPECT_TRUE(PopupVisible());
  ASSERT_TRUE(Pump([&] { return otherKicked == 1; }));
  EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(true, &document));
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  Step(2);
  EXPECT_FALSE(PopupVisible());
  EXPECT_EQ(heard, (std::vector<std::string>{"send on", "identity switch cloud", "popup closed"}));
}

TEST_F(UniqueActiveSessionTest, InARoundTheKickStaysBehindTheLostConnectionPopupAndARetryAfterARejoinClosesIt) {
  ASSERT_TRUE(Pump([&] { return connection->GetCurrentStatus() == PersistentConnectionStatus::Connected; }));
  session = std::make_unique<UniqueActiveSessionManager>(module);
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  // The popup is waited for as well, because it is used directly further down.
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom() && session->Popup() != nullptr; }));
  EXPECT_EQ(session->RoomId(), "doc-9");
  // With this setting the room id gains the project code in lower case and an underscore in front.
  // It is switched off again below, since the other client joins plain "doc-9".
  module.appendProjectCodeToRoomId.OverwriteValue("True");
  EXPECT_EQ(session->RoomId(),
            InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode)) + "_doc-9");
  module.appendProjectCodeToRoomId.OverwriteValue("False");
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(nullptr));

  // The lost-connection popup is open in front: the session popup opens behind it.
  SceneObject* popup = session->Popup()->GetSceneObject();
  // Created later under the same parent, so it starts in front of the session popup, as siblings
  // with a higher index are drawn on top.
  SceneObject* lostConnection = platform::CreateUiObject("LostConnectionPopup", popup->Parent());
  EventBus::Instance().Publish(Channel::LostConnectionModalAction(true, false));
  OtherDeviceJoins();
  ASSERT_TRUE(Pump([&] { return PopupVisible(); }));
  EXPECT_LT(popup->SiblingIndex(), lostConnection->SiblingIndex());

  // Kicked again while it shows: nothing new opens, and sending is forbidden again.
  OtherDeviceJoins();
  // The first kick left three entries. The fourth must be another "send off", with no second
  // "popup opened".
  ASSERT_TRUE(Pump([&] { return heard.size() == 4; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"send on", "popup opened", "send off", "send off"}));

  // The connection came back and rejoined by itself: the retry closes the popup without a join.
  int joinRequests = 0;
  // Counting starts before the reconnect, so neither the rejoin nor the retry may publish a join
  // request.
  EventBus::Instance().AddListener<Channel::JoinRoom>(this, [&](auto&) { ++joinRequests; });
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom(); }));
  session->Popup()->retryButton->Press();
  ASSERT_TRUE(Pump([&] { return !PopupVisible(); }));
  EXPECT_EQ(joinRequests, 0);
  EXPECT_EQ(heard.back(), "popup closed");
}

// The full-screen twin: its button or the overlay takes the session back, the close and back
// buttons do nothing, and a kick after it closed brings it back.
TEST_F(UniqueActiveSessionTest, TheSessionScreenRetriesIgnoresCloseAndComesBackAfterALateKick) {
  ASSERT_TRUE(Pump([&] { return connection->GetCurrentStatus() == PersistentConnectionStatus::Connected; }));
  session = std::make_unique<UniqueActiveSessionManager>(module);
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom(); }));
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(nullptr));
  OtherDeviceJoins();
  ASSERT_TRUE(Pump([&] { return !session->JoinedRoom(); }));
  // The kick on the board has already filled the list; only what the screen itself causes is of
  // interest from here.
  heard.clear();

  std::unique_ptr<Navigation::Node> node = Navigation::NodeFactory::Create("UniqueActiveSessionScreen");
  ASSERT_NE(dynamic_cast<UniqueActiveSession::UniqueActiveSessionNode*>(node.get()), nullptr);
  EXPECT_TRUE(node->IsValid({}));
  node->Attach(std::make_shared<RAVazuruzud::QFNavigationChannel::UniqueActiveSessionScreen>(QFScreen::ScreenType::Popup, std::any()), {});
  ASSERT_NE(node->modalView(), nullptr);
  auto* modal = node->modalView()->myContentGO->GetComponentInChildren<UniqueActiveSession::UniqueActiveSessionModal>();
  ASSERT_NE(modal, nullptr);
  // The screen reports itself open as soon as it is attached, before it is shown.
  EXPECT_EQ(heard, std::vector<std::string>{"popup opened"});
  // The button stays locked until the entry has finished, so an early press cannot start a join.
  EXPECT_FALSE(modal->retryButton->Interactable());
  node->ShowModal();
  node->SetStartEnterAnimationAllowed([] {});
  node->AfterEnterAnimationFinished();
  Step(30);
  ASSERT_TRUE(modal->retryButton->Interactable());
  Screenshot("unique_active_session_modal.png");

  for (bool backButton : {false, true}) {
    Events::ModalChannel::AtModalTouchClose close(backButton);
    modal->AtModalClickClose(close);
  }
  Step(30);
  EXPECT_TRUE(modal->textContainer->ActiveSelf());
  // The two joins are this device's first one and the other device's.
  EXPECT_EQ(server.CountEvents("device_join"), 2u) << "close and back join nothing";

  // The overlay retries: the join kicks the other device, and the next document closes it once.
  Events::ModalChannel::AtModalClickOverlay tap;
  modal->AtModalClickOverlay(tap);
  // While the join is under way the loader is shown and the overlay takes no further taps.
  EXPECT_TRUE(modal->loaderContainer->ActiveSelf());
  EXPECT_FALSE(modal->overlayInteractable);
  ASSERT_TRUE(Pump([&] { return session->JoinedRoom(); }));
  ASSERT_TRUE(Pump([&] { return otherKicked == 1; }));
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  // The second update arrives after the screen has closed and must not report the closing again.
  // No identity switch is heard, as this test publishes no FinishedResettingDeviceFlags.
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, &document));
  EXPECT_EQ(heard, (std::vector<std::string>{"popup opened", "send on", "popup closed"}));

  // Kicked again before it left: once it is gone the screen opens again.
  int reopened = 0;
  // Counts only requests for this very screen as a popup, so other screens opening would not
  // distort the result.
  EventBus::Instance().AddListener<NavigationChannel::Open>(this, [&](NavigationChannel::Open& e) {
    if (dynamic_cast<RAVazuruzud::QFNavigationChannel::UniqueActiveSessionScreen*>(e.screen.get()) &&
        e.screen->screenType == QFScreen::ScreenType::Popup)
      ++reopened;
  });
  OtherDeviceJoins();
  ASSERT_TRUE(Pump([&] { return !session->JoinedRoom(); }));
  // The kick alone does not reopen the screen while the old one is attached; the detach clears the
  // way, and one request must follow within 12 steps.
  Events::ModalChannel::AtModalDetach detach;
  modal->AtModalDetach(detach);
  Step(12);
  EXPECT_EQ(reopened, 1);
}

}  // namespace
}  // namespace Quenfold::Testing
