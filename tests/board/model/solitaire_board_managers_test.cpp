/*
 * Exercises the container that owns a board's components: adding, looking up by type, collecting
 * by interface, removing and releasing. The small component classes do no work beyond recording
 * their own release, which they write to a log reached through one global pointer. The fixture
 * points it at its own vector for the length of a test, so the order in which Release reaches the
 * components can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/board_component_interfaces.h"
#include "board/model/solitaire_board_managers.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {
namespace {

// CustomRelease dereferences this unchecked, so it may run only while a ManagersTest fixture is
// alive.
std::vector<std::string>* releaseLog = nullptr;

class Scoring : public SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override { releaseLog->push_back("Scoring"); }
};

class BonusScoring : public Scoring {
 public:
  using Scoring::Scoring;
  void CustomRelease() override { releaseLog->push_back("BonusScoring"); }
};

// Implements both interfaces, so one instance shows up among the validators and among the
// listeners.
class Guard : public SolitaireBoardComponent, public IMoveValidator, public IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override { releaseLog->push_back("Guard"); }
  bool ValidateMove(MovePayload&) override { return true; }
  void AttachListeners(MovePayload&) override {}
  bool MultipleComponentsAllowed() const override { return true; }
};

class Listener : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override { releaseLog->push_back("Listener"); }
  void AttachListeners(MovePayload&) override {}
};

class ManagersTest : public ::testing::Test {
 protected:
  ManagersTest() { releaseLog = &released; }
  ~ManagersTest() override { releaseLog = nullptr; }
  SolitaireBoardManagers managers;
  std::vector<std::string> released;
};

TEST_F(ManagersTest, ASecondComponentOfATypeIsRefusedUnlessItAllowsSeveral) {
  managers.AddComponent<BonusScoring>(nullptr);
  try {
    managers.AddComponent<Scoring>(nullptr);  // a Scoring (the subclass) is there already
    ADD_FAILURE();
  } catch (const Exception& e) {
    // The message names the type asked for, not the BonusScoring that is in the way.
    EXPECT_EQ(std::string(e.what()),
              "Solitaire board already has Quenfold::BoardV2::(anonymous namespace)::Scoring component!");
  }
  EXPECT_EQ(managers.Count(), 1);
  managers.AddComponent<Guard>(nullptr);
  managers.AddComponent<Guard>(nullptr);
  EXPECT_EQ(managers.Count(), 3);
}

TEST_F(ManagersTest, LookupsAndPipelineViewsFollowRegistrationOrder) {
  auto* bonus = managers.AddComponent<BonusScoring>(nullptr);
  auto* listener = managers.AddComponent<Listener>(nullptr);
  auto* guard = managers.AddComponent<Guard>(nullptr);
  // This overload takes ownership of a ready-made component, and its result has to be cast back to
  // Guard.
  auto* unchecked = static_cast<Guard*>(managers.AddComponent(std::make_unique<Guard>(nullptr)));
  EXPECT_EQ(managers.GetComponent<Scoring>(), bonus);
  EXPECT_EQ(managers.GetAllComponents<Guard>(), (std::vector<Guard*>{guard, unchecked}));

  std::vector<IMoveValidator*> validators;
  managers.GetMoveValidators(validators);
  EXPECT_EQ(validators, (std::vector<IMoveValidator*>{guard, unchecked}));
  std::vector<IMoveCallbackListener*> listeners;
  managers.GetMoveListeners(listeners);
  EXPECT_EQ(listeners, (std::vector<IMoveCallbackListener*>{listener, guard, unchecked}));

  auto removed = managers.RemoveComponent(guard);
  EXPECT_EQ(removed.get(), guard);
  // removed still owns the guard, so the second call gets a pointer to a live object that is no
  // longer registered, and answers null.
  EXPECT_EQ(managers.RemoveComponent(guard), nullptr);
  validators.clear();
  managers.GetMoveValidators(validators);
  EXPECT_EQ(validators, (std::vector<IMoveValidator*>{unchecked}));
}

TEST_F(ManagersTest, ReleaseRunsEveryCustomReleaseOnceInOrder) {
  auto* bonus = managers.AddComponent<BonusScoring>(nullptr);
  managers.AddComponent<Listener>(nullptr);
  managers.AddComponent<Guard>(nullptr);
  managers.Release();
  // BonusScoring's override does not call Scoring's, so one component leaves one entry.
  EXPECT_EQ(released, (std::vector<std::string>{"BonusScoring", "Listener", "Guard"}));
  // Read through a pointer kept from before, so the component object has to outlive Release
  // although the count is then 0.
  EXPECT_EQ(bonus->myBoard, nullptr);
  EXPECT_EQ(managers.Count(), 0);
  EXPECT_TRUE(managers.IsReleased());
  std::vector<IMoveValidator*> validators;
  managers.GetMoveValidators(validators);
  EXPECT_TRUE(validators.empty());
}

}  // namespace
}  // namespace Quenfold::BoardV2
