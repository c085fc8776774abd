/*
 * Drives one solitaire round on the game screen, from the deal to giving the pooled objects back.
 * Start wires the listeners and launches StartInit, a routine that builds the board model, its
 * pile views and the player aids over several frames and ends in a fade-in, whose callback starts
 * the round. The phase, the touch lock and the ready flag are shared by the event handlers. At the
 * end BeforeStopGame fades the cards out, and that fade's callback starts the release. A set-up
 * that throws goes to AbandonRound instead.
 */
#include "orlun_view/game_screen/game_orlun_board_v2.h"

#include <exception>
#include <string>
#include <utility>

#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "basement/basement_channel.h"
#include "basement/board/basement_inventory_battery_maker.h"
#include "basement/basement_qf_module.h"
#include "basement/board/basement_board_manager.h"
#include "basement/board/basement_light_card_dealer.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/aids/magic_manager_and_events_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/shuffler.h"
#include "board/hints/auto_hint.h"
#include "board/hints/auto_hint_channel.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/animation_queue_manager.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/deck_dealer.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/move_history_dealer.h"
#include "board/undo/qf_move_history.h"
#include "board/undo/undo_manager.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/manager/random_banner_vm.h"
#include "events/board/the_treasure_hunt_board_manager.h"
#include "events/board/the_treasure_hunt_card_dealer.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "net/persistent_connection_channel.h"
#include "orlun/board/orlun_end_game_manager_board_v2.h"
#include "orlun/board/player_score_orlun.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_types.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/result_type.h"
#include "round/score/player_score_bonus_cards_board_v2.h"
#include "round/tracking/tracking_events_manager.h"
#include "services/sound/board_sound_player.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/i_pool_release.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "ui/toasts/toast_notifications_manager.h"

namespace Quenfold::BoardV2 {

namespace {

using QF = RAVazuruzud::QFNavigationChannel;

// The build's module of that class, or none: also when no module manager runs (a scene or test
// without start-up), where every optional feature is simply left out.
template <class T>
T* FindModule() {
  T* module = nullptr;
  try {
    if (QFBehaviour::TryGetQFModule(module)) return module;
  } catch (const InvalidOperationException&) {
  }
  // A false answer and a caught InvalidOperationException both end here as null; an exception of
  // another type passes on to the caller.
  return nullptr;
}

// A module that is present but switched off counts the same as an absent one.
bool IsOn(const QFModule* module) { return module != nullptr && module->enabled.AsBool(); }

// HasInstance is asked first, so Instance is not called while there is no storage.
bool BasementStorageActive() { return BasementPlayerStorage::HasInstance() && BasementPlayerStorage::Instance().IsActive(); }

// Publishes an attachment of a template the build may lack: a missing one is left out with a
// warning, as a screen goes on without a piece its build does not ship.
void Attach(IEventBus& bus, const std::string& feature, const std::string& resource, const std::string& slot,
            SlotChannel::CustomModalSetup setUp, platform::SceneObject* searchIn, bool pooled) {
  // A missing template may show itself as a null prefab or as an exception, and both leave this
  // false. The slot's set-up callback then does not run, so later code must not count on what that
  // callback would have set, such as an attached pile or the battery handle.
  bool present = false;
  try {
    present = ResourceLoader::LoadPrefab(feature, resource) != nullptr;
  } catch (const std::exception&) {
    // A feature the build lacks altogether.
  }
  if (!present) {
    Logger::Warn("The build has no template " + feature + "-" + resource + "; " + slot + " stays empty");
    return;
  }
  bus.Publish(SlotChannel::AttachPrefab(feature, resource, slot, std::move(setUp), searchIn, pooled));
}

}  // namespace

GameOrlunBoardV2::GameOrlunBoardV2() : GameKlondikeBase(RegisterAtAwake{}) {}
GameOrlunBoardV2::~GameOrlunBoardV2() {
  // The global pointer is cleared only while it still refers to this object's slots, so a screen
  // that has since set its own keeps them. Without this the pointer would dangle once
  // eventCardSlots_ is destroyed.
  if (IEventCardSlots::Current() == &eventCardSlots_) IEventCardSlots::SetCurrent(nullptr);
}

bool GameOrlunBoardV2::BasementEnabled() const { return IsOn(basementModule); }
// Stricter than BasementEnabled. The module alone decides whether the basement managers and the
// light deck slot are made; what touches the player's power at the end of the round needs active
// storage as well.
bool GameOrlunBoardV2::BasementRuns() const { return BasementEnabled() && BasementStorageActive(); }

void GameOrlunBoardV2::Start() {
  // Has to be set before the set-up routine starts, since that asks BasementEnabled when it
  // chooses managers and slots.
  basementModule = FindModule<BasementQFModule>();
  IEventCardSlots::SetCurrent(&eventCardSlots_);
  QFBehaviour::Start();
  IEventBus& bus = *eventBus;

  // The layer is looked for below this object first and in the whole scene only if that finds
  // nothing. If neither has it, the handle stays empty and SetTouchInputLocked just records the
  // flag.
  platform::SceneObject* layer = GameObjectHelper::FindChildRecursive(GetSceneObject(), kTouchInputLayerName);
  if (!layer) layer = platform::Engine::Current().FindObject(kTouchInputLayerName);
  touchInputLayer = layer;
  // Touches stay locked through the set-up; StartRound opens them.
  SetTouchInputLocked(true);

  bus.AddListener<GameChannel::PauseGame>(this, [this](GameChannel::PauseGame&) {
    // The new phase is worked out from the current one and passed on to the board by SetPhase,
    // while the touch lock is a separate step.
    SetPhase(RoundPhases::WithPause(phase_, true));
    SetTouchInputLocked(true);
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](GameChannel::ResumeGame&) {
    SetPhase(RoundPhases::WithPause(phase_, false));
    SetTouchInputLocked(false);
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) { AtBeforeStop(e.gameResult); });
  bus.AddListener<GameChannel::TheGameHasFinished>(
      this, [this](GameChannel::TheGameHasFinished& e) { AtGameFinished(e.gameResult); });
  bus.AddListener<GameChannel::NewGameSinglePlayerPressed>(
      this, [this](GameChannel::NewGameSinglePlayerPressed&) { HideAndReleaseBanner(); });
  bus.AddListener<GameChannel::NewLeaderboardPlayPressed>(
      this, [this](GameChannel::NewLeaderboardPlayPressed&) { HideAndReleaseBanner(); });

  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(this));

  // The listeners for providers fill plain fields when an instance arrives. One that has not
  // arrived leaves its field empty, which is why the tournament manager, shuffle manager, storage
  // and toast manager are tested before use.
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ShuffleManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ShuffleManager>& e) { shuffleManager = e.Instance(); });
  if (UserManager::HasInstance()) {
    user = UserPlayerOf(UserManager::Instance());
  } else {
    // No user manager at start-up: the round is played by a local player of its own.
    ownPlayer = std::make_unique<Player>();
    ownPlayer->isLocalPlayer = true;
    // user does not own the player. Here ownPlayer keeps it alive and must not be replaced while
    // the round uses it.
    user = ownPlayer.get();
  }
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ToastNotificationsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ToastNotificationsManager>& e) {
        toastNotificationsManager = e.Instance();
      });

  // The node on top at start-up is taken as this screen's own. AtCurrentModalChanged compares the
  // front node with it, and AbandonRound closes its screen; without a transitions view model
  // neither of them has anything to work on.
  if (auto* transitions = Navigation::NodeTransitionsViewModel::InstanceOrNull()) parentNode = transitions->GetTopNode();
  bus.AddListener<SlotChannel::CurrentModalChanged>(this, [this](SlotChannel::CurrentModalChanged& e) {
    AtCurrentModalChanged(e.modalVM ? e.modalVM->node() : nullptr);
  });

  // Stands after the provider listeners and the choice of user, because the set-up's first steps
  // read tournamentManager, shuffleManager and user. The flag keeps a set-up that has already
  // begun from being started a second time.
  if (!initStarted_) StartRoutine(StartInit());

  bus.AddListener<LeaderboardChannel::LeaderboardReset>(this, [this](LeaderboardChannel::LeaderboardReset& e) {
    // The new leaderboard screen opens only between StartRound and the stop of the round, the span
    // in which gameIsReady_ is true.
    if (!e.movingToNewLeaderboard || !gameIsReady_) return;
    eventBus->Publish(NavigationChannel::Open(std::make_shared<QF::NewLeaderboardMenuScreen>(Navigation::ScreenType::Modal)));
  });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    // A switch that ends on the local identity lets the round go on; one that ends on another
    // identity stops it.
    if (!e.localIdentitySelected) StopFromOutside();
  });
  // Looks the manager up at each event instead of once, since the board does not exist yet when
  // these listeners are added.
  auto autoWin = [this]() -> AutoWinBoardV2* {
    return boardModel && boardModel->managers ? boardModel->managers->GetComponent<AutoWinBoardV2>() : nullptr;
  };
  bus.AddListener<PersistentConnectionChannel::KickedFromRoom>(this, [autoWin](PersistentConnectionChannel::KickedFromRoom&) {
    if (AutoWinBoardV2* win = autoWin()) win->PauseAutoWin();
  });
  bus.AddListener<PersistentConnectionChannel::OnJoinedRoom>(this, [autoWin](PersistentConnectionChannel::OnJoinedRoom&) {
    if (AutoWinBoardV2* win = autoWin()) win->ResumeAutoWin();
  });
  bus.AddListener<BasementChannel::StartBasementTransition>(
      this, [this](BasementChannel::StartBasementTransition&) { StopFromOutside(); });
  bus.AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    // Only the closing of the extended menu brings up the event popup; an event without a sender
    // or from another screen is ignored.
    if (!e.sender || !dynamic_cast<const Orlun::OrlunNavigationChannel::ExtendedMenuScreen*>(e.sender.get())) return;
    // The screen may be destroyed during the frame of waiting, so the callback holds a handle and
    // checks it instead of capturing this.
    platform::Handle<GameOrlunBoardV2> self(this);
    AnimationQueueManager::Instance().WaitOneFrame([self] {
      if (GameOrlunBoardV2* game = self.Get()) game->ShowDashboardEventPopup();
    });
  });
  bus.AddListener<OrlunChannel::TournamentStartTransitionComplete>(
      this, [this](OrlunChannel::TournamentStartTransitionComplete&) { AtTournamentStartTransitionComplete(); });
}

void GameOrlunBoardV2::OnDestroy() {
  if (IEventCardSlots::Current() == &eventCardSlots_) IEventCardSlots::SetCurrent(nullptr);
  // A screen closed before its round was released leaves no board behind.
  ReleaseBoards();
}

void GameOrlunBoardV2::ReleaseBoards() {
  // The flag makes a repeated call do nothing. The pointers are tested because a screen can close
  // before InitSolitaireBoard has made the board or InitPower_Ups the history dealer.
  if (boardsReleased_) return;
  boardsReleased_ = true;
  if (boardModel) boardModel->Release();
  if (moveHistoryDealer) moveHistoryDealer->Release();
}

void GameOrlunBoardV2::SetTouchInputLocked(bool locked) {
  // The flag is recorded even when there is no layer to switch.
  inputIsLocked_ = locked;
  platform::SceneObject* layer = touchInputLayer.Get();
  if (!layer) return;
  // Locking enables the layer's image and unlocking disables it; the layer object itself is left
  // as it is.
  if (auto* image = layer->GetComponent<platform::Image>()) image->SetEnabled(locked);
}

void GameOrlunBoardV2::SetPhase(RoundPhase phase) {
  // Phase changes go through here so that the driver and the board agree. Before the board exists
  // only the field changes, and InitSolitaireBoard copies it over afterwards.
  phase_ = phase;
  if (boardModel) boardModel->SetPhase(phase);
}

RoundDeal GameOrlunBoardV2::CurrentDeal() const {
  RoundDeal deal;
  // Without a tournament model the shuffle stays unset, and InitSolitaireBoard then deals from
  // fallbackDeal.
  if (tournamentManager && tournamentManager->tournamentModel) deal.shuffle = tournamentManager->tournamentModel->GetCurrentShuffle();
  deal.modifiers = GetModifiers();
  return deal;
}

SolitaireBoardView* GameOrlunBoardV2::GetBoardView(BoardV2::SolitaireBoardModel* board) {
  SolitaireBoardView* view = boardView.Get();
  // The screen has a single board view, so the question is only whether it shows the board asked
  // for. A null board, another board or a view that is gone ends in the exception.
  if (view && board && view->board == board) return view;
  throw Exception(kWrongBoardMessage);
}

BoardV2::SolitaireBoardModel* GameOrlunBoardV2::GetPlayerBoard(Player* /*player*/) {
  // Not supported by this driver: a call throws whatever player is given.
  throw NotImplementedException();
}

std::vector<platform::SceneObject*> GameOrlunBoardV2::GetGOToRelease() {
  std::vector<platform::SceneObject*> objects;
  // Objects destroyed in the meantime drop out of the list. The result holds plain pointers, so a
  // caller that releases components or waits a frame keeps its own handle to the object it is
  // working on.
  for (const auto& object : goToRelease) {
    if (platform::SceneObject* live = object.Get()) objects.push_back(live);
  }
  return objects;
}

std::vector<ShuffleModifiers> GameOrlunBoardV2::GetModifiers() const {
  std::vector<ShuffleModifiers> modifiers;
  // The list is built from the modules as they stand at the call. With the helper and its puzzle
  // setting on, the basement off, and one-way foundations on with undo disabled, it is AIHelper,
  // Puzzle_v1, CantMoveCardsFromFoundation.
  if (auto* helper = FindModule<SinglePlayerHelperQFModule>(); IsOn(helper)) {
    modifiers.push_back(ShuffleModifiers::AIHelper);
    if (helper->puzzle_modifier_enabled.AsBool()) modifiers.push_back(ShuffleModifiers::Puzzle_v1);
  }
  if (IsOn(FindModule<BasementQFModule>()) && BasementStorageActive()) modifiers.push_back(ShuffleModifiers::Basement);
  if (auto* rules = FindModule<KlondikeCardRulesQFModule>(); rules && rules->one_way_foundations.AsBool()) {
    modifiers.push_back(ShuffleModifiers::CantMoveCardsFromFoundation);
    // The setting is phrased as a ban and the modifier as a permission, hence the negation:
    // FoundationUndoEnabled is added when undo is not disabled, and only together with one-way
    // foundations.
    if (!rules->owf_undo_disabled.AsBool()) modifiers.push_back(ShuffleModifiers::FoundationUndoEnabled);
  }
  return modifiers;
}

// ---- set-up over frames ----

platform::Routine GameOrlunBoardV2::StartInit() {
  initStarted_ = true;
  // A step that throws ends the set-up: the round is given back and the screen closes, rather
  // than staying locked over a board half built.
  bool failed = true;
  std::string failure;
  try {
    // The step name is updated before each stage, also inside InitPlayer, so that the error log
    // can tell which stage threw.
    setUpStep_ = "the round's deal";
    eventBus->Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::MainMenu));
    auto* orlun = dynamic_cast<OrlunTournamentManager*>(tournamentManager);
    // All three are needed to start a tournament round; if one is missing the set-up goes on with
    // the fallback deal instead of failing.
    if (orlun && shuffleManager && orlun->storage) {
      // Has to happen before InitPlayer, because the board takes its seed from the tournament
      // model's current shuffle.
      orlun->StartTournamentOrNextRound(*shuffleManager);
    } else {
      Logger::Warn("GameOrlunBoardV2: no Orlun round manager, deal number or run storage; the round is dealt from deal " +
                   std::to_string(fallbackDeal));
    }
    co_await InitPlayer(user);
    co_await platform::NextFrame();
    setUpStep_ = "the cards' places";
    // By now InitPlayer has dealt the deck, the light cards, the hunt cards and the saved moves,
    // so the views are laid out from the finished state.
    if (SolitaireBoardView* view = boardView.Get()) view->DistributeCardsToPiles();
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModel.get())) {
      // The layout has made the covered views inactive while they were still hidden from their
      // making; only the active ones fade in, so the others are made opaque for when they show.
      animator->ShowAllCards();
      animator->HideAllCards();
    }
    co_await platform::NextFrame();
    setUpStep_ = "the fade-in";
    // The failure flag is cleared only after this call, so an exception while the fade-in is being
    // started still abandons the round.
    FinishInit();
    failed = false;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an unknown error";
  }
  if (!failed) co_return;
  Logger::Error(std::string(kSetUpFailedMessage) + setUpStep_ + ": " + failure);
  AbandonRound();
}

platform::Routine GameOrlunBoardV2::InitPlayer(Player* player) {
  // The order of the stages is fixed: pile views are initialised with the board model, and the
  // saved moves and aids work on a board that already has its deck dealt. The frame breaks spread
  // the work.
  co_await platform::NextFrame();
  setUpStep_ = "the board";
  InitSolitaireBoard(player);
  co_await platform::NextFrame();
  setUpStep_ = "the piles";
  eventBus->Publish(GameChannel::RowResizerLaunch());
  co_await InitBoardPrefabs();
  setUpStep_ = "the player aids";
  // Goes out after the deck is dealt but before the hint manager, the saved moves and the missing
  // bonus cards are dealt with, so a listener must not expect those yet.
  eventBus->Publish(BoardV2Channel::BoardReadyAfterInitPlayer(boardModel.get()));
  co_await InitPower_Ups();
  setUpStep_ = "the banner";
  co_await InitAds();
}

void GameOrlunBoardV2::AbandonRound() {
  // Locking and detaching come first, so that the driver no longer reacts to the round while its
  // objects are being taken away.
  SetTouchInputLocked(true);
  DetachListeners();
  HideAndReleaseBanner();
  // What the round took from the pools goes back at once: the screen closes next.
  if (SolitaireBoardView* view = boardView.Get()) view->ReleasePooledObjects();
  for (platform::SceneObject* object : GetGOToRelease()) {
    // Releasing the components may destroy the object itself, so the handle is asked again before
    // the object goes back to the pool.
    platform::Handle<platform::SceneObject> held(object);
    // The scene's lookup by an interface keeps each class's answer, instead of a cast per component.
    for (IPoolRelease* release : object->GetComponentsInChildren<IPoolRelease>(true)) release->ReleaseObject();
    if (platform::SceneObject* live = held.Get()) platform::ObjectPool::Instance().Release(live);
  }
  goToRelease.clear();
  // Either may still be null: a failure in the board or pile stage comes before the history dealer
  // is made.
  if (moveHistoryDealer) moveHistoryDealer->Release();
  if (boardModel) boardModel->Release();
  // Back to the screen below. Closing destroys this screen, so not from inside its own routine.
  std::shared_ptr<QFScreen> screen = parentNode ? parentNode->screen() : nullptr;
  // Without a parent node or a screen there is nothing to close, and touches stay locked.
  if (!screen) return;
  // The lambda holds its own shared pointer, so the screen object lives until the posted close has
  // run, and it uses the global bus because this driver may be gone by then.
  platform::Engine::Current().Dispatcher().Post([screen] {
    EventBus::Instance().Publish(NavigationChannel::Close(screen));
  });
}

void GameOrlunBoardV2::InitSolitaireBoard(Player* player) {
  // Builds the model first and the view last. Nothing is dealt to the piles here; that waits until
  // the pile views are attached.
  boardModel = BoardV2::SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
      BoardV2::SolitaireBoardModel::AnimatorType::Animated);
  BoardV2::SolitaireBoardModel& board = *boardModel;
  board.player = player;
  BoardV2::SolitaireBoardModel::SetRunningUserBoard(&board);
  board.boardController->cardRules =
      std::make_unique<BoardV2::DashboardEventsKlondikeCardRules>(board.OneWayFoundationsEnabled());

  // The phase may have changed before there was a board to tell, for example through a pause
  // during the first frames.
  board.SetPhase(phase_);
  board.SetDeal(CurrentDeal());
  // The deal number seeds the shuffler. A tournament shuffle with the value 1234 gives the seed
  // 1234; without a shuffle the seed is fallbackDeal.
  const std::int32_t seed = board.Deal()->shuffle ? board.Deal()->shuffle->value : fallbackDeal;
  Shuffler<BoardV2::CardPtr> shuffler(seed);
  BoardV2::BoardState& state = *board.boardController->boardState;
  state.AddCards(board.CreateCards(), Pile::Type::Initial, &shuffler);

  board.managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  BoardV2::SolitaireBoardManagers& managers = *board.managers;
  // Later stages fetch these managers by type: DeckDealer deals in InitBoardPrefabs, InputBlocker
  // drives the touch lock from FinishInit on, and the score and history managers are used in
  // InitPower_Ups. The hint managers and the player helper are added there too.
  managers.AddComponent<InputBlocker>(&board);
  managers.AddComponent<PlayerScoreBonusCardsBoardV2>(&board);
  managers.AddComponent<BoardV2::Score::PlayerScoreOrlun>(&board);
  managers.AddComponent<KlondikeMoveHistory>(&board);
  managers.AddComponent<OrlunEndGameManagerBoardV2>(&board);
  managers.AddComponent<BoardV2::Undo::UndoManager>(&board);
  managers.AddComponent<PlayerGameDataBoardV2>(&board);
  managers.AddComponent<MagicManagerAndEventsBoardV2>(&board);
  managers.AddComponent<BoardV2::DeckDealer>(&board);
  managers.AddComponent<AutoWinBoardV2>(&board);
  managers.AddComponent<BoardV2::Sound::SoundPlayer>(&board);
  managers.AddComponent<BoardV2::TrackingEvents::TrackingEventsManager>(&board);
  managers.AddComponent<ShuffleIDUsageManager::MagicUsedBoardListener>(&board);
  // Whether the basement is active is not asked here: outside it the dealer has no cards.
  if (BasementEnabled()) {
    managers.AddComponent<BasementBoardManager>(&board);
    auto* lightDealer = managers.AddComponent<BasementLightCardDealer>(&board);
    // No shuffler is passed for the extra cards. The seeded one is given the initial deck alone,
    // so switching the basement on does not change how that deck is shuffled.
    state.AddCards(lightDealer->CreateCards(), Pile::Type::LightDeck, nullptr);
  }
  // Unlike the basement parts, the treasure hunt manager and dealer are added without asking a
  // module.
  managers.AddComponent<TheTreasureHuntBoardManager>(&board);
  auto* huntDealer = managers.AddComponent<TheTreasureHuntCardDealer>(&board);
  state.AddCards(huntDealer->CreateCards(), Pile::Type::TreasureHuntDeck, nullptr);

  // Virtual, so a subclass can supply another board. A null copy or a copy without the view
  // component throws, which StartInit turns into an abandoned round.
  platform::SceneObject* copy = GetBoardPrefabCopy();
  if (!copy) throw Exception("Cannot load prefab with slugs " + std::string(kBoardFeature) + "-" + kBoardTemplate);
  copy->SetName(kBoardObjectName);
  auto* view = copy->GetComponent<SolitaireBoardView>();
  if (!view) throw Exception(std::string(kBoardObjectName) + " missing SolitaireBoardView component!");
  view->animationBlocker = animationBlocker;
  view->animationContainer = animationContainer;
  view->customAnimationContainer = customAnimationContainer;
  view->tableauContainer = tableauContainer;
  // GetBoardView compares this pointer with the board it is asked for.
  view->board = &board;
  boardView = view;
  copy->SetParent(BoardParent());
}

platform::SceneObject* GameOrlunBoardV2::BoardParent() const {
  // Without a board container the board is placed directly under this object.
  platform::SceneObject* board = boardContainer.Get();
  return board ? board : GetSceneObject();
}

platform::SceneObject* GameOrlunBoardV2::GetBoardPrefabCopy() {
  auto prefab = ResourceLoader::LoadPrefab(std::string(kBoardFeature), std::string(kBoardTemplate));
  return prefab ? prefab->Instantiate(BoardParent()) : nullptr;
}

platform::Routine GameOrlunBoardV2::InitBoardPrefabs() {
  // The deal follows once the pile slots have been requested and the board view's Init has
  // finished.
  co_await InitBoardPrefabsUser1();
  if (boardModel) {
    if (auto* dealer = boardModel->managers->GetComponent<BoardV2::DeckDealer>()) dealer->DealCards();
  }
}

// handOver is a plain function pointer, so the lambdas passed for it cannot capture anything; what
// they need reaches them as the two views.
template <class View>
void GameOrlunBoardV2::SetUpPooledPile(platform::SceneObject* attached, const char* objectName,
                                       const char* missingMessage, void (*handOver)(SolitaireBoardView&, View&)) {
  attached->SetName(objectName);
  // A pooled holder fills the band of its slot, wherever the pool kept it.
  if (auto* rect = platform::RectTransform::Of(attached)) rect->Stretch();
  // Recorded before the component check, which may throw, so that AbandonRound still gives the
  // object back to the pool.
  goToRelease.emplace_back(attached);
  auto* pileView = attached->GetComponent<View>();
  if (!pileView) throw Exception(missingMessage);
  // Init comes before handOver, which asks the holder for its piles and passes them to the board
  // view.
  pileView->Init(boardModel.get());
  if (SolitaireBoardView* view = boardView.Get()) handOver(*view, *pileView);
}

platform::Routine GameOrlunBoardV2::InitBoardPrefabsUser1() {
  IEventBus& bus = *eventBus;
  platform::SceneObject* here = GetSceneObject();
  using T = PlayerBoardTemplates;
  // The last argument asks for a pooled object, and SetUpPooledPile lists it for release. The
  // score animation further down is attached with false and is not listed.
  Attach(bus, T::kFeatureSlug, T::kFoundation, T::kFoundationSlot, [this](platform::SceneObject* attached) {
    SetUpPooledPile<PlayerFoundationView>(attached, "PlayerFoundation", "PlayerFoundation missing PlayerFoundationView component!",
                                          [](SolitaireBoardView& view, PlayerFoundationView& piles) {
                                            // The holder takes over its parent's grid values
                                            // before its piles are handed on; the tableau does the
                                            // same.
                                            piles.CopyGridLayoutValuesFromParent();
                                            view.AttachFoundationPileViews(piles.GetPiles());
                                          });
  }, here, true);
  Attach(bus, T::kFeatureSlug, T::kTableau, T::kTableauSlot, [this](platform::SceneObject* attached) {
    SetUpPooledPile<PlayerTableauView>(attached, "GameboardPiles", "GameboardPiles missing PlayerTableauView component!",
                                       [](SolitaireBoardView& view, PlayerTableauView& piles) {
                                         piles.CopyGridLayoutValuesFromParent();
                                         view.AttachTableauPileViews(piles.GetPiles());
                                       });
  }, here, true);
  co_await platform::NextFrame();
  Attach(bus, T::kFeatureSlug, T::kDiscard, T::kDiscardSlot, [this](platform::SceneObject* attached) {
    SetUpPooledPile<PlayerDiscardView>(attached, "DiscardPile", "PlayerDiscard missing PlayerDiscardView component!",
                                       [](SolitaireBoardView& view, PlayerDiscardView& pile) { view.AttachDiscard(pile.GetPile()); });
  }, here, true);
  Attach(bus, T::kFeatureSlug, T::kDraw, T::kDrawSlot, [this](platform::SceneObject* attached) {
    SetUpPooledPile<PlayerDrawView>(attached, "DrawPile", "PlayerDraw missing PlayerDrawView component!",
                                    [](SolitaireBoardView& view, PlayerDrawView& pile) { view.AttachDraw(pile.GetPile()); });
  }, here, true);
  // Asks the same question as InitSolitaireBoard, so the light deck's slot and its dealer are
  // either both requested or both left out.
  if (BasementEnabled()) {
    Attach(bus, T::kFeatureSlug, T::kLightDeck, T::kLightDeckSlot, [this](platform::SceneObject* attached) {
      SetUpPooledPile<PlayerLightCardPileView>(attached, "LightDeckPile", "LightDeckPile missing PlayerLightCardPileView component!",
                                               [](SolitaireBoardView& view, PlayerLightCardPileView& pile) { view.AttachLightDeck(pile.GetPile()); });
    }, here, true);
  }
  Attach(bus, T::kFeatureSlug, T::kHuntDeck, T::kHuntDeckSlot, [this](platform::SceneObject* attached) {
    SetUpPooledPile<TheTreasureHuntCardPileView>(attached, "TreasureHuntDeckPile",
                                                 "TreasureHuntDeckPile missing TheTreasureHuntCardPileView component!",
                                                 [](SolitaireBoardView& view, TheTreasureHuntCardPileView& pile) { view.AttachHuntDeck(pile.GetPile()); });
  }, here, true);
  Attach(bus, "FloatingScores", "ScoreAnimationGenerator", "score_animation_player", [this](platform::SceneObject* attached) {
    if (auto* rect = platform::RectTransform::Of(attached)) rect->Stretch();
    GameKlondikeBase::InitComponents(attached, boardModel.get());
  }, here, false);
  // Awaited before the cards are hidden, because hiding works on card views that must exist by
  // then.
  if (SolitaireBoardView* view = boardView.Get()) co_await view->Init();
  // The new card views stand stacked where they were made until the deal lays them out: unseen
  // until the fade-in.
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModel.get())) animator->HideAllCards();
}

platform::Routine GameOrlunBoardV2::InitPower_Ups() {
  BoardV2::SolitaireBoardModel& board = *boardModel;
  auto* hints = board.managers->AddComponent<BoardV2::Hint::HintManager>(&board);
  hints->strategy = std::make_unique<HintStrategyOrlun>(&board);
  board.managers->AddComponent<BoardV2::Hint::AutoHintWithSettings>(&board);
  co_await platform::NextFrame();

  // The set-up callback is empty because the template's root already carries its message component
  // with the message assigned.
  Attach(*eventBus, "AutoWinButton", "AutoWinButton", "slot_auto_win_button", [](platform::SceneObject*) {},
         GetSceneObject(), false);
  co_await platform::NextFrame();

  SetPhase(RoundPhases::Dealt(phase_));
  moveHistoryDealer = std::make_unique<BoardV2::Undo::MoveHistoryDealer>(&board);
  // Loading and dealing the saved moves are two steps. Loading comes before CheckPlayerHelper,
  // which looks at a saved history to choose its options; dealing waits until the helper has made
  // its moves and the light and hunt cards are in place.
  moveHistoryDealer->LoadHistory();
  co_await platform::NextFrame();

  CheckPlayerHelper();
  co_await platform::NextFrame();

  if (auto* bonus = board.managers->GetComponent<PlayerScoreBonusCardsBoardV2>()) bonus->CalculateMissingCards();
  co_await platform::NextFrame();

  // Null when InitSolitaireBoard left the basement managers out; the step is then only a frame of
  // waiting.
  if (auto* lightDealer = board.managers->GetComponent<BasementLightCardDealer>()) lightDealer->DealCards();
  co_await platform::NextFrame();

  if (auto* huntDealer = board.managers->GetComponent<TheTreasureHuntCardDealer>()) huntDealer->DealCards();
  co_await platform::NextFrame();

  // Last of all, since saved moves build on the position that the steps above have produced.
  moveHistoryDealer->DealCards();
  co_await platform::NextFrame();
}

void GameOrlunBoardV2::CheckPlayerHelper() {
  auto* module = FindModule<SinglePlayerHelperQFModule>();
  // With the helper off no cards are moved and the move history is left as it is.
  if (!IsOn(module)) return;
  BoardV2::SolitaireBoardModel& board = *boardModel;
  auto* history = board.managers->GetComponent<BoardV2::Undo::MoveHistory>();
  // Stays null without a history manager, and the tests on it below then treat the round as a new
  // one.
  std::shared_ptr<QFMoveHistory::MoveHistory> saved = history ? history->moveHistoryForStorage() : nullptr;

  PlayerAutoHintStrategyOptions options;
  options.maxOperationCount = module->max_operation_count.AsInt();
  options.useMagic = module->use_magic.AsBool();
  options.magicCount = module->magic_count.AsInt();
  options.magicOperationsCount = module->magic_use_operations.AsInt();
  if (user && user->aiHelper) options.aiLevelMagicChances = user->aiHelper->GetChancesForLevelToUseMagic();
  options.fixedAiLevel = module->fixed_ai_level.AsInt();
  options.extraMagicOperationCount = module->extra_magic_operations.AsInt();
  if (user && user->aiHelper) {
    if (auto chances = user->aiHelper->GetChancesForLevelToUseExtraMagic()) options.extraMagicAiLevelChances = *chances;
  }
  options.resetDeckAtEnd = module->reset_deck_at_end.AsBool();
  options.playerLevel = user ? user->GetLevel(false) : 0;
  options.levelModifier = static_cast<float>(module->player_level_modifier.AsInt());
  // The seed comes from the run's seed and the round number, not from the clock, so the same round
  // of the same run asks for the same seed again. Without storage it is 0.
  options.randomSeed = storage ? SeedSum(storage->OrlunSeed(), storage->RoundCurrent()) : 0;
  options.deckResetMaxCount = 4;
  // A history without available moves does not count as resumed, so the module's present setting
  // applies to it.
  const bool resumed = saved && saved->HasAvailableMoves();
  // A resumed round follows the modifier it was saved with. If it was saved without Puzzle_v1 and
  // the module has the puzzle on by now, this is false: extra moves would change the position that
  // the saved moves start from.
  options.doExtraMoves =
      resumed ? saved->MoveHistoryHasModifier(ShuffleModifiers::Puzzle_v1) : module->puzzle_modifier_enabled.AsBool();
  // A resumed round replays with the level it started with.
  if (saved && saved->startingPlayerLevel != -1) options.playerLevel = saved->startingPlayerLevel;
  // Only logging from here to the helper's creation; the options are already settled.
  if (!module->puzzle_modifier_enabled.AsBool()) {
    Logger::Info("Skipping PlayerAutoHintStrategy puzzle modifier because it is disabled in module");
  } else if (!options.doExtraMoves) {
    Logger::Info("Skipping PlayerAutoHintStrategy puzzle modifier because history does not match");
  }

  // The cast down is sound because the object added is the PlayerHelper made in the same
  // expression. The managers take ownership, and helper only borrows it.
  auto* helper = static_cast<BoardV2::PlayerHelper*>(
      board.managers->AddComponent(std::make_unique<BoardV2::PlayerHelper>(&board, options)));
  helper->Start();
  // The helper's moves are the deal's, not the player's: none of them can be undone.
  if (history) history->Clear();
}

platform::Routine GameOrlunBoardV2::InitAds() {
  // The static flag is tested first, so the cross-promo instance is not asked for while the
  // feature is off.
  if (QFCrossPromo::enabled && QFCrossPromo::GetInstance().bannerManager.initialized) {
    Attach(*eventBus, "AdMob", "GameBanner", "banner_in_game", [this](platform::SceneObject* attached) {
      if (auto* rect = platform::RectTransform::Of(attached)) rect->Stretch();
      // Clears whatever position, scale and rotation the attached object came with, so that it
      // sits squarely in its slot.
      attached->GetTransform().SetLocalPosition({});
      attached->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      attached->GetTransform().SetLocalEulerAngles({});
      if (auto* banner = attached->GetComponentInChildren<RandomBannerVM>()) {
        // Kept for later: the banner is initialised but hidden here, and
        // AtTournamentStartTransitionComplete may show it.
        bannerAdViewModel = banner;
        banner->Init();
        banner->Hide();
      }
    }, nullptr, false);
  }
  // The body has no co_await, so this statement is what makes the function a coroutine.
  co_return;
}

// ---- start ----

void GameOrlunBoardV2::FinishInit() {
  if (!boardModel) return;
  platform::Handle<GameOrlunBoardV2> self(this);
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModel.get())) {
    // The round starts from the end of the fade, not from here. The handle covers a screen that is
    // destroyed while the cards are still fading in.
    animator->FadeInAllCards(nullptr, [self] {
      if (GameOrlunBoardV2* game = self.Get()) game->CustomInAnimationFinished();
    });
  }
  if (auto* blocker = boardModel->managers->GetComponent<InputBlocker>()) {
    // From here on a block on the cards also locks the touch layer, and changes for other
    // components are ignored. The listener captures this and is registered under it, so
    // DetachListeners has to remove it.
    blocker->AddStatusChangedListener(this, [this](InputBlocker::BlockedComponent component, InputBlocker::State state) {
      if (component != InputBlocker::BlockedComponent::Cards) return;
      SetTouchInputLocked(state == InputBlocker::State::Locked);
    });
  }
}

void GameOrlunBoardV2::StartRound(bool openGameStartScreens) {
  if (!boardModel) return;
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModel.get())) animator->OptimizeAllPiles();
  // The modifiers as they stand at the start go with the saved round.
  boardModel->SetDeal(CurrentDeal());
  // Published before the phase changes and before touches are unlocked, so listeners to StartGame
  // still see the earlier phase.
  eventBus->Publish(GameChannel::StartGame({user}, boardModel->myBus, nullptr, this));
  SetPhase(RoundPhases::Started(phase_));
  SetTouchInputLocked(false);
  // Set before the start screen is opened, so that the change of the front modal already reaches
  // AtCurrentModalChanged and pauses the toasts.
  gameIsReady_ = true;
  if (openGameStartScreens) eventBus->Publish(NavigationChannel::Open(std::make_shared<QF::GameStartMetaScreen>()));
}

void GameOrlunBoardV2::CustomInAnimationFinished() { StartRound(true); }

void GameOrlunBoardV2::AtTournamentStartTransitionComplete() {
  AttachBasementPowerPrefab();
  // The banner shows only when a toast manager is known and has nothing waiting; without a manager
  // it stays hidden.
  if (toastNotificationsManager && !toastNotificationsManager->HasNotificationsToShow()) {
    if (RandomBannerVM* banner = bannerAdViewModel.Get()) banner->Show();
  }
  eventBus->Publish(OrlunChannel::StartUnboxingAnimation());
  eventBus->Publish(ToastNotificationsChannel::ResumeToasts(0.0f));
  eventBus->Publish(DxlEventChannel::SyncDXLNow());
}

void GameOrlunBoardV2::AttachBasementPowerPrefab() {
  // A battery that is already attached is kept, so a repeated transition does not attach a second
  // one.
  if (!BasementEnabled() || basementBatteryMaker.Get() || !BasementStorageActive()) return;
  Attach(*eventBus, "BasementInventory", "Battery", "basement_battery_maker", [this](platform::SceneObject* attached) {
    basementBatteryMaker = attached->GetComponent<BasementInventoryBatteryMaker>();
  }, GetSceneObject(), false);
}

// ---- during the round ----

void GameOrlunBoardV2::AtCurrentModalChanged(Navigation::Node* frontNode) {
  // Before the round starts and after its stop begins, modal changes have no effect on toasts or
  // hints.
  if (!parentNode || !gameIsReady_) return;
  const bool onTop = frontNode == parentNode;
  if (onTop) {
    eventBus->Publish(ToastNotificationsChannel::ResumeToasts(0.0f));
  } else {
    eventBus->Publish(ToastNotificationsChannel::PauseToasts(false));
  }
  // Hints need more than toasts do: a started phase and the board's own bus, on which the
  // auto-hint events travel.
  if (!RoundPhases::IsStarted(phase_) || !boardModel || !boardModel->myBus) return;
  if (onTop) {
    boardModel->myBus->Publish(AutoHintChannel::ResumeAutoHint());
  } else {
    boardModel->myBus->Publish(AutoHintChannel::PauseAutoHint());
  }
}

void GameOrlunBoardV2::ShowDashboardEventPopup() {
  // Falls back to the global bus when the driver has none of its own.
  IEventBus& bus = eventBus ? *eventBus : EventBus::Instance();
  bus.Publish(NavigationChannel::Open(
      std::make_shared<QF::DashboardEventPopupMetaScreen>(Navigation::ScreenType::Modal), {}, [](bool opened) {
        // If the popup does not open, the toasts are resumed from here. The callback captures
        // nothing, so it works even after this driver is gone.
        if (!opened) EventBus::Instance().Publish(ToastNotificationsChannel::ResumeToasts(0.0f));
      }));
}

void GameOrlunBoardV2::HideAndReleaseBanner() {
  RandomBannerVM* banner = bannerAdViewModel.Get();
  // Several end paths call this. The handle is cleared at the end, so a second call finds no
  // banner and returns.
  if (!banner) return;
  banner->Hide();
  banner->Release();
  bannerAdViewModel = {};
}

// ---- the end ----

void GameOrlunBoardV2::AtBeforeStop(const std::shared_ptr<IEndGameResult>& gameResult) {
  // An error in here is logged and goes no further, so it does not break off the publishing of the
  // stop event.
  try {
    eventBus->Publish(ToastNotificationsChannel::PauseToasts(true));
    SetTouchInputLocked(true);
    gameIsReady_ = false;
    // With the basement running, the fade waits for the callback of the power restore; otherwise
    // it starts at once. The handle covers a screen closed in between.
    if (BasementRuns()) {
      platform::Handle<GameOrlunBoardV2> self(this);
      eventBus->Publish(BasementChannel::RestorePlayerPower(
          [self] {
            if (GameOrlunBoardV2* game = self.Get()) game->FadeOutCards();
          },
          gameResult));
    } else {
      FadeOutCards();
    }
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void GameOrlunBoardV2::FadeOutCards() {
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModel.get())) {
    platform::Handle<GameOrlunBoardV2> self(this);
    // The end of the fade leads through CustomOutAnimationFinished to ReleaseObjectSlowly, so the
    // pooled objects stay in place while the cards are still visible.
    animator->FadeOutAllCards([self] {
      if (GameOrlunBoardV2* game = self.Get()) game->CustomOutAnimationFinished();
    });
  }
  if (BasementInventoryBatteryMaker* battery = basementBatteryMaker.Get()) battery->SetBatteryEnabled(false, true);
}

void GameOrlunBoardV2::AtGameFinished(const std::shared_ptr<IEndGameResult>& gameResult) {
  // The board learns that the round is over before the listeners are detached.
  SetPhase(RoundPhases::Over(phase_));
  DebugLog::Text(std::string("AtGameFinished --- the result is ") +
                 (gameResult ? ResultTypeName(gameResult->GetResult()) : "none"));
  DetachListeners();
  HideAndReleaseBanner();
  EventBus::Instance().Publish(DxlEventChannel::SyncDXLNow());
}

void GameOrlunBoardV2::StopFromOutside() {
  IEventBus& bus = *eventBus;
  // Has to go out while this driver still listens: its own AtBeforeStop starts the fade that leads
  // to the release. Detaching first would leave the cards standing.
  bus.Publish(GameChannel::BeforeStopGame());
  bus.Publish(GameChannel::StopGame());
  DetachListeners();
  HideAndReleaseBanner();
}

void GameOrlunBoardV2::DetachListeners() {
  GameKlondikeBase::Detach();
  if (boardModel && boardModel->managers) {
    // This listener sits on the board's input blocker and not on the event bus, so it is removed
    // separately, by the same key it was added with. A round stopped early may have no managers
    // yet.
    if (auto* blocker = boardModel->managers->GetComponent<InputBlocker>()) blocker->RemoveStatusChangedListener(this);
  }
  menuBar = nullptr;
}

void GameOrlunBoardV2::CustomOutAnimationFinished() { StartRoutine(ReleaseObjectSlowly()); }

platform::Routine GameOrlunBoardV2::ReleaseObjectSlowly() {
  // The Orlun screen has no classic board view models to return first.
  if (SolitaireBoardView* view = boardView.Get()) view->ReleasePooledObjects();
  // The frame breaks spread the release over time, unlike AbandonRound, which does the same work
  // in one go because the screen closes next.
  co_await platform::NextFrame();
  for (platform::SceneObject* object : GetGOToRelease()) {
    platform::Handle<platform::SceneObject> held(object);
    for (IPoolRelease* release : object->GetComponentsInChildren<IPoolRelease>(true)) release->ReleaseObject();
    // The object can be destroyed during this frame, so the handle is checked again before it is
    // handed to the pool.
    co_await platform::NextFrame();
    if (platform::SceneObject* live = held.Get()) platform::ObjectPool::Instance().Release(live);
    co_await platform::NextFrame();
  }
  goToRelease.clear();
}

void GameOrlunBoardV2::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  if (boardModel) boardModel->Release();
}

}  // namespace Quenfold::BoardV2
