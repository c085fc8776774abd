/*
 * Builds the interstitial's modal in code and registers both its template and its node during
 * static initialisation. kModalResource ties the parts together: it names the root object, labels
 * the insertable and is the name the template is registered under. The bundle is a parameter of
 * RegisterTemplate, so the template can also be added to one other than the built-in bundle.
 */
#include "crosspromo/interstitial/xpromo_interstitial_node.h"
#include "crosspromo/views/xpromo_slot.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

// The interstitial's modal: a dark shade and a stretched place whose slot takes the banner view.
platform::SceneObject* buildInterstitialModal(platform::SceneObject* parent) {
  platform::SceneObject* content = platform::CreateUiObject(XPromoInterstitialNode::kModalResource, parent);
  platform::RectTransform::Of(content)->Stretch();
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{XPromoInterstitialNode::kModalResource};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = platform::Color::FromBytes(10, 12, 20, 210);
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  platform::SceneObject* place = platform::CreateUiObject("BannerPlace", content);
  platform::RectTransform::Of(place)->Stretch();
  place->AddComponent<XPromoSlot>()->GetSlot();
  return content;
}

// The flows and the campaign client make this node for the interstitial screen.
const Navigation::NodeRegistration<XPromoInterstitialNode> xpromoInterstitialNodeRegistration{
    Navigation::ScreenName<XPromoInterstitialScreen>()};

// The constant exists to make the lambda run at static initialisation; nothing here reads its
// value. InBuild must already return a bundle at that moment, since the result is dereferenced
// directly.
[[maybe_unused]] const bool interstitialRegistered = [] {
  XPromoInterstitialNode::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void XPromoInterstitialNode::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  // The bundle gets the builder function, not a finished object, so no scene object is made at
  // registration.
  bundle.AddTemplate(kFeatureSlug, "Common", kModalResource, buildInterstitialModal);
}

}  // namespace Quenfold
