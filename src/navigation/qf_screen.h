#pragma once

#include <string>
#include <typeinfo>

#include "core/util/type_name.h"

namespace Quenfold {

// Stand-in: a navigation screen, named by its class; the navigation subsystem grows it.
class QFScreen {
 public:
  virtual ~QFScreen() = default;
  std::string ScreenName() const { return ShortTypeName(typeid(*this)); }
};

}  // namespace Quenfold
