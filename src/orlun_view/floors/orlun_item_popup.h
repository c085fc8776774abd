#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"

namespace platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class AchievementManager;
class OrlunItem;
class OrlunItemContainer;
struct OrlunItemTemplate;

// The small info popup over a closed box: which achievement would unlock an item for its slot.
// It points down at a ground slot and up at a slot above ground, and keeps its content inside
// the floor near either edge.
class OrlunItemPopup : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "OrlunModal";
  static constexpr const char* kResourceSlug = "ItemPopup";
  static constexpr const char* kNotAvailable = "N/A";

  // The popup's template, drawn in code.
  static platform::SceneObject* Build(platform::SceneObject* parent);

  void Init(OrlunItem* item, Container container, platform::SceneObject* layout, OrlunItemContainer* itemContainer,
            std::vector<const OrlunItemTemplate*> allItemsForSlot);
  void AddListeners();
  void UpdateUI();

  platform::Text* progressText = nullptr;
  platform::Text* nameText = nullptr;
  platform::Text* defaultText = nullptr;
  platform::Image* lockedIcon = nullptr;
  platform::Image* arrowUp = nullptr;
  platform::Image* arrowDown = nullptr;
  platform::RectTransform* content = nullptr;
  platform::RectTransform* popupRect = nullptr;
  OrlunItem* item = nullptr;
  platform::SceneObject* layout = nullptr;
  Container container = Container::A1;
  OrlunItemContainer* itemContainer = nullptr;
  AchievementManager* achievementManager = nullptr;
  std::vector<const OrlunItemTemplate*> allItemsForSlot;
  float popupOffset = 20.0f;
  float smallPopupContentOffset = 20.0f;
  float mediumPopupContentOffset = 30.0f;

 private:
  void SetTextFromAchievement();
  bool subscribed_ = false;
};

}  // namespace Quenfold
