#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class FacebookManager;
class FacebookSessionExpiredManager;

// The social login's module: it makes the session-expired prompt's manager and the social-login
// manager, and reports itself loaded once the manager's start-up (a restored login included) is
// over. A build without it has no social login.
class FacebookQFModule : public QFModule {
 public:
  FacebookQFModule();
  ~FacebookQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;
  std::vector<ModuleClass> GetDependencies() const override;

  QFModuleProperty auto_init{this, "auto_init", true};
  QFModuleProperty login_scope{this, "login_scope", "public_profile"};
  // The app-events forwarder comes with the analytics; nothing reads this yet.
  QFModuleProperty send_app_events{this, "send_app_events", false};
  QFModuleProperty session_expired_popup{this, "session_expired_popup", true};
  // Where the users' pictures are served.
  QFModuleProperty graph_api_base_url{this, "graph_api_base_url", "https://graph.facebook.com/"};

  std::unique_ptr<FacebookSessionExpiredManager> fbSessionExpiredManager;
  std::unique_ptr<FacebookManager> facebookManager;

 private:
  bool loadReported_ = false;
};

// Google Play Games: its module exists and signs nothing in.
class GPGSQFModule : public QFModule {
 public:
  QFModuleProperty app_start_init{this, "app_start_init", true};
  QFModuleProperty app_start_sign_in{this, "app_start_sign_in", true};
  QFModuleProperty app_start_fetch_quests{this, "app_start_fetch_quests", true};
};

}  // namespace Quenfold
