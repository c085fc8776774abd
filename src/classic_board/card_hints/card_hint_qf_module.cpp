/*
 * Registers the card hint module and answers from its switches whether hints, or one kind of hint,
 * are on.
 */
#include "classic_board/card_hints/card_hint_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<CardHintQFModule> cardHintQfModuleRegistration;
}

CardHintQFModule::CardHintQFModule() = default;

bool CardHintQFModule::IsModuleEnabled() const { return enabled.AsBool(); }

bool CardHintQFModule::CardHintActiveInModule(const RAVazuruzud::CardHint& hint) const {
  // Tested first, so a king follows this switch even when its hint belongs to a foundation.
  if (hint.Value() == RAVazuruzud::CardValue::KING) return empty_plie_hint_active.AsBool();
  if (hint.fromFoundation) return regular_card_hint_active.AsBool();
  return foundation_hint_active.AsBool();
}

}  // namespace Quenfold
