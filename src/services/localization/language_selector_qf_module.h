#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Starts the localization service before every feature that needs texts: the selector when the
// player may choose a language, else the plain service.
class LanguageSelectorQFModule : public QFModule {
 public:
  void AtStartApp() override;

  QFModuleProperty language_selection_available{this, "language_selection_available", false};
};

}  // namespace Quenfold
