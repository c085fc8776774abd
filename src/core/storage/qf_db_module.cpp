#include "core/storage/qf_db_module.h"

#include "core/modules/module_registry.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {
const ModuleRegistration<QFDBModule> registration;
}  // namespace

void QFDBModule::AtStartApp() {
  try {
    dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    ModuleLoaded(false);
    return;
  }
  ModuleLoaded(true);
}

DBHelper* QFDBModule::GetHelper() {
  dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  return dbHelperInstance;
}

}  // namespace Quenfold
