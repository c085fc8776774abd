// The deal lists with one copy in the data folder damaged into any bytes (the first byte picks
// the list): every question of the lists is answered, a draw always names a known deal type,
// and a line that does not read raises instead of dealing something else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "round/deals/shuffle_id_distribution.h"

namespace {

using Quenfold::ShuffleIdDistribution;
using Quenfold::ShuffleModel;

bool Known(ShuffleModel::ShuffleType type) {
  for (ShuffleModel::ShuffleType t : ShuffleModel::kTypes) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace QuenfoldFuzz;
  Run run;
  if (size == 0) return 0;
  const ShuffleModel::ShuffleType type = ShuffleModel::kTypes[data[0] % ShuffleModel::kTypes.size()];
  std::string folder;
  {
    ShuffleIdDistribution first;  // makes the copies, as the first start does
    folder = first.PersistentFolderPath();
  }
  WriteFile(std::filesystem::path(folder) / ShuffleModel::ListName(type), Text(data + 1, size - 1));

  ShuffleIdDistribution lists;
  const int count = lists.GetIdCount(type, true);
  for (int line = 1; line <= count && line <= 64; ++line) {
    try {
      (void)lists.ReadShuffleAtLine(line, type);
    } catch (const Quenfold::Exception&) {
      // a line that is no deal
    }
  }
  for (std::int32_t seed : {0, 0, 1, 7, -3, 2147483647}) {
    Check(Known(lists.GetRandomShuffleModel(type, seed).type), "a drawn deal has a known type");
  }
  std::vector<ShuffleModel::ShuffleType> types(ShuffleModel::kTypes.begin(), ShuffleModel::kTypes.end());
  const auto intervals = lists.GetRandomIntervalsAutoBasedOnCount(types);
  for (int number = 0; number < 100; ++number) {
    Check(Known(ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(intervals, number)),
          "every chance picks a known type");
  }
  return 0;
}
