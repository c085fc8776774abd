#pragma once

namespace Quenfold {
class RuntimeFeatureBundle;
}

namespace Quenfold::AlertIcon {

// The badge templates "AlertIcon/Default" (the welcome offers) and "AlertIcon/SpecialSale".
void RegisterTemplates(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold::AlertIcon
