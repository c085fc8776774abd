/*
 * Joins the configuration's commit and version with the game id, server type and module bundle
 * into one line, and writes it once into the text component on the same scene object when the
 * component starts.
 */
#include "core/app/version_number_detector.h"

#include "core/app/qf_module_bundle.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/config/game_utils.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {
namespace {

std::string ServerType() {
  // Any type other than Production reads as STAGING; NONE means that no base URLs are configured.
  ConfigBaseUrls* urls = ConfigManager::ConfigUrls().configBaseUrls();
  if (urls == nullptr) return "NONE";
  return urls->configType == ConfigUrlsType::Production ? "PRODUCTION" : "STAGING";
}

}  // namespace

std::string VersionNumberDetector::VersionLine() {
  ConfigVersion& version = ConfigManager::ConfigVersion();
  return version.GetLastCommit() + " - " + GameUtils::GetGameID() + " - " + ServerType() + " -  " + version.GetFullVersion() +
         " - QFModuleBundle:" + QFModuleBundle::GetBuildBundle().BundleSlug();
}

void VersionNumberDetector::Start() {
  QFBehaviour::Start();
  platform::Text* text = GetSceneObject()->GetComponent<platform::Text>();
  if (text == nullptr) return;
  // The line is assembled inside the try, so a failing lookup in VersionLine leaves the text as it
  // was.
  try {
    text->SetText(VersionLine());
  } catch (const std::exception& e) {
    // A debug label must not stop the scene.
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
