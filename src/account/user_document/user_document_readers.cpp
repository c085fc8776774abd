// The user manager reads documents through these, so the user code needs no part of the document
// client, which itself depends on the user manager.
#include <cstdint>
#include <optional>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "account/user/user_manager_setup.h"
#include "account/user_manager.h"

namespace Quenfold {

namespace {

constexpr const char* kAiLevelField = "ai_level";

PayingStatus CurrentDocumentStatus(const DXLManager& manager) {
  const DXLDocument* document = manager.currentDocument;
  if (!manager.HasData() || document == nullptr || !document->success) return PayingStatus::nonPayer;
  return document->GetPayingStatus(false);
}

std::optional<UserManagerSetup::DocumentFacts> Facts(const DXLDocument& document) {
  if (!document.success) return std::nullopt;
  UserManagerSetup::DocumentFacts facts;
  facts.payingStatus = document.GetPayingStatus(true);
  const Json* fields = document.projectFields();
  if (fields != nullptr && fields->is_object()) {
    auto it = fields->find(kAiLevelField);
    if (it != fields->end() && it->is_number_integer()) {
      const auto level = it->get<std::int64_t>();
      if (level >= INT32_MIN && level <= INT32_MAX) facts.aiLevel = static_cast<int>(level);
    }
  }
  return facts;
}

[[maybe_unused]] const bool userDocumentReadersRegistered = [] {
  UserManager::SetDocumentStatusReader(&CurrentDocumentStatus);
  UserManagerSetup::SetDocumentFactsReader(&Facts);
  return true;
}();

}  // namespace

}  // namespace Quenfold
