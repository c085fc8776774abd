#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/game_event.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class CardPileModel;
class SolitaireBoardViewModel;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud
}  // namespace Quenfold

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::Debug {

// Taps the UI element under a scene object's position, a few times a frame, for soak tests.
class AutoClickerObject : public QFBehaviour {
 public:
  bool isEnabled = false;
  int clicksPerFrame = 3;
  float delayBetweenClicks = 0.05f;
  platform::Handle<platform::SceneObject> followObjectByInstance;
  std::string followObjectByName;
  // A budget of n allows n - 1 clicks; a negative one never runs out.
  int autoDisabledAfterClicks = -1;
  // The clicked element or one of its parents must carry a component of this class name.
  std::string onlyWithThisComponent;

  virtual void UpdateMyPosition();
  virtual platform::Routine Clicks();
  virtual platform::Routine Click();

 protected:
  void Update() override;
};

// Walks the user's classic board: every card view in turn gets a click routine.
class AutoClickerFaceUp : public AutoClickerObject {
 protected:
  void Update() override;

 private:
  SolitaireBoardViewModel* boardVM = nullptr;
};

// Every round starts with the local player at `myScoreAtStart` and the others at `oppScoreAtStart`.
class AutoFakeScores : public QFBehaviour {
 public:
  std::uint8_t myScoreAtStart = 0;
  std::uint8_t oppScoreAtStart = 0;

 protected:
  void Start() override;
};

// A scripted play-through of a classic board once it is ready: log lines and deck resets.
class TestSolitaireBoardPlayModel : public QFBehaviour {
 public:
  platform::Routine MyStart();
  platform::Routine GoTroughDeck();
  platform::Routine MoveCardTroughMovingPile(std::vector<RAVazuruzud::Card*> cards, CardPileModel* fromPile,
                                             CardPileModel* toPile);
  RAVazuruzud::SolitaireBoardModel* board = nullptr;

 protected:
  void Start() override;
};

// A modal's listener that tells what it hears.
class TestModalExample : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

 private:
  void Say(const std::string& text) const;
  Modals::ModalViewModel* myModalView = nullptr;
};

// Three sample debug lines at start.
class TestQFBehaviour : public QFBehaviour {
 protected:
  void Start() override;
};

// A text with an unusual character.
class TestUnicodeUI : public platform::Component {
 public:
  static constexpr const char* kSample = " +5 \x7f batteries";

 protected:
  void Start() override;
};

// Names each callback of an animation state it is told of.
class ExampleStateMachineBehaviour {
 public:
  void OnStateEnter() const;
  void OnStateExit() const;
  void OnStateIK() const;
  void OnStateMachineEnter() const;
  void OnStateMachineExit() const;
  void OnStateMove() const;
  void OnStateUpdate() const;
};

}  // namespace Quenfold::Debug

namespace Quenfold::Tests {

// A channel for tests of the bus; nothing publishes or hears it.
struct TestChannel : GameEvent {
  std::string channelName = "TestChannel";
  struct Dummy;
  struct DummyBrother;
};
struct TestChannel::Dummy : TestChannel {
  std::string functionName = "Dummy";
};
struct TestChannel::DummyBrother : TestChannel {
  std::string functionName = "DummyBrother";
};

}  // namespace Quenfold::Tests

namespace QuenfoldEditor::ExportAtlases {

// The runtime half of the sprite-atlas export tool: its folders and atlas names. The export itself
// belongs to the editor's half.
class ExportSpriteOptionsRuntime {
 public:
  ExportSpriteOptionsRuntime();
  void ExportOrlunAtlases() {}
  void ExportLayouts() {}
  void ExportCollections() {}
  void ExportAllItems() {}

  static constexpr bool exportHash = true;
  // In order.
  std::vector<std::pair<std::string, std::string>> atlasNameMapping;
};

// One sprite of an exported atlas.
struct SpriteExportData {
  std::string name;
  platform::Rect frame;
  bool rotated = false;
  bool trimmed = false;
  platform::Rect spriteSourceSize;
  platform::Vector2 sourceSize;
  std::string ToString() const;
};

}  // namespace QuenfoldEditor::ExportAtlases
