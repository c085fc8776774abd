/*
 * Fills the debug menu with commands that act on the running round, and keeps the pointers those
 * commands need up to date from bus events. Start listens for the round, the storage and the
 * shuffle manager, finds the basement's managers if that module is enabled, and then publishes the
 * commands. A command runs later, from the menu, so it checks for itself whether the round, board
 * or manager it needs is there. The watches work differently: a command only sets a flag, and
 * Update does the logging frame by frame until no flag is left.
 */
#include "orlun_view/menu_bar/debug_game_orlun.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_tutorial_manager.h"
#include "basement/power/basement_power_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/debug/board_player_auto_end.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/qf_move_history.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/board_view_check.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_types.h"
#include "orlun/score/orlun_points.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/floors/orlun_debug_orlun_big.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "orlun_view/game_screen/orlun_toast_notifications_manager.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "round/deals/shuffle_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/players/player_managers.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

constexpr const char* kAchievementsFlow = "achievements";
constexpr std::int64_t kScoreSteps[] = {10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000};

// Reads the text as one number with nothing before or after it: "-12" passes, while "12a", " 12"
// and "+12" fail, as does a number too large for T. Callers must go by the result and not by the
// value, since "12a" returns false but has already written 12.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

// The seed to force, or none when the text is not a whole number.
std::optional<int> ForcedSeed(const std::string& text) {
  // Read wider than int so that a number beyond int's range is still clamped and not refused:
  // "3000000000" gives 10000 and "-5" gives 1, while "12a" gives none.
  long long value = 0;
  if (!ParseWhole(text, value)) return std::nullopt;
  if (value < DebugGameOrlun::kMinForcedSeed) return DebugGameOrlun::kMinForcedSeed;
  if (value > DebugGameOrlun::kMaxForcedSeed) return DebugGameOrlun::kMaxForcedSeed;
  return static_cast<int>(value);
}

platform::SceneObject* BuildDebugGameOrlun(platform::SceneObject* parent) {
  platform::SceneObject* object = platform::SceneObject::Create("DebugGameOrlun", parent);
  object->AddComponent<DebugGameOrlun>();
  // The autoplayer that "Game/AutoPlay/ON" and "Game/AutoPlay/OFF" find in the scene.
  object->AddComponent<BoardPlayer_AutoEnd>();
  return object;
}

#if QF_DEVELOPMENT_BUILD
// The initializer runs while the program's globals are set up, which registers the template
// without a call from elsewhere. The constant exists only to trigger that, hence the attribute
// against an unused warning.
[[maybe_unused]] const bool debugGameOrlunRegistered = [] {
  DebugGameOrlun::RegisterTemplate();
  return true;
}();
#endif

}  // namespace

void DebugGameOrlun::RegisterTemplate() { platform::TemplateRegistry::Register(kTemplateName, BuildDebugGameOrlun); }

// Defined here because the header only forward-declares ThrottleCallback, and unique_ptr needs the
// complete type to delete it.
DebugGameOrlun::~DebugGameOrlun() = default;

void DebugGameOrlun::Start() {
  winGameThrottle = std::make_unique<ThrottleCallback>([this] { WinGame(); }, "winGameThrottle");
  // Outside a debug build Start ends here, before any listener or command is added.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();

  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    gameRunning = true;
    currentGamePlayers = AsPlayers(e.players);
    boardModel = e.game ? e.game->GetUserBoard() : nullptr;
    // Cleared before the search so that a round without a local player does not keep the one from
    // the round before. If several players are marked local, the first in the list is taken.
    localPlayer = nullptr;
    for (Player* player : currentGamePlayers) {
      if (player && player->isLocalPlayer) {
        localPlayer = player;
        break;
      }
    }
  });
  // Only the flag falls here. The player list and local player stay until TheGameHasFinished, so
  // code that needs a running round has to test gameRunning and not just the pointers.
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { gameRunning = false; });
  eventBus->AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) {
    currentGamePlayers.clear();
    localPlayer = nullptr;
  });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<ShuffleManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ShuffleManager>& e) { shuffleManager = e.Instance(); });

  // A build may come without the basement: not finding it is no error.
  BasementQFModule* basement = nullptr;
  TryGetQFModule(basement);
  // When the module is absent or switched off, all three basement pointers stay null.
  // IsBasementActive then answers false, and the commands take their ordinary Orlun path.
  if (basement && basement->enabled.AsBool()) {
    if (BasementPlayerStorage::HasInstance()) basementPlayerStorage = &BasementPlayerStorage::Instance();
    try {
      basementPowerManager = &BasementPowerManager::Instance();
    } catch (const std::exception&) {
      basementPowerManager = nullptr;  // the basement has not made its manager
    }
    basementTutorialManager = BasementTutorialManager::Instance();
  }
  // Comes last, once the listeners are in place and the basement lookup is done.
  AddCommands();
}

// The path is the event's own: registered again at every opening, it is built once.
void DebugGameOrlun::Add(std::string path, std::function<void(DebugGameOrlun&)> action) {
  eventBus->Publish(DebugChannel::AddDebugFunction(std::move(path), [alive = Liveness(), self = this, action = std::move(action)] {
    // The liveness token is tested before the raw pointer is followed. A command chosen after this
    // component is gone therefore does nothing.
    if (platform::IsAlive(alive)) action(*self);
  }));
}

void DebugGameOrlun::AddWithParam(std::string path, std::string defaultValue,
                                  std::function<void(DebugGameOrlun&, const std::string&)> action) {
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = std::move(path);
  command.defaultParamvalue = std::move(defaultValue);
  // The same guard as in Add, with the text typed in the menu passed on to the action. Each action
  // parses that text itself and decides what a bad one does.
  command.functionWithParam = [alive = Liveness(), self = this, action = std::move(action)](const std::string& text) {
    if (platform::IsAlive(alive)) action(*self, text);
  };
  eventBus->Publish(command);
}

// Follows the chain from local player to managers and gives null as soon as a link is missing or
// no round is running, so callers need just one null check.
AutoEndManager* DebugGameOrlun::ClassicAutoEnd() const {
  if (!gameRunning || localPlayer == nullptr || !localPlayer->managers) return nullptr;
  return localPlayer->managers->autoEndManager;
}

RAVazuruzud::SolitaireBoardModel* DebugGameOrlun::ClassicBoard() const {
  if (!gameRunning || localPlayer == nullptr || !localPlayer->gameData) return nullptr;
  return localPlayer->gameData->board;
}

namespace {

// The floor generator scene's controller, when the scene is open.
OrlunDebugOrlunBig* FloorGenerator() {
  return platform::Engine::Current().Root().GetComponentInChildren<OrlunDebugOrlunBig>();
}

}  // namespace

void DebugGameOrlun::AddCommands() {
  // Goes through the throttle made in Start and not straight to WinGame.
  Add("Win game", [](DebugGameOrlun& d) { d.winGameThrottle->Trigger(); });
  // The classic board's auto-end and auto-win: Orlun rounds play on the newer board, which has
  // neither, so these act only on a local player with a classic board.
  Add("Toggle auto end", [](DebugGameOrlun& d) {
    AutoEndManager* autoEnd = d.ClassicAutoEnd();
    if (autoEnd == nullptr) return;
    if (autoEnd->isEnabled) {
      autoEnd->Disable();
    } else {
      autoEnd->Enable();
    }
  });
  Add("Show auto win", [](DebugGameOrlun& d) {
    RAVazuruzud::SolitaireBoardModel* classic = d.ClassicBoard();
    if (classic != nullptr && classic->myBus) classic->myBus->Publish(BoardChannel::CheckFaceDownCards(false, 0, 0));
  });
  Add("Open Help", [](DebugGameOrlun& d) {
    d.eventBus->Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::FTUEScreen>(QFScreen::ScreenType::Popup), true));
  });
  Add("Open Nagging", [](DebugGameOrlun& d) {
    d.eventBus->Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::NaggingScreen>(QFScreen::ScreenType::Popup), true));
  });
  // A leaderboard result with nothing won, through the toast that a finished leaderboard shows.
  Add("Leaderboard/Show last ldb result", [](DebugGameOrlun& d) {
    // The cast yields null both when no manager is announced and when the announced one is of
    // another kind. In either case the command shows nothing.
    auto* toasts = dynamic_cast<OrlunToastNotificationsManager*>(AnnouncedProvider<ToastNotificationsManager>(*d.eventBus));
    if (toasts) toasts->ShowLeaderboardResetToastNotification(0, 0, 0, 0, "");
  });
  AddWithParam("Shuffle ID/Force shuffle ID", "-1", [](DebugGameOrlun& d, const std::string& text) {
    std::int32_t id = 0;
    // Text that is not a whole number, or is outside the 32-bit range, throws before the manager
    // is touched, so the ID forced earlier stays in force.
    if (!ParseWhole(text, id)) throw FormatException("Input string was not in a correct format.");
    if (d.shuffleManager) d.shuffleManager->forceShuffleId = id;
  });
  AddWithParam("Shuffle ID/Force scenario", "", [](DebugGameOrlun& d, const std::string& text) {
    if (d.shuffleManager) d.shuffleManager->forceScenario = text;
  });
  // Each path is paired with the shuffle type it forces. The loop turns a pair into one command,
  // so a further type needs only another row.
  const std::pair<const char*, const char*> types[] = {{"Shuffle ID/Random Easy ID", "Solvable_Easy"},
                                                      {"Shuffle ID/Random Medium ID", "Solvable_Medium"},
                                                      {"Shuffle ID/Random Hard ID", "Solvable_Hard"},
                                                      {"Shuffle ID/Random Very Hard ID", "Solvable_Very_Hard"}};
  for (const auto& [path, type] : types) {
    // The command keeps its own copy of the type, because it runs long after this loop and its
    // table are gone.
    Add(path, [type = std::string(type)](DebugGameOrlun& d) {
      if (d.shuffleManager) d.shuffleManager->forcedShuffleType = type;
    });
  }
  AddWithParam("Orlun Seed/Set forced orlun seed", "-1", [](DebugGameOrlun& d, const std::string& text) {
    // The seed is stored before the new game is asked for, so the round that follows can find it.
    // Bad text throws first: nothing is stored and no new game starts.
    if (!SetForcedOrlunSeed(text)) throw FormatException("Input string was not in a correct format.");
    d.eventBus->Publish(GameChannel::NewGameSinglePlayerPressed(false));
  });
  Add("Floor G/Scene: Floor generator", [](DebugGameOrlun&) { OrlunScenes::CreateFloorGeneratorScene(1); });
  // The generator scene's own buttons, for when it is open.
  Add("Floor G/Rebuild orluns", [](DebugGameOrlun&) {
    if (OrlunDebugOrlunBig* scene = FloorGenerator()) scene->LayoutsAll();
  });
  Add("Floor G/Rebuild items", [](DebugGameOrlun&) {
    if (OrlunDebugOrlunBig* scene = FloorGenerator()) scene->CollectionAll();
  });
  Add("Floor G/Rebuild colors", [](DebugGameOrlun&) {
    if (OrlunDebugOrlunBig* scene = FloorGenerator()) scene->ColorsAll();
  });
  Add("Floor G/Mode: elevator", [](DebugGameOrlun& d) { d.SetModes(false); });
  Add("Floor G/Mode: floors", [](DebugGameOrlun& d) { d.SetModes(true); });
  Add("Floor G/Screenshot", [](DebugGameOrlun&) { OrlunDebugOrlunBig::ScreenIt(); });
  Add("Game/Print Locked Cards", [](DebugGameOrlun& d) {
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(d.boardModel)) animator->PrintLockedCards();
  });
  Add("Game/Print Locked Piles", [](DebugGameOrlun& d) {
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(d.boardModel)) animator->PrintLockedPiles();
  });
  for (std::int64_t step : kScoreSteps) {
    // The step is captured by value, so every command keeps its own amount: the first is
    // "Scores/Score +10" and adds 10, the last is "Scores/Score +100000" and adds 100000.
    Add("Scores/Score +" + std::to_string(step), [step](DebugGameOrlun& d) { d.IncreaseScore(step); });
  }
  AddWithParam("Scores/Score +manual", "", [](DebugGameOrlun& d, const std::string& text) {
    std::int64_t amount = 0;
    // Unlike the seed and shuffle ID commands, this one ignores bad text silently. A minus sign
    // parses, so "-50" reaches IncreaseScore as -50.
    if (ParseWhole(text, amount)) d.IncreaseScore(amount);
  });
  Add("Orlun move up", [](DebugGameOrlun& d) { d.OrlunMoveUp(); });
  const std::pair<const char*, const char*> puzzle[] = {{"Puzzle/Enable extra moves", "true"},
                                                       {"Puzzle/Disable extra moves", "false"}};
  for (const auto& [path, value] : puzzle) {
    // The module takes its setting as text, so "true" and "false" are handed over as strings.
    // Without the module the command does nothing.
    Add(path, [value = std::string(value)](DebugGameOrlun& d) {
      if (auto* module = d.GetQFModule<SinglePlayerHelperQFModule>()) module->puzzle_modifier_enabled.OverwriteValue(value);
    });
  }
  Add("Game/AutoEnd/Pause", [](DebugGameOrlun& d) {
    BoardV2::AutoWinBoardV2* autoWin = d.boardModel ? d.boardModel->managers->GetComponent<BoardV2::AutoWinBoardV2>() : nullptr;
    if (autoWin && autoWin->isRunning()) autoWin->PauseAutoWin();
  });
  Add("Game/AutoEnd/Resume", [](DebugGameOrlun& d) {
    BoardV2::AutoWinBoardV2* autoWin = d.boardModel ? d.boardModel->managers->GetComponent<BoardV2::AutoWinBoardV2>() : nullptr;
    if (autoWin && autoWin->isRunning()) autoWin->ResumeAutoWin();
  });
  Add(BoardPlayer_AutoEnd::kCommandOn, [](DebugGameOrlun& d) {
    if (!d.boardModel) return;
    // The autoplayer is looked up at each use, and without a user's board the search is not even
    // made.
    if (auto* player = platform::Engine::Current().Root().GetComponentInChildren<BoardPlayer_AutoEnd>()) player->Play();
  });
  Add(BoardPlayer_AutoEnd::kCommandOff, [](DebugGameOrlun& d) {
    if (!d.boardModel) return;
    if (auto* player = platform::Engine::Current().Root().GetComponentInChildren<BoardPlayer_AutoEnd>()) player->Stop();
  });
  // Writes an error to the log and throws nothing, so the game runs on.
  Add("Trigger error", [](DebugGameOrlun&) { Logger::Error(kTriggeredErrorMessage); });
  Add(kViewCheckOn, [](DebugGameOrlun& d) { d.SetWatch(d.viewCheckOn, true); });
  Add(kViewCheckOff, [](DebugGameOrlun& d) { d.SetWatch(d.viewCheckOn, false); });
  Add(kNextMoveLogOn, [](DebugGameOrlun& d) { d.SetWatch(d.nextMoveLogOn, true); });
  Add(kMoveCountLogOn, [](DebugGameOrlun& d) { d.SetWatch(d.moveCountLogOn, true); });
}

// The flag is passed by reference, so one method serves all the watches. Turning one on must
// resume the updates, because Update may have paused them. Turning one off needs no pause here:
// Update sees the cleared flags on its next frame and pauses itself if no other watch is on.
void DebugGameOrlun::SetWatch(bool& watch, bool on) {
  watch = on;
  if (on) ResumeUpdates();
}

void DebugGameOrlun::Update() {
  // The view check and the next-move log share this call because both report at the same moment,
  // when the board comes to rest.
  if (viewCheckOn || nextMoveLogOn) CheckViewsOnceSettled();
  if (moveCountLogOn) LogMoveCount();
  // With every watch off a frame does nothing; turning one on wakes it.
  if (!viewCheckOn && !nextMoveLogOn && !moveCountLogOn) PauseUpdates();
}

// Logs the count only when it differs from the last one logged. With 12 already logged, frames
// that still count 12 stay silent and the first that counts 13 writes a line. Without a running
// round, a board or a history of the Klondike kind there is nothing to count.
void DebugGameOrlun::LogMoveCount() {
  auto* history = gameRunning && boardModel && boardModel->managers
                      ? dynamic_cast<KlondikeMoveHistory*>(boardModel->managers->GetComponent<BoardV2::Undo::MoveHistory>())
                      : nullptr;
  std::shared_ptr<QFMoveHistory::MoveHistory> document = history ? history->moveHistoryForStorage() : nullptr;
  if (!document) {
    // No real count is -1, so the first count after a gap is logged even when it is 0.
    loggedMoves_ = -1;
    return;
  }
  const int moves = history->SavedMoveCount();
  if (moves == loggedMoves_) return;
  loggedMoves_ = moves;
  // With the frame clock's time of the count, so a run killed at a known moment can tell which
  // moves its saves had time to keep.
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  // Without a running engine the time is given as 0.00 and the count is still logged.
  const double now = engine != nullptr ? engine->GetTime().RealtimeSinceStartupPrecise() : 0.0;
  Logger::Info(fmt::format("Moves: {} of deal {} at {:.2f} s", moves, document->shuffleId, now));
}

// Reports once for each time the board comes to rest, not on every frame it lies still. If the
// frames read moving, settled, settled, moving, settled, reports come on the second and the fifth.
// Without a round, board or view the board counts as not settled, which re-arms the report for the
// next round.
void DebugGameOrlun::CheckViewsOnceSettled() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  SolitaireBoardView* view = gameRunning && boardModel && game ? game->GetBoardView(boardModel) : nullptr;
  // The view can only be non-null when boardModel is, so testing the view first also covers the
  // read of boardModel.
  BoardV2::AutoWinBoardV2* autoWin = view && boardModel->managers ? boardModel->managers->GetComponent<BoardV2::AutoWinBoardV2>() : nullptr;
  // Auto-win holds the inputs and the cards until the round ends: nothing to compare meanwhile.
  const bool settled = view && !(autoWin && autoWin->isRunning()) && BoardViewSettled(*view);
  // The flag still holds the previous frame's state here, which makes this the step from moving to
  // settled. A watch turned on while the flag is already set stays silent until the board has
  // moved and settled again.
  if (settled && !boardWasSettled_ && nextMoveLogOn) LogNextMove(*view);
  if (settled && !boardWasSettled_ && viewCheckOn) {
    const std::vector<std::string> problems = CheckBoardViewAgainstModel(*view);
    if (problems.empty()) {
      Logger::Info("View check: ok");
    } else {
      Logger::Error("View check: " + DescribeBoardViewCheck(problems));
    }
  }
  // Must follow both reports: set earlier, it would hide the change they wait for.
  boardWasSettled_ = settled;
}

// Called only with a view that came from boardModel, so boardModel itself is not checked again.
// The log line gives two points, where to pick the card up and where to drop it, in whole pixels.
void DebugGameOrlun::LogNextMove(SolitaireBoardView& view) {
  auto* hints = boardModel->managers ? boardModel->managers->GetComponent<BoardV2::Hint::HintManager>() : nullptr;
  BoardV2::Hint::Hint* hint = hints && hints->strategy ? hints->strategy->GetAvailableHintWihtoutMagic() : nullptr;
  // Only a hint that moves cards gives a card, and the first in its list stands for the move. Any
  // other hint leaves this null and ends in the "none" line below.
  const BoardV2::CardPtr card = hint && hint->IsCardMoveHint() && hint->HasCards() ? hint->cards.front() : nullptr;
  const BoardV2::PilePtr destination = hint ? hint->destination : nullptr;
  // The card and destination are taken out first because the hint is given back here and must not
  // be read afterwards.
  if (hint) hint->ReleaseNow();
  CardView* cardView = card ? view.GetCardView(card.get()) : nullptr;
  PileView* pileView = destination ? view.GetPileView(destination.get()) : nullptr;
  // Said too, so that a reader of the log never takes an older rest's move for this one's.
  if (!cardView || !pileView) {
    Logger::Info("Next move: none");
    return;
  }
  // The card is held on its visible top strip; it lands on the destination's top card, or its slot.
  const BoardViewRect from = cardView->GetRect();
  BoardViewRect to{};
  if (!destination->cards.empty()) {
    if (CardView* top = view.GetCardView(destination->cards.back().get())) to = top->GetRect();
  } else if (platform::RectTransform* rect = pileView->rectTransform()) {
    const platform::Rect world = rect->WorldRect();
    to = {world.x, world.y, world.width, world.height};
  }
  const float height = static_cast<float>(platform::Screen::Height());
  // Turns a point with y measured from the bottom into one measured from the top, and drops the
  // fractions. On a screen 838 high, 420,548 is logged as "420,290".
  auto point = [height](float x, float y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(height - y));
  };
  Logger::Info("Next move: " + card->ToString() + " " + point(from.x + from.width / 2.0f, from.y + from.height - 12.0f) +
               " -> " + point(to.x + to.width / 2.0f, to.y + to.height / 2.0f) + " (" + destination->ToString() + ")");
}

bool DebugGameOrlun::SetForcedOrlunSeed(const std::string& text) {
  const std::optional<int> seed = ForcedSeed(text);
  if (!seed) return false;
  // Reached only with a clamped seed, so the stored value lies within the limits. Refused text
  // leaves the earlier seed in place.
  QFPlayerPrefs::SetPref(kForceOrlunSeedKey, *seed);
  return true;
}

// True only when all three basement objects were found and the storage reports itself active.
// WinGame and OrlunMoveUp rely on this: past the check, the basement pointers are used without
// further null tests.
bool DebugGameOrlun::IsBasementActive() const {
  return basementPlayerStorage && basementPowerManager && basementTutorialManager && basementPlayerStorage->IsActive();
}

// Ends the user's round as won without playing it out. It first marks the cards as sent, then uses
// up any light cards if the basement is active, and finally publishes the finish on the board's
// bus. Without a running round, a board or its managers it does nothing.
void DebugGameOrlun::WinGame() {
  if (!gameRunning) return;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game ? game->GetUserBoard() : nullptr;
  if (!board || !board->managers) return;
  if (auto* data = board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>();
      data && board->boardController && board->boardController->boardState) {
    // Records every playing card on the board as sent, so a board of 52 reports 52. This comes
    // before the finish is published, so whoever handles that event can read the full count.
    data->SetCardsSent(static_cast<std::int32_t>(
        board->boardController->boardState->GetAllCards(BoardV2::Card::Type::PlayingCard).size()));
  }
  // Holds the board as a plain pointer, which is enough because both branches below run it before
  // WinGame returns.
  auto finish = [board] {
    if (board->myBus) board->myBus->Publish(BoardChannel::UserFinishedGame(board->player, false, true));
  };
  if (IsBasementActive()) {
    ConsumeBasementLightCards(finish);
  } else {
    finish();
  }
}

// Must only be called while IsBasementActive holds, since it uses the basement pointers unchecked.
// The callback runs exactly once, after the last light card, and also when there is no board or no
// light card, so the round still ends.
void DebugGameOrlun::ConsumeBasementLightCards(const std::function<void()>& callback) {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game ? game->GetUserBoard() : nullptr;
  if (board && board->boardController && board->boardController->boardState) {
    for (const BoardV2::PilePtr& pile : board->boardController->boardState->GetTableauPiles()) {
      // A copy: consuming a card may take it off the pile.
      const BoardV2::CardList cards = pile->cards;
      for (const BoardV2::CardPtr& card : cards) {
        auto* light = dynamic_cast<BoardV2::LightCard*>(card.get());
        // Ordinary cards fail the cast and are passed over.
        if (!light) continue;
        eventBus->Publish(BasementChannel::ForceInitLightCard(light));
        basementTutorialManager->BeforeConsumeCard(*light);
        basementPowerManager->ConsumeLightCard(*light);
      }
    }
  }
  // The step is saved from the second basement round on; in round 1 it is left alone.
  if (basementPlayerStorage->round > 1) basementTutorialManager->SavePowerFTUEStep(3);
  callback();
}

// Adds the points to both the round's score and the current score, then announces the change. With
// 50 in the round and 200 in all, an amount of 100 leaves 150 and 300, and the event carries 300
// as new and 200 as old. Without a board or storage nothing changes.
void DebugGameOrlun::IncreaseScore(std::int64_t amount) {
  if (!boardModel || !storage) return;
  // Read before the storage is changed, because the event needs the score from before the gain.
  const std::int64_t oldScore = storage->ScoreCurrentMemory();
  storage->SetScoreThisRound(OrlunPoints::Add(storage->ScoreThisRound(), amount, "score of the round"));
  storage->SetScoreCurrentMemory(OrlunPoints::Add(storage->ScoreCurrentMemory(), amount, "score"));
  if (boardModel->myBus) {
    // The new score is read back from the storage and not worked out again here, so the event
    // carries what is really held.
    boardModel->myBus->Publish(
        BoardV2Channel::ScoreUpdateEvent(storage->ScoreCurrentMemory(), oldScore, boardModel->player, nullptr, false));
  }
}

// Advances the round counter first and then plays the ride, so whoever handles the events below
// finds the new floor already stored. Before the round has started it does nothing.
void DebugGameOrlun::OrlunMoveUp() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (!game || !RoundPhases::IsStarted(game->Phase())) return;
  if (IsBasementActive()) {
    // Only one counter moves: the basement's while it is active, otherwise the Orlun's own, and
    // that only if its storage is known.
    basementPlayerStorage->round += 1;
  } else if (storage) {
    storage->SetRoundCurrent(FloorAbove(storage->RoundCurrent(), 1));
  }
  // Lifts the achievements flow to step 2 if it stands at 1 or lower. A flow that is already
  // further on is not set back.
  if (IFtueStorage* ftue = AnnouncedProvider<IFtueStorage>(*eventBus); ftue && ftue->GetStepFor(kAchievementsFlow) <= 1) {
    ftue->SetStepFor(2, kAchievementsFlow, false);
  }
  eventBus->Publish(OrlunChannel::BuildLastFloor(true));
  // Heard once: the listener takes itself off when the ride is over.
  eventBus->AddListener<OrlunChannel::ElevatorUpFinished>(this, [this](OrlunChannel::ElevatorUpFinished&) {
    eventBus->RemoveAllListeners<OrlunChannel::ElevatorUpFinished>(this);
    eventBus->Publish(OrlunChannel::StartUnboxingAnimation());
    if (auto* history = AnnouncedProvider<OrlunItemUnlockHistoryManager>(*eventBus)) history->AtBeforeStopGame(nullptr);
  });
  // Published after the listener above is in place, so the end of the ride is heard even if it
  // comes during this very call.
  eventBus->Publish(OrlunChannel::StartElevatorUp(true));
}

// Shows one of the two objects and hides the other. One that is not set is skipped and the other
// still switches.
void DebugGameOrlun::SetModes(bool floors) {
  if (floorMode) floorMode->SetActive(floors);
  if (elevatorMode) elevatorMode->SetActive(!floors);
}

}  // namespace Quenfold
