#pragma once

#include <cstdint>
#include <memory>

#include "account/dxl/dxl_document.h"
#include "core/base/qf_model.h"

namespace Quenfold {

// Whether an identity switch was started and not finished; kept over a restart.
enum class DXLManagerMultipleIdentitiesStatus : std::int32_t { NotStarted = 0, InProgress = 1 };

class DXLManagerMultipleIdentitiesStatusHadler {
 public:
  static constexpr const char* kStorageKey = "dxlManagerStatusStorageKey";
  // An unreadable or unknown stored value is NotStarted.
  static DXLManagerMultipleIdentitiesStatus GetStatusFromStorage();
  static void SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus status);
};

// Both identities' documents, fetched for a switch.
class DXLDocumentWallet : public QFModel {
 public:
  std::unique_ptr<DXLDocument> oldDocument;  // the identity in use before the switch
  std::unique_ptr<DXLDocument> newDocument;  // the identity switched to
  bool isLoginTriggered = false;
  bool showDocumentSelectionModal = false;
};

}  // namespace Quenfold
