/*
 * Both ids are read from the main configuration at every call; nothing is cached here.
 */
#include "core/config/game_utils.h"

#include "core/config/config_main.h"
#include "core/config/config_manager.h"

namespace Quenfold {

std::string GameUtils::GetGameID() {
  std::string id = ConfigManager::ConfigMain().configBundle();
  if (id.find("DEV_") == std::string::npos || id.find("_AND") == std::string::npos) return id;
  // Each search restarts at the front, so an "_AND" joined up by an erase goes too:
  // "DEV_X_A_ANDND" ends as "DEV_X".
  for (std::size_t at; (at = id.find("_AND")) != std::string::npos;) id.erase(at, 4);
  return id;
}

std::string GameUtils::GetGameIDDXL() { return ConfigManager::ConfigMain().DXL_game_id(); }

}  // namespace Quenfold
