/*
 * Makes the main menu a screen that navigation can open: it registers the node, holds it back
 * until the tutorial flow is finished, attaches the modal and names the resources to load. The
 * tutorial storage comes through a bus listener that lives as long as the node.
 */
#include "navigation/menus/menu_nodes.h"

#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/menus/main_menu_view_model.h"
#include "ui/ftue_storage.h"

namespace Quenfold::RAVazuruzud {

namespace {

// Constructing this object does the registering, as part of static initialization.
const Navigation::NodeRegistration<MainMenuNode> mainMenuRegistration{MainMenuNode::kScreenName};

using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;

}  // namespace

MainMenuNode::MainMenuNode() {
  eventBus->AddListener<FtueProvider>(this, [this](FtueProvider& e) { ftueStorage = e.Instance(); });
}

// The listener writes ftueStorage through this node, so it has to go with it.
MainMenuNode::~MainMenuNode() { eventBus->RemoveAllListeners(this); }

bool MainMenuNode::IsValid(const std::any& /*args*/) {
  // Without a tutorial storage there is no tutorial to wait for.
  return ftueStorage == nullptr || ftueStorage->HasFinished(kMainFlow);
}

void MainMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> MainMenuNode::GetResourcePaths() {
  const std::string extras = MainMenuViewModel::kFeatureSlug;
  // The extras button is required because the menu asks for it at every attach.
  return NodeResources({
      ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true),
      ResourceOptions(FeatureSkinElementSlugs(extras, MainMenuViewModel::kExtrasResource, std::nullopt),
                      ResourceType::Required, 1, true),
      ResourceOptions(FeatureSkinElementSlugs(extras, "FacebookLogin", std::nullopt), ResourceType::Pooled, 1, true),
      ResourceOptions(FeatureSkinElementSlugs(extras, "FacebookLogout", std::nullopt), ResourceType::Pooled, 1, true),
  });
}

}  // namespace Quenfold::RAVazuruzud
