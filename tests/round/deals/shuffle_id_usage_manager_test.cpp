/*
 * Follows the manager that reports rounds to the server, with a sender that records each request
 * instead of sending it. Rounds are played by publishing events: start and stop on the global bus,
 * magic moves on the board's own bus. The tests then answer the recorded requests by hand and
 * check what the manager stores and which tracking errors it raises. What must survive a restart
 * lives in QFPlayerPrefs, so a test can shape a start by writing those settings before it builds a
 * new manager.
 */
#include "round/deals/shuffle_id_usage_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "board/model/board_channel_classic.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/shuffle_id_usage_channel.h"
#include "support/fake_end_game_result.h"
#include "support/storage_fixture.h"
#include "support/test_game.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {
namespace {

using Manager = ShuffleIDUsageManager;
using Mod = ShuffleModifiers;

// The letter depends on how many moves fall in the middle and late parts: one middle is B, one
// late C, one of each D, two late E, one middle with two late F, and other mixes are A. The cases
// set the edges: 49 is still early and not counted, 99 is middle and 100 late, so {49, 100} is C
// and {99, 100, 200} is F.
TEST(ShuffleIDUsageScenario, LettersCountMidAndLateMagicMoves) {
  const struct {
    std::vector<int> moves;
    const char* letter;
  } cases[] = {
      {{10, 60, 120}, "D"}, {{120, 150}, "E"}, {{60, 70}, "A"}, {{}, "A"},       {{60}, "B"},
      {{49, 100}, "C"},     {{99, 100, 200}, "F"}, {{10, 20, 30}, "A"}, {{120, 130, 140}, "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Manager::ParseMagicMovesIntoScenario(&c.moves), c.letter) << testing::PrintToString(c.moves);
  }
  // No list at all counts like an empty one.
  EXPECT_EQ(Manager::ParseMagicMovesIntoScenario(nullptr), "A");
}

using Result = FakeEndGameResult;

class ShuffleIDUsageTest : public StorageTest {
 protected:
  struct Report {
    std::string url;
    std::map<std::string, std::string> params;
    // A short way to answer without reply text. A test that needs the server's text calls `answer`
    // instead, which is the same callback unwrapped.
    std::function<void(bool)> done;
    Manager::Done answer;
  };

  // Tests change these fields between rounds; the manager sees the current round's deal, and
  // whether that round is a continued one, through them.
  class Tournament : public ITournament {
   public:
    ShuffleModel GetCurrentShuffle() const override { return shuffle; }
    bool CurrentRoundIsContinue() const override { return continued; }
    ShuffleModel shuffle{4711, ShuffleModel::ShuffleType::EasyNo4K};
    bool continued = false;
  };
  class Tournaments : public BaseTournamentManager {
   public:
    explicit Tournaments(ITournament* model) { tournamentModel = model; }
  };

  ShuffleIDUsageTest() {
    // Published before a manager exists, since the managers built later by Restart() get their
    // tournament data from this provider.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    EventBus::Instance().AddListener<ShuffleIDUsageChannel::ShuffleIDUsageTrackingError>(
        this, [this](ShuffleIDUsageChannel::ShuffleIDUsageTrackingError& e) { trackingErrors.push_back(e.justTheStart); });
    game = platform::SceneObject::Create("Driver")->AddComponent<TestGame>(RoundPhase::Started);
  }
  ~ShuffleIDUsageTest() override {
    // The manager goes first because its sender writes to `reports`, a member declared after it
    // and so destroyed before it. The bus is shared by the whole process and outlives the fixture,
    // so the listener that captured `this` must be removed too.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(this);
  }

  // A fresh manager, as at a process start: what it knows comes from the settings.
  Manager& Restart() {
    // Assigning alone would build the new manager before destroying the old one, and for that
    // moment both would be listening and sharing the same settings.
    manager.reset();
    manager = std::make_unique<Manager>([this](const std::string& url, std::vector<std::pair<std::string, std::string>> params,
                                               Manager::Done answer) {
      // The fixture keeps the report with its callback, so a test can answer it late, more than
      // once, or after the manager has gone.
      Report report{url, {}, [answer](bool success) { answer(success, std::nullopt); }, answer};
      for (auto& [k, v] : params) report.params[k] = v;
      reports.push_back(std::move(report));
    });
    return *manager;
  }
  void StartRound() {
    // The same board bus goes with each round, so a listener left from an earlier round would
    // still hear this one's moves.
    GameChannel::StartGame start({}, boardBus, nullptr, game);
    EventBus::Instance().Publish(start);
  }
  // A null result stands for a round that stopped without being finished.
  void EndRound(std::shared_ptr<IEndGameResult> result) { EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::move(result))); }
  void UserMagic(int times) {
    // One arrival event stands for one use of magic. It goes to the board's bus, so it counts only
    // while a round is listening there.
    for (int i = 0; i < times; ++i) {
      BoardChannel::AfterCardsReachedDestination arrived({}, nullptr, nullptr, nullptr, BoardChannel::MoveCardSource::MAGIC);
      boardBus->Publish(arrived);
    }
  }
  // A run that already reported a round, so the first-run rule is out of the way.
  void PastFirstRun() { QFPlayerPrefs::SetPref(Manager::firstGameAfterUpdatePPKey, false); }

  Tournament model;
  Tournaments tournaments{&model};
  TestGame* game = nullptr;
  std::shared_ptr<IEventBus> boardBus = EventBus::BusFactory();
  std::unique_ptr<Manager> manager;
  std::vector<Report> reports;
  // One entry for each error: true when a start is acknowledged with no finish since the last one,
  // false when a finish is acknowledged without a start.
  std::vector<bool> trackingErrors;
};

TEST_F(ShuffleIDUsageTest, EndResultLabelsFollowTheResultAndTheUsersMagic) {
  const struct {
    ResultType result;
    int magic;
    const char* label;
  } cases[] = {
      {ResultType::Won4K, 2, "win_2_magic"},        {ResultType::Won4K, 6, "win_6p_magic"},
      {ResultType::Won, 5, "win_points_5_magic"},   {ResultType::Won, 7, "win_points_6p_magic"},
      {ResultType::LosePower, 0, "lose_event_0_magic"}, {ResultType::LosePower, 3, "lose_event_1p_magic"},
      {ResultType::Lost4K, 0, "lose_4k_0_magic"},   {ResultType::Lost4K, 1, "lose_4k_1p_magic"},
      {ResultType::Forfeit, 1, "lose_1p_magic"},    {ResultType::Draw, 0, "lose_0_magic"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Manager::GetEndResultLabel(std::make_shared<Result>(c.result), c.magic), c.label);
  }
  // Without a result the label is empty and an error is logged; there is no guess at a loss.
  EXPECT_EQ(Manager::GetEndResultLabel(nullptr, 0), "");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Game result not set yet!"));
}

TEST_F(ShuffleIDUsageTest, ModifiersGoAsOneQuotedEntryEachInTheRoundsOrder) {
  // AIHelper is written as the scenario letter and not as "true": the moves {60, 120} below are
  // one middle and one late, which gives D. CantMoveCardsFromFoundation turns into "foundation"
  // with the value "false".
  EXPECT_EQ(Manager::ModifiersParameter({}, {}), "{}");
  EXPECT_EQ(Manager::ModifiersParameter({Mod::Magnet, Mod::CantMoveCardsFromFoundation}, {}),
            R"({ "magnet":"true", "foundation":"false"})");
  EXPECT_EQ(Manager::ModifiersParameter({Mod::AIHelper, Mod::Puzzle_v1, Mod::Basement, Mod::FoundationUndoEnabled}, {60, 120}),
            R"({ "scenario":"D", "puzzle_v1":"true", "basement_event":"true", "foundation_undo":"true"})");
}

TEST_F(ShuffleIDUsageTest, ARoundIsReportedAtItsStartAndItsEndWithTheUsersMagic) {
  PastFirstRun();
  game->modifiers = {Mod::Magnet, Mod::CantMoveCardsFromFoundation};
  Restart();
  StartRound();
  // An ASSERT, as the lines below index the first report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].url, Manager::Address());
  EXPECT_TRUE(reports[0].url.ends_with("/shuffleUsage/v1/Update"));
  EXPECT_EQ(reports[0].params["shuffleId"], "4711");
  EXPECT_EQ(reports[0].params["event"], "start");
  EXPECT_EQ(reports[0].params["modifiers"], R"({ "magnet":"true", "foundation":"false"})");
  ASSERT_TRUE(manager->CurrentRoundData());
  // The record keeps the modifiers as numbers in the round's order, here 4 for Magnet and then 3,
  // and carries the version that a later start compares.
  EXPECT_EQ(manager->CurrentRoundData()->ToString(),
            R"({"version":4,"shuffleId":4711,"aiHelperMagicUsed":0,"userMagicUsed":0,"aiHelperMoveMagicUsage":[],"shuffleModifiers":[4,3]})");

  UserMagic(2);
  EndRound(std::make_shared<Result>(ResultType::Won4K));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].params["event"], "win_2_magic");
  // A finished round leaves nothing behind, in memory or in the settings, so the next start cannot
  // take it for one to continue.
  EXPECT_FALSE(manager->CurrentRoundData());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(Manager::roundDataPPKey));
  EXPECT_FALSE(manager->GameStarted());

  // The board's bus is let go with the round: later magic counts for no round.
  UserMagic(1);
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "Not tracking magic usage!"));
}

TEST_F(ShuffleIDUsageTest, TheFirstRunAfterAnUpdateDoesNotReportTheRoundAlreadyRunning) {
  model.continued = true;
  Restart();
  // PastFirstRun() was left out on purpose: with nothing stored, the manager takes this for the
  // first run after an update.
  ASSERT_TRUE(manager->IsFirstGameAfterUpdate());
  StartRound();
  UserMagic(1);
  EndRound(std::make_shared<Result>(ResultType::Won));
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(manager->IsFirstGameAfterUpdate());
  // The default is true, so a missing key would fail here as well; false must really have been
  // stored.
  EXPECT_FALSE(QFPlayerPrefs::GetPref(Manager::firstGameAfterUpdatePPKey, true));

  // A new round right after an update is reported and clears the flag at once.
  QFPlayerPrefs::DeletePref(Manager::firstGameAfterUpdatePPKey);
  model.continued = false;
  Restart();
  StartRound();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(manager->IsFirstGameAfterUpdate());
}

TEST_F(ShuffleIDUsageTest, AcknowledgementsReportAMissingStartOrFinish) {
  PastFirstRun();
  Restart();
  StartRound();
  reports.back().done(true);
  EXPECT_TRUE(trackingErrors.empty());
  EndRound(nullptr);  // abandoned: no finish report
  EXPECT_EQ(reports.size(), 1u);
  // The abandoned round sent no finish, so this start is acknowledged straight after another
  // start, and that is the error reported as true.
  StartRound();
  reports.back().done(true);
  EXPECT_EQ(trackingErrors, std::vector<bool>{true});
  // An acknowledged start is remembered as an empty text and an acknowledged finish as "event".
  // The default "x" tells a stored empty text from a missing key.
  EXPECT_EQ(QFPlayerPrefs::GetPref(Manager::lastServerResponseEventParameterPPKey, std::string("x")), "");

  // A failed report changes nothing; a finish after an acknowledged start is in order.
  UserMagic(1);
  EndRound(std::make_shared<Result>(ResultType::Forfeit));
  EXPECT_EQ(reports.back().params["event"], "lose_1p_magic");
  // The same finish is answered twice, first as failed and then as received; the remembered event
  // moves on with the second answer alone.
  reports.back().done(false);
  EXPECT_EQ(QFPlayerPrefs::GetPref(Manager::lastServerResponseEventParameterPPKey, std::string("x")), "");
  reports.back().done(true);
  EXPECT_EQ(trackingErrors, std::vector<bool>{true});
  EXPECT_EQ(QFPlayerPrefs::GetPref(Manager::lastServerResponseEventParameterPPKey, std::string()), "event");

  // After installation, a finish acknowledged before any start.
  QFPlayerPrefs::DeletePref(Manager::lastServerResponseEventParameterPPKey);
  Restart();
  StartRound();
  EndRound(std::make_shared<Result>(ResultType::Lost));
  reports.back().done(true);
  EXPECT_EQ(trackingErrors, (std::vector<bool>{true, false}));

  // An answer that comes after the manager has gone changes nothing.
  StartRound();
  // Copied out before the manager is destroyed. The callback then runs with no manager behind it,
  // so it must notice that and not reach into it.
  auto late = reports.back().done;
  manager.reset();
  late(true);
  EXPECT_EQ(trackingErrors.size(), 2u);
}

TEST(ShuffleIDUsageReply, TheMessageIsReadFromDataMessageOfAnyReply) {
  // A message that is a number is taken as its text, so 12 becomes "12". A missing or null
  // message, data that isn't an object, an array at the top, broken JSON, empty text and no reply
  // at all each give no message and no exception.
  const struct {
    std::optional<std::string> reply;
    std::optional<std::string> message;
  } cases[] = {
      {R"({"status":200,"data":{"message":"no previous event"}})", "no previous event"},
      {R"({"data":{"message":12}})", "12"},
      {R"({"status":200,"data":{}})", std::nullopt},
      {R"({"data":{"message":null}})", std::nullopt},
      {R"({"data":"message"})", std::nullopt},
      {R"([1,2])", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Manager::ReplyMessage(c.reply), c.message) << c.reply.value_or("(none)");
}

// The server's message on a finish without a start is only logged: the finish still counts.
TEST_F(ShuffleIDUsageTest, AFinishReplyWithTheServersMessageIsStillAnAcknowledgement) {
  PastFirstRun();
  Restart();
  StartRound();
  reports.back().done(true);
  EndRound(std::make_shared<Result>(ResultType::Won));
  // Answered through `answer` because `done` has no way to carry the reply text.
  reports.back().answer(true, std::string(R"({"status":200,"data":{"message":"no previous event"}})"));
  EXPECT_EQ(QFPlayerPrefs::GetPref(Manager::lastServerResponseEventParameterPPKey, std::string()), "event");
  EXPECT_TRUE(trackingErrors.empty());
  EXPECT_TRUE(logs.Contains("ShuffleIDUsage server message: no previous event"));
}

TEST_F(ShuffleIDUsageTest, AContinuedRoundFinishesWithTheRecordOfItsStartUnlessItsModifiersChanged) {
  PastFirstRun();
  game->modifiers = {Mod::Magnet, Mod::AIHelper};
  Restart();
  StartRound();
  UserMagic(3);
  // The pause writes the round's record to the settings; without it the restart below would find
  // nothing to continue.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  ASSERT_TRUE(QFPlayerPrefs::HasKey(Manager::roundDataPPKey));

  // The same deal and modifiers, in another order: the stored record goes on, without a start.
  model.continued = true;
  game->modifiers = {Mod::AIHelper, Mod::Magnet};
  Restart();
  StartRound();
  // Still the one report from the first start: a continued round does not announce itself again.
  EXPECT_EQ(reports.size(), 1u);
  UserMagic(1);
  EndRound(std::make_shared<Result>(ResultType::Won4K));
  ASSERT_EQ(reports.size(), 2u);
  // Three uses before the restart, taken from the stored record, and one after it make four.
  EXPECT_EQ(reports[1].params["event"], "win_4_magic");

  // Other modifiers: the mismatch is logged and the round finishes with fresh data.
  model.continued = false;
  StartRound();
  // Stores a record of deal 4711 with two modifiers, which then meets deal 99 with one modifier
  // after the restart, so both mismatches are logged.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  model.continued = true;
  model.shuffle = ShuffleModel(99, ShuffleModel::ShuffleType::EasyNo4K);
  game->modifiers = {Mod::AIHelper};
  Restart();
  StartRound();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "ShuffleIDUsageManager : Shuffle id mismatch!"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "ShuffleIDUsageManager : modifiers mismatch!"));
  EXPECT_EQ(manager->CurrentRoundData()->shuffleId, 99);
  EndRound(std::make_shared<Result>(ResultType::Lost));
  EXPECT_EQ(reports.back().params["event"], "lose_0_magic");
}

TEST_F(ShuffleIDUsageTest, StoredRecordsOfAnotherVersionOrUnreadableAreDropped) {
  PastFirstRun();
  // Version 3 is not the current 4, so the record is dropped as a whole, although its shuffleId
  // could be read.
  QFPlayerPrefs::SetPref(Manager::roundDataPPKey, std::string(R"({"version":3,"shuffleId":5})"));
  Restart();
  EXPECT_FALSE(manager->CurrentRoundData());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(Manager::roundDataPPKey));

  // Unreadable, a field of the wrong kind or an unknown modifier: damage, named in the log, and
  // dropped so it does not fail again on the next start.
  struct Damage {
    const char* stored;
    const char* named;
  };
  // One case for each kind of damage. The last one has a list whose entry 0 is known and whose
  // entry 9 is not, and the log names the bad one by its position, 1.
  for (const Damage& d : {Damage{"{not json", "Could not load round data from storage. Error : "},
                          Damage{R"({"version":4,"shuffleId":"5"})", "shuffleId has the wrong kind"},
                          Damage{R"({"version":4,"shuffleId":5,"shuffleModifiers":[0,9]})", "shuffleModifiers[1]"}}) {
    SCOPED_TRACE(d.stored);
    QFPlayerPrefs::SetPref(Manager::roundDataPPKey, std::string(d.stored));
    Restart();
    EXPECT_FALSE(manager->CurrentRoundData());
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, d.named));
    EXPECT_FALSE(QFPlayerPrefs::HasKey(Manager::roundDataPPKey));
  }

  QFPlayerPrefs::SetPref(Manager::roundDataPPKey,
                         std::string(R"({"version":4,"shuffleId":5,"aiHelperMagicUsed":1,"userMagicUsed":2,"aiHelperMoveMagicUsage":[120],"shuffleModifiers":[0]})"));
  Restart();
  ASSERT_TRUE(manager->CurrentRoundData());
  EXPECT_EQ(manager->CurrentRoundData()->userMagicUsed, 2);
  EXPECT_EQ(manager->GetCurrentAiHelperScenario(), "C");
}

TEST_F(ShuffleIDUsageTest, AnIdentitySwitchKeepsTheRoundOpenAndDropsItsDataWhenTheDocumentChanged) {
  PastFirstRun();
  Restart();
  StartRound();
  // The switch's reset stops the round without finishing it.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  // The stop has to come after the reset event: then it belongs to the switch, and the round and
  // its data stay open.
  EndRound(nullptr);
  EXPECT_TRUE(manager->GameStarted());
  ASSERT_TRUE(manager->CurrentRoundData());

  EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(true));
  EXPECT_FALSE(manager->CurrentRoundData());
  // The default "x" shows that an empty text is stored here, where a finished round removes the
  // key.
  EXPECT_EQ(QFPlayerPrefs::GetPref(Manager::roundDataPPKey, std::string("x")), "");
  // The first stop after the switch neither ends the round nor reports it. The second one ends it
  // and finds no data left, which is logged as an error.
  EndRound(std::make_shared<Result>(ResultType::Won));
  EXPECT_TRUE(manager->GameStarted());
  EXPECT_EQ(reports.size(), 1u);

  EndRound(std::make_shared<Result>(ResultType::Won));
  EXPECT_FALSE(manager->GameStarted());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Current round data not initialized when game finished!"));
}

}  // namespace
}  // namespace Quenfold
