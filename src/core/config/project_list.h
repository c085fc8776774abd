#pragma once

#include <cstdint>

namespace Quenfold::ProjectList {

// Which game of the family a build is; values 1 to 4 and 6 belong to other games.
enum class ProjectCode : std::int32_t { SDR1 = 0, ORL1 = 5, CRV1 = 7 };
enum class BuildType : std::int32_t { Debug = 0, Release = 1 };
enum class Platform : std::int32_t { AND = 0, IOS = 1, APPLE_TV = 2 };

}  // namespace Quenfold::ProjectList
