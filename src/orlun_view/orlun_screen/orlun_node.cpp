/*
 * Opens the Orlun screen and closes it again when a round's end calls for it. Static initializers
 * register the node and list the item container and popup templates, which the node then requests
 * as pooled resources. While attached, the node listens for the end of the end-of-game animation.
 */
#include "orlun_view/orlun_screen/orlun_node.h"

#include "core/bus/event_bus.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "orlun_view/floors/orlun_item_popup.h"
#include "orlun_view/orlun_screen/orlun_modal.h"
#include "platform/scene/templates.h"
#include "round/iend_game_result.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<OrlunNode> orlunNodeRegistration{OrlunNode::kScreenName};

const FeatureSkinElementSlugs kContainer(OrlunItemContainer::kFeatureSlug, OrlunItemContainer::kResourceSlug,
                                         std::nullopt);
const FeatureSkinElementSlugs kPopup(OrlunItemPopup::kFeatureSlug, OrlunItemPopup::kResourceSlug, std::nullopt);

// The containers' templates are drawn in code; the build's inventory lists them for the preload.
[[maybe_unused]] const bool itemTemplatesListed = [] {
  // Registers the container templates before the inventory entry below refers to one of them.
  OrlunItemContainer::RegisterTemplates();
  RuntimeFeatureBundle& build = *RuntimeFeatureBundle::InBuild();
  build.AddAsset(OrlunItemContainer::kFeatureSlug, "default", OrlunItemContainer::kResourceSlug,
                 std::make_shared<const platform::TemplateAsset>(OrlunItemContainer::ContainerTemplate()));
  // The popup is listed by its path, put together as feature, "/default/" and resource.
  build.AddAsset(OrlunItemPopup::kFeatureSlug, "default", OrlunItemPopup::kResourceSlug,
                 std::make_shared<const platform::TemplateAsset>(std::string(OrlunItemPopup::kFeatureSlug) +
                                                                 "/default/" + OrlunItemPopup::kResourceSlug));
  return true;
}();
}  // namespace

std::string OrlunNode::GetFeatureSlug() { return OrlunModal::kFeatureSlug; }

std::optional<NodeResources> OrlunNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(kContainer, ResourceType::Pooled, 60, false),
                        ResourceOptions(kPopup, ResourceType::Pooled, 4, false)});
}

void OrlunNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(OrlunModal::kResourceSlug), screen);
  eventBus->AddListener<OrlunChannel::OrlunCourtainEndGameAnimationFinished>(
      this, [this](OrlunChannel::OrlunCourtainEndGameAnimationFinished& e) {
        // A missing result does not count as a loss. The screen closes after a loss or when
        // isHOFReset is set; after other results it stays open.
        const bool lost = e.gameResult != nullptr && e.gameResult->IsAnyLose();
        if (lost || e.isHOFReset) eventBus->Publish(NavigationChannel::Close(this->screen()));
      });
}

void OrlunNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  // The callback from Attach captures this node, so it must not stay on the bus once the node is
  // detached.
  eventBus->RemoveAllListeners(this);
}

}  // namespace Quenfold
