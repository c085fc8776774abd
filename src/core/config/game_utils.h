#pragma once

#include <string>

namespace Quenfold {

// The game ids under which the servers know this game. Requests, the cloud document and the
// crash reports name the game with them; the core's version line shows it.
class GameUtils {
 public:
  // ConfigMain.configBundle, with every "_AND" removed from a development Android bundle
  // ("DEV_ORL1_AND" gives "DEV_ORL1"); any other bundle name unchanged.
  static std::string GetGameID();
};

}  // namespace Quenfold
