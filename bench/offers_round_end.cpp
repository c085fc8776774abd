// The offer checks the screen queue runs at a round's end, for a new player who is out of magic
// after enough rounds: the welcome gift's screen (its manager's validity and the flow's step), the
// welcome package's screen (its manager's validity) and the upsale offer's screen (its manager's
// record): time per round end.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <optional>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "economy/gifts/welcome_package_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/offers/welcome_package_modal.h"
#include "economy/shop/gift_nodes.h"
#include "economy/shop/shop_offer_nodes.h"
#include "economy/store/upsale_shop_manager.h"
#include "support/fake_ftue_storage.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;

class AdvertisedGift : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view key) const override { return key == WelcomeGiftManager::kProgressKey ? 1 : 0; }
};

void BM_OfferChecksAtRoundEnd(benchmark::State& state) {
  static TempDataFolder folder;
  LocalTimestampManager clock(nullptr);
  MagicQFModule magicModule;
  magicModule.install_quantity.OverwriteValue("0");
  MagicManager keeper(magicModule);
  keeper.GetAvailableCurrency();
  AdvertisedGift ftue;
  DXLDocument document(std::nullopt, "orl1");
  DXLManager dxl;
  dxl.currentDocument = &document;
  dxl.isActive = true;
  WelcomeGiftManager gift{WelcomeGiftSettings{}};
  gift.SetOrlunRounds([] { return 5; });
  WelcomePackageManager package{WelcomePackageSettings{}};
  QFIAP::UpsaleShopManager upsale(nullptr);
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&ftue));
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&dxl));
  WelcomeGiftModalNode giftNode;
  UpsaleShopNode upsaleNode;
  Orlun::WelcomePackageNode packageNode;
  const std::any none;
  int offered = 0;
  for (auto _ : state) {
    offered += giftNode.IsValid(none) ? 1 : 0;
    offered += upsaleNode.IsValid(none) ? 1 : 0;
    // Not offered yet: the welcome gift's flow has not finished.
    offered += packageNode.IsValid(none) ? 1 : 0;
  }
  if (offered != static_cast<int>(state.iterations())) state.SkipWithError("the welcome gift was not offered");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OfferChecksAtRoundEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
