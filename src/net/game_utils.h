#pragma once

#include <string>

namespace Quenfold {

// The ids under which the cloud document keeps this game.
class GameUtils {
 public:
  // The configuration bundle name ("ORL1_AND"); development builds drop "_AND" ("DEV_ORL1").
  // The id of the document service's first version, also sent with crash reports.
  static std::string GetGameID();
  // The configured document game id of the service's second version.
  static std::string GetGameIDDXL();
};

}  // namespace Quenfold
