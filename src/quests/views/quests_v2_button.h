#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class QuestManager;

// The badge on the main menu's quest button: how many quests wait for the player.
class QuestsV2Button : public QFBehaviour {
 public:
  ~QuestsV2Button() override;

  platform::Button* button = nullptr;
  QuestManager* questManager = nullptr;
  platform::SceneObject* notificationGO = nullptr;
  platform::Text* notificationQuantity = nullptr;

 protected:
  void Start() override;

 private:
  void UpdateNotifications();
};

}  // namespace Quenfold
