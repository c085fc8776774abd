/*
 * Plays practice rounds of the classic screen and checks that the widgets found under it by object
 * name follow the right player, board and layout. Each test picks a deal with Practice, builds the
 * screen with Open and steps frames until the set-up is done, since the names, piles and managers
 * it reads are not ready before that. Player input is imitated by publishing on the board's own
 * bus or pressing a button, and the results are read back from labels, models, positions or the
 * log. Modules, the screen size and bus listeners outlast a single check, so the tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card_hints/card_hint_qf_module.h"
#include "classic_board/card_hints/solitaire_board_card_hint.h"
#include "classic_board/game/classic_round_fixture.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/views/board_widgets.h"
#include "core/base/game_object_helper.h"
#include "core/util/formatting_utils.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/insertable.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/game/game_modal.h"
#include "round/players/player_managers.h"
#include "round/players/player_name_view.h"
#include "ui/i_avatar_view.h"
#include "classic_board/views/scoring_effects.h"
#include "platform/scene/templates.h"

namespace Quenfold::ClassicRoundTest {
namespace {

class ClassicRoundWidgets : public ClassicRound {
 protected:
  // A failed lookup comes back as a marker string instead of a null dereference, so the failing
  // comparison prints which object or component was not found.
  std::string TextOf(const char* name) {
    platform::SceneObject* object = GameObjectHelper::FindChildRecursive(screen, name);
    if (object == nullptr) return "<missing " + std::string(name) + ">";
    auto* text = object->GetComponent<platform::Text>();
    return text != nullptr ? text->GetText() : "<no text>";
  }
  // The true argument takes the search into inactive children too. The avatar is still hidden when
  // the first test looks it up, so a search of active objects would return null there.
  IAvatarView* AvatarIn(const char* slot) {
    platform::SceneObject* object = GameObjectHelper::FindChildRecursive(screen, slot);
    return object != nullptr ? object->GetComponentInChildren<IAvatarView>(true) : nullptr;
  }
};

TEST_F(ClassicRoundWidgets, NamesScoresAndAvatarsFollowTheirPlayers) {
  // The name is set before the screen is opened, so the label can be filled from it during set-up.
  user->SetFirstName("Ada");
  Practice(3);
  Open();
  StepUntilSetUp();
  ASSERT_TRUE(game->playersInitialized);
  EXPECT_EQ(TextOf("TextPlayerName"), "Ada");
  EXPECT_EQ(TextOf("TextOpponentName"), "Rival");
  for (const char* name : {"TextPlayerName", "TextOpponentName"}) {
    SCOPED_TRACE(name);
    auto* view = GameObjectHelper::FindChildRecursive(screen, name)->GetComponent<PlayerNameView>();
    ASSERT_NE(view, nullptr);
    // Compares the player objects themselves, so a label that shows the right text but is bound to
    // the wrong player still fails.
    EXPECT_EQ(view->GetModel(), std::string(name) == "TextPlayerName" ? user : opponent.get());
  }
  auto* score = GameObjectHelper::FindChildRecursive(screen, "TextPlayerScore")->GetComponent<RAVazuruzud::ScoreView>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->board, BoardOf(user));

  // Each avatar shows its own player, hidden until the screen shows; shown after.
  ASSERT_TRUE(platform::TemplateRegistry::Has(IAvatarView::kTemplate));
  {
    IAvatarView* mine = AvatarIn("slot_user_avatar");
    IAvatarView* theirs = AvatarIn("slot_opponent_avatar");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->GetModel(), user);
    EXPECT_EQ(theirs->GetModel(), opponent.get());
    // IAvatarView is an interface, so dynamic_cast goes to the component behind it, which is what
    // knows the scene object.
    auto* mineObject = dynamic_cast<platform::Component*>(mine)->GetSceneObject();
    EXPECT_FALSE(mineObject->ActiveSelf());
    Events::ModalChannel::AtModalShow shown;
    // The modal's handler is called directly, which lets the hidden state be checked first and the
    // shown state right after, with no frames in between.
    game->GetSceneObject()->GetComponent<GameModal>()->AtModalShow(shown);
    EXPECT_TRUE(mineObject->ActiveSelf());
  }
  // One start has been counted although this test, unlike the others here, never calls StartGame
  // itself.
  ASSERT_EQ(starts, 1);

  // The user's score label follows the board: it counts once a card goes home.
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  SolitaireBoardKlondikeVM* view = game->userSolitaireBoardViewModel;
  HintPowerUp::HintStrategy* hints = user->managers->hintStrategy;
  // Counts the cards over all foundations. Zero means nothing has gone home yet, which is what
  // keeps the loop below running.
  auto homes = [board] {
    std::size_t cards = 0;
    for (const auto& [suit, pile] : board->pileFoundations) cards += pile->cards.size();
    return cards;
  };
  // At most 60 * 60 * 5 = 18000 steps are run, so a deal that never sends a card home ends in a
  // failed assertion below instead of a hang.
  for (int i = 0; i < 60 * 60 * 5 && homes() == 0; ++i) {
    StepCounted();
    // A hint is played at most once in 20 steps, and not while cards are moving or touch input is
    // locked. The step above runs first, so time goes on even when the rest of the pass is
    // skipped.
    if (i % 20 != 0 || board->IsBoardBusyWithAnimation() || game->TouchInputLocked()) continue;
    std::unique_ptr<HintPowerUp::Hint> hint = hints->getAvailableHint();
    // Without a hint, or with nothing left but magic, the loop gives up, and the assertion on
    // homes() decides the result.
    if (!hint || hint->type == HintPowerUp::HintType::Magic) break;
    if (hint->type == HintPowerUp::HintType::ResetDeck) {
      // A deck reset has no card to touch, so it is published as its own event. Card moves and
      // draws both go through a touch on the view of the hinted card, as a player's tap would.
      board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT));
    } else {
      BoardChannel::TouchCard touch;
      touch.touchedCard = view->ViewOf(hint->cardToMove);
      board->myBus->Publish(touch);
    }
  }
  // The loop stops as soon as the model counts a card home. The further steps give a label that
  // trails the model time to catch up before its text is compared.
  StepCounted(120);
  ASSERT_GT(homes(), 0u);
  ASSERT_GT(user->gameData->GetPlayerScore(), 0);
  // The expected text goes through the same localized formatter, so digit grouping does not tie
  // the test to one locale.
  EXPECT_EQ(TextOf("TextPlayerScore"), FormattingUtils::GetFormattedNumberLocalized(std::int64_t{user->gameData->GetPlayerScore()}));
  EXPECT_NE(TextOf("TextPlayerScore"), "0");
}

// The board's widgets find what they ask of the screen (the new-game button its slot, the magic
// button its stars), and the screen's closing hands every card view back before the piles holding
// them, so none of them logs its error.
TEST_F(ClassicRoundWidgets, TheNewGameSlotTheMagicStarsAndTheClosingFindWhatTheyNeed) {
  Practice(11);
  Open();
  game->StartGame();
  StepUntilSetUp();
  StepCounted(40);  // the card views
  // The slot the board puts its new-game button in once the deck is used up.
  platform::SceneObject* newGame = GameObjectHelper::FindChildRecursive(screen, "slot_new_game");
  ASSERT_NE(newGame, nullptr);
  ASSERT_NE(newGame->GetComponent<Slot>(), nullptr);
  EXPECT_EQ(*newGame->GetComponent<Slot>()->labels, std::vector<std::string>{"slot_new_game"});
  // Nothing is checked here. The event makes the magic button look for its stars, and a failure
  // would show up in the log lines examined at the end.
  EventBus::Instance().Publish(BoardChannel::AnimateMagicButton());

  SolitaireBoardKlondikeVM* view = game->userSolitaireBoardViewModel;
  // All 52 card views must exist before the closing. Otherwise the empty maps below would prove
  // nothing about views being handed back.
  ASSERT_EQ(view->cardModelToViewModel.size(), 52u);
  Events::ModalChannel::AtModalDetach detached;
  game->GetSceneObject()->GetComponent<GameModal>()->AtModalDetach(detached);
  EXPECT_TRUE(view->cardModelToViewModel.empty());
  EXPECT_TRUE(view->pileModelToViewModel.empty());
  // The log is searched last, so that it covers the set-up, the magic animation and the closing
  // together.
  for (const char* fault : {"Cannot release PileVM", "animatedStars is null", "Missing slot GO"})
    EXPECT_FALSE(logs.Contains(fault)) << fault;
}

TEST_F(ClassicRoundWidgets, TheUsersBoardGetsItsCardHintsAndHighlightCleanUp) {
  CardHintQFModule cardHints;
  // Registered before the screen opens, so that the set-up finds the module and builds the card
  // hints with it.
  modules.Add(&cardHints);
  Practice(3);
  Open();
  game->StartGame();
  StepUntilSetUp();
  ASSERT_TRUE(game->playersInitialized);
  platform::SceneObject* slot = GameObjectHelper::FindChildRecursive(screen, "card_hint_manager");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(game->setUpFrames, 22);  // the card hints' step waits a frame
  auto* manager = slot->GetComponentInChildren<SolitaireBoardCardHint>(true);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->boardViewModel, game->userSolitaireBoardViewModel);
  EXPECT_EQ(manager->module, &cardHints);
  ASSERT_NE(user->managers->cardHighlightManager, nullptr);
  EXPECT_EQ(user->managers->cardHighlightManager->solitaireBoardBus, BoardOf(user)->myBus);
  // The opponent's managers get no highlight manager, since card hints belong to the user's board
  // alone.
  EXPECT_EQ(opponent->managers->cardHighlightManager, nullptr);
  // The module lives on this test's stack, so the registry has to let go of its pointer before the
  // function returns.
  modules.Clear();
}

// The undo button the player sees is the one that follows the undo state and asks for undos.
TEST_F(ClassicRoundWidgets, TheVisibleUndoButtonFollowsItsStateAndAsksForUndos) {
  Practice(3);
  Open();
  game->StartGame();
  StepUntilSetUp();
  ASSERT_EQ(starts, 1);
  platform::SceneObject* undo = GameObjectHelper::FindChildRecursive(screen, "UndoButton");
  ASSERT_NE(undo, nullptr);
  platform::Button* shown = nullptr;
  // More than one button may sit under the object, inactive ones included. The one with an image
  // is the one the player sees, so the test works with that one.
  for (platform::Button* button : undo->GetComponentsInChildren<platform::Button>(true)) {
    if (button->GetImage() != nullptr) shown = button;
  }
  ASSERT_NE(shown, nullptr) << "a button that draws";
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  int asked = 0;
  ListenerOwner owner;
  // The press is observed through the bus, which shows that the visible button publishes the undo
  // request itself.
  board->myBus->AddListener<BoardChannel::UndoActionEvent>(&owner, [&asked](auto&) { ++asked; });
  board->myBus->Publish(BoardChannel::UndoButtonChangeState(false));
  EXPECT_FALSE(shown->Interactable());
  // The state tint must be partly transparent while disabled, so a button that merely ignores
  // presses but looks usual would fail.
  EXPECT_LT(shown->GetImage()->StateTint().a, 1.0f) << "nothing to undo looks it";
  board->myBus->Publish(BoardChannel::UndoButtonChangeState(true));
  EXPECT_TRUE(shown->Interactable());
  shown->Press();
  EXPECT_EQ(asked, 1);
  // The listener refers to the local counter, so it must leave the bus before the test returns.
  board->myBus->RemoveAllListeners(&owner);
}

// The board's columns keep the phone's gaps on a 9:16 screen and open up on a wide one, every row
// alike: the foundations, the new-game place and the deck stand over the tableau's columns.
TEST_F(ClassicRoundWidgets, TheColumnsWidenOnAWideScreenAndStayInLine) {
  struct Case {
    int width, height;
    float pitch;
  };
  // The pitch is the distance between the centres of neighbouring columns. At 1080 wide the fourth
  // column stands at 540, so the first is at 540 - 3 * 152 = 84 and the seventh at 84 + 6 * 152 =
  // 996. At 1600 wide they are at 800 - 3 * 182 = 254 and 254 + 6 * 182 = 1346.
  const Case cases[] = {{1080, 1920, 152.0f}, {1600, 1040, 182.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The size is set before Open, so each case lays out a new screen at its own size.
    platform::Screen::SetSize(c.width, c.height);
    Practice(11);
    Open();
    game->StartGame();
    StepUntilSetUp();
    StepCounted(3);
    // The user's piles: the opponent's foundations in the top bar have the same names.
    platform::SceneObject* board = GameObjectHelper::FindChildRecursive(screen, "Scaler");
    ASSERT_NE(board, nullptr);
    auto centre = [board](const char* name) {
      platform::SceneObject* object = GameObjectHelper::FindChildRecursive(board, name);
      if (object == nullptr) {
        // The lambda returns a value, so it cannot use a fatal ASSERT. It records the failure and
        // returns zero, and the remaining checks still run.
        ADD_FAILURE() << "no " << name;
        return 0.0f;
      }
      platform::Vector3 corners[4];
      platform::RectTransform::Of(object)->GetWorldCorners(corners);
      // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the horizontal
      // centre whatever the pivot of the rectangle is.
      return (corners[0].x + corners[2].x) / 2.0f;
    };
    const float first = centre("Pile0");
    for (int i = 1; i < 7; ++i)
      EXPECT_NEAR(centre(("Pile" + std::to_string(i)).c_str()) - first, c.pitch * i, 0.5f) << i;
    // The top row is measured against the tableau: foundations over columns 0 and 3, the new-game
    // place over 4, the discard over 5 and the draw pile over 6.
    EXPECT_NEAR(centre("Pile_spade"), first, 0.5f);
    EXPECT_NEAR(centre("Pile_club"), first + 3.0f * c.pitch, 0.5f);
    EXPECT_NEAR(centre("slot_new_game"), first + 4.0f * c.pitch, 0.5f);
    EXPECT_NEAR(centre("Discard"), first + 5.0f * c.pitch, 0.5f);
    EXPECT_NEAR(centre("Draw"), first + 6.0f * c.pitch, 0.5f);
    // The board stands in the middle of the screen.
    EXPECT_NEAR(first + 3.0f * c.pitch, c.width / 2.0f, 0.5f);
    // The screen is destroyed and the fixture's pointer cleared, so nothing reaches the old one,
    // and a frame passes before the next case builds its own.
    platform::SceneObject::Destroy(screen);
    screen = nullptr;
    Step();
  }
  // The screen size is static and outlives the test, so the portrait size is put back for whatever
  // runs next.
  platform::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
