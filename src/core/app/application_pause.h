#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Turns the platform's pause, focus and quit notifications into ApplicationChannel messages on
// the master bus, adding to the resume how many seconds the app was away.
class ApplicationPause : public QFBehaviour {
 public:
  ~ApplicationPause() override;

  // When the app last went to the background; 0 until the first pause.
  std::int64_t timeAppWentToBg = 0;

  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  void OnApplicationQuit();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StopListening();

  int pauseListener_ = 0;
  int focusListener_ = 0;
  int quitListener_ = 0;
};

}  // namespace Quenfold
