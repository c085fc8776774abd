/*
 * Keeps the piggy bank's two numbers in a local JSON object and levels them with the cloud
 * document. A setter changes the local object, saves it as text and then merges; a document update
 * runs the same merge without a setter. The merge writes the larger numbers to both sides and
 * publishes an update only if the cloud side changed. A new identity that brings its own
 * piggy-bank object empties the local one first.
 */
#include "economy/piggy_bank/piggy_bank_storage_and_dxl.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {

// A member as a number; a missing or non-integer member counts as 0.
int IntegerOf(const Json& object, const char* name) {
  if (!object.is_object()) return 0;
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return 0;
  const auto value = it->get<std::int64_t>();
  // Clamped before narrowing to int: 3000000000 becomes 2147483647 and does not wrap to a negative
  // number.
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

PiggyBankStorageAndDXL::PiggyBankStorageAndDXL() : localDocument(Json::object()) {
  // Unreadable text or a non-object is logged and leaves the empty object from the initializer, so
  // both numbers start at 0.
  try {
    Json stored = Json::parse(QFPlayerPrefs::GetPref(localStoreKey, "{}"));
    if (stored.is_object()) {
      localDocument = std::move(stored);
    } else {
      Logger::Error("PiggyBankStorage : the local copy is not an object");
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](auto& e) { dxl = e.Instance(); });
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(this));
  // A new document without a piggy-bank object leaves the local numbers alone, and the next merge
  // carries them into it.
  bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](DxlEventChannel::NewIdentity& e) {
    const Json* custom = e.newDocument == nullptr ? nullptr : e.newDocument->projectCustomDataFields();
    if (custom == nullptr || !custom->is_object()) return;
    auto it = custom->find(dxlDocumentKeyPiggyBank);
    // The next merge then takes the new identity's numbers.
    if (it != custom->end() && it->is_object()) localDocument = Json::object();
  });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](auto&) { MergeWithCloud(); });
}

PiggyBankStorageAndDXL::~PiggyBankStorageAndDXL() {
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>();
}

int PiggyBankStorageAndDXL::Member(const char* name) {
  // The missing member is added in memory only; it reaches the device setting with the next setter
  // call.
  if (!localDocument.contains(name)) localDocument[name] = 0;
  return IntegerOf(localDocument, name);
}

int PiggyBankStorageAndDXL::PiggyBankQuantity() { return Member(quantityMember); }
int PiggyBankStorageAndDXL::PiggyBankPurchaseNumber() { return Member(purchaseNumberMember); }

void PiggyBankStorageAndDXL::SetPiggyBankQuantity(int value) {
  localDocument[quantityMember] = std::max(0, value);
  SaveAndSync();
}

void PiggyBankStorageAndDXL::SetPiggyBankPurchaseNumber(int value) {
  // A smaller value cannot lower the count: with 5 recorded, setting 4 keeps 5.
  localDocument[purchaseNumberMember] = std::max(IntegerOf(localDocument, purchaseNumberMember), value);
  SaveAndSync();
}

void PiggyBankStorageAndDXL::SaveAndSync() {
  // Saved before merging, so the new number is on the device even when there is no cloud document
  // and the merge returns early.
  QFPlayerPrefs::SetPref(localStoreKey, localDocument.dump());
  MergeWithCloud();
}

// A missing piggy-bank object is made in the document, so a merge never sets a number back to 0.
void PiggyBankStorageAndDXL::MergeWithCloud() {
  // The document is taken only once the manager reports data; until then the local numbers wait
  // for a later write or document update.
  DXLDocument* document = dxl == nullptr || !dxl->HasData() ? nullptr : dxl->currentDocument;
  const Json* fields = document == nullptr ? nullptr : document->projectFields();
  if (fields == nullptr || !fields->is_object()) {
    Logger::Warn("PiggyBankStorage NO DXL TO SAVE");
    return;
  }
  const Json* storedCustom = document->projectCustomDataFields();
  // The whole custom data object is copied, because it is written back as one field and its other
  // members must survive.
  Json custom = storedCustom != nullptr && storedCustom->is_object() ? *storedCustom : Json::object();
  Json cloud = custom.contains(dxlDocumentKeyPiggyBank) && custom[dxlDocumentKeyPiggyBank].is_object()
                   ? custom[dxlDocumentKeyPiggyBank]
                   : Json::object();
  // Kept as the cloud had it, to tell below which numbers changed.
  const Json before = cloud;

  // Each number is decided on its own: cloud 40 and 3 against local 55 and 2 gives 55 and 3 on
  // both sides.
  const int quantity = std::max(IntegerOf(cloud, quantityMember), IntegerOf(localDocument, quantityMember));
  const int purchases = std::max(IntegerOf(cloud, purchaseNumberMember), IntegerOf(localDocument, purchaseNumberMember));
  cloud[quantityMember] = localDocument[quantityMember] = quantity;
  cloud[purchaseNumberMember] = localDocument[purchaseNumberMember] = purchases;

  PlayerPropertiesChannel::PiggyBankServerDataUpdated update;
  // The contains check must come first, since reading a missing member of a const Json is
  // undefined. The raw values are compared, so a cloud member that is not a number also counts as
  // changed.
  update.newPiggyBankBankQunatity = !before.contains(quantityMember) || before[quantityMember] != cloud[quantityMember];
  update.newPiggyBankPurchaseNumber =
      !before.contains(purchaseNumberMember) || before[purchaseNumberMember] != cloud[purchaseNumberMember];
  // When the cloud already holds both results, the document is left untouched and nothing is
  // published.
  if (!update.newPiggyBankBankQunatity && !update.newPiggyBankPurchaseNumber) return;
  custom[dxlDocumentKeyPiggyBank] = std::move(cloud);
  document->UpdateLocalField(dxlDocumentKeyBase, custom);
  update.documentKey = dxlDocumentKeyBase;
  // Moved only after the document has received it, as custom is empty of use from here on.
  update.data = std::move(custom);
  EventBus::Instance().Publish(update);
}

}  // namespace Quenfold
