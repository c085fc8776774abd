#pragma once

#include <cstdint>
#include <string>


namespace Quenfold {

// One profile of the opponent table, as a query row is read and a player is made from it.
struct Opponents {
  std::int32_t Id = 0;
  std::string Name;
  std::string FacebookId;
  std::int32_t Country = 0;
  std::int32_t HasAvatar = 0;  // 1 = yes
  std::int32_t UseCount = 0;
  std::int32_t Bundle = 0;  // 1 = yes
  std::int32_t Gender = 0;  // 1 = male

  std::string ToString() const {
    return "[Opponents: Id=" + std::to_string(Id) + ", Name=" + Name + ", FacebookId=" + FacebookId +
           ", Country=" + std::to_string(Country) + ", HasAvatar=" + std::to_string(HasAvatar) +
           ", UseCount=" + std::to_string(UseCount) + ", Bundle=" + std::to_string(Bundle) +
           ", Gender=" + std::to_string(Gender) + "]";
  }
};

// The first-name rule of a profile's name: the text before the first blank, else before the
// first hyphen, else the whole name. A blank or hyphen at the very start is no separator.
inline std::string OpponentFirstName(const std::string& name) {
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank >= 1) return name.substr(0, blank);
  const std::size_t hyphen = name.find('-');
  if (hyphen != std::string::npos && hyphen >= 1) return name.substr(0, hyphen);
  return name;
}

}  // namespace Quenfold
