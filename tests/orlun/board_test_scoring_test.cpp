#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/board_fixture.h"
#include "board/model/solitaire_board_managers.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/board/player_score_orlun.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/display/canvas_presenter.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/board_view/board_view_fixture.h"
#include "round/score/scoring_animations_vm.h"

namespace Quenfold::BoardViewTest {
namespace {

// The board test scene scores like an Orlun round: the label counts up when the card lands and a
// floating number rises over the foundation.
class BoardTestScoringTest : public BoardSceneTest {
 protected:
  BoardTestScoringTest() {
    // The scene keeps its own score unless the game announced a storage.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
    modules.Add(&scoreModule);
  }
  BoardTest::TestModuleManager modules;
  OrlunScoreQFModule scoreModule;
};

TEST_F(BoardTestScoringTest, AFoundationCardScoresWhenItLandsAndItsPointsFloatUp) {
  Open(7);
  platform::SceneObject* label = game->GetSceneObject()->Find("TextPlayerScore");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<platform::Text>();
  EXPECT_EQ(text->GetText(), "0");
  // Deal 7's Ace of Spades tops the second tableau pile.
  const CardPtr ace = Tableau(1).cards.back();
  ASSERT_EQ(ace->ToString(), "SpadeAce");
  ASSERT_TRUE(Board().ProcessMovePayload(*BoardV2::MovePayload::CardTap(ace)));
  // The card flies once the round has started; the score counts when it lands (at most 1.5 s).
  for (int i = 0; i < 90 && text->GetText() == "0"; ++i) Step();
  EXPECT_EQ(text->GetText(), "10");
  platform::SceneObject* number = View().animationContainer.Get()->Find(BoardV2::Score::ScoringAnimationsVM::kSpawnedName);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<platform::Text>()->GetText(), "+10");
  if (const char* keep = std::getenv("QF_KEEP_SCREENSHOTS")) {
    Step(20);
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(std::filesystem::path(keep) / "scored.png", &error)) << error;
  }
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
