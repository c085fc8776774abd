/*
 * Runs the two parts of the start-up splash. The module loader moves its bar with the modules'
 * progress and destroys its own object once the modules are loaded and the splash modal has
 * announced its start. The modal collects wait requests from its attach on, preloads prefabs over
 * several frames after its show, and closes when the preload is over and the waits are done or
 * have run out. The two parts share the rotating texts and otherwise meet through events on the
 * bus.
 */
#include "navigation/screens/splash_screen_loader_modal.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/logger.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_resources.h"
#include "navigation/core/resource_loader.h"
#include "navigation/screens/splash_funny_text.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "navigation/screens/splash_screen_loader_qf_module.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {

namespace {
const ModuleRegistration<SplashScreenLoaderQFModule> splashScreenLoaderModalRegistration;
}  // namespace

float SplashScreenLoaderModal::Now() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

void SplashScreenLoaderModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  canvasScaler = GetMyCustomCanvasScaler();
  // The first slider found becomes the bar; with none, the handle stays empty and
  // UpdateProgressBar does nothing.
  for (platform::Slider* slider : GetSceneObject()->GetComponentsInChildren<platform::Slider>(false)) {
    progressBar = slider;
    break;
  }
  if (platform::SceneObject* funny = GetSceneObject()->Find("Funny")) funnyText = funny->GetComponent<platform::Text>();
  myModalView = e.modalViewModel;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<ResourceLoader>>(
      this, [this](StickyChannel::ProviderRequestAsync<ResourceLoader>& r) { resourceLoader = r.Instance(); });
  // The count decides when the splash may close, while the names only feed the log. A module that
  // asks twice is counted and listed twice, so it has to finish twice.
  bus.AddListener<StickyChannel::SplashWaitForLoad>(this, [this](StickyChannel::SplashWaitForLoad& w) {
    ++waitForModulesLeft;
    waiting.push_back(w.objectName);
  });
  bus.AddListener<StickyChannel::SplashFinishedLoading>(this, [this](StickyChannel::SplashFinishedLoading& f) {
    if (auto it = std::find(waiting.begin(), waiting.end(), f.objectName); it != waiting.end()) waiting.erase(it);
    AtSplashFinishedLoading();
  });
  // Published after the listeners are in place, so a wait requested in answer to it is counted.
  bus.Publish(SplashScreenLoaderChannel::SplashScreenLoaderStarted());
  if (SplashFunnyText::funnyCount != 0) {
    SplashFunnyText::ShowNext(funnyText.Get());
    funnyTimer = DelayedCall(SplashFunnyText::funnyTTRead, [this] { SplashFunnyText::ShowNext(funnyText.Get()); });
    funnyTimer.SetLoops(-1);
  }
}

void SplashScreenLoaderModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  if (UI::CustomCanvasScaler* scaler = canvasScaler.Get()) {
    GetSceneObject()->GetTransform().SetLocalScale(scaler->GetRelativeScaleToHolder());
  }
  // Without a resource loader there is nothing to preload, so the modal goes straight to its
  // closing check.
  if (resourceLoader == nullptr) {
    LoadingFinished();
  } else {
    StartRoutine(Preload());
  }
}

platform::Routine SplashScreenLoaderModal::Preload() {
  timeStarted = Now();
  // The first load waits a frame, so its work does not fall into the frame that shows the modal.
  co_await platform::NextFrame();
  std::vector<ResourceOptions> entries = resourceLoader->GetNodePaths().GetResources();
  if (entries.empty()) {
    LoadingFinished();
    co_return;
  }
  const float step = 1.0f / static_cast<float>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ResourceOptions& entry = entries[i];
    // The share of entries before this one: with 4 entries the third (i = 2) gives 0.5. The first
    // gives 0, which UpdateProgressBar raises to minSliderValue.
    const float progress = step * static_cast<float>(i);
    // Optional entries leave the bar alone and required ones only move it; the other types go on
    // to be loaded and pooled.
    if (entry.type == ResourceType::Optional) continue;
    if (entry.type == ResourceType::Required) {
      UpdateProgressBar(progress);
      continue;
    }
    // A screen may list what a feature of a fuller build shows; this build has none to warm up.
    if (!ResourceLoader::HasFeatureInBuild(entry.path)) {
      Logger::Warn("Skipped the preload of " + entry.ToString() + ": its feature is not in this build");
      UpdateProgressBar(progress);
      continue;
    }
    // A bad entry costs only itself: the splash must not stay for ever.
    try {
      std::shared_ptr<const platform::TemplateAsset> prefab = ResourceLoader::LoadPrefab(entry.path);
      if (prefab == nullptr) {
        Logger::Error("Try to preload-pool a null prefab " + entry.ToString());
      } else {
        platform::ObjectPool::Instance().WarmUp(prefab->Name(), entry.poolWarmupCount);
      }
    } catch (const std::exception& error) {
      Logger::Error("Skipped the preload of " + entry.ToString() + ": " + error.what());
    }
    // Spreads the loads over frames: a pause comes after an entry that asks for one and at indexes
    // 0, 30, 60 and so on. Entries left by a continue above do not reach it.
    if (entry.waitOneFrameAtEnd || i % kFrameEvery == 0) co_await platform::NextFrame();
    UpdateProgressBar(progress);
  }
  Logger::Info(fmt::format("Finished loading requried resources. Took {}", Now() - timeStarted));
  LoadingFinished();
}

// Setting timeEnded marks the preload as over, which AtSplashFinishedLoading relies on. With no
// waits left the splash closes at once; otherwise the last module or the time limit closes it. A
// close click comes here too, so it does not cut short a wait for modules.
void SplashScreenLoaderModal::LoadingFinished() {
  timeEnded = Now();
  if (waitForModulesLeft < 1) return Finish();
  SplashScreenLoaderQFModule* module = nullptr;
  if (!TryGetQFModule(module) || module->module_wait_limit.AsFloat() <= 0.0f) return;
  DelayedCall(module->module_wait_limit.AsFloat(), [this] {
    // The last module may have closed the splash while this timer ran.
    if (finished) return;
    std::string names;
    for (const std::string& name : waiting) names += (names.empty() ? "" : ", ") + name;
    Logger::Error("The splash screen stopped waiting for the modules " + names);
    Finish();
  }, true);
}

void SplashScreenLoaderModal::AtSplashFinishedLoading() {
  --waitForModulesLeft;
  if (waitForModulesLeft >= 1) return;
  // Modules can finish during the preload. timeEnded is then still 0, and the closing is left to
  // LoadingFinished, which will find the count below 1.
  if (timeEnded == 0.0f) {
    Logger::Info("Modules loaded too early, let splash do its thing!");
    return;
  }
  Logger::Info("All modules finished loading SplashFinishedLoading");
  Finish();
}

void SplashScreenLoaderModal::Finish() {
  if (platform::Application::IsDebugBuild() && forceLoadForever) return;
  Logger::Info("SplashScreenLoaderModal FinishModal()");
  // The preload, the last module, the time limit and a click can all lead here, so the flag keeps
  // the finish event from being published twice.
  if (finished) return;
  finished = true;
  // A click can close the splash while Preload is suspended between frames; this keeps it from
  // resuming.
  StopAllRoutines();
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(timeEnded - timeStarted));
}

void SplashScreenLoaderModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { LoadingFinished(); }

void SplashScreenLoaderModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  IEventBus& bus = EventBus::Instance();
  // The listeners capture this, so they must be gone before the modal is.
  bus.RemoveAllListeners(this);
  bus.RemoveStickyEvents<StickyChannel::SplashWaitForLoad>();
}

void SplashScreenLoaderModal::UpdateProgressBar(float value) {
  if (platform::Slider* bar = progressBar.Get()) bar->SetValue(std::max(value, minSliderValue));
}

void SplashScreenModuleLoader::Init() {
  // A second call would otherwise add the listeners again and start another text timer.
  if (listenersAttached) return;
  listenersAttached = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<QFModuleChannel::ModulesLoadStarted>(this, [this](auto&) { SetBar(0); });
  bus.AddListener<QFModuleChannel::ModulesLoadProgressUpdate>(
      this, [this](QFModuleChannel::ModulesLoadProgressUpdate& e) { SetBar(e.porgressPercent); });
  bus.AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](auto&) {
    finishedLoadingModules = true;
    TryFinish();
  });
  bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderStarted>(this, [this](auto&) {
    splashScreenLoaderStarted = true;
    TryFinish();
  });
  if (SplashFunnyText::funnyCount != 0) {
    SplashFunnyText::ShowNext(funnyText.Get());
    funnyTimer = DelayedCall(SplashFunnyText::funnyTTRead, [this] { SplashFunnyText::ShowNext(funnyText.Get()); });
    funnyTimer.SetLoops(-1);
  }
}

float SplashScreenModuleLoader::BarValueFor(int percent) const {
  // With the default range 50 percent gives 0.25 + 0.27 * 0.5 = 0.385. The clamp holds percentages
  // outside 0 to 100 at the ends, and needs loaderStartValue to be no greater than loaderEndValue.
  const float value = loaderStartValue + (loaderEndValue - loaderStartValue) * static_cast<float>(percent) / 100.0f;
  return std::clamp(value, loaderStartValue, loaderEndValue);
}

void SplashScreenModuleLoader::SetBar(int percent) {
  if (platform::Slider* slider = loadingSlider.Get()) slider->SetValue(BarValueFor(percent));
}

void SplashScreenModuleLoader::TryFinish() {
  // The two events may come in either order: both handlers call this, and the later one gets past
  // the test.
  if (!finishedLoadingModules || !splashScreenLoaderStarted) return;
  // The timer and the listeners call into this object, so they are removed before it is destroyed.
  funnyTimer.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  GetSceneObject()->SetActive(false);
  platform::SceneObject::Destroy(GetSceneObject());
}

}  // namespace Quenfold
