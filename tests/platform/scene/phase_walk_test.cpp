/*
 * Runs five components through scripted frames and compares the exact sequence of their callbacks
 * with a table. A row may first prepare the actors between frames, then gives one of them an
 * action that goes off inside its own Update or LateUpdate. The frame in which it goes off shows
 * the effect on a walk in progress, and the frame after it shows the settled state. All actors
 * write to one journal, which the test empties before the frame it looks at, so that startup and
 * preparation stay out of the comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

// What a frame's Update and LateUpdate walks reach when the components they call switch others
// on or off, destroy them or add new ones on the way: the walks keep the order the components were
// added in, reach one switched on ahead of the walk and not one switched on behind it.
namespace {

using platform::Component;
using platform::SceneObject;

// Each callback writes its note before it does anything else, so the effects of an action follow
// the call that caused them: "b:Update" comes before "d:OnDisable" when b switches d off.
class Actor : public Component {
 public:
  // The journal is borrowed and has to outlive the actor, whose OnDisable may still write to it
  // when its object is destroyed.
  Actor(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // Runs once, in the next Update (LateUpdate) of this component.
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;

 protected:
  void Start() override { Note("Start"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Update() override {
    Note("Update");
    // The exchange empties the member before the call, so the action cannot repeat in the next
    // frame. While it runs it is held by the local, not by the member.
    if (auto act = std::exchange(onUpdate, nullptr)) act();
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (auto act = std::exchange(onLateUpdate, nullptr)) act();
  }

 private:
  void Note(const char* event) { journal_->push_back(tag_ + ":" + event); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Five actors a..e, added in that order, each on an object of its own.
struct Cast {
  // Kept here so that an actor added in mid-walk can write into the same sequence.
  std::vector<std::string>* journal;
  // Not owned. The row that destroys d and a reads each pointer only before its own object goes.
  std::vector<Actor*> actors;
  // The tag has to lie between 'a' and 'e': 'd' - 'a' is 3, the fourth actor.
  Actor& operator[](char tag) const { return *actors[static_cast<std::size_t>(tag - 'a')]; }
};

struct WalkCase {
  const char* name;
  // May be empty; the test checks it before the call.
  std::function<void(Cast&)> before;  // between the frames, before the one looked at
  // Called without a check, so each row has to supply it. It only installs actions; nothing is
  // switched until the next Step.
  std::function<void(Cast&)> during;  // sets what the actors do in that frame
  std::vector<std::string> frame;     // what that frame calls
  std::vector<std::string> next;      // and the frame after it
};

// Every Update comes before the first LateUpdate, as the two walks run one after the other. Rows
// whose switches leave all five on expect this in the following frame.
const std::vector<std::string> kEveryone = {"a:Update",     "b:Update",     "c:Update",     "d:Update",
                                            "e:Update",     "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                                            "d:LateUpdate", "e:LateUpdate"};

std::vector<WalkCase> Cases() {
  // Both helpers are copied into the functions of the rows, which live on after this function has
  // returned.
  auto off = [](Actor& a) { a.SetEnabled(false); };
  auto on = [](Actor& a) { a.SetEnabled(true); };
  // An example of ahead and behind: when c switches a on, the Update walk has already passed a, so
  // a gets OnEnable but no Update. The LateUpdate walk starts afresh and does reach it. Done from
  // c's LateUpdate instead, a has to wait for the next frame.
  return {
      {"SwitchedOffAhead",
       nullptr,
       [=](Cast& c) { c['b'].onUpdate = [&c, off] { off(c['d']); }; },
       {"a:Update", "b:Update", "d:OnDisable", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"},
       {"a:Update", "b:Update", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"}},
      {"SwitchedOffBehind",
       nullptr,
       [=](Cast& c) { c['c'].onUpdate = [&c, off] { off(c['a']); }; },
       {"a:Update", "b:Update", "c:Update", "a:OnDisable", "d:Update", "e:Update", "b:LateUpdate", "c:LateUpdate",
        "d:LateUpdate", "e:LateUpdate"},
       {"b:Update", "c:Update", "d:Update", "e:Update", "b:LateUpdate", "c:LateUpdate", "d:LateUpdate",
        "e:LateUpdate"}},
      {"SwitchedOnAhead",
       [=](Cast& c) { off(c['d']); },
       [=](Cast& c) { c['b'].onUpdate = [&c, on] { on(c['d']); }; },
       {"a:Update", "b:Update", "d:OnEnable", "c:Update", "d:Update", "e:Update", "a:LateUpdate", "b:LateUpdate",
        "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"},
       kEveryone},
      {"SwitchedOnAheadAtTheEnd",
       [=](Cast& c) { off(c['e']); },
       [=](Cast& c) { c['b'].onUpdate = [&c, on] { on(c['e']); }; },
       {"a:Update", "b:Update", "e:OnEnable", "c:Update", "d:Update", "e:Update", "a:LateUpdate", "b:LateUpdate",
        "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"},
       kEveryone},
      {"SwitchedOnBehind",
       [=](Cast& c) { off(c['a']); },
       [=](Cast& c) { c['c'].onUpdate = [&c, on] { on(c['a']); }; },
       {"b:Update", "c:Update", "a:OnEnable", "d:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "d:LateUpdate", "e:LateUpdate"},
       kEveryone},
      {"SeveralSwitchedOnBehindAndOneOffAhead",
       [=](Cast& c) {
         // With a and c off, e acts as the last of b, d, e. By then d has had its Update and loses
         // only its LateUpdate. The late walk goes a, b, c, e, although c was switched on before
         // a: the order of adding counts, not that of enabling.
         off(c['a']);
         off(c['c']);
       },
       [=](Cast& c) { c['e'].onUpdate = [&c, on, off] { on(c['c']); off(c['d']); on(c['a']); }; },
       {"b:Update", "d:Update", "e:Update", "c:OnEnable", "d:OnDisable", "a:OnEnable", "a:LateUpdate", "b:LateUpdate",
        "c:LateUpdate", "e:LateUpdate"},
       {"a:Update", "b:Update", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"}},
      {"SwitchedOnBehindInTheLateWalk",
       [=](Cast& c) { off(c['a']); },
       [=](Cast& c) { c['c'].onLateUpdate = [&c, on] { on(c['a']); }; },
       {"b:Update", "c:Update", "d:Update", "e:Update", "b:LateUpdate", "c:LateUpdate", "a:OnEnable", "d:LateUpdate",
        "e:LateUpdate"},
       kEveryone},
      {"SwitchedOffAndOnAgainAhead",
       nullptr,
       [=](Cast& c) { c['b'].onUpdate = [&c, on, off] { off(c['d']); on(c['d']); }; },
       {"a:Update", "b:Update", "d:OnDisable", "d:OnEnable", "c:Update", "d:Update", "e:Update", "a:LateUpdate",
        "b:LateUpdate", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"},
       kEveryone},
      {"SwitchesItselfOffAndOn",
       nullptr,
       [=](Cast& c) { c['b'].onUpdate = [&c, on, off] { off(c['b']); on(c['b']); }; },
       {"a:Update", "b:Update", "b:OnDisable", "b:OnEnable", "c:Update", "d:Update", "e:Update", "a:LateUpdate",
        "b:LateUpdate", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"},
       kEveryone},
      {"ObjectHiddenAndShownAhead",
       nullptr,
       [](Cast& c) {
         // Switches whole objects rather than components. c ends up on and is still ahead of the
         // walk, so it gets its Update; d stays off and gets none.
         c['a'].onUpdate = [&c] {
           c['c'].GetSceneObject()->SetActive(false);
           c['d'].GetSceneObject()->SetActive(false);
           c['c'].GetSceneObject()->SetActive(true);
         };
       },
       {"a:Update", "c:OnDisable", "d:OnDisable", "c:OnEnable", "b:Update", "c:Update", "e:Update", "a:LateUpdate",
        "b:LateUpdate", "c:LateUpdate", "e:LateUpdate"},
       {"a:Update", "b:Update", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"}},
      {"DestroyedAtOnceAheadAndBehind",
       nullptr,
       [](Cast& c) {
         // d has not had its Update yet and a has. Both OnDisable notes fall inside c's Update,
         // and the walk must still reach e after losing an entry on each side of it.
         c['c'].onUpdate = [&c] {
           SceneObject::DestroyImmediate(c['d'].GetSceneObject());
           SceneObject::DestroyImmediate(c['a'].GetSceneObject());
         };
       },
       {"a:Update", "b:Update", "c:Update", "d:OnDisable", "a:OnDisable", "e:Update", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"},
       {"b:Update", "c:Update", "e:Update", "b:LateUpdate", "c:LateUpdate", "e:LateUpdate"}},
      {"DestroyedAtTheEndOfTheFrame",
       nullptr,
       [](Cast& c) { c['b'].onUpdate = [&c] { SceneObject::Destroy(c['d'].GetSceneObject()); }; },
       {"a:Update", "b:Update", "c:Update", "d:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "d:LateUpdate", "e:LateUpdate", "d:OnDisable"},
       {"a:Update", "b:Update", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
        "e:LateUpdate"}},
      {"AddedDuringTheWalk",
       nullptr,
       [](Cast& c) {
         // f sits on a's object yet runs after e, because its place comes from when it was added.
         // In this frame it gets only OnEnable; its Start opens the next one, ahead of a:Update.
         c['b'].onUpdate = [&c] { c['a'].GetSceneObject()->AddComponent<Actor>(c.journal, "f"); };
       },
       {"a:Update", "b:Update", "f:OnEnable", "c:Update", "d:Update", "e:Update", "a:LateUpdate", "b:LateUpdate",
        "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"},
       {"f:Start", "a:Update", "b:Update", "c:Update", "d:Update", "e:Update", "f:Update", "a:LateUpdate",
        "b:LateUpdate", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate", "f:LateUpdate"}},
  };
}

class PhaseWalkTest : public EngineTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
  std::vector<std::string> journal;
  // Hands over the notes so far and leaves the journal empty, so that each comparison covers a
  // single Step.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_P(PhaseWalkTest, ReachesWhatTheOrderAddedAndTheSwitchesOnTheWaySay) {
  const WalkCase& walk = GetParam();
  Cast cast{&journal, {}};
  for (char tag = 'a'; tag <= 'e'; ++tag) {
    // The loop order is the order of adding that the expected sequences rely on.
    cast.actors.push_back(SceneObject::Create(std::string(1, tag))->AddComponent<Actor>(&journal, std::string(1, tag)));
  }
  // Gets the Start calls done, so that the actors are already running when a row prepares them.
  Step();
  if (walk.before) walk.before(cast);
  // Lets the prepared switches settle for a whole frame before the notes are thrown away.
  Step();
  Take();
  walk.during(cast);
  Step();
  EXPECT_THAT(Take(), ::testing::ElementsAreArray(walk.frame));
  Step();
  // The action has been used up, so this frame shows only what it left behind.
  EXPECT_THAT(Take(), ::testing::ElementsAreArray(walk.next));
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Switches, PhaseWalkTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
