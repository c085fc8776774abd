#include "core/app/version_number_detector.h"

#include "core/app/qf_module_bundle.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {
namespace {

// The configuration bundle's name, without "_AND" for development Android bundles.
std::string GameId() {
  std::string id = ConfigManager::ConfigMain().configBundle();
  if (id.find("DEV_") == std::string::npos || id.find("_AND") == std::string::npos) return id;
  for (std::size_t at; (at = id.find("_AND")) != std::string::npos;) id.erase(at, 4);
  return id;
}

std::string ServerType() {
  ConfigBaseUrls* urls = ConfigManager::ConfigUrls().configBaseUrls();
  if (urls == nullptr) return "NONE";
  return urls->configType == ConfigUrlsType::Production ? "PRODUCTION" : "STAGING";
}

}  // namespace

std::string VersionNumberDetector::VersionLine() {
  ConfigVersion& version = ConfigManager::ConfigVersion();
  return version.GetLastCommit() + " - " + GameId() + " - " + ServerType() + " -  " + version.GetFullVersion() +
         " - QFModuleBundle:" + QFModuleBundle::GetBuildBundle().BundleSlug();
}

void VersionNumberDetector::Start() {
  QFBehaviour::Start();
  platform::Text* text = GetSceneObject()->GetComponent<platform::Text>();
  if (text == nullptr) return;
  try {
    text->SetText(VersionLine());
  } catch (const std::exception& e) {
    // A debug label must not stop the scene.
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
