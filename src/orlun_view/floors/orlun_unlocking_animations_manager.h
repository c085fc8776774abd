#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "orlun/orlun_types.h"
#include "platform/base/liveness.h"
#include "platform/frame/routine.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The animation played over a slot while its closed box opens; the animation reports its end.
class OrlunUnlockingAnimation : public QFBehaviour {
 public:
  void Init(std::function<void()> callback) { finishCallback = std::move(callback); }
  void Play() { StartRoutine(PlayFixed()); }
  // Runs the callback once.
  void Finished();
  void ClearCallback() { finishCallback = nullptr; }

  std::function<void()> finishCallback;
  std::string animationTriggerName = "UNLOCK";

 private:
  platform::Routine PlayFixed();
};

// Keeps the unlock animations by container kind and plays at most one per kind at a time, over the
// slot of the box being opened. Announced with StickyChannel::ProviderRequestAsync<OrlunUnlockingAnimationsManager>.
class OrlunUnlockingAnimationsManager : public QFModel {
 public:
  // An animation template: the kinds it plays over and what builds a copy under a parent.
  struct Template {
    std::string name;
    std::vector<Container> slots;
    std::function<OrlunUnlockingAnimation*(platform::SceneObject* parent)> build;
  };
  static std::vector<Template>& Templates();

  OrlunUnlockingAnimationsManager();
  ~OrlunUnlockingAnimationsManager() override;

  // Prepares a copy over the slot for the kind; false when the kind has no animation or one runs.
  bool AddAnimation(platform::SceneObject* animationParent, Container c, std::function<void()> finishCallback);
  void StartAnimation(Container c);
  // Ends every prepared or playing copy without its callbacks.
  void RecycleRunningAnimations();
  bool IsRunning(Container c) const { return currentAnimations.contains(c); }

 private:
  void LoadAnimations();
  struct Running {
    OrlunUnlockingAnimation* copy = nullptr;
    platform::LivenessToken alive;  // the scene may end before the manager
  };
  static void Release(const Running& running);

  std::map<Container, Running> currentAnimations;
  std::map<Container, std::vector<const Template*>> availableAnimationsCache;
};

}  // namespace Quenfold
