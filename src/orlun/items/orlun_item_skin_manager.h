#pragma once

#include "core/base/qf_model.h"
#include "orlun_view/orlun_item_settings.h"

namespace Quenfold {

class DashboardEventsManager;
namespace DashboardEvents {
class WinterHolidayEventManager;
}

// Which alternate look the items take: the winter skin while the winter-holidays event runs, with
// the chance its rules keep; a debug override wins.
class OrlunItemSkinManager : public QFModel {
 public:
  OrlunItemSkinManager();

  OrlunItemSettings::SkinType GetAlternateOrlunItemsSkin() const;
  // The chance of the alternate look while its event runs, else -1.
  int GetAlternateOrlunItemsSkinChance() const;

  DashboardEventsManager* eventsManager = nullptr;
  bool overrideSkin = false;
  OrlunItemSettings::SkinType overrideSkinType = OrlunItemSettings::SkinType::Default;

 private:
  // The running winter holidays' rules, none while they do not run.
  DashboardEvents::WinterHolidayEventManager* WinterRules() const;
};

}  // namespace Quenfold
