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
  struct SetDXLCanSendData;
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

// Allows or stops sending the document (another device took over the session).
struct DxlEventChannel::SetDXLCanSendData : DxlEventChannel {
  explicit SetDXLCanSendData(bool enabled) : enabled(enabled) {}
  bool enabled;
};

struct DxlEventChannel::IdentitySwitchFinished : DxlEventChannel {
  explicit IdentitySwitchFinished(bool local = true) : localIdentitySelected(local) {}
  bool localIdentitySelected;
};

struct DxlEventChannel::FinishedResettingDeviceFlags : DxlEventChannel {
  explicit FinishedResettingDeviceFlags(bool changed = false, DXLDocument* document = nullptr)
      : dataChanged(changed), newDocument(document) {}
  bool dataChanged;
  DXLDocument* newDocument;
};

// Stand-in: a feature's entry for the custom data of the document; the manager sends it with the next delta.
struct DxlEventChannel::CustomDataUpdated : DxlEventChannel {
  CustomDataUpdated(std::string key, Json data, bool triggerSendUpdate)
      : key(std::move(key)), data(std::move(data)), triggerSendUpdate(triggerSendUpdate) {}
  std::string key;
  Json data;
  bool triggerSendUpdate;
};

// Stand-in: a feature drops its entry from the custom data.
struct DxlEventChannel::RemoveCustomData : DxlEventChannel {
  RemoveCustomData(std::string key, bool triggerSendUpdate) : key(std::move(key)), triggerSendUpdate(triggerSendUpdate) {}
  std::string key;
  bool triggerSendUpdate;
};

// Stand-in: a merged document came back and is in force.
struct DxlEventChannel::DocumentUpdate : DxlEventChannel {
  explicit DocumentUpdate(DXLManager* manager = nullptr, DXLDocument* document = nullptr)
      : manager(manager), document(document) {}
  DXLManager* manager;
  DXLDocument* document;
};

// Stand-in: the document now belongs to another identity.
struct DxlEventChannel::NewIdentity : DxlEventChannel {
  explicit NewIdentity(DXLDocument* document = nullptr) : newDocument(document) {}
  DXLDocument* newDocument;
};

// Stand-in: a fetched document is about to be adopted; device copies take their values from it.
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
