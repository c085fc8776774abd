#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class BaseTournamentManager;
class DashboardEventsManager;
class OrlunFloorVM;
class OrlunLevelQFModuleMaster;
class OrlunManagerOffice;
class OrlunTournamentManager;

// The player's Orlun on the Orlun screen: a fixed handful of floor views around the player's floor.
// After a won round it builds the floor above, plays the elevator ride (every active floor moves
// together), then rotates the views so that the same few serve an endless climb.
class OrlunVM : public QFBehaviour {
 public:
  static constexpr const char* kMoveFloorElevator = "MOVE_FLOOR_ELEVATOR";
  static constexpr const char* kMoveTwoFloorsElevator = "MOVE_TWO_FLOORS_ELEVATOR";
  static constexpr const char* kMoveFloorSideways = "MOVE_FLOOR_SIDEWAYS";
  static constexpr const char* kMoveFloorBasement = "MOVE_FLOOR_BASEMENT";
  static constexpr const char* kElevatorEvent = "the_elevator";
  static constexpr const char* kFloorFeature = "OrlunCommonSkin";
  static constexpr const char* kFloorTemplate = "OrlunFloor";
  static constexpr const char* kFloorTemplatePath = "OrlunCommonSkin/default/OrlunFloor";
  static constexpr const char* kFloorSlot = "orlun_floor";
  static constexpr const char* kFloorSlotBasement = "orlun_floor_basement";
  static constexpr const char* kFloorSlotTrickOrTreat = "orlun_floor_trick_or_treat";
  static constexpr float kMoveSeconds = 1.2f;
  static constexpr float kFakeMoveSeconds = 1.0f;

  // The view with its floor positions (four stacked, three going down, three side by side) under `parent`.
  static OrlunVM* CreateView(platform::SceneObject* parent);

  // A move of the ride on the object, by `by` from wherever it stands, played when the ride asks for `id`.
  static void AddMove(platform::SceneObject* object, const char* id, platform::Vector3 by);
  // The four moves of a floor view: up one or two floors, sideways and down.
  static void AddMovesTo(platform::SceneObject* floor);

  // Builds the floor views once; a second call does nothing.
  void Init();
  void AddListeners();
  void BuildNextFloor(bool isDebug);
  void DoAnimation(bool isDebug);
  void StartLevelUpAnimation(bool isDebug);
  void StartLevelDownAnimation(bool isDebug);
  void RecycleAll();
  OrlunFloorVM* GetCurrentFloor() const;
  bool ElevatorEventActive() const;

  std::vector<platform::SceneObject*> slotPositions;
  std::vector<platform::SceneObject*> basementSlotPositions;
  std::vector<platform::SceneObject*> sidewaysSlotPositions;
  std::vector<OrlunFloorVM*> floors;
  int maxVisibleFloors = 0;
  int defaultVisibleFloorIndex = 1;
  int currentRound = 1;
  bool gameRunning = false;
  int debugFakeRound = 0;
  int orlunSeed = 0;
  bool moveLadderToAboveFloor = true;
  bool orlunOnTheTopPartOfScreen = false;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
  OrlunTournamentManager* turneyChief = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  OrlunLevelQFModuleMaster* levelModuleMaster = nullptr;

 protected:
  void Start() override;

 private:
  const std::vector<platform::SceneObject*>& Positions(OrlunType type, int& currentIndex) const;
  void BuildInitialFloorsDefault();
  void BuildInitialFloorsBasement();
  void BuildInitialFloorsSideways();
  void MoveFloorsToTheirSlot();
  void MoveLadders(OrlunFloorVM* from, OrlunFloorVM* to);
  void BuildTopFloor();
  void BuildTopFloors();
  void BuildBottomFloor();
  void BuildNextSidewaysFloor();
  void FakeLevelAnimation(bool isDebug, bool down);
  void PlayMoves(const std::string& id, bool withFinish, bool isDebug);
  void RecycleBottomToTop(bool isDebug);
  void RecycleTopToBottom(bool isDebug);
  void Rotate();
  void AtItemUnlocked(const std::string& itemId);
  void LockedItemsShownWhenBoxes(OrlunFloorVM* floor);
  void SaveHistory();
  // The player's floor and seed as the model reports them; without a tournament manager (scenes,
  // demonstrations) the floor the next climb reaches and the view's own seed.
  int ModelRound() const;
  int ModelSeed() const;
  OrlunType CurrentType() const;

  bool listenersAdded_ = false;
};

}  // namespace Quenfold
