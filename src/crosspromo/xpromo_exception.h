#pragma once

#include <string>

#include "core/util/exceptions.h"

namespace Quenfold {

// An error of the cross-promotion layer; its message starts with "QFXP: ".
class XPromoException : public Exception {
 public:
  explicit XPromoException(const std::string& message) : Exception("QFXP: " + message) {}
};

}  // namespace Quenfold
