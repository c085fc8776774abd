#include "core/storage/qf_db_module.h"

#include <exception>

#include "core/modules/module_registry.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {
const ModuleRegistration<QFDBModule> qfDbModuleRegistration;
}  // namespace

void QFDBModule::AtStartApp() {
  // Nothing reads the database during the start-up: the load goes on while a worker opens it,
  // so a slow disk does not hold the first round back. A failure is logged when it comes.
  DBHelper::OpenAfterThisFrame(DB_FILE, [](DBHelper* helper, std::exception_ptr error) {
    if (helper != nullptr) {
      dbHelperInstance = helper;
      return;
    }
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  });
  ModuleLoaded(true);
}

DBHelper* QFDBModule::GetHelper() {
  dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  return dbHelperInstance;
}

}  // namespace Quenfold
