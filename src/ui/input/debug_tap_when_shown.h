#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/base/liveness.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// A development command for headless runs, "UI/Tap when shown=PATH": from then on, every time an
// object at PATH (the last names up to it, joined by "/") comes up and stays up for a second (its
// screen has come in), a finger presses it and lets go a frame later, as a player would. An object
// coming to the path later, while the pressed one still shows (a second popup over the first), is
// pressed in its turn; those up at the path beside the pressed one are not. Each command adds a path to watch; a path watched already is not added
// again but armed again, so it is pressed once more (the command line's commands run again at
// every round start). "UI/Screenshot when shown=PATH" saves a picture of the screen
// instead, as "screens/<PATH with _ for />.png" in the data folder, before any tap of that frame.
class DebugTapWhenShown : public QFBehaviour {
 public:
  static constexpr const char* kCommand = "UI/Tap when shown";
  static constexpr const char* kShotCommand = "UI/Screenshot when shown";
  static constexpr int kSettleFrames = 60;
  static constexpr int kRenameLookFrames = 30;

  void Watch(const std::string& path, bool screenshot = false);
  // The first active object whose names up the tree end with the path's ("Panel/OkButton").
  static platform::SceneObject* FindShown(std::string_view path);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Watched {
    std::string path;
    std::vector<std::string> names;  // the path's names, the object's own last
    bool screenshot = false;
    int shownFrames = 0;
    // The object counting its frames up, and those pressed during their showing.
    platform::SceneObject* settling = nullptr;
    std::vector<std::pair<platform::SceneObject*, platform::LivenessToken>> pressed;
    // Every object at the path, shown or not, in the order of the tree as it stood at foundAt_.
    std::vector<std::pair<platform::SceneObject*, platform::LivenessToken>> found;
  };
  void Screenshot(const Watched& watched);
  // Looks for every watched path in one walk, once the tree has changed since the last, or now and
  // then while a path shows nothing (a rename leaves the tree's count standing).
  void FindWatched();
  void Collect(platform::SceneObject& object);
  static platform::SceneObject* Shown(const Watched& watched);
  // Like Shown, but past the objects pressed already; forgets those that have gone or hidden.
  static platform::SceneObject* ShownUnpressed(Watched& watched);
  static void MarkShownPressed(Watched& watched);
  std::vector<Watched> watched_;
  std::uint64_t foundAt_ = 0;
  int framesSinceWalk_ = 0;
  // The finger down now, lifted next frame.
  bool pressing_ = false;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace Quenfold
