/*
 * Exercises the widgets around a Klondike board: the new-game button, the player's name, the score
 * label and the board view that creates or attaches some of them on request. Offers, auto-win and
 * scores travel on the model's bus, name changes on the player's bus, and events such as resume,
 * stop and being behind on the global bus. Results are read from scene objects, label texts and
 * the player's game data. The fixture registers the view templates first, because the tests spawn
 * the new-game button from one of them.
 */
#include "classic_board/views/board_widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/object_pool.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class BoardWidgetsTest : public CoreTest {
 protected:
  BoardWidgetsTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    player.isLocalPlayer = true;
    model = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        3, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    player.gameData = std::make_unique<PlayerGameData>(&player);
    player.gameData->board = model.get();
    // UserGotStuck is counted on this separate bus, not on the model's own myBus.
    model->endGameManagerBus = EventBus::BusFactory();
    model->endGameManagerBus->AddListener<BoardChannel::UserGotStuck>(this, [this](auto&) { ++stuck; });
  }

  NewGameButton* MakeNewGameButton() {
    platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(SolitaireBoardViewModel::kNewGameButtonTemplate);
    auto* button = object->GetComponent<NewGameButton>();
    button->AttachToBoard(model.get());
    return button;
  }
  // Calls the widget's handler directly, so a disabled platform button does not filter the click
  // and the widget has to refuse it itself.
  static void Click(NewGameButton& button) {
    platform::PointerEventData e;
    button.OnPointerClick(e);
  }

  // Declared before model, which is built with its address, so the player is destroyed after it.
  Player player{"Ada"};
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> model;
  int stuck = 0;
};

TEST_F(BoardWidgetsTest, TheNewGameButtonShowsOnOfferAndReportsTheUserStuckOnce) {
  NewGameButton* button = MakeNewGameButton();
  EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());
  model->myBus->Publish(BoardChannel::EnableNewGameButton(true));
  EXPECT_TRUE(button->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(button->button()->Interactable());
  Click(*button);
  // A repeated click must change nothing: the stuck count below stays at 1.
  Click(*button);
  EXPECT_TRUE(player.gameData->IsStuck());
  EXPECT_EQ(stuck, 1);
  EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(button->board, nullptr);
}

TEST_F(BoardWidgetsTest, AutoWinOrTheRoundsEndDisableTheNewGameButton) {
  struct Case {
    const char* name;
    bool autoWin;
  };
  for (const Case& c : {Case{"auto-win", true}, Case{"before stop", false}}) {
    SCOPED_TRACE(c.name);
    player.gameData->SetStuck(false);
    NewGameButton* button = MakeNewGameButton();
    // Switched on first, so that being off later is due to the event and not to the starting
    // state.
    button->SetButtonStatus(true);
    if (c.autoWin) {
      model->myBus->Publish(BoardChannel::AutoWin());
    } else {
      EventBus::Instance().Publish(GameChannel::BeforeStopGame());
    }
    EXPECT_FALSE(button->button()->Interactable());
    Click(*button);
    EXPECT_FALSE(player.gameData->IsStuck());
    EXPECT_EQ(stuck, 0);
    // Released so that this pass's button is out of play before the next one is made.
    button->ReleaseObject();
  }
}

TEST_F(BoardWidgetsTest, TheBoardViewMakesTheNewGameButtonOnlyWhenItHandlesIt) {
  platform::SceneObject* object = platform::CreateUiObject("Board");
  auto* view = object->AddComponent<SolitaireBoardViewModel>();
  view->Init();
  view->AttachModel(model.get());
  model->myBus->Publish(BoardChannel::EnableNewGameButton(true));
  EXPECT_EQ(platform::Engine::Current().FindObject("NewGameButton"), nullptr);
  // Set after AttachModel(), so the view has to read the flag when an offer arrives rather than
  // when it is attached.
  model->shouldHandleNewGameButton = true;
  model->myBus->Publish(BoardChannel::EnableNewGameButton(true));
  platform::SceneObject* made = platform::Engine::Current().FindObject("NewGameButton");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<NewGameButton>()->board, model.get());
}

TEST_F(BoardWidgetsTest, TheNameViewFollowsTheNameUntilReleased) {
  platform::SceneObject* object = platform::CreateUiObject("Name");
  auto* name = object->AddComponent<PlayerNameView>();
  name->playerName = object->AddComponent<platform::Text>();
  name->AttachModel(&player);
  EXPECT_EQ(name->playerName.Get()->GetText(), "Ada");
  player.SetFirstName("Grace");
  EXPECT_EQ(name->playerName.Get()->GetText(), "Grace");
  // The same event type carries other string properties too, so the view has to check the
  // property's name; otherwise the label would show x.png.
  PrivateChannel::PropertyUpdate<std::string> other;
  other.name = "photo";
  other.newValue = "x.png";
  player.myBus->Publish(other);
  EXPECT_EQ(name->playerName.Get()->GetText(), "Grace");
  name->ReleaseObject();
  // Release both empties the label and ends the subscription, so the later name Linus never
  // appears.
  EXPECT_EQ(name->playerName.Get()->GetText(), "");
  player.SetFirstName("Linus");
  EXPECT_EQ(name->playerName.Get()->GetText(), "");
}

TEST_F(BoardWidgetsTest, TheScoreLabelGroupsThousandsAndComesHomeOnResume) {
  platform::SceneObject* home = platform::CreateUiObject("Home");
  platform::SceneObject* object = platform::CreateUiObject("Score", home);
  auto* score = object->AddComponent<RAVazuruzud::ScoreView>();
  score->scoreText = object->AddComponent<platform::Text>();
  // Announced the way the round driver does, by the object's name.
  platform::SceneObject* board = platform::CreateUiObject("Board");
  auto* view = board->AddComponent<SolitaireBoardViewModel>();
  view->Init();
  view->AttachModel(model.get());
  SolitaireChannel::AttachedScoreViewToPlayer attached;
  attached.board = model.get();
  // The label is found by its scene object's name, so this must match the name given to the object
  // above.
  attached.textViewName = "Score";
  model->myBus->Publish(attached);
  EXPECT_EQ(score->board, model.get());
  // A missing label is logged and the round goes on.
  SolitaireChannel::AttachedScoreViewToPlayer missing = attached;
  missing.textViewName = "NoSuchLabel";
  model->myBus->Publish(missing);
  EXPECT_TRUE(logs.Contains("Could not attach score view! Missing component on NoSuchLabel"));
  model->myBus->Publish(BoardChannel::ScoreUpdateEvent(12345, 0, &player, {}, false));
  EXPECT_EQ(score->scoreText.Get()->GetText(), "12,345");
  // Moves the label away from Home; the resume event alone has to bring it back under its first
  // parent.
  object->SetParent(platform::CreateUiObject("Elsewhere"), false);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(object->Parent(), home);
  EventBus::Instance().Publish(GameChannel::StopGame());
  model->myBus->Publish(BoardChannel::ScoreUpdateEvent(99, 0, &player, {}, false));
  // The stop ends the updates but keeps the final score on show, so 99 is ignored; only the
  // release below puts the text back to 0.
  EXPECT_EQ(score->scoreText.Get()->GetText(), "12,345");
  score->ReleaseObject();
  EXPECT_EQ(score->scoreText.Get()->GetText(), "0");
}

TEST_F(BoardWidgetsTest, BeingBehindTheLabelTurnsRedOnlyWhenAnOpponentScores) {
  platform::SceneObject* object = platform::CreateUiObject("Score");
  auto* score = object->AddComponent<RAVazuruzud::ScoreView>();
  score->scoreText = object->AddComponent<platform::Text>();
  auto* red = platform::CreateUiObject("Red", object)->AddComponent<platform::TweenAnimation>();
  // The animation is never handed to the score view; it is a child with this id, in place before
  // the view is attached.
  red->id = "RedScore";
  red->kind = platform::TweenAnimation::Kind::Scale;
  red->endFloat = 1.3f;
  // With autoplay off, a playing tween can only have been started by the view; with autokill off,
  // it stays available for the later checks.
  red->autoPlay = false;
  red->autoKill = false;
  Step();
  score->AttachToBoardBus(model.get());
  // The handle is tested first because there may be no tween yet.
  auto playing = [red] { return red->GetTween() && red->GetTween().IsPlaying(); };
  EventBus::Instance().Publish(BoardChannel::AnimateBeingBehind(true));
  EXPECT_TRUE(playing());
  // Stops the run started by the being-behind event, so that any later playing must come from a
  // score update.
  red->GetTween().Rewind();
  model->myBus->Publish(BoardChannel::ScoreUpdateEvent(5, 0, &player, {}, false));
  EXPECT_EQ(score->scoreText.Get()->GetText(), "5");
  EXPECT_FALSE(playing());
  Player rival("Rival");
  // The player is still behind from the event above. Their own 5 points changed the text without
  // starting the animation, while the rival's 9 start it.
  model->myBus->Publish(BoardChannel::ScoreUpdateEvent(9, 5, &rival, {}, false));
  EXPECT_TRUE(playing());
}

}  // namespace
}  // namespace Quenfold
