/*
 * Opens the magic shop modal for its navigation screen and lists the resources that screen needs.
 * Attach settles on a ShopType, from the caller or from the shop manager, and ResourceFor turns it
 * into the template name to open. The manager arrives over the bus through a listener added in the
 * constructor, so shopManager is null until then. In debug builds the first node also publishes
 * shop debug commands, one of which keeps a shop open through KeptOpenShop.
 */
#include "economy/shop/magic_shop_node.h"

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/ishop_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/shop_view_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<MagicShopNode> magicShopNodeRegistration{MagicShopNode::kScreenName};

using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

void OpenVariantShopForDebug() {
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

// "Shops/Keep the shop open": opens the variant's shop unless a shop shows, and opens it again two
// seconds after it closed on a purchase (time for an ad network to load its next ad), so a run can
// buy, claim or watch ads one after another without a player.
class KeptOpenShop : public QFModel {
 public:
  static constexpr float kDelay = 2.0f;
  KeptOpenShop() {
    auto& bus = EventBus::Instance();
    // Counts instead of using a flag, so that closing one of two overlapping shops does not look
    // as if none were open.
    bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened&) { ++shown; });
    bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
      // This object is created when the command is first used, so a shop opened earlier can finish
      // without having been counted; the test keeps the count from going negative.
      if (shown > 0) --shown;
      // Closing without a purchase ends the cycle. A second purchase within the delay adds no
      // second reopening, since one is already pending.
      if (!e.userPurchased || reopening) return;
      reopening = true;
      DelayedCall(kDelay, [this] {
        // Must be cleared first, because OpenUnlessShown refuses to open while it is set. If
        // another shop appeared during the two seconds, shown is above zero and nothing opens.
        reopening = false;
        OpenUnlessShown();
      });
    });
  }
  ~KeptOpenShop() override { EventBus::Instance().RemoveAllListeners(this); }
  void OpenUnlessShown() {
    if (shown == 0 && !reopening) OpenVariantShopForDebug();
  }

 private:
  int shown = 0;
  bool reopening = false;
};
}  // namespace

MagicShopNode::MagicShopNode() {
  // Shared by all nodes of this class, so creating the node again does not publish the commands
  // twice.
  static bool debugCommandAdded = false;
  if (!debugCommandAdded && platform::Application::IsDebugBuild()) {
    debugCommandAdded = true;
    // "Shops/Buy in next shop=SKU" picks the package; without a text the first paid cell.
    DebugChannel::AddDebugFunctionWithParam buy;
    buy.name = "Shops/Buy in next shop";
    buy.functionWithParam = [](const std::string& sku) {
      ShopViewModel::buyInNextShop = true;
      ShopViewModel::buyInNextShopSku = sku;
    };
    EventBus::Instance().Publish(buy);
    // The shop the variant's shop manager picks, in every variant (the diamonds shop in Sedrin).
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Open shop", OpenVariantShopForDebug));
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Keep the shop open", [] {
      // Kept for the run, past the bus's own end.
      static KeptOpenShop* const reopener = new KeptOpenShop();
      reopener->OpenUnlessShown();
    }));
  }
  EventBus::Instance().AddListener<ShopProvider>(this, [this](ShopProvider& e) { shopManager = e.Instance(); });
}

// The provider listener captures this and must not outlive the node.
MagicShopNode::~MagicShopNode() { EventBus::Instance().RemoveAllListeners(this); }

std::string MagicShopNode::ResourceFor(const QFIAP::ShopType& shopType) {
  using Type = QFIAP::ShopType::Type;
  switch (shopType.type) {
    // The default shop is the one type whose currency matters here: diamonds and magic have
    // separate templates.
    case Type::defaultShop: return shopType.currency == CurrencyName::Diamonds ? "DefaultDiamondsShop" : "DefaultMagicShop";
    case Type::zeroShop: return "ZeroMagicShopPrefab";
    case Type::welcomeShop: return "WelcomePackagePrefab";
    case Type::narrowLoss: return "NarrowLossShop";
    case Type::specialSaleEventShop: return "SpecialSaleEventShop";
    case Type::specialSaleEventZeroShop: return "SpecialSaleEventZeroShop";
    // A type without a template raises here, before Attach has asked for any modal.
    default: throw Exception("Missing prefab for " + shopType.ToString());
  }
}

// A ShopType in args wins over the manager. Args of another type, say a string, are logged and
// open the default shop without asking the manager. With no args the manager chooses, and if it
// has not arrived an error is logged and the default shop opens.
void MagicShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  QFIAP::ShopType shopType = QFIAP::ShopType::defaultShop();
  if (args.has_value()) {
    // The pointer form of any_cast gives nullptr on a type mismatch where the reference form would
    // throw, which makes the fallback below possible.
    if (const auto* forced = std::any_cast<QFIAP::ShopType>(&args)) {
      Logger::Info("MagicShopNode : force open " + forced->ToString());
      shopType = *forced;
    } else {
      Logger::Warn(std::string("Magic shop node args was not null but could not cast to ShopType! ") +
                   "Unable to cast object of type " + args.type().name() + " to ShopType");
    }
  } else if (shopManager != nullptr) {
    shopType = shopManager->GetValidShopToOpen();
  } else {
    Logger::Error(kNoManagerError);
  }
  AttachModalWithCallback(FeatureSkinElementSlugs(kFeatureSlug, ResourceFor(shopType), std::nullopt), screen);
}

std::optional<NodeResources> MagicShopNode::GetResourcePaths() {
  std::vector<ResourceOptions> list;
  const auto add = [&list](const char* feature, const char* resource, ResourceType type, int warmup) {
    list.emplace_back(FeatureSkinElementSlugs(feature, resource, std::nullopt), type, warmup, true);
  };
  for (const char* resource : {"WelcomePackagePrefab", "ZeroMagicShopPrefab", "DefaultMagicShop", "NarrowLossShop",
                               "MagicBalancePrefab", "ShopProductsListViewPrefab"}) {
    add(kFeatureSlug, resource, ResourceType::Required, 1);
  }
  add(kFeatureSlug, "ShopProductPrefab", ResourceType::Pooled, 6);
  for (const char* resource : {"MagicIconAnimated", "SpecialSaleEventShop", "SpecialSaleEventZeroShop"}) {
    add(kFeatureSlug, resource, ResourceType::Required, 1);
  }
  QFModuleChannel::GetModuleManager request;
  // The answer is read from request straight after Publish, so a handler has to fill it in during
  // the call. Without an answer the optional entries below are left out.
  EventBus::Instance().Publish(request);
  if (IQFModuleManager* modules = request.ModuleManager()) {
    MagicQFModule* magic = nullptr;
    // Each optional prefab is listed only if its module is in the build and its feature is on; the
    // daily gift belongs to a feature of its own, not to kFeatureSlug.
    if (modules->TryGetModuleFromBuild(magic) && magic->IsFreeDailyActive()) {
      add("DailyFreeInShop", "DailyFreePrefab", ResourceType::Pooled, 2);
    }
    PiggyBankQFModule* piggyBank = nullptr;
    if (modules->TryGetModuleFromBuild(piggyBank) && piggyBank->enabled.AsBool()) {
      add(kFeatureSlug, "PiggyBankProductPrefab", ResourceType::Pooled, 2);
    }
  }
  return NodeResources(std::move(list));
}

}  // namespace Quenfold
