#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class SoundToggleManager;

// Brings the sliding volume button into the game.
class SoundToggleQFModule : public QFModule {
 public:
  SoundToggleQFModule();
  ~SoundToggleQFModule() override;

  void AtStartApp() override;

  std::unique_ptr<SoundToggleManager> soundToggleManager;
};

}  // namespace Quenfold
