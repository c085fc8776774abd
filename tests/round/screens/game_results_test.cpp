/*
 * Checks the results screen shown after a round: its names, ribbon text, count-up and closing, for
 * the classic single board and for the head-to-head screen that reads its figures from two boards.
 * Tests prepare the players' round data and a result, open the screen with Show, then let time
 * pass with Wait or call the view directly. The fixture notes the screen's announcements in heard,
 * in the order they arrive, so a test can compare the whole sequence. Data and results have to be
 * in place before Show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/currencies_channel.h"
#include "platform/render/null_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player_game_data.h"
#include "round/results/end_game_result.h"
#include "round/screens/game_results_modal.h"
#include "round/screens/game_results_view_model.h"
#include "core/util/exceptions.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/screens/game_results_view_model_board_v2.h"
#include "round/screens/head_to_head_screen_templates.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/player_score_sdr1.h"
#include "support/test_game.h"
#include "tournaments/sdr1_score_qf_module.h"
#include "round/screens/round_screens_fixture.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/avatar_view.h"

namespace Quenfold::Testing {
namespace {

// Classic round data: `sent` cards of one point each, `first` of them with one point more.
void GiveRoundData(Player& player, int sent, int first, int kings) {
  // Init comes first so that a second call starts from fresh data. The fixture gives the user 12
  // cards and a later test gives them again; without a fresh start their points would add up
  // twice.
  player.Init();
  PlayerGameData& data = *player.gameData;
  // With 12 sent and 3 of them first, this makes 3 × 2 + 9 × 1 = 15 points.
  for (int i = 0; i < sent; ++i) data.trackPoints.emplace_back(nullptr, i < first ? 2 : 1);
  data.CardsSentFirst = first;
  data.KingsBonus = kings;
}

// Shared setup for the screen tests: the user has 12 cards, 3 of them first, and the opponent 8
// with 2 first, neither with a kings bonus. Tests that need other figures replace them before
// Show.
class GameResultsTest : public RoundScreensTest {
 public:
  GameResultsTest() {
    using TC = TournamentChannel;
    bus().AddListener<TC::GameResultsModalAnimationInStarted>(&owner, [this](auto&) { heard.push_back("In"); });
    bus().AddListener<TC::GameResultsModalScoreAnimationStarted>(&owner, [this](auto&) { heard.push_back("Score"); });
    bus().AddListener<TC::GameResultsModalKingBonusAnimationStarted>(&owner, [this](auto&) { heard.push_back("Kings"); });
    bus().AddListener<TC::GameResultsModalAnimationOutStarted>(&owner, [this](auto&) { heard.push_back("Out"); });
    bus().AddListener<TC::GameResultsModalFinished>(&owner, [this](auto&) { heard.push_back("Finished"); });
    bus().AddListener<NavigationChannel::ResetStack>(&owner, [this](auto&) { heard.push_back("ResetStack"); });
    // Answers the screen's question about the Magic currency from the magic field. The field is
    // read at the time of the question, so a test may change it between two openings.
    bus().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        &owner, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(magic, 0); });
    GiveRoundData(*user, 12, 3, 0);
    GiveRoundData(*opponent, 8, 2, 0);
  }
  // Gives null while the modal has no content. The search also finds a view derived from
  // GameResultsViewModel, which is how the duel's screen is reached.
  GameResultsViewModel* View() {
    SceneObject* content = Content(results);
    return content ? content->GetComponentInChildren<GameResultsViewModel>(true) : nullptr;
  }
  void Show(ResultType type) {
    // The result is set before the announcement and the opening, so the screen finds it when it is
    // built. The assertion at the end requires a function that returns void, so tests fetch the
    // view themselves through View.
    tournaments.result = std::make_shared<FixedResult>(type);
    AnnounceTournaments();
    Open<QFNavigationChannel::GameResultsScreen>();
    Step(2);
    ASSERT_NE(View(), nullptr);
  }
  int magic = 0;
};

// The duration depends on the difference and not on the value reached: 5 to 6 is a difference of 1
// and takes 0.7 s. Differences of 1 to 10 take 0.7 s, 11 to 30 take 1.1 s and 31 takes 1.4 s,
// while no difference takes 1.1 s. With the helper module present each time is halved.
TEST_F(GameResultsTest, TheCountUpTakesItsTimeFromTheDifference) {
  Show(ResultType::Won);
  GameResultsViewModel& view = *View();
  struct Case {
    std::int64_t start, reach;
    float normal, fast;
  };
  const Case cases[] = {{0, 0, 1.1f, 0.55f}, {5, 6, 0.7f, 0.35f},   {0, 10, 0.7f, 0.35f},
                        {0, 11, 1.1f, 0.55f}, {0, 30, 1.1f, 0.55f}, {0, 31, 1.4f, 0.7f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(view.GetScoreAnimationDuration(c.start, c.reach), c.normal) << c.reach;
  SinglePlayerHelperQFModule helper;
  modules.Add(&helper);
  for (const Case& c : cases) EXPECT_FLOAT_EQ(view.GetScoreAnimationDuration(c.start, c.reach), c.fast) << c.reach;
  // A difference of 40 needs the third timing, index 2, which is gone once the list is cut to two
  // entries. The view must report this with a message instead of reading past the end.
  view.ANIMATION_TOTAL_TIMINGS_FAST.resize(2);
  EXPECT_THROW(
      {
        try {
          view.GetScoreAnimationDuration(0, 40);
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(),
                       "Invalid index 2 when getting GameResults animation timing! Did you forget to assign it in the inspector?");
          // Thrown on so that the outer check still sees the exception after its text has been
          // compared.
          throw;
        }
      },
      std::exception);
  // The helper is a local object registered by address, so it has to leave the registry before
  // this function ends.
  modules.Clear();
}

// A count-up from 0 to 10 over 0.7 s writes eleven values 0.07 s apart and ends 0.07 s after the
// last, at any frame rate; one of no difference writes its value once and waits 0.03 s.
TEST_F(GameResultsTest, EachCountUpLastsItsTimeAtAnyFrameRate) {
  Show(ResultType::Won);
  GameResultsViewModel& view = *View();
  platform::Text* label = platform::CreateUiObject("Label")->AddComponent<platform::Text>();
  struct Case {
    float frame;
    std::int64_t reach;
    float time;
    double expectedEnd;
  };
  // At 9 frames a second a frame lasts 0.11 s, longer than the 0.07 s between two values, so the
  // count-up must catch up within a frame to end on time.
  for (const Case& c : {Case{1.0f / 60.0f, 10, 0.7f, 0.77}, Case{1.0f / 24.0f, 10, 0.7f, 0.77},
                        Case{1.0f / 9.0f, 10, 0.7f, 0.77}, Case{1.0f / 60.0f, 0, 1.1f, 0.03}}) {
    SCOPED_TRACE(c.frame);
    Strings written;
    label->SetText("");
    bool done = false;
    std::vector<GameResultsViewModel::CountUp> one{{label, 0, c.reach, c.time}};
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine's
    // frame. run must therefore stay in scope until the routine is done, which the loop below
    // ensures. view and done are captured by reference, the list by copy.
    auto run = [&view, &done, one]() -> platform::Routine {
      co_await view.DoScoreAnimation(one);
      done = true;
    };
    const double began = engine().GetTime().TimeSinceStartPrecise();
    view.StartRoutine(run());
    double ended = 0.0;
    std::string last;
    while (!done) {
      // The text is read before each tick, so values passed over within one frame are not
      // recorded. The empty starting text equals last and is skipped, which lets the check below
      // expect "0" as the first entry.
      if (label->GetText() != last) written.push_back(last = label->GetText());
      engine().Tick(c.frame);
      ended = engine().GetTime().TimeSinceStartPrecise() - began;
    }
    // The end is noticed only at a frame's boundary, so it may be seen up to one frame late.
    EXPECT_NEAR(ended, c.expectedEnd, c.frame + 1e-3);
    EXPECT_EQ(label->GetText(), std::to_string(c.reach));
    EXPECT_EQ(written.front(), "0");
  }
}

// A blank or hyphen in the first position does not cut the name, as that would leave nothing. "
// Mary-Ann" thus ignores its leading blank and is cut at the hyphen, while "Jean-Luc Picard" is
// cut at the blank and keeps its hyphen.
TEST_F(GameResultsTest, FirstNamesAreTrimmedAtTheirFirstBlankOrElseTheirFirstHyphen) {
  const std::pair<const char*, const char*> cases[] = {
      {"Anna Maria", "Anna"}, {"Jean-Luc", "Jean"},   {"Jean-Luc Picard", "Jean-Luc"}, {" Mary-Ann", " Mary"},
      {"-Bo", "-Bo"},         {" Solo", " Solo"},      {"Plain", "Plain"},             {"", ""}};
  for (const auto& [name, shown] : cases) EXPECT_EQ(GameResultsViewModel::TrimName(name), shown) << name;
}

TEST_F(GameResultsTest, TheRibbonTextFollowsTheOutcomeWithTheOpponentsFirstName) {
  struct Case {
    ResultType type;
    bool timeUp;
    const char* text;
  };
  const Case cases[] = {{ResultType::Won, false, "You beat Jean!"},
                        {ResultType::Won4K, false, "Four kings! You win!"},
                        {ResultType::Draw, false, "A draw with Jean"},
                        {ResultType::Lost, false, "Jean wins this round"},
                        {ResultType::Lost4K, false, "Four kings for your opponent"},
                        {ResultType::Forfeit, false, ""},
                        {ResultType::Lost, true, "Time's up! Jean wins this round"}};
  Show(ResultType::Won);
  GameResultsViewModel& view = *View();
  EXPECT_EQ(TextAt(results, "UserName"), "Anna");
  EXPECT_EQ(TextAt(results, "OpponentName"), "Jean");
  for (const Case& c : cases) {
    // Running out of time is read from the classic result type, so this case needs an
    // EndGameResult with its flag set; the others need only an outcome.
    if (c.timeUp) {
      auto classic = std::make_shared<RAVazuruzud::EndGameResult>();
      classic->fullTimeElapsed = true;
      classic->result = c.type;
      view.gameResult = classic;
    } else {
      view.gameResult = std::make_shared<FixedResult>(c.type);
    }
    view.SetRibbonText();
    EXPECT_EQ(view.ribbonText->GetText(), c.text) << ResultTypeName(c.type);
  }
}

// However long the title, every line of it shows, inside the ribbon's band.
TEST_F(GameResultsTest, TheTitleFitsInsideItsRibbon) {
  Show(ResultType::Lost4K);
  GameResultsViewModel& view = *View();
  SceneObject* band = GameObjectHelper::FindChildRecursive(view.ribbonPlaceholder.Get(), "Band");
  ASSERT_NE(band, nullptr);
  const float bandWidth = platform::RectTransform::Of(band)->GetRect().width;
  platform::Text& title = *view.ribbonText.Get();
  const float labelHeight = title.GetRectTransform()->GetRect().height;
  platform::NullRenderer metrics;
  for (const char* text : {"Four kings for your opponent", "Time's up! Jean wins this round",
                           "Vier Könige für deinen Gegner, die Runde ist vorbei"}) {
    title.SetText(text);
    // Lays the new text out at once, so that Lines describes this title and not the previous one.
    title.UpdateLayout(metrics);
    std::size_t shown = 0;
    for (const platform::Text::Line& line : title.Lines()) {
      EXPECT_LE(line.width, bandWidth - 40.0f) << text;
      shown += line.length;
    }
    EXPECT_LE(title.Lines().size() * title.LineHeight(), labelHeight) << text;
    EXPECT_GE(shown + title.Lines().size(), std::string(text).size()) << text << ": every word shows";
  }
}

TEST_F(GameResultsTest, TheBreakdownCountsUpInThreeStepsThenTheScreenCloses) {
  GiveRoundData(*user, 12, 3, 50);
  Show(ResultType::Won);
  EXPECT_EQ(heard, Strings{"In"});
  // The modal fades in (0.25 s), the scores pop in (0.35 s), then the count-up starts.
  Wait(0.6f + 0.05f);
  EXPECT_EQ(heard, (Strings{"In", "Score"}));
  Wait(0.4f);
  // Twelve cards count up over 1.1 s. About 0.45 s in, the figure should stand near 12 × 0.45 /
  // 1.1, or 4 to 5, so the bounds leave ample room for the frame rate.
  const int midway = std::stoi(TextAt(results, "CardsSent"));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 12) << "mid count-up";
  Wait(4.0f);
  EXPECT_EQ(TextAt(results, "Total"), "65") << "12 cards, 3 sent first, 50 for the kings";
  Wait(3.0f);
  EXPECT_EQ(heard, (Strings{"In", "Score", "Kings", "Out", "Finished"}));
  Wait(1.0f);
  EXPECT_EQ(results.modal(), nullptr);
}

TEST_F(GameResultsTest, WithoutAPlayedMatchTheScreenSkipsTheBreakdownAndStillCloses) {
  // Cleared before Show, since the screen is built from it. Without the match there are no avatars
  // and no Score announcement, but Out and Finished must still come.
  tournaments.lastPlayedMatch = nullptr;
  Show(ResultType::Won);
  EXPECT_TRUE(Content(results)->GetComponentsInChildren<RAVazuruzud::AvatarView>(true).empty());
  Wait(4.0f);
  EXPECT_EQ(heard, (Strings{"In", "Out", "Finished"}));
  EXPECT_EQ(results.modal(), nullptr);
}

// A duel's driver whose boards hold the user's 10 cards, 4 of them first, with the kings bonus,
// and the opponent's 14; a card is worth 3 points and one sent first 2 more.
class HeadToHeadResultsTest : public GameResultsTest {
 public:
  HeadToHeadResultsTest() {
    // The point values are overwritten with figures that differ from each other and from the
    // classic ones, so a mix-up of counts, bonuses or data sources changes the results.
    scoring.base_points.OverwriteValue("3");
    scoring.score_first_bonus.OverwriteValue("2");
    modules.Add(&scoring);
    game = SceneObject::Create("Driver")->AddComponent<GameSDR1BoardV2>();
    Step();
    for (Player* player : {user.get(), opponent.get()}) {
      auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
      board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
      auto* data = board->managers->AddComponent<BoardV2::PlayerGameDataBoardV2>(board.get());
      // The flag receives the outcome of the comparison, so only the user's scorer has the kings
      // bonus.
      board->managers->AddComponent<PlayerScoreSDR1>(board.get())->kingsBonusApplied = player == user.get();
      data->CardsSent = player == user.get() ? 10 : 14;
      data->CardsSentFirst = player == user.get() ? 4 : 0;
      // The board is handed over to the driver here, so its data and scorer are filled in first.
      game->AddBoard(std::move(board), nullptr, player);
    }
  }
  void TearDown() override {
    // A test may destroy the driver itself and must then set game to null, or it would be
    // destroyed twice. The modules are cleared while scoring, a member of this fixture, still
    // exists.
    if (game) SceneObject::Destroy(game->GetSceneObject());
    Step(2);
    modules.Clear();
    GameResultsTest::TearDown();
  }
  SDR1ScoreQFModule scoring;
  GameSDR1BoardV2* game = nullptr;
};

// The head-to-head screen reads each player's board: counts times the points of a card.
TEST_F(HeadToHeadResultsTest, TheHeadToHeadFiguresComeFromEachPlayersBoardScore) {
  // The user's 10 cards make 10 × 3 = 30 points and the 4 first ones 4 × 2 = 8. These figures
  // differ from the classic round data, so reading the wrong source would show.
  AnnounceTournaments();
  auto* view = platform::CreateUiObject("HeadToHead")->AddComponent<GameResultsViewModelBoardV2>();
  Step();
  view->Init();
  EXPECT_EQ(view->GetNumberOfCardsSendWithPoints(user.get()), 10);
  EXPECT_EQ(view->GetNumberOfCardsSendFirst(user.get()), 4);
  EXPECT_EQ(view->GetPointsForCardsSend(user.get()), 30);
  EXPECT_EQ(view->GetPointsForCardsSendFirst(user.get()), 8);
  EXPECT_EQ(view->GetNumberOfCardsSendWithPoints(opponent.get()), 14);
  EXPECT_EQ(view->GetNumberOfCardsSendFirst(opponent.get()), 0);
  EXPECT_EQ(view->GetKingsBonus(user.get()), 50);
  EXPECT_EQ(view->GetKingsBonus(opponent.get()), 0);
  Player stranger;
  EXPECT_THROW(view->GetKingsBonus(&stranger), Exception) << "a player without a board in the round";
  // Once the driver is gone the view has no board to ask and must give 0, whereas a player unknown
  // to a running driver raises an exception.
  SceneObject::Destroy(game->GetSceneObject());
  game = nullptr;
  Step();
  EXPECT_EQ(view->GetPointsForCardsSend(user.get()), 0) << "no driver, no figures";
}

// The Sedrin variant's screens put the duel's results screen in place of the single board's.
TEST_F(HeadToHeadResultsTest, TheDuelsResultsScreenCountsUpEachPlayersBoard) {
  // The template has to be registered before Show opens the screen; the type check below confirms
  // that the duel's view took the place of the classic one.
  HeadToHeadScreenTemplates::RegisterScreen(*bundle);
  Show(ResultType::Lost);
  ASSERT_NE(dynamic_cast<GameResultsViewModelBoardV2*>(View()), nullptr);
  Wait(5.0f);
  // Finds a figure by its row and then by the player's side. If a part is missing it returns a
  // marker text, so the comparison fails with a readable message instead of a null access.
  auto cell = [this](const char* row, const char* side) {
    SceneObject* line = GameObjectHelper::FindChildRecursive(Content(results), row);
    SceneObject* found = line ? line->Find(side) : nullptr;
    platform::Text* text = found ? found->GetComponentInChildren<platform::Text>(true) : nullptr;
    return text ? text->GetText() : std::string("<none>");
  };
  EXPECT_EQ(cell("CardsSent", "User"), "10");
  EXPECT_EQ(cell("SentFirst", "User"), "4");
  EXPECT_EQ(cell("Total", "User"), "88") << "30 for the cards, 8 for the first ones, 50 for the kings";
  EXPECT_EQ(cell("CardsSent", "Opponent"), "14");
  EXPECT_EQ(cell("Total", "Opponent"), "42");
}

// The view expects the head-to-head driver and casts to it in Init. Another kind of driver must
// raise an exception there, unlike a missing one, which only leaves the figures at 0.
TEST_F(GameResultsTest, UnderADriverOfAnotherKindTheHeadToHeadScreenRaises) {
  auto* game = SceneObject::Create("Driver")->AddComponent<TestGame>(RoundPhase::Started);
  AnnounceTournaments();
  auto* view = platform::CreateUiObject("HeadToHead")->AddComponent<GameResultsViewModelBoardV2>();
  Step();
  EXPECT_THROW(view->Init(), InvalidCastException);
  SceneObject::Destroy(game->GetSceneObject());
  Step();
}

// The opponent's bonus of 50 is part of the figures, yet Kings must not be announced for it.
// Finished is counted as well, to prove that the sequence ran to its end within the wait.
TEST_F(GameResultsTest, OnlyTheUsersKingsBonusHasItsSound) {
  GiveRoundData(*opponent, 8, 2, 50);
  Show(ResultType::Lost);
  Wait(10.0f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Kings"), 0);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Finished"), 1);
}

// The stack is reset only if three things hold together: the round was lost, it belonged to a
// tournament and Magic is left. Each of the other cases breaks one of them.
TEST_F(GameResultsTest, AfterTheScreenOnlyALostTournamentRoundWithMagicLeftGoesToTheAfterLossScreens) {
  struct Case {
    const char* name;
    ResultType type;
    int magic;
    bool practice;
    bool reset;
  };
  const Case cases[] = {{"lost with magic", ResultType::Lost, 1, false, true},
                        {"lost without magic", ResultType::Lost, 0, false, false},
                        {"won with magic", ResultType::Won, 5, false, false},
                        {"practice lost with magic", ResultType::Lost4K, 3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    magic = c.magic;
    // One of the two models is set and the other cleared, since the cases follow each other in the
    // same fixture and a leftover model would blur tournament and practice.
    tournaments.tournamentModel = c.practice ? nullptr : &round;
    tournaments.practice = c.practice ? &round : nullptr;
    Show(c.type);
    // Published by hand so that the screen finishes without its animations being waited for. The
    // modal must be closed before the next case opens it again.
    bus().Publish(TournamentChannel::GameResultsModalFinished(tournaments.result));
    Wait(1.0f);
    EXPECT_EQ(results.modal(), nullptr);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ResetStack"), c.reset ? 1 : 0);
  }
}

}  // namespace
}  // namespace Quenfold::Testing
