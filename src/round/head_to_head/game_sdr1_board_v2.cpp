// The head-to-head driver builds on the round's deals, countdown, scores and end of round, so its code
// sits above them; its header stays with the other drivers'.
#include "round/game/game_sdr1_board_v2.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/magic_manager_board_v2.h"
#include "board/aids/magnet_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/shuffler.h"
#include "board/hints/auto_hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/new_game/new_game_button_manager.h"
#include "board/rules/klondike_card_rules.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/undo_manager.h"
#include "board/aids/input_blocker.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/model/board_v2_channel.h"
#include "board_view/buttons/button_manager.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/input/pointer_event_data.h"
#include "core/base/game_object_helper.h"
#include "core/bus/debug_channel.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/players/player_name_view.h"
#include "round/score/score_view.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "ui/i_avatar_view.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_bonus_cards_board_v2.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/players_score_manager.h"
#include "round/tracking/tracking_events_manager.h"

namespace Quenfold {

using BoardV2::SolitaireBoardModel;

namespace {

// Publishes an attachment of a template the build may lack: a missing one is left out with a
// warning, as a screen goes on without a piece its build does not ship.
void Attach(IEventBus& bus, const std::string& feature, const std::string& resource, const std::string& slot,
            SlotChannel::CustomModalSetup setUp, platform::SceneObject* searchIn, bool pooled) {
  // The lookup can fail in two ways, by throwing or by returning null, and both leave `present`
  // false. If MagicButton-MagicButton is missing, for example, the log says that
  // board_powerup_magic stays empty and the set-up continues.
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
  // Reached only when the template exists. With a missing template `setUp` is dropped as well, so
  // whatever it would have bound to the board or view stays unbound.
  bus.Publish(SlotChannel::AttachPrefab(feature, resource, slot, std::move(setUp), searchIn, pooled));
}

// A pile holder placed into its slot fills the slot's band, wherever the pool kept it.
template <class View>
View& PileHolder(platform::SceneObject* attached, const char* name, const char* missingMessage,
                 SolitaireBoardModel* board) {
  attached->SetName(name);
  if (auto* rect = platform::RectTransform::Of(attached)) rect->Stretch();
  // A missing template is tolerated by Attach, but a template that is present without its view
  // component is an error and throws. Init runs before the return because the callers go straight
  // on to read the piles from the view.
  auto* view = attached->GetComponent<View>();
  if (!view) throw Exception(missingMessage);
  view->Init(board);
  return *view;
}

}  // namespace

GameSDR1BoardV2::GameSDR1BoardV2() : GameKlondikeBase(RegisterAtAwake{}) {}

// OnDestroy and RecycleBoardV2 may have released the boards already; released_ makes this call do
// nothing then. Inside a destructor the virtual call runs this class's ReleaseBoards, not an
// override further down.
GameSDR1BoardV2::~GameSDR1BoardV2() { ReleaseBoards(); }

// Gives the driver's own bus once it is set and the global one until then, so the set-up and the
// button handlers can publish without checking eventBus themselves.
IEventBus& GameSDR1BoardV2::Bus() const { return eventBus ? *eventBus : EventBus::Instance(); }

void GameSDR1BoardV2::Start() {
  // The base goes first because the next line dereferences eventBus without a check; it must be
  // set by the time this call returns.
  GameKlondikeBase::Start();
  IEventBus& bus = *eventBus;
  // A layer under the driver's own object wins over one of the same name elsewhere in the scene.
  // If neither exists the handle stays empty, and locking touches then has no effect.
  platform::SceneObject* layer = GameObjectHelper::FindChildRecursive(GetSceneObject(), kTouchInputLayerName);
  if (!layer) layer = platform::Engine::Current().FindObject(kTouchInputLayerName);
  touchInputLayer = layer;

  // Pause and resume are mirror images: the flag, the phase and the touch layer change together.
  // SetPhase passes the new phase on to the boards, so changing phase_ directly here would leave
  // them behind.
  bus.AddListener<GameChannel::PauseGame>(this, [this](GameChannel::PauseGame&) {
    gamePaused = true;
    SetPhase(RoundPhases::WithPause(phase_, true));
    SetTouchInputLocked(true);
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](GameChannel::ResumeGame&) {
    gamePaused = false;
    SetPhase(RoundPhases::WithPause(phase_, false));
    SetTouchInputLocked(false);
  });
  bus.AddListener<GameChannel::BeforeStopGame>(
      this, [this](GameChannel::BeforeStopGame&) { eventBus->Publish(ShopChannel::ShopBlockerPressed()); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    // The stop goes on whatever the touch layer does.
    try {
      SetTouchInputLocked(true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) { AtGameFinished(); });
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(
      this, [this](ShopChannel::BalanceInfoBubbleOpened& e) { ShowBalanceBlocker(e.bubbleOpened); });
  // Subscribed last on purpose of order: the announcement is sticky, so a manager announced
  // earlier may be delivered during this very call, and the set-up it starts should find the
  // listeners above already in place.
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { AtTournamentManager(e.Instance()); });
}

void GameSDR1BoardV2::AtTournamentManager(BaseTournamentManager* manager) {
  tournamentManager = manager;
  // A later announcement still replaces tournamentManager, but it cannot start a second set-up
  // over the running round. initStarted_ is not cleared in this class, not even after a set-up
  // that failed.
  if (!manager || initStarted_) return;
  BoardKit& kit = Kit();
  if (!kit.pairing) {
    Logger::Error("GameSDR1BoardV2: the build reads no pairing; no round is set up");
    return;
  }
  std::optional<Pairing> pairing = kit.pairing(*manager);
  if (!pairing || pairing->players.size() < 2) {
    Logger::Error("GameSDR1BoardV2: neither a tournament round nor a practice match to play");
    return;
  }
  for (Player* player : pairing->players) {
    // BuildBoard reads this flag to choose the opponent animator, so it has to be set before the
    // routine starts. A local player gets false, anyone else true.
    if (player) player->isUsingOpponentBoard = !player->isLocalPlayer;
  }
  StartRoutine(StartInit(std::move(*pairing)));
}

// Runs the whole set-up across frames: deal, players, the user's board, the opponents' boards,
// shared managers, shared widgets, card places, fade-in. The pairing is taken by value so that it
// lives in the coroutine's frame; a reference to the caller's object would dangle after the first
// suspension.
platform::Routine GameSDR1BoardV2::StartInit(Pairing pairing) {
  initStarted_ = true;
  // A step that throws ends the set-up with its log, rather than leaving half a round.
  std::string failure;
  try {
    // The step name is a member so that InitPlayer can update it too, and it ends up in the
    // failure log. If the user's board template loads as null, the log reads "The head-to-head
    // set-up failed at a board: Cannot load prefab with slugs PlayerBoard-SolitaireBoard".
    setUpStep_ = "the deal";
    const std::int32_t deal = pairing.deal.value;
    Logger::Info("Start game init shuffleId=" + std::to_string(deal));
    DebugChannel::ShuffleModelData data;
    data.value = std::make_shared<const ShuffleModel>(pairing.deal);
    // Published before the boards are built, so listeners of the debug channel learn the deal even
    // if a later step fails.
    Bus().Publish(data);
    boardModels.clear();
    boardViews.clear();
    co_await platform::NextFrame();

    setUpStep_ = "the players";
    // The list is rebuilt from the pairing, so entries left from before do not get a second board.
    // Null entries of the pairing are skipped.
    opponents.clear();
    for (Player* player : pairing.players) {
      if (!player) continue;
      player->Init();
      if (player->isLocalPlayer) {
        user = player;
      } else {
        opponents.push_back(player);
      }
      Logger::Info("[Game] Start game - player " + player->GetFirstName());
    }
    co_await platform::NextFrame();
    // Checked before a board exists: the user's board is built first, and the later steps look it
    // up through GetUserBoard, which throws without one.
    if (!user) throw Exception("the pairing holds no local player");

    // The user's board comes first and therefore takes index 0 in boardModels and boardViews, and
    // the user comes first in `players`.
    co_await InitPlayer(user, deal);
    co_await platform::NextFrame();
    // Iterated as a copy because the loop stays suspended over many frames. A push to `opponents`
    // in that time, such as the one in AddBoard, could invalidate iterators into the member.
    const std::vector<Player*> others = opponents;
    for (Player* opponent : others) co_await InitPlayer(opponent, deal);

    setUpStep_ = "the shared managers";
    co_await platform::NextFrame();
    // Needs the complete set of boards, since the bonus, end-of-round and score managers are
    // constructed from the list as it stands at this moment. AttachSharedWidgets follows for the
    // same reason: it binds labels for the boards it finds.
    ShareManagers();
    setUpStep_ = "the shared widgets";
    AttachSharedWidgets();
    co_await platform::NextFrame();

    setUpStep_ = "the cards' places";
    // boardViews[i] belongs to boardModels[i]. A view that has gone is skipped, yet its board's
    // animator is still prepared. The loop runs after both boards are complete, and before
    // FinishInit fades the cards in.
    for (std::size_t i = 0; i < boardViews.size(); ++i) {
      SolitaireBoardView* view = boardViews[i].Get();
      if (view) view->DistributeCardsToPiles();
      auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(boardModels[i].get());
      if (!animator) continue;
      if (boardModels[i]->isLocalUser()) {
        // The layout made the covered views inactive while still hidden; they fade in opaque.
        animator->ShowAllCards();
        animator->HideAllCards();
      } else {
        // An opponent's piles are optimised at once. The user's wait for TryStartGame, after their
        // fade-in has reported its end.
        animator->OptimizeAllPiles();
      }
    }
    setUpStep_ = "the fade-in";
    FinishInit();
    co_return;
  } catch (const std::exception& e) {
    // The text is copied out because the exception object does not outlive its handler.
    failure = e.what();
  }
  Logger::Error(std::string(kSetUpFailedMessage) + setUpStep_ + ": " + failure);
  // Keeps the player from touching a half-built round. playersAndBoardReady stays false, so
  // showing the modal cannot start it either.
  SetTouchInputLocked(true);
}

// Builds one player's board and view, then dresses it in stages with a frame between them: piles
// and deal, aids, avatar. An exception from here ends StartInit, so a required template throws
// here where an optional one goes through Attach and merely warns.
platform::Routine GameSDR1BoardV2::InitPlayer(Player* player, std::int32_t deal) {
  setUpStep_ = "a board";
  std::unique_ptr<SolitaireBoardModel> owned = BuildBoard(player, deal);
  // Taken before the unique_ptr moves into boardModels. The board itself stays at its heap
  // address, so this pointer remains good after the move and after the vector grows.
  SolitaireBoardModel* board = owned.get();
  const bool opponentBoard = !board->isLocalUser();
  const char* resource = opponentBoard ? kOpponentBoardResource : kUserBoardResource;
  platform::SceneObject* parent = (opponentBoard ? opponentBoardContainer : userBoardContainer).Get();
  if (!parent) parent = GetSceneObject();
  auto prefab = ResourceLoader::LoadPrefab(std::string(kBoardFeature), std::string(resource));
  platform::SceneObject* copy = prefab ? prefab->Instantiate(parent) : nullptr;
  if (!copy) throw Exception("Cannot load prefab with slugs " + std::string(kBoardFeature) + "-" + resource);
  copy->SetName(resource);
  auto* view = copy->GetComponent<SolitaireBoardView>();
  if (!view) throw Exception(std::string(resource) + " missing SolitaireBoardView component!");
  // The blocker, animation container and tableau container are handed to the user's view alone; an
  // opponent's view keeps whatever its template gave it.
  if (!opponentBoard) {
    view->animationBlocker = animationBlocker;
    view->animationContainer = animationContainer;
    view->tableauContainer = tableauContainer;
  }
  // Set before InitBoardPrefabs, which awaits the view's Init.
  view->board = board;
  // The round's aids and the automatic players of development builds follow the user's board.
  if (!opponentBoard) SolitaireBoardModel::SetRunningUserBoard(board);
  // Model and view are pushed together, with no suspension between, so that the two lists stay
  // parallel. The later stages receive the index instead of a reference, because a reference into
  // either vector could dangle if it grew while they were suspended.
  boardModels.push_back(std::move(owned));
  boardViews.emplace_back(view);
  const std::size_t index = boardModels.size() - 1;
  Bus().Publish(GameChannel::RowResizerLaunch());
  co_await platform::NextFrame();

  setUpStep_ = "a board's piles";
  co_await InitBoardPrefabs(index);
  co_await platform::NextFrame();

  setUpStep_ = "the player aids";
  // Sent after InitBoardPrefabs has finished, so listeners meet a board whose dealing step has
  // run, while the buttons for the player aids are still to come.
  Bus().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board));
  co_await InitPowerUps(index);

  setUpStep_ = "an avatar";
  Bus().Publish(GameChannel::RowResizerLaunch());
  AttachAvatar(index);
  co_await platform::NextFrame();

  Bus().Publish(GameChannel::RowResizerLaunch());
  players.push_back(player);
  // The classic board stays empty in this game.
  Bus().Publish(SolitaireChannel::BoardReadyTest(nullptr));
}

platform::Routine GameSDR1BoardV2::InitBoardPrefabs(std::size_t index) {
  IEventBus& bus = Bus();
  SolitaireBoardModel* board = boardModels[index].get();
  // The callbacks below capture the view as a handle and look it up when they run, so a view
  // destroyed in the meantime is skipped instead of being used through a stale pointer.
  platform::Handle<SolitaireBoardView> view = boardViews[index];
  platform::SceneObject* here = GetSceneObject();
  using Foundation = PlayerFoundationView;
  if (board->isLocalUser()) {
    Attach(bus, kBoardFeature, "PlayerFoundation", "slot_foundation_user", [this, board, view](platform::SceneObject* o) {
      // Kept before PileHolder runs, because that call throws when the component is missing. The
      // placed object is then already on the release list and still goes back with the screen.
      Keep(o);
      auto& piles = PileHolder<Foundation>(o, "PlayerFoundation", "PlayerFoundation missing PlayerFoundationView component!", board);
      piles.CopyGridLayoutValuesFromParent();
      if (SolitaireBoardView* v = view.Get()) v->AttachFoundationPileViews(piles.GetPiles());
    }, here, true);
    Attach(bus, kBoardFeature, "GameboardPiles", "slot_tableau", [this, board, view](platform::SceneObject* o) {
      Keep(o);
      auto& piles = PileHolder<PlayerTableauView>(o, "GameboardPiles", "GameboardPiles missing PlayerTableauView component!", board);
      piles.CopyGridLayoutValuesFromParent();
      // The view receives the pile views through these callbacks; the holder only creates and lays
      // them out. An attachment that finds no template therefore leaves the board view without
      // that group of piles.
      if (SolitaireBoardView* v = view.Get()) v->AttachTableauPileViews(piles.GetPiles());
    }, here, true);
    Attach(bus, kBoardFeature, "PlayerDiscard", "slot_discard_user", [this, board, view](platform::SceneObject* o) {
      Keep(o);
      auto& pile = PileHolder<PlayerDiscardView>(o, "DiscardPile", "PlayerDiscard missing PlayerDiscardView component!", board);
      if (SolitaireBoardView* v = view.Get()) v->AttachDiscard(pile.GetPile());
    }, here, true);
    Attach(bus, kBoardFeature, "PlayerDraw", "slot_draw_user", [this, board, view](platform::SceneObject* o) {
      Keep(o);
      auto& pile = PileHolder<PlayerDrawView>(o, "DrawPile", "PlayerDraw missing PlayerDrawView component!", board);
      if (SolitaireBoardView* v = view.Get()) v->AttachDraw(pile.GetPile());
    }, here, true);
    Attach(bus, "EndGameTimer", "EndGameTimer", "slot_end_game_timer", [this, board](platform::SceneObject* o) {
      o->SetName("EndGameTimer");
      Keep(o);
      InitComponents(o, board);
    }, here, true);
    Attach(bus, "NewGameButton", "NewGameButton", "slot_new_game", [this, board](platform::SceneObject* o) {
      o->SetName("NewGameButton");
      Keep(o);
      InitComponents(o, board);
    }, here, true);
  } else {
    // Of the pile holders, an opponent's board gets only the foundation; tableau, discard and draw
    // are attached for the user alone. The template is the same PlayerFoundation, renamed once
    // placed so that the two can be told apart in the scene.
    Attach(bus, kBoardFeature, "PlayerFoundation", "slot_foundation_opponent", [this, board, view](platform::SceneObject* o) {
      Keep(o);
      auto& piles = PileHolder<Foundation>(o, "OpponentFoundation", "PlayerFoundation missing PlayerFoundationView component!", board);
      piles.CopyGridLayoutValuesFromParent();
      if (SolitaireBoardView* v = view.Get()) v->AttachFoundationPileViews(piles.GetPiles());
    }, here, true);
  }
  // Comes after the pile attachments were published and before the deal. Awaiting it holds the
  // cards back until the view has finished its own set-up.
  if (SolitaireBoardView* v = view.Get()) co_await v->Init();
  Attach(bus, "FloatingScores", "ScoreAnimationGenerator",
         board->isLocalUser() ? "score_animation_player" : "score_animation_opponent",
         [board](platform::SceneObject* o) {
           // Neither pooled nor passed to Keep, so the generator is not among the objects the
           // modal releases one by one.
           if (auto* rect = platform::RectTransform::Of(o)) rect->Stretch();
           InitComponents(o, board);
         },
         here, false);
  co_await platform::NextFrame();
  // The order of the cards was already fixed when BuildBoard added the deck through the shuffler;
  // this step starts the dealing from it. A board without a DeckDealer is passed over.
  if (auto* dealer = board->managers->GetComponent<BoardV2::DeckDealer>()) dealer->DealCards();
  dealWasDone = true;
}

platform::Routine GameSDR1BoardV2::InitPowerUps(std::size_t index) {
  SolitaireBoardModel* board = boardModels[index].get();
  // Buttons belong to the user's board. For an opponent the routine ends here, and InitPlayer goes
  // on with the avatar.
  if (!board->isLocalUser()) co_return;
  IEventBus& bus = Bus();
  ButtonManager* buttons = buttonManager.Get();
  // A ButtonManager set from outside is reused. Otherwise one is added to the driver's object and
  // remembered in the handle.
  if (!buttons) {
    buttons = GetSceneObject()->AddComponent<ButtonManager>();
    buttonManager = buttons;
  }
  platform::Handle<ButtonManager> registry = buttons;
  // Holds the registry by handle and captures it by value, because the callbacks outlive this
  // scope. A button that arrives after the manager has gone, or a null one, is ignored.
  auto add = [registry](InputBlocker::BlockedComponent component, platform::SceneObject* button) {
    if (ButtonManager* manager = registry.Get(); manager && button) manager->AddButton(component, button);
  };
  Attach(bus, "MagicButton", "MagicButton", "board_powerup_magic", [board, add](platform::SceneObject* o) {
    GameObjectHelper::ResetLocalPositionScaleRotation(o, true);
    InitComponents(o, board);
    // This template carries two buttons with separate block states: the child that adds magic is
    // registered under Shop and the child that uses it under Magic, so one can be blocked while
    // the other works. Either child may be absent.
    if (platform::SceneObject* shop = GameObjectHelper::FindChildRecursive(o, "ButtonAddMagicGame")) {
      InitComponents(shop, board);
      add(InputBlocker::BlockedComponent::Shop, shop);
    }
    if (platform::SceneObject* use = GameObjectHelper::FindChildRecursive(o, "ButtonUseMagicGame")) {
      add(InputBlocker::BlockedComponent::Magic, use);
      InitComponents(use, board);
    }
  }, nullptr, false);
  co_await platform::NextFrame();
  Attach(bus, "UndoButton", "UndoButton", "board_powerup_undo", [board, add](platform::SceneObject* o) {
    GameObjectHelper::ResetLocalPositionScaleRotation(o, true);
    InitComponents(o, board);
    add(InputBlocker::BlockedComponent::Undo, o);
  }, nullptr, false);
  co_await platform::NextFrame();
  Attach(bus, "HintButton", "ButtonHint", "board_powerup_hint", [board, add](platform::SceneObject* o) {
    GameObjectHelper::ResetLocalPositionScaleRotation(o, true);
    InitComponents(o, board);
    add(InputBlocker::BlockedComponent::Hint, o);
  }, nullptr, false);
  co_await platform::NextFrame();
  // Called after the three attachments, a frame behind the last one, so the buttons placed by then
  // are registered before the manager is bound to the board.
  if (ButtonManager* manager = registry.Get()) manager->Init(board);
  co_await platform::NextFrame();
}

void GameSDR1BoardV2::AttachAvatar(std::size_t index) {
  SolitaireBoardModel* board = boardModels[index].get();
  const char* slotName = board->isLocalUser() ? "slot_user_avatar" : "slot_opponent_avatar";
  // The avatar template fits no slot of its own: it is spawned from the pool into the slot.
  platform::SceneObject* slot = GameObjectHelper::FindChildRecursive(GetSceneObject(), slotName);
  // The avatar is optional: without a slot or a registered template the round is set up all the
  // same, with a warning in the log.
  if (!slot || !platform::TemplateRegistry::Has(IAvatarView::kTemplate)) {
    Logger::Warn(std::string("The game screen has no avatar for ") + slotName);
    return;
  }
  platform::SceneObject* avatar = platform::ObjectPool::Instance().Spawn(IAvatarView::kTemplate, slot);
  if (!avatar) return;
  Player* player = dynamic_cast<Player*>(board->player);
  if (auto* rect = platform::RectTransform::Of(avatar)) rect->SetAnchoredPosition({});
  if (auto* view = avatar->GetComponent<IAvatarView>()) view->AttachModel(player);
  avatar->SetName(std::string("AvatarBoard") + (player ? player->GetFirstName() : ""));
  // The modal shows its avatars once it is shown; one placed after that shows at once.
  avatar->SetActive(gameModalReady);
  Keep(avatar);
}

void GameSDR1BoardV2::AttachSharedWidgets() {
  IEventBus& bus = Bus();
  // The callbacks capture this list by value, as the local vector is gone once the function
  // returns. The board pointers in it stay owned by boardModels.
  const std::vector<SolitaireBoardModel*> boards = GetAllBoardModels();
  Attach(bus, "ScoreText", "ScoreTextContainer", "slot_text_score_area", [this, boards](platform::SceneObject* o) {
    Keep(o);
    // One container holds the labels of both sides. The board decides which child it gets: a local
    // board takes TextPlayerScore, any other TextOpponentScore. A label or component that is
    // absent is skipped. The names container below works the same way.
    for (SolitaireBoardModel* board : boards) {
      const char* child = board->isLocalUser() ? "TextPlayerScore" : "TextOpponentScore";
      platform::SceneObject* label = GameObjectHelper::FindChildRecursive(o, child);
      if (auto* view = label ? label->GetComponent<BoardV2::Score::ScoreView>() : nullptr) view->AttachToBoardBus(board);
    }
    o->SetName("ScoreTextContainer");
  }, nullptr, false);
  Attach(bus, kBoardFeature, "PlayersNamesContainer", "slot_player_names", [this, boards](platform::SceneObject* o) {
    Keep(o);
    for (SolitaireBoardModel* board : boards) {
      const char* child = board->isLocalUser() ? "TextPlayerName" : "TextOpponentName";
      platform::SceneObject* label = GameObjectHelper::FindChildRecursive(o, child);
      if (auto* view = label ? label->GetComponent<PlayerNameView>() : nullptr) view->AttachModel(dynamic_cast<Player*>(board->player));
    }
    o->SetName("PlayersNamesContainer");
  }, nullptr, false);
}

void GameSDR1BoardV2::FinishInit() {
  // The fade ends some time after this function returns, and the driver may be gone by then. Going
  // through a handle makes the late callback do nothing instead of touching a destroyed object.
  platform::Handle<GameSDR1BoardV2> self(this);
  for (auto& board : boardModels) {
    auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board.get());
    if (!animator) continue;
    if (board->isLocalUser()) {
      // Only the user's fade reports back. The opponent's gets no callback, so the start of the
      // round does not wait for it.
      animator->FadeInAllCards(nullptr, [self] {
        if (GameSDR1BoardV2* game = self.Get()) game->InAnimationFinished();
      });
    } else {
      animator->FadeInAllCards(nullptr, nullptr);
    }
  }
  SubscribeToUserBoard();
}

void GameSDR1BoardV2::Keep(platform::SceneObject* object) { goToRelease.emplace_back(object); }

void GameSDR1BoardV2::OnDestroy() { ReleaseBoards(); }

void GameSDR1BoardV2::ReleaseBoards() {
  // Reached from RecycleBoardV2, OnDestroy and the destructor; whichever comes first does the
  // work.
  if (released_) return;
  released_ = true;
  // The driver's callbacks on the user board capture `this`, so they are removed first, before any
  // release below can trigger one. The owner pointer is cast exactly as in SubscribeToUserBoard,
  // since a differently adjusted pointer would not match the subscription.
  if (SolitaireBoardModel* board = subscribedBoard_) {
    if (board->managers) {
      if (auto* blocker = board->managers->GetComponent<InputBlocker>()) blocker->RemoveStatusChangedListener(this);
    }
    if (board->myBus) board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    subscribedBoard_ = nullptr;
  }
  // The shared managers were built on raw pointers to the boards, so they let go while the boards
  // are still whole. Destruction keeps the same order: sharedManagers is declared after
  // boardModels and is therefore destroyed before it.
  if (sharedManagers) sharedManagers->Release();
  for (auto& board : boardModels) {
    if (board) board->Release();
  }
}

void GameSDR1BoardV2::UserForfeit() {
  SolitaireBoardModel* board = GetUserBoard();
  // A user board without shared managers ignores the forfeit, since dynamic_cast of null gives
  // null. With no user board at all, GetUserBoard has already thrown.
  auto* shared = dynamic_cast<BoardV2::MultipleSolitaireBoardManagers*>(board->sharedManagers);
  if (shared && shared->endgameManager) shared->endgameManager->UserForfeit();
}

std::vector<ShuffleModifiers> GameSDR1BoardV2::GetModifiers() const { return {ShuffleModifiers::Magnet}; }

void GameSDR1BoardV2::SetPhase(RoundPhase phase) {
  // Stored as well as passed on: BuildBoard and AddBoard give phase_ to boards created later, so a
  // board that joins late starts in the current phase.
  phase_ = phase;
  for (auto& board : boardModels) board->SetPhase(phase);
}

SolitaireBoardView* GameSDR1BoardV2::GetBoardView(SolitaireBoardModel* board) {
  // Walks the two parallel lists by index and stops at the shorter one. A board that is found but
  // whose view has been destroyed ends in the same exception as an unknown board, so callers do
  // not get null.
  for (std::size_t i = 0; i < boardModels.size() && i < boardViews.size(); ++i) {
    if (boardModels[i].get() != board) continue;
    if (SolitaireBoardView* view = boardViews[i].Get()) return view;
  }
  throw Exception(kNoBoardViewMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetUserBoard() {
  for (auto& board : boardModels) {
    // Boards without a player are skipped. With no match the lookup throws, so it can't be used to
    // test whether the round has a user board yet.
    if (board->player && board->player->IsLocalPlayer()) return board.get();
  }
  throw Exception(kNoUserBoardMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetOpponentBoard() {
  for (auto& board : boardModels) {
    if (board->player && !board->player->IsLocalPlayer()) return board.get();
  }
  throw Exception(kNoOpponentBoardMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetPlayerBoard(Player* player) {
  for (auto& board : boardModels) {
    // A null player matches no board, even one that has no player itself; the call then throws
    // with "null" at the end of the message.
    if (player && board->player == player) return board.get();
  }
  throw Exception(std::string(kNoPlayerBoardMessage) + (player ? player->ToString() : "null"));
}

std::vector<SolitaireBoardModel*> GameSDR1BoardV2::GetAllBoardModels() const {
  std::vector<SolitaireBoardModel*> boards;
  boards.reserve(boardModels.size());
  for (const auto& board : boardModels) boards.push_back(board.get());
  return boards;
}

std::vector<Player*> GameSDR1BoardV2::GetAllPlayers() const {
  // The order differs from `players`. With user A and opponent B this returns B, A, while
  // InitPlayer filled `players` as A, B.
  std::vector<Player*> all = opponents;
  if (user) all.push_back(user);
  if (all.empty()) Logger::Error(kNoPlayersMessage);
  return all;
}

GameSDR1BoardV2::BoardKit& GameSDR1BoardV2::Kit() {
  // Created on first use and shared by all drivers, so code that fills the hooks during static
  // initialisation does not depend on the order in which source files are initialised.
  static BoardKit kit;
  return kit;
}

std::unique_ptr<SolitaireBoardModel> GameSDR1BoardV2::BuildBoard(Player* player, std::int32_t deal) {
  // Picks the animator alone; which components are added further down depends on isLocalUser. A
  // null player, or a remote one whose isUsingOpponentBoard is false, gets the Animated type.
  const bool opponentBoard = player && !player->isLocalPlayer && player->isUsingOpponentBoard;
  auto owned = SolitaireBoardModel::Create(opponentBoard ? SolitaireBoardModel::AnimatorType::Opponent
                                                         : SolitaireBoardModel::AnimatorType::Animated);
  SolitaireBoardModel& board = *owned;
  if (!opponentBoard) {
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(&board)) {
      animator->revealMagicCardAnimation = true;
    }
  }
  // The player is set before isLocalUser decides between the player aids and the opponent engine
  // below.
  board.player = player;
  board.SetPhase(phase_);
  if (board.OneWayFoundationsEnabled()) {
    board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRulesOneWayFoundations>();
  } else {
    board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
  }
  // Every board of the round is shuffled from the same deal, so both hold the same cards in order.
  Shuffler<BoardV2::CardPtr> shuffler(deal);
  // The shuffler is made anew in each call, so nothing carries over between boards. With deal 42,
  // the user's board and the opponent's each get their own shuffler constructed from 42.
  board.boardController->boardState->AddCards(board.CreateCards(), BoardV2::Pile::Type::Initial, &shuffler);

  board.managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  BoardV2::SolitaireBoardManagers& managers = *board.managers;
  managers.AddComponent<InputBlocker>(&board);
  // CalculateMissingCards relies on the deck having been added to the board above, so this block
  // cannot move ahead of AddCards.
  managers.AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board)->CalculateMissingCards();
  managers.AddComponent<PlayerScoreSDR1>(&board);
  managers.AddComponent<KlondikeMoveHistory>(&board);
  managers.AddComponent<BoardV2::Undo::UndoManager>(&board);
  managers.AddComponent<BoardV2::MagicManagerBoardV2>(&board);
  managers.AddComponent<BoardV2::DeckDealer>(&board);
  auto* hints = managers.AddComponent<BoardV2::Hint::HintManager>(&board);
  hints->strategy = std::make_unique<BoardV2::Hint::HintStrategy>(&board);

  // The opponent plays at the user's own level; only the user's level is stored.
  if (player && UserManager::HasInstance()) {
    // Without a UserManager the player keeps the level it came with.
    player->SetLevel(UserPlayerOf(UserManager::Instance())->GetLevel(false), true);
  }

  BoardKit& kit = Kit();
  // The hooks run at fixed places among the components, so moving one changes where its parts land
  // in the order. An unset hook is skipped, and an opponent's board is then built without its
  // engine or sound.
  if (board.isLocalUser()) {
    managers.AddComponent<BoardV2::AutoWinBoardV2>(&board);
    managers.AddComponent<BoardV2::MagnetBoardV2>(&board);
    managers.AddComponent<BoardV2::Hint::AutoHint>(&board);
    if (kit.userSound) kit.userSound(board);
    managers.AddComponent<EndGameTimer>(&board);
    managers.AddComponent<BoardV2::NewGameButtonManager>(&board);
    managers.AddComponent<BoardV2::TrackingEvents::TrackingEventsManager>(&board);
    managers.AddComponent<ShuffleIDUsageManager::MagicUsedBoardListener>(&board);
  } else {
    if (kit.opponentEngine) kit.opponentEngine(board);
    if (kit.opponentSound) kit.opponentSound(board);
  }
  managers.AddComponent<BoardV2::PlayerGameDataBoardV2>(&board);
  return owned;
}

void GameSDR1BoardV2::AddBoard(std::unique_ptr<SolitaireBoardModel> board, SolitaireBoardView* view, Player* player) {
  // Does by hand what StartInit and InitPlayer do for a pairing, for a board that is already
  // built. A null player still adds the board and view, keeping the lists parallel, but enters no
  // player list. ShareManagers has to follow once the last board has joined.
  if (player && player->isLocalPlayer) {
    user = player;
  } else if (player) {
    opponents.push_back(player);
  }
  board->player = player;
  board->SetPhase(phase_);
  boardModels.push_back(std::move(board));
  boardViews.emplace_back(view);
  if (player) players.push_back(player);
}

void GameSDR1BoardV2::ShareManagers() {
  const std::vector<SolitaireBoardModel*> boards = GetAllBoardModels();
  sharedManagers = std::make_unique<BoardV2::MultipleSolitaireBoardManagers>();
  sharedManagers->bonusManager = std::make_unique<BoardV2::BonusManagerBoardV2>(boards);
  sharedManagers->endgameManager = std::make_unique<MultipleBoardEndGameManager>(boards);
  sharedManagers->scoresManager = std::make_unique<PlayersScoreManager>(boards);
  // The boards receive a plain pointer; ownership stays with the driver. A board added after this
  // call has none until ShareManagers runs again.
  for (SolitaireBoardModel* board : boards) board->sharedManagers = sharedManagers.get();
}

void GameSDR1BoardV2::SubscribeToUserBoard() {
  SolitaireBoardModel* board = GetUserBoard();
  // Remembered so that ReleaseBoards can undo these subscriptions without searching for the user
  // board again, a lookup that throws when it fails.
  subscribedBoard_ = board;
  if (board->managers) {
    if (auto* blocker = board->managers->GetComponent<InputBlocker>()) {
      blocker->AddStatusChangedListener(this, [this](InputBlocker::BlockedComponent component, InputBlocker::State state) {
        // Only a change to Cards moves the touch layer. Blocking Undo, for example, leaves the
        // rest of the table playable.
        if (component != InputBlocker::BlockedComponent::Cards) return;
        SetTouchInputLocked(state == InputBlocker::State::Locked);
      });
    }
  }
  if (!board->myBus) return;
  auto* owner = static_cast<ListenerOwner*>(this);
  board->myBus->AddListener<BoardChannel::SetInputTouchLocked>(
      owner, [this](BoardChannel::SetInputTouchLocked& e) { SetTouchInputLocked(e.locked); });
  board->myBus->AddListener<BoardChannel::AutoWin>(owner, [this](BoardChannel::AutoWin&) {
    // Open bubbles close, and the screen stays covered until a bubble says it closed.
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    // Comes after the publish: a bubble that closes during it may announce BalanceInfoBubbleOpened
    // with false, which would hide the blocker again.
    ShowBalanceBlocker(true);
  });
}

void GameSDR1BoardV2::StartGame() {
  gameModalReady = true;
  TryStartGame();
}

void GameSDR1BoardV2::InAnimationFinished() {
  playersAndBoardReady = true;
  TryStartGame();
}

void GameSDR1BoardV2::TryStartGame() {
  // The modal and the fade-in can finish in either order, and both call here. If the modal is
  // first, gameModalReady is true but playersAndBoardReady false, so the call returns; the end of
  // the fade then passes the check. gameStarted stops a repeated call while the round runs.
  if (gameStarted || !gameModalReady || !playersAndBoardReady) return;
  SolitaireBoardModel* board = GetUserBoard();
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board)) animator->OptimizeAllPiles();
  // The range constructor converts each Player pointer to its IRoundPlayer base; the two vector
  // types can't be assigned to one another directly.
  std::vector<IRoundPlayer*> roundPlayers(players.begin(), players.end());
  // The boards enter the started phase before the event goes out, so listeners that ask a board
  // for its phase already see the new one.
  SetPhase(RoundPhases::Started(phase_));
  Bus().Publish(GameChannel::StartGame(std::move(roundPlayers), board->myBus, nullptr, this));
  gameStarted = true;
}

// Locks touches before dropping the driver's listeners. Once those are gone, a late ResumeGame no
// longer reaches the driver and cannot open the layer again.
void GameSDR1BoardV2::AtGameFinished() {
  gameStarted = false;
  SetPhase(RoundPhases::Over(phase_));
  SetTouchInputLocked(true);
  IEventBus& bus = Bus();
  // The user board's own subscriptions stay until the board is released.
  bus.RemoveAllListeners(static_cast<ListenerOwner*>(this));
  // A sticky event is handed to listeners that subscribe later; removing it keeps the next one
  // from being given this finished driver.
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>();
  bus.Publish(DxlEventChannel::SyncDXLNow());
}

void GameSDR1BoardV2::OnBalanceHolderBlockerClick() { Bus().Publish(ShopChannel::ShopBlockerPressed()); }

void GameSDR1BoardV2::ShowBalanceBlocker(bool shown) {
  if (platform::SceneObject* blocker = balanceInfoBubbleBlocker.Get()) blocker->SetActive(shown);
}

// The lock is the picture's enabled state, with no count behind it, so the latest call decides:
// lock, lock, unlock leaves the layer open.
void GameSDR1BoardV2::SetTouchInputLocked(bool locked) {
  platform::SceneObject* layer = touchInputLayer.Get();
  if (!layer) return;
  if (auto* image = layer->GetComponent<platform::Image>()) image->SetEnabled(locked);
}

bool GameSDR1BoardV2::TouchInputLocked() const {
  platform::SceneObject* layer = touchInputLayer.Get();
  auto* image = layer ? layer->GetComponent<platform::Image>() : nullptr;
  // A missing layer or picture reads as unlocked, which matches SetTouchInputLocked doing nothing
  // in that case.
  return image && image->Enabled();
}

platform::Routine GameSDR1BoardV2::FastDrawClicker() {
  co_await platform::Seconds(kFastDrawClickerDelay);
  for (;;) {
    // A locked layer skips the tap but does not end the routine; tapping resumes on the first
    // frame the layer is open.
    if (!TouchInputLocked()) {
      SolitaireBoardModel* board = GetUserBoard();
      if (board == nullptr || !board->boardController || !board->boardController->boardState) co_return;
      // Looked up afresh on each pass, since the previous tap may have changed the pile. The
      // shared_ptr keeps the card alive while the click handler runs.
      const std::shared_ptr<BoardV2::Card> top = board->boardController->boardState->GetDrawPile().GetLastCard();
      if (!top) co_return;
      SolitaireBoardView* view = GetBoardView(board);
      CardView* card = view ? view->GetCardView(top.get()) : nullptr;
      if (auto* input = card ? card->GetSceneObject()->GetComponent<BoardV2::CardViewInput>() : nullptr) {
        platform::PointerEventData tap;
        input->OnPointerClick(tap);
      }
    }
    // Stands outside the condition on purpose: if a locked layer skipped it, the loop would spin
    // without giving the frame back, and nothing could unlock the layer.
    co_await platform::NextFrame();
  }
}

void GameSDR1BoardV2::StartFastDrawClicker() {
  // Stopping the earlier routine first leaves at most one clicker running; two would tap twice a
  // frame. The id 0 stands for none.
  StopFastDrawClicker();
  fastDrawClicker_ = StartRoutine(FastDrawClicker());
}

void GameSDR1BoardV2::StopFastDrawClicker() {
  if (fastDrawClicker_ != 0) StopRoutine(fastDrawClicker_);
  fastDrawClicker_ = 0;
}

std::vector<platform::SceneObject*> GameSDR1BoardV2::GetGOToRelease() {
  std::vector<platform::SceneObject*> objects;
  for (const auto& object : goToRelease) {
    // Objects destroyed since they were kept are left out, so the result can be shorter than
    // goToRelease. The list itself is cleared separately by the caller.
    if (platform::SceneObject* live = object.Get()) objects.push_back(live);
  }
  return objects;
}

void GameSDR1BoardV2::RecycleBoardV2() {
  // The boards stop before the views give up their pooled objects. A second call skips the boards
  // through released_ but asks the remaining live views again.
  ReleaseBoards();
  for (auto& view : boardViews) {
    if (SolitaireBoardView* live = view.Get()) live->ReleasePooledObjects();
  }
}

}  // namespace Quenfold
