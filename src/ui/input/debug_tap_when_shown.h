#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// A development command for headless runs, "UI/Tap when shown=PATH": from then on, every time the
// object at PATH (the last names up to it, joined by "/") comes up and stays up for a second (its
// screen has come in), a finger presses it and lets go a frame later, as a player would. Each
// command adds a path to watch. "UI/Screenshot when shown=PATH" saves a picture of the screen
// instead, as "screens/<PATH with _ for />.png" in the data folder, before any tap of that frame.
class DebugTapWhenShown : public QFBehaviour {
 public:
  static constexpr const char* kCommand = "UI/Tap when shown";
  static constexpr const char* kShotCommand = "UI/Screenshot when shown";
  static constexpr int kSettleFrames = 60;

  void Watch(const std::string& path, bool screenshot = false);
  // The first active object whose names up the tree end with the path's ("Panel/OkButton").
  static platform::SceneObject* FindShown(std::string_view path);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Watched {
    std::string path;
    bool screenshot = false;
    int shownFrames = 0;
    bool tapped = false;
  };
  void Screenshot(const Watched& watched);
  std::vector<Watched> watched_;
  // The finger down now, lifted next frame.
  bool pressing_ = false;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace Quenfold
