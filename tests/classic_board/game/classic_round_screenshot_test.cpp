/*
 * Plays a practice round on the classic screen up to one visual state, checks that state on the
 * scene objects and saves the canvases as a PNG. Both tests take the same path: Practice, Open,
 * StartGame, StepUntilSetUp and sixty more frames, so the board has settled before an event goes
 * out on the user's board bus. That event is published directly instead of coming from a played
 * move, so each picture hangs on one known trigger. The PNG is not compared with a stored picture;
 * at that point only a failed save fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages/board_message_conditions.h"
#include "classic_board/board_messages/board_message_spawner.h"
#include "classic_board/board_messages/board_messages_qf_module.h"
#include "classic_board/card.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/game/classic_round_fixture.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/board_messages/board_messages_manager.h"
#include "round/players/player_managers.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/png.h"
#include "platform/render/screen.h"
#include "platform/system/application.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "qf_build_paths.h"

namespace Quenfold::ClassicRoundTest {
namespace {

using RAVazuruzud::Card;

class ClassicRoundPicture : public ClassicRound {
 protected:
  ClassicRoundPicture() {
    platform::Screen::SetSize(1080, 1920);
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference resolution equals the screen size set above, so the scale works out as
    // 1080/1080 = 1920/1920 = 1 and the layout is drawn at its design size. Change both together.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
  }
  // Screen, language and sprites are process-wide, so they are reset for the next test. The base
  // fixture is destroyed after this body has run.
  ~ClassicRoundPicture() override {
    Language::ResetForTests();
    platform::Screen::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
  }
};

// The practice round dealt on the classic screen, and the bubble of an ace sent home while the
// user leads, its condition certain.
TEST_F(ClassicRoundPicture, AnAceHomeInTheLeadShowsItsBubbleOverTheBoard) {
  BoardMessagesQFModule messages;
  messages.AtStartApp();
  auto& set = static_cast<DefaultBoardMessagesConditions&>(*messages.GetConditions());
  set.conditions[0].chance = 100.0f;
  modules.Add(&messages);
  Practice(11);
  Open();
  game->StartGame();
  StepUntilSetUp();
  ASSERT_EQ(starts, 1);
  StepCounted(60);

  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  Card* ace = board->GetCardBySuitAndValue(RAVazuruzud::CardSuit::HEART, RAVazuruzud::CardValue::ACE);
  // Only the announcement of a move: the test itself takes no card off tableau pile 0 and puts
  // none on the heart foundation.
  BoardChannel::AfterCardsReachedDestination arrival({ace}, board->pilesTableau[0],
                                                    board->pileFoundations.at(RAVazuruzud::CardSuit::HEART), board,
                                                    BoardChannel::MoveCardSource::PLAYER_INPUT);
  board->myBus->Publish(arrival);
  StepCounted(30);
  ASSERT_NE(user->managers->boardMessagesManager, nullptr);
  ASSERT_TRUE(user->managers->boardMessagesManager->isValid());
  auto* spawner = screen->GetComponentInChildren<BoardMessageSpawner>();
  ASSERT_NE(spawner, nullptr);
  BoardMessageViewModel* bubble = spawner->currentActiveMessage.Get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->used);
  ASSERT_NE(bubble->messageText.Get(), nullptr);
  EXPECT_FALSE(bubble->messageText.Get()->GetText().empty());
  // rfind with position 0 can match only at the start: a raw key gives 0 and fails, while other
  // text gives npos and passes. Empty text would give npos too, hence the check before it.
  EXPECT_NE(bubble->messageText.Get()->GetText().rfind("BOARD_MESSAGE", 0), 0u) << "the text is its sheet's, not its key";
  ASSERT_NE(bubble->messageImage.Get(), nullptr);
  EXPECT_EQ(bubble->messageImage.Get()->Name(), "BOARD_MESSAGE_IMAGE_1");

  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "classic_board_message.png", &error)) << error;

  // Scaled in, on screen for two seconds, scaled out and back in the pool.
  StepCounted(150);
  // The pointer taken earlier can still be read because the bubble went back to its pool and was
  // not destroyed.
  EXPECT_FALSE(bubble->used);
  // modules was given the address of the local messages, so it is emptied before that object goes
  // out of scope.
  modules.Clear();
}


// A hint on the deck lights the face-down top card of the draw pile: its back stays in view
// under a rim, never covered by the highlight.
TEST_F(ClassicRoundPicture, AHighlightedFaceDownCardKeepsItsBack) {
  Practice(11);
  Open();
  game->StartGame();
  StepUntilSetUp();
  StepCounted(60);
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  Card* top = board->pileDraw->GetLastCard();
  ASSERT_NE(top, nullptr);
  // A precondition of the test: with a face-up card the picture would say nothing about the back.
  ASSERT_TRUE(top->IsFaceDown());
  CardViewModel* view = game->userSolitaireBoardViewModel->ViewOf(top);
  ASSERT_NE(view, nullptr);
  BoardChannel::RequestCardHighlight highlight;
  highlight.cardToHighlight = view;
  board->myBus->Publish(highlight);
  StepCounted(2);
  // The request names the view, yet the flag is read from the card model, so this shows that the
  // highlight got from one to the other.
  ASSERT_TRUE(top->IsHighlighted());
  platform::SceneObject* rim = view->GetSceneObject()->Find("Highlight");
  ASSERT_NE(rim, nullptr);
  // ActiveInHierarchy also needs the rim's parents to be active, so a rim under a hidden parent
  // fails here.
  EXPECT_TRUE(rim->ActiveInHierarchy());
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "classic_highlight_face_down.png", &error)) << error;
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
