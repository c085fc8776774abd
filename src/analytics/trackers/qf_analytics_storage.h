#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/storage/db_helper.h"
#include "core/storage/table_mapping.h"

namespace Quenfold {

// One queued event of the older analytics tracker: its text, and whether it is in a batch under way.
struct QFAnalyticsSchema : DBSchemaBase {
  std::string Data;
  int IsQueued = 0;
  static void Describe(TableMapping<QFAnalyticsSchema>& m) {
    m.Column("Data", &QFAnalyticsSchema::Data).Column("IsQueued", &QFAnalyticsSchema::IsQueued);
  }
};

// Where the older tracker keeps its queue; used from the main thread and the pipeline thread.
class IQFAnalyticsStorage {
 public:
  virtual ~IQFAnalyticsStorage() = default;
  virtual int InsertAll(std::vector<QFAnalyticsSchema>& items) = 0;
  // Up to `count` rows not queued yet, oldest first, marked queued; none when marking fails.
  virtual std::vector<QFAnalyticsSchema> GetEvents(int count) = 0;
  virtual void DeleteQueuedEvents() = 0;
  virtual void ResetQueuedEvents() = 0;
};

// The queue as a table of the game's database, created once and never migrated.
class QFAnalyticsTable : public DBTableBase<QFAnalyticsSchema>, public IQFAnalyticsStorage {
 public:
  using DBTableBase::DBTableBase;
  int GetVersion() const override { return 1; }
  void AtUpdate(int) override {}

  // SQLite's errors reach the caller, which keeps the rows for the next write.
  int InsertAll(std::vector<QFAnalyticsSchema>& items) override;
  std::vector<QFAnalyticsSchema> GetEvents(int count) override;
  void DeleteQueuedEvents() override;
  void ResetQueuedEvents() override;
};

// The queue in memory: the rows waiting and the rows of the batch under way, under one lock.
class QFAnalyticsTableMemory : public QFModel, public IQFAnalyticsStorage {
 public:
  QFAnalyticsTableMemory() { storage.reserve(50); }

  int InsertAll(std::vector<QFAnalyticsSchema>& items) override;
  std::vector<QFAnalyticsSchema> GetEvents(int wantedCount) override;
  void DeleteQueuedEvents() override;
  void ResetQueuedEvents() override;

  std::size_t Waiting() const;

 private:
  mutable std::mutex mutex_;
  std::vector<QFAnalyticsSchema> storage;
  std::vector<QFAnalyticsSchema> queue;
};

}  // namespace Quenfold
