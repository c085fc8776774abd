#include "basement/storage/basement_player_storage.h"

#include "core/util/exceptions.h"

namespace Quenfold {

BasementPlayerStorage& BasementPlayerStorage::Instance() {
  if (!instance_) throw Exception("Wait for instance init!");
  return *instance_;
}

}  // namespace Quenfold
