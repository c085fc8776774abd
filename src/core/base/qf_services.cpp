/*
 * Posts an error text to the engine's dispatcher; the closure owns the text, so it outlives the
 * call.
 */
#include "core/base/qf_services.h"

#include <utility>

#include "core/util/logger.h"
#include "platform/scene/engine.h"

namespace Quenfold {

void LogErrorOnMainThread(std::string error) {
  platform::Engine::Current().Dispatcher().Post([error = std::move(error)] { Logger::Error(error); });
}

}  // namespace Quenfold
