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
    EXPECT_EQ(object->Find(name)->ActiveSelf(), std::string(name) == "BackgroundGameResultDraw") << name;
  }
  ribbon->Init("You won!", RibbonViewModel::Backgrounds::GameResultWin);
  EXPECT_EQ(object->Find("BackgroundGameResultWin/TitleText")->GetComponent<platform::Text>()->GetText(), "You won!");
  EXPECT_TRUE(object->Find("BackgroundGameResultDraw")->ActiveSelf()) << "the others are left as they are";

  platform::SceneObject::DestroyImmediate(object->Find("BackgroundCrossPromo/TitleText"));
  platform::SceneObject::DestroyImmediate(object->Find("BackgroundTournamentRed"));
  struct Case {
    RibbonViewModel::Backgrounds kind;
    const char* text;
    const char* error;
  };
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

}  // namespace
}  // namespace Quenfold::Testing
