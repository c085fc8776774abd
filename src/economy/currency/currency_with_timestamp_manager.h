#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"

namespace Quenfold {

// The keeper of one currency's balance C: the balance and the time of its last accepted change
// (plus 1) live in the settings, and every balance message of C on the master bus is answered
// here. A change older than the last accepted one is refused and leaves no trace: no store, no
// announcement, no answer. A derived keeper's constructor calls AttachListeners once it is set up.
template <class C>
class CurrencyWithTimestampManager : public QFModel {
 public:
  using Channel = CurrenciesChannel;

  virtual CurrencyName GetCurrencyName() const = 0;
  virtual const char* GetCurrencyKey() const = 0;
  virtual const char* GetCurrencyTimestampKey() const = 0;
  virtual int GetStartingAmount() const = 0;

  // The balance; the first read stores the starting amount.
  int GetAvailableCurrency() {
    int quantity = GetCurrencyFromStorage();
    if (quantity == -1) {
      quantity = std::max(0, GetStartingAmount());
      SetCurrencyQuantityAndTimestamp(0, quantity, GetCurrentTimestamp(), CurrencyUpdateSource::StartingAmount);
    }
    return quantity;
  }

  // False when the time rule refused the change.
  bool AddCurrency(int quantity, CurrencyUpdateSource source) {
    const int updated = std::max(0, GetAvailableCurrency() + quantity);
    return SetCurrencyQuantityAndTimestamp(updated - quantity, updated, GetCurrentTimestamp(), source);
  }

  // False when the time rule refused the change, or the time cannot be stored.
  bool SetCurrencyQuantityAndTimestamp(int oldQuantity, int newQuantity, std::int64_t timestamp,
                                       CurrencyUpdateSource source) {
    if (!IsTimestampValid(timestamp, GetCurrentTimestampFromDisk())) return false;
    // The stored time is 32 bits; a time past it would wrap and let any later change through.
    if (timestamp < -1 || timestamp >= std::numeric_limits<std::int32_t>::max()) {
      Logger::Error(std::string("Refused ") + ToString(GetCurrencyName()) + " time " + std::to_string(timestamp));
      return false;
    }
    SetCurrencyOnStorage(newQuantity);
    QFPlayerPrefs::SetPref(GetCurrencyTimestampKey(), static_cast<int>(timestamp + 1));
    try {
      EventBus::Instance().Publish(Channel::CurrencyQuantityHasBeenUpdated<C>(oldQuantity, newQuantity, source));
    } catch (const std::exception& exception) {
      Logger::Exception(exception);
    }
    return true;
  }

  bool CheckAvailableCurrency(int amountToCheck) {
    const bool available = GetAvailableCurrency() >= amountToCheck;
    if (!available) CheckAvailableCurrencyFailed();
    return available;
  }

  std::int64_t GetCurrentTimestamp() const { return TimestampManager::Instance().GetServerTimestamp(); }
  std::int64_t GetCurrentTimestampFromDisk() const { return QFPlayerPrefs::GetPref(GetCurrencyTimestampKey(), 0); }
  void ResetTimestampOnDisk() { QFPlayerPrefs::SetPref(GetCurrencyTimestampKey(), 0); }

 protected:
  virtual void AttachListeners() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<Channel::CheckAvailableCurrency<C>>(this, [this](auto& e) { AtVerifyCurrency(e); });
    bus.AddListener<Channel::UpdateCurrencyQuantity<C>>(this, [this](auto& e) { AtUpdateCurrency(e); });
    bus.AddListener<Channel::GetAvailableCurrency<C>>(this, [this](auto& e) { AtGetCurrency(e); });
    bus.AddListener<Channel::GetAvailableCurrencyByName>(this, [this](auto& e) { AtGetCurrencyByName(e); });
    bus.AddListener<Channel::SetAvailableCurrencyByName>(this, [this](auto& e) { AtSetCurrencyByName(e); });
    bus.AddListener<Channel::UpdateCurrencyByName>(this, [this](auto& e) { AtUpdateCurrencyByName(e); });
    bus.AddListener<DxlEventChannel::ResetDeviceFlags>(this, [this](auto& e) { AtResetDeviceFlags(e); });
  }

  virtual void CheckAvailableCurrencyFailed() {}

  virtual int GetCurrencyFromStorage() { return QFPlayerPrefs::GetPref(GetCurrencyKey(), -1); }

  // The stored time is the last accepted one plus 1, so an equal time passes.
  virtual bool IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) {
    return newTimestamp >= currentTimestamp - 1;
  }

  virtual void SetCurrencyOnStorage(int quantity) { QFPlayerPrefs::SetPref(GetCurrencyKey(), quantity); }

 private:
  void AtVerifyCurrency(Channel::CheckAvailableCurrency<C>& e) {
    const bool available = CheckAvailableCurrency(e.amountToCheck);
    if (e.callback) e.callback(available);
  }

  void AtUpdateCurrency(Channel::UpdateCurrencyQuantity<C>& e) {
    if (!AddCurrency(e.quantity, e.source)) return;
    if (e.callback) e.callback(GetAvailableCurrency(), GetCurrentTimestamp());
  }

  void AtGetCurrency(Channel::GetAvailableCurrency<C>& e) {
    if (!e.callback) throw ArgumentNullException("callback");
    const int quantity = GetAvailableCurrency();
    e.callback(quantity, GetCurrentTimestampFromDisk());
  }

  void AtGetCurrencyByName(Channel::GetAvailableCurrencyByName& e) {
    if (e.currency != GetCurrencyName() || !e.callback) return;
    const int quantity = GetAvailableCurrency();
    e.callback(quantity, GetCurrentTimestampFromDisk());
  }

  void AtSetCurrencyByName(Channel::SetAvailableCurrencyByName& e) {
    if (e.currency != GetCurrencyName()) return;
    SetCurrencyQuantityAndTimestamp(0, std::max(0, e.quantity), e.timestamp, e.source);
  }

  void AtUpdateCurrencyByName(Channel::UpdateCurrencyByName& e) {
    if (e.currency != GetCurrencyName()) return;
    IEventBus& bus = EventBus::Instance();
    if (e.withAnimation) bus.Publish(ShopChannel::CurrencyPackReceived<C>(e.animationStartPos));
    bus.Publish(Channel::UpdateCurrencyQuantity<C>(e.quantity, e.updateSource));
  }

  // The document's copy wins when it is not older, and always for another identity or document.
  void AtResetDeviceFlags(DxlEventChannel::ResetDeviceFlags& e) {
    const DXLDocument* document = e.newDxlDocument;
    const CurrencyName currency = GetCurrencyName();
    if (document == nullptr || !document->HasCurrency(currency)) return;
    if (!document->HasCurrencyTimestamp(currency)) {
      Logger::Info("AtResetDeviceFlags HasCurrencyTimestamp false");
      return;
    }
    Logger::Info("AtResetDeviceFlags HasCurrencyTimestamp true");
    if (e.isFromIdentitySwitch ||
        (e.oldDxlDocument != nullptr && e.oldDxlDocument->dxlID != document->dxlID)) {
      ResetTimestampOnDisk();
    }
    // Below 0 would read back as "never set" and grant the starting amount again.
    SetCurrencyQuantityAndTimestamp(0, std::max(0, document->GetCurrency(currency)),
                                    document->GetCurrencyTimestamp(currency), CurrencyUpdateSource::DXL);
  }
};

}  // namespace Quenfold
