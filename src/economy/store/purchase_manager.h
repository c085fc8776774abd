#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "economy/iap_channel.h"
#include "economy/store/purchase_request.h"
#include "platform/frame/routine.h"

namespace Quenfold {
class CurrencyPackage;
}

namespace Quenfold::QFIAP {

// Turns every IAPChannel.PurchaseStart into exactly one IAPChannel.PurchaseEnd and answers
// IAPChannel.PackagesStatus.
class PurchaseManager : public QFModel {
 public:
  PurchaseManager();

  // The store packages are loaded.
  void InitReady();
  void AtPackagesReady();
  void AtPackagesStatus(IAPChannel::PackagesStatus& e);
  void AtPurchaseStart(IAPChannel::PurchaseStart& e);
  // The request of a store package: a success consumes, every end is announced.
  static PurchaseRequest GetPurchaseRequest(CurrencyPackage* package);

 private:
  platform::Routine PurchaseEndWithDelayForFreePackages(CurrencyPackage* package);

  std::vector<std::pair<const void*, IAPChannel::PackagesStatus::ReadyCallback>> _delegates;
};

}  // namespace Quenfold::QFIAP
