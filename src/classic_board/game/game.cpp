/*
 * Drives one classic round for the user and the opponents, from set-up to clean-up. Start
 * subscribes to the bus; a tournament manager or an InitSingleGame message then supplies a match,
 * and SetUp builds the boards and managers player by player over several frames. The round starts
 * once set-up is done and StartGame has been called, in whichever order they come. A Seat owns
 * what belongs to one player, while the Player holds plain pointers into it, which ReleaseBoards
 * clears before the seat's objects are freed. Touch is locked by enabling one image on a layer.
 */
#include "classic_board/game/game.h"

#include <exception>
#include <string>
#include <utility>

#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/board_messages/board_message_spawner.h"
#include "classic_board/board_messages/board_messages_manager.h"
#include "classic_board/card_hints/card_hint_qf_module.h"
#include "classic_board/hint_power_up/hint_manager.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/magic/board_magic_manager.h"
#include "classic_board/magic/user_board_magic_manager.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/deck_dealer.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/undo/undo_manager.h"
#include "classic_board/views/scoring_effects.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/base/game_object_helper.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_resource.h"
#include "core/modules/split_test_server_data.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "net/split_tests/split_tests_manager.h"
#include "platform/frame/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/classic_end_game/end_game_manager.h"
#include "round/game_channel.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/opponents/player_auto_controller.h"
#include "round/opponents/player_helper_auto_controller.h"
#include "round/player_auto_hint_strategy_options.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"
#include "round/score/bonus_manager.h"
#include "round/score/player_score.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/player_match.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_in_game_manager.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold::RAVazuruzud {

namespace {

// Gives null both when the lookup fails and when it throws, so callers need just one check.
SinglePlayerHelperQFModule* HelperModule() {
  SinglePlayerHelperQFModule* module = nullptr;
  try {
    if (QFBehaviour::TryGetQFModule(module)) return module;
  } catch (const std::exception&) {
    // No module manager: the helper is not in the build.
  }
  return nullptr;
}

// Both flags count: a player who is not local but has isUsingOpponentBoard off gets the user's
// prefab and layout.
bool OpponentBoard(const Player* player) { return player != nullptr && !player->isLocalPlayer && player->isUsingOpponentBoard; }

}  // namespace

// What the driver owns for one player during the round.
struct Game::Seat {
  // Not owned; SeatOf uses this address as the key when it looks for a player's seat.
  Player* player = nullptr;
  // The managers below work with this board through pointers or its bus, so it has to be the last
  // of them to go; ReleaseBoards resets it in a loop of its own.
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<IPlayerScore> score;
  std::unique_ptr<BoardMagicManager> magic;
  std::unique_ptr<UserBoardMagicManager> userMagic;
  std::unique_ptr<AutoEndManager> autoEnd;
  std::unique_ptr<UndoPowerUp::UndoManager> undo;
  std::unique_ptr<HintPowerUp::HintStrategy> hints;
  std::unique_ptr<HintPowerUp::HintManager> hintManager;
  std::unique_ptr<CardHighlightManager> highlights;
  std::unique_ptr<BoardMessagesManager> messages;
  std::unique_ptr<PlayerAutoController> autoController;
  // The view belongs to the scene and can be destroyed apart from the seat, so it is held by
  // handle and checked at each use.
  platform::Handle<SolitaireBoardKlondikeVM> view;
};

Game::Game() : GameKlondikeBase(NeverRunning{}) {}

// Covers a Game that is deleted without OnDestroy having run; after OnDestroy the call does
// nothing, as released_ is already set.
Game::~Game() { ReleaseBoards(); }

// Falls back to the shared bus when this object has none of its own, so callers can publish
// without a check.
IEventBus& Game::Bus() const { return eventBus ? *eventBus : EventBus::Instance(); }

bool Game::HelperOn() {
  SinglePlayerHelperQFModule* module = HelperModule();
  return module != nullptr && module->enabled.AsBool();
}

void Game::Start() {
  GameKlondikeBase::Start();
  IEventBus& bus = Bus();
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<SolitaireChannel::InitSingleGame>(self, [this](auto&) { AtInitSingleGame(); });
  // Ready is only turned into an InitSingleGame message. AtInitSingleGame then decides whether
  // there is a deal and a local player to start with.
  bus.AddListener<SlotChannel::Ready>(self, [this](auto&) {
    if (!playersInitialized) Bus().Publish(SolitaireChannel::InitSingleGame());
  });
  bus.AddListener<GameChannel::PauseGame>(self, [this](auto&) {
    phase_ = RoundPhases::WithPause(phase_, true);
    SetTouchInputLocked(true);
  });
  // Resuming asks for the unlock but may not get it at once: SetTouchInputLocked holds it back
  // while the user's card views are still being made.
  bus.AddListener<GameChannel::ResumeGame>(self, [this](auto&) {
    phase_ = RoundPhases::WithPause(phase_, false);
    SetTouchInputLocked(false);
  });
  bus.AddListener<GameChannel::StopGame>(self, [this](auto&) {
    try {
      SetTouchInputLocked(true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(self, [this](auto&) { AtTheGameHasFinished(); });
  if (playersInitialized) return;
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  // These two subscriptions and the layer lookups come before the one for the tournament manager.
  // If that manager was already announced, its handler starts the set-up from here, and the set-up
  // reads the split tests, the storage and both layers.
  bus.AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      self, [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) { splitTestsManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      self, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
        ftueManager = dynamic_cast<FtueStorageDefaultMobile*>(e.Instance());
      });
  platform::SceneObject* here = GetSceneObject();
  // The driver's own children are searched first and the whole scene only after that. A moving
  // layer that is still missing makes InitBoardViews throw; a missing touch layer merely leaves
  // locking without effect.
  platform::SceneObject* moving = GameObjectHelper::FindChildRecursive(here, kMovingLayerName);
  movingLayer = moving ? moving : platform::Engine::Current().FindObject(kMovingLayerName);
  platform::SceneObject* touch = GameObjectHelper::FindChildRecursive(here, kTouchInputLayerName);
  touchInputLayer = touch ? touch : platform::Engine::Current().FindObject(kTouchInputLayerName);
  // A manager announced before runs its handler during the subscription.
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      self, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { AtTournamentManager(e.Instance()); });
}

void Game::AtTournamentManager(BaseTournamentManager* manager) {
  // Once seats exist a further announcement is ignored; it would otherwise swap the models under a
  // round that is already being played.
  if (manager == nullptr || playersInitialized || seats_.size() > 0) return;
  tournamentManager = manager;
  std::shared_ptr<PlayerMatch> match;
  // A tournament has precedence, and the practice model is read only without one. SetUp picks its
  // deal from the same two pointers, so exactly the one in use may be set.
  if (ITournament* model = manager->GetCurrentTournamentModel()) {
    tournamentModel = model;
    match = model->GetCurrentUserMatch();
  } else {
    tournamentModel = nullptr;
    practiceGameModel = manager->GetPracticeGameModel();
    match = practiceGameModel ? practiceGameModel->GetCurrentUserMatch() : nullptr;
  }
  // A model without a current match, or without a deal, starts no round.
  if (!match || match->GetPlayer1() == nullptr || match->GetPlayer2() == nullptr ||
      (tournamentModel == nullptr && practiceGameModel == nullptr)) {
    Logger::Error(kNoMatchMessage);
    return;
  }
  // BuildBoard, InitBoardViews and PlaceAvatar choose prefab and slots by this flag, so it has to
  // be set before the set-up starts.
  for (Player* player : match->GetPlayerList()) player->isUsingOpponentBoard = !player->isLocalPlayer;
  StartRoutine(SetUp(std::move(match)));
}

void Game::AtInitSingleGame() {
  Logger::Info("Init Single Game");
  // A single game has no model to take a deal from, so shuffleModel must have been filled in
  // before the message arrives.
  if (!shuffleModel) {
    Logger::Error(kNoShuffleMessage);
    return;
  }
  Player* local = userManager ? UserPlayerOf(*userManager) : nullptr;
  if (local == nullptr) return;
  // PlayerMatch is given bare pointers, so the made-up opponent is kept in a member and lives on
  // after this method returns.
  singleOpponent_ = std::make_unique<Player>();
  singleOpponent_->isLocalPlayer = false;
  singleOpponent_->isUsingOpponentBoard = true;
  singleMatch_ = std::make_shared<PlayerMatch>(local, singleOpponent_.get());
  StartRoutine(SetUp(singleMatch_));
}

// A routine that spreads the work over frames. The match is taken by value, so the shared pointer
// keeps it alive across every wait. Players are set up strictly one after the other, the user
// first, because the opponent's set-up reads the user's level.
platform::Routine Game::SetUp(std::shared_ptr<PlayerMatch> match) {
  ++setUpFrames;
  co_await platform::NextFrame();
  // A preset deal is used only when there is neither a tournament nor a practice model; otherwise
  // the model's current shuffle wins, even if a preset exists. Both callers have checked that at
  // least one source is there.
  const ShuffleModel deal = shuffleModel && !tournamentModel && !practiceGameModel
                                ? *shuffleModel
                                : (tournamentModel ? tournamentModel : practiceGameModel)->GetCurrentShuffle();
  InitPlayers(deal, match);
  ++setUpFrames;
  co_await platform::NextFrame();
  co_await InitPlayer(user);
  ++setUpFrames;
  co_await platform::NextFrame();
  // A copy, so the loop stays valid even if the member changes while a frame is awaited.
  const std::vector<Player*> others = opponents;
  for (Player* opponent : others) co_await InitPlayer(opponent);
  if (auto* tutorial = GetSceneObject()->GetComponentInChildren<FTUEInGameManager>(true)) tutorial->Init();
  FinishSetUp();
}

void Game::InitPlayers(const ShuffleModel& deal, const std::shared_ptr<PlayerMatch>& match) {
  // Board views left from an earlier set-up are destroyed, but their seats stay, and SeatOf finds
  // them again for the same player.
  for (const auto& seat : seats_) {
    if (SolitaireBoardKlondikeVM* view = seat->view.Get()) platform::SceneObject::Destroy(view->GetSceneObject());
  }
  ShuffleModel chosen = deal;
  // The first deal can be replaced by a split test, but only in the practice game and once the
  // test data has arrived. A value of 42 gives ShuffleModel(42, true); the default "0", or a
  // negative value, keeps the deal passed in.
  if (splitTestsManager != nullptr && splitTestsManager->HasData() && ftueManager != nullptr && ftueManager->IsPracticeGame()) {
    const std::int32_t first = splitTestsManager->GetCurrentData()->GetValueFor(kFirstShuffleKey, "0")->AsInt();
    if (first > 0) chosen = ShuffleModel(first, true);
  }
  // Stored before any board is built, because BuildBoard and the helper's seed read this member
  // and not the argument.
  shuffleModel = chosen;
  DebugChannel::ShuffleModelData data;
  // Listeners get their own shared, constant copy, which stays the same if shuffleModel is changed
  // later.
  data.value = std::make_shared<const ShuffleModel>(chosen);
  Bus().Publish(data);
  opponents.clear();
  for (Player* player : match->GetPlayerList()) {
    player->Init();
    if (player->isLocalPlayer) {
      user = player;
    } else {
      opponents.push_back(player);
    }
    Logger::Info("[Game] Start game - player " + player->GetFirstName());
  }
}

// Finds the player's seat or adds one, so it never fails. The seats are held by pointer, so a
// returned reference stays good when the vector grows; the set-up routines keep such references
// across frames.
Game::Seat& Game::SeatOf(Player* player) {
  for (auto& seat : seats_) {
    if (seat->player == player) return *seat;
  }
  auto seat = std::make_unique<Seat>();
  seat->player = player;
  seats_.push_back(std::move(seat));
  return *seats_.back();
}

platform::Routine Game::InitPlayer(Player* player) {
  if (player == nullptr) co_return;
  // Comes first because it fills seat.board and seat.view, which everything below uses without a
  // check.
  BuildBoard(player);
  Seat& seat = SeatOf(player);
  IEventBus& bus = Bus();
  bus.Publish(GameChannel::RowResizerLaunch());
  ++setUpFrames;
  co_await platform::NextFrame();
  co_await InitBoardViews(player);
  SolitaireBoardModelKlondike& board = *seat.board;
  bus.Publish(SolitaireChannel::BoardReadyAfterInitPlayer(seat.view.Get(), &board));
  if (HelperOn()) {
    // The second argument stays null here. The bonus manager needs the full list of players, so
    // FinishSetUp makes it and hands it to the scores.
    seat.score = std::make_unique<PlayerScoreWithAiHelper>(player, nullptr);
  } else {
    seat.score = std::make_unique<PlayerScore>(player, nullptr);
  }
  player->managers->scoreManager = seat.score.get();
  // The opponent's cards are generated before its power-ups, the user's only after them. By then
  // the helper has played its opening on the user's board, so those cards are generated from the
  // resulting position.
  if (!player->isLocalPlayer) board.myBus->Publish(BoardChannel::GenerateCardsAfterDeal());
  if (player->isLocalPlayer) {
    co_await InitPowerUpsUser(player);
  } else {
    co_await InitPowerUpsOpponent(player);
  }
  bus.Publish(GameChannel::RowResizerLaunch());
  if (player->isLocalPlayer) {
    // The flag is cleared and the listener added before the request below goes out, since the
    // answer may come while it is being published. An unlock asked for in the meantime is
    // remembered in unlockWaiting_ and carried out by the listener.
    userCardViewsMade_ = false;
    board.myBus->AddListener<BoardChannel::BoardGeneratedCards>(static_cast<ListenerOwner*>(this), [this](auto&) {
      userCardViewsMade_ = true;
      if (unlockWaiting_) SetTouchInputLocked(false);
    });
    board.myBus->Publish(BoardChannel::GenerateCardsAfterDeal());
    // This is the manager made along with the magic button, so it is null when hasMagicButton is
    // off. It is kept in the seat beside the user's own manager, and the player reaches the two
    // through separate pointers, playerMagicManager and magicManager.
    if (seat.magic) seat.magic->AtStopGame();
    seat.userMagic = std::make_unique<UserBoardMagicManager>();
    seat.userMagic->init(user);
    player->managers->magicManager = seat.userMagic.get();
  }
  PlaceAvatar(player);
  ++setUpFrames;
  co_await platform::NextFrame();
  SolitaireChannel::AttachedScoreViewToPlayer score;
  score.board = &board;
  score.textViewName = player->isLocalPlayer ? "TextPlayerScore" : "TextOpponentScore";
  board.myBus->Publish(score);
  ++setUpFrames;
  co_await platform::NextFrame();
  SolitaireChannel::AttachedNameViewToPlayer name;
  name.player = player;
  name.textViewName = player->isLocalPlayer ? "TextPlayerName" : "TextOpponentName";
  board.myBus->Publish(name);
  ++setUpFrames;
  co_await platform::NextFrame();
  bus.Publish(GameChannel::RowResizerLaunch());
  // Added only once fully set up, so the list handed to the end, bonus and start messages holds
  // finished players, the user ahead of the opponents.
  players.push_back(player);
  bus.Publish(SolitaireChannel::BoardReadyTest(&board));
}

// Loads the board prefab, creates the model and joins the two. A missing deal, prefab or view
// component throws, since no round can go on without them.
void Game::BuildBoard(Player* player) {
  if (!shuffleModel) throw Exception(kNoShuffleMessage);
  Seat& seat = SeatOf(player);
  const bool opponentBoard = OpponentBoard(player);
  const std::string resource = opponentBoard ? "SolitaireBoardOpponent" : "SolitaireBoard";
  auto prefab = ResourceLoader::LoadPrefab(std::string("PlayerBoard"), resource);
  platform::SceneObject* object = prefab ? prefab->Instantiate(GetSceneObject()) : nullptr;
  if (object == nullptr) throw Exception("Cannot load prefab with slugs PlayerBoard-" + resource);
  object->SetName(opponentBoard ? "SolitaireBoardOpponent" : "SolitaireBoardUser");
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  auto* view = object->GetComponent<SolitaireBoardViewModel>();
  if (view == nullptr) throw Exception("PlayerBoard-" + resource + " has no SolitaireBoardViewModel");
  if (opponentBoard) {
    solitaireBoardOpponent = object;
  } else {
    solitaireBoardUser = object;
    userSolitaireBoardViewModel = view;
  }
  Logger::Info("Shuffle id = " + std::to_string(shuffleModel->value) + " , type = " +
               std::string(ShuffleModel::TypeName(shuffleModel->GetShuffleType())));
  // The helper changes both the rules and the pile count: movingPileCount is used only with it,
  // and 8 otherwise. The count is passed as one byte, so it has to stay within 0 to 255; 300 would
  // arrive as 44.
  if (HelperOn()) {
    seat.board = std::make_unique<SolitaireBoardModelKlondike>(
        shuffleModel->value, player, nullptr, std::make_shared<CardRulesKlondike>(true),
        static_cast<std::uint8_t>(movingPileCount));
  } else {
    seat.board = std::make_unique<SolitaireBoardModelKlondike>(shuffleModel->value, player, nullptr,
                                                               std::make_shared<CardRulesKlondike>(false), 8);
  }
  SolitaireBoardModelKlondike& board = *seat.board;
  player->gameData->board = &board;
  // Dragging and animations are for the local player alone, whatever the settings say. They are
  // set before the view gets the model, so the view finds them in place when it attaches.
  board.canDrag = isDragEnabled && player->isLocalPlayer;
  board.moveWithAnimations = withAnimations && player->isLocalPlayer;
  board.shouldHandleNewGameButton = true;
  view->Init();
  view->AttachModel(&board);
  // dealerFor is an optional hook. Both an unset hook and one that returns null end in the
  // standard DeckDealer, so the board always has a dealer when this method returns.
  board.dealer = dealerFor ? dealerFor(player) : nullptr;
  if (!board.dealer) board.dealer = std::make_shared<DeckDealer>();
  seat.view = view;
}

// Takes an object from the pool under its prefab's name. The prefab is loaded first because its
// name is the pool key, and a failure of either step throws, so callers can use the result
// unchecked.
platform::SceneObject* Game::Pooled(const std::string& feature, const std::string& resource, const std::string& name) {
  auto prefab = ResourceLoader::LoadPrefab(feature, resource);
  platform::SceneObject* object = prefab ? platform::ObjectPool::Instance().Spawn(prefab->Name()) : nullptr;
  if (object == nullptr) throw Exception("Cannot load prefab with slugs " + feature + "-" + resource);
  // Noted as soon as it is spawned, so GetGOToRelease reports the object even if placing it fails
  // later.
  goToRelease.emplace_back(object);
  object->SetName(name);
  return object;
}

// Puts an object into a labelled slot. When no slot has the label, an error is logged and the
// object stays where it was, so the set-up goes on.
void Game::AttachInto(platform::SceneObject* object, const std::string& slot) {
  // The slots are the screen's own: searched under the driver's object.
  platform::SceneObject* slotObject = nullptr;
  for (Slot* candidate : GetSceneObject()->GetComponentsInChildren<Slot>(true)) {
    if (!candidate->labels) continue;
    for (const std::string& label : *candidate->labels) {
      // The search does not stop at a hit: if two slots carry the same label, the last one found
      // is used.
      if (label == slot) slotObject = candidate->GetSceneObject();
    }
  }
  if (slotObject == nullptr) {
    Logger::Error("Game: no slot " + slot + " on the game screen");
    return;
  }
  // The parent is set first, because the reset and the stretch are both relative to it.
  object->SetParent(slotObject, false);
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  if (auto* rect = platform::RectTransform::Of(object)) rect->Stretch();
}

// For parts the round can do without: a template that is missing or cannot be loaded costs a
// warning, where Pooled would throw. The attaching itself is asked for by message, so work on the
// new object belongs in onAttached and not after the call.
void Game::AttachTemplate(const std::string& feature, const std::string& resource, const std::string& slot,
                          std::function<void(platform::SceneObject*)> onAttached, bool pooled) {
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
  Bus().Publish(SlotChannel::AttachPrefab(feature, resource, slot, std::move(onAttached), GetSceneObject(), pooled));
}

// Places the visible parts of a board and announces each on the board's bus after it is in its
// slot. The user's layout gets foundation, tableau, deck and names; an opponent's board gets a
// foundation only. Both end with the score animations, the moving layer and the deal.
platform::Routine Game::InitBoardViews(Player* player) {
  Seat& seat = SeatOf(player);
  IEventBus& boardBus = *seat.board->myBus;
  platform::SceneObject* foundation = Pooled("PlayerBoard", "PlayerFoundation", "PlayerFoundation");
  std::string scoreSlot = "score_animation_player";
  if (player->isLocalPlayer || !player->isUsingOpponentBoard) {
    AttachInto(foundation, "slot_foundation_user");
    SolitaireChannel::AttachedFoundation attachedFoundation;
    attachedFoundation.view = foundation;
    boardBus.Publish(attachedFoundation);
    platform::SceneObject* tableau = Pooled("PlayerBoard", "GameboardPiles", "GameboardPiles");
    AttachInto(tableau, "slot_tableau");
    SolitaireChannel::AttachedTableau attachedTableau;
    attachedTableau.view = tableau;
    boardBus.Publish(attachedTableau);
    platform::SceneObject* deck = Pooled("DeckContainer", "DeckContainer", "DeckContainer");
    AttachInto(deck, "slot_deck_draw_1");
    SolitaireChannel::AttachedDrawAndDiscard attachedDeck;
    attachedDeck.view = deck;
    boardBus.Publish(attachedDeck);
    if (SolitaireBoardKlondikeVM* view = seat.view.Get()) {
      platform::SceneObject* draw = GameObjectHelper::FindChildRecursive(deck, "Draw");
      // Looked for below "Draw" only, so the result is null when either object is missing from the
      // deck.
      view->deckResetGO = draw ? GameObjectHelper::FindChildRecursive(draw, "Deck_Refresh") : nullptr;
    }
    // The shared layout: the score labels and the players' names.
    AttachTemplate("ScoreText", "ScoreTextContainer", "slot_text_score_area", nullptr, false);
    platform::SceneObject* names = Pooled("PlayerBoard", "PlayersNamesContainer", "PlayersNamesContainer");
    AttachInto(names, "slot_player_names");
  } else {
    scoreSlot = "score_animation_opp";
    AttachInto(foundation, "slot_foundation_player");
    SolitaireChannel::AttachedFoundation attachedFoundation;
    attachedFoundation.view = foundation;
    boardBus.Publish(attachedFoundation);
  }
  // The callback below may run after this routine has ended, so it holds the bus by shared
  // pointer; the reference above would not keep it alive.
  std::shared_ptr<IEventBus> heldBus = seat.board->myBus;
  AttachTemplate("FloatingScores", "ScoreAnimationGenerator", scoreSlot, [this, heldBus](platform::SceneObject* attached) {
    goToRelease.emplace_back(attached);
    SolitaireChannel::AttachedScoreAnimations message;
    message.prefabInstance = attached;
    heldBus->Publish(message);
  });
  ++setUpFrames;
  co_await platform::NextFrame();
  platform::SceneObject* moving = movingLayer.Get();
  if (moving == nullptr) throw Exception(kNoMovingLayerMessage);
  SolitaireChannel::AttachedMovingLayer attachedMoving;
  attachedMoving.view = moving;
  boardBus.Publish(attachedMoving);
  // Sent last, so that the piles and the moving layer are announced before the cards are dealt.
  boardBus.Publish(SolitaireChannel::StartDeal());
}

// Builds the user's managers in numbered steps with a frame between them. Each manager is stored
// in the seat, which owns it, and then published as a plain pointer in the player's managers; its
// button is attached after that, so a button that connects at once finds its manager.
platform::Routine Game::InitPowerUpsUser(Player* player) {
  Seat& seat = SeatOf(player);
  SolitaireBoardModelKlondike& board = *seat.board;
  std::shared_ptr<IEventBus> boardBus = board.myBus;
  PlayerManagers& managers = *player->managers;
  // The marker carries no data and serves only by its type: UseUndo{} yields a
  // ConnectPowerUpToBoardBus<UseUndo> message. The lambda keeps the bus by shared pointer because
  // the attach callbacks copy it and may run later.
  auto connect = [boardBus](auto marker, platform::SceneObject* object, bool reset) {
    if (object == nullptr) return;
    if (reset) GameObjectHelper::ResetLocalPositionScaleRotation(object, true);
    SolitaireChannel::ConnectPowerUpToBoardBus<decltype(marker)> message;
    message.prefabInstance = object;
    boardBus->Publish(message);
  };
  // 1: magic.
  if (hasMagicButton) {
    seat.magic = std::make_unique<BoardMagicManager>();
    seat.magic->init(player);
    managers.playerMagicManager = seat.magic.get();
    AttachTemplate("MagicButton", "MagicButton", "board_powerup_magic", [this, connect](platform::SceneObject* button) {
      GameObjectHelper::ResetLocalPositionScaleRotation(button, true);
      if (SolitaireBoardKlondikeVM* view = userSolitaireBoardViewModel) view->magicBtnGO = button;
      // The template holds two separate controls, one to buy and one to use magic, each connected
      // under its own marker. Either may be absent.
      if (auto* buy = GameObjectHelper::FindChildRecursive(button, "ButtonAddMagicGame")) {
        connect(GameBoardInsertable::BuyMagic{}, buy, false);
      }
      if (auto* use = GameObjectHelper::FindChildRecursive(button, "ButtonUseMagicGame")) {
        connect(GameBoardInsertable::UseMagic{}, use, false);
      }
    });
    ++setUpFrames;
    co_await platform::NextFrame();
  }
  // 2: auto-end, off until the set-up's end says otherwise.
  seat.autoEnd = std::make_unique<AutoEndManager>(player, false);
  managers.autoEndManager = seat.autoEnd.get();
  ++setUpFrames;
  co_await platform::NextFrame();
  // 3: undo without usage limits.
  seat.undo = std::make_unique<UndoPowerUp::UndoManager>(player, &board);
  managers.undoManager = seat.undo.get();
  AttachTemplate("UndoButton", "UndoButton", "board_powerup_undo",
                 [connect](platform::SceneObject* button) { connect(GameBoardInsertable::UseUndo{}, button, true); });
  ++setUpFrames;
  co_await platform::NextFrame();
  // 4: the card hints, when the build has them.
  bool cardHints = false;
  try {
    CardHintQFModule* cardHintModule = nullptr;
    cardHints = TryGetQFModule(cardHintModule);
  } catch (const std::exception&) {
    // No module manager: the card hints are not in the build.
  }
  if (cardHints) {
    AttachTemplate("CardHintManager", "CardHintManager", "card_hint_manager",
                   [connect](platform::SceneObject* object) { connect(GameBoardInsertable::CardHint{}, object, false); });
    ++setUpFrames;
    co_await platform::NextFrame();
  }
  // 5: the hint engine, the hint manager and the hint button.
  seat.hints = std::make_unique<HintPowerUp::HintStrategy>(&board);
  managers.hintStrategy = seat.hints.get();
  // Keeps a plain pointer to the hint strategy, which is why the clean-up frees this manager
  // before the strategy.
  seat.hintManager = std::make_unique<HintPowerUp::HintManager>(boardBus, seat.hints.get());
  managers.hintManager = seat.hintManager.get();
  AttachTemplate("HintButton", "ButtonHint", "board_powerup_hint",
                 [connect](platform::SceneObject* button) { connect(GameBoardInsertable::UseHint{}, button, true); });
  ++setUpFrames;
  co_await platform::NextFrame();
  // 6: the highlight clean-up and the board messages.
  seat.highlights = std::make_unique<CardHighlightManager>(boardBus);
  managers.cardHighlightManager = seat.highlights.get();
  seat.messages = std::make_unique<BoardMessagesManager>(&board);
  managers.boardMessagesManager = seat.messages.get();
  // Without valid messages there is nothing to show, so the spawner is not attached at all.
  if (seat.messages->isValid()) {
    AttachTemplate(BoardMessageSpawner::kFeature, BoardMessageSpawner::kSpawnerResource, "board_message_spawner",
                   [boardBus](platform::SceneObject* object) {
                     if (auto* spawner = object->GetComponent<BoardMessageSpawner>()) spawner->Init(boardBus);
                   },
                   false);
  }
  ++setUpFrames;
  co_await platform::NextFrame();
  // 7: the single-player helper plays its moves; they are the deal's, so none can be undone.
  if (RunSinglePlayerHelper(player, shuffleModel->value) && seat.undo) seat.undo->ResetHistoryForUndo();
  ++setUpFrames;
  co_await platform::NextFrame();
}

platform::Routine Game::InitPowerUpsOpponent(Player* player) {
  Seat& seat = SeatOf(player);
  // A negative value means "leave the player's own delay alone": -1 changes nothing, while 0 is a
  // real setting and is passed on.
  if (fixedDelayHintStrategy >= 0.0f && player->aiHelper) player->aiHelper->fixedDelayHintStrategy = fixedDelayHintStrategy;
  seat.hints = std::make_unique<HintPowerUp::HintStrategy>(seat.board.get());
  player->managers->hintStrategy = seat.hints.get();
  seat.magic = std::make_unique<BoardMagicManager>();
  seat.magic->init(player);
  player->managers->playerMagicManager = seat.magic.get();
  ++setUpFrames;
  co_await platform::NextFrame();
  if (user != nullptr) {
    // The opponent's level is taken from the user, which works because the user's set-up ran
    // first. It is set before the auto controller is built from this player.
    player->SetLevel(user->GetLevel(true), true);
    Logger::Info("AI starts game with level " + std::to_string(user->GetLevel(false)) + " + " +
                 std::to_string(user->gameData ? user->gameData->GetLevelTemporaryModifier() : 0));
  }
  seat.autoController = std::make_unique<PlayerAutoController>(player, true);
  // Stored before the helper runs below: the helper replaces this pointer for a while and then
  // puts it back for an opponent.
  player->managers->playerAutoController = seat.autoController.get();
  ++setUpFrames;
  co_await platform::NextFrame();
  RunSinglePlayerHelper(player, shuffleModel->value);
}

// Plays an opening on the player's board with a temporary controller. False means the helper is
// off and nothing was touched; true means it ran, even if it stopped on an exception, so the
// caller then drops the undo history.
bool Game::RunSinglePlayerHelper(Player* player, std::int32_t seed) {
  SinglePlayerHelperQFModule* module = HelperModule();
  if (module == nullptr || !module->enabled.AsBool()) return false;
  SolitaireBoardModel* board = player->gameData->board;
  const std::string debugName = board->myBus->GetNameForDebug();
  // The debug name is blanked and animations are switched off for the length of the helper's run;
  // both are put back at the end, after the catch, so an exception does not skip that.
  board->myBus->SetNameForDebug("");
  board->moveWithAnimations = false;
  PlayerAutoHintStrategyOptions options;
  options.maxOperationCount = module->max_operation_count.AsInt();
  options.useMagic = module->use_magic.AsBool();
  options.magicCount = module->magic_count.AsInt();
  options.magicOperationsCount = module->magic_use_operations.AsInt();
  if (player->aiHelper) options.aiLevelMagicChances = player->aiHelper->GetChancesForLevelToUseMagic();
  options.fixedAiLevel = module->fixed_ai_level.AsInt();
  options.extraMagicOperationCount = module->extra_magic_operations.AsInt();
  if (player->aiHelper) {
    if (auto chances = player->aiHelper->GetChancesForLevelToUseExtraMagic()) options.extraMagicAiLevelChances = *chances;
  }
  options.resetDeckAtEnd = module->reset_deck_at_end.AsBool();
  options.playerLevel = player->GetLevel(false);
  options.levelModifier = static_cast<float>(module->player_level_modifier.AsInt());
  // The seed is the deal's shuffle value, so the helper runs of both players in a round start from
  // the same seed.
  options.randomSeed = seed;
  IPlayerAutoController* before = player->managers->playerAutoController;
  try {
    // The helper lives only inside this block, so the pointer to it in managers must not survive
    // the block. The assignment after the catch replaces it on the normal path and after an
    // exception alike.
    PlayerHelperAutoController helper(player, options);
    player->managers->playerAutoController = &helper;
    helper.Enable();
    helper.Start();
    helper.Stop();
    helper.Disable();
  } catch (const std::exception& error) {
    // A helper setting it cannot work with: the round starts as the helper left the board.
    Logger::Exception(error);
  }
  // The opponent's own move engine stays; the helper only played the opening.
  player->managers->playerAutoController = player->isLocalPlayer ? nullptr : before;
  // Worked out again by the rule BuildBoard uses, so an opponent's board stays without animations.
  board->moveWithAnimations = withAnimations && player->isLocalPlayer;
  board->myBus->SetNameForDebug(debugName);
  return true;
}

// An avatar is not essential: if it cannot be loaded, the error is logged and the player's set-up
// goes on without it.
void Game::PlaceAvatar(Player* player) {
  Seat& seat = SeatOf(player);
  const bool opponentBoard = OpponentBoard(player);
  platform::SceneObject* avatar = nullptr;
  try {
    avatar = Pooled("Avatar", "Avatar", "AvatarBoard" + player->GetFirstName());
  } catch (const std::exception& error) {
    Logger::Exception(error);
    return;
  }
  const std::string slot = opponentBoard ? "slot_opponent_avatar" : "slot_user_avatar";
  AttachInto(avatar, slot);
  SolitaireChannel::AttachedAvatarToPlayer message;
  message.view = avatar;
  message.slotName = slot;
  if (auto* insertable = avatar->GetComponent<Insertable>(); insertable && insertable->labels) {
    // The local player takes the second label and others the first. With just one label the local
    // player's index 1 is out of range, and the slot name set above stays.
    const std::size_t index = player->isLocalPlayer ? 1 : 0;
    if (insertable->labels->size() > index) message.slotName = (*insertable->labels)[index];
  }
  message.withTransition = true;
  seat.board->myBus->Publish(message);
  // The screen's transition shows the avatars; one placed after it ran shows at once.
  if (modalIsReady) avatar->SetActive(true);
}

// Runs when every player is set up, since the end and bonus managers need the complete list.
// playersInitialized is raised only after both exist and the scores have their bonus manager,
// because from then on StartGame may start the round.
void Game::FinishSetUp() {
  endManager = std::make_unique<EndGameManager>(players);
  Logger::Info("[Game] endManager players count = " + std::to_string(players.size()));
  if (HelperOn()) {
    bonusManager_ = std::make_unique<BonusManagerWithAiHelper>();
  } else {
    bonusManager_ = std::make_unique<BonusManager>();
  }
  bonusManager_->Init(players);
  // Auto-end is never enabled together with the helper, even if its own setting is on.
  const bool autoEndOn = isAutoEndEnabled && !HelperOn();
  for (auto& seat : seats_) {
    if (auto* score = dynamic_cast<PlayerScore*>(seat->score.get())) score->SetBonusManager(bonusManager_.get());
    if (seat->autoEnd) {
      if (autoEndOn) {
        seat->autoEnd->Enable();
      } else {
        seat->autoEnd->Disable();
      }
    }
  }
  playersInitialized = true;
  phase_ = RoundPhases::Dealt(phase_);
  // Set-up and StartGame may finish in either order. If the screen was ready first, the round
  // starts here; otherwise StartGame starts it.
  if (modalIsReady) PublishStartGame();
  if (user != nullptr && user->gameData && user->gameData->board) {
    // Added after the start, so lock requests the board sent during set-up do not reach this
    // handler.
    user->gameData->board->myBus->AddListener<BoardChannel::SetInputTouchLocked>(
        static_cast<ListenerOwner*>(this), [this](BoardChannel::SetInputTouchLocked& e) { SetTouchInputLocked(e.locked); });
  }
}

void Game::StartGame() {
  modalIsReady = true;
  if (playersInitialized) PublishStartGame();
}

void Game::PublishStartGame() {
  // started_ lets the round start once only. The flag is set after the other checks, so a call
  // that comes too early, without a user board, does not use up the start.
  if (started_ || user == nullptr || user->gameData == nullptr || user->gameData->board == nullptr) return;
  started_ = true;
  phase_ = RoundPhases::Started(phase_);
  // The screen's touch layer holds the cards until the round starts.
  SetTouchInputLocked(false);
  SolitaireBoardModel* board = user->gameData->board;
  // The message wants the players under their round interface, so the list is copied with each
  // pointer converted.
  std::vector<IRoundPlayer*> roundPlayers(players.begin(), players.end());
  Bus().Publish(GameChannel::StartGame(std::move(roundPlayers), board->myBus, board->endGameManagerBus));
}

void Game::UserForfeit() {
  if (endManager) endManager->UserForfeit();
}

std::vector<ShuffleModifiers> Game::GetModifiers() const {
  if (HelperOn()) return {ShuffleModifiers::AIHelper};
  return {};
}

// This driver has no BoardV2 board to offer, so these three calls always throw; callers must use
// the classic board in the player's gameData.
SolitaireBoardView* Game::GetBoardView(BoardV2::SolitaireBoardModel*) { throw NotImplementedException(); }
BoardV2::SolitaireBoardModel* Game::GetUserBoard() { throw NotImplementedException(); }
BoardV2::SolitaireBoardModel* Game::GetPlayerBoard(Player*) { throw NotImplementedException(); }

// Objects destroyed in the meantime are left out, so the result holds no null pointers and may be
// shorter than goToRelease.
std::vector<platform::SceneObject*> Game::GetGOToRelease() {
  std::vector<platform::SceneObject*> objects;
  for (const auto& object : goToRelease) {
    if (platform::SceneObject* live = object.Get()) objects.push_back(live);
  }
  return objects;
}

void Game::SetTouchInputLocked(bool locked) {
  // An unlock is refused while the user's cards are not made yet. Called with false at that
  // moment, unlockWaiting_ becomes true and the layer stays locked; BoardGeneratedCards then calls
  // again and the image goes off. A lock request in between clears the waiting unlock.
  unlockWaiting_ = !locked && !userCardViewsMade_;
  if (unlockWaiting_) locked = true;
  platform::SceneObject* layer = touchInputLayer.Get();
  if (layer == nullptr) return;
  if (auto* image = layer->GetComponent<platform::Image>()) image->SetEnabled(locked);
}

// Reads the image itself instead of a separate flag, so it also reflects changes made elsewhere.
// Without a layer or image the input counts as unlocked.
bool Game::TouchInputLocked() const {
  platform::SceneObject* layer = touchInputLayer.Get();
  auto* image = layer ? layer->GetComponent<platform::Image>() : nullptr;
  return image != nullptr && image->Enabled();
}

void Game::AtTheGameHasFinished() {
  // The end is handled once; a second message would otherwise ask for another sync.
  if (finished_) return;
  finished_ = true;
  phase_ = RoundPhases::Over(phase_);
  SetTouchInputLocked(true);
  IEventBus& bus = Bus();
  auto* self = static_cast<ListenerOwner*>(this);
  // From here on the driver hears nothing more from the boards or the main bus, so a late resume
  // or board message cannot unlock the touch layer again.
  for (auto& seat : seats_) {
    if (seat->board && seat->board->myBus) seat->board->myBus->RemoveAllListeners(self);
  }
  bus.RemoveAllListeners(self);
  // Sticky announcements reach later subscribers too; left in place, they would hand this finished
  // game to the next one who asks for a Game.
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<Game>>();
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>();
  bus.Publish(DxlEventChannel::SyncDXLNow());
}

void Game::OnDestroy() { ReleaseBoards(); }

// Takes the round apart in a fixed order: listeners, views, player pointers, managers, end
// manager, boards. Both OnDestroy and the destructor call it, and released_ makes the second call
// harmless.
void Game::ReleaseBoards() {
  if (released_) return;
  released_ = true;
  Detach();
  for (auto& seat : seats_) {
    // Done while models and managers still exist, so the view can hand back its objects before
    // anything it refers to is gone.
    if (SolitaireBoardKlondikeVM* view = seat->view.Get()) view->ReleaseObjectsToPools();
    if (seat->board && seat->board->myBus) seat->board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }
  // The managers go before the boards they listen to, the round's players keep no pointer to them.
  for (auto& seat : seats_) {
    // Overwriting the whole struct drops all manager pointers in one go, before the objects they
    // point to are freed below.
    if (seat->player != nullptr && seat->player->managers) *seat->player->managers = PlayerManagers();
    if (seat->player != nullptr && seat->player->gameData) seat->player->gameData->board = nullptr;
    seat->autoController.reset();
    seat->messages.reset();
    seat->highlights.reset();
    // The hint manager goes before the strategy it was given a pointer to; swapping the two would
    // leave it with a dangling pointer.
    seat->hintManager.reset();
    seat->hints.reset();
    seat->undo.reset();
    seat->autoEnd.reset();
    seat->userMagic.reset();
    seat->magic.reset();
    seat->score.reset();
  }
  endManager.reset();
  // A second loop, so no board is freed until the managers of all seats and the end manager are
  // gone.
  for (auto& seat : seats_) seat->board.reset();
}

}  // namespace Quenfold::RAVazuruzud
