#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}  // namespace platform

namespace Quenfold::RAVazuruzud {

// On the magic button: tells the boards how long the flight to a magic card takes, and flies a
// particle from the button to that card while the card waits to move.
class MagicButtonAnimator : public QFBehaviour {
 public:
  static constexpr float animationDuration = 1.0f;
  static constexpr float rotationDuration = 0.5f;
  static constexpr const char* kParticleTemplate = "MagicButtonParticle";
  static constexpr const char* kNoCanvasMessage = "CanvasModal not found in QFNavManager";
  static constexpr int kPoolSize = 5;

  ~MagicButtonAnimator() override;

  // The particles in flight.
  std::vector<platform::SceneObject*> ActiveParticles() const;
  static void ResetForTests() { poolCreated = false; }

  std::string particlePrefab = kParticleTemplate;

 protected:
  void Start() override;

 private:
  void AddListeners();
  void InitPool();
  void AtStartMagicButtonUseMagicAnimation(platform::Vector3 toPosition, std::function<void()> callback);
  void AtStopGame();
  void Forget(platform::SceneObject* particle);

  static bool poolCreated;
  platform::Handle<platform::SceneObject> particleContainer;
  std::vector<platform::Handle<platform::SceneObject>> activeParticles;
};

}  // namespace Quenfold::RAVazuruzud
