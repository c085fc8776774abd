#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/listener_owner.h"
#include "core/debug/debug_menu_tree.h"
#include "platform/scene/component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {
class DXLManager;
class IEventBus;
class UserManager;
}  // namespace Quenfold

namespace Quenfold::Debug {

// The debug menu of development builds: every command the features register, the current
// section's as buttons, and an info panel of live values the features report. Release builds
// switch its object off at once and record nothing. The panel is its tree's only writer.
class DebugMenuFunctionality : public platform::Component, public ListenerOwner {
 public:
  static constexpr const char* kDebugButton = "DebugButton";
  static constexpr const char* kDebugButtonWithParam = "DebugButtonWithParam";
  static constexpr int kPooledButtons = 60;
  static constexpr int kPooledButtonsWithParam = 20;
  static constexpr const char* kBackLabel = "\u2190 Back";

  using InfoFields = std::vector<std::pair<std::string, std::optional<std::string>>>;

  DebugMenuFunctionality();
  ~DebugMenuFunctionality() override;

  void updateInfoPanelFields(const std::string& key, std::string value);
  void Init();
  void refreshInfoPanel();
  void refreshDebugFunctions();
  void executeDebugFunction(DebugMenuTreeNode* node, const std::optional<std::string>& param);
  void GoBack();

  const DebugMenuTree& Tree() const { return _debugFunctions; }
  const InfoFields& Fields() const { return infoFields; }
  bool Dirty() const { return dirty; }
  // How many times the command buttons were drawn.
  int RedrawCount() const { return redraws_; }
  // The scene parts Init found.
  platform::SceneObject* FunctionsPanel() const { return debugFunctionsPanel; }
  platform::Text* InfoPanelText() const { return infoPanelText; }
  platform::Text* CurrentModalText() const { return currentModalText; }

  // "6(5+2-1)": the total, then the base and both modifiers with their signs.
  static std::string AILevelLine(int baseValue, int roundModifier, int dynamicModifier);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void AtUserManager(UserManager& manager);
  void AtDxlManager(DXLManager* manager);
  void ShowDxlPayingAndLevel(DXLManager* manager);
  void ShowDeviceLevel();
  platform::SceneObject* TakeButton(const char* templateName, const std::string& name);
  void AddBackButton(const std::string& name);

  platform::SceneObject* contentPanel = nullptr;
  platform::SceneObject* debugFunctionsPanel = nullptr;
  platform::SceneObject* infoPanel = nullptr;
  platform::Text* infoPanelText = nullptr;
  platform::Text* currentModalText = nullptr;
  UserManager* userManager = nullptr;
  DebugMenuTree _debugFunctions;
  bool dirty = true;
  InfoFields infoFields;
  IEventBus* bus_ = nullptr;
  IEventBus* playerBus_ = nullptr;
  bool woken_ = false;
  int redraws_ = 0;
};

}  // namespace Quenfold::Debug
