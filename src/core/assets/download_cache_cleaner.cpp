/*
 * Deletes the whole download cache at scene start while the cleanCacheAtStart flag is set.
 */
#include "core/assets/download_cache_cleaner.h"

#include "platform/net/download_cache.h"

namespace Quenfold {

void DownloadCacheCleaner::Start() {
  QFBehaviour::Start();
  if (cleanCacheAtStart) platform::DownloadCache::Instance().DeleteAll();
}

}  // namespace Quenfold
