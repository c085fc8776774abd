/*
 * Publishes a request object on the master bus and returns the module manager that a listener has
 * put into it.
 */
#include "core/base/module_manager_lookup.h"

#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/exceptions.h"

namespace Quenfold {

IQFModuleManager& RequestModuleManager() {
  QFModuleChannel::GetModuleManager request;
  EventBus::Instance().Publish(request);
  // The answer is read directly after Publish, so a listener has to fill it in during that call.
  if (request.ModuleManager() == nullptr) throw InvalidOperationException(kMissingModuleManagerMessage);
  return *request.ModuleManager();
}

}  // namespace Quenfold
