#pragma once

#include "economy/paying_status.h"

namespace Quenfold {

class DXLDocument;

// The cloud document manager as features read it. Announced with
// StickyChannel::ProviderRequestAsync<DXLManager>; the module keeps it as its `chief`.
class DXLManager {
 public:
  virtual ~DXLManager() = default;
  // The document in force; none before the first sync.
  DXLDocument* currentDocument = nullptr;
  // A copy of the last document taken without an identity change, and the one before a new identity.
  DXLDocument* previousDocument = nullptr;
  DXLDocument* previousIdentity = nullptr;
  bool syncInProgress = false;
  bool isActive = false;
  bool canSendData = true;
  // Set by the identity-aware manager while identities are switched.
  bool identityChangeInProgress = false;

  // A parsed document is in force.
  virtual bool HasData() const { return currentDocument != nullptr; }
  virtual PayingStatus GetPayingStatus(bool /*onlyLocal*/) const { return PayingStatus::nonPayer; }
};

}  // namespace Quenfold
