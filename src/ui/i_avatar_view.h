#pragma once

#include <functional>

namespace Quenfold {

class Player;

// What a screen does with an avatar: spawn the template kTemplate from the object pool, take this
// face with GetComponent<IAvatarView>() and bind a player; give it back with ReleaseObject. The
// player must outlive its binding.
class IAvatarView {
 public:
  static constexpr const char* kFeature = "Avatar";
  static constexpr const char* kResource = "Avatar";
  static constexpr const char* kTemplate = "Avatar/default/Avatar";

  using AtFinish = std::function<void(bool success)>;

  virtual void AttachModel(Player* newModel) = 0;
  // Binds at once, then shows the picture and flag after loadingTime seconds (the loading
  // indicator meanwhile when loadAnimation), calling the callback with true if still bound.
  virtual void AttachModelWithDelay(Player* newModel, float loadingTime, AtFinish finishLoadingCallback,
                                    bool loadAnimation) = 0;
  virtual Player* GetModel() const = 0;
  // Unbinds and returns the object to the pool at once, or after that many frames.
  virtual void ReleaseObject() = 0;
  virtual void ReleaseObjectDelayed(int delayInFrames) = 0;

  virtual void SetLoadingVisible(bool isVisible) = 0;
  virtual void SetHightlight(bool newValue) = 0;
  virtual void SetGlow(bool newValue) = 0;
  virtual void SetMask(bool newValue) = 0;
  virtual void SetFlagVisible(bool newValue) = 0;

 protected:
  ~IAvatarView() = default;
};

}  // namespace Quenfold
