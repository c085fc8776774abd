#pragma once

#include <optional>

#include "economy/paying_status.h"

namespace Quenfold {

class DXLDocument;
class DXLManager;
class UserManager;

// The start-up of a user manager, in its order: the legacy file moves into the settings, the
// stored status is loaded (nonPayer stored when there is none), the manager becomes the instance,
// and it listens to Logout, the document manager's announcement, PurchaseEnd and
// ResetDeviceFlags.
namespace UserManagerSetup {

// What the manager takes from a received document: its paying status (this game's fields) and AI
// level.
struct DocumentFacts {
  PayingStatus payingStatus = PayingStatus::nonPayer;
  std::optional<int> aiLevel;
};
// The facts of a document; none when it was not parsed.
using DocumentFactsReader = std::optional<DocumentFacts> (*)(const DXLDocument& document);
// The code that knows the document fills it at start-up.
void SetDocumentFactsReader(DocumentFactsReader reader);

void Run(UserManager& manager);

// A document was adopted: the AI level and paying status follow it.
void AtResetDeviceFlags(UserManager& manager, DXLManager* documentManager, const DXLDocument* newDocument,
                        bool isFromIdentitySwitch);

}  // namespace UserManagerSetup
}  // namespace Quenfold
