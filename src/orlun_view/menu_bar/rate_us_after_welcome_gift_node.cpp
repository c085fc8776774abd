#include "orlun_view/menu_bar/rate_us_after_welcome_gift_node.h"

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "core/bus/announced_provider.h"
#include "navigation/core/node_factory.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<RateUsAfterWelcomeGiftNode> rateUsAfterWelcomeGiftNodeRegistration{RateUsAfterWelcomeGiftNode::kScreenName};

}  // namespace

bool RateUsAfterWelcomeGiftNode::IsValid(const std::any& args) {
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  // A build may come without the rating screen: not finding it is no error.
  RateUsScreenQFModule* module = nullptr;
  TryGetQFModule(module);
  if (module == nullptr || !module->enabled.AsBool()) return false;
  bool valid = true;
  // Without an announced tutorial storage the welcome-gift test is skipped.
  if (IFtueStorage* ftue = AnnouncedProvider<IFtueStorage>()) valid = ftue->HasFinished(kWelcomeGiftFlow);
  if (valid) valid = !RateHelper::WasRateModalShown(true);
  if (GetQFModule<FacebookQFModule>() != nullptr && FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired) {
    valid = false;
  }
  return valid;
}

}  // namespace Quenfold
