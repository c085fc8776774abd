/*
 * Fills the results screen, then plays the score breakdown and announces the end. Init takes the
 * manager, the players and the result, and the result picks the ribbon, background, mascot, rays
 * and separators. The breakdown counts the scores up in three rounds, each starting from the
 * totals the one before reached, and after a reading pause starts the out-animation. When the
 * animations complete, the finished event carries the result to the listeners. Init has to run
 * first, since the later steps use the players and the result it stores.
 */
#include "round/screens/game_results_view_model.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "core/base/game_object_helper.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/random/random_utils.h"
#include "navigation/core/resource_loader.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/iend_game_result.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "round/results/end_game_result.h"
#include "round/screens/round_screen_avatars.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/tournament_channel.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

enum class Outcome { Win, Lose, Draw, Other };

// The graphics need only the outcome, so the 4K results fall in with the plain ones; SetRibbonText
// tells them apart again. Values not listed, Abandon among them, become Other.
Outcome OutcomeOf(ResultType result) {
  switch (result) {
    case ResultType::Won:
    case ResultType::Won4K: return Outcome::Win;
    case ResultType::Lost:
    case ResultType::Lost4K: return Outcome::Lose;
    case ResultType::Draw: return Outcome::Draw;
    default: return Outcome::Other;
  }
}

RibbonViewModel::Backgrounds RibbonBackground(Outcome outcome) {
  using Backgrounds = RibbonViewModel::Backgrounds;
  switch (outcome) {
    case Outcome::Win: return Backgrounds::GameResultWin;
    case Outcome::Lose: return Backgrounds::GameResultLose;
    case Outcome::Draw: return Backgrounds::GameResultDraw;
    case Outcome::Other: break;
  }
  return Backgrounds::TournamentRed;
}

platform::Image* ImageOf(platform::SceneObject* object) {
  return object ? object->GetComponent<platform::Image>() : nullptr;
}

void SetName(platform::SceneObject* placeholder, Player* player) {
  platform::Text* label = placeholder ? placeholder->GetComponentInChildren<platform::Text>(true) : nullptr;
  // A missing label or player leaves the placeholder's text as it was.
  if (!label || !player) return;
  // A player without a name of their own carries the default name's key.
  if (player->GetFirstName() == Player::kDefaultNameKey) {
    UITextExtension::SetLocalizedText(label, LocalizedString::Get(Player::kDefaultNameKey));
    return;
  }
  label->SetText(GameResultsViewModel::TrimName(player->GetFirstName()));
}

double GameTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStartPrecise() : 0.0;
}

}  // namespace

// Cuts at the first blank, or failing that at the first hyphen: "Anna Maria" gives "Anna",
// "Jean-Luc" gives "Jean", but "Jean-Luc Marie" gives "Jean-Luc". A separator in first place is
// not cut at, so the result is empty only for an empty name.
std::string GameResultsViewModel::TrimName(const std::string& name) {
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank >= 1) return name.substr(0, blank);
  const std::size_t hyphen = name.find('-');
  if (hyphen != std::string::npos && hyphen >= 1) return name.substr(0, hyphen);
  return name;
}

void GameResultsViewModel::Init() {
  tournamentManager = AnnouncedProvider<BaseTournamentManager>();
  if (tournamentManager == nullptr) throw Exception(kNoManagerMessage);
  // Only a TournamentManager with a last played match supplies the players; otherwise both keep
  // the values they had, and the code below copes with null.
  if (auto* classic = dynamic_cast<TournamentManager*>(tournamentManager); classic && classic->lastPlayedMatch) {
    user = AsPlayer(classic->lastPlayedMatch->GetLocalPlayer());
    opponent = AsPlayer(classic->lastPlayedMatch->GetNonLocalPlayer());
  }
  // Has to precede the three calls below, which all choose by GetGameResult.
  gameResult = tournamentManager->GetGameResult();
  SetCommonGFX();
  SetRibbonText();
  InitView();
  EventBus::Instance().Publish(TournamentChannel::GameResultsModalAnimationInStarted());
}

ResultType GameResultsViewModel::GetGameResult() const {
  // No result reads as Abandon, so the screen takes the Other look instead of failing.
  return gameResult ? gameResult->GetResult() : ResultType::Abandon;
}

void GameResultsViewModel::SetCommonGFX() {
  const Outcome outcome = OutcomeOf(GetGameResult());
  if (auto prefab = ResourceLoader::LoadPrefab(std::string(kRibbonFeature), std::string(kRibbonResource));
      prefab && ribbonPlaceholder) {
    platform::SceneObject* ribbon = prefab->Instantiate(ribbonPlaceholder.Get());
    if (ribbon) {
      GameObjectHelper::ResetLocalPositionScaleRotation(ribbon);
      if (auto* view = ribbon->GetComponent<RibbonViewModel>()) view->Init("", RibbonBackground(outcome));
    }
  }
  if (platform::Image* background = ImageOf(backgroundPlaceholder.Get())) {
    switch (outcome) {
      case Outcome::Win: background->SetSprite(winBackground); break;
      case Outcome::Lose: background->SetSprite(loseBackground); break;
      case Outcome::Draw: background->SetSprite(drawBackground); break;
      // Clears the sprite, so no background of another outcome stays behind.
      case Outcome::Other: background->SetSprite(platform::SpriteRef()); break;
    }
  }
}

// Picks a text by the exact result and, when the full time ran out, puts the time-up sentence
// before it. A plain win over "Anna Maria" fills opponent_name with "Anna".
void GameResultsViewModel::SetRibbonText() {
  const ResultType result = GetGameResult();
  constexpr LocalizationKey kWin = "GAME_END_TIME_UP_WIN";
  constexpr LocalizationKey kWin4K = "GAME_END_4K_WIN";
  constexpr LocalizationKey kDraw = "GAME_END_TIME_UP_DRAW";
  constexpr LocalizationKey kLose = "GAME_END_TIME_UP_LOSE";
  constexpr LocalizationKey kLose4K = "GAME_END_4K_LOSE";
  LocalizationKey key = nullptr;
  switch (result) {
    case ResultType::Won: key = kWin; break;
    case ResultType::Won4K: key = kWin4K; break;
    case ResultType::Draw: key = kDraw; break;
    case ResultType::Lost: key = kLose; break;
    case ResultType::Lost4K: key = kLose4K; break;
    default: break;
  }
  // Returns before the time-up sentence is added, so a result without a text of its own leaves the
  // ribbon blank.
  if (key == nullptr) {
    UITextExtension::SetLocalizedText(ribbonText.Get(), LocalizedString());
    return;
  }
  LocalizedString text;
  if (result == ResultType::Won4K || result == ResultType::Lost4K) {
    text = LocalizedString::Get(key);
  } else {
    const std::string name = opponent ? TrimName(opponent->GetFirstName()) : std::string();
    text = LocalizedString::Get(key, LocalizationDictionary{{"opponent_name", name}});
  }
  // Only this result class knows whether the time ran out; another class gets no prefix.
  auto* classic = dynamic_cast<RAVazuruzud::EndGameResult*>(gameResult.get());
  if (classic && classic->GetWasFullTimeElapsed()) {
    text = LocalizedString::Get("GAME_END_TIME_UP") + " " + text;
  }
  UITextExtension::SetLocalizedText(ribbonText.Get(), text);
}

void GameResultsViewModel::InitView() {
  if (tournamentManager == nullptr) return;
  const Outcome outcome = OutcomeOf(GetGameResult());
  const std::vector<platform::SpriteRef>* mascots = nullptr;
  platform::SpriteRef rays;
  platform::SpriteRef separator;
  switch (outcome) {
    case Outcome::Win: mascots = &winMascots, rays = winRays, separator = winSeparator; break;
    case Outcome::Lose: mascots = &loseMascots, rays = normalRays, separator = loseSeparator; break;
    case Outcome::Draw: mascots = &drawMascots, rays = normalRays, separator = drawSeparator; break;
    case Outcome::Other: break;
  }
  if (platform::Image* mascot = ImageOf(mascotPlaceholder.Get())) {
    if (mascots && !mascots->empty()) {
      // The indexing relies on Range staying below its upper bound: three mascots allow 0 to 2.
      mascot->SetSprite((*mascots)[static_cast<std::size_t>(RandomUtils::Range(0, static_cast<int>(mascots->size()), 0))]);
      // The native size comes from the sprite, so the sprite is set first.
      mascot->SetNativeSize();
    } else {
      mascot->SetEnabled(false);
    }
  }
  // With no rays for the outcome the image is left untouched, unlike the mascot, which is hidden.
  if (platform::Image* image = ImageOf(raysPlaceholder.Get()); image && rays) {
    image->SetSprite(rays);
    image->SetEnabled(true);
    image->SetNativeSize();
  }
  if (separator) {
    for (auto& handle : scoreBreakdownSeparators) {
      if (platform::Image* image = handle.Get()) image->SetSprite(separator);
    }
  }
  // GameResultsModal releases the avatars through RoundScreenAvatars::ReleaseAll before it closes
  // the screen.
  RoundScreenAvatars::Place(user, userAvatarPlaceholder.Get(), false);
  RoundScreenAvatars::Place(opponent, opponentAvatarPlaceholder.Get(), false);
  SetName(userNamePlaceholder.Get(), user);
  SetName(opponentNamePlaceholder.Get(), opponent);
}

// --- The per-player figures of the classic round ---

std::int64_t GameResultsViewModel::GetNumberOfCardsSendWithPoints(Player* player) {
  // Counts entries worth more than zero: points of 5, 0 and 1 make 2 cards. No player or no game
  // data gives 0.
  if (player == nullptr || player->gameData == nullptr) return 0;
  return std::count_if(player->gameData->trackPoints.begin(), player->gameData->trackPoints.end(),
                       [](const auto& entry) { return entry.second > 0; });
}

// Each scoring card is worth one point here, so the count serves as the points.
std::int64_t GameResultsViewModel::GetPointsForCardsSend(Player* player) { return GetNumberOfCardsSendWithPoints(player); }

// What the track points hold beyond one point a card: 5, 0 and 1 sum to 6, less 2 for the cards,
// leaves 4. The two parts together always give the full sum.
std::int64_t GameResultsViewModel::GetPointsForCardsSendFirst(Player* player) {
  if (player == nullptr || player->gameData == nullptr) return 0;
  std::int64_t sum = 0;
  for (const auto& entry : player->gameData->trackPoints) sum += entry.second;
  return sum - GetPointsForCardsSend(player);
}

std::int64_t GameResultsViewModel::GetNumberOfCardsSendFirst(Player* player) {
  return player && player->gameData ? player->gameData->CardsSentFirst : 0;
}

std::int64_t GameResultsViewModel::GetKingsBonus(Player* player) {
  return player && player->gameData ? player->gameData->KingsBonus : 0;
}

// --- The breakdown ---

float GameResultsViewModel::GetScoreAnimationDuration(std::int64_t start, std::int64_t reach) {
  SinglePlayerHelperQFModule* helper = nullptr;
  TryGetQFModule(helper);
  // Without the module, or with it switched off, the normal timings apply.
  const std::vector<float>& table =
      helper != nullptr && helper->enabled.AsBool() ? ANIMATION_TOTAL_TIMINGS_FAST : ANIMATION_TOTAL_TIMINGS;
  const std::int64_t difference = reach - start;
  // A difference of 1 to 10 takes entry 0, 11 to 30 entry 1, and above 30 entry 2. Zero or a
  // negative difference keeps the middle entry.
  int index = 1;
  if (difference >= 1 && difference <= 10) {
    index = 0;
  } else if (difference > 30) {
    index = 2;
  }
  // A table of two entries serves differences up to 30 and throws from 31 on.
  if (static_cast<std::size_t>(index) >= table.size()) {
    throw Exception("Invalid index " + std::to_string(index) +
                    " when getting GameResults animation timing! Did you forget to assign it in the inspector?");
  }
  return table[static_cast<std::size_t>(index)];
}

// Runs all the counters against one clock and ends when the slowest is through. The list is taken
// by value because the routine goes on over many frames, after the caller's argument may be gone.
platform::Routine GameResultsViewModel::DoScoreAnimation(std::vector<CountUp> countUps) {
  struct Running {
    platform::Handle<platform::Text> label;
    std::int64_t start, reach, written;
    double step;
  };
  std::vector<Running> running;
  for (const CountUp& c : countUps) {
    // A counter that would run downwards is dropped, and its label keeps its text.
    if (c.reach < c.start) continue;
    // From 0 to 4 in 2 seconds a step lasts 0.5 seconds. Equal ends would divide by zero, so they
    // take the default step: the value is written once and held for that long.
    const double step = c.reach > c.start ? static_cast<double>(c.time) / static_cast<double>(c.reach - c.start)
                                          : DEFAUlT_TIME_BETWEEN_ANIMATION_UPDATE;
    // Written starts one below the start value, so the first pass writes the start value itself.
    running.push_back({c.label, c.start, c.reach, c.start - 1, step});
  }
  const double began = GameTime();
  for (;;) {
    const double elapsed = GameTime() - began;
    bool done = true;
    for (Running& r : running) {
      // The k-th value is due k steps after the start; each is followed by one step's wait.
      const auto due = std::min(r.reach, r.start + static_cast<std::int64_t>(std::floor(elapsed / r.step + 1e-6)));
      // Writes only on a change, and a slow frame skips values: with steps of 0.5, a frame at 1.6
      // seconds writes 3 even if 1 was the last shown.
      if (due > r.written) {
        r.written = due;
        // The label can be destroyed between frames, so the handle is asked each time.
        if (platform::Text* label = r.label.Get()) label->SetText(std::to_string(due));
      }
      // The last value is held one step as well: 0 to 4 with steps of 0.5 ends at 2.5 seconds, not
      // 2. The small margin absorbs rounding.
      if (elapsed + 1e-6 < static_cast<double>(r.reach - r.start + 1) * r.step) done = false;
    }
    // With no counters left to run, this ends on the first pass without waiting a frame.
    if (done) co_return;
    co_await platform::NextFrame();
  }
}

// Init does not start this; it needs the players and the result that Init stores.
void GameResultsViewModel::DoScoreBreakdownAnimation() { StartRoutine(ScoreBreakdown()); }

// A failing listener is logged here, so it cannot break off the breakdown.
void GameResultsViewModel::TriggerStartScoringEvents() {
  try {
    EventBus::Instance().Publish(TournamentChannel::GameResultsModalScoreAnimationStarted(GetGameResult()));
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// Plays cards, first-sent points and kings bonus in turn. A user with points of 5, 0 and 1 and a
// bonus of 10 sees the total go from 0 to 2, then to 6, then to 16.
platform::Routine GameResultsViewModel::ScoreBreakdown() {
  // With a player missing there is nothing to compare, so only the reading pause and the closing
  // remain.
  if (user != nullptr && opponent != nullptr) {
    std::int64_t totalUser = 0;
    std::int64_t totalOpponent = 0;
    TriggerStartScoringEvents();
    const std::int64_t sentUser = GetPointsForCardsSend(user);
    const std::int64_t sentOpponent = GetPointsForCardsSend(opponent);
    // Both sides share the longer time: 8 points against 25 take the larger of entries 0 and 1.
    float time = std::max(GetScoreAnimationDuration(0, sentUser), GetScoreAnimationDuration(0, sentOpponent));
    std::vector<CountUp> step;
    step.push_back({userTotalScorePlaceholder.Get(), 0, sentUser, time});
    step.push_back({opponentTotalScorePlaceholder.Get(), 0, sentOpponent, time});
    step.push_back({userCardsSentPlaceholder.Get(), 0, GetNumberOfCardsSendWithPoints(user), time});
    step.push_back({opponentCardsSentPlaceholder.Get(), 0, GetNumberOfCardsSendWithPoints(opponent), time});
    // Waiting here keeps the rounds apart; the next one writes to the same total labels.
    co_await DoScoreAnimation(std::move(step));
    totalUser += sentUser;
    totalOpponent += sentOpponent;

    const std::int64_t firstUser = GetPointsForCardsSendFirst(user);
    const std::int64_t firstOpponent = GetPointsForCardsSendFirst(opponent);
    // The time depends on the points gained, not on the height of the total: going from 20 to 24
    // is a difference of 4.
    time = std::max(GetScoreAnimationDuration(totalUser, totalUser + firstUser),
                    GetScoreAnimationDuration(totalOpponent, totalOpponent + firstOpponent));
    // The list was moved from above; clearing it gives it a known state before it is filled again.
    step.clear();
    step.push_back({userTotalScorePlaceholder.Get(), totalUser, totalUser + firstUser, time});
    step.push_back({opponentTotalScorePlaceholder.Get(), totalOpponent, totalOpponent + firstOpponent, time});
    // This label counts cards, while the total beside it rises by their points.
    step.push_back({userSentFirstPlaceholder.Get(), 0, GetNumberOfCardsSendFirst(user), time});
    step.push_back({opponentSentFirstPlaceholder.Get(), 0, GetNumberOfCardsSendFirst(opponent), time});
    co_await DoScoreAnimation(std::move(step));
    totalUser += firstUser;
    totalOpponent += firstOpponent;

    const std::int64_t kingsUser = GetKingsBonus(user);
    const std::int64_t kingsOpponent = GetKingsBonus(opponent);
    // Only the user's own bonus has its sound.
    if (kingsUser != 0) EventBus::Instance().Publish(TournamentChannel::GameResultsModalKingBonusAnimationStarted());
    // A side without a bonus has equal ends, so its counters write once and hold for the default
    // step, whatever time is chosen.
    time = std::max(GetScoreAnimationDuration(totalUser, totalUser + kingsUser),
                    GetScoreAnimationDuration(totalOpponent, totalOpponent + kingsOpponent));
    step.clear();
    step.push_back({userTotalScorePlaceholder.Get(), totalUser, totalUser + kingsUser, time});
    step.push_back({opponentTotalScorePlaceholder.Get(), totalOpponent, totalOpponent + kingsOpponent, time});
    step.push_back({userKingsBonusPlaceholder.Get(), 0, kingsUser, time});
    step.push_back({opponentKingsBonusPlaceholder.Get(), 0, kingsOpponent, time});
    co_await DoScoreAnimation(std::move(step));
  }
  // Reached with or without players, so the screen goes on to its closing by itself either way.
  co_await platform::Seconds(GetTimeToWaitToRead());
  AtTimerFinished();
}

void GameResultsViewModel::AtTimerFinished() {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kOutAnimation);
  EventBus::Instance().Publish(TournamentChannel::GameResultsModalAnimationOutStarted());
}

void GameResultsViewModel::OnAllAnimationsCompleted() {
  // GameResultsModal listens for this to close the screen; a null result is passed on as it is.
  EventBus::Instance().Publish(TournamentChannel::GameResultsModalFinished(gameResult));
}

}  // namespace Quenfold
