#pragma once

#include "core/base/qf_model.h"
#include "core/bus/tracking_channel.h"
#include "core/bus/tracking_extras.h"

namespace Quenfold {

class DXLManager;

// Labels a new player who plays and spends much in the first run as a potential whale, and gives
// the user extras of every Orlun tracking event: the label and the budget status.
class UserExtraInfo : public QFModel {
 public:
  static constexpr const char* userLabelKey = "user_label";
  static constexpr const char* potentialWhaleKey = "potential_whale";

  UserExtraInfo();
  ~UserExtraInfo() override;
  void AddListeners();
  bool IsUserPotentialWhale() const;
  std::string GetBudgetStatus() const;
  TrackingBase::ExtrasList GetUserExtras() const;
  // GetUserExtras' extras added to the event.
  void AddUserExtras(TrackingChannel::LogEvent& e) const;

  DXLManager* dxlManager = nullptr;
  bool newUserThisSession = false;
  int magicUsedThisSession = 0;
  int roundsPlayedThisSession = 0;

 private:
  void CheckIfPotentialWhale();
  bool listenersAdded = false;
};

}  // namespace Quenfold
