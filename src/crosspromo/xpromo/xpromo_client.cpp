/*
 * Owns the single campaign client and ties three parts together: the banner manager that loads and
 * picks campaigns, the QFCrossPromo facade that callers see, and the bus that opens the
 * interstitial screen. The constructor does the whole start-up in a fixed order, and the
 * destructor undoes the link to the facade. Queries go through Ready first, so a disabled or still
 * loading client answers without asking the banner manager.
 */
#include "crosspromo/xpromo/xpromo_client.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_session_id.h"
#include "core/util/logger.h"
#include "crosspromo/xpromo/validator_data.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"

namespace Quenfold {

namespace {
std::unique_ptr<XPromoClient>& xpromoClientSlot() {
  static std::unique_ptr<XPromoClient> client;
  return client;
}
}  // namespace

XPromoClient& XPromoClient::GetInstance() {
  auto& slot = xpromoClientSlot();
  // The slot is filled after the constructor has returned. If that throws, the slot stays empty
  // and the next call tries again; during construction InstanceOrNull still gives nullptr.
  if (!slot) slot.reset(new XPromoClient());
  return *slot;
}

XPromoClient* XPromoClient::InstanceOrNull() { return xpromoClientSlot().get(); }

void XPromoClient::ResetForTests() { xpromoClientSlot().reset(); }

XPromoClient::XPromoClient() {
  QFCrossPromo& face = QFCrossPromo::GetInstance();
  // Copies the flag to the facade on a state change. Set before Init, so that a change made while
  // Init runs is passed on too.
  bannerManager.onStateChanged = [this, &face] { face.bannerManager.initialized = bannerManager.initialized; };
  if (!QFCrossPromo::enabled) {
    // A disabled client counts as done loading, yet Ready stays false because it also tests the
    // enabled flag.
    bannerManager.finishedLoading = true;
    return;
  }
  // Checked before anything is registered: a client that cannot ask leaves nothing behind.
  const std::string identifier = QFCrossPromo::GetIdentifier();
  // A session identifier that was set earlier is kept.
  if (QFCrossPromo::SESSION_ID.empty()) QFCrossPromo::SetSessionId(QFSessionID::Get());
  // The registration stays on the bus for the process, so its node does too.
  // The interstitial's own node when the build has it, else the one that declines.
  static const std::unique_ptr<Navigation::Node> node = [] {
    std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(Navigation::ScreenName<XPromoInterstitialScreen>());
    return made ? std::move(made) : std::make_unique<Navigation::XPromoInterstitialNode>();
  }();
  EventBus::Instance().Publish(
      std::make_shared<StickyChannel::RegisterNode>(Navigation::ScreenName<XPromoInterstitialScreen>(), node.get()));
  bannerManager.Init(identifier, QFCrossPromo::GetSessionId());
  // Linked last: if Init throws, the destructor does not run and could not take this pointer back.
  face.campaigns = this;
}

XPromoClient::~XPromoClient() {
  QFCrossPromo& face = QFCrossPromo::GetInstance();
  // Cleared only while it still points here, so that another object's link survives.
  if (face.campaigns == this) face.campaigns = nullptr;
  face.bannerManager.initialized = false;
}

// Static and independent of the client, so parameters can be stored before the client is made.
void XPromoClient::SetParam(const QFxPromo::Param& name, std::any value) {
  ValidatorData::GetInstance().Set(name, std::move(value));
}

bool XPromoClient::HasBanner(const QFxPromo::Type& type) const { return Ready() && bannerManager.HasBanner(type); }

bool XPromoClient::HasValidBanners(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const {
  return Ready() && bannerManager.HasValidBanner(type, zone);
}

bool XPromoClient::HasAnyValidInterstitials(const QFxPromo::PlacementZone& zone) const {
  return Ready() && bannerManager.HasAnyValidInterstitial(zone);
}

const QFxPromo::Type* XPromoClient::GetRandomInterstitialTypeForPlacement(const QFxPromo::PlacementZone& zone) const {
  // ShowAnyInterstitialType tests Ready before it calls this, so there a client that is not ready
  // gives false instead of an exception.
  if (!Ready()) throw XPromoException("GetRandomInterstitialTypeForPlacement banner manager not initialized");
  return bannerManager.GetRandomInterstitialTypeForPlacement(zone);
}

const QFxPromo::Type* XPromoClient::GetRandomBannerTypeForPlacement(const QFxPromo::PlacementZone& zone) const {
  if (!Ready()) {
    Logger::Error("GetRandomBannerTypeForPlacement banner manager not initialized");
    return nullptr;
  }
  return bannerManager.GetRandomBannerTypeForPlacement(zone);
}

bool XPromoClient::ShowAnyInterstitialType(const QFxPromo::PlacementZone& zone) {
  if (!Ready()) return false;
  return ShowScreen(GetRandomInterstitialTypeForPlacement(zone), zone);
}

bool XPromoClient::ShowScreen(const QFxPromo::Type* type, const QFxPromo::PlacementZone& zone) {
  bool opened = false;
  XPromoArgs args;
  args.type = type;
  args.placementZone = zone.Name();
  args.fromFlow = false;
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<XPromoInterstitialScreen>(Navigation::ScreenType::Modal),
                                                       args, [&opened](bool result) { opened = result; }));
  return opened;
}

}  // namespace Quenfold
