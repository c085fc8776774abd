#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Flies a spinning copy of a template from where a reward was won to this component, for the
// magic or the multiplier; the copies come from a pool warmed once per process.
class CurrencyInAnimator : public QFBehaviour {
 public:
  static constexpr const char* kMagic = "MAGIC";
  static constexpr const char* kMultiplier = "MULTIPLIER";
  static constexpr int kPoolSize = 5;

  void StartCurrencyInAnimation(platform::Vector3 startPosition, std::function<void()> finish);
  // The copies in flight.
  std::vector<platform::SceneObject*> ActiveParticles() const;
  static void ResetForTests() { poolCreated = false; }

  std::string currencyName = kMagic;
  std::string particlePrefab;
  float rotationDuration = 0.5f;
  float animationDuration = 1.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ReturnAll();

  std::vector<platform::Handle<platform::SceneObject>> activeParticles;
  bool listenersAttached = false;
  static bool poolCreated;
};

}  // namespace Quenfold
