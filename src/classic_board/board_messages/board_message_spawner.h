#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/i_pool_release.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

class RuntimeFeatureBundle;

// One bubble: its text in the player's language on one of two backgrounds; it scales in, stays
// and scales out, then goes back to the pool.
class BoardMessageViewModel : public QFBehaviour, public IPoolRelease {
 public:
  void Show(const std::string& messageId, const std::optional<std::string>& imageId);
  void Hide();
  void ReleaseObject() override;

  platform::Handle<platform::SceneObject> messageImage;
  platform::Handle<platform::Text> messageText;
  bool used = false;
  float animDuration = 0.25f;
  float timeOnScreen = 2.0f;
  platform::Sequence sequence;

 protected:
  void OnDestroy() override { sequence.Kill(); }
};

// Shows the board messages of the user's board as pooled bubbles under its own object.
class BoardMessageSpawner : public QFBehaviour {
 public:
  static constexpr const char* kFeature = "BoardMessage";
  static constexpr const char* kSpawnerResource = "MessageSpawner";
  static constexpr const char* kBubbleResource = "BoardMessage";
  static constexpr const char* kNoBubbleMessage = "Could not spawn board message!";
  static constexpr const char* kNoViewModelMessage = "Board message missing view model ";

  // The spawner and the bubble with its two backgrounds, drawn in code.
  static void Register(RuntimeFeatureBundle& bundle);

  void Init(std::shared_ptr<IEventBus> bus);

  static inline bool poolCreated = false;
  std::shared_ptr<IEventBus> boardBus;
  platform::Handle<BoardMessageViewModel> currentActiveMessage;

 protected:
  void OnDestroy() override;

 private:
  void AtShowMessage(const std::string& messageId, const std::optional<std::string>& imageId);
  void AtHideMessage();
  void LeaveBoard();
};

}  // namespace Quenfold
