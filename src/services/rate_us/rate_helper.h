#pragma once

namespace Quenfold {

// Stand-in: whether the rate-us prompt was shown before. It reads the device's flag only; the
// rate-us prompt grows it with the copies in the Orlun storage and the cloud document.
class RateHelper {
 public:
  static constexpr const char* alreadyShownRateModalPrefsKey = "alreadyShownRateModalPrefsKey";

  static bool WasRateModalShown(bool savedInDXL);
  static void SetRateModalShown(bool wasShown, bool saveInDxl);
};

}  // namespace Quenfold
