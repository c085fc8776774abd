#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/system/application.h"

namespace Quenfold {
struct GameEvent;
class TournamentManager;
}

namespace Quenfold::Debug {

// Reports a slow device some seconds after the splash screen: three checks of the smoothed
// frame rate, each passing above `thresholdMin`, else logged as an exception line.
class FPSAlert : public QFBehaviour {
 public:
  int thresholdMin = 30;
  int thresholdWorst = 15;
  int secFromStartToCheck = 10;
  int secFromStartToCheck2 = 40;
  int secFromStartToCheck3 = 70;

  void Check() { CheckCommon(secFromStartToCheck); }
  void Check2() { CheckCommon(secFromStartToCheck2); }
  void Check3() { CheckCommon(secFromStartToCheck3); }
  void CheckCommon(int sec);
  float GetOverallAvg() const { return deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f; }
  // One frame of real time while measuring.
  void CountFrame(float frameSeconds);
  bool Counting() const { return count; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float deltaTime = 0.0f;
  bool count = false;
  platform::Application::ListenerId focusListener_ = 0;
};

// Keeps the developer console's object only where it belongs: release builds switch it off
// unless the console is asked for there.
class DebugConsoleManager : public QFBehaviour {
 public:
  bool EnableConsoleInEditor = true;
  bool EnableConsoleInRelease = false;
  bool AndroidJNIHelperDebug = false;
  // Two frames later, the runtime bridge's debug flag becomes AndroidJNIHelperDebug.
  platform::Routine ResetJNIDebugFlagWithDelay();

 protected:
  void Start() override;
};

// "App pause/Force Pause" and "App pause/Force Resume", inside the editor only.
class DebugApplicationPause : public QFBehaviour {
 public:
  static constexpr const char* kPause = "App pause/Force Pause";
  static constexpr const char* kResume = "App pause/Force Resume";

 protected:
  void Start() override;
};

// "BACK BUTTON": the device's back key, pressed from the menu.
class DebugBackButton : public QFBehaviour {
 public:
  static constexpr const char* kCommand = "BACK BUTTON";

 protected:
  void Start() override;
};

// General commands: the rate-us flag and prompt, the sound button, a debug notification, the
// screen orientation and the tournament cooldown.
class DebugVarious : public QFBehaviour {
 protected:
  void Start() override;

 private:
  TournamentManager* tournament = nullptr;
};

// Marks of objects in debug scenes.
class DebugConfig : public platform::Component {};
class DebugLostConnectionModal : public platform::Component {};

// What a bus would tell around each dispatch, for a profiler run. Nothing is recorded.
class EventBusDebugger {
 public:
  static EventBusDebugger& BadSingleton();

  void StartCallListeners(const std::string& busName, const GameEvent& ev, int consumersCountToCall);
  void FinishCallListeners(const std::string& busName, const GameEvent& ev, int consumersCalled);
  void Log(const std::string& busName, const GameEvent& ev, const std::string& prefix);
  void checkBusName(const std::string& busName);
  int Depth(const std::string& busName) const;

  bool generateChromeJSON = false;
  std::string fileName;
  bool enabled = false;

 private:
  std::map<std::string, int> busCurrentIndent;
};

}  // namespace Quenfold::Debug
