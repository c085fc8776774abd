#include "core/storage/qf_db_manager.h"

#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"

namespace Quenfold {

void QFDBManager::Start() {
  QFBehaviour::Start();
  try {
    dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return;
  }
  DBChannel::InitDone done;
  eventBus->Publish(done);
}

DBHelper* QFDBManager::GetHelper() {
  dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  return dbHelperInstance;
}

}  // namespace Quenfold
