#pragma once

#include "economy/currency.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The balance counters of the "CurrencyBalance" feature, drawn in code: a dark pill with the
// currency's coin and its number; receipts fly coins of the same look into it.
namespace BalanceTemplates {
// A counter pill under `parent`, its counter component wired.
platform::SceneObject* BuildCounter(CurrencyName currency, platform::SceneObject* parent);
// The counters' and the holder's templates.
void Register(RuntimeFeatureBundle& bundle);
}  // namespace BalanceTemplates

}  // namespace Quenfold
