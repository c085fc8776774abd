#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "navigation/core/node.h"
#include "tournaments/base_tournament_manager.h"

// The rate-us prompt's module, its shown flag and the nodes that ask for it.

namespace Quenfold {

// The rate-us prompt's switch and setting; the screen nodes read them.
class RateUsScreenQFModule : public QFModule {
 public:
  // The after-win prompt asks only once the tournament round number is above this.
  QFModuleProperty show_after_round{this, "show_after_wins", "0"};
};

// Whether the rate-us prompt was shown before: on this device, or, asked with the copies, in the
// Orlun player storage or the cloud document ("True" or "False") as well.
class RateHelper {
 public:
  static constexpr const char* alreadyShownRateModalPrefsKey = "alreadyShownRateModalPrefsKey";
  static constexpr const char* kCloudField = "rate_us_seen";

  // Without the copies, the device's flag. With them: the Orlun storage's flag when there is a
  // storage (a shown device flag is copied into it), else the cloud document's field when it has
  // one, else the device's flag.
  static bool WasRateModalShown(bool savedInOrlunStorage);
  // Stores the flag on the device, and with saveInDxl in the Orlun storage too when there is one,
  // else in the cloud document when there is one.
  static void SetRateModalShown(bool wasShown, bool saveInDxl);
};

}  // namespace Quenfold

namespace Quenfold::Navigation {

// The rate-us prompt a player asks for: a boolean argument decides; otherwise it opens when the
// build has the prompt switched on and this device never showed it.
class RateUsNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "RateUsModal";
  static constexpr const char* kModalResource = "RateUs";

  bool IsValid(const std::any& args) override;
  // The prompt comes and goes without the node transitions.
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The rate-us prompt after a won round, once the round number passes the module's "show_after_wins"
// and the prompt was never shown. A boolean argument decides alone. The tournament manager is kept
// from its announcement, so a test subscribes to nothing. The game variants' flows register nodes
// derived from it with their own test.
class RateUsAfterWinNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "RateUsModal";
  static constexpr const char* kModalResource = "RateUs";

  RateUsAfterWinNode();
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

 protected:
  BaseTournamentManager* tournamentManager = nullptr;
};

}  // namespace Quenfold::Navigation
