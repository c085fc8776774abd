#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"
#include "platform/frame/routine.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
class TweenAnimation;
}  // namespace platform

namespace Quenfold {

class DashboardEventsManager;
class OrlunManagerOffice;
class ThrottleCallback;

// One tall piece of the background: the building's facade over `floorsHeight` storeys, the street
// below the ground floor and one of three sky decorations that change with height.
class OrlunBackgroundPieceVM : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static OrlunBackgroundPieceVM* CreatePieceObject(platform::SceneObject* parent);

  OrlunBackgroundPieceVM();
  ~OrlunBackgroundPieceVM() override;
  // Keeps the office; taps then say the background was tapped, at most once a second.
  void Init(OrlunManagerOffice* office);
  void OnPointerClick(platform::PointerEventData& eventData) override;
  virtual void Build(int bottomFloor);
  // The piece's top floor is below `currentFloor` - floosVisibleBelowCurrent.
  bool CanBeRecycled(int currentFloor) const;

  int floorsHeight = 3;
  // The floor views show the storey below the player themselves.
  int floosVisibleBelowCurrent = 0;
  platform::SceneObject* groundObjects = nullptr;
  std::array<platform::SceneObject*, 3> skyObjectsInOrder{};
  int myBottomFloor = 0;
  std::unique_ptr<ThrottleCallback> backgroundTap;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
};

// The background behind the default Orlun: pieces stacked bottom first, scrolled with the floors
// and the bottom piece moved to the top once the climb has left it behind.
class OrlunBackgroundVM : public QFBehaviour {
 public:
  static constexpr const char* kPieceTemplate = "BackgroundPiece";
  static constexpr const char* kPieceSlot = "back_piece";

  // The background with `slots` piece positions stacked from the current floor upwards, under `parent`.
  static OrlunBackgroundVM* CreateBackground(platform::SceneObject* parent, int slots = 2);

  virtual OrlunType validOrlunType() const { return OrlunType::Default; }
  // Subscribes once; later calls do nothing.
  virtual void AddListeners();
  virtual void Init();
  void RecycleBottomToTop();

  std::vector<platform::SceneObject*> slotPositions;
  std::vector<OrlunBackgroundPieceVM*> pieces;
  int currentRound = 1;
  int scrollsDownNeeded = 0;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;
  // Every active and enabled move with the id under the pieces.
  std::vector<platform::TweenAnimation*> Moves(std::string_view id) const;
  // Plays those moves together, then `after`.
  void PlayMoves(std::string_view id, std::function<void()> after);
  // Attaches the piece template of feature "OrlunCommonSkin" into the slot of every slot position,
  // not from the pool; `onPiece` sees each new piece before the publish returns. The pieces list
  // is the caller's.
  void AttachPieces(const char* pieceTemplate, const char* slotName, const char* missingMessage,
                    const std::function<void(OrlunBackgroundPieceVM*)>& onPiece);
  // A slot position at `at` in the background, `size` large, with the slot its piece goes into.
  static platform::SceneObject* AddSlotPosition(platform::SceneObject* background, const std::string& name, const char* slotName,
                                                platform::Vector2 size, platform::Vector2 at);
  bool listenersAdded_ = false;

 private:
  platform::Routine StartWhenTyped();
  void StartLevelUpAnimation(bool recycle);
  void FakeLevelUpAnimation(bool recycle);
};

}  // namespace Quenfold
