#pragma once

#include <memory>
#include <vector>

#include "board_view/views/board_view_source.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "round/round_phase.h"
#include "round/shuffle_modifiers.h"

namespace Quenfold {

class Player;
class SolitaireBoardView;
class SolitaireBoardKlondikeVM;
namespace BoardV2 {
class SolitaireBoardModel;
}

// The base of every round driver: the scene component that builds a round's boards, announces its
// start and runs it until its end. One driver runs the round of an open game screen.
class GameKlondikeBase : public QFBehaviour, public BoardViewSource {
 public:
  static constexpr const char* kInstanceExistsMessage = "Game Instance already exists!";

  ~GameKlondikeBase() override {
    // A driver that goes away is no longer the running one.
    if (instance_ == this) instance_ = nullptr;
  }

  // The running driver; none under the classic game or when no round screen exists.
  static GameKlondikeBase* Instance() { return instance_; }

  // Ends the round as a forfeit through the driver's end-of-round manager.
  virtual void UserForfeit() = 0;
  // The round's deal modifiers; kept with the saved round.
  virtual std::vector<ShuffleModifiers> GetModifiers() const = 0;
  // How far the round has got; the driver tells each of its boards at every change.
  virtual RoundPhase Phase() const = 0;
  virtual void SetPhase(RoundPhase phase) = 0;
  // The view of a board the driver owns; any other board is an error.
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override = 0;
  // The local player's board of the running round, or none.
  virtual BoardV2::SolitaireBoardModel* GetUserBoard() = 0;
  // The board of any player of the round; a driver with one board may refuse.
  virtual BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) = 0;

  // Init(board) on every board component of the object, in the order the object lists them.
  static void InitComponents(platform::SceneObject* object, BoardV2::SolitaireBoardModel* board);

  // The classic driver's user board view model; empty under the BoardV2 drivers.
  SolitaireBoardKlondikeVM* userSolitaireBoardViewModel = nullptr;

 protected:
  // Registers the driver as the running one; a second one while the first lives is refused.
  GameKlondikeBase() { BecomeInstance(); }
  // A driver that a screen template carries registers when its object first wakes, so the
  // template's inactive prototype is never taken for the running driver.
  struct RegisterAtAwake {};
  explicit GameKlondikeBase(RegisterAtAwake) {}
  // The classic driver is never the running one: that place belongs to the newer board drivers.
  struct NeverRunning {};
  explicit GameKlondikeBase(NeverRunning) : registers_(false) {}
  void Awake() override {
    if (registers_ && instance_ != this) BecomeInstance();
  }

  // Takes the master bus and announces the driver.
  void Start() override {
    QFBehaviour::Start();
    eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(this));
  }
  // A driver going away lets its boards go before anything else of its object goes: the card
  // animations still running finish on whole views (a view whose destroy has begun takes no card
  // back), and at quit before the modules the round uses are closed. Its OnDisable comes first in
  // its object's destroy, before its children are touched.
  void OnDisable() override {
    if (GetSceneObject()->BeingDestroyed()) ReleaseBoards();
  }
  // Lets the round's boards go: their running animations finish. Called once, when the driver's
  // object goes, or by the driver itself; a driver whose object is inactive when it goes calls it
  // from OnDestroy.
  virtual void ReleaseBoards() {}

  // Takes back the announcement and every listener of the driver.
  void Detach() {
    IEventBus& bus = eventBus ? *eventBus : EventBus::Instance();
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>();
    bus.RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }

 private:
  void BecomeInstance() {
    if (instance_ != nullptr) throw InvalidOperationException(kInstanceExistsMessage);
    instance_ = this;
    SetCurrent(this);
  }

  static inline GameKlondikeBase* instance_ = nullptr;
  bool registers_ = true;
};

}  // namespace Quenfold
