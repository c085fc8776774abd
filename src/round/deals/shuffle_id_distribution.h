#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "round/shuffle_model.h"

namespace Quenfold {

// The deal lists, one per deal type. Each list is the text resource "shuffle/<name>", copied on
// first use to "<persistent data>/shuffle/<name>" and read from the copy; the copy is made again
// when the shipped list changes, and when it no longer matches the hash kept beside it (a
// damaged copy, or a link in its place), with a warning. Lines hold a deal number and, after a
// comma, a scenario letter.
class ShuffleIdDistribution : public QFModel {
 public:
  using ShuffleType = ShuffleModel::ShuffleType;
  // [start, end) of the numbers 0 to 99 that pick a type.
  using Interval = std::pair<int, int>;
  using Intervals = std::vector<std::pair<Interval, ShuffleType>>;

  static constexpr const char* kResourcesPath = "shuffle/";
  static constexpr std::size_t bufferSize = 20;
  // Beside each copy: the hash of the list it was copied from.
  static constexpr const char* kHashSuffix = ".hash";
  // A copy of a list no longer shipped is read up to this size; the lists take a few hundred KiB.
  static constexpr std::size_t kMaxCopyBytes = 16u << 20;
  static constexpr std::size_t kMaxHashBytes = 64;

  // Loads (and on first use copies) every list, in the order of the types.
  ShuffleIdDistribution();

  // The number of deals of the type, loading its list on first need; 0 logs
  // "Cannot read count of shuffle IDS from <name>".
  int GetIdCount(ShuffleType type, bool initBuffers);
  // The next buffered deal of the type (seed 0), or the deal of a line drawn with the seed. Any
  // failure is logged and answers deal 0 of type FourK.
  ShuffleModel GetRandomShuffleModel(ShuffleType type);
  ShuffleModel GetRandomShuffleModel(ShuffleType type, std::int32_t seed);
  // Line `line` (from 1) of the type's list. Raises "Cannot get shuffle at line <line - 1>
  // shuffleType: <type> - <reason>".
  ShuffleModel ReadShuffleAtLine(int line, ShuffleType type) const;
  // Each type's share of 100 by the length of its list, in order. The intervals end where the
  // running count ends, so together they cover 0 to 99 whenever any list has deals.
  Intervals GetRandomIntervalsAutoBasedOnCount(const std::vector<ShuffleType>& types);
  // The type whose interval holds the number; FourK when none does.
  static ShuffleType GetShuffleTypeForRandomWithChance(const Intervals& intervals, int number);

  // One line of a list: a deal number, optionally a comma and a scenario (further parts are
  // ignored). None when the number is not a 32-bit decimal integer.
  static std::optional<ShuffleModel> ParseLine(const std::string& line, ShuffleType type);

  const std::string& PersistentFolderPath() const { return persistentFolderPath; }

 private:
  void ReadLines(ShuffleType type);
  void RefillBuffer(ShuffleType type);

  static constexpr std::size_t kTypeCount = ShuffleModel::kTypes.size();
  std::string persistentFolderPath;
  std::array<std::optional<std::vector<std::string>>, kTypeCount> rows;
  std::array<std::optional<int>, kTypeCount> idCount;
  std::array<std::optional<std::vector<ShuffleModel>>, kTypeCount> idBuffers;
};

}  // namespace Quenfold
