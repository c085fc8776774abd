#pragma once

#include <string>

#include "core/base/qf_model.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class DXLManager;
class PersistentConnectionQFModule;

namespace UniqueActiveSession {

class UniqueActiveSessionPopup;

// One device per player plays and writes the cloud document: each joins a room named after its
// document; a kicked device covers a running round with a popup and stops sending until a retry
// joins again.
class UniqueActiveSessionManager : public QFModel {
 public:
  explicit UniqueActiveSessionManager(PersistentConnectionQFModule& module);
  ~UniqueActiveSessionManager() override;

  void JoinRoom();
  void LeaveRoom();
  // The current document's id, with the project code in front when the module asks for it.
  std::string RoomId() const;
  bool JoinedRoom() const { return joinedRoom; }
  UniqueActiveSessionPopup* Popup() const { return partialPopup.Get(); }

  bool modalShowing = false;  // the full-screen variant; the manager shows the popup instead

 private:
  void AtKicked();
  void AtBoardReady();
  void ShowPopup();
  void AttachPopup(bool thenShow);

  PersistentConnectionQFModule* module;
  DXLManager* dxlManager = nullptr;
  bool gameReady = false;
  bool kickedFromRoomBeforeBoardReady = false;
  bool lostConnectionModalOpened = false;
  bool joinedRoom = false;
  std::string lastRoomId;
  platform::Handle<UniqueActiveSessionPopup> partialPopup;
  platform::Tween rejoinTimer;
};

}  // namespace UniqueActiveSession
}  // namespace Quenfold
