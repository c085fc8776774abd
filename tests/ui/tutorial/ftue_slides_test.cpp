/*
 * Runs the tutorial slides through the real navigation manager and node, from the decision whether
 * they may open to the closing that marks the tutorial done. The fixture records tracking, page
 * changes, closings and the events for slides opened over a round. Open builds the node and
 * manager, waits for the screen and stores the scroll snap and view model that the other helpers
 * and checks use. Most tests announce the storage first; this is left to each test because one of
 * them also needs the case where it is unknown. Drags and back presses then move through the four
 * slides.
 */
#include <gtest/gtest.h>

#include "navigation/screens/aid_glyphs.h"
#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/base/game_object_helper.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/animation/tween_animation.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/png.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "support/test_module_manager.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_navigation_channel.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "ui/ftue_qf_module.h"
#include "ui/widgets/ui_text_extension.h"
#include "ui/tutorial/ftue_node.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/ftue_view_model.h"
#include "ui/widgets/horizontal_scroll_snap.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
constexpr int kMouse = platform::PointerEventData::kMousePointerId;

// Open registers the node under this type's name, so the string there has to follow a rename.
struct SlidesScreen : QFScreen {
  SlidesScreen() : QFScreen(false, Navigation::ScreenType::Modal) {}
};

// The slides through the manager, the node and the slot manager, over a default storage.
class FtueSlidesTest : public Testing::NavigationTest {
 protected:
  FtueSlidesTest() {
    platform::Application::SetDebugBuildForTests(false);
    QFPlayerPrefs::ResetForTests();
    // The shipped English sheet, so the screenshots show the texts.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    // Writes the localized string into the text component itself, so the screenshots carry
    // readable words.
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    BuildNavigationScene();
    FTUENode::RegisterTemplates(*bundle);
    modules.Add(&module);
    bus().AddListener<NavigationChannelTournament::FTUETracking>(
        &heard, [this](NavigationChannelTournament::FTUETracking& e) { tracked.push_back(e.screenShown); });
    bus().AddListener<FTUENavigationChannel::FTUEPageChangeStarted>(
        &heard, [this](FTUENavigationChannel::FTUEPageChangeStarted& e) { pageStarts.push_back(e.toPageId); });
    bus().AddListener<FTUENavigationChannel::FtueOverGameOpened>(&heard, [this](auto&) { overGame.push_back("opened"); });
    bus().AddListener<FTUENavigationChannel::FtueOverGameFinished>(&heard, [this](auto&) { overGame.push_back("finished"); });
    bus().AddListener<NavigationChannel::Close>(&heard, [this](auto&) { ++closes; });
  }
  ~FtueSlidesTest() override {
    bus().RemoveAllListeners(&heard);
    UITextExtension::SetBinder(nullptr);
    Language::ResetForTests();
  }

  void AnnounceStorage() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
  }
  // Opens the slides with the node made for `fromGame`, as a flow registers it.
  void Open(bool fromGame, std::any args = true) {
    node = std::make_unique<FTUENode>(fromGame);
    flow = std::make_shared<Testing::TestFlow>();
    flow->registrations.emplace_back("SlidesScreen", node.get());
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<SlidesScreen>(), std::move(args)));
    Step(30);
    const auto found = root->GetComponentsInChildren<HorizontalScrollSnap>();
    // ASSERT macros need a function returning void, which is why the objects found are left in
    // members instead of being returned.
    ASSERT_EQ(found.size(), 1u);
    snap = found[0];
    vm = snap->GetSceneObject()->GetComponent<RAVazuruzud::FTUEViewModel>();
  }
  // A positive distance moves the pointer left and so pages forward. Drag(200, 12) starts at x
  // 540, is at 440 after six of the twelve moves and is released at 340.
  void Drag(float pixels, int frames) {
    const platform::Vector2 from{540.0f, 1000.0f};
    events.PointerDown(kMouse, from);
    for (int i = 1; i <= frames; ++i) {
      Step();
      events.PointerMove(kMouse, {from.x - pixels * static_cast<float>(i) / static_cast<float>(frames), from.y});
    }
    events.PointerUp(kMouse, {from.x - pixels, from.y});
    // Lets the snap come to rest, so the current slide can be read as soon as Drag returns.
    Step(120);
  }
  void Back() {
    Events::ModalChannel::AtModalTouchClose close(true);
    vm->AtModalClickClose(close);
  }
  void Shot(const char* name) {
    const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // Written under a name of its own for each process, such as ftue_first_slide.png.1234, and
    // renamed when complete; replace_extension drops only the number at the end.
    const std::filesystem::path own = dir / (std::string(name) + "." + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(own, &error)) << error;
    std::filesystem::path kept = own;
    std::filesystem::rename(own, kept.replace_extension());
  }

  TestModuleManager modules;
  FtueQFModule module;
  FtueStorageDefaultMobileMemory storage;
  // The flow keeps a plain pointer to the node, so the node has to outlive the flow and the
  // manager. Destruction runs from the last member up, which gives that order.
  std::unique_ptr<FTUENode> node;
  std::shared_ptr<Testing::TestFlow> flow;
  std::unique_ptr<Navigation::Manager> manager;
  HorizontalScrollSnap* snap = nullptr;
  RAVazuruzud::FTUEViewModel* vm = nullptr;
  ListenerOwner heard;
  std::vector<int> tracked;
  std::vector<int> pageStarts;
  std::vector<std::string> overGame;
  int closes = 0;
};

TEST_F(FtueSlidesTest, TheNodeLetsTheSlidesThroughOnlyWhenTheyAreNeededOrAskedFor) {
  struct Case {
    bool v2;
    bool known;
    bool finished;
    std::any args;
    bool fromGame;
    bool valid;
  };
  // Without an argument and outside a game, the slides open only if v2 is off, the storage is
  // known and the tutorial is unfinished: row two passes, and rows one, three and four each break
  // one condition. A true argument or a node made for the game lets them through regardless, as
  // rows five and seven show. The int 1 in the last row isn't taken for true.
  const Case cases[] = {
      {true, true, false, {}, false, false},   {false, true, false, {}, false, true},
      {false, true, true, {}, false, false},   {false, false, false, {}, false, false},
      {true, false, true, std::any(true), false, true}, {true, true, true, std::any(false), false, false},
      {true, true, true, {}, true, true},      {false, true, true, std::any(1), false, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Drops the storage announced by an earlier row. Without this, row four would still find it
    // and the slides would be let through.
    EventBus::ResetForTests();
    TestModuleManager caseModules;
    caseModules.Add(&module);
    module.ftue_v2_enabled.OverwriteValue(c.v2 ? "true" : "false");
    storage.SetFinished(c.finished, "main");
    if (c.known) AnnounceStorage();
    FTUENode tested(c.fromGame);
    EXPECT_EQ(tested.IsValid(c.args), c.valid) << "case " << i;
    EXPECT_EQ(tested.WasOpenedFromGame(), c.fromGame);
    ++i;
  }
}

TEST_F(FtueSlidesTest, DragsPageThroughTheSlidesAndBackStepsOneAtATime) {
  AnnounceStorage();
  Open(false);
  EXPECT_EQ(tracked, std::vector<int>{0});
  Shot("ftue_first_slide.png");
  Back();
  EXPECT_EQ(snap->CurrentScreen(), 0) << "back on the first slide does nothing";
  // Three drags lead from slide 0 to slide 3, the last one.
  for (int i = 1; i < 4; ++i) Drag(200, 12);
  EXPECT_EQ(snap->CurrentScreen(), 3);
  EXPECT_EQ(tracked, (std::vector<int>{0, 1, 2, 3}));
  // Opening on slide 0 is tracked as shown but isn't a page change, so this list starts at 1.
  EXPECT_EQ(pageStarts, (std::vector<int>{1, 2, 3}));
  Shot("ftue_last_slide.png");
  // With the flag off, back on the last slide goes to the one before it; with it on, as set
  // further down, the same press finishes and closes.
  vm->backAtLastScreenClosesModal = false;
  Back();
  Back();  // within the second: ignored
  // Takes the test past the time in which another back press is ignored, and lets the scroll
  // settle.
  Step(120);
  EXPECT_EQ(snap->CurrentScreen(), 2);
  vm->backAtLastScreenClosesModal = true;
  Drag(200, 12);
  Back();
  Step(60);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(storage.HasFinished("main")) << "marked at the finish";
  // The node was made for use outside a game, so the events for slides over a round must not
  // appear.
  EXPECT_TRUE(overGame.empty());
}

// The current slide's animation plays; a slide left is put back at its start and stays there; the
// last slide's final animation starts it again.
TEST_F(FtueSlidesTest, TheCurrentSlidesAnimationPlaysAndASlideLeftIsPutBack) {
  AnnounceStorage();
  Open(false);
  // Gives null unless the slide exists and holds exactly one tween, so a changed template stops
  // the test at the assertion below instead of measuring the wrong object.
  auto tweenOf = [this](const char* slide) -> platform::TweenAnimation* {
    SceneObject* object = GameObjectHelper::FindChildRecursive(snap->GetSceneObject(), slide);
    const auto tweens = object ? object->GetComponentsInChildren<platform::TweenAnimation>() : std::vector<platform::TweenAnimation*>{};
    return tweens.size() == 1 ? tweens.front() : nullptr;
  };
  platform::TweenAnimation* first = tweenOf("Slide0");
  platform::TweenAnimation* second = tweenOf("Slide1");
  platform::TweenAnimation* last = tweenOf("Slide3");
  ASSERT_TRUE(first && second && last);
  auto at = [](platform::TweenAnimation* tween) { return tween->GetSceneObject()->GetTransform().LocalPosition(); };
  // The second slide has not been shown: its arrow is where the template put it.
  const platform::Vector3 secondRest = at(second);
  platform::Vector3 firstWas = at(first);
  Step(10);
  EXPECT_NE(at(first), firstWas);
  EXPECT_EQ(at(second), secondRest) << "a slide not shown yet plays";

  Drag(200, 12);
  ASSERT_EQ(snap->CurrentScreen(), 1);
  firstWas = at(first);
  Step(10);
  // Two positions ten frames apart tell the cases apart: a tween still playing would have moved,
  // as the first one did before the drag.
  EXPECT_EQ(at(first), firstWas) << "the slide left plays on";
  EXPECT_NE(at(second), secondRest);
  Drag(200, 12);
  ASSERT_EQ(snap->CurrentScreen(), 2);
  // Compared with the position taken before the slide was ever shown, so standing still somewhere
  // along the way isn't enough.
  EXPECT_EQ(at(second), secondRest) << "the slide left is not put back";

  Drag(200, 12);
  ASSERT_EQ(snap->CurrentScreen(), 3);
  // Its two swings take 1.2 s with the delay; the final animation then starts them again.
  ASSERT_EQ(last->id, FTUEScreenAnimation::kFinalAnimation);
  Step(150);
  bool swings = false;
  // Looks at each frame, since a single reading could fall in the delay or at the end of a swing.
  // It stops at the first scale above 1.01 and gives up after 80 frames.
  for (int i = 0; i < 80 && !swings; ++i) {
    Step();
    swings = last->GetSceneObject()->GetTransform().LocalScale().x > 1.01f;
  }
  EXPECT_TRUE(swings) << "it stopped after its swings";
}

TEST_F(FtueSlidesTest, SlidesOverARoundFinishOnAnyCloseAndLeaveTheStepsAlone) {
  AnnounceStorage();
  Open(true, {});
  EXPECT_TRUE(vm->isOpenedFromGame);
  EXPECT_EQ(overGame, std::vector<std::string>{"opened"});
  EXPECT_TRUE(node->modalView()->myCloseButton.Get()->ActiveInHierarchy());
  // Still on the first slide, where back does nothing in the plain tutorial; over a round it
  // closes.
  Back();
  Step(60);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(overGame, (std::vector<std::string>{"opened", "finished"}));
  EXPECT_FALSE(storage.HasFinished("main"));
  // Still the step the storage begins with, so a look at the slides during a round doesn't count
  // as progress.
  EXPECT_EQ(storage.GetStepFor("main"), 1);
}

TEST_F(FtueSlidesTest, ThePlainSlidesNeverLowerTheMainStep) {
  storage.SetStepFor(2, "main", false);
  AnnounceStorage();
  // Holds only for this test, as the fixture's constructor sets it to false again for the next.
  platform::Application::SetDebugBuildForTests(true);
  auto* simple = SceneObject::Create("Simple")->AddComponent<FTUESimpleVM>();
  simple->Finish();
  // Finishing raises the step to at least 1 and never lowers it: 2 stays 2 here, while 0 becomes 1
  // after the reset below.
  EXPECT_EQ(storage.GetStepFor("main"), 2);
  EXPECT_TRUE(storage.HasFinished("main"));
  storage.Reset("main");
  storage.SetStepFor(0, "main", false);
  simple->Finish();
  EXPECT_EQ(storage.GetStepFor("main"), 1);
}

// The slides draw the round's aids with the symbols the round's buttons wear, never a stand-in
// such as "*" or "<".
TEST_F(FtueSlidesTest, TheAidsSlideShowsTheRoundButtonsOwnSymbols) {
  AnnounceStorage();
  Open(false);
  std::vector<std::string> glyphs;
  for (platform::Text* text : root->GetComponentsInChildren<platform::Text>(true)) {
    if (text->GetSceneObject()->Name() == "Glyph") glyphs.push_back(text->GetText());
  }
  // The list is compared in order and in full, so a missing, extra or swapped symbol fails as well
  // as a wrong one.
  EXPECT_EQ(glyphs, (std::vector<std::string>{AidGlyphs::kUndo, AidGlyphs::kMagic}));
}

}  // namespace
}  // namespace Quenfold
