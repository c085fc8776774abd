#pragma once

#include "core/base/qf_model.h"
#include "orlun_view/orlun_item_settings.h"

namespace Quenfold {

class DashboardEventsManager;

// Which alternate look the items take. The winter-holidays event that switches it is not built
// yet, so only the debug override changes the answer.
class OrlunItemSkinManager : public QFModel {
 public:
  OrlunItemSkinManager();

  OrlunItemSettings::SkinType GetAlternateOrlunItemsSkin() const {
    return overrideSkin ? overrideSkinType : OrlunItemSettings::SkinType::Default;
  }
  // The chance of the alternate look while its event runs, else -1.
  int GetAlternateOrlunItemsSkinChance() const { return overrideSkin ? 100 : -1; }

  DashboardEventsManager* eventsManager = nullptr;
  bool overrideSkin = false;
  OrlunItemSettings::SkinType overrideSkinType = OrlunItemSettings::SkinType::Default;
};

}  // namespace Quenfold
