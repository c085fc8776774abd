#include "economy/shop/convert_during_round_node.h"

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "economy/shop/convert_during_round_modal.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<ConvertDuringRoundNode> registration{ConvertDuringRoundNode::kScreenName};
}  // namespace

void ConvertDuringRoundNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(ConvertDuringRoundModal::kResourceSlug), screen);
}

std::optional<NodeResources> ConvertDuringRoundNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(ConvertDuringRoundModal::kResourceSlug), ResourceType::Required, 1, true)});
}

std::string ConvertDuringRoundNode::GetFeatureSlug() { return ConvertDuringRoundModal::kFeatureSlug; }

void AddConvertDuringRoundDebugCommand() {
  if (!platform::Application::IsDebugBuild()) return;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Open convert in round", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
  }));
}

}  // namespace Quenfold
