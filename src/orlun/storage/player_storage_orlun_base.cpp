/*
 * Draws a random run seed from the half-open range the header declares.
 */
#include "orlun/storage/player_storage_orlun_base.h"

#include "core/random/random_utils.h"

namespace Quenfold {

int PlayerStorageOrlunBase::GetNewOrlunSeed() { return RandomUtils::Range(kSeedRangeMin, kSeedRangeEndExcluded, 0); }

}  // namespace Quenfold
