#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementPlayerStorage;
class BasementTransitionManager;
class DashboardEventsManager;
class ILeaderboardTypes;
class PlayerStorageOrlunBase;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The announcement of a running basement event: valid while the event's active phase has been seen
// and the player has not moved in. A fresh Orlun run moves in silently instead; the argument true
// (a tap on the basement score or item) opens it while the event runs, even after the move.
class BasementTransitionPopupNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "TransitionPopup";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "TransitionPopup";

  BasementTransitionPopupNode();
  ~BasementTransitionPopupNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  void MoveUserToBasementOrlun();

 private:
  BasementTransitionManager* transitionManager = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  PlayerStorageOrlunBase* orlunStorage = nullptr;
};

// The popup: the Orlun run's floor, score and multiplier, the event's text, and the Orlun picture
// in its normal or hall-of-fame look. Closing it moves the player into the basement, once.
class BasementTransitionPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void OnOKButtonClick();

  platform::Handle<platform::Text> titleText;
  platform::Handle<platform::Text> infoText;
  platform::Handle<platform::Text> floorValue;
  platform::Handle<platform::Text> scoreValue;
  platform::Handle<platform::Text> multiplierValue;
  platform::Handle<platform::Image> floorPainting;
  platform::Handle<platform::Image> floorPaintingHOF;

 protected:
  void OnDestroy() override;

 private:
  void FillView();

  platform::Handle<Modals::ModalViewModel> modalViewModel;
  BasementTransitionManager* transitionManager = nullptr;
  BasementPlayerStorage* basementStorage = nullptr;
  PlayerStorageOrlunBase* orlunStorage = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  bool modalClosing = false;
};

}  // namespace Quenfold
