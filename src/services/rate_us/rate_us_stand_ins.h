#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/node.h"

// The rate-us prompt's pieces that others already call, in one place until the prompt is built.

namespace Quenfold {

// Stand-in: the rate-us prompt's module; the rate-us prompt grows it.
class RateUsScreenQFModule : public QFModule {
 public:
  // The after-win prompt asks only once the tournament round number is above this.
  QFModuleProperty show_after_round{this, "show_after_wins", "0"};
};

// Stand-in: whether the rate-us prompt was shown before. It reads the device's flag only; the
// rate-us prompt grows it with the copies in the Orlun storage and the cloud document.
class RateHelper {
 public:
  static constexpr const char* alreadyShownRateModalPrefsKey = "alreadyShownRateModalPrefsKey";

  static bool WasRateModalShown(bool /*savedInDXL*/) { return QFPlayerPrefs::GetPref(alreadyShownRateModalPrefsKey, false); }
  static void SetRateModalShown(bool wasShown, bool /*saveInDxl*/) {
    QFPlayerPrefs::SetPref(alreadyShownRateModalPrefsKey, wasShown);
  }
};

}  // namespace Quenfold

namespace Quenfold::Navigation {

// Stand-in: the rate-us prompt shown after a win, which attaches "RateUsModal/RateUs". A boolean
// argument decides alone; its own test of the last win is not built, so otherwise it declines.
// The game variants' flows register nodes derived from it with their own test.
class RateUsAfterWinNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "RateUsModal";
  static constexpr const char* kModalResource = "RateUs";

  bool IsValid(const std::any& args) override {
    const bool* forced = std::any_cast<bool>(&args);
    return forced != nullptr && *forced;
  }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold::Navigation
