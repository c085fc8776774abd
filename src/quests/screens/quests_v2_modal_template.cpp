/*
 * Builds the scene tree of the quests modal and adds it to the build's feature bundle as a
 * template. The builder puts the QuestsV2ViewModal component on the framed content, then fills its
 * public pointers with the buttons and the blocker it creates. The two slots stay empty here; the
 * modal publishes requests for their prefabs when it is attached.
 */
#include "quests/screens/quests_v2_modal_template.h"

#include <string>

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "quests/nodes/quest_nodes.h"
#include "quests/screens/quests_v2_view_modal.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

SceneObject* BuildQuestsModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(QuestsV2Node::kModalResource, parent, 1180.0f,
                                                LocalizedString::Get("MAIN_MENU_QUESTS").ToString(), &panel);
  auto* modal = content->AddComponent<QuestsV2ViewModal>();
  // The slot names are the constants the modal uses in its attach requests, so both sides change
  // together.
  ScreenArt::NamedSlot(QuestsV2ViewModal::kBalanceSlot, panel, {760.0f, 120.0f}, {0.0f, 380.0f});
  ScreenArt::NamedSlot(QuestsV2ViewModal::kQuestsSlot, panel, {820.0f, 560.0f}, {0.0f, 20.0f});
  // The menu's own play and shop, so the player goes on from here.
  modal->dummyPlayButton = ScreenArt::MakeFocusButton("DummyPlayButton", panel, {380.0f, 120.0f}, ScreenArt::kGo,
                                                      LocalizedString::Get("MAIN_MENU_PLAY").ToString(), {-200.0f, -400.0f});
  modal->dummyExtrasButton = ScreenArt::MakeFocusButton("DummyExtrasButton", panel, {300.0f, 120.0f}, ScreenArt::kStop,
                                                        LocalizedString::Get("MAIN_MENU_SHOP").ToString(), {200.0f, -400.0f});
  // While a balance's bubble is open a press anywhere closes it.
  modal->balanceBlocker = ScreenArt::Box("BalanceBlocker", content, {1080.0f, 1920.0f}, platform::Color::Clear());
  // The listener holds a handle, not the raw pointer, so a press that comes after the modal is
  // gone does nothing.
  modal->balanceBlocker->AddComponent<platform::Button>()->OnClick().AddListener(
      [live = platform::Handle<QuestsV2ViewModal>(modal)] {
        if (QuestsV2ViewModal* me = live.Get()) me->OnBalanceBlockerClick();
      });
  // Starts off, since an active blocker would take presses meant for the modal; the balance bubble
  // event switches it.
  modal->balanceBlocker->SetActive(false);
  return content;
}

}  // namespace

void RegisterQuestsModalTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(QuestsV2Node::kFeatureSlug, "default", QuestsV2Node::kModalResource, BuildQuestsModal);
}

namespace {
[[maybe_unused]] const bool questsModalTemplateRegistered = [] {
  RegisterQuestsModalTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();
}  // namespace

}  // namespace Quenfold
