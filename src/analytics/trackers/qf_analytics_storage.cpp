/*
 * Keeps the older tracker's events until they are delivered, in a database table or in memory. In
 * both, GetEvents sets a batch apart, after which DeleteQueuedEvents drops it or ResetQueuedEvents
 * makes it available again. The table marks rows through IsQueued, while the memory version moves
 * them from one vector to another.
 */
#include "analytics/trackers/qf_analytics_storage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/util/logger.h"

namespace Quenfold {

int QFAnalyticsTable::InsertAll(std::vector<QFAnalyticsSchema>& items) { return dbHelper->InsertAll(items); }

std::vector<QFAnalyticsSchema> QFAnalyticsTable::GetEvents(int count) {
  // Selecting and marking is one statement, so a batch is either taken whole or not at all, and
  // no other statement of the connection falls between the two.
  try {
    std::vector<QFAnalyticsSchema> rows = dbHelper->Query<QFAnalyticsSchema>(
        "UPDATE QFAnalyticsSchema SET IsQueued = 1 WHERE Id IN "
        "(SELECT Id FROM QFAnalyticsSchema WHERE IsQueued = 0 ORDER BY Id LIMIT ?) RETURNING *",
        {count});
    // SQLite promises no order for the rows of RETURNING, so the oldest-first order is made here.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    return rows;
  } catch (const std::exception& e) {
    Logger::Error(std::string("Failed to get events! ") + e.what());
    return {};
  }
}

void QFAnalyticsTable::DeleteQueuedEvents() {
  try {
    dbHelper->Execute("DELETE FROM QFAnalyticsSchema WHERE IsQueued = 1");
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not execute DeleteQueuedEvents ") + e.what());
  }
}

void QFAnalyticsTable::ResetQueuedEvents() {
  try {
    // The rows keep their Id, so the next GetEvents, which orders by Id, takes them first again.
    dbHelper->Execute("UPDATE QFAnalyticsSchema SET IsQueued = 0 WHERE IsQueued = 1");
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not execute ResetQueuedEvents ") + e.what());
  }
}

int QFAnalyticsTableMemory::InsertAll(std::vector<QFAnalyticsSchema>& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  storage.insert(storage.end(), items.begin(), items.end());
  return static_cast<int>(items.size());
}

std::vector<QFAnalyticsSchema> QFAnalyticsTableMemory::GetEvents(int wantedCount) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int n = std::min<int>(wantedCount, static_cast<int>(storage.size()));
  // Nothing waiting, or a count of zero or less, leaves both vectors as they are.
  if (n < 1) return {};
  // With 20 rows waiting and 15 wanted, the first 15 move to the batch and 5 stay.
  std::vector<QFAnalyticsSchema> taken(storage.begin(), storage.begin() + n);
  storage.erase(storage.begin(), storage.begin() + n);
  queue = taken;
  return taken;
}

void QFAnalyticsTableMemory::DeleteQueuedEvents() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue.clear();
}

void QFAnalyticsTableMemory::ResetQueuedEvents() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Put back in front, since these rows are older than the ones still waiting.
  storage.insert(storage.begin(), queue.begin(), queue.end());
  queue.clear();
}

std::size_t QFAnalyticsTableMemory::Waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return storage.size();
}

}  // namespace Quenfold
