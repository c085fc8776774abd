/*
 * Checks which game events lead to which clips, and when a clip is held back, delayed or dropped.
 * Events go out on the master bus or, during a round, on the buses of the players' boards; the
 * sound player turns them into requests to the sound manager, and the tests read the clips from
 * the recorded audio. The player must have found a manager before it can play, and a round must be
 * started before events on a board's bus are heard. Frames are stepped by hand, sixty to the
 * second, which keeps delays and throttling exact.
 */
#include "services/sound/sound_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages_channel.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "navigation/core/modal_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "services/sound/button_click_sound.h"
#include "services/sound/game_start_counter_sound_triggers.h"
#include "services/sound/sound_fixture.h"
#include "services/sound/volume_event_channel.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_navigation_channel.h"
#include "ui/horizontal_scroll_snap_channel.h"
#include "support/fake_end_game_result.h"
#include "support/case_name.h"

namespace Quenfold {
namespace {

using Sound::SoundPlayer;
using Source = BoardChannel::MoveCardSource;

// A pile that is little more than its type: the moves tested here are told apart by where cards
// come from and go to, so no cards are needed.
class FakePile : public CardPileModel {
 public:
  explicit FakePile(CardPileType type) { pileType = type; }
  bool IsMovingPile() const override { return pileType == CardPileType::Moving; }
  std::string ToString() const override { return "pile"; }
};

using Result = FakeEndGameResult;

class SoundPlayerTest : public SoundTest {
 protected:
  // The manager and the player of the start scene; the player finds the manager a frame later.
  SoundPlayer& StartPlayer(bool loadOnDemand = true) {
    StartManager();
    platform::SceneObject* object = platform::SceneObject::Create("SoundPlayer");
    // Inactive until loadOnDemand is set, because the choice takes effect as the player starts:
    // with false, it registers its whole path table then.
    object->SetActive(false);
    player = object->AddComponent<SoundPlayer>();
    player->loadOnDemand = loadOnDemand;
    object->SetActive(true);
    // The first frame starts the player, the second lets it find the manager.
    Step(2);
    return *player;
  }
  // Accepts temporaries, which reach the bus as lvalues because the parameter has a name.
  void Publish(auto&& message) { EventBus::Instance().Publish(message); }
  // A classic round: the user's board bus, the user and one opponent with boards of their own.
  void StartRound() {
    // Boards and buses are joined up before StartGame goes out, because the player subscribes to
    // them on that event. `board` serves twice, as the round's bus and as the user's own, so a
    // doubled subscription would show up as a doubled sound.
    user.isLocalPlayer = true;
    userBoard.myBus = board;
    opponentBoard.myBus = opponentBus;
    user.gameData->board = &userBoard;
    opponent.gameData->board = &opponentBoard;
    Publish(GameChannel::StartGame({&user, &opponent}, board, nullptr));
  }
  void Move(CardPileType from, CardPileType to, Source source = Source::PLAYER_INPUT, bool rollback = false,
            bool shortSwipe = false) {
    // The piles live just for this call, so a listener has to look at them while the event is
    // being published.
    FakePile fromPile(from), toPile(to);
    board->Publish(BoardChannel::MoveCardsFromPileToPile(nullptr, &fromPile, &toPile, source, rollback, false, shortSwipe));
  }
  // The bus is a parameter of its own, so a test can send one player's score over the other
  // player's bus.
  void Score(Player* who, std::int64_t from, std::int64_t to, IEventBus& bus) {
    bus.Publish(BoardChannel::ScoreUpdateEvent(to, from, who, {}, false));
  }

  // Set by StartPlayer, or by a test that adds the component itself to watch its first frames.
  SoundPlayer* player = nullptr;
  std::shared_ptr<IEventBus> board = EventBus::BusFactory();
  std::shared_ptr<IEventBus> opponentBus = EventBus::BusFactory();
  RAVazuruzud::SolitaireBoardModel userBoard, opponentBoard;
  Player user, opponent;
};

struct MasterCase {
  const char* what;
  // Kept as a function so that the event goes out after the record is cleared for its row, not
  // while the table is built.
  std::function<void()> publish;
  std::vector<std::string> clips;
};

// The master bus's half of the event-to-sound table, one case a row.
TEST_F(SoundPlayerTest, MasterBusEventsPlayTheirSounds) {
  StartPlayer();
  using T = TournamentChannel;
  using C = CurrenciesChannel;
  using S = CurrencyUpdateSource;
  // The silent rows are part of the table. A purchase sounds when canceled or failed, not on
  // success. For currencies the sign and the source count: 3 magic from the shop sound, the same 3
  // as a welcome gift or from DXL do not, and -1 has a clip for magic but none for a free
  // tournament. The visual update compares its two amounts, so piggy bank 1 to 4 sounds and 4 to 1
  // does not. A null result is accepted and plays nothing.
  const std::vector<MasterCase> cases = {
      {"button click", [&] { Publish(SoundChannel::ButtonClickSoundEvent()); }, {"button_push"}},
      {"modal close", [&] { Publish(Events::ModalChannel::AtModalTouchClose(false)); }, {"button_push"}},
      {"purchase success", [&] { Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::success)); }, {}},
      {"purchase not valid", [&] { Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::notValid)); }, {}},
      {"purchase skipped", [&] { Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::skippedFlow)); }, {}},
      {"purchase canceled", [&] { Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::canceled)); }, {"error"}},
      {"purchase failed", [&] { Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::failed)); }, {"error"}},
      {"four kings", [&] {
         // Four kings sound as soon as the finished game is announced. A plain win stays silent
         // there and gets its "win" when the score animation of the results starts.
         Publish(GameChannel::TheGameHasFinished(std::make_shared<Result>(ResultType::Won4K)));
       }, {"4_kings"}},
      {"plain win", [&] {
         Publish(GameChannel::TheGameHasFinished(std::make_shared<Result>(ResultType::Won)));
       }, {}},
      {"no result", [&] { Publish(GameChannel::TheGameHasFinished(nullptr)); }, {}},
      {"results out", [&] { Publish(T::GameResultsModalAnimationOutStarted()); }, {"end_round_animation_out"}},
      {"start in", [&] { Publish(T::GameStartModalAnimationInStarted()); }, {"end_round_animation_in"}},
      {"start out", [&] { Publish(T::GameStartModalAnimationOutStarted()); }, {"end_round_animation_out"}},
      {"countdown", [&] { GameStartCounterSoundTriggers().TriggerCountdowTickSound(); }, {"321 numbers"}},
      {"countdown go", [&] { GameStartCounterSoundTriggers().TriggerCountdownFinishSound(); }, {"321_go"}},
      {"won", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Won)); }, {"win"}},
      {"won 4K", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Won4K)); }, {"win"}},
      {"draw", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Draw)); }, {"draw"}},
      {"lost", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Lost)); }, {"lose"}},
      {"lost 4K", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Lost4K)); }, {"lose"}},
      {"abandon", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Abandon)); }, {}},
      {"forfeit", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::Forfeit)); }, {}},
      {"lose power", [&] { Publish(T::GameResultsModalScoreAnimationStarted(ResultType::LosePower)); }, {}},
      {"cup", [&] { Publish(T::TournamentTreeCupAnimationStarted()); }, {"win_tournament"}},
      {"bubble open", [&] { Publish(T::ShopHelpBubbleClicked(true, true)); }, {"button_push"}},
      {"bubble quiet", [&] { Publish(T::ShopHelpBubbleClicked(true, false)); }, {}},
      {"bubble closed", [&] { Publish(T::ShopHelpBubbleClicked(false, true)); }, {}},
      {"magic spent", [&] { Publish(C::UpdateCurrencyQuantity<Currency::Magic>(-1, S::InGame)); }, {"clear_cooldown_with_magic"}},
      {"magic bought", [&] { Publish(C::UpdateCurrencyQuantity<Currency::Magic>(3, S::Shop)); }, {"magic_goes_in_inventory"}},
      {"magic gift", [&] { Publish(C::UpdateCurrencyQuantity<Currency::Magic>(3, S::WelcomeGift)); }, {}},
      {"magic from the cloud", [&] { Publish(C::UpdateCurrencyQuantity<Currency::Magic>(3, S::DXL)); }, {}},
      {"free tournament", [&] { Publish(C::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>(1, S::Reward)); }, {"magic_goes_in_inventory"}},
      {"free tournament spent", [&] { Publish(C::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>(-1, S::InGame)); }, {}},
      {"piggy bank", [&] { Publish(C::UpdateCurrencyQuantity<Currency::PiggyBank>(5, S::InGame)); }, {"magic_goes_in_inventory"}},
      {"piggy bank shown", [&] { Publish(C::CurrencyQuantityVisualUpdate<Currency::PiggyBank>(1, 4, S::InGame)); }, {"magic_goes_in_inventory"}},
      {"piggy bank shown less", [&] { Publish(C::CurrencyQuantityVisualUpdate<Currency::PiggyBank>(4, 1, S::InGame)); }, {}},
      {"magic shown", [&] { Publish(C::CurrencyQuantityVisualUpdate<Currency::Magic>(1, 2, S::InGame)); }, {"magic_goes_in_inventory"}},
      {"tutorial page", [&] { Publish(FTUENavigationChannel::FTUEPageChangeStarted(1, 2)); }, {"draw_card"}},
      {"snap page", [&] { Publish(HorizontalScrollSnapChannel::PageChangeStarted(3)); }, {"draw_card"}},
  };
  // No frame is stepped between rows, so a throttled sound would come out empty if an earlier row
  // had just opened the window. Such events belong in a test that steps past it.
  for (const MasterCase& c : cases) {
    record->Clear();
    c.publish();
    EXPECT_EQ(Played(), c.clips) << c.what;
  }
}

TEST_F(SoundPlayerTest, TheResultsModalsInSoundComesAfterSixTenths) {
  StartPlayer();
  Publish(TournamentChannel::GameResultsModalAnimationInStarted());
  // 0.6 s is 36 frames, so 35 are just short of it and 37 just past.
  Step(35);
  EXPECT_TRUE(Played().empty());
  Step(2);
  EXPECT_EQ(Played(), std::vector<std::string>{"end_round_animation_in"});
}

TEST_F(SoundPlayerTest, ThrottledSoundsShareOneFifthOfASecond) {
  StartPlayer();
  StartRound();
  // This sound plays and opens the window. The wrong move in the same frame finds it busy and is
  // dropped, although its clip is a different one.
  Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>(10, CurrencyUpdateSource::Shop));
  Move(CardPileType::Pile, CardPileType::Pile, Source::PLAYER_INPUT, true);  // a wrong move: throttled away
  Move(CardPileType::Deck_Discard, CardPileType::Pile);                       // never throttled
  EXPECT_EQ(Played(), (std::vector<std::string>{"magic_goes_in_inventory", "place_card"}));

  record->Clear();
  // 13 frames are about 0.217 s, so the next failed touch finds the window open again. The one 0.1
  // s after that does not.
  Step(13);  // past 0.2 s
  board->Publish(BoardChannel::TouchCardFailed());
  Step(6);  // 0.1 s
  board->Publish(BoardChannel::TouchCardFailed());
  EXPECT_EQ(Played(), std::vector<std::string>{"wrong_card_move"});
}

struct MoveCase {
  const char* what;
  CardPileType from, to;
  Source source;
  bool rollback, shortSwipe;
  std::vector<std::string> clips;
  // GoogleTest finds this friend by argument-dependent lookup and prints a row by its label;
  // without it a failure would show the raw bytes of the struct.
  friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }
};

// Each row runs with a fixture of its own, so player, round and throttle window are new and no row
// can silence the next.
class SoundPlayerMoveTest : public SoundPlayerTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(SoundPlayerMoveTest, MovesOfTheRoundsBoard) {
  StartPlayer();
  StartRound();
  const MoveCase& c = GetParam();
  Move(c.from, c.to, c.source, c.rollback, c.shortSwipe);
  EXPECT_EQ(Played(), c.clips);
}

using P = CardPileType;
// Undo comes before rollback: with both set the clip is still "undo", not the wrong move. A short
// swipe keeps a rollback silent. Otherwise the piles decide, and at a foundation the source counts
// too: a card placed by the player gives "place_card", one placed by AUTO_END nothing, while
// AUTO_END onto a tableau pile does sound.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundPlayerMoveTest,
    testing::Values(MoveCase{"undo", P::Pile, P::Pile, Source::UNDO, false, false, {"undo"}},
                    MoveCase{"undo that rolls back", P::Pile, P::Pile, Source::UNDO, true, false, {"undo"}},
                    MoveCase{"rollback", P::Pile, P::Pile, Source::PLAYER_INPUT, true, false, {"wrong_card_move"}},
                    MoveCase{"short swipe rollback", P::Pile, P::Pile, Source::PLAYER_INPUT, true, true, {}},
                    MoveCase{"draw", P::Deck_Draw, P::Deck_Discard, Source::PLAYER_INPUT, false, false, {"draw_card"}},
                    MoveCase{"to a tableau pile", P::Deck_Discard, P::Pile, Source::PLAYER_INPUT, false, false, {"place_card"}},
                    MoveCase{"to a foundation", P::Pile, P::Foundation, Source::PLAYER_INPUT, false, false, {"place_card"}},
                    MoveCase{"auto end to a foundation", P::Pile, P::Foundation, Source::AUTO_END, false, false, {}},
                    MoveCase{"auto end to a pile", P::Pile, P::Pile, Source::AUTO_END, false, false, {"place_card"}},
                    MoveCase{"back to the draw pile", P::Deck_Discard, P::Deck_Draw, Source::PLAYER_INPUT, false, false, {}}),
    PrintedCaseName());

TEST_F(SoundPlayerTest, BoardEventsAndScoresDuringARound) {
  StartPlayer();
  StartRound();
  // The reset and the hint go out in the same frame and both play, so the first does not hold back
  // the second.
  board->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  board->Publish(BoardChannel::HintActionEvent());
  EXPECT_EQ(Played(), (std::vector<std::string>{"shuffle_cards", "hint"}));
  record->Clear();
  // 10 to 20 scores, and 10 to 10 counts as a loss. The clip follows the player named in the
  // event, not the bus: the opponent's gain sounds the same on both buses, and the user's gain on
  // the opponent's bus is still "score_point".
  Score(&user, 10, 20, *board);
  Score(&user, 10, 10, *board);
  Score(&opponent, 0, 5, *board);
  Score(&opponent, 0, 5, *opponentBus);
  Score(&user, 0, 5, *opponentBus);  // a score heard on a player's bus that is not the user's
  // One score sound per change on the user's board, though it is also a player's board.
  EXPECT_EQ(Played(), (std::vector<std::string>{"score_point", "lose_point", "opponent_score_point",
                                                "opponent_score_point", "score_point"}));
  record->Clear();
  // Outside a round the same message plays "clear_cooldown_with_magic", so it is the running round
  // that silences it.
  Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
  EXPECT_TRUE(Played().empty());  // magic spent inside a round makes no sound
}

TEST_F(SoundPlayerTest, BoardMessagesPlayTheClipRegisteredUnderTheirId) {
  StartPlayer();
  StartRound();
  // The message's id is itself the clip name asked for. The player registers nothing for it, so
  // the first message leaves just the manager's refusal in the log.
  board->Publish(BoardMessagesChannel::ShowMessage("great_move"));
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Can't play great_move, clip not registered"));
  // The name has to match the message's id exactly; the path "hint" decides what is heard.
  manager->soundBus->Publish(SoundChannel::RegisterSoundClip("great_move", "hint"));
  board->Publish(BoardMessagesChannel::ShowMessage("great_move"));
  EXPECT_EQ(Played(), std::vector<std::string>{"hint"});
}

TEST_F(SoundPlayerTest, RoundStopEndsTheRoundsSubscriptionsAndTheAttractLoop) {
  StartPlayer();
  StartRound();
  EXPECT_TRUE(player->isInGame);
  // Sent on the master bus, not on a board's. The player does not register this loop's clip
  // either, so the first request is refused and the second plays once the test has registered it.
  Publish(BoardChannel::AnimateBeingBehind(true));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Can't play MagicAttractAnimation, clip not registered"));
  manager->soundBus->Publish(SoundChannel::RegisterSoundClip("MagicAttractAnimation", "magic"));
  Publish(BoardChannel::AnimateBeingBehind(true));
  ASSERT_EQ(Played(), std::vector<std::string>{"magic"});
  EXPECT_TRUE(LastPlay().loop);

  // One event undoes the round: the flag falls, the board buses are let go and the loop ends with
  // no frame stepped. Switching effects off, by contrast, lets a loop ring on for a tenth of a
  // second.
  Publish(GameChannel::StopGame());
  EXPECT_FALSE(player->isInGame);
  EXPECT_TRUE(player->boardBus.empty());
  EXPECT_EQ(Sounding(), 0);
  // Counted on the buses themselves, since an empty boardBus alone would not prove that the
  // listeners are gone. The opponent's bus is checked too, as the round subscribed to both.
  EXPECT_EQ(board->GetNumberOfListeners<BoardChannel::HintActionEvent>(), 0);
  EXPECT_EQ(opponentBus->GetNumberOfListeners<BoardChannel::ScoreUpdateEvent>(), 0);
  record->Clear();
  board->Publish(BoardChannel::HintActionEvent());
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundPlayerTest, TheVolumeButtonsNoticeSetsTheEffects) {
  StartPlayer();
  // The notice does not name the manager: the player hears it on the master bus and the setting
  // changes in the manager, where it is read back.
  Publish(VolumeEventChannel::SoundButtonPressed(VolumeEventChannel::SoundButtonAction::soundOff));
  EXPECT_FALSE(manager->GetSoundEffectsSetting());
  Publish(VolumeEventChannel::SoundButtonPressed(VolumeEventChannel::SoundButtonAction::soundOn));
  EXPECT_TRUE(manager->GetSoundEffectsSetting());
}

TEST_F(SoundPlayerTest, OnDemandRegistrationHappensAtEveryPlay) {
  StartPlayer();
  player->Play(SoundPlayer::SoundName::Hint);
  EXPECT_EQ(manager->audioClipDictionary->size(), 1u);
  logs.Clear();
  // A play registers the clip first and then asks for it. The second registration is turned down
  // with a log line, and the clip plays all the same.
  player->Play(SoundPlayer::SoundName::Hint);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Audio clip Hint already registered"));
  EXPECT_EQ(Played(), (std::vector<std::string>{"hint", "hint"}));
  player->Play(SoundPlayer::SoundName::Popup);  // no path: nothing to play
  EXPECT_EQ(Played().size(), 2u);
}

// A manager that logs nothing already has the clip; one announced later, with a bus of its own,
// still gets it registered before it plays.
TEST_F(SoundPlayerTest, AManagerAnnouncedLaterGetsTheClipsRegisteredWithTheOneBefore) {
  StartPlayer();
  // With logging off, a repeated registration leaves no line, so the test relies on the clips
  // played and the number of entries.
  manager->enabledLogging = false;
  player->Play(SoundPlayer::SoundName::Hint);
  player->Play(SoundPlayer::SoundName::Hint);
  SoundManager* before = manager;
  // This replaces `manager`, so the count at the end is the later manager's. Its one entry means
  // that Hint was registered there too, although the player had already registered it with the one
  // before.
  StartManager([](SoundManager& later) { later.enabledLogging = false; });
  ASSERT_NE(manager, before);
  player->Play(SoundPlayer::SoundName::Hint);
  EXPECT_EQ(Played(), (std::vector<std::string>{"hint", "hint", "hint"}));
  EXPECT_EQ(manager->audioClipDictionary->size(), 1u);
}

TEST_F(SoundPlayerTest, WithoutLoadOnDemandEveryClipRegistersAtTheStart) {
  StartPlayer(false);
  // Equal sizes mean that each path led to a clip and no two sounds share a registered name. The
  // fixed 23 below has to change together with the path table.
  EXPECT_EQ(manager->audioClipDictionary->size(), player->soundPathDictionary.size());
  EXPECT_EQ(player->soundPathDictionary.size(), 23u);
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundPlayerTest, NothingPlaysBeforeTheManagerIsFoundAndThePlayerAnnouncesItself) {
  StartManager();
  platform::SceneObject* object = platform::SceneObject::Create("SoundPlayer");
  // Added to an active object and given a single frame, unlike in StartPlayer, so the player is
  // running but has no manager yet.
  player = object->AddComponent<SoundPlayer>();
  Step();  // started, waiting its frame
  // This click is lost, not queued: once the manager is found, the record holds just the second
  // click.
  Publish(SoundChannel::ButtonClickSoundEvent());
  EXPECT_TRUE(Played().empty());
  SoundPlayer* announced = nullptr;
  ListenerOwner owner;
  // The listener is in place before the player is ready, so the announcement reaches it during the
  // next frame, after which clicks sound as well.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SoundPlayer>>(
      &owner, [&](StickyChannel::ProviderRequestAsync<SoundPlayer>& e) { announced = e.Instance(); });
  Step();
  EXPECT_EQ(announced, player);
  Publish(SoundChannel::ButtonClickSoundEvent());
  EXPECT_EQ(Played(), std::vector<std::string>{"button_push"});
}

// A manager announced again is taken, but the player's own subscriptions stay single: a second
// set would play every sound twice.
TEST_F(SoundPlayerTest, AManagerAnnouncedAgainDoesNotDoubleTheSounds) {
  StartPlayer();
  // The announcement carries the manager already in use, so the repeat itself is the one thing
  // that changes.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SoundManager>>(manager));
  Publish(SoundChannel::ButtonClickSoundEvent());
  EXPECT_EQ(Played(), std::vector<std::string>{"button_push"});
}

// Every sound with a path has its clip in the build, short and readable.
TEST_F(SoundPlayerTest, EverySoundOfThePathTableShips) {
  StartPlayer();
  for (const auto& [sound, path] : player->soundPathDictionary) {
    // The path is looked up as an element of the "SoundPlayer" feature. A missing clip ends the
    // test at once, because the checks after it read the clip.
    auto clip = ResourceLoader::LoadAudioClip(FeatureSkinElementSlugs("SoundPlayer", path));
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->Length(), 0.02f) << path;
    EXPECT_LT(clip->Length(), 2.0f) << path;
  }
}

TEST_F(SoundPlayerTest, ButtonClicksAreThrottledAndNeedAnInteractableButton) {
  StartPlayer();
  platform::SceneObject* object = platform::SceneObject::Create("Button");
  auto* button = object->AddComponent<platform::Button>();
  auto* click = object->AddComponent<ButtonClickSound>();
  Step();
  platform::PointerEventData data;
  // The handler is called directly, without going through the button, so the component itself has
  // to find out whether the button is interactable.
  click->OnPointerClick(data);
  // The second click comes 0.1 s after the accepted one and is dropped.
  Step(6);
  click->OnPointerClick(data);
  EXPECT_EQ(Played(), std::vector<std::string>{"button_push"});
  // Now 19 frames, about 0.32 s, lie between the first click and the third, over three times the
  // gap that got the second one dropped. The wait is there so that the silence can be put down to
  // the button's state and not to the throttle.
  Step(13);
  button->SetInteractable(false);
  click->OnPointerClick(data);
  EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
}  // namespace Quenfold
