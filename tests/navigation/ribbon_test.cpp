/*
 * Checks how a ribbon shows a title on one of several backgrounds and resizes to fit it. Build
 * creates the whole ribbon under a parent, Init picks a background and writes its title, and
 * FitWidthToTitle works from that title, so it comes after Init. The first test also removes parts
 * of the built tree to reach the error paths; the second compares the width and the places of band
 * and tails for titles of growing length.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/exceptions.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace Quenfold::Testing {
namespace {

using platform::SceneObject;

class RibbonTest : public UiTest {};

TEST_F(RibbonTest, InitShowsOneBackgroundWithItsTitle) {
  SceneObject* parent = platform::CreateUiObject("Parent");
  RibbonViewModel* ribbon = RibbonViewModel::Build(parent, 900.0f);
  SceneObject* object = ribbon->GetSceneObject();
  ribbon->Init("", RibbonViewModel::Backgrounds::GameResultDraw);
  for (const char* name : {"BackgroundTournamentRed", "BackgroundGameResultWin", "BackgroundGameResultLose",
                           "BackgroundGameResultDraw", "BackgroundCrossPromo"}) {
    // Init leaves other backgrounds alone, as checked further down, so a freshly built ribbon must
    // start with all of them hidden for this to hold.
    EXPECT_EQ(object->Find(name)->ActiveSelf(), std::string(name) == "BackgroundGameResultDraw") << name;
  }
  ribbon->Init("You won!", RibbonViewModel::Backgrounds::GameResultWin);
  EXPECT_EQ(object->Find("BackgroundGameResultWin/TitleText")->GetComponent<platform::Text>()->GetText(), "You won!");
  EXPECT_TRUE(object->Find("BackgroundGameResultDraw")->ActiveSelf()) << "the others are left as they are";

  // DestroyImmediate removes the objects at once, so the next Init already finds them gone without
  // a frame in between.
  platform::SceneObject::DestroyImmediate(object->Find("BackgroundCrossPromo/TitleText"));
  platform::SceneObject::DestroyImmediate(object->Find("BackgroundTournamentRed"));
  struct Case {
    RibbonViewModel::Backgrounds kind;
    const char* text;
    const char* error;
  };
  // The red background is gone altogether, so even an empty title fails. The promo background
  // exists and fails because there is a text to place.
  for (const Case& c : {Case{RibbonViewModel::Backgrounds::TournamentRed, "", "Ribbon view malformed, cannot find BackgroundTournamentRed"},
                        Case{RibbonViewModel::Backgrounds::CrossPromo, "More games", "Ribbon view malformed, cannot find text in CrossPromo"}}) {
    try {
      ribbon->Init(c.text, c.kind);
      ADD_FAILURE() << c.error;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  ribbon->Init("", RibbonViewModel::Backgrounds::CrossPromo);  // an empty text needs no title
  EXPECT_TRUE(object->Find("BackgroundCrossPromo")->ActiveSelf());
}

// The band fits its title: a short one narrows a wide template (down to the least width), a long
// one widens it; the tails stay at the band's ends.
TEST_F(RibbonTest, FittingTheWidthFollowsTheTitle) {
  using Kind = RibbonViewModel::Backgrounds;
  const auto widthOf = [](SceneObject* o) { return platform::RectTransform::Of(o)->SizeDelta().x; };
  float previous = 0.0f;
  // The titles grow in length, so each width can be compared with the one before.
  for (const char* title : {"", "New game!", "A title far longer than the ribbon it came with"}) {
    SCOPED_TRACE(title);
    // A new ribbon per title keeps one fit from influencing the next.
    RibbonViewModel* ribbon = RibbonViewModel::Build(platform::CreateUiObject("Parent"), 1000.0f);
    SceneObject* object = ribbon->GetSceneObject();
    ribbon->Init(title, Kind::CrossPromo);
    ribbon->FitWidthToTitle(Kind::CrossPromo);
    const float width = widthOf(object);
    if (*title == '\0') {
      EXPECT_EQ(width, RibbonViewModel::kMinWidth);
    } else {
      EXPECT_GT(width, previous);
    }
    previous = width;
    // Each background follows, shown or not.
    for (const char* background : {"BackgroundCrossPromo", "BackgroundTournamentRed"}) {
      SceneObject* kind = object->Find(background);
      // The band's face is narrower than the ribbon by one tail reach at each end.
      EXPECT_EQ(widthOf(kind->Find("Band/Face")), width - 2 * RibbonViewModel::kTailReach) << background;
      // At a width of 1000 the right tail would sit at 500 - 40 = 460.
      EXPECT_EQ(platform::RectTransform::Of(kind->Find("TailRight"))->AnchoredPosition().x, width / 2.0f - 40.0f) << background;
    }
  }
  EXPECT_GT(previous, 1000.0f) << "a long title widens the template";
}

}  // namespace
}  // namespace Quenfold::Testing
