/*
 * Plays the bracket: fills the slots from the tournament's matches, flies winners into the next
 * round and calls onFinished at the end. Init is the entry and keeps a fixed order, making an
 * empty avatar for each slot before StartTheDo chooses what to play from the current round.
 * Filling a round also stores its matches in the cells, and the flights into the next round depend
 * on that. A run that plays through ends in WaitAndClose, started from animation callbacks. Such
 * callbacks can outlive the view, so they check the shared alive_ flag before using it.
 */
#include "tournaments/tree/tree_view_model.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/base/game_object_helper.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/resource_loader.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/maths/random.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/tournament_tree_channel.h"
#include "tournaments/tournament_type.h"
#include "tournaments/top_bar/game_top_holder_manager.h"
#include "tournaments/tree/tree_bracket.h"
#include "ui/avatars/avatar_view.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/tween_position_animator.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, TreeViewModel> kTreeViewModelKind{"TreeViewModel"};

using RAVazuruzud::AvatarView;

// Seconds by name. A negative minimum is deliberate input for RandomTiming, which cuts results at
// zero: with -2 to 12, about one draw in seven starts at once and the rest are spread out.
const TreeViewModel::Timings& TreeViewModel::NormalTimings() {
  static const Timings timings{{"min_loading", -1.0f},       {"max_loading", 5.0f},        {"min_progress", -2.0f},
                               {"max_progress", 12.0f},      {"winner_duration", 2.5f},    {"wait_before_round1", 1.0f},
                               {"wait_before_round2", 1.5f}, {"wait_before_round3", 1.5f}, {"wait_before_round4", 0.5f},
                               {"fade_out_tree", 2.0f},      {"move_cup_center", 0.4f}};
  return timings;
}

// Has the same keys as the normal table, and must keep them, because a missing name reads as 0.
// Its progress range of -2 to 0 always comes out as 0, so opponents' winners do not wait at all.
const TreeViewModel::Timings& TreeViewModel::FasterTimings() {
  static const Timings timings{{"min_loading", -1.0f},       {"max_loading", 2.0f},        {"min_progress", -2.0f},
                               {"max_progress", 0.0f},       {"winner_duration", 1.0f},    {"wait_before_round1", 0.5f},
                               {"wait_before_round2", 0.5f}, {"wait_before_round3", 0.5f}, {"wait_before_round4", 0.25f},
                               {"fade_out_tree", 1.4f},      {"move_cup_center", 0.4f}};
  return timings;
}

// Round 2, player 3 gives "TourneyTree/Round2/round2_player3/round2_player3_tree_slot". Players
// count from 0 and rounds from 1. The template builds its objects under these same names, so the
// two change together.
std::string TreeViewModel::SlotPath(int round, int player) {
  const std::string holder = "round" + std::to_string(round) + "_player" + std::to_string(player);
  return "TourneyTree/Round" + std::to_string(round) + "/" + holder + "/" + holder + "_tree_slot";
}

TreeViewModel::TreeViewModel()
    : animationTimings(NormalTimings()), fasterAnimationTimings(FasterTimings()), avatarResource(BaseAvatarView::kResourceSlug) {}

TreeViewModel::~TreeViewModel() = default;

// The flag is cleared first, so a callback that comes between this and the destructor already sees
// the view as gone. Avatars are released before the cells and the tournament pointer are dropped,
// since the release needs both.
void TreeViewModel::OnDestroy() {
  *alive_ = false;
  if (HasFinishedTournament()) {
    for (auto& [round, cells] : playerMatchesTreeByRound) {
      for (PlayerMatchInTree& cell : cells) {
        for (AvatarView* avatar : {cell.avatarView1, cell.avatarView2}) {
          // An avatar may have gone back to the pool by another way already; the check keeps it
          // from being released twice.
          if (avatar != nullptr && platform::ObjectPool::Instance().IsSpawned(avatar->GetSceneObject())) avatar->ReleaseObject();
        }
      }
    }
  }
  playerMatchesTreeByRound.clear();
  tournament = nullptr;
  bracketManager = nullptr;
  treePositionAnimator = nullptr;
  QFBehaviour::OnDestroy();
}

// Asked anew at each lookup, so switching the helper on affects the next timing read, though not a
// wait already running. Without the module the normal table applies.
bool TreeViewModel::UsesFasterTimings() const {
  SinglePlayerHelperQFModule* helper = nullptr;
  return TryGetQFModule(helper) && helper != nullptr && helper->enabled.AsBool();
}

// An unknown name gives 0, which means no wait and not an error, so a misspelt key shows up only
// as a missing pause.
float TreeViewModel::GetAnimationTiming(const std::string& name) const {
  const Timings& table = UsesFasterTimings() ? fasterAnimationTimings : animationTimings;
  auto found = table.find(name);
  return found == table.end() ? 0.0f : found->second;
}

// Draws between the two named limits and never returns less than 0. A draw of -1.5 from the
// progress range becomes 0, an immediate start.
float TreeViewModel::RandomTiming(const char* lower, const char* upper) const {
  return std::max(0.0f, platform::Random::Range(GetAnimationTiming(lower), GetAnimationTiming(upper)));
}

// Returns 0 when there is no tournament. StartTheDo has no case for that and throws.
int TreeViewModel::GetCurrentRound() const {
  if (useDummyData) return dummyRound;
  return tournament != nullptr ? tournament->GetRoundNumber() : 0;
}

// In dummy data, round 4 stands for "the final has been played", as there are only three rounds of
// matches.
bool TreeViewModel::HasFinishedTournament() const {
  if (useDummyData) return dummyRound == 4;
  return tournament != nullptr && tournament->IsFinishedWithFinalePlayed();
}

TournamentType TreeViewModel::GetTournamentType() const { return TournamentType::Normal; }

bool TreeViewModel::IsLocal(const Player* player) const { return player != nullptr && player->isLocalPlayer; }

// An unknown round or an absent tournament gives an empty list, so callers loop over nothing. The
// list may also be shorter than the row of cells, which is why they check both sizes.
std::vector<std::shared_ptr<PlayerMatch>> TreeViewModel::MatchesOf(int round) const {
  if (useDummyData) {
    auto found = dummyMatches_.find(round);
    return found == dummyMatches_.end() ? std::vector<std::shared_ptr<PlayerMatch>>{} : found->second;
  }
  return tournament != nullptr ? tournament->GetPlayerMatches(round) : std::vector<std::shared_ptr<PlayerMatch>>{};
}

// Makes a complete three-round tournament won by the local player. The order of matches matters:
// the winners of matches 2m and 2m+1 must meet in match m of the next round. Here round 1 gives
// You, 3, 5 and 6, so round 2 is You against 3 and 5 against 6, and the final is You against 5.
void TreeViewModel::BuildDummyData() {
  dummyPlayers_.clear();
  dummyMatches_.clear();
  auto user = std::make_unique<Player>("You");
  user->isLocalPlayer = true;
  // Taken before the move below. The player itself stays where it is when its unique_ptr moves, so
  // the pointer remains good while dummyPlayers_ holds it.
  Player* me = user.get();
  dummyPlayers_.push_back(std::move(user));
  // The null at the front lets p[i] be the player named i.
  std::vector<Player*> p{nullptr};
  for (int i = 1; i <= 7; ++i) {
    dummyPlayers_.push_back(std::make_unique<Player>(std::to_string(i)));
    p.push_back(dummyPlayers_.back().get());
  }
  auto match = [](Player* a, Player* b, Player* winner) {
    auto m = std::make_shared<PlayerMatch>(a, b);
    m->SetWinner(winner);
    return m;
  };
  dummyMatches_[1] = {match(p[1], me, me), match(p[2], p[3], p[3]), match(p[4], p[5], p[5]), match(p[6], p[7], p[6])};
  dummyMatches_[2] = {match(me, p[3], me), match(p[5], p[6], p[5])};
  dummyMatches_[3] = {match(me, p[5], me)};
}

// Finds the data, then the scene objects, then fills the slots and plays. Without a usable
// tournament it logs and stops before any avatar is made. Errors from filling or from starting the
// play are logged here and do not leave the routine.
platform::Routine TreeViewModel::Init() {
#ifdef NDEBUG
  // Release builds always use the real tournament, whatever the field was set to.
  useDummyData = false;
#endif
  if (useDummyData) {
    BuildDummyData();
  } else {
    auto* manager = AnnouncedProvider<BaseTournamentManager>();
    auto* classic = dynamic_cast<TournamentManager*>(manager);
    ITournament* current = classic != nullptr ? classic->tournamentModel : nullptr;
    if (current == nullptr) {
      Logger::Error(kNoTournament);
      co_return;
    }
    // The view needs the concrete model for its matches and round number, so any other kind of
    // tournament is refused here and not halfway through the play.
    tournament = dynamic_cast<TournamentModel*>(current);
    if (tournament == nullptr) {
      Logger::Error(kNotClassic);
      co_return;
    }
  }
  platform::SceneObject* root = GetSceneObject();
  bracketManager = root->GetComponent<TreeBracketManager>();
  animationsChild = root->Find(kAnimations);
  platform::SceneObject* tree = root->Find(kTree);
  treePositionAnimator = tree ? tree->GetComponent<TweenPositionAnimator>() : nullptr;
  // Done before avatars exist, since it moves the whole tree and the flights later read world
  // positions from it.
  if (shouldScroll) VerticalScrollAuto();
  // When the win screen follows, this cup is hidden because that screen shows one of its own, and
  // there is no ribbon either. In the other cases the ribbon announces the round or the win.
  if (isWithTransition && HasFinishedTournament()) {
    if (platform::SceneObject* cup = root->Find(kCup)) cup->SetActive(false);
  } else {
    GenerateRibbon();
  }
  try {
    co_await PopulateMatchTree();
  } catch (const std::exception& error) {
    Logger::Exception(error);
    // A half-filled bracket cannot be played, since the flights follow pointers between its cells,
    // so the routine ends here.
    co_return;
  }
  winnerGO = root->Find(kWinner);
  winnerFinalPositionContainer = root->Find(kWinnerFinalPosition);
  co_await platform::NextFrame();
  co_await MyCustomInit();
  try {
    co_await StartTheDo();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// A step between filling the slots and the first animation; here it just lets a frame pass.
platform::Routine TreeViewModel::MyCustomInit() { co_await platform::NextFrame(); }

// Despite its name it shifts the tree sideways, so that the column of the previous round comes to
// the left edge and the winners' way into the current round is visible. Before round 2 there is
// nothing to skip.
void TreeViewModel::VerticalScrollAuto() {
  const int round = GetCurrentRound();
  if (round < 2) return;
  platform::SceneObject* root = GetSceneObject();
  platform::SceneObject* column =
      root->Find(HasFinishedTournament() ? std::string(kWinnerLeftPosition) : "TourneyTree/Round" + std::to_string(round - 1));
  platform::SceneObject* tree = root->Find(kTree);
  if (column == nullptr || tree == nullptr) return;
  auto* treeRect = platform::RectTransform::Of(tree);
  const float left = platform::RectTransform::Of(column)->OffsetMin().x;
  // Moves both edges by the same amount, so the width stays. With offsets of 0 and a column at
  // 290, both become -290. The right edge is written first because its formula still needs the old
  // left offset.
  treeRect->SetOffsetMax({treeRect->OffsetMax().x - left - treeRect->OffsetMin().x, treeRect->OffsetMax().y});
  treeRect->SetOffsetMin({-left, 0.0f});
}

void TreeViewModel::GenerateRibbon() {
  if (!addRibbon) return;
  RibbonViewModel* ribbon = RibbonViewModel::Build(GetSceneObject(), 1000.0f);
  platform::SceneObject* object = ribbon->GetSceneObject();
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  // Hangs the ribbon from the middle of the top edge, 200 units below it. The reset above clears
  // the position, so it has to come before this.
  if (auto* rect = platform::RectTransform::Of(object)) {
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -200.0f});
  }
  const LocalizedString text =
      HasFinishedTournament()
          ? LocalizedString::Get("GAME_YOU_WIN")
          : LocalizedString::Get("GAME_START_ROUND", LocalizationDictionary{{"round_number", std::to_string(GetCurrentRound())}});
  // A failure to set the ribbon's text is only logged; the bracket plays on without it.
  try {
    ribbon->Init(text.ToString(), RibbonViewModel::Backgrounds::TournamentRed);
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// Takes an avatar from the pool, places it in the slot and gives it the player. A null player
// makes a hidden avatar that waits for one; a null slot leaves it where the pool put it. The
// object has to go back through ReleaseObject. Throws when the template is absent or has no
// AvatarView.
AvatarView* TreeViewModel::GenerateAvatarForPlayer(Player* player, platform::SceneObject* slot) {
  std::shared_ptr<const platform::TemplateAsset> prefab = ResourceLoader::LoadPrefab(
      std::string(BaseAvatarView::kFeatureSlug), avatarResource);
  if (!prefab) throw std::runtime_error("TVM finds no avatar template");
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(prefab->Name(), slot);
  auto* avatar = object ? object->GetComponent<AvatarView>() : nullptr;
  if (avatar == nullptr) throw std::runtime_error("TVM avatar template has no AvatarView");
  if (slot != nullptr) {
    object->SetParent(slot);
    // A pooled object can bring the offset and scale of its last use, so it is set to the centre
    // of its new slot.
    GameObjectHelper::ResetLocalPositionScaleRotation(object);
  }
  // Switched on before the model is attached, as a pooled object may come back inactive.
  object->SetActive(true);
  if (player != nullptr) {
    avatar->AttachModel(player);
  } else {
    avatar->SetMask(false);
    // An empty slot shows only its frame until a player comes.
    object->SetActive(false);
  }
  return avatar;
}

// Makes two hidden avatars for each match and links each cell to the two cells that feed it.
// Rounds go in ascending order because the links need the previous round's row to be complete.
platform::Routine TreeViewModel::PopulateMatchTree() {
  playerMatchesTreeByRound.clear();
  platform::SceneObject* root = GetSceneObject();
  for (int r = 1; r <= maxRounds; ++r) {
    // With three rounds this gives 4, 2 and 1 matches.
    const int matches = std::max(1, 1 << (maxRounds - r));
    std::vector<PlayerMatchInTree>& cells = playerMatchesTreeByRound[r];
    // Later cells keep raw pointers to these elements, so a row must not grow or be rebuilt once
    // the next round has been linked.
    cells.reserve(static_cast<std::size_t>(matches));
    for (int m = 0; m < matches; ++m) {
      cells.emplace_back();
      // Match m holds players 2m and 2m+1, the even one first. Match 1 of round 2 thus has players
      // 2 and 3.
      for (int p = 2 * m; p <= 2 * m + 1; ++p) {
        const std::string path = SlotPath(r, p);
        platform::SceneObject* slot = root->Find(path);
        if (slot == nullptr) throw std::runtime_error(kMalformed + path);
        auto* handler = slot->GetComponent<TreeAvatarSlotHandler>();
        if (handler == nullptr) throw std::runtime_error(kMalformedHandler + slot->Name());
        AvatarView* avatar = GenerateAvatarForPlayer(nullptr, slot);
        PlayerMatchInTree& cell = playerMatchesTreeByRound[r][static_cast<std::size_t>(m)];
        (p % 2 == 0 ? cell.treeAvatarSlotHandler1 : cell.treeAvatarSlotHandler2) = handler;
        (p % 2 == 0 ? cell.avatarView1 : cell.avatarView2) = avatar;
        // Waiting a frame after each avatar spreads the work: three rounds have 14 slots, so
        // filling takes 14 frames instead of one long one.
        co_await platform::NextFrame();
      }
      if (r > 1) {
        std::vector<PlayerMatchInTree>& previous = playerMatchesTreeByRound[r - 1];
        PlayerMatchInTree& cell = playerMatchesTreeByRound[r][static_cast<std::size_t>(m)];
        // The winner of previousMatch1 goes to this cell's first avatar and that of previousMatch2
        // to its second. Match 1 of round 2 is fed by matches 2 and 3 of round 1.
        cell.previousMatch1 = &previous.at(static_cast<std::size_t>(2 * m));
        cell.previousMatch2 = &previous.at(static_cast<std::size_t>(2 * m + 1));
      }
    }
  }
  winnerAvatar = GenerateAvatarForPlayer(nullptr, root->Find(kCupSlot));
}

// Shows the rounds already played without any loading, then animates the one step that is new.
// Earlier rounds must be filled first, as the flights read the winners from their cells.
platform::Routine TreeViewModel::StartTheDo() {
  if (HasFinishedTournament()) {
    // The cup's slot lies in the winner's column, so the column has to be visible before an avatar
    // flies there.
    if (winnerGO) winnerGO->SetActive(true);
    PopulateRoundAvatars(1, false);
    co_await platform::NextFrame();
    PopulateRoundAvatars(2, false);
    co_await platform::NextFrame();
    PopulateRoundAvatars(3, false);
    AnimateWinnerToCup();
    co_return;
  }
  if (winnerGO) winnerGO->SetActive(false);
  switch (GetCurrentRound()) {
    case 1:
      PopulateRoundAvatars(1, true);
      break;
    case 2:
      PopulateRoundAvatars(1, false);
      co_await platform::NextFrame();
      AnimateWinnersBetweenRounds(2);
      break;
    case 3:
      PopulateRoundAvatars(1, false);
      co_await platform::NextFrame();
      PopulateRoundAvatars(2, false);
      co_await platform::NextFrame();
      AnimateWinnersBetweenRounds(3);
      break;
    default:
      // Reached for round 0 or any number past 3 in an unfinished tournament; Init catches and
      // logs it.
      throw std::runtime_error(kUnknownRound);
  }
}

// Puts each match into its cell and its players into the avatars. With loadingForRound1 the
// opponents come in one by one after random delays, and the view closes when they are there;
// without it the avatars are set with no delay and nothing is started afterwards.
void TreeViewModel::PopulateRoundAvatars(int round, bool loadingForRound1) {
  // Shared by all callbacks of this call, since they run after the method has returned. Each adds
  // one before its avatar starts loading and takes one off when it is done.
  auto counter = std::make_shared<int>(0);
  std::vector<std::shared_ptr<PlayerMatch>> matches = MatchesOf(round);
  std::vector<PlayerMatchInTree>& cells = playerMatchesTreeByRound[round];
  std::weak_ptr<bool> alive = alive_;
  for (std::size_t i = 0; i < matches.size() && i < cells.size(); ++i) {
    PlayerMatchInTree& cell = cells[i];
    cell.match = matches[i];
    for (int which = 0; which < 2; ++which) {
      Player* player = which == 0 ? cell.match->GetPlayer1() : cell.match->GetPlayer2();
      AvatarView* avatar = which == 0 ? cell.avatarView1 : cell.avatarView2;
      // Skipped before counting, because a missing avatar would never report back and the count
      // could not reach zero.
      if (avatar == nullptr) continue;
      ++*counter;
      avatar->GetSceneObject()->SetActive(true);
      // The local player shows at once; only opponents seem to be searched for.
      const bool wait = round == GetCurrentRound() && loadingForRound1 && !IsLocal(player);
      const float loading = wait ? RandomTiming("min_loading", "max_loading") : 0.0f;
      avatar->AttachModelWithDelay(
          player, loading,
          [this, alive, counter, loadingForRound1](bool) {
            // Two tests for two stages: the flag is false after OnDestroy while the object still
            // exists, and the weak pointer has expired once the destructor has run.
            if (alive.expired() || !*alive.lock()) return;
            if (--*counter == 0 && loadingForRound1) StartRoutine(WaitAndClose());
          },
          loadingForRound1);
      // Marks the local player and the opponent for the move to the next screen. Only the local
      // player's match is marked, so each id is used for a single avatar.
      if (loadingForRound1 && cell.match->IsLocalPlayerMatch()) {
        avatar->GetSceneObject()->AddComponent<Navigation::NodeTransitionCommonElement>(IsLocal(player) ? kUserAvatarId
                                                                                                       : kOpponentAvatarId);
      }
    }
  }
}

// Sends each winner of the round before to its place in newRound. Closing depends on the local
// player's cell alone: other winners may still be under way when it starts.
void TreeViewModel::AnimateWinnersBetweenRounds(int newRound) {
  std::vector<std::shared_ptr<PlayerMatch>> matches = MatchesOf(newRound);
  std::vector<PlayerMatchInTree>& cells = playerMatchesTreeByRound[newRound];
  // Matches are stored before the loop below, which asks them which cell is the local player's.
  for (std::size_t i = 0; i < matches.size() && i < cells.size(); ++i) cells[i].match = matches[i];
  auto ready = std::make_shared<int>(0);
  std::weak_ptr<bool> alive = alive_;
  // Picks the avatar of the previous match's winner by comparing player pointers. It throws if
  // that match has not been filled in or decided, since there would be nobody to send.
  auto moving = [](PlayerMatchInTree* previous) -> AvatarView* {
    if (previous == nullptr) throw std::runtime_error("TVM previousMatch1 was null");
    if (previous->match == nullptr) throw std::runtime_error("TVM previousMatch1.match was null");
    if (!previous->match->HasWinner()) throw std::runtime_error("TVM previousMatch1.match has no winner");
    if (previous->match->GetPlayer1() == nullptr) throw std::runtime_error("TVM previousMatch1.match has no player1");
    return previous->match->GetWinner() == previous->match->GetPlayer1() ? previous->avatarView1 : previous->avatarView2;
  };
  for (PlayerMatchInTree& cell : cells) {
    AvatarView* from1 = moving(cell.previousMatch1);
    AvatarView* from2 = moving(cell.previousMatch2);
    const bool userCell = cell.match != nullptr && cell.match->IsLocalPlayerMatch();
    // Other cells get a callback that does nothing, so their arrivals are not counted.
    AtFinish done = [](bool) {};
    if (userCell) {
      done = [this, alive, ready](bool) {
        if (alive.expired() || !*alive.lock()) return;
        // Two avatars fly into the cell, the local player and the opponent, so the second arrival
        // starts the wait whichever of them is last.
        if (++*ready == 2) StartRoutine(WaitAndClose());
      };
    }
    // First feeder to first avatar, second to second. The target shows its loading state until the
    // landing replaces it with the player.
    for (auto [from, to] : {std::pair{from1, cell.avatarView1}, std::pair{from2, cell.avatarView2}}) {
      if (bracketManager) bracketManager->Hightlight(from, true);
      from->SetHightlight(true);
      to->GetSceneObject()->SetActive(true);
      to->SetLoadingVisible(true);
      if (userCell) {
        // The target has no model yet, so the id is chosen from the avatar that is about to fly
        // there.
        to->GetSceneObject()->AddComponent<Navigation::NodeTransitionCommonElement>(IsLocal(from->GetModel()) ? kUserAvatarId
                                                                                                             : kOpponentAvatarId);
      }
      StartRoutine(WaitMatchAndAnimateWinner(from, to, done, userCell, newRound));
    }
  }
}

// The local player sets off after one frame. The others first wait a random time, as if their
// matches were still being played.
platform::Routine TreeViewModel::WaitMatchAndAnimateWinner(AvatarView* avatarToAnimate, AvatarView* avatarEnd,
                                                          AtFinish callback, bool /*isLocalPlayerMatch*/, int round) {
  co_await platform::NextFrame();
  if (!IsLocal(avatarToAnimate->GetModel())) co_await platform::Seconds(RandomTiming("min_progress", "max_progress"));
  GenerateAvatarCloneAndAnimate(avatarToAnimate, avatarEnd, GetAnimationTiming("winner_duration"), std::move(callback), round);
  co_await platform::NextFrame();
}

// Flies a copy from one slot to the other and leaves the original where it was, so the finished
// round stays complete. The target gets the player only on landing.
void TreeViewModel::GenerateAvatarCloneAndAnimate(AvatarView* avatarToAnimate, AvatarView* avatarEnd, float duration,
                                                  AtFinish callback, int round) {
  Player* player = avatarToAnimate->GetModel();
  platform::SceneObject* parent = animationsChild ? animationsChild->Find("slot") : nullptr;
  AvatarView* clone = GenerateAvatarForPlayer(player, parent);
  platform::SceneObject* cloneObject = clone->GetSceneObject();
  cloneObject->SetName(avatarToAnimate->GetSceneObject()->Name() + " Clone");
  clone->SetHightlight(true);
  auto* animator = cloneObject->GetComponent<TweenPositionAnimator>();
  // A pooled copy may still have the animator from an earlier flight, so one is added only if
  // there is none.
  if (animator == nullptr) animator = cloneObject->AddComponent<TweenPositionAnimator>();
  const platform::Vector3 start = avatarToAnimate->GetSceneObject()->GetTransform().Position();
  const platform::Vector3 target = avatarEnd->GetSceneObject()->GetTransform().Position();
  auto steps = std::make_shared<TweenPositionAnimator::Steps>();
  // A step of zero length that puts the copy on the starting slot, since it was spawned at its
  // parent's centre.
  steps->emplace_back(start, 0.0f, platform::Ease::Linear);
  if (!complicatedAvatarAnimation) {
    steps->emplace_back(target, duration, platform::Ease::OutCubic);
  } else {
    // The path follows the bracket lines: across to the midpoint, up or down, a half-second pause,
    // then across to the slot. Time is shared by distance for an even speed. With 270 across, 90
    // down and 2.5 seconds, 2.0 are for moving: 0.75 for each half across and 0.5 down, plus the
    // 0.5 pause.
    const float dx = target.x - start.x;
    const float legs = std::abs(dx) + std::abs(target.y - start.y);
    const float moving = std::max(0.0f, duration - 0.5f);
    // Start and target at the same point give a distance of 0; the test avoids dividing by it.
    const float half = legs > 0.0f ? moving * std::abs(dx) / 2.0f / legs : 0.0f;
    const float vertical = legs > 0.0f ? moving * std::abs(target.y - start.y) / legs : 0.0f;
    const platform::Vector3 corner1{start.x + dx / 2.0f, start.y, 0.0f};
    const platform::Vector3 corner2{start.x + dx / 2.0f, target.y, 0.0f};
    steps->emplace_back(corner1, half, platform::Ease::Linear);
    steps->emplace_back(corner2, vertical, platform::Ease::Linear);
    steps->emplace_back(corner2, 0.5f, platform::Ease::Linear);
    steps->emplace_back(target, half, platform::Ease::Linear);
  }
  // Ends any motion the reused animator still has, before the new steps are handed over.
  animator->ForceStopIfRunning(false);
  std::weak_ptr<bool> alive = alive_;
  // The slots' avatars and the copy can each disappear during the flight, so handles are kept and
  // looked up again on landing.
  platform::Handle<AvatarView> from(avatarToAnimate);
  platform::Handle<AvatarView> to(avatarEnd);
  platform::Handle<AvatarView> flying(clone);
  animator->AnimateAtPosition(
      steps,
      [this, alive, from, to, flying, player, target, round, callback](bool) {
        if (player != nullptr && player->isLocalPlayer) {
          // Sent before the checks below, so it goes out even if the view has closed meanwhile.
          // The number is that of the round just won: 1 for a flight into round 2, 3 for the one
          // to the cup.
          EventBus::Instance().Publish(TournamentTreeChannel::LocalPlayerAvatarAnimationFinished(target, round - 1));
        }
        // Returned to the pool before the early exit, or a flight that ends after the view has
        // closed would leave its copy behind.
        if (AvatarView* c = flying.Get()) c->ReleaseObject();
        if (alive.expired() || !*alive.lock() || from.Get() == nullptr || to.Get() == nullptr || player == nullptr) {
          Logger::Warn(kLateLanding);
          return;
        }
        try {
          AvatarView* end = to.Get();
          end->GetSceneObject()->SetActive(true);
          end->AttachModel(player);
          end->SetHightlight(true);
          end->SetLoadingVisible(false);
          if (bracketManager) {
            bracketManager->Hightlight(from.Get(), true);
            bracketManager->Hightlight(end, false);
          }
        } catch (const std::exception& error) {
          Logger::Exception(error);
        }
        // Runs even if updating the avatar failed above, so that a display error does not keep the
        // bracket from closing.
        if (callback) callback(true);
      },
      false);
}

// The last flight, from the final to the cup. It needs round 3 already filled, because the winner
// is read from that cell, and throws without one. The round passed is one above the last, 4 with
// three rounds.
void TreeViewModel::AnimateWinnerToCup() {
  EventBus::Instance().Publish(TournamentChannel::TournamentTreeCupAnimationStarted());
  PlayerMatchInTree& final = playerMatchesTreeByRound.at(maxRounds).front();
  if (final.match == nullptr || !final.match->HasWinner()) throw std::runtime_error("TVM the final has no winner");
  AvatarView* from = final.match->GetWinner() == final.match->GetPlayer1() ? final.avatarView1 : final.avatarView2;
  if (bracketManager) bracketManager->Hightlight(from, true);
  std::weak_ptr<bool> alive = alive_;
  StartRoutine(WaitMatchAndAnimateWinner(
      from, winnerAvatar,
      [this, alive](bool) {
        if (alive.expired() || !*alive.lock()) return;
        // Marks the avatar in the cup as the one that the win screen's avatar with the same id
        // continues from.
        winnerAvatar->GetSceneObject()->AddComponent<Navigation::NodeTransitionCommonElement>(kUserAvatarId);
        if (auto* topBar = GetSceneObject()->GetComponent<GameTopHolderManager>()) {
          // The score flight is an extra: if it fails the error is logged and the bracket still
          // fades and closes.
          try {
            topBar->StartScoreTransitionAnimation();
          } catch (const std::exception& error) {
            Logger::Exception(error);
          }
        }
        StartRoutine(FadeOutTreeAndClose());
      },
      false, maxRounds + 1));
}

// Fades the rounds and the line into the cup, and brings the winner to the middle while the fade
// is running. With normal timings the move starts after 1.0 second, lasts 0.4 and is followed by a
// 0.5 wait, so closing comes at about 1.9 seconds of the 2.0 second fade.
platform::Routine TreeViewModel::FadeOutTreeAndClose() {
  platform::SceneObject* root = GetSceneObject();
  const float fade = GetAnimationTiming("fade_out_tree");
  for (const char* path : {"TourneyTree/Round1", "TourneyTree/Round2", "TourneyTree/Round3", kCupBracketIn}) {
    if (platform::SceneObject* object = root->Find(path)) AnimationHelper::FadeCanvasObjectAndChilds(object, 0.0f, fade);
  }
  co_await platform::Seconds(fade / 2.0f);
  platform::SceneObject* cupSlot = root->Find(kCupSlot);
  auto* animator = cupSlot ? cupSlot->GetComponent<TweenPositionAnimator>() : nullptr;
  // The template's resting place is preferred; the middle of the screen serves where the scene has
  // none.
  const platform::Vector3 centre = winnerFinalPositionContainer != nullptr
                                       ? winnerFinalPositionContainer->GetTransform().Position()
                                       : AnimationHelper::GetWorldPositionOfCenterScreen();
  std::weak_ptr<bool> alive = alive_;
  if (animator != nullptr) {
    animator->AnimateAtPosition(TweenPositionAnimatorStep(centre, GetAnimationTiming("move_cup_center"), platform::Ease::Linear),
                                [this, alive](bool) {
                                  if (alive.expired() || !*alive.lock()) return;
                                  StartRoutine(WaitAndClose());
                                },
                                false);
  } else {
    // With no animator there is no arrival to wait for, so closing is started directly; otherwise
    // onFinished would not be called.
    StartRoutine(WaitAndClose());
  }
  // With a transition the cup was already hidden in Init, so there is nothing to move.
  if (!isWithTransition) {
    platform::SceneObject* cup = root->Find(kCup);
    auto* cupAnimator = cup ? cup->GetComponent<TweenPositionAnimator>() : nullptr;
    if (cupAnimator != nullptr) {
      // The cup stays above the winner as both come to the middle.
      const platform::Vector3 cupAt = cup->GetTransform().Position();
      const platform::Vector3 slotAt = cupSlot ? cupSlot->GetTransform().Position() : cupAt;
      // Adds the cup's offset from the slot to the target. A cup standing 190 above the slot ends
      // 190 above the resting place, so the two keep their distance on the way.
      const platform::Vector3 end{centre.x + cupAt.x - slotAt.x, centre.y + cupAt.y - slotAt.y, centre.z};
      cupAnimator->AnimateAtPosition(TweenPositionAnimatorStep(end, GetAnimationTiming("move_cup_center"), platform::Ease::Linear),
                                     nullptr, false);
    }
  }
}

// The common end of each kind of play: a pause that depends on the round, then the owner's
// callback if one is set. A finished tournament counts as round 4 whatever number the model gives,
// and so takes "wait_before_round4".
platform::Routine TreeViewModel::WaitAndClose() {
  const int round = HasFinishedTournament() ? 4 : GetCurrentRound();
  co_await platform::Seconds(GetAnimationTiming("wait_before_round" + std::to_string(round)));
  if (onFinished) onFinished();
}

}  // namespace Quenfold
