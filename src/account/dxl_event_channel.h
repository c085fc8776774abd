#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "core/util/json.h"
#include <nlohmann/json.hpp>

namespace Quenfold {

class DXLDocument;
class DXLManager;

// Messages of the cloud document client, on the master bus.
struct DxlEventChannel : GameEvent {
  struct SyncStarted;
  struct SyncFinished;
  struct Register;
  struct SetDXLCanSendData;
  struct AfterDocumentUpdate;
  struct IdentitySwitchFinished;
  struct FinishedResettingDeviceFlags;
  struct CustomDataUpdated;
  struct RemoveCustomData;
  struct DocumentUpdate;
  struct NewIdentity;
  struct ResetDeviceFlags;
  struct SyncDXLNow;
};

// A document request is going out; expectNewIdentity when it carries a login or logout.
struct DxlEventChannel::SyncStarted : DxlEventChannel {
  explicit SyncStarted(bool expectNewIdentity = false) : expectNewIdentity(expectNewIdentity) {}
  bool expectNewIdentity;
};

// The end of every sync; newDocumentWithSuccess when a reply became the document in force.
struct DxlEventChannel::SyncFinished : DxlEventChannel {
  SyncFinished(bool newDocumentWithSuccess, DXLManager* manager)
      : newDocumentWithSuccess(newDocumentWithSuccess), dxlManager(manager) {}
  bool newDocumentWithSuccess;
  DXLManager* dxlManager;
};

// The service met this player for the first time; isFirstProject when the document holds this game only.
struct DxlEventChannel::Register : DxlEventChannel {
  explicit Register(bool isFirstProject) : isFirstProject(isFirstProject) {}
  bool isFirstProject;
};

// Allows or stops sending the document (another device took over the session).
struct DxlEventChannel::SetDXLCanSendData : DxlEventChannel {
  explicit SetDXLCanSendData(bool enabled) : enabled(enabled) {}
  bool enabled;
};

struct DxlEventChannel::IdentitySwitchFinished : DxlEventChannel {
  explicit IdentitySwitchFinished(bool local = true, bool silent = false)
      : localIdentitySelected(local), silentIdentitySwitch(silent) {}
  bool localIdentitySelected;
  bool silentIdentitySwitch;
};

struct DxlEventChannel::FinishedResettingDeviceFlags : DxlEventChannel {
  explicit FinishedResettingDeviceFlags(bool changed = false, DXLDocument* document = nullptr)
      : dataChanged(changed), newDocument(document) {}
  bool dataChanged;
  DXLDocument* newDocument;
};

// A feature's entry for the custom data of the document; the manager sends it with the next delta.
struct DxlEventChannel::CustomDataUpdated : DxlEventChannel {
  CustomDataUpdated(std::string key, Json data, bool triggerSendUpdate)
      : key(std::move(key)), data(std::move(data)), triggerSendUpdate(triggerSendUpdate) {}
  CustomDataUpdated(std::string key, std::string text, bool triggerSendUpdate)
      : CustomDataUpdated(std::move(key), Json(std::move(text)), triggerSendUpdate) {}
  std::string key;
  Json data;
  bool triggerSendUpdate;
};

// A feature drops its entry from the custom data (heard by the identity-aware manager only).
struct DxlEventChannel::RemoveCustomData : DxlEventChannel {
  RemoveCustomData(std::string key, bool triggerSendUpdate) : key(std::move(key)), triggerSendUpdate(triggerSendUpdate) {}
  std::string key;
  bool triggerSendUpdate;
};

// A document is in force: after a sync that reached the reply, or from the backup
// (updateFromServer false).
struct DxlEventChannel::DocumentUpdate : DxlEventChannel {
  explicit DocumentUpdate(DXLManager* manager = nullptr, DXLDocument* document = nullptr, bool updateFromServer = false)
      : manager(manager), document(document), updateFromServer(updateFromServer) {}
  DXLManager* manager;
  DXLDocument* document;
  bool updateFromServer;
};

// Right after every DocumentUpdate, for readers that must come after all of its listeners.
struct DxlEventChannel::AfterDocumentUpdate : DxlEventChannel::DocumentUpdate {
  AfterDocumentUpdate(DXLManager* manager, DXLDocument* document) : DocumentUpdate(manager, document, false) {}
};

// The document now belongs to another identity.
struct DxlEventChannel::NewIdentity : DxlEventChannel {
  explicit NewIdentity(DXLDocument* document = nullptr, DXLManager* manager = nullptr)
      : newDocument(document), dxlManager(manager) {}
  DXLDocument* newDocument;
  DXLManager* dxlManager;
};

// A fetched document is about to be adopted; device copies take their values from it.
struct DxlEventChannel::ResetDeviceFlags : DxlEventChannel {
  ResetDeviceFlags(DXLManager* manager, DXLDocument* oldDocument, DXLDocument* newDocument, bool identitySwitch)
      : manager(manager), oldDxlDocument(oldDocument), newDxlDocument(newDocument), isFromIdentitySwitch(identitySwitch) {}
  DXLManager* manager;
  DXLDocument* oldDxlDocument;
  DXLDocument* newDxlDocument;
  bool isFromIdentitySwitch;
};

// Send the pending changes of the cloud document now.
struct DxlEventChannel::SyncDXLNow : DxlEventChannel {};

}  // namespace Quenfold
