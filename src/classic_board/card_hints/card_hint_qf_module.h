#pragma once

#include "classic_board/card_hint.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The switches of the card hints. Kept as they ship: labels on tableau cards answer to
// foundation_hint_active and labels on foundations to regular_card_hint_active.
class CardHintQFModule : public QFModule {
 public:
  CardHintQFModule();

  void AtStartApp() override { ModuleLoaded(true); }
  bool IsModuleEnabled() const;
  // Whether the kind of this hint is switched on.
  bool CardHintActiveInModule(const RAVazuruzud::CardHint& hint) const;

  QFModuleProperty foundation_hint_active{this, "foundation_hint_active", true};
  QFModuleProperty empty_plie_hint_active{this, "empty_plie_hint_active", true};
  QFModuleProperty regular_card_hint_active{this, "regular_card_hint_active", true};
};

}  // namespace Quenfold
