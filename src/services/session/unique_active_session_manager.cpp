/*
 * Keeps this device in a connection room named after the current cloud document and reacts when it
 * is kicked out. Document updates, finished connects and explicit join requests lead to JoinRoom,
 * which does nothing while joinedRoom is set, so they may arrive in any order and repeatedly. A
 * successful join turns document sending on; a kick turns it off and raises the popup, but not
 * before the round's board is ready. The popup's retry comes back as a Channel::JoinRoom message
 * and reads JoinedRoom() to learn whether the join held.
 */
#include "services/session/unique_active_session_manager.h"

#include <memory>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/persistent_connection.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_templates.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "services/session/unique_active_session_popup.h"

namespace Quenfold::UniqueActiveSession {

namespace {

using Channel = PersistentConnectionChannel;

// The variable exists so that its initialiser runs at static initialisation and installs the
// factory. The shared_ptr<void> still destroys the manager through its real type, so the
// destructor below does run.
[[maybe_unused]] const bool factorySet = [] {
  PersistentConnectionQFModule::SessionFactory() = [](PersistentConnectionQFModule& module) -> std::shared_ptr<void> {
    return std::make_shared<UniqueActiveSessionManager>(module);
  };
  return true;
}();

}  // namespace

UniqueActiveSessionManager::UniqueActiveSessionManager(PersistentConnectionQFModule& module) : module(&module) {
  auto&& bus = EventBus::Instance();
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
    if (e.manager) dxlManager = e.manager;
    JoinRoom();
  });
  // A new identity means another document and so another room name; the old room has to be left
  // before JoinRoom can get past its joinedRoom check.
  bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](auto&) { LeaveRoom(); });
  bus.AddListener<Channel::OnConnectRequestFinished>(this, [this](Channel::OnConnectRequestFinished& e) {
    if (!e.connected) {
      joinedRoom = false;
      return;
    }
    // Connects in quick succession keep one pending join: the older timer is dropped and the 0.2 s
    // wait starts again.
    if (rejoinTimer.IsActive()) rejoinTimer.Kill();
    rejoinTimer = DelayedCall(0.2f, [this] {
      rejoinTimer = {};
      JoinRoom();
    });
  });
  bus.AddListener<Channel::OnDisconnected>(this, [this](auto&) { joinedRoom = false; });
  bus.AddListener<Channel::JoinRoom>(this, [this](auto&) { JoinRoom(); });
  bus.AddListener<Channel::KickedFromRoom>(this, [this](auto&) { AtKicked(); });
  bus.AddListener<Channel::LostConnectionModalAction>(
      this, [this](Channel::LostConnectionModalAction& e) { lostConnectionModalOpened = e.popupOpened; });
  bus.AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(this, [this](BoardV2Channel::BoardReadyAfterInitPlayer& e) {
    // A board without a model is the single player's own.
    if (e.boardModel == nullptr || e.boardModel->isLocalUser()) AtBoardReady();
  });
  // Both flags belong to one round. A kick left over from a finished round would otherwise raise
  // the popup as soon as the next board is ready.
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    gameReady = false;
    kickedFromRoomBeforeBoardReady = false;
  });
  // Sticky, so views created later still receive the manager; the destructor has to take it back,
  // or they would be handed a dangling pointer.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>>(this));
  AttachPopup(false);
  // The document manager may have announced itself already: the announcement replays now.
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxlManager = e.Instance();
        JoinRoom();
      });
}

UniqueActiveSessionManager::~UniqueActiveSessionManager() {
  EventBus::Instance().RemoveAllListeners(this);
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>>();
  if (rejoinTimer.IsActive()) rejoinTimer.Kill();
  // The popup lives in the scene and can outlast the manager. Without its pointer it treats the
  // room as not joined.
  if (UniqueActiveSessionPopup* popup = partialPopup.Get()) popup->ForgetManager();
}

// Throws without a current document, so callers check first, as JoinRoom does. Only the project
// code is lowercased: a code name "Abc" and id "X7" give "abc_X7", or plain "X7" when the module
// does not ask for the code.
std::string UniqueActiveSessionManager::RoomId() const {
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr)
    throw Exception("Trying to get DXL id before DXL is ready!");
  const std::string& id = dxlManager->currentDocument->dxlID;
  if (!module->appendProjectCodeToRoomId.AsBool()) return id;
  return InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode)) + "_" + id;
}

void UniqueActiveSessionManager::JoinRoom() {
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) {
    joinedRoom = false;
    return;
  }
  if (joinedRoom) return;
  IPersistentConnectionManager* connection = IPersistentConnectionManager::InstanceOrNull();
  if (connection == nullptr) return;
  const std::string room = RoomId();
  try {
    // The answer arrives through the callback, and joinedRoom turns true only there. The name is
    // captured because the current document may have changed by then.
    connection->JoinRoom(room, [this, room](bool joined) {
      if (!joined) {
        joinedRoom = false;
        return;
      }
      EventBus::Instance().Publish(Channel::OnJoinedRoom());
      EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(true));
      joinedRoom = true;
      lastRoomId = room;
    });
  } catch (const NotImplementedException&) {
    joinedRoom = false;  // a connection without rooms: the rule cannot hold
  }
}

void UniqueActiveSessionManager::LeaveRoom() {
  // Leaves by the name stored at the join; RoomId() would follow the current document, which may
  // already be a different one.
  if (!joinedRoom) return;
  joinedRoom = false;
  if (IPersistentConnectionManager* connection = IPersistentConnectionManager::InstanceOrNull())
    connection->LeaveRoom(lastRoomId);
}

void UniqueActiveSessionManager::AtKicked() {
  // Before the board is ready the kick is only noted, and AtBoardReady calls this method again
  // once gameReady is true.
  if (!gameReady) {
    kickedFromRoomBeforeBoardReady = true;
    return;
  }
  joinedRoom = false;
  ShowPopup();
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(false));
}

void UniqueActiveSessionManager::AtBoardReady() {
  gameReady = true;
  if (kickedFromRoomBeforeBoardReady) AtKicked();
}

void UniqueActiveSessionManager::ShowPopup() {
  UniqueActiveSessionPopup* popup = partialPopup.Get();
  // With no popup alive, one is attached and this method runs again from the attach callback. That
  // second call happens only after partialPopup resolves, so the two cannot loop.
  if (popup == nullptr) {
    AttachPopup(true);
    return;
  }
  // Behind the lost-connection popup while that one is open.
  if (!lostConnectionModalOpened) popup->GetSceneObject()->SetAsLastSibling();
  popup->StartInAnimation();
}

void UniqueActiveSessionManager::AttachPopup(bool thenShow) {
  EventBus::Instance().Publish(SlotChannel::ForceAttachGameObject(
      "unique_active_session", Navigation::ScreenType::Popup, UniqueActiveSessionPopup::kFeatureSlug,
      UniqueActiveSessionPopup::kResourceSlug, [this, thenShow](platform::SceneObject* made) {
        ScreenTemplates::ResetPlacement(made);
        partialPopup = made->GetComponent<UniqueActiveSessionPopup>();
        if (UniqueActiveSessionPopup* popup = partialPopup.Get()) {
          // Init hides the blocker, so it has to come before ShowPopup, which makes it visible.
          popup->Init(this);
          if (thenShow) ShowPopup();
        }
      }));
}

}  // namespace Quenfold::UniqueActiveSession
