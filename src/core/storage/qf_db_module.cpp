#include "core/storage/qf_db_module.h"

#include <exception>

#include "core/modules/module_registry.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {
const ModuleRegistration<QFDBModule> registration;
}  // namespace

void QFDBModule::AtStartApp() {
  // Reports once the file is open: a failure still counts against the load.
  DBHelper::OpenAfterThisFrame(DB_FILE, [this, alive = liveness_.Watch()](DBHelper* helper, std::exception_ptr error) {
    if (!platform::IsAlive(alive)) return;
    if (helper == nullptr) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Logger::Exception(e);
      }
      ModuleLoaded(false);
      return;
    }
    dbHelperInstance = helper;
    ModuleLoaded(true);
  });
}

DBHelper* QFDBModule::GetHelper() {
  dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  return dbHelperInstance;
}

}  // namespace Quenfold
