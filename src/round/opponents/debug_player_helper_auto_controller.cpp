/*
 * Publishes debug commands that overwrite the helper module's enabled and use_magic settings, or
 * flip the shared flag that lets magic skip its chance draw.
 */
#include "round/opponents/debug_player_helper_auto_controller.h"

#include <functional>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/opponents/base_hint_strategy.h"

namespace Quenfold {

void DebugPlayerHelperAutoController::Start() {
  QFBehaviour::Start();
  SinglePlayerHelperQFModule* module = nullptr;
  // Without the module no command is added, not even the two chance commands, which do not use it.
  if (!TryGetQFModule(module) || module == nullptr) return;
  // Only this helper captures the component, and it is used just within Start; the published
  // commands hold the module pointer or nothing.
  auto add = [this](const char* name, std::function<void()> command) {
    eventBus->Publish(DebugChannel::AddDebugFunction(name, std::move(command)));
  };
  // The module outlives every scene component.
  add("AI Helper/Force enable SplitTest", [module] { module->enabled.OverwriteValue("true"); });
  add("AI Helper/Force disable SplitTest", [module] { module->enabled.OverwriteValue("false"); });
  add("AI Helper/Force enable magic", [module] { module->use_magic.OverwriteValue("true"); });
  add("AI Helper/Force disable magic", [module] { module->use_magic.OverwriteValue("false"); });
  // The flag is static, so it applies to all strategies at once and outlives this component; the
  // "normal" command below clears it.
  add("AI Helper/AI magic chance 100%", [] {
    BaseHintStrategy::testOverrideChangeRandomUseMagic = true;
    Logger::Info("Force AI to ignore chance - use magic when conditions are met.");
  });
  add("AI Helper/AI magic chance normal", [] {
    BaseHintStrategy::testOverrideChangeRandomUseMagic = false;
    Logger::Info("AI use magic when conditions are met.");
  });
}

}  // namespace Quenfold
