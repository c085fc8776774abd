#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"

namespace platform {
class SceneObject;
class Toggle;
}  // namespace platform

namespace Quenfold {

class OrlunManagerOffice;

// The floor generator scene's options panel ("OptionsSelector"): a toggle per item collection
// (on: weight 100, off: weight 0), the item skin override, the forced collection sets of the
// generator variants and the popup that picks one of several overlapping slots.
class OrlunDebugCollectionSelector : public QFBehaviour {
 public:
  static constexpr const char* kObjectName = "OptionsSelector";
  static constexpr const char* kOverrideSkin = "Override Skin";
  static constexpr const char* kBasementCollection = "BasementCollection";
  static constexpr const char* kTrickOrTreatCollection = "TrickOrTreatCollection";

  // The panel with its toggle and button templates, under `parent`.
  static OrlunDebugCollectionSelector* Create(platform::SceneObject* parent);

  void ForceDefaultCollections();
  void ForceBasementCollections();
  void ForceXpromoCollections();
  void ForceTrickOrTreatCollections();
  // One button per kind; a click hides the popup and hands the kind on.
  void ShowSlotSelectionPopup(const std::vector<Container>& options, std::function<void(Container)> callback);

  std::function<platform::SceneObject*(platform::SceneObject* parent)> togglePrefab;
  platform::SceneObject* collectionLayout = nullptr;
  platform::SceneObject* skinLayout = nullptr;
  std::function<platform::SceneObject*(platform::SceneObject* parent)> slotSelectionButtonPrefab;
  platform::SceneObject* slotSelectionContainer = nullptr;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
  std::map<std::string, platform::Toggle*> toggles;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CreateToggles();
  platform::Toggle* AddToggle(const std::string& label, platform::SceneObject* parent, bool on,
                              std::function<void(bool)> onChange);
  // Weight 100 and on for the chosen slugs, weight 0 and off for every other collection.
  void Force(const std::function<bool(const std::string& slug)>& chosen);
};

}  // namespace Quenfold
