#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The round start ribbon, the results screen (with its title ribbon) and the new-game menu.
namespace RoundScreenTemplates {
void Register(RuntimeFeatureBundle& bundle);
}

}  // namespace Quenfold
