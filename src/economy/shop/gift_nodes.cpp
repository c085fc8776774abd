/*
 * Opens the two gift modals as navigation nodes, both taken from the shop modals' feature. The
 * welcome gift node receives its storage and gift manager over the event bus, decides in IsValid
 * whether the gift may be shown, and tells the manager once the modal is attached.
 */
#include "economy/shop/gift_nodes.h"

#include <optional>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "navigation/core/node_factory.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<WelcomeGiftModalNode> welcomeGiftRegistration{WelcomeGiftModalNode::kScreenName};
const Navigation::NodeRegistration<GiftModalNode> giftRegistration{GiftModalNode::kScreenName};

using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using GiftProvider = StickyChannel::ProviderRequestAsync<WelcomeGiftManager>;

// Both gift modals live with the shop modals, whatever the node's own slug.
constexpr const char* kGiftFeature = "ShopModals";
}  // namespace

WelcomeGiftModalNode::WelcomeGiftModalNode() {
  IEventBus& bus = EventBus::Instance();
  // Either provider may still be missing when the node is asked; IsValid then answers false.
  bus.AddListener<FtueProvider>(this, [this](FtueProvider& e) { ftueStorage = e.Instance(); });
  bus.AddListener<GiftProvider>(this, [this](GiftProvider& e) { giftManager = e.Instance(); });
}

// The listeners capture this, so they must be gone before the node is.
WelcomeGiftModalNode::~WelcomeGiftModalNode() { EventBus::Instance().RemoveAllListeners(this); }

bool WelcomeGiftModalNode::IsValid(const std::any& args) {
  // The pointer form of any_cast yields null for other arguments, which leaves the earlier source
  // in place. Attach reports this stored value, not its own arguments.
  if (const auto* source = std::any_cast<ShopChannel::WelcomeGiftModalOpened::Source>(&args)) modalOpenSource = *source;
  // Without storage the step is -1, which can never equal the 1 required below.
  const int step = ftueStorage != nullptr ? ftueStorage->GetStepFor(kProgressKey) : -1;
  return giftManager != nullptr && giftManager->IsValid() && step == 1;
}

void WelcomeGiftModalNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  // The modal is on the scene before the gift is granted, so its counters see the grant arrive.
  AttachModalWithCallback(FeatureSkinElementSlugs(kGiftFeature, kResourceSlug, std::nullopt), screen);
  if (giftManager != nullptr) giftManager->WelcomeGiftModalOpened(modalOpenSource);
}

void GiftModalNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(FeatureSkinElementSlugs(kGiftFeature, kResourceSlug, std::nullopt), screen);
}

}  // namespace Quenfold
