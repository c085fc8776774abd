/*
 * Drives the event system with presses, moves and releases at given points and checks which
 * objects hear of them, and in what order. Small components note what they hear in a shared log of
 * strings, so a typical test is a gesture followed by a comparison with the expected lines. One
 * scene of overlapping boxes serves routing, clicks, drags, drops and hover. Separate tests
 * compare hits with drawing order, destroy a dialog in the middle of an event, and check which
 * event system is current. The components hold a plain pointer to the log, which must outlive the
 * events sent to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/render/null_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::PointerEventData;
using platform::SceneObject;
using Log = std::vector<std::string>;

// The casts cut toward zero, so 4.9 would read as 4. The deltas logged in these tests are whole
// pixels.
std::string Vec(platform::Vector2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }

// Press, release and click.
class Tapper : public platform::Component,
               public platform::IPointerDownHandler,
               public platform::IPointerUpHandler,
               public platform::IPointerClickHandler {
 public:
  explicit Tapper(Log* log) : log_(log) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }

 private:
  // A line is the object's name and the event, as in button:down. A pointer other than the mouse
  // adds its number, as in button:down#0, so that interleaved fingers can be told apart.
  void Note(const char* what, const PointerEventData& e) {
    std::string line = GetSceneObject()->Name() + ":" + what;
    if (e.pointerId != PointerEventData::kMousePointerId) line += "#" + std::to_string(e.pointerId);
    log_->push_back(line);
  }
  Log* log_;
};

// A drag step logs its delta, as in card:drag 6,0, while begin and end log the name alone. The
// pointer's number is left out for all three.
class Dragger : public platform::Component,
                public platform::IBeginDragHandler,
                public platform::IDragHandler,
                public platform::IEndDragHandler {
 public:
  explicit Dragger(Log* log) : log_(log) {}
  void OnBeginDrag(PointerEventData&) override { log_->push_back(GetSceneObject()->Name() + ":begin"); }
  void OnDrag(PointerEventData& e) override { log_->push_back(GetSceneObject()->Name() + ":drag " + Vec(e.delta)); }
  void OnEndDrag(PointerEventData&) override { log_->push_back(GetSceneObject()->Name() + ":end"); }

 private:
  Log* log_;
};

class Hover : public platform::Component, public platform::IPointerEnterHandler, public platform::IPointerExitHandler {
 public:
  explicit Hover(Log* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { log_->push_back(GetSceneObject()->Name() + ":enter"); }
  void OnPointerExit(PointerEventData&) override { log_->push_back(GetSceneObject()->Name() + ":exit"); }

 private:
  Log* log_;
};

// A 600 x 600 panel at the centre holding a 200 x 100 button, and a 200 x 100 overlay to the
// right of the centre drawn after the panel, so it covers the button's right part.
class PointerRoutingTest : public UiTest {
 public:
  // Around the centre the button spans x from -100 to 100 and the overlay from -50 to 150. So x =
  // -80 meets the button, x = 0 the overlay on top of the button, x = 120 the overlay beyond the
  // button, and x = -250 the panel alone.
  PointerRoutingTest() {
    canvas = MakeCanvas();
    panel = MakeBox("panel", canvas, {0, 0}, {600, 600});
    button = MakeBox("button", panel, {0, 0}, {200, 100});
    overlay = MakeBox("overlay", canvas, {50, 0}, {200, 100});
    // All three boxes listen, so an event that goes to the wrong one shows up in the log.
    for (SceneObject* o : {panel, button, overlay}) o->AddComponent<Tapper>(&log);
  }

  // Press and release share one point with no move between them, so the target pressed is also the
  // one released over and gets the click.
  void Tap(platform::Vector2 at, int pointer = PointerEventData::kMousePointerId) {
    events.PointerDown(pointer, at);
    events.PointerUp(pointer, at);
  }

  Log log;
  SceneObject* canvas;
  SceneObject* panel;
  SceneObject* button;
  SceneObject* overlay;
};

struct RoutingCase {
  std::string name;
  // Runs after the fixture has built the scene and before the tap. It reaches the fixture's
  // members from outside the class, so they have to be public.
  std::function<void(PointerRoutingTest&)> setup;
  platform::Vector2 at;  // from the screen centre
  std::string receiver;
  // GoogleTest prints the parameter of a test with this operator, which makes a failing case
  // readable by its name.
  friend std::ostream& operator<<(std::ostream& os, const RoutingCase& c) { return os << c.name; }
};


class PointerTopMostTest : public PointerRoutingTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PointerTopMostTest, TheTopMostTargetTakesPressReleaseAndClick) {
  const RoutingCase& c = GetParam();
  c.setup(*this);
  Tap(At(c.at.x, c.at.y));
  // The whole log is compared, so an extra receiver or an extra event fails the case just as a
  // wrong receiver does.
  EXPECT_EQ(log, (Log{c.receiver + ":down", c.receiver + ":up", c.receiver + ":click"}));
}

// The function at the end names each run after its case, so case names must be unique and made of
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerTopMostTest,
    ::testing::Values(
        RoutingCase{"LaterSiblingIsOnTop", [](PointerRoutingTest&) {}, {0, 0}, "overlay"},
        RoutingCase{"NotARaycastTarget",
                    [](PointerRoutingTest& t) { t.overlay->GetComponent<platform::Image>()->SetRaycastTarget(false); },
                    {0, 0}, "button"},
        RoutingCase{"GroupLetsPointersThrough",
                    [](PointerRoutingTest& t) {
                      t.overlay->AddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);
                    },
                    {0, 0}, "button"},
        RoutingCase{"ParentGroupLetsPointersThrough",
                    [](PointerRoutingTest& t) {
                      SceneObject* holder = platform::CreateUiObject("holder", t.canvas);
                      t.overlay->SetParent(holder);
                      // The group sits on the holder, and the overlay has no setting of its own:
                      // letting pointers through is passed down to what lies below the group.
                      holder->AddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);
                    },
                    {0, 0}, "button"},
        RoutingCase{"InactiveObject", [](PointerRoutingTest& t) { t.overlay->SetActive(false); }, {0, 0}, "button"},
        RoutingCase{"MovedToTheTop", [](PointerRoutingTest& t) { t.panel->SetAsLastSibling(); }, {0, 0}, "button"},
        RoutingCase{"ChildWithoutHandlersPassesToItsParent",
                    [](PointerRoutingTest& t) { t.MakeBox("label", t.button, {0, 0}, {200, 100}); }, {-80, 0}, "button"},
        RoutingCase{"MaskCutsOffHits",
                    [](PointerRoutingTest& t) {
                      // The overlay now only shows (and takes pointers) right of x = 100.
                      SceneObject* clip = t.MakeBox("clip", t.canvas, {200, 0}, {200, 600});
                      clip->GetComponent<platform::Image>()->SetRaycastTarget(false);
                      // The mask spans x from 100 to 300 and the overlay from -50 to 150, so the
                      // tap at x = 0 is inside the overlay but outside the mask.
                      clip->AddComponent<platform::RectMask2D>();
                      t.overlay->SetParent(clip, true);
                    },
                    {0, 0}, "button"},
        RoutingCase{"LowerSortingOrderIsBelow",
                    [](PointerRoutingTest& t) {
                      SceneObject* under = t.MakeCanvas("under");
                      // This canvas is made after the first one and its box covers the tapped
                      // point, so only the lower order keeps the box from taking the tap.
                      under->GetComponent<platform::Canvas>()->SetSortingOrder(-1);
                      t.MakeBox("cover", under, {0, 0}, {1000, 1000})->AddComponent<Tapper>(&t.log);
                    },
                    {0, 0}, "overlay"},
        RoutingCase{"HigherSortingOrderIsAbove",
                    [](PointerRoutingTest& t) {
                      SceneObject* above = t.MakeCanvas("above");
                      above->GetComponent<platform::Canvas>()->SetSortingOrder(1);
                      t.MakeBox("cover", above, {0, 0}, {1000, 1000})->AddComponent<Tapper>(&t.log);
                      // Made earlier in the hierarchy than the first canvas: the order still wins.
                      above->SetSiblingIndex(0);
                    },
                    {0, 0}, "cover"},
        RoutingCase{"NestedCanvasSortingOnItsOwnIsAbove",
                    [](PointerRoutingTest& t) {
                      // Inside the panel, below the overlay in the hierarchy, but sorted above.
                      SceneObject* lifted = platform::CreateUiObject("lifted", t.panel);
                      auto* nested = lifted->AddComponent<platform::Canvas>();
                      // The override lets the nested canvas be sorted apart from its parent, and
                      // the order set next depends on it.
                      nested->SetOverrideSorting(true);
                      nested->SetSortingOrder(1);
                      t.MakeBox("dragged", lifted, {0, 0}, {100, 100})->AddComponent<Tapper>(&t.log);
                    },
                    {0, 0}, "dragged"},
        RoutingCase{"NestedCanvasWithoutItsOwnSortingStaysInItsParent",
                    [](PointerRoutingTest& t) {
                      SceneObject* nestedObject = platform::CreateUiObject("nested", t.panel);
                      // Without the override the order of 1 changes nothing: the box keeps its
                      // place within the panel, and the later overlay still covers it.
                      nestedObject->AddComponent<platform::Canvas>()->SetSortingOrder(1);
                      t.MakeBox("inside", nestedObject, {0, 0}, {100, 100})->AddComponent<Tapper>(&t.log);
                    },
                    {0, 0}, "overlay"}),
    [](const auto& info) { return info.param.name; });

// Records when it is drawn.
class DrawProbe : public platform::Graphic {
 public:
  // As a Graphic the probe is both drawn and hit, so the same objects can be compared in both
  // orders.
  explicit DrawProbe(Log* log) : log_(log) {}
  void Draw(const platform::DrawContext&) override { log_->push_back(GetSceneObject()->Name()); }

 private:
  Log* log_;
};

using DrawOrderTest = UiTest;

TEST_F(DrawOrderTest, HitsComeInDrawingOrderFromTheTopWithNestedCanvasesInTheirOwnPlace) {
  Log draws;
  auto box = [&](const std::string& name, SceneObject* parent, platform::Vector2 size) {
    SceneObject* o = platform::CreateUiObject(name, parent);
    Rt(o)->SetSizeDelta(size);
    o->AddComponent<DrawProbe>(&draws);
    return o;
  };
  // The panel holds a button and two nested canvases of their own sorting, one below the root
  // canvas and one above it; the overlay comes after the panel.
  SceneObject* root = MakeCanvas();
  SceneObject* panel = box("panel", root, {600, 600});
  box("button", panel, {200, 100});
  // Both canvases hang under the panel and come before the overlay in the hierarchy. Their orders
  // alone put one below the root canvas and the other above it.
  for (auto [name, order] : {std::pair{"low", -1}, std::pair{"high", 2}}) {
    SceneObject* object = platform::CreateUiObject(name, panel);
    auto* c = object->AddComponent<platform::Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
    box(std::string(name) + "-box", object, {100, 100});
  }
  box("overlay", root, {200, 100});

  platform::NullRenderer renderer;
  platform::UiSystem::Draw(renderer);
  EXPECT_EQ(draws, (Log{"low-box", "panel", "button", "overlay", "high-box"}));

  std::vector<SceneObject*> hits;
  platform::UiSystem::RaycastAll(At(0, 0), hits);
  Log hitNames;
  for (SceneObject* o : hits) hitNames.push_back(o->Name());
  EXPECT_EQ(hitNames, (Log{"high-box", "overlay", "button", "panel", "low-box"})) << "the reverse of drawing";
  // This point is within the panel, which reaches 300 each way, and outside the smaller boxes. The
  // same vector is passed again, and a size of 1 shows that the five earlier hits were replaced,
  // not added to.
  platform::UiSystem::RaycastAll(At(-280, 280), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], panel);
}

TEST_F(PointerRoutingTest, ANestedCanvasSortingOnItsOwnKeepsTheFadeAndClipOfWhatIsAbove) {
  // At y = -700 the clip is well below the panel, whose lower edge is at -300, so nothing but the
  // wide box can write to the log. The mask spans x from -100 to 100, the wide box from -300 to
  // 300.
  SceneObject* clip = MakeBox("clip", canvas, {0, -700}, {200, 200});
  clip->AddComponent<platform::RectMask2D>();
  clip->AddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);
  SceneObject* lifted = platform::CreateUiObject("lifted", clip);
  auto* nested = lifted->AddComponent<platform::Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(3);
  SceneObject* wide = MakeBox("wide", lifted, {0, 0}, {600, 100});
  wide->AddComponent<Tapper>(&log);
  Tap(At(0, -700));
  EXPECT_TRUE(log.empty()) << "the group above lets pointers through";
  // From here on the group blocks pointers again, so the miss at x = 250 is due to the mask alone.
  // x = 50 is inside both.
  clip->GetComponent<platform::CanvasGroup>()->SetBlocksRaycasts(true);
  Tap(At(250, -700));  // inside the wide box, outside the mask above it
  EXPECT_TRUE(log.empty());
  Tap(At(50, -700));
  EXPECT_EQ(log, (Log{"wide:down", "wide:up", "wide:click"}));
}

class Dropper : public platform::Component, public platform::IDropHandler {
 public:
  explicit Dropper(Log* log) : log_(log) {}
  void OnDrop(PointerEventData& e) override {
    // The dragged object is read from the event, so it must still be set when the drop arrives. A
    // question mark in the log would tell that it had been cleared too early.
    log_->push_back(GetSceneObject()->Name() + ":drop " + (e.pointerDrag.Get() ? e.pointerDrag->Name() : "?"));
  }

 private:
  Log* log_;
};

// Two piles side by side that take drops; a card of the left pile is dragged.
class DropTest : public PointerRoutingTest {
 public:
  // The piles span x from -400 to -200 and from 200 to 400, at y from 450 to 750, clear of the
  // panel. The card is a child of the left pile, so its position is counted from that pile's
  // centre.
  DropTest() {
    left = MakeBox("left", canvas, {-300, 600}, {200, 300});
    right = MakeBox("right", canvas, {300, 600}, {200, 300});
    for (SceneObject* pile : {left, right}) pile->AddComponent<Dropper>(&log);
    card = MakeBox("card", left, {0, 0}, {150, 200});
    card->AddComponent<Dragger>(&log);
    // Cards in the right pile take no drops of their own: the pile above them does.
    MakeBox("resting", right, {0, 0}, {150, 200});
  }
  void DragCardTo(platform::Vector2 to, bool cancel = false) {
    const int finger = 0;
    events.PointerDown(finger, At(-300, 600));
    // The move must pass the drag threshold or no drag begins. The shortest one in the cases is 50
    // px, back onto the card's own pile.
    events.PointerMove(finger, At(to.x, to.y));
    // The card follows the finger, as a dragged card does, so it is under the pointer too.
    Rt(card)->SetAnchoredPosition({to.x + 300, to.y - 600});
    if (cancel) {
      // Ends the drag without a release, so no drop is expected even with a pile under the
      // pointer.
      events.PointerCancel(finger);
    } else {
      events.PointerUp(finger, At(to.x, to.y));
    }
    // The steps carry deltas that differ with the distance dragged. Without them the log keeps
    // begin, drop and end, whose order is what the cases compare.
    std::erase_if(log, [](const std::string& line) { return line.find(":drag ") != std::string::npos; });
  }

  SceneObject* left;
  SceneObject* right;
  SceneObject* card;
};

TEST_F(DropTest, TheTargetUnderTheDraggedCardGetsTheDropBeforeTheDragEnds) {
  struct Case {
    const char* name;
    platform::Vector2 to;
    bool cancel;
    Log expected;
  };
  // At (0, 0) the dragged card is itself the topmost box, and its parent, the left pile, takes
  // drops. Expecting no drop there means that the dragged card must not count when the target is
  // looked for.
  const Case cases[] = {
      {"onto a card of another pile", {300, 600}, false, {"card:begin", "right:drop card", "card:end"}},
      {"back onto its own pile", {-300, 550}, false, {"card:begin", "left:drop card", "card:end"}},
      {"onto nothing", {0, 0}, false, {"card:begin", "card:end"}},
      {"cancelled over a pile", {300, 600}, true, {"card:begin", "card:end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // The previous case left the card where it was dragged. The press at (-300, 600) needs it back
    // in the middle of its pile.
    Rt(card)->SetAnchoredPosition({0, 0});
    DragCardTo(c.to, c.cancel);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedTarget) {
  events.PointerDown(PointerEventData::kMousePointerId, At(-80, 0));
  events.PointerMove(PointerEventData::kMousePointerId, At(100, 0));
  // The overlay is on top at x = 100. The release still goes to the button that was pressed, but
  // brings no click, and the overlay hears nothing.
  events.PointerUp(PointerEventData::kMousePointerId, At(100, 0));
  EXPECT_EQ(log, (Log{"button:down", "button:up"}));
}

TEST_F(PointerRoutingTest, DragBeginsOnlyPastTheThresholdAndKeepsTheClickOnItsOwnTarget) {
  SceneObject* card = MakeBox("card", canvas, {0, 400}, {200, 200});
  card->AddComponent<Tapper>(&log);
  card->AddComponent<Dragger>(&log);
  const int mouse = PointerEventData::kMousePointerId;
  events.PointerDown(mouse, At(0, 400));
  events.PointerMove(mouse, At(6, 400));   // 6 px: still a press
  events.PointerMove(mouse, At(12, 400));  // 12 px: past the 10 px threshold
  // Deltas count from the previous move, not from the press: the move that began the drag gave 12
  // - 6 = 6, and this one gives 16 - 12 = 4.
  events.PointerMove(mouse, At(16, 400));
  events.PointerUp(mouse, At(16, 400));
  // The card handles both, so the release over it is still a click, before the drag ends.
  EXPECT_EQ(log, (Log{"card:down", "card:begin", "card:drag 6,0", "card:drag 4,0", "card:up", "card:click", "card:end"}));
}

TEST_F(PointerRoutingTest, DragTakenByAParentCancelsTheChildsPress) {
  SceneObject* list = MakeBox("list", canvas, {0, -500}, {600, 300});
  list->AddComponent<Dragger>(&log);
  MakeBox("item", list, {0, 0}, {100, 100})->AddComponent<Tapper>(&log);
  events.SetPixelDragThreshold(0.0f);
  const int finger = 3;
  events.PointerDown(finger, At(0, -500));
  events.PointerMove(finger, At(0, -480));
  // The item spans y from -550 to -450, so the finger is still over it, yet no click follows. The
  // item's press was ended by the up it got when the list began its drag, before the list's first
  // drag step.
  events.PointerUp(finger, At(0, -480));
  EXPECT_EQ(log, (Log{"item:down#3", "list:begin", "item:up#3", "list:drag 0,20", "list:end"}));
}

TEST_F(PointerRoutingTest, FingersAreRoutedIndependently) {
  events.PointerDown(0, At(-80, 0));   // the button
  events.PointerDown(1, At(120, 0));   // the overlay
  // A press belongs to its own finger, so this release clicks the button while the other finger
  // still holds the overlay.
  events.PointerUp(0, At(-80, 0));
  events.PointerUp(1, At(120, 0));
  EXPECT_EQ(log, (Log{"button:down#0", "overlay:down#1", "button:up#0", "button:click#0", "overlay:up#1",
                      "overlay:click#1"}));
}

TEST_F(PointerRoutingTest, HoverEntersAndExitsOnlyTheBranchThatChanged) {
  panel->AddComponent<Hover>(&log);
  button->AddComponent<Hover>(&log);
  const int mouse = PointerEventData::kMousePointerId;
  events.PointerMove(mouse, At(-250, 0));  // the panel alone
  events.PointerMove(mouse, At(-80, 0));   // the button inside it
  // The button is inside the panel, so the panel stayed entered while the pointer was on the
  // button. Coming back logs the button's exit and no second enter for the panel.
  events.PointerMove(mouse, At(-250, 0));
  events.PointerMove(mouse, At(-500, 0));  // outside everything
  EXPECT_EQ(log, (Log{"panel:enter", "button:enter", "button:exit", "panel:exit"}));
}

TEST_F(PointerRoutingTest, ATargetDestroyedDuringThePressIsForgotten) {
  const int mouse = PointerEventData::kMousePointerId;
  events.PointerDown(mouse, At(-80, 0));
  SceneObject::DestroyImmediate(button);
  // The panel is now on top at this point and listens too, but it was not the one pressed, so it
  // gets neither up nor click.
  events.PointerUp(mouse, At(-80, 0));
  EXPECT_EQ(log, (Log{"button:down"}));
  EXPECT_EQ(events.GetPointer(mouse)->pointerPress.Get(), nullptr);
}


// Hears every pointer event. The closer destroys the modal at once when it hears its event, like
// a close button that takes its dialog down; the witness sits after it on the same object.
class EveryEvent : public platform::Component,
                   public platform::IPointerEnterHandler,
                   public platform::IPointerExitHandler,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerClickHandler,
                   public platform::IInitializePotentialDragHandler,
                   public platform::IBeginDragHandler,
                   public platform::IDragHandler,
                   public platform::IEndDragHandler {
 public:
  // The handlers reduce their event to a short name for Hear. The parameters of the test below are
  // these same names, so the two must be kept in step.
  void OnPointerEnter(PointerEventData&) override { Hear("enter"); }
  void OnPointerExit(PointerEventData&) override { Hear("exit"); }
  void OnPointerDown(PointerEventData&) override { Hear("down"); }
  void OnPointerUp(PointerEventData&) override { Hear("up"); }
  void OnPointerClick(PointerEventData&) override { Hear("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Hear("init"); }
  void OnBeginDrag(PointerEventData&) override { Hear("begin"); }
  void OnDrag(PointerEventData&) override { Hear("drag"); }
  void OnEndDrag(PointerEventData&) override { Hear("end"); }

 protected:
  virtual void Hear(const std::string& event) = 0;
};

class Closer : public EveryEvent {
 public:
  Closer(std::string at, SceneObject* modal, Log* log) : at_(std::move(at)), modal_(modal), log_(log) {}

 private:
  // Logging comes first and destruction last. Once the modal is destroyed this component and its
  // members are gone, so nothing may be read from them afterwards.
  void Hear(const std::string& event) override {
    log_->push_back("close:" + event);
    if (event == at_) SceneObject::DestroyImmediate(modal_);  // frees this component too
  }
  std::string at_;
  SceneObject* modal_;
  Log* log_;
};

class Witness : public EveryEvent {
 public:
  explicit Witness(Log* log) : log_(log) {}

 private:
  void Hear(const std::string& event) override { log_->push_back("witness:" + event); }
  Log* log_;
};

// The parameter names the event during which the modal is destroyed.
class CloseDuringEventTest : public UiTest, public ::testing::WithParamInterface<std::string> {};

// The rest of the delivery skips what was destroyed, and the pointer forgets it.
TEST_P(CloseDuringEventTest, AModalDestroyedByItsButtonIsNotTouchedAgain) {
  const std::string& at = GetParam();
  Log log;
  SceneObject* canvas = MakeCanvas();
  SceneObject* modal = MakeBox("modal", canvas, {0, 0}, {600, 600});
  SceneObject* close = MakeBox("close", modal, {0, 0}, {200, 100});
  // The closer must be added before the witness, so that the witness is the next to be told when
  // the modal goes.
  close->AddComponent<Closer>(at, modal, &log);
  close->AddComponent<Witness>(&log);
  // Unlike the raw pointer, the handle can still be asked about the object after its destruction.
  platform::Handle<SceneObject> modalHandle = modal;
  const int mouse = PointerEventData::kMousePointerId;
  // Enter, press (down, init), drag past the threshold (begin, drag), release over the button
  // (up, click, end), then leave (exit).
  events.PointerMove(mouse, At(0, 0));
  events.PointerDown(mouse, At(0, 0));
  // 20 px is past the drag threshold but still on the button, which reaches to x = 100, so the
  // release can also click.
  events.PointerMove(mouse, At(20, 0));
  events.PointerUp(mouse, At(20, 0));
  // Outside the modal, which brings the exit. If an earlier event closed the modal, the rest of
  // the gesture finds nothing left to tell.
  events.PointerMove(mouse, At(-500, 900));
  EXPECT_TRUE(modalHandle.IsDestroyed());
  // Stops the test on an empty log, where back() would be undefined. With the closing line last,
  // the witness heard neither the rest of that event nor a later one.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "close:" + at);
  const PointerEventData* pointer = events.GetPointer(mouse);
  EXPECT_EQ(pointer->pointerEnter.Get(), nullptr);
  EXPECT_EQ(pointer->pointerPress.Get(), nullptr);
  EXPECT_EQ(pointer->pointerDrag.Get(), nullptr);
  // Runs one more frame, so that work put off until after the event also has to cope with the
  // destroyed objects.
  Step();
}

// The names stand in the order in which the gesture brings the events, and each also serves as the
// name of its test.
INSTANTIATE_TEST_SUITE_P(Events, CloseDuringEventTest,
                         ::testing::Values("enter", "down", "init", "begin", "drag", "up", "click", "end", "exit"),
                         [](const auto& info) { return info.param; });


// Both numbers are indexes into the test's array of two. NewestGone, for example, destroys 1 and
// expects 0 to be current.
struct CurrentCase {
  std::string name;
  std::vector<int> destroyed;  // of the two made after the fixture's, in this order
  int current;                 // -1 for the fixture's own
  friend std::ostream& operator<<(std::ostream& os, const CurrentCase& c) { return os << c.name; }
};

class EventSystemCurrentTest : public UiTest, public ::testing::WithParamInterface<CurrentCase> {};

// Current() is the newest live one, whatever order they go in, and a selection lands on it.
TEST_P(EventSystemCurrentTest, CurrentIsTheNewestLiveEventSystem) {
  const CurrentCase& c = GetParam();
  // A braced list is evaluated from left to right, so made[1] is the newest, and the fixture's own
  // event system is older than both.
  std::unique_ptr<platform::EventSystem> made[2] = {std::make_unique<platform::EventSystem>(),
                                                    std::make_unique<platform::EventSystem>()};
  // Worked out before the destruction. No case names a destroyed system as the current one, so the
  // pointer stays valid to the end.
  platform::EventSystem* expected = c.current < 0 ? &events : made[c.current].get();
  for (int i : c.destroyed) made[i].reset();
  EXPECT_EQ(platform::EventSystem::Current(), expected);

  SceneObject* button = MakeBox("button", MakeCanvas(), {0, 0}, {200, 100});
  auto* selectable = button->AddComponent<platform::Selectable>();
  Step();
  selectable->Select();
  // The selection is read from the expected system itself, which shows that Select reached that
  // one and not another.
  EXPECT_EQ(expected->CurrentSelectedGameObject(), button);
}

// The last two cases destroy the same pair in opposite orders. NewestFirst removes the current one
// both times, while InCreationOrder first removes one that is not current. Both must end at the
// fixture's own.
INSTANTIATE_TEST_SUITE_P(Orders, EventSystemCurrentTest,
                         ::testing::Values(CurrentCase{"BothLive", {}, 1}, CurrentCase{"NewestGone", {1}, 0},
                                           CurrentCase{"OldestGone", {0}, 1},
                                           CurrentCase{"InCreationOrder", {0, 1}, -1},
                                           CurrentCase{"NewestFirst", {1, 0}, -1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
