/*
 * Opens the power refill shop as navigation screens, one for the first offer and one for the
 * second. Both nodes share the attach, resource and setup code of PowerShopNode;
 * SecondPowerShopNode adds its own validity check and turns SecondOffer on. CustomModalSetup hands
 * that flag to the modal, along with whether any power is left in BasementPlayerStorage.
 */
#include "basement/shop/power_shop_nodes.h"

#include "basement/board/basement_power.h"
#include "basement/shop/power_shop_modal.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<PowerShopNode> powerShopNodeRegistration{PowerShopNode::kScreenName};
const Navigation::NodeRegistration<SecondPowerShopNode> secondPowerShopNodeRegistration{SecondPowerShopNode::kScreenName};

int PowerShopNodePower() {
  return BasementPlayerStorage::HasInstance() ? BasementPlayerStorage::Instance().GetHealthPoints() : 0;
}

// Runs from the node constructor, so the static flag keeps a second node from adding the same
// entry again.
void AddPowerShopDebugCommand() {
  static bool added = false;
  if (added || !platform::Application::IsDebugBuild()) return;
  added = true;
  // The refill shop as the battery opens it, at any power.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Dashboard Events/Basement/Power shop", [] {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<BasementNavigationChannel::PowerShopMetaScreen>()));
  }));
}

}  // namespace

PowerShopNode::PowerShopNode() { AddPowerShopDebugCommand(); }

void PowerShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(PowerShopModal::kResourceSlug), screen);
}

void PowerShopNode::CustomModalSetup(platform::SceneObject* content) {
  PowerShopModal* modal = content != nullptr ? content->GetComponentInChildren<PowerShopModal>() : nullptr;
  if (modal == nullptr) return;
  // Power 3 marks the shop as opened by the player; 0, the unset -1 and a missing storage do not.
  modal->SetOpenedManually(PowerShopNodePower() > 0);
  modal->SetIsSecondModal(SecondOffer());
}

std::optional<NodeResources> PowerShopNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(PowerShopModal::kResourceSlug), ResourceType::Required, 1, true)});
}

std::string PowerShopNode::GetFeatureSlug() { return PowerShopModal::kFeatureSlug; }

bool SecondPowerShopNode::IsValid(const std::any& /*args*/) {
  if (!BasementPlayerStorage::HasInstance()) return false;
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  // Below 1 covers both empty power and the unset -1.
  if (!storage.IsActive() || storage.GetHealthPoints() >= 1) return false;
  const auto* power = dynamic_cast<const BasementPower*>(BasementPowerManager::InstanceOrNull());
  // Without a BasementPower the generator counts as not found, which leaves the storage's two
  // floor scenarios possible.
  return storage.IsSecondPowerShopvalid(power != nullptr && power->HasFoundItemThisRound(BasementInventoryItem::Generator));
}

}  // namespace Quenfold
