#pragma once

#include <cstdint>

#include "platform/scene/handle.h"
#include "ui/avatars/avatar_view.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {
class PiggyBankQFModule;
}

namespace Quenfold::RAVazuruzud {

// The user's avatar on the tournament bracket with a badge of the diamonds the round adds to the
// piggy bank; its country flag stays hidden.
class AvatarViewPiggyBank : public AvatarView {
 public:
  // The template "AvatarPiggyBank" of the feature "Avatar", and its badge's object.
  static constexpr const char* kPiggyBankResource = "AvatarPiggyBank";
  static constexpr const char* kBadge = "PiggyBankBadge";

  void Init() override;
  void Reset() override;
  void SetFlagVisible(bool newValue) override;
  void UpdateFlagWith(std::int32_t newFlag) override;
  void SetPiggyBank(bool shown, const Player* player, int round);

  bool flagEnabled = false;
  platform::Handle<platform::SceneObject> piggyBank;
  platform::Handle<platform::Text> piggyBankReward;
  int piggyBankRewardAmount = 0;
  // Looked up by Init when not set.
  PiggyBankQFModule* module = nullptr;

 protected:
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace Quenfold::RAVazuruzud
