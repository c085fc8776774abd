#pragma once

#include <string>

namespace Quenfold {

// The ids under which the servers and the cloud document know this game. It lives in the core
// because the core's version line shows the game id; requests and the document manager use it
// from here.
class GameUtils {
 public:
  // The configuration bundle name ("ORL1_AND"); development Android builds drop every "_AND"
  // ("DEV_ORL1"). The id of the document service's first version, also sent with crash reports.
  static std::string GetGameID();
  // The configured document game id of the service's second version.
  static std::string GetGameIDDXL();
};

}  // namespace Quenfold
