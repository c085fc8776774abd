#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {

class Slot;

// Marks a named slot as a place for cross-promotion content of one type and placement zone. It
// sits next to the object's Slot, which holds the labels.
class XPromoSlot : public QFBehaviour {
 public:
  // The slot of the object, made when missing.
  Slot& GetSlot();
  // Called right before the cross-promotion manager reads the type and zone.
  virtual void SetupBanner() {}
  // Type, zone and the one label "<type>__<zone>".
  void Set(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone);
  // The slot's first label; empty without one.
  std::string FirstLabel();
  bool IsSale() const { return typeString == QFxPromo::Type::MOBILE_SALE.Name(); }
  bool IsMissoutSale() const {
    return IsSale() && placementZoneString == QFxPromo::PlacementZone::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED.Name();
  }

  std::string typeString;
  std::string placementZoneString;
};

}  // namespace Quenfold
