#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class IBannerAttacher;
namespace Navigation {
class Node;
}

// A banner place of a screen for one placement zone: fills a fresh slot with a random banner-like
// campaign of the zone, and shows, hides and releases it as the screen around it changes. A fill
// that attaches nothing, or an ad banner that fails later, is tried again after 20 s.
class RandomBannerVM : public QFBehaviour {
 public:
  static constexpr float bannerFailRecreateDelay = 20.0f;
  static constexpr float kFirstFillDelay = 0.1f;
  static constexpr const char* kNewSlotName = "dummySlotNew";

  RandomBannerVM();
  ~RandomBannerVM() override;

  void Start() override;
  void OnDestroy() override;
  virtual void Init();
  virtual void Show();
  virtual void Hide();
  virtual void Release();

  std::unique_ptr<IBannerAttacher> bannerAttacher;
  bool autoInit = false;
  bool autoReleaseAtGameEnd = false;
  platform::Handle<platform::SceneObject> dummySlotGO;
  std::string placementZoneString;
  Navigation::Node* parentNode = nullptr;
  bool bannerShowing = false;
  platform::Vector2 dummySlotOriginalAnchorMin;
  platform::Vector2 dummySlotOriginalAnchorMax{1, 1};
  bool destroyed = false;
  float showDelay = 0;
  bool listenToToastEvents = false;
  bool closedByToast = false;
  bool statusBeforeDebugMenuOpened = false;

 private:
  void StartFill(float waitSeconds);
  platform::Routine FillRoutine(float waitSeconds);
  platform::Routine ShowLater(float waitSeconds);
  void FillSlot();
  void AtFilled(std::unique_ptr<IBannerAttacher> attacher);
  void ShowNow();
};

}  // namespace Quenfold
