/*
 * Decides if the cross-promotion interstitial opens and builds its modal. IsValid stores the
 * request and settles the type, drawing a random one when the request names none. CustomModalSetup
 * later reads both back from the node, so it depends on an accepted IsValid before it. The
 * start-app and first-round flags outlive a request and are spent by asking, even when nothing is
 * shown.
 */
#include "crosspromo/interstitial/xpromo_interstitial_node.h"

#include "core/util/logger.h"
#include "crosspromo/interstitial/xpromo_interstitial_modal.h"
#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "navigation/core/modal_insertable.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
using Zone = QFxPromo::PlacementZone;
}

XPromoInterstitialNode::XPromoInterstitialNode() {
  ignoreEnterTransition = true;
  ignoreExitTransition = true;
}

bool XPromoInterstitialNode::IsValid(const std::any& args) {
  const auto* given = std::any_cast<XPromoArgs>(&args);
  if (given == nullptr) {
    Logger::Error("XPromoInterstitialNode needs XPromoArgs");
    return false;
  }
  // Stored before the checks below, so a refused request also replaces the previous one. The type
  // may still be null here and is settled further down.
  xpromoArgs = *given;
  type = given->type;
  XPromoClient* client = XPromoClient::InstanceOrNull();
  const bool enabled = QFCrossPromo::enabled;
  const bool initialized = client != nullptr && client->bannerManager.initialized;
  const Zone* zone = Zone::ByMemberName(given->placementZone);
  if (zone == nullptr) {
    Logger::Error("XPromoInterstitialNode has no zone " + given->placementZone);
    return false;
  }
  // With a type, that very type must have banners for the zone; without one, any interstitial type
  // will do. No client counts as nothing available.
  const bool available = client != nullptr && (type != nullptr ? client->HasValidBanners(*type, *zone)
                                                                : client->HasAnyValidInterstitials(*zone));
  bool valid = false;
  // Outside a flow only the enabled switch counts here. A typed request with the client not yet
  // initialized is thus accepted outside a flow and refused inside one.
  if (!given->fromFlow) {
    if (type == &QFxPromo::Type::EMPTY_SLOT) {
      Logger::Error("Trying to open an empty Interstitial slot when not coming from flow! Closing node!");
      return false;
    }
    valid = enabled;
  } else {
    valid = enabled && initialized && available;
  }
  // Both zones share one chance per run: whichever is asked for first clears the flag, and later
  // requests for either are refused, even if the first was itself invalid.
  if (zone == &Zone::INTERSTITIAL_BEFORE_NAGGING || zone == &Zone::INTERSTITIAL_START_APP) {
    valid = valid && isStartApp;
    isStartApp = false;
  }
  // The first request for this zone is refused even when valid, and clears the flag either way.
  // The second opens if it is valid.
  if (zone == &Zone::INTERSTITIAL_BEFORE_ROUND_SP) {
    const bool first = isFirstRound;
    isFirstRound = false;
    if (!valid || first) return false;
  } else if (!valid) {
    return false;
  }
  if (type == nullptr) {
    // initialized is true only with a client, so this check also guards the dereference below.
    if (!initialized) return false;
    type = client->GetRandomInterstitialTypeForPlacement(*zone);
  }
  // A request without a type to name the modal's slot by cannot be filled.
  if (type == nullptr) {
    Logger::Error("XPromoInterstitialNode found no interstitial type for " + zone->Name());
    return false;
  }
  // Reached by a flow request for the empty slot, or by a random draw that lands on it.
  if (type == &QFxPromo::Type::EMPTY_SLOT) {
    Logger::Info("xpromo closing Interstitial because type is " + type->Name());
    return false;
  }
  return true;
}

// The arguments are not read again, since IsValid has already copied them into the node.
void XPromoInterstitialNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void XPromoInterstitialNode::CustomModalSetup(platform::SceneObject* content) {
  if (!xpromoArgs) return Logger::Info("xpromoArgs is null at xpromo node ");
  const Zone* zone = Zone::ByMemberName(xpromoArgs->placementZone);
  if (type == nullptr || zone == nullptr) return;
  const std::string label = XPromoUtils::GetDefaultLabel(*type, *zone);
  if (auto* insertable = content->GetComponent<Modals::ModalInsertable>()) {
    insertable->labels = std::vector<std::string>{label};
  }
  // A slot already on the template is reused, and one is added only when none is found.
  XPromoSlot* slot = content->GetComponentInChildren<XPromoSlot>(true);
  if (slot == nullptr) slot = content->AddComponent<XPromoSlot>();
  slot->Set(*type, *zone);
  if (type == &QFxPromo::Type::MOBILE_SALE) {
    content->AddComponent<SaleInterstitialModal>();
  } else {
    content->AddComponent<XPromoInterstitialModal>()->enabledLogging = true;
  }
}

std::optional<NodeResources> XPromoInterstitialNode::GetResourcePaths() {
  using Parts = BaseBannerAttacher;
  // The parts are small: they warm up in the splash's frame instead of a frame each, so the first
  // round is not held back.
  auto pooled = [](const char* resource, bool common, int count) {
    // A part marked common is looked up under the shared skin; the others name no skin.
    return ResourceOptions(FeatureSkinElementSlugs(std::string(kFeatureSlug), std::string(resource),
                                                   common ? std::optional<std::string>(Parts::kCommonSkin) : std::nullopt),
                           ResourceType::Pooled, count, false);
  };
  return NodeResources({pooled(Parts::kBannerBackground, false, 3), pooled(Parts::kButton, false, 3),
                        pooled(Parts::kColor, true, 3), pooled(Parts::kGroup, true, 3), pooled(Parts::kText, false, 10),
                        pooled(Parts::kZone, true, 20), pooled(Parts::kFloatingBackground, true, 2),
                        pooled(Parts::kInterstitialBackground, true, 2), pooled(Parts::kCloseButton, false, 3),
                        ResourceOptions(FeatureSkinElementSlugs(std::string(Parts::kRibbonFeature), std::string(Parts::kRibbon),
                                                                std::nullopt),
                                        ResourceType::Pooled, 1, false)});
}

}  // namespace Quenfold
