/*
 * Decides when each of four shop offers may open and which modal it shows. Static registrations
 * tie each node class to its screen name; a node then answers IsValid, may name a template to
 * preload, and attaches its modal by resource slug. The upsale and reshuffle nodes work through
 * managers held as plain pointers, obtained over the event bus, and refuse to open while those are
 * null. The keep-multiplier node builds its shop model inside IsValid, so that call has to come
 * before CustomModalSetup passes the model on.
 */
#include "economy/shop/shop_offer_nodes.h"

#include <optional>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "economy/reshuffle/reshuffle_manager.h"
#include "economy/reshuffle/reshuffle_qf_module.h"
#include "economy/shop/keep_multiplier_shop_modal.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "economy/store/upsale_shop_manager.h"
#include "navigation/core/node_factory.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<NewGameShopNode> newGameShopRegistration{NewGameShopNode::kScreenName};
const Navigation::NodeRegistration<UpsaleShopNode> upsaleShopRegistration{UpsaleShopNode::kScreenName};
const Navigation::NodeRegistration<KeepMultiplierShopNode> keepMultiplierRegistration{KeepMultiplierShopNode::kScreenName};
const Navigation::NodeRegistration<ReshuffleConversionNode> reshuffleRegistration{ReshuffleConversionNode::kScreenName};

using UpsaleProvider = StickyChannel::ProviderRequestAsync<QFIAP::UpsaleShopManager>;

// The one template a node preloads: required, warmed up once, a frame's wait after it.
NodeResources PreloadOne(Navigation::Node& node, const char* resource) {
  return NodeResources({ResourceOptions(node.GetResourceSlug(resource), ResourceType::Required, 1, true)});
}
}  // namespace

void NewGameShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> NewGameShopNode::GetResourcePaths() { return PreloadOne(*this, kResourceSlug); }

// Subscribed once: the sticky replay hands over a manager announced earlier, a later one replaces it.
UpsaleShopNode::UpsaleShopNode() {
  EventBus::Instance().AddListener<UpsaleProvider>(this, [this](UpsaleProvider& e) { upsaleShopManager = e.Instance(); });
}

// The listener captures this, so it has to go before the node does; otherwise a later announcement
// would write into a destroyed object.
UpsaleShopNode::~UpsaleShopNode() { EventBus::Instance().RemoveAllListeners(this); }

bool UpsaleShopNode::IsValid(const std::any& args) {
  if (upsaleShopManager == nullptr) return false;
  if (upsaleShopManager->IsUpsaleShopValid()) return true;
  // The debug command names the upsale shop; the queue after the magic shop passes nothing.
  const auto* type = std::any_cast<QFIAP::ShopType>(&args);
  // The pointer form of any_cast yields null for empty or differently typed args instead of
  // throwing. The checks short-circuit, so PrepareDebugOffer runs only for an upsale request while
  // no regular offer is valid.
  return type != nullptr && *type == QFIAP::ShopType::upsaleShop() && upsaleShopManager->PrepareDebugOffer();
}

void UpsaleShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> UpsaleShopNode::GetResourcePaths() { return PreloadOne(*this, kResourceSlug); }

bool KeepMultiplierShopNode::IsValid(const std::any& /*args*/) {
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  // nullopt makes the model ask the registry for its packages. Each test replaces the previous
  // model, so the modal receives the one from the latest test.
  shopmodel = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::keepMultiplierShop(), OfferType::none, status,
                                                 std::nullopt, true);
  return shopmodel->HasPackages();
}

void KeepMultiplierShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(KeepMultiplierShopModal::kResourceSlug), screen);
}

void KeepMultiplierShopNode::CustomModalSetup(platform::SceneObject* content) {
  if (content == nullptr) return;
  if (auto* modal = content->GetComponentInChildren<KeepMultiplierShopModal>()) modal->Init(shopmodel);
}

ReshuffleConversionNode::ReshuffleConversionNode() {
  QFModuleChannel::GetModuleManager request;
  EventBus::Instance().Publish(request);
  IQFModuleManager* modules = request.ModuleManager();
  // The request object carries the answer back, so it is read right after Publish. Without a
  // module manager both pointers stay null and IsValid keeps the offer closed.
  if (modules == nullptr) return;
  module = modules->GetModuleFromBuild<ReshuffleQFModule>();
  if (module != nullptr) manager = module->reshuffleManager.get();
}

bool ReshuffleConversionNode::IsValid(const std::any& /*args*/) {
  // The null tests come first because the later operands dereference both pointers; a balance of 0
  // closes the offer.
  return module != nullptr && manager != nullptr && module->enabled.AsBool() && manager->GetAvailableCurrency() > 0;
}

void ReshuffleConversionNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> ReshuffleConversionNode::GetResourcePaths() { return PreloadOne(*this, kResourceSlug); }

}  // namespace Quenfold
