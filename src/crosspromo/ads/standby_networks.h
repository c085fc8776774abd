#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

// The two ad networks kept on stand-by: the documents may still name their slots, but neither
// serves an ad. What is left is their start-up: modules, managers and the splash's release.
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

class FANManager;
class AppLovinManager;

class FANQFModule : public QFModule {
 public:
  FANQFModule();
  ~FANQFModule() override;
  void AtStartApp() override;

  // Nothing reads them any more.
  QFModuleProperty board_banner_ad_unit_and{this, "board_banner_ad_unit_and", ""};
  QFModuleProperty inters_rounds_ad_unit_and{this, "inters_rounds_ad_unit_and", ""};
  QFModuleProperty zen_new_game_ad_unit_and{this, "zen_new_game_ad_unit_and", ""};
  QFModuleProperty board_banner_ad_unit_ios{this, "board_banner_ad_unit_ios", ""};
  QFModuleProperty inters_rounds_ad_unit_ios{this, "inters_rounds_ad_unit_ios", ""};
  QFModuleProperty zen_new_game_ad_unit_ios{this, "zen_new_game_ad_unit_ios", ""};
  QFModuleProperty test_device_ids{this, "test_device_ids", "local-test-device"};

  std::unique_ptr<FANManager> manager;
};

// Answers that it has nothing to show, and releases any splash wait under its name at once.
class FANManager : public QFModel {
 public:
  static constexpr const char* kClassName = "FANManager";

  FANManager();
  ~FANManager() override;
  // Raises "Wait for instance init!" before a manager stored itself.
  static FANManager& Instance();

  bool HasBanner() const { return false; }
  bool HasInterstitial() const { return false; }
  void ShowInterstitial(platform::SceneObject*) {}
  bool AddInterstitialCallbacks() { return false; }

 private:
  void TellSplashFinished();
  bool needSendSplashFinished = true;
  inline static FANManager* instance_ = nullptr;
};

// The native-ad button's template part; its ads changed format and are not shown.
class AdFanSmallNativeButton : public QFBehaviour {
 public:
  void Init(const void* boss, std::string zone) {
    static_cast<void>(boss);
    placementZone = std::move(zone);
  }
  void Load() {}
  // Raises "Native Ads have changed format, need to re-implement!".
  [[noreturn]] void AtNativeAdReady();

  std::string placementZone;
  platform::SceneObject* bannerGO = nullptr;
  platform::Text* title = nullptr;
  platform::Text* socialContext = nullptr;
  platform::Text* callToAction = nullptr;
  platform::Image* iconImage = nullptr;
  std::vector<platform::Button*> callToActionButton;

 protected:
  void OnDestroy() override;
};

class AppLovinQFModule : public QFModule {
 public:
  AppLovinQFModule();
  ~AppLovinQFModule() override;
  void AtStartApp() override;

  std::unique_ptr<AppLovinManager> appLovin;
};

class AppLovinManager : public QFModel {
 public:
  std::string dummyListener;
};

// Holds the splash until the mediation reports its first interstitial load, at most a second.
class AppLovinDummyListener : public QFBehaviour {
 public:
  static constexpr const char* kClassName = "AppLovinDummyListener";
  static constexpr const char* kObjectName = "DummyAppLovinListener";

  // Makes the listener's object and answers its name.
  static std::string CreateDummyListener();
  // An event text of the network.
  void onAppLovinEventReceived(const std::string& ev);

  bool needSendSplashFinished = true;
  float waitForSecondsAtStart = 1.0f;
  bool destroyed = false;

 protected:
  void Start() override;

 private:
  void TellSplashFinished();
};

}  // namespace Quenfold
