#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace Quenfold {

class ResourceLoader;
namespace UI {
class CustomCanvasScaler;
}
namespace Modals {
class ModalViewModel;
}

// The splash modal: preloads and pools what the registered nodes listed, waits for the modules
// that asked it to, then closes and announces the end of the splash.
class SplashScreenLoaderModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr int kFrameEvery = 30;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  virtual void UpdateProgressBar(float value);
  void LoadingFinished();
  bool Finished() const { return finished; }
  int WaitForModulesLeft() const { return waitForModulesLeft; }
  float TimeStarted() const { return timeStarted; }
  float TimeEnded() const { return timeEnded; }
  platform::Slider* ProgressBar() const { return progressBar.Get(); }

  float minSliderValue = 0.2f;
  bool triggerFinishedEventAfterOptionalLoading = false;
  bool loadResourcesSynchronous = false;
  bool forceLoadForever = false;

 private:
  platform::Routine Preload();
  void Finish();
  void AtSplashFinishedLoading();
  static float Now();

  float timeStarted = 0.0f;
  float timeEnded = 0.0f;
  bool finished = false;
  int waitForModulesLeft = 0;
  platform::Handle<UI::CustomCanvasScaler> canvasScaler;
  platform::Handle<Modals::ModalViewModel> myModalView;
  platform::Handle<platform::Slider> progressBar;
  ResourceLoader* resourceLoader = nullptr;
  platform::Handle<platform::Text> funnyText;
  platform::Tween funnyTimer;
  // Names of the modules still waited for, for the log when the wait runs out.
  std::vector<std::string> waiting;
};

// The bar and texts of the start-up scene while the modules load, until the splash modal is up.
class SplashScreenModuleLoader : public QFBehaviour {
 public:
  void Init();
  float BarValueFor(int percent) const;

  platform::Handle<platform::Slider> loadingSlider;
  platform::Handle<platform::Text> funnyText;
  float loaderStartValue = 0.25f;
  float loaderEndValue = 0.52f;

 private:
  void SetBar(int percent);
  void TryFinish();

  bool listenersAttached = false;
  bool finishedLoadingModules = false;
  bool splashScreenLoaderStarted = false;
  platform::Tween funnyTimer;
};

}  // namespace Quenfold
