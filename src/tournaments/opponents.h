#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// Stand-in: one row of the opponent table, as a player is made from it; the tournaments grow the table.
struct Opponents {
  std::string Name;
  std::int32_t Country = 0;
  std::string FacebookId;
  std::int32_t UseCount = 0;
  std::int32_t HasAvatar = 0;  // 1 = yes
  std::int32_t Gender = 0;     // 1 = male
  std::int32_t Bundle = 0;     // 1 = yes
};

class OpponentsDBHelper {
 public:
  // The first word of a name.
  static std::string TryToGetFirstName(const std::string& name) {
    const std::size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) return name;
    const std::size_t end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
};

}  // namespace Quenfold
