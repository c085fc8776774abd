/*
 * Checks the hint animations of a card board by playing them frame by frame and reading scene
 * objects, pooled counts and bus messages. One test scrubs the shake sequence by itself; the
 * others deal a board, log the hint messages in order and compare that log with what the views
 * show. The log, the expected hint type and the finish hook live in the shared fixture, whose
 * listeners fill or read them during delivery. A card hint runs as shake, flight of a copy, then
 * finish, while a deck reset hint only shakes. Hints go back to their pool after a finish and also
 * after an error, so the tests compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/hints/hint.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/hint_animator.h"
#include "board_view/views/card_view_input.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/scene/follow_transform.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "round/board_view/board_view_fixture.h"
#include "support/engine_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::MovePayload;
using BoardV2::Animations::BoardAnimator;
using BoardV2::Animations::HintAnimator;
using BoardV2::Hint::Hint;
using HintType = HintPowerUp::HintType;

// About 0.042 s. Times are read only after whole steps, so an event can be seen a little later
// than its exact moment.
constexpr float kHintTolerance = 2.5f / 60.0f;

// An angle in (-180, 180].
float Degrees(float a) {
  // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
  // enough: 357 becomes -3, and -540 becomes -180 and then 180.
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

class HintShakeTest : public EngineTest {};

TEST_F(HintShakeTest, TheShakeShrinksGrowsAndRocksAboutZOnItsTimelineAndComesBackUpright) {
  platform::SceneObject* target = platform::CreateUiObject("Target");
  // The sequence is moved by hand with Goto and needs no board or frame stepping, so the rows can
  // name exact times.
  platform::Sequence shake = HintAnimator::DoHintRotateAnimation(*target, HintAnimator::minScaleMagicAnimation);
  EXPECT_NEAR(shake.Duration(), 0.96f, 1e-4f);
  // Exact values at the ends of the steps; between two values while a step runs.
  struct Row {
    float at;
    float scaleFrom, scaleTo;
    float degreesFrom, degreesTo;
  };
  // Equal bounds demand a value within tolerance; different bounds demand a value in between. The
  // degree bounds must go from low to high, and a changing scale needs its larger value in
  // scaleTo, because the checks below compare in that direction.
  const Row rows[] = {
      {0.10f, 0.9f, 1.0f, 0.0f, 3.0f},  // shrinking and turning together
      {0.20f, 0.9f, 0.9f, 3.0f, 3.0f},
      {0.28f, 1.1f, 1.1f, -3.0f, -3.0f},
      {0.32f, 1.1f, 1.1f, -3.0f, -3.0f},  // the first rocking step holds at -3
      {0.36f, 1.1f, 1.1f, -3.0f, -3.0f},
      {0.44f, 1.1f, 1.1f, 3.0f, 3.0f},
      {0.52f, 1.1f, 1.1f, -3.0f, -3.0f},
      {0.60f, 1.1f, 1.1f, 3.0f, 3.0f},
      {0.68f, 1.1f, 1.1f, -3.0f, -3.0f},
      {0.76f, 1.1f, 1.1f, 3.0f, 3.0f},
      {0.86f, 1.0f, 1.0f, 3.0f, 3.0f},
      {0.91f, 1.0f, 1.0f, 0.0f, 3.0f},  // back upright the short way
      {0.96f, 1.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const Row& row : rows) {
    shake.Goto(row.at);
    const platform::Transform& t = target->GetTransform();
    // Folding the angle lets a rotation reported as 357 match the -3 in the table.
    const float degrees = Degrees(t.LocalRotationZ());
    EXPECT_FLOAT_EQ(t.LocalScale().x, t.LocalScale().y) << "at " << row.at;
    EXPECT_GE(t.LocalScale().x, std::min(row.scaleFrom, row.scaleTo) - 1e-3f) << "at " << row.at;
    EXPECT_LE(t.LocalScale().x, std::max(row.scaleFrom, row.scaleTo) + 1e-3f) << "at " << row.at;
    EXPECT_GE(degrees, row.degreesFrom - 1e-2f) << "at " << row.at;
    EXPECT_LE(degrees, row.degreesTo + 1e-2f) << "at " << row.at;
    // The inclusive checks above would also accept a step that had already ended. At 0.10 s the
    // scale must be below 0.999, so a shrink that has not begun fails.
    if (row.scaleFrom != row.scaleTo) {
      EXPECT_LT(t.LocalScale().x, row.scaleTo - 1e-3f) << "at " << row.at;
    }
    // Both ends are excluded here: at 0.91 s an angle of 0 or 3 fails, which catches a turn that
    // jumps instead of running.
    if (row.degreesFrom != row.degreesTo) {
      EXPECT_GT(degrees, row.degreesFrom + 1e-2f) << "at " << row.at;
      EXPECT_LT(degrees, row.degreesTo - 1e-2f) << "at " << row.at;
    }
  }
  shake.Kill();
}

// The dealt board with every hint message on its bus logged in order, with the game time and the
// animated object; the magic button answers `magicGlowing` when asked to stop.
class HintTest : public BoardSceneTest {
 protected:
  // One logged message. The object is set for start and finish and null for the rest; it is a
  // plain pointer, so it does not keep a pooled copy in use.
  struct Said {
    std::string what;
    float at;
    platform::SceneObject* object;
  };

  // Hides the base version and adds listeners only after the board has settled, so messages sent
  // while dealing stay out of the log. The expected type is looked up at delivery, so a test may
  // set it after this call.
  void Open(std::int32_t deal) {
    BoardSceneTest::Open(deal);
    Settle();
    auto& bus = *Board().myBus;
    bus.AddListener<BoardChannel::HintAnimationStart>(this, [this](BoardChannel::HintAnimationStart& e) {
      if (expectedType) {
        EXPECT_EQ(e.type, *expectedType);
      }
      said.push_back({"start", Now(), e.animatedObject});
    });
    bus.AddListener<BoardChannel::HintAnimationFinish>(this, [this](BoardChannel::HintAnimationFinish& e) {
      if (expectedType) {
        EXPECT_EQ(e.type, *expectedType);
      }
      // The entry is logged before the hook runs, so the hook already finds this finish in the
      // log.
      said.push_back({"finish", Now(), e.animatedObject});
      if (atFinish) atFinish(e.animatedObject);
    });
    bus.AddListener<BoardChannel::HintAnimationCancelled>(this, [this](auto&) { said.push_back({"cancelled", Now(), nullptr}); });
    bus.AddListener<BoardV2Channel::AnimateMagicButtonHint>(this, [this](auto&) { said.push_back({"magic", Now(), nullptr}); });
    // The answer is given inside the listener, so the sender has it by the time its send has
    // delivered this message.
    bus.AddListener<BoardV2Channel::CancelMagicButtonHint>(this, [this](BoardV2Channel::CancelMagicButtonHint& e) {
      said.push_back({"cancel magic", Now(), nullptr});
      e.callback(magicGlowing);
    });
  }

  // The cast is unchecked and relies on the board having been opened with this type of animator.
  BoardAnimator& Animator() { return static_cast<BoardAnimator&>(*Board().boardAnimator); }
  HintAnimator& Hints() { return *Animator().hintAnimator; }
  float Now() { return engine().GetTime().TimeSinceStart(); }
  // Counts spawns above a baseline of 52, so 53 spawned objects read as one copy. The result holds
  // only while the board itself accounts for those 52.
  int CopiesOut() { return platform::ObjectPool::Instance().SpawnedCount(HintAnimator::kCopyTemplate) - 52; }
  // A count over the whole pool, so it means something only as a difference between two moments.
  static int HintsInUse() { return MovePayload::ObjectPool::ActiveCount<Hint>(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Said& s : said) names.push_back(s.what);
    return names;
  }
  // Returns the earliest match or null. The pointer goes into the vector, so use it at once: a
  // later message or a clear can invalidate it.
  const Said* First(const std::string& what) const {
    for (const Said& s : said) {
      if (s.what == what) return &s;
    }
    return nullptr;
  }
  // Steps whole frames and calls the hook after each. The half frame of slack stops rounding in
  // the clock from adding a step when the time is just short of the end.
  void RunFor(float seconds, const std::function<void()>& each = {}) {
    const float end = Now() + seconds;
    while (Now() + kFrame / 2 < end) {
      Step();
      if (each) each();
    }
  }

  std::vector<Said> said;
  // The type every start and finish message must carry, when one is expected.
  std::optional<HintType> expectedType;
  bool magicGlowing = false;
  // Runs while the finish message is being delivered, the moment at which a test can still read
  // the copy's last state.
  std::function<void(platform::SceneObject*)> atFinish;
};

// One flight: which pile the card leaves, where it lands, and the id expected both on the running
// animation and on the container object.
struct FlightCase {
  const char* name;
  HintType type;
  bool fromDraw;  // else from the last tableau pile
  enum class To { Tableau, EmptyTableau, Foundation } to;
  const char* id;
};

// Googletest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class HintFlightTest : public HintTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(HintFlightTest, TheCardShakesThenAFadingCopyFliesFromItToWhereItWouldLand) {
  const FlightCase c = GetParam();
  Open(1);
  expectedType = c.type;
  // The draw case takes the top of the draw pile; the other cases take the top of the seventh
  // tableau pile.
  Pile& from = c.fromDraw ? Draw() : Tableau(6);
  const CardPtr card = from.cards.back();
  PilePtr destination;
  switch (c.to) {
    case FlightCase::To::Tableau: destination = State().GetTableauPiles()[3]; break;
    case FlightCase::To::Foundation: destination = State().GetPile(Pile::Type::Foundation, 0); break;
    case FlightCase::To::EmptyTableau: {
      destination = State().GetTableauPiles()[0];
      // Holds the card across its removal so that it can be handed to the discard pile. The
      // arranging and the step afterwards bring the views in line with the piles before positions
      // are measured.
      const CardPtr only = destination->cards.back();
      destination->RemoveCard(only.get());
      Discard().AddCard(only);
      Animator().ArrangeAllPiles();
      Step();
      break;
    }
  }
  Pile* to = destination.get();
  // Guards the setup: an emptied pile that still held a card would silently turn this case into a
  // landing on a card.
  ASSERT_EQ(to->cards.empty(), c.to != FlightCase::To::Tableau);
  // Onto the top card of a tableau pile that has one, else onto the pile's own place.
  PileView* toView = View().GetPileView(to);
  const platform::Vector3 landing = to->cards.empty() ? toView->GetContainer()->GetTransform().Position()
                                                      : ViewOf(to->cards.back()).GetTransform().Position();
  CardView& source = ViewOf(card);
  const platform::Vector3 sourceAt = source.GetTransform().Position();
  // Tilts the card on purpose, so the upright check after AnimateHint proves a reset and not just
  // an untouched angle.
  source.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 7.0f});

  const PilePtr fromPtr = State().GetPileForCard(card.get());
  Hint* hint = c.type == HintType::CardMove ? Hint::CardHint(card, fromPtr, destination)
                                            : Hint::DrawHint(card, fromPtr, destination);
  // Taken after the hint is made, so it includes that hint; the end of the test therefore expects
  // one less.
  const int inUse = HintsInUse();
  std::optional<float> fadeAtFinish;
  // The alpha is captured during the finish message because the copy is back in its pool once the
  // run is over.
  atFinish = [&](platform::SceneObject* copy) {
    fadeAtFinish = copy->GetComponent<CardView>()->animationContainer->GetComponent<platform::CanvasGroup>()->Alpha();
  };
  Hints().AnimateHint(*hint);
  EXPECT_FLOAT_EQ(Degrees(source.GetTransform().LocalEulerAngles().z), 0.0f) << "the card stands upright for its shake";
  EXPECT_TRUE(said.empty()) << "nothing is said before the sequence starts";
  Step();
  ASSERT_EQ(Names(), (std::vector<std::string>{"start"}));
  // The start message is seen at the end of the first step, so the timeline's zero lies one frame
  // earlier.
  const float start = said[0].at - kFrame;
  platform::SceneObject* copyObject = said[0].object;
  ASSERT_NE(copyObject, nullptr);
  auto* copy = copyObject->GetComponent<CardView>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CopiesOut(), 1);
  ASSERT_EQ(Hints().runningHintAnimations.size(), 1u);
  EXPECT_EQ(Hints().runningHintAnimations[0].Id(), c.id);
  // A handle and not a pointer, because the container may be gone by the end and the test must be
  // able to ask.
  platform::Handle<platform::SceneObject> dummy(copyObject->Parent());
  ASSERT_TRUE(dummy);
  EXPECT_EQ(dummy->Name(), c.id);
  EXPECT_EQ(dummy->Parent(), View().animationContainer.Get());
  // The copy: a clone of the card, highlighted, opaque, deaf to touches and hidden for now.
  ASSERT_TRUE(copy->myCard);
  EXPECT_NE(copy->myCard.get(), card.get());
  EXPECT_EQ(copy->myCard->ToString(), card->ToString());
  EXPECT_TRUE(copy->highlightContainer->ActiveSelf());
  EXPECT_FLOAT_EQ(copy->animationContainer->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
  ASSERT_NE(copy->cardViewInput, nullptr);
  EXPECT_FALSE(copy->cardViewInput->inputEnabled);
  EXPECT_FALSE(copyObject->ActiveSelf());
  EXPECT_NEAR(copyObject->GetTransform().Position().x, sourceAt.x, 0.01f);
  EXPECT_NEAR(copyObject->GetTransform().Position().y, sourceAt.y, 0.01f);
  EXPECT_TRUE(source.highlightContainer->ActiveSelf());

  float smallest = 1.0f;
  std::optional<float> shownAt;
  std::optional<float> alphaAtOne;
  std::optional<float> progressMidFlight;
  // Measured in the plane only, as depth is checked separately. It is the divisor for the
  // progress, so source and landing must be apart.
  const float distance = std::hypot(landing.x - sourceAt.x, landing.y - sourceAt.y);
  RunFor(3.0f, [&] {
    const float t = Now() - start;
    // After the finish the copy no longer belongs to this hint, so nothing more is sampled from
    // it.
    if (!First("finish")) {
      smallest = std::min(smallest, source.GetTransform().LocalScale().x);
      if (!shownAt && copyObject->ActiveSelf()) shownAt = t;
      if (!alphaAtOne && t >= 1.0f - kFrame / 2) {
        alphaAtOne = copy->animationContainer->GetComponent<platform::CanvasGroup>()->Alpha();
      }
      // The flight runs from 0.96 s to 2.46 s, so 1.71 s is its midpoint. An out-cubic ease gives
      // 1 - 0.5^3 = 0.875 there.
      if (!progressMidFlight && t >= 0.96f + 0.75f - kFrame / 2) {
        const platform::Vector3 at = copyObject->GetTransform().Position();
        progressMidFlight = std::hypot(at.x - sourceAt.x, at.y - sourceAt.y) / distance;
        EXPECT_NEAR(at.z, sourceAt.z, 0.01f) << "the copy keeps its depth";
      }
      // Looks only at frames between the end of the flight and the finish, with half a frame kept
      // clear on both sides, when the copy should rest on its landing place.
      if (t >= 2.46f + kFrame / 2 && t < 2.5f - kFrame / 2) {
        EXPECT_NEAR(copyObject->GetTransform().Position().x, landing.x, 0.5f);
        EXPECT_NEAR(copyObject->GetTransform().Position().y, landing.y, 0.5f);
      }
    }
  });
  EXPECT_NEAR(smallest, 0.9f, 0.01f) << "the card view itself shakes";
  ASSERT_TRUE(shownAt);
  EXPECT_NEAR(*shownAt, 0.96f, kHintTolerance) << "the copy shows once the shake is over";
  ASSERT_TRUE(alphaAtOne);
  EXPECT_NEAR(*alphaAtOne, 1.0f, 0.01f) << "the fade starts at 1 s";
  ASSERT_TRUE(progressMidFlight);
  // Out-cubic: seven eighths of the way at half the time.
  EXPECT_NEAR(*progressMidFlight, 0.875f, 0.04f);

  ASSERT_EQ(Names(), (std::vector<std::string>{"start", "finish"}));
  EXPECT_NEAR(said[1].at - start, 2.5f, kHintTolerance);
  EXPECT_EQ(said[1].object, copyObject);
  ASSERT_TRUE(fadeAtFinish);
  EXPECT_NEAR(*fadeAtFinish, HintAnimator::hintMoveAnimationFinalAlpha, 0.01f);
  EXPECT_EQ(CopiesOut(), 0);
  EXPECT_EQ(HintsInUse(), inUse - 1);
  EXPECT_TRUE(Hints().runningHintAnimations.empty());
  // Accepts both outcomes for the container: destroyed, or kept for reuse but inactive and off the
  // layer.
  EXPECT_TRUE(!dummy || (dummy->Parent() != View().animationContainer.Get() && !dummy->ActiveInHierarchy()))
      << "the empty container is taken off the animation layer";
  EXPECT_TRUE(source.highlightContainer->ActiveSelf()) << "the highlight waits for the next cancel";
  EXPECT_FLOAT_EQ(source.GetTransform().LocalScale().x, 1.0f);
  EXPECT_NEAR(Degrees(source.GetTransform().LocalEulerAngles().z), 0.0f, 0.01f);
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores. The draw case expects the same id prefix as the card moves.
INSTANTIATE_TEST_SUITE_P(
    Destinations, HintFlightTest,
    testing::Values(FlightCase{"TableauToTableau", HintType::CardMove, false, FlightCase::To::Tableau, "hint_card_move_Tableau_Tableau"},
                    FlightCase{"TableauToFoundation", HintType::CardMove, false, FlightCase::To::Foundation,
                               "hint_card_move_Tableau_Foundation"},
                    FlightCase{"DrawToEmptyTableau", HintType::DrawCard, true, FlightCase::To::EmptyTableau,
                               "hint_card_move_DeckDraw_Tableau"}),
    [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

TEST_F(HintTest, ADeckResetHintShakesTheDrawPileAndLeavesItHighlightedUntilTheCancel) {
  Open(1);
  expectedType = HintType::ResetDeck;
  PileView& draw = *View().GetPileView(&Draw());
  // The part that shakes is the container inside the pile view, while the messages carry the
  // view's own scene object.
  platform::SceneObject& shaken = *draw.containerDraw.Get();
  Hint* hint = Hint::DeckResetHint();
  const int inUse = HintsInUse();
  Hints().AnimateHint(*hint);
  float smallest = 1.0f;
  // Long enough for the whole 0.96 s shake; no flight follows, so the finish comes right after it.
  RunFor(1.2f, [&] { smallest = std::min(smallest, shaken.GetTransform().LocalScale().x); });
  ASSERT_EQ(Names(), (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(said[0].object, draw.GetSceneObject());
  EXPECT_EQ(said[1].object, draw.GetSceneObject());
  // The start is logged one frame into the sequence, which shortens the measured gap by that
  // frame.
  EXPECT_NEAR(said[1].at - said[0].at, 0.96f - kFrame, kHintTolerance);
  EXPECT_NEAR(smallest, 0.9f, 0.01f);
  EXPECT_EQ(HintsInUse(), inUse - 1);
  EXPECT_EQ(CopiesOut(), 0);
  EXPECT_TRUE(draw.highlightContainer->ActiveSelf());
  said.clear();
  // The hint is already over, yet the cancel still sends both messages and is what turns the
  // highlight off.
  Hints().CancelHintAnimation();
  EXPECT_EQ(Names(), (std::vector<std::string>{"cancel magic", "cancelled"}));
  EXPECT_FALSE(draw.highlightContainer->ActiveSelf());
}

// The round let go mid-shake: the card stands upright at its size for the next round that takes
// its view, and the flying copy's container leaves the animation layer.
TEST_F(HintTest, AShakeCutShortByTheReleaseLeavesTheCardAndTheDrawPileAsTheyWere) {
  Open(1);
  const CardPtr top = Tableau(6).cards.back();
  CardView& source = ViewOf(top);
  platform::SceneObject& drawShaken = *View().GetPileView(&Draw())->containerDraw.Get();
  Hints().AnimateHint(*Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[3]));
  Hints().AnimateHint(*Hint::DeckResetHint());
  // Stops partway through both shakes; the assertions below confirm that scale and angle have
  // really moved, or the later checks would pass without a reset.
  Step(9);
  ASSERT_EQ(Hints().runningHintAnimations.size(), 2u);
  // The card hint was started first, so the first start message carries its copy, whose parent is
  // the container.
  platform::Handle<platform::SceneObject> dummy(First("start")->object->Parent());
  ASSERT_LT(source.GetTransform().LocalScale().x, 0.99f);
  ASSERT_GT(std::abs(Degrees(drawShaken.GetTransform().LocalEulerAngles().z)), 0.1f);
  Hints().CustomRelease();
  // Further frames would expose a tween that survived the release and kept changing the scale or
  // angle.
  Step(2);
  for (platform::SceneObject* shaken : {source.GetSceneObject(), &drawShaken}) {
    EXPECT_FLOAT_EQ(shaken->GetTransform().LocalScale().x, 1.0f) << shaken->Name();
    EXPECT_FLOAT_EQ(shaken->GetTransform().LocalEulerAngles().z, 0.0f) << shaken->Name();
  }
  EXPECT_TRUE(!dummy || (dummy->Parent() != View().animationContainer.Get() && !dummy->ActiveInHierarchy()))
      << "the flying copy's container leaves the animation layer";
  EXPECT_EQ(CopiesOut(), 0);
}

// Hints shown again and again reuse their containers: one given back must serve the next hint as a
// new one would, under that hint's name, on top of the layer and where that hint lands.
TEST_F(HintTest, AContainerGivenBackServesTheNextHintUnderItsNameOnTopOfTheLayerWhereItLands) {
  Open(1);
  const CardPtr top = Tableau(6).cards.back();
  // This first hint lands on a tableau card and the second on an empty foundation, so the reused
  // container must drop its earlier name, place and following.
  Hints().AnimateHint(*Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[3]));
  Step();
  ASSERT_NE(First("start"), nullptr);
  const platform::Handle<platform::SceneObject> first(First("start")->object->Parent());
  RunFor(3.0f);
  ASSERT_NE(First("finish"), nullptr);
  ASSERT_TRUE(first);
  // Cleared so that First finds the second hint's messages and not those of the one already
  // finished.
  said.clear();

  platform::SceneObject* layer = View().animationContainer.Get();
  // Another object lands on the layer in between: the container must come back above it.
  platform::SceneObject* other = platform::CreateUiObject("other", layer);
  const PilePtr foundation = State().GetPile(Pile::Type::Foundation, 0);
  Hints().AnimateHint(*Hint::CardHint(top, State().GetPileForCard(top.get()), foundation));
  Step();
  ASSERT_NE(First("start"), nullptr);
  platform::SceneObject* second = First("start")->object->Parent();
  // Compares identity through the handle: a new container with the right name would not pass.
  EXPECT_EQ(second, first.Get()) << "the container given back is taken again";
  EXPECT_EQ(second->Name(), "hint_card_move_Tableau_Foundation");
  EXPECT_EQ(second->Parent(), layer);
  EXPECT_TRUE(second->ActiveInHierarchy());
  // The last child is the topmost one, so a container that merely kept its old place under the
  // other object fails here.
  EXPECT_EQ(layer->Child(layer->ChildCount() - 1), second) << "on top of the layer, as a new one";
  const platform::Vector3 pileAt = View().GetPileView(foundation.get())->GetContainer()->GetTransform().Position();
  EXPECT_NEAR(second->GetTransform().Position().x, pileAt.x, 0.01f);
  EXPECT_NEAR(second->GetTransform().Position().y, pileAt.y, 0.01f);
  EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 1.0f);
  const auto* follow = second->GetComponent<platform::FollowTransform>();
  EXPECT_TRUE(follow == nullptr || !follow->Enabled()) << "a pile's own place is not followed";
  RunFor(3.0f);
  EXPECT_NE(First("finish"), nullptr);
  EXPECT_EQ(CopiesOut(), 0);
  platform::SceneObject::Destroy(other);
}

TEST_F(HintTest, AHintNotYetStartedIsNotCancelledAndPlaysOut) {
  Open(1);
  const CardPtr top = Draw().cards.back();
  Hints().AnimateHint(*Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[0]));
  // No frame has run, so the hint has not sent its start. The cancel still asks the magic button
  // to stop but sends no cancelled message, unlike a cancel after a hint has started.
  Hints().CancelHintAnimation();
  EXPECT_EQ(Names(), (std::vector<std::string>{"cancel magic"}));
  // Three seconds cover the 2.5 s of a card hint, so a hint wrongly stopped would show as a
  // missing finish.
  RunFor(3.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"cancel magic", "start", "finish"}));
  EXPECT_EQ(CopiesOut(), 0);
}

TEST_F(HintTest, AHintThatCannotBeShownSaysWhyAndGoesBackToItsPool) {
  Open(1);
  const CardPtr top = Draw().cards.back();
  struct Case {
    const char* name;
    std::function<Hint*()> make;
    const char* error;
  };
  // Builds a valid hint first and then changes its type, so the type is the only thing that
  // differs.
  auto move = [&](HintType type) {
    Hint* hint = Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[0]);
    hint->type = type;
    return hint;
  };
  auto empty = [&](HintType type) {
    Hint* hint = move(type);
    hint->cards.clear();
    return hint;
  };
  // Each case holds a function, not a finished hint, so the pool count in the loop can be taken
  // before the hint exists.
  const Case cases[] = {
      {"unknown type", [&] { return move(static_cast<HintType>(7)); }, "Unknown hint type to animate: 7"},
      {"card move without cards", [&] { return empty(HintType::CardMove); }, "Trying to get card from empty hint move payload!"},
      {"draw without cards", [&] { return empty(HintType::DrawCard); }, "Trying to get card from empty hint move payload!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the hint is made, so a hint given back after the error brings the count to
    // exactly this value, not one less.
    const int inUse = HintsInUse();
    Hint* hint = c.make();
    try {
      Hints().AnimateHint(*hint);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    Step(2);
    EXPECT_EQ(HintsInUse(), inUse);
    EXPECT_EQ(CopiesOut(), 0);
    EXPECT_TRUE(Hints().runningHintAnimations.empty());
  }
  // Checked after all three cases: a failed hint must not announce a start, a finish or a cancel.
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
