// The deal lists read from any bytes. The first byte picks the list (its low seven bits) and where
// the bytes go (its high bit). Clear: the list's copy in the data folder is damaged into them, and
// the copy is never dealt from but made again from the build's list. Set: a build ships them as
// the list, and every question of the lists is answered, a draw always names a known deal type,
// a line that does not read raises instead of dealing something else, and a later start reads
// the same list from its copy.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/resources.h"
#include "round/deals/shuffle_id_distribution.h"

namespace {

using Quenfold::ShuffleIdDistribution;
using Quenfold::ShuffleModel;
using namespace QuenfoldFuzz;

// Seeds below 1 draw unseeded.
constexpr std::int32_t kSeeds[] = {1, 7, 2147483647};

bool Known(ShuffleModel::ShuffleType type) {
  for (ShuffleModel::ShuffleType t : ShuffleModel::kTypes) {
    if (t == type) return true;
  }
  return false;
}

// Every question of one list, and the draws of the seeds in order.
std::vector<std::int32_t> AskEverything(ShuffleIdDistribution& lists, ShuffleModel::ShuffleType type) {
  const int count = lists.GetIdCount(type, true);
  std::vector<std::int32_t> answers{count};
  for (int line = 1; line <= count && line <= 64; ++line) {
    try {
      answers.push_back(lists.ReadShuffleAtLine(line, type).GetValue());
    } catch (const Quenfold::Exception&) {
      answers.push_back(-1);  // a line that is no deal
    }
  }
  for (std::int32_t seed : kSeeds) {
    const ShuffleModel deal = lists.GetRandomShuffleModel(type, seed);
    Check(Known(deal.type), "a drawn deal has a known type");
    answers.push_back(deal.GetValue());
  }
  for (std::int32_t seed : {0, 0, -3}) Check(Known(lists.GetRandomShuffleModel(type, seed).type), "an unseeded deal has a known type");
  std::vector<ShuffleModel::ShuffleType> types(ShuffleModel::kTypes.begin(), ShuffleModel::kTypes.end());
  const auto intervals = lists.GetRandomIntervalsAutoBasedOnCount(types);
  for (int number = 0; number < 100; ++number) {
    Check(Known(ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(intervals, number)),
          "every chance picks a known type");
  }
  return answers;
}

void DamagedCopy(ShuffleModel::ShuffleType type, std::string_view bytes) {
  std::vector<std::int32_t> asShipped;
  std::string folder;
  {
    ShuffleIdDistribution first;  // makes the copies, as the first start does
    folder = first.PersistentFolderPath();
    asShipped = AskEverything(first, type);
  }
  const std::filesystem::path copy = std::filesystem::path(folder) / ShuffleModel::ListName(type);
  WriteFile(copy, bytes);
  ShuffleIdDistribution lists;
  Check(AskEverything(lists, type) == asShipped, "a damaged copy is never dealt from");
  Check(ReadFile(copy) == platform::Resources::LoadText(ShuffleIdDistribution::kResourcesPath + ShuffleModel::ListName(type)),
        "a damaged copy is made again from the build's list");
}

void ShippedList(ShuffleModel::ShuffleType type, std::string_view bytes) {
  const std::filesystem::path root = DataFolder::Path() / "resources";
  std::filesystem::create_directories(root / "shuffle");
  WriteFile(root / "shuffle" / ShuffleModel::ListName(type), bytes);
  platform::Resources::SetRoot(root);
  std::vector<std::int32_t> fromShipped;
  {
    ShuffleIdDistribution first;
    fromShipped = AskEverything(first, type);
  }
  ShuffleIdDistribution later;
  Check(AskEverything(later, type) == fromShipped, "a later start reads the list it copied");
  platform::Resources::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  if (size == 0) return 0;
  const ShuffleModel::ShuffleType type = ShuffleModel::kTypes[(data[0] & 0x7F) % ShuffleModel::kTypes.size()];
  const std::string_view bytes = Text(data + 1, size - 1);
  if (data[0] & 0x80) {
    ShippedList(type, bytes);
  } else {
    DamagedCopy(type, bytes);
  }
  return 0;
}
