#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The lost-connection popup's template; in the build's bundle from start-up.
void RegisterConnectionTemplates(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold
