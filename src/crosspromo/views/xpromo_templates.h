#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The parts of cross-promotion banners and interstitials, built in code.
namespace XPromoTemplates {
void Register(RuntimeFeatureBundle& bundle);
}

}  // namespace Quenfold
