#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class OrlunBackgroundVM;
class OrlunVM;

// Development scenes of the Orlun on screen, opened from the command line.
struct OrlunScenes {
  static constexpr const char* kOrlunScene = "orlun";
  static constexpr const char* kFloorGeneratorScene = "floor_generator";

  // The Orlun screen's climb standing on `floor` of the run `seed`, built once the floor generator
  // is announced; with `climbAfter` above 0 it wins a floor every that many seconds.
  static platform::SceneObject* CreateOrlunScene(int floor, int seed, float climbAfter = 0.0f);
  // Six generated floors side by side at once, each a random floor of the seed.
  static platform::SceneObject* CreateFloorGeneratorScene(int seed);

  // The sky behind the climb, filling `parent`.
  static void DrawSky(platform::SceneObject* parent);
  // The climb in the lower part of `parent` (a 1080 x 1920 canvas): the background behind the
  // floor view, neither initialised yet.
  struct Climb {
    OrlunVM* view = nullptr;
    OrlunBackgroundVM* background = nullptr;
  };
  static Climb CreateClimb(platform::SceneObject* parent);
};

}  // namespace Quenfold
