/*
 * Receives clicks and does nothing with them beyond a log line in development builds.
 */
#include "ui/input/touch_input_layer.h"

#include "core/util/logger.h"

namespace Quenfold {

void TouchInputLayer::OnPointerClick(platform::PointerEventData&) {
#ifdef QF_DEVELOPMENT_BUILD
  Logger::Info("TouchInputLayer: Click processed");
#endif
}

}  // namespace Quenfold
