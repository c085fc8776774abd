/*
 * Throws unconditionally, so a setter that calls RejectChange first never reaches its assignment.
 */
#include "core/config/config_base.h"

#include "core/util/exceptions.h"

namespace Quenfold {

void ConfigBase::RejectChange() { throw InvalidOperationException(kRejectChangeMessage); }

}  // namespace Quenfold
