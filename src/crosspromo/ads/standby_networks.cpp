/*
 * Starts the two network modules, each of which makes its manager and reports itself loaded at
 * once. The rest is mostly about the splash screen: FANManager publishes its finish while it is
 * constructed, whereas AppLovinDummyListener first publishes a wait and finishes it on a network
 * event or a timeout. A flag in each object lets its finish go out once at most.
 */
#include "crosspromo/ads/standby_networks.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
const ModuleRegistration<FANQFModule> fanModuleRegistration;
const ModuleRegistration<AppLovinQFModule> appLovinModuleRegistration;
}  // namespace

FANQFModule::FANQFModule() = default;
FANQFModule::~FANQFModule() = default;

void FANQFModule::AtStartApp() {
  manager = std::make_unique<FANManager>();
  ModuleLoaded(true);
}

FANManager::FANManager() {
  instance_ = this;
  TellSplashFinished();
}

FANManager::~FANManager() {
  // Just the stored instance clears the pointer, so an older manager destroyed after a newer one
  // was made leaves the newer one reachable.
  if (instance_ == this) instance_ = nullptr;
}

FANManager& FANManager::Instance() {
  if (instance_ == nullptr) throw InvalidOperationException("Wait for instance init!");
  return *instance_;
}

void FANManager::TellSplashFinished() {
  if (!needSendSplashFinished) return;
  needSendSplashFinished = false;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(kClassName));
}

void AdFanSmallNativeButton::AtNativeAdReady() {
  throw InvalidOperationException("Native Ads have changed format, need to re-implement!");
}

void AdFanSmallNativeButton::OnDestroy() {
  callToActionButton.clear();
  placementZone.clear();
  bannerGO = nullptr;
  QFBehaviour::OnDestroy();
}

AppLovinQFModule::AppLovinQFModule() = default;
AppLovinQFModule::~AppLovinQFModule() = default;

void AppLovinQFModule::AtStartApp() {
  appLovin = std::make_unique<AppLovinManager>();
  ModuleLoaded(true);
}

std::string AppLovinDummyListener::CreateDummyListener() {
  platform::SceneObject* object = platform::SceneObject::Create(kObjectName);
  object->AddComponent<AppLovinDummyListener>();
  return object->Name();
}

void AppLovinDummyListener::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(static_cast<ListenerOwner*>(this), [this](auto&) {
    // The flag keeps this path and the network event from both destroying the object.
    if (destroyed) return;
    destroyed = true;
    platform::SceneObject::Destroy(GetSceneObject());
  });
  eventBus->Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(kClassName));
  // The timeout releases the splash but leaves the object in place; the loader's finish or a
  // network event removes it.
  DelayedCall(waitForSecondsAtStart, [this] { TellSplashFinished(); });
}

void AppLovinDummyListener::onAppLovinEventReceived(const std::string& ev) {
  if (destroyed) return;
  // A loaded text may carry more around LOADEDINTER, while the failure must match exactly.
  // DISPLAYEDINTER, for example, passes neither test and is ignored.
  if (ev.find("LOADEDINTER") == std::string::npos && ev != "LOADINTERFAILED") return;
  TellSplashFinished();
  destroyed = true;
  platform::SceneObject::Destroy(GetSceneObject());
}

void AppLovinDummyListener::TellSplashFinished() {
  if (!needSendSplashFinished) return;
  needSendSplashFinished = false;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(kClassName));
}

}  // namespace Quenfold
