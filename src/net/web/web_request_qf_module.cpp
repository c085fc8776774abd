/*
 * Defines one file-local object that ties WebRequestQFModule to the module registry.
 */
#include "net/web/web_request_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {
namespace {

const ModuleRegistration<WebRequestQFModule> webRequestQfModuleRegistration;

}  // namespace
}  // namespace Quenfold
