/*
 * Builds an end-of-round popup in code and hands its builder to the in-build bundle during static
 * initialization, alongside the node's own registration by screen name. When the node is attached,
 * it asks for that popup by resource slug and opens it as a modal on the given screen. The OK
 * button then finishes the modal.
 */
#include "orlun_view/menu_bar/menu_nav_node.h"

#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

namespace Art = ScreenArt;
using platform::SceneObject;

const Navigation::NodeRegistration<MenuNavNode> menuNavNodeRegistration{MenuNavNode::kScreenName};

// A panel that says the round is over and a button that closes it.
SceneObject* BuildEndGamePopup(SceneObject* parent) {
  SceneObject* content = platform::Stretched("EndGamePopup", parent);
  content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{MenuNavNode::kModalResource};
  // The gold box is 12 units larger than the cream one each way (772 - 760, 452 - 440), so a
  // centred panel shows a 6-unit border.
  SceneObject* frame = Art::Box("Frame", content, {772.0f, 452.0f}, Art::kGold);
  SceneObject* panel = Art::Box("Panel", frame, {760.0f, 440.0f}, Art::kCream);
  Art::Label("Title", panel, "Round over", 60, Art::kInk, true);
  platform::Button* ok = Art::MakeButton("OkButton", panel, {300.0f, 110.0f}, Art::kGo, "OK", {0.0f, -140.0f});
  // The listener keeps a handle and finds the enclosing modal only on click; if either is gone,
  // the click does nothing.
  platform::Handle<SceneObject> self(content);
  ok->OnClick().AddListener([self] {
    SceneObject* popup = self.Get();
    auto* modal = popup ? popup->GetComponentInParent<Modals::ModalViewModel>() : nullptr;
    if (modal != nullptr) modal->Finish();
  });
  return content;
}

[[maybe_unused]] const bool templates = [] {
  MenuNavNode::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void MenuNavNode::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  // Attach asks for the same kModalResource, so both must change together.
  bundle.AddTemplate(kFeatureSlug, "default", kModalResource, BuildEndGamePopup);
}

void MenuNavNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

}  // namespace Quenfold
