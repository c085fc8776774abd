/*
 * Opens the database after the starting frame and stores the helper before publishing InitDone, so
 * listeners find it set. A failed open is logged and publishes nothing.
 */
#include "core/storage/qf_db_manager.h"

#include <exception>

#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"

namespace Quenfold {

void QFDBManager::Start() {
  QFBehaviour::Start();
  DBHelper::OpenAfterThisFrame(DB_FILE, [this, alive = liveness_.Watch()](DBHelper* helper, std::exception_ptr error) {
    // The callback can outlive this manager, so this test comes before eventBus is touched.
    if (!platform::IsAlive(alive)) return;
    if (helper == nullptr) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Logger::Exception(e);
      }
      return;
    }
    dbHelperInstance = helper;
    DBChannel::InitDone done;
    eventBus->Publish(done);
  });
}

DBHelper* QFDBManager::GetHelper() {
  dbHelperInstance = &DBHelper::GetInstance(DB_FILE);
  return dbHelperInstance;
}

}  // namespace Quenfold
