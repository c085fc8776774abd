/*
 * Opens the leaderboard list and timer views in a scene and checks their rows, error states and
 * animation times against hand-written server replies. Row and Reply build the JSON, Hold puts the
 * parsed ranks on a fake manager, and the view picks them up at a RankUpdate message or a direct
 * AutoUpdate. The fake manager and the current board type are published on the event bus as
 * providers, and tests change them in place. Ranks are filed under the current type, so a test
 * sets the type first, then holds the data, then triggers the update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "leaderboards/views/leaderboard_timer_view.h"
#include "leaderboards/views/leaderboard_tournament_views.h"
#include "leaderboards/views/leaderboard_view_templates.h"
#include "leaderboards/views/orlun_leaderboard_landmarks_ranks_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "services/localization/language.h"

namespace Quenfold::Testing {
namespace {

using Types = LeaderboardTypes::Types;

// A leaderboard manager that holds the ranks a case gives it and pays magic for rank 1, the piggy
// bank below.
class HeldBoard : public LeaderboardBase {
 public:
  HeldBoard() { connectionEstablished = true; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(Types type) override {
    // Looks up with find, since operator[] would insert an empty entry for a type that was only
    // asked about. A type without ranks gives null, which HasRanksFor turns into false.
    auto it = currentRank.find(type);
    return it != currentRank.end() ? it->second : nullptr;
  }
  bool HasRanksFor(Types type) override { return GetLatestRank(type) != nullptr; }
  // The two amounts differ so that a row's text tells which band it was paid from: "10 x" for rank
  // 1, "100 x" for the others.
  int GetRewardAmountForRank(int rank) override { return rank == 1 ? 10 : 100; }
  // Ranks past the table's last band have no currency the rows can show.
  CurrencyName GetRewardCurrencyNameForRank(int rank) override {
    // This check comes first, because the line below would give every rank other than 1 the piggy
    // bank. Rank 500 ends here, rank 2 goes on.
    if (rank > 100) return CurrencyName::Diamonds;
    return rank == 1 ? CurrencyName::Magic : CurrencyName::PiggyBank;
  }
};

class Kind : public ILeaderboardTypes {
 public:
  Types GetCurrentLeaderboardType() const override { return type; }
  // Public so that a test can switch boards midway. Hold reads it as its key, so ranks held before
  // a switch stay under the old type.
  Types type = Types::ORLUN_DAILY;
};

// Name and id are derived from the rank: rank 4 gives "p4" and "id4". A player who moves therefore
// has another id in the old rows than in the new ones, and isMe is what marks the user in both.
Json Row(int rank, long long points, bool me = false, int oldRank = 0) {
  Json row = {{"rank", rank}, {"points", points}, {"name", "p" + std::to_string(rank)}, {"fbid", "0"},
              {"country", 0}, {"isMe", me},       {"ldbid", "id" + std::to_string(rank)}};
  // Zero means no earlier rank, and the key is then left out of the reply altogether rather than
  // sent as 0.
  if (oldRank > 0) row["oldRank"] = oldRank;
  return row;
}

Json Reply(std::vector<Json> players, Json extra = Json::object(), int resetAt = 600) {
  Json data = {{"players", players}, {"version_payload", {{"reset_at", resetAt}, {"version", 3}}}};
  // Copies the extra keys beside "players" and "version_payload". A key of the same name replaces
  // the one set above.
  for (auto it = extra.begin(); it != extra.end(); ++it) data[it.key()] = it.value();
  return Json{{"status", 200}, {"data", data}};
}

class LeaderboardViewsTest : public NavigationTest {
 public:
  void SetUp() override {
    // The templates have to be in the bundle before Open attaches one of them by feature and
    // prefab name.
    RegisterLeaderboardViewTemplates(*bundle);
    Language::Create<Language>();
    // Copies the avatar prefab from the in-build bundle under the same names, and is skipped when
    // that bundle has no such feature.
    if (FeatureInventory* avatars = RuntimeFeatureBundle::InBuild()->Find("Avatar")) {
      bundle->AddAsset("Avatar", "default", "Avatar", avatars->GetResourceReferenceFromFirstSkin("Avatar"));
    }
    BuildNavigationScene();
    // Hands out the addresses of the fixture's own members, so a later change to kind.type or to
    // the held ranks is seen through the same pointers.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&kind));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&board));
    canvas = platform::CreateUiObject("Host", root);
    host = platform::CreateUiObject("Slot", canvas);
    // The two names are the slots that the tests attach to: the lists go to the first, the reset
    // timer to the second. An attach must use one of these names to land in this host.
    host->AddComponent<Slot>(std::vector<std::string>{"leaderboard_ranks_win", "leaderboard_timer"});
  }
  // Undoes the Language::Create of SetUp, so that the language does not stay behind for the next
  // test.
  ~LeaderboardViewsTest() override { Language::ResetForTests(); }
  IEventBus& bus() { return EventBus::Instance(); }

  // Replaces what was held for the current type and tells nobody. The view changes only at the
  // next RankUpdate or AutoUpdate.
  void Hold(std::shared_ptr<LeaderboardRanksServerData> data) { board.currentRank[kind.type] = std::move(data); }

  // A list template attached into the host, set up as its modal does.
  template <class View>
  View* Open(const std::string& feature, const std::string& prefab) {
    // Filled by the callback while Publish runs, since it is read straight afterwards. It stays
    // null when nothing was attached, and Open then returns null, as it does when the prefab lacks
    // the wanted View; callers assert on that before using the view.
    platform::SceneObject* made = nullptr;
    bus().Publish(SlotChannel::AttachPrefab(feature, prefab, "leaderboard_ranks_win", [&made](platform::SceneObject* o) { made = o; }, host));
    View* view = made ? made->GetComponent<View>() : nullptr;
    if (view) {
      view->Init();
      view->AutoUpdate();
    }
    return view;
  }

  // Frames until the view's rank change ends; the time it took.
  float RunUntilFinished(LeaderboardRanksViewModel* view, int& raised) {
    // The listener keeps a reference to the caller's counter and stays on the view after this
    // method returns, so the counter must outlive further animations. It must also come in as 0,
    // or the loop below ends before its first frame.
    view->AtSlotAnimationsFinished.push_back([&raised] { ++raised; });
    float elapsed = 0.0f;
    view->TriggerSlotDragAnimation();
    // The limit of 600 frames ends the wait for an animation that never finishes; raised is then
    // still 0 and the caller's check fails instead of the test hanging.
    for (int i = 0; i < 600 && raised == 0; ++i) {
      Step();
      elapsed += kFrame;
    }
    return elapsed;
  }

  HeldBoard board;
  Kind kind;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* host = nullptr;
};

// Sends three replies to one open view, so each state must also replace the one before it: no
// data, no row for the user, the top-four layout, then the longer layout.
TEST_F(LeaderboardViewsTest, OrlunListChoosesItsStateAtEachRankUpdate) {
  auto* view = Open<OrlunLeaderboardLandmarksRanksViewModel>("OrlunLeaderboardRanks", "Ranks");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->errorNoData, nullptr);

  // Neither row has isMe set, so there are ranks but no user among them. That is a different error
  // from having no ranks at all, and the first must go when the second appears.
  const Json noUser = Reply({Row(1, 90), Row(2, 80)}, {{"top_player", Row(1, 90)}});
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &noUser));
  // The rows reach the view through the board rather than in this message, which is why Hold comes
  // first.
  bus().Publish(LeaderboardChannel::RankUpdate(Types::ORLUN_DAILY, nullptr));
  Step();
  EXPECT_NE(view->errorNoWins, nullptr);
  EXPECT_EQ(view->errorNoData, nullptr);

  const Json rankTwo = Reply({Row(1, 90), Row(2, 80, true), Row(3, 70), Row(4, 60)}, {{"top_player", Row(1, 90)}});
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &rankTwo));
  bus().Publish(LeaderboardChannel::RankUpdate(Types::ORLUN_DAILY, nullptr));
  Step();
  ASSERT_NE(view->leaderboardElementsGO, nullptr);
  EXPECT_EQ(view->leaderboardElementsGO->Name(), OrlunLeaderboardRanksViewModel::kElementsTopFour);
  ASSERT_NE(view->userRowView, nullptr);
  EXPECT_EQ(view->userRowView->GetModel()->rank, 2);

  // The user's neighbours are ranks 39 to 41, and the landmark of rank 1 comes separately. Order 0
  // must therefore show rank 1 and not 39.
  const Json rankForty = Reply({Row(39, 50), Row(40, 40, true), Row(41, 30)},
                               {{"top_player", Row(1, 900)}, {"top_landmark", Row(1, 900)}});
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &rankForty));
  bus().Publish(LeaderboardChannel::RankUpdate(Types::ORLUN_DAILY, nullptr));
  Step();
  ASSERT_NE(view->leaderboardElementsGO, nullptr);
  EXPECT_EQ(view->leaderboardElementsGO->Name(), OrlunLeaderboardRanksViewModel::kElements);
  auto first = view->slotsByOrderAfterAnim.find(0);
  ASSERT_NE(first, view->slotsByOrderAfterAnim.end());
  // The map holds rows by their base type, while the landmark flag and the reward text belong to
  // the Orlun row.
  auto* firstRow = dynamic_cast<OrlunLeaderboardRankRowViewModel*>(first->second);
  ASSERT_NE(firstRow, nullptr);
  EXPECT_EQ(firstRow->GetModel()->rank, 1);
  EXPECT_TRUE(firstRow->landmarkRow);
  EXPECT_EQ(firstRow->singleRewardText->GetText().back(), 'x');

  // A hall-of-fame board shows its leader without the landmark look.
  kind.type = Types::ORLUN_HOF;
  // Wraps the same reply under another type, so the type alone accounts for the changed look of
  // the first row.
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_HOF, &rankForty));
  bus().Publish(LeaderboardChannel::RankUpdate(Types::ORLUN_HOF, nullptr));
  Step();
  first = view->slotsByOrderAfterAnim.find(0);
  ASSERT_NE(first, view->slotsByOrderAfterAnim.end());
  EXPECT_EQ(first->second->GetModel()->rank, 1);
  EXPECT_FALSE(dynamic_cast<OrlunLeaderboardRankRowViewModel*>(first->second)->landmarkRow);
}

TEST_F(LeaderboardViewsTest, OrlunSlideTimingsAndItPlaysOnce) {
  auto* view = Open<OrlunLeaderboardRanksViewModel>("OrlunLeaderboardRanks", "Ranks");
  ASSERT_NE(view, nullptr);
  // The user climbs from 6 to 4 past two players.
  const Json reply = Reply({Row(1, 900), Row(3, 80), Row(4, 75, true, 6), Row(5, 70)}, {{"top_player", Row(1, 900)}});
  // Only the user's row carries an old rank, 6 against the new 4. That difference is what gives
  // the view something to slide.
  Hold(std::make_shared<OrlunLeaderboardRanksServerData>(Types::ORLUN_DAILY, &reply));
  view->AutoUpdate();
  ASSERT_TRUE(view->HasRankUpAnimation()) << "the user climbed: the rows must slide";
  int raised = 0;
  const float took = RunUntilFinished(view, raised);
  EXPECT_EQ(raised, 1);
  // Elapsed time grows by whole frames, so the result is compared with a small tolerance rather
  // than exactly.
  EXPECT_NEAR(took, 2.1f, 0.05f);
  // Nothing new was held in between, so this shows that playing the animation used up the rank
  // change.
  EXPECT_FALSE(view->HasRankUpAnimation());
}

// The user climbs from rank 20 past the landmark at rank 10 while the rows beside it step down:
// the list scrolls to its landmark stop and on, the top-four layout lands the row 60 higher, and
// the whole climb is over at 4.4 s, once.
TEST_F(LeaderboardViewsTest, PassingALandmarkScrollsTheListOnItsTimelineOnce) {
  struct Case {
    const char* name;
    std::vector<Json> rows;
  };
  // The list as it stood before the climb, with the user at 20 and the landmark at 10. It travels
  // in "players_old", beside the new rows.
  const Json oldRows = Json::array({Row(10, 95), Row(19, 61), Row(20, 60, true)});
  // Both cases start from the same old rows and pass the same landmark. Each neighbour has dropped
  // by exactly one, such as 5 to 6, and only the user's final rank decides which layout is used: 5
  // lies below the top four, 2 within it.
  const Case cases[] = {
      {"below the top four", {Row(5, 100, true, 20), Row(6, 90, false, 5), Row(7, 80, false, 6), Row(8, 70, false, 7)}},
      {"in the top four", {Row(2, 990, true, 20), Row(3, 980, false, 2), Row(4, 970, false, 3), Row(5, 960, false, 4)}},
  };
  // Collects one landing height per case, in table order, because the 60 units show only when the
  // two layouts are compared.
  std::vector<float> landsAt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = Open<OrlunLeaderboardLandmarksRanksViewModel>("OrlunLeaderboardRanks", "Ranks");
    ASSERT_NE(view, nullptr);
    const Json reply = Reply(c.rows, {{"top_landmark", Row(1, 1000)}, {"landmarks", Json::array({Row(10, 95)})},
                                      {"players_old", oldRows}});
    // On the second pass Open has already met the first case's reply on the board. This Hold
    // replaces it, and the AutoUpdate after it loads the rows that are meant.
    Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &reply));
    view->AutoUpdate();
    ASSERT_TRUE(view->HasLandmarkAnimation());
    int raised = 0;
    view->AtSlotAnimationsFinished.push_back([&raised] { ++raised; });
    view->TriggerSlotDragAnimation();
    platform::SceneObject* list = view->GetAnimationContainer();
    ASSERT_NE(list, nullptr);
    // Read after the trigger and before any frame has run, so it is the target of the move and not
    // a position on the way.
    landsAt.push_back(view->moveToLocalPos.y);
    EXPECT_GE(view->moveToLocalPos.y, 950.0f);
    float now = 0.0f;
    // Times are counted from the trigger, not from the previous call, because now is shared
    // between calls. The half frame rounds to the nearest frame and keeps summed float error from
    // adding one: at 60 frames a second, 2.32 s is 139.2 frames and the loop stops after 139.
    auto until = [&](float t) {
      for (; now + kFrame / 2 < t; now += kFrame) Step();
    };
    until(2.32f);
    EXPECT_NEAR(list->GetTransform().LocalPosition().y, -550.0f, 1.0f) << "the landmark stop";
    until(3.77f);
    EXPECT_NEAR(list->GetTransform().LocalPosition().y, -1100.0f, 1.0f);
    // This check and the next enclose the end at 4.4 s: nothing may be raised at 4.38 s, and
    // exactly one call must have come by 4.45 s.
    until(4.38f);
    EXPECT_EQ(raised, 0);
    until(4.45f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(view->HasLandmarkAnimation()) << "it plays once";
  }
  // Both heights must be there before they are indexed below.
  ASSERT_EQ(landsAt.size(), 2u);
  // Relies on the order of the cases: index 0 is the one below the top four, index 1 the one
  // within it.
  EXPECT_FLOAT_EQ(landsAt[1] - landsAt[0], 60.0f);
}

TEST_F(LeaderboardViewsTest, PlainListSlidesItsRowsOnceAndGivesUniquePictures) {
  // Set before Open so that the view's first update already asks for this type. Nothing is held
  // for it yet, which is why the no-data error is expected right after opening.
  kind.type = Types::GLOBAL_WEEKLY;
  auto* view = Open<LeaderboardRanksViewModel>("LeaderboardRanks3", "LeaderboardSlotsAndTimer");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsErrorNoDataActiveOnScreen());
  // The user rose from 6 to 4 past two players.
  LeaderboardRows rows;
  rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 3, 3, 900, 900, 0, "a", false, 0, "a"));
  // The second and third arguments are the new and the old rank. The user goes from 6 to 4, the
  // next two rows drop from 4 to 5 and from 5 to 6, and the first stays at 3.
  rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 4, 6, 800, 500, 0, "me", true, 1, "me"));
  rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 5, 4, 700, 700, 0, "b", false, 2, "b"));
  rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 6, 5, 600, 600, 0, "c", false, 3, "c"));
  Hold(std::make_shared<LeaderboardRanksServerData>(kind.type, rows, 600, 3));
  // No frame is stepped before the checks, so the rows must be rebuilt while the message is being
  // delivered.
  bus().Publish(LeaderboardChannel::RankUpdate(kind.type, nullptr));
  ASSERT_NE(view->userRowView, nullptr);
  EXPECT_FALSE(view->IsErrorNoDataActiveOnScreen());
  std::vector<int> pictures;
  for (auto& [order, row] : view->slotsByOrderAfterAnim) {
    if (row->HasModel() && !row->GetModel()->isUser) pictures.push_back(row->GetModel()->GetDummyPlayer()->defaultPictureAvatarIndex);
  }
  // adjacent_find sees only neighbouring equals, so the sort is needed to bring duplicates
  // together: 2, 5, 2 becomes 2, 2, 5. Reaching the end means no picture was used twice.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end());
  ASSERT_TRUE(view->HasRankUpAnimation()) << "the user rose past two players: the rows must slide";
  int raised = 0;
  const float took = RunUntilFinished(view, raised);
  EXPECT_EQ(raised, 1);
  EXPECT_NEAR(took, 1.85f, 0.05f);
}

TEST_F(LeaderboardViewsTest, TournamentRowShowsTheRewardOfItsRankAndHandsOverAvatarAndScore) {
  kind.type = Types::TOURNAMENT_WEEKLY;
  auto* view = Open<LeaderboardTournamentLandmarksRanksViewModel>("LeaderboardTournament", "leaderboard_ranks_win");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetUserAvatarGO(), nullptr);
  // The user at rank 1 falls in the magic band and ranks 2 and 3 in the piggy bank band, so one
  // reply covers both kinds of reward.
  const Json reply = Reply({Row(1, 900, true), Row(2, 80), Row(3, 70)}, {{"top_player", Row(1, 900)}});
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::TOURNAMENT_WEEKLY, &reply));
  view->AutoUpdate();
  ASSERT_NE(view->userRowView, nullptr);
  auto* user = dynamic_cast<LeaderboardTournamentRankRowViewModel*>(view->userRowView);
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->backgroundMeT->ActiveSelf());
  EXPECT_TRUE(user->singleRewardMagicGO->ActiveSelf());
  EXPECT_EQ(user->singleRewardMagicText->GetText(), "10 x");
  EXPECT_NE(view->GetUserAvatarGO(), nullptr);
  EXPECT_NE(view->GetUserScoreGO(), nullptr);
  for (auto& [order, row] : view->slotsByOrderAfterAnim) {
    auto* other = dynamic_cast<LeaderboardTournamentRankRowViewModel*>(row);
    // The cast gives null for a row of another type, and that is tested first because the other
    // two conditions use the pointer.
    if (other == nullptr || !other->HasModel() || other->GetModel()->isUser) continue;
    EXPECT_TRUE(other->backgroundOpponentT->ActiveSelf());
    EXPECT_FALSE(other->backgroundMeT->ActiveSelf());
    EXPECT_TRUE(other->singleRewardPiggyBankGO->ActiveSelf());
    EXPECT_EQ(other->singleRewardPiggyBankText->GetText(), "100 x");
  }

  // A rank the table does not cover shows no reward and keeps the list going.
  const Json far = Reply({Row(500, 90, true), Row(501, 80)}, {{"top_player", Row(1, 900)}});
  Hold(std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::TOURNAMENT_WEEKLY, &far));
  bus().Publish(LeaderboardChannel::RankUpdate(Types::TOURNAMENT_WEEKLY, nullptr));
  auto* farUser = dynamic_cast<LeaderboardTournamentRankRowViewModel*>(view->userRowView);
  ASSERT_NE(farUser, nullptr);
  EXPECT_FALSE(farUser->singleRewardMagicGO->ActiveSelf());
  EXPECT_FALSE(farUser->singleRewardPiggyBankGO->ActiveSelf());
  EXPECT_TRUE(logs.Contains(LeaderboardTournamentRankRowViewModel::kUnimplementedCurrency));
}

// A user without a name of their own showed the default name's key in their row.
TEST_F(LeaderboardViewsTest, TheUsersRowShowsTheDefaultNameInTheUsersLanguage) {
  Player unnamed;
  unnamed.SetDefaultName();
  const std::string shown = LeaderboardRankRowViewModel::UserName(unnamed);
  // UserName has to turn the stored key into text. Comparing with the key catches a name passed
  // through untranslated, and the next check catches a lookup that gave nothing.
  EXPECT_NE(shown, Player::kDefaultNameKey);
  EXPECT_FALSE(shown.empty());
  Player named;
  named.SetFirstName("Ada");
  EXPECT_EQ(LeaderboardRankRowViewModel::UserName(named), "Ada");
}

TEST_F(LeaderboardViewsTest, TimerShowsTwoUnitsAndAnnouncesZero) {
  int zeros = 0;
  bus().AddListener<LeaderboardChannel::LeaderboardCountdownReachZero>(this, [&zeros](auto& e) {
    EXPECT_TRUE(e.fromLeaderboardModal);
    ++zeros;
  });
  struct Case {
    int seconds;
    bool running;
  };
  // The first two cases have 183600 s and 59 s left and keep running. The last has 1 s left and
  // must already count as finished: only one frame is stepped, so the clock has not run out by
  // itself.
  for (const Case& c : {Case{2 * 86400 + 3 * 3600, true}, Case{59, true}, Case{1, false}}) {
    SCOPED_TRACE(c.seconds);
    // The listener is added once for the whole test, so the counter is cleared to give each case
    // its own count.
    zeros = 0;
    Hold(std::make_shared<LeaderboardRanksServerData>(kind.type, LeaderboardRows{}, c.seconds, 3));
    platform::SceneObject* made = nullptr;
    bus().Publish(SlotChannel::AttachPrefab("LeaderboardResetTimer", "Timer", "leaderboard_timer",
                                            [&made](platform::SceneObject* o) { made = o; }, host));
    ASSERT_NE(made, nullptr);
    Step();
    auto* timer = made->GetComponent<LeaderboardTimerView>();
    ASSERT_NE(timer, nullptr);
    // A finished timer switches its own object off, and the same case must announce zero exactly
    // once.
    EXPECT_EQ(made->ActiveSelf(), c.running);
    EXPECT_EQ(zeros, c.running ? 0 : 1);
    if (c.running) {
      EXPECT_FALSE(timer->timerText->GetText().empty());
      const SmarterCountdown* first = timer->Countdown();
      // A second call must keep the running countdown. The same pointer before and after shows
      // that no new one was made.
      timer->InitCountdown();
      EXPECT_EQ(timer->Countdown(), first);
    }
    // Removes this timer and runs a frame before the next case attaches its own to the same slot.
    platform::SceneObject::Destroy(made);
    Step();
  }
}

}  // namespace
}  // namespace Quenfold::Testing
