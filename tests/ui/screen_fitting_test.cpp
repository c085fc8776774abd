/*
 * Checks how a canvas and the holder inside it are fitted to different screens, how backgrounds
 * and safe-area screens follow that fit, and how the display settings are applied. MakeScaler sets
 * the screen size, builds a canvas with a 1080 x 1920 reference and runs the frame that makes the
 * first fit. Many tests then change something on a canvas that has settled and compare it with its
 * earlier state or with a fit made afresh. Tests that build a canvas for each case destroy it at
 * the end of the case. The screen and the stored preferences are shared by the whole process, so
 * the fixture resets them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/maths/rect.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/core_fixture.h"
#include "ui/widgets/aspect_ratio.h"
#include "ui/widgets/background_scaler.h"
#include "ui/widgets/custom_canvas_scaler.h"
#include "ui/widgets/safe_area_fit.h"
#include "ui/widgets/ui_config.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Match = platform::CanvasScaler::ScreenMatchMode;

class ScreenFittingTest : public CoreTest {
 public:
  // Cleared on both sides of a test, since the stored battery setting affects the display settings
  // and would carry over to the next one.
  ScreenFittingTest() { QFPlayerPrefs::ResetForTests(); }
  ~ScreenFittingTest() override {
    QFPlayerPrefs::ResetForTests();
    platform::Screen::ResetForTests();
  }

  // `first` changes the settings before the first fit.
  UI::CustomCanvasScaler* MakeScaler(int width, int height, float match, Match mode = Match::MatchWidthOrHeight,
                                     void (*first)(UI::CustomCanvasScaler*) = nullptr) {
    // Set before the canvas exists, so the first fit already sees this screen. It also undoes a
    // size that an earlier case left behind.
    platform::Screen::SetSize(width, height);
    SceneObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchMode(mode);
    scaler->SetMatchWidthOrHeight(match);
    // Runs after the defaults above, so it can override them, and before the frame that fits.
    if (first) first(scaler);
    Step();
    return scaler;
  }

  // The size is in the holder's own units and leaves out its scale, which HolderScale gives
  // separately.
  static Vector2 HolderSize(UI::CustomCanvasScaler* scaler) {
    return platform::RectTransform::Of(scaler->GetScaledHolder())->Size();
  }
  static float HolderScale(UI::CustomCanvasScaler* scaler) {
    return scaler->GetScaledHolder()->GetTransform().LocalScale().x;
  }
};

TEST_F(ScreenFittingTest, TheCanvasFitsThePhonesAsTheReferenceScreenWants) {
  struct Case {
    int width;
    int height;
    float match;
    // The canvas factor. A match of 0 takes the width ratio and 1 the height ratio: 2340 / 1920 =
    // 1.21875 for the tall phone.
    float scaleFactor;
    // What content in the holder ends up with, the canvas factor times the holder's scale: 1.21875
    // * (1 / 1.21875) = 1.
    float usedScaleFactor;
    // Set for screens taller than 9:16, even where the holder's scale stays 1, as with a match of
    // 0.
    bool adjusted;
    // On the tall phone it stays at the reference size. On 1536 x 2048 it is the canvas size,
    // where the width is 1536 / 1.0667 = 1440.
    Vector2 holderSize;
    float holderScale;
    // The inverse of the holder's scale, by which something inside the holder grows to regain the
    // canvas's scale.
    float relative;
  };
  const Case cases[] = {
      {1080, 1920, 1.0f, 1.0f, 1.0f, false, {1080.0f, 1920.0f}, 1.0f, 1.0f},
      {1080, 2340, 1.0f, 1.21875f, 1.0f, true, {1080.0f, 1920.0f}, 1.0f / 1.21875f, 1.21875f},
      {1080, 2340, 0.0f, 1.0f, 1.0f, true, {1080.0f, 1920.0f}, 1.0f, 1.0f},
      // Wider than 9:16: the holder follows the canvas rectangle.
      {1536, 2048, 1.0f, 2048.0f / 1920.0f, 2048.0f / 1920.0f, false, {1536.0f / (2048.0f / 1920.0f), 1920.0f}, 1.0f,
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    UI::CustomCanvasScaler* scaler = MakeScaler(c.width, c.height, c.match);
    EXPECT_FLOAT_EQ(scaler->GetRealScaleFactor(), c.scaleFactor);
    EXPECT_FLOAT_EQ(scaler->GetUsedScaleFactor(), c.usedScaleFactor);
    EXPECT_EQ(scaler->HasScaleBeenAdjusted(), c.adjusted);
    EXPECT_NEAR(HolderSize(scaler).x, c.holderSize.x, 0.01f);
    EXPECT_NEAR(HolderSize(scaler).y, c.holderSize.y, 0.01f);
    EXPECT_FLOAT_EQ(HolderScale(scaler), c.holderScale);
    EXPECT_FLOAT_EQ(scaler->GetRelativeScaleToHolder().x, c.relative);
    // Only one canvas at a time is wanted here; the next case builds its own for another screen.
    SceneObject::DestroyImmediate(scaler->GetSceneObject());
  }
}

TEST_F(ScreenFittingTest, TheHolderIsFoundOrMadeAndDisablingResetsTheCanvas) {
  UI::CustomCanvasScaler* scaler = MakeScaler(1080, 2340, 1.0f);
  SceneObject* holder = scaler->GetScaledHolder();
  EXPECT_EQ(holder->Name(), "CanvasScaledHolder");
  EXPECT_EQ(holder->Parent(), scaler->GetSceneObject());
  EXPECT_EQ(scaler->ContentHolder(), holder);
  // Asking again gives the same object, and the child count below shows that no second one was
  // made.
  EXPECT_EQ(scaler->GetScaledHolder(), holder);
  EXPECT_EQ(scaler->GetSceneObject()->ChildCount(), 1u);
  // A holder the scene already has is taken, not made a second time.
  SceneObject* other = platform::CreateUiObject("Other");
  // Made before the scaler is added, under the name the scaler looks for.
  SceneObject* existing = platform::CreateUiObject("CanvasScaledHolder", other);
  other->AddComponent<platform::Canvas>();
  // No frame runs in between, so the holder is found when it is asked for and not only during a
  // fit.
  EXPECT_EQ(other->AddComponent<UI::CustomCanvasScaler>()->GetScaledHolder(), existing);
  EXPECT_EQ(other->ChildCount(), 1u);
  auto* canvas = scaler->GetSceneObject()->GetComponent<platform::Canvas>();
  // The canvas stood at a factor of 1.21875, so the plain 1 and 100 below come from the disabling.
  scaler->SetEnabled(false);
  EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
  EXPECT_EQ(canvas->ReferencePixelsPerUnit(), 100.0f);
  // A rotation takes effect on the next frame.
  scaler->SetEnabled(true);
  // A screen wider than 9:16 needs no adjustment, so the flag has to fall back to false.
  platform::Screen::SetSize(2340, 1080);
  Step();
  EXPECT_FALSE(scaler->HasScaleBeenAdjusted());
}

// The scaler skips frames in which nothing it fits to moved; whatever moves what it fitted, or what
// it reads, has it fit again on the next frame, to what it fitted before.
TEST_F(ScreenFittingTest, WhatMovesTheFittedCanvasOrHolderIsFittedBack) {
  using Scaler = UI::CustomCanvasScaler;
  struct Case {
    const char* name;
    void (*change)(Scaler*);
  };
  const Case cases[] = {
      {"the canvas is scaled",
       [](Scaler* s) { s->GetSceneObject()->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f}); }},
      {"the canvas is resized",
       [](Scaler* s) { platform::RectTransform::Of(s->GetSceneObject())->SetSizeDelta({10.0f, 10.0f}); }},
      {"the canvas scale factor is set",
       [](Scaler* s) { s->GetSceneObject()->GetComponent<platform::Canvas>()->SetScaleFactor(3.0f); }},
      {"the holder is resized",
       [](Scaler* s) { platform::RectTransform::Of(s->GetScaledHolder())->SetSizeDelta({10.0f, 10.0f}); }},
      {"the holder is scaled",
       [](Scaler* s) { s->GetScaledHolder()->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f}); }},
      {"the holder is destroyed", [](Scaler* s) { SceneObject::DestroyImmediate(s->GetScaledHolder()); }},
  };
  const Vector2 screens[] = {{1080.0f, 2340.0f}, {1536.0f, 2048.0f}};  // the holder scaled, then following the canvas
  for (const Vector2 screen : screens) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
      UI::CustomCanvasScaler* scaler = MakeScaler(static_cast<int>(screen.x), static_cast<int>(screen.y), 1.0f);
      // Lets the scaler settle into skipping frames; a change made earlier might be fitted by work
      // that was due anyway.
      Step(2);
      auto* canvas = platform::RectTransform::Of(scaler->GetSceneObject());
      // All expected values are taken before the change. No pointer to the holder is kept, because
      // one case destroys it and a new one has to be found afterwards.
      const float factor = scaler->GetRealScaleFactor();
      const Vector3 canvasScale = scaler->GetSceneObject()->GetTransform().LocalScale();
      const Vector2 canvasSize = canvas->Size();
      const Vector2 holderSize = HolderSize(scaler);
      const float holderScale = HolderScale(scaler);
      c.change(scaler);
      // The first frame puts the fit back and the second must leave it there.
      Step(2);
      EXPECT_FLOAT_EQ(scaler->GetRealScaleFactor(), factor);
      EXPECT_EQ(scaler->GetSceneObject()->GetTransform().LocalScale(), canvasScale);
      EXPECT_EQ(canvas->Size(), canvasSize);
      EXPECT_EQ(HolderSize(scaler), holderSize);
      EXPECT_FLOAT_EQ(HolderScale(scaler), holderScale);
      SceneObject::DestroyImmediate(scaler->GetSceneObject());
    }
  }
}

// A steady canvas fits again after a change of any setting it reads, to what the canvas gets
// when the setting was there from the start.
TEST_F(ScreenFittingTest, ASteadyCanvasFitsAgainAfterAChangeOfAnyOfItsSettings) {
  using Scaler = UI::CustomCanvasScaler;
  using Mode = platform::CanvasScaler::ScaleMode;
  struct Case {
    const char* name;
    void (*change)(Scaler*);
  };
  const Case cases[] = {
      {"the screen turns", [](Scaler*) { platform::Screen::SetSize(2340, 1080); }},
      {"the screen grows wider", [](Scaler*) { platform::Screen::SetSize(1536, 2340); }},
      {"the screen grows shorter", [](Scaler*) { platform::Screen::SetSize(1080, 1920); }},
      {"the reference resolution", [](Scaler* s) { s->SetReferenceResolution({720.0f, 1280.0f}); }},
      {"the match mode", [](Scaler* s) { s->SetMatchMode(Match::Expand); }},
      {"the match weight", [](Scaler* s) { s->SetMatchWidthOrHeight(0.0f); }},
      {"the scale mode", [](Scaler* s) { s->SetUiScaleMode(Mode::ConstantPixelSize); }},
      {"the constant factor",
       [](Scaler* s) {
         // The constant factor counts only in this mode. In the other the factor comes from the
         // screen size, and setting it alone would change nothing.
         s->SetUiScaleMode(Mode::ConstantPixelSize);
         s->SetScaleFactor(2.0f);
       }},
      {"the reference pixels per unit", [](Scaler* s) { s->SetReferencePixelsPerUnit(50.0f); }},
  };
  // Holds both canvas and holder values, because some changes show in only one of them. Growing to
  // 1536 x 2340 keeps the factor at 2340 / 1920 = 1.21875, and only the holder, now following the
  // canvas, is different.
  struct Fitted {
    float factor;
    float pixelsPerUnit;
    Vector2 holderSize;
    float holderScale;
    // An exact comparison is enough, as it is used only to show that a change had some effect.
    bool operator==(const Fitted&) const = default;
  };
  // Changed once steady, or before the first fit.
  const auto fit = [this](void (*change)(Scaler*), bool steadyFirst) {
    // A fresh fit gets the change through `first`, before any frame has run; a steady one is built
    // without it and changed below.
    Scaler* scaler = MakeScaler(1080, 2340, 1.0f, Match::MatchWidthOrHeight, steadyFirst ? nullptr : change);
    if (steadyFirst) {
      Step(3);
      change(scaler);
    }
    Step(2);
    // Copied out before the canvas, and the holder with it, is destroyed.
    const Fitted fitted{scaler->GetRealScaleFactor(),
                        scaler->GetSceneObject()->GetComponent<platform::Canvas>()->ReferencePixelsPerUnit(),
                        HolderSize(scaler), HolderScale(scaler)};
    SceneObject::DestroyImmediate(scaler->GetSceneObject());
    return fitted;
  };
  // The fit with nothing changed, to compare the others against.
  const Fitted before = fit([](Scaler*) {}, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fitted steady = fit(c.change, true);
    const Fitted fresh = fit(c.change, false);
    // Without this a change that did nothing would pass, since both fits would then be equal to
    // the unchanged one.
    EXPECT_FALSE(steady == before);
    // The holder keeps what a fit with the screen's size last gave it, so only the canvas is
    // compared with the fresh one.
    EXPECT_FLOAT_EQ(steady.factor, fresh.factor);
    EXPECT_FLOAT_EQ(steady.pixelsPerUnit, fresh.pixelsPerUnit);
  }
}

TEST_F(ScreenFittingTest, ExpandAndShrinkTakeTheSmallerAndTheLargerRatio) {
  // The width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1. Expand takes 1 and
  // Shrink 2; the weight of 0.5, which would give something in between, plays no part.
  EXPECT_FLOAT_EQ(MakeScaler(2160, 1920, 0.5f, Match::Expand)->GetRealScaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(MakeScaler(2160, 1920, 0.5f, Match::Shrink)->GetRealScaleFactor(), 2.0f);
}

TEST_F(ScreenFittingTest, ABackgroundScalesWithTheCanvasRelativeToTheHolder) {
  UI::CustomCanvasScaler* scaler = MakeScaler(1080, 2340, 1.0f);
  SceneObject* background = platform::CreateUiObject("Background", scaler->GetScaledHolder());
  background->AddComponent<platform::Image>();
  background->AddComponent<UI::BackgroundScaler>();
  Step();
  // The holder is scaled by 1 / 1.21875, so the background grows by 1.21875 to cover what the
  // canvas covers.
  EXPECT_FLOAT_EQ(background->GetTransform().LocalScale().y, 1.21875f);
}

TEST(AspectRatioTest, HeightsRoundToTheNearestInteger) {
  // The height is the width times 16 / 9. For 1536 that is 2730.67, which rounds up to 2731.
  EXPECT_EQ(AspectRatio::GetHeightFromWithAndRatio(1080.0f, {9.0f, 16.0f}), 1920);
  EXPECT_EQ(AspectRatio::GetHeightFromWithAndRatio(1125.0f, {9.0f, 16.0f}), 2000);
  EXPECT_EQ(AspectRatio::GetHeightFromWithAndRatio(1536.0f, {9.0f, 16.0f}), 2731);
  EXPECT_EQ(AspectRatio::GetHeightFromWithAndRatio(5.0f, {2.0f, 1.0f}), 2);  // 2.5 goes to the even 2
}

// A screen's layer fills the scaled holder; its fitted child reaches past it to the screen's safe
// area (or the whole screen), whatever the screen's shape, and again after a resize.
TEST_F(ScreenFittingTest, AFittedScreenCoversTheSafeAreaOrTheWholeScreen) {
  struct Case {
    int width;
    int height;
    platform::Rect safeArea;  // empty: none
    bool wholeScreen;
    // In screen pixels. For the last case the safe area runs from -50 to 950 across and 0 to 900
    // up, which is cut to 0 to 950 and 0 to 700.
    platform::Rect expected;
  };
  const Case cases[] = {
      {540, 960, {}, false, {0.0f, 0.0f, 540.0f, 960.0f}},
      {720, 1600, {}, false, {0.0f, 0.0f, 720.0f, 1600.0f}},
      {1080, 700, {}, false, {0.0f, 0.0f, 1080.0f, 700.0f}},
      {1080, 2340, {0.0f, 60.0f, 1080.0f, 2190.0f}, false, {0.0f, 60.0f, 1080.0f, 2190.0f}},
      {1080, 2340, {0.0f, 60.0f, 1080.0f, 2190.0f}, true, {0.0f, 0.0f, 1080.0f, 2340.0f}},
      // A safe area reaching past the screen is cut to it.
      {1080, 700, {-50.0f, 0.0f, 1000.0f, 900.0f}, false, {0.0f, 0.0f, 950.0f, 700.0f}},
  };
  // One canvas serves all the cases, so every case after the first also tests a fit after a
  // resize.
  UI::CustomCanvasScaler* scaler = MakeScaler(540, 960, 1.0f);
  SceneObject* layer = platform::CreateUiObject("CanvasScreen", scaler->GetScaledHolder());
  // The layer has exactly the holder's rectangle, so whatever the screen covers beyond it is the
  // work of the fit.
  platform::RectTransform::Of(layer)->Stretch();
  SceneObject* screen = platform::CreateUiObject("Screen", layer);
  auto* fit = screen->AddComponent<UI::SafeAreaFit>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.wholeScreen ? " whole" : ""));
    platform::Screen::SetSize(c.width, c.height);
    platform::Screen::SetSafeArea(c.safeArea);
    fit->SetWholeScreen(c.wholeScreen);
    // With two frames the result holds whichever of the scaler and the fit runs first within a
    // frame.
    Step(2);
    const platform::Rect r = platform::RectTransform::Of(screen)->WorldRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.1f);
    EXPECT_NEAR(r.y, c.expected.y, 0.1f);
    EXPECT_NEAR(r.width, c.expected.width, 0.1f);
    EXPECT_NEAR(r.height, c.expected.height, 0.1f);
  }
  // A modal growing in scales its content: the fitted screen grows with it, about its centre.
  platform::Screen::SetSafeArea({});
  platform::Screen::SetSize(720, 1600);
  // The fit must not cancel this scale: 720 x 1600 at one half is 360 x 800, still centred at a
  // height of 800.
  layer->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  Step(2);
  const platform::Rect half = platform::RectTransform::Of(screen)->WorldRect();
  EXPECT_NEAR(half.width, 360.0f, 0.1f);
  EXPECT_NEAR(half.height, 800.0f, 0.1f);
  EXPECT_NEAR(half.Center().y, 800.0f, 0.1f);
}

// The fit keeps what it found on its way up; a change on that way that gives another reference
// must be seen, so the fitted screen lands where a fit made afresh puts it.
TEST_F(ScreenFittingTest, AFitFollowsChangesAboveItAsAFreshOneDoes) {
  // The objects a case may move or switch, gathered so that each change can be a plain function.
  struct Tree {
    UI::CustomCanvasScaler* scaler;
    SceneObject* holder;
    SceneObject* layer;  // smaller than the holder, so each reference gives another fit
    SceneObject* screen;
  };
  struct Case {
    const char* name;
    bool layerCanvas;  // a canvas between the fit and the holder: the whole way up counts
    bool canvasAboveOff;  // the scaler's canvas switched off from the start
    void (*change)(Tree&);
    bool treeChangedElsewhereFirst = false;  // the fit found its way up standing after that
  };
  const Case cases[] = {
      {"the layer moves out of the holder", false, false,
       [](Tree& t) { t.layer->SetParent(t.scaler->GetSceneObject()); }},
      {"the scaler keeps another holder", false, false,
       [](Tree& t) { t.scaler->scaledHolder = platform::CreateUiObject("Elsewhere", t.scaler->GetSceneObject()); }},
      {"a scaler on the holder keeps the layer", false, false,
       [](Tree& t) { t.holder->AddComponent<UI::CustomCanvasScaler>()->scaledHolder = t.layer; }},
      {"the canvas above the layer's is switched off", true, false,
       [](Tree& t) { t.scaler->GetSceneObject()->GetComponent<platform::Canvas>()->SetEnabled(false); }},
      {"the layer becomes a root canvas", false, true, [](Tree& t) { t.layer->AddComponent<platform::Canvas>(); }},
      {"the layer moves out of the holder after a change elsewhere", false, false,
       [](Tree& t) { t.layer->SetParent(t.scaler->GetSceneObject()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t{};
    // This screen is taller than 9:16, so the holder is scaled and measuring from it or from the
    // canvas gives different rectangles.
    t.scaler = MakeScaler(720, 1600, 1.0f);
    t.holder = t.scaler->GetScaledHolder();
    t.layer = platform::Anchored("Layer", t.holder, {0.5f, 0.5f}, {400.0f, 600.0f}, {60.0f, -80.0f});
    if (c.layerCanvas) t.layer->AddComponent<platform::Canvas>();
    // Done before the fit is added, so the fit never sees this canvas switched on.
    if (c.canvasAboveOff) t.scaler->GetSceneObject()->GetComponent<platform::Canvas>()->SetEnabled(false);
    t.screen = platform::CreateUiObject("Screen", t.layer);
    t.screen->AddComponent<UI::SafeAreaFit>();
    Step(2);
    if (c.treeChangedElsewhereFirst) {
      // An object beside the fit's way up: the tree changes but the reference does not. The fit
      // must still notice the real change that follows.
      platform::CreateUiObject("Elsewhere", t.holder);
      Step(2);
    }
    const platform::Rect before = platform::RectTransform::Of(t.screen)->WorldRect();
    c.change(t);
    Step(2);
    // Made after the change and under the same parent, so it looks for its reference along the
    // same way with nothing remembered.
    SceneObject* fresh = platform::CreateUiObject("Fresh", t.screen->Parent());
    fresh->AddComponent<UI::SafeAreaFit>();
    Step(2);
    const platform::Rect want = platform::RectTransform::Of(fresh)->WorldRect();
    const platform::Rect got = platform::RectTransform::Of(t.screen)->WorldRect();
    // The change must lead to another rectangle. Otherwise a fit that had missed it would pass the
    // comparison below.
    EXPECT_FALSE(std::abs(want.x - before.x) < 0.1f && std::abs(want.y - before.y) < 0.1f &&
                 std::abs(want.width - before.width) < 0.1f && std::abs(want.height - before.height) < 0.1f);
    EXPECT_NEAR(got.x, want.x, 0.1f);
    EXPECT_NEAR(got.y, want.y, 0.1f);
    EXPECT_NEAR(got.width, want.width, 0.1f);
    EXPECT_NEAR(got.height, want.height, 0.1f);
    // Everything the case built hangs below the scaler's object, so this clears it all.
    SceneObject::DestroyImmediate(t.scaler->GetSceneObject());
  }
}

// A fit that found nothing to change does nothing while what it read stands; each of these
// moves something it reads (the holder it measures from, or its own rectangle), and the screen
// must land again where a fit made afresh puts it.
TEST_F(ScreenFittingTest, ASteadyFitSeesEachChangeOfWhatItReads) {
  using Own = platform::RectTransform;
  // A change to either side of the fit: the scaler with its holder, or the fitted rectangle
  // itself.
  struct Case {
    const char* name;
    void (*change)(UI::CustomCanvasScaler* scaler, Own* own);
  };
  const Case cases[] = {
      {"the holder is resized", [](UI::CustomCanvasScaler* scaler, Own*) { scaler->defaultScreenSize = {900.0f, 1700.0f}; }},
      {"the holder is scaled", [](UI::CustomCanvasScaler* scaler, Own*) { scaler->defaultAspectRatio = {9.0f, 18.0f}; }},
      {"the holder moves",
       [](UI::CustomCanvasScaler* scaler, Own*) {
         scaler->GetScaledHolder()->GetTransform().SetLocalPosition({50.0f, 30.0f, 0.0f});
       }},
      {"its offsets are set by hand", [](UI::CustomCanvasScaler*, Own* own) { own->SetOffsetMin({25.0f, 35.0f}); }},
      {"it is moved by hand", [](UI::CustomCanvasScaler*, Own* own) { own->SetAnchoredPosition({30.0f, -20.0f}); }},
      {"its pivot is moved",
       [](UI::CustomCanvasScaler*, Own* own) {
         // The same anchored position about another pivot puts the rectangle elsewhere, so there
         // is something for the fit to undo.
         const Vector2 at = own->AnchoredPosition();
         own->SetPivot({0.0f, 1.0f});
         own->SetAnchoredPosition(at);
       }},
      {"its anchors are moved", [](UI::CustomCanvasScaler*, Own* own) { own->SetAnchorMax({0.5f, 0.5f}); }},
  };
  // Also used for a pair of offsets packed into a Rect, where the four numbers are the minimum and
  // maximum and not a position and size.
  const auto near = [](const platform::Rect& a, const platform::Rect& b) {
    return std::abs(a.x - b.x) < 0.1f && std::abs(a.y - b.y) < 0.1f && std::abs(a.width - b.width) < 0.1f &&
           std::abs(a.height - b.height) < 0.1f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI::CustomCanvasScaler* scaler = MakeScaler(720, 1600, 1.0f);
    SceneObject* layer = platform::Anchored("Layer", scaler->GetScaledHolder(), {0.5f, 0.5f}, {400.0f, 600.0f}, {60.0f, -80.0f});
    SceneObject* screen = platform::CreateUiObject("Screen", layer);
    screen->AddComponent<UI::SafeAreaFit>();
    Step(3);  // fitted, then found steady
    Own* own = Own::Of(screen);
    // Taken before the change. A change to the holder calls for new offsets, while an edit of the
    // rectangle by hand should bring these back.
    const Vector2 offsetMin = own->OffsetMin();
    const Vector2 offsetMax = own->OffsetMax();
    c.change(scaler, own);
    // Read before any frame runs, so this is the rectangle as the change left it, with no reaction
    // from the fit yet.
    const platform::Rect changed = own->WorldRect();
    Step(2);
    // A sibling in the same layer, so it has the same parent and the same holder to measure from.
    SceneObject* fresh = platform::CreateUiObject("Fresh", layer);
    fresh->AddComponent<UI::SafeAreaFit>();
    Step(2);
    const platform::Rect want = Own::Of(fresh)->WorldRect();
    const platform::Rect got = own->WorldRect();
    // Left as it was (the offsets as they were, or the screen as the change left it), it would be
    // somewhere else.
    const bool offsetsStay = near({offsetMin.x, offsetMin.y, offsetMax.x, offsetMax.y},
                                  {own->OffsetMin().x, own->OffsetMin().y, own->OffsetMax().x, own->OffsetMax().y});
    // Fails only if the offsets ended as they began and the changed rectangle was already the
    // wanted one, that is, if the case gave the fit nothing to do.
    EXPECT_FALSE(offsetsStay && near(changed, want));
    EXPECT_NEAR(got.x, want.x, 0.1f);
    EXPECT_NEAR(got.y, want.y, 0.1f);
    EXPECT_NEAR(got.width, want.width, 0.1f);
    EXPECT_NEAR(got.height, want.height, 0.1f);
    SceneObject::DestroyImmediate(scaler->GetSceneObject());
  }
}

TEST_F(ScreenFittingTest, TheDisplaySettingsFollowTheConfigurationAndTheBatterySaver) {
  auto* config = SceneObject::Create("UIConfig")->AddComponent<UIConfig>();
  // The fields are filled in before the first frame, which is when the configuration is applied.
  config->multiTouchEnabled = false;
  config->antiAliasing = 4;
  config->sleepTimeout = UIConfig::SleepTimeoutEnum::FixedValue;
  config->sleepTimeoutInSeconds = 90;
  Step();
  EXPECT_FALSE(platform::Application::MultiTouchEnabled());
  EXPECT_EQ(platform::Application::SleepTimeout(), 90);
  EXPECT_EQ(platform::Application::AntiAliasing(), 4);
  // Not set by this test: 60 is the rate with the battery saver off.
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
  // No frame runs before the checks, so the change reaches the configuration through the event it
  // publishes and is applied at once. The rate halves to 30 and the sync count goes from 1 to 2.
  RAVazuruzud::UserProfileSettings::ChangeBatterySaverSetting(true);
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
  EXPECT_EQ(platform::Application::VSyncCount(), 2);
  RAVazuruzud::UserProfileSettings::ChangeBatterySaverSetting(false);
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
  EXPECT_EQ(platform::Application::VSyncCount(), 1);
}

TEST_F(ScreenFittingTest, AnUnknownSleepTimeOutStopsTheConfiguration) {
  auto* config = SceneObject::Create("UIConfig")->AddComponent<UIConfig>();
  config->antiAliasing = 8;
  // A value the configuration does not know, to make it give up while it is being applied.
  config->sleepTimeout = static_cast<UIConfig::SleepTimeoutEnum>(7);
  Step();
  EXPECT_TRUE(logs.Contains("Unknown sleep timout setting!"));
  // The 8 asked for above was not applied, and below nobody listens for the battery saver: the
  // set-up stops at the bad value and leaves out both steps.
  EXPECT_EQ(platform::Application::AntiAliasing(), 0);
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<UserProfileSettingsChannel::BatterySaver>(), 0);
}

}  // namespace
}  // namespace Quenfold
