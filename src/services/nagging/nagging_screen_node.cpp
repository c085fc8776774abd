/*
 * Registers the nagging screen's node type and modal template during static initialisation and
 * decides when the screen may open. The constructor subscribes for the nagging manager, and
 * IsValid reads that pointer at the first test of the run.
 */
#include "services/nagging/nagging_screen_node.h"

#include <typeinfo>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/node_factory.h"
#include "services/nagging/nagging_manager.h"
#include "services/nagging/nagging_screen_modal.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<NaggingScreenNode> naggingScreenNodeRegistration{"NaggingScreen"};

platform::SceneObject* BuildModal(platform::SceneObject* parent) { return NaggingScreenModal::Build(parent); }

[[maybe_unused]] const bool naggingScreenNodeRegistered = [] {
  NaggingScreenNode::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void NaggingScreenNode::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kModalResource, BuildModal);
}

NaggingScreenNode::NaggingScreenNode() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<NaggingManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<NaggingManager>& e) { naggingManager = e.Instance(); });
}

bool NaggingScreenNode::IsValid(const std::any& args) {
  if (args.has_value()) {
    try {
      // A boxed true returns before isStartApp is touched, so a forced opening does not use up the
      // start-up test. A boxed false, or another type after the warning, falls through to the
      // node's own rule.
      if (std::any_cast<bool>(args)) return true;
    } catch (const std::bad_any_cast& ex) {
      Logger::Warn(std::string(kNotABoolWarning) + ex.what());
    }
  }
  if (!isStartApp) return false;
  // Spent even when no manager has arrived or none wants the prompt.
  isStartApp = false;
  return naggingManager != nullptr && naggingManager->shouldShowNaggingScreen;
}

void NaggingScreenNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

}  // namespace Quenfold
