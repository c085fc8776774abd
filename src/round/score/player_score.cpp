/*
 * Listens on the classic board's bus for cards that reach a pile, changes the score in the
 * player's round data and publishes each change with its new and old total. The trackPoints list
 * remembers what each card earned: the base scorer gives exactly that back on undo and erases the
 * entry, while the helper variant keeps the entry so that the card cannot earn again. Points need
 * both StartGame from the global bus and a bonus manager. StopGame detaches the scorer for good,
 * as it forgets its player and board.
 */
#include "round/score/player_score.h"

#include <algorithm>
#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/score/bonus_manager.h"

namespace Quenfold {

namespace {

bool IsFoundation(const CardPileModel* pile) { return pile != nullptr && pile->pileType == CardPileType::Foundation; }

auto FindTracked(PlayerGameData& data, const RAVazuruzud::Card* card) {
  return std::find_if(data.trackPoints.begin(), data.trackPoints.end(),
                      [card](const auto& entry) { return entry.first == card; });
}

}  // namespace

// The owner must already have its game data, which is read unchecked. Without a board or its bus,
// no card events are heard.
PlayerScore::PlayerScore(Player* owner, BonusManager* manager) : player(owner), bonusManager(manager) {
  PlayerGameData& data = *player->gameData;
  playerBoard = data.board;
  data.SetPlayerScore(0);
  data.CardsSent = 0;
  data.CardsSentFirst = 0;
  data.KingsBonus = 0;
  // The listener calls the virtual handler, so a PlayerScoreWithAiHelper gets its own version
  // through this same subscription.
  if (IEventBus* bus = BoardBus())
    bus->AddListener<BoardChannel::AfterCardsReachedDestination>(
        this, [this](BoardChannel::AfterCardsReachedDestination& e) { AtAfterCardReachedDestination(e); });
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) { gameStarted = true; });
  master.AddListener<GameChannel::PauseGame>(this, [](auto&) {});
  master.AddListener<GameChannel::ResumeGame>(this, [](auto&) {});
  master.AddListener<GameChannel::StopGame>(this, [this](auto&) {
    gameStarted = false;
    RemoveListeners();
  });
}

PlayerScore::~PlayerScore() { RemoveListeners(); }

IEventBus* PlayerScore::BoardBus() const { return playerBoard != nullptr ? playerBoard->myBus.get() : nullptr; }

// The board's bus is reached through playerBoard, so it must be detached before that pointer is
// cleared. A second call, such as the destructor's after StopGame, only touches the global bus.
void PlayerScore::RemoveListeners() {
  if (IEventBus* bus = BoardBus()) bus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
  playerBoard = nullptr;
  player = nullptr;
}

void PlayerScore::AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e) {
  if (player == nullptr || e.cards.empty()) return;
  RAVazuruzud::Card* card = e.cards.front();
  PlayerGameData& data = *player->gameData;
  // Not an either-or with the test of pileTo: a move from one foundation to another is an undo and
  // a new score in one. The undo has to come first, or the card's old entry would stop it as a
  // duplicate below.
  if (IsFoundation(e.pileFrom)) {
    Logger::Info("ScoreManager - undo action from foundation event happened on card " + card->ToString());
    SubstractPointsOnUndoAction(card);
  }
  if (!IsFoundation(e.pileTo)) return;
  if (FindTracked(data, card) != data.trackPoints.end()) {
    Logger::Error(std::string("trackPoints already contains this card ") + (player->IsLocalPlayer() ? "True" : "False") +
                  " " + std::to_string(data.trackPoints.size()));
    return;
  }
  ++data.CardsSent;
  // Cards that land before the start earn nothing but are already in CardsSent, so they still
  // count toward the bonus for the whole deck.
  if (!gameStarted || bonusManager == nullptr) {
    ++data.CardsSentByAiHelper;
    return;
  }
  // The card is scored before the bonus, so the two changes follow on: with the last card sent
  // first at 80 points, 80 to 82 and then 82 to 132.
  ScoreCard(e, card);
  if (data.CardsSent == playerBoard->GetDeckCardsCount()) GiveAllCardsBonus(e);
}

void PlayerScore::ScoreCard(BoardChannel::AfterCardsReachedDestination& e, RAVazuruzud::Card* card) {
  PlayerGameData& data = *player->gameData;
  std::int64_t points = BASE_POINTS;
  if (!bonusManager->HasOpponentScoredFirst(card, player)) {
    points += SCORE_FIRST_BONUS;
    ++data.CardsSentFirst;
    BoardBus()->Publish(BoardChannel::AtCardSendFirst(card));
  }
  const std::int64_t old = data.GetPlayerScore();
  data.SetPlayerScore(old + points);
  // The points are kept per card because an undo cannot work them out again: by then another
  // player may have sent the same card.
  data.trackPoints.emplace_back(card, points);
  BoardBus()->Publish(BoardChannel::ScoreUpdateEvent(data.GetPlayerScore(), old, player, e.cards, false));
}

void PlayerScore::GiveAllCardsBonus(BoardChannel::AfterCardsReachedDestination& e) {
  if (allCardsBonusPaid) return;
  allCardsBonusPaid = true;
  PlayerGameData& data = *player->gameData;
  Logger::Info("ScoreManager - player sent all the cards to foundation bonus");
  const std::int64_t old = data.GetPlayerScore();
  data.SetPlayerScore(old + ROUND_WIN_4K_BONUS);
  BoardBus()->Publish(BoardChannel::ScoreUpdateEvent(data.GetPlayerScore(), old, player, e.cards, true));
  data.KingsBonus += static_cast<std::int32_t>(ROUND_WIN_4K_BONUS);
  // Announced only for the first player to finish; the 50 points above are paid either way.
  if (!bonusManager->DidOtherPlayerSendAllCards(player)) BoardBus()->Publish(BoardChannel::PlayerSentAllCards(player));
}

// Returns what the card earned and nothing else: the bonus for the whole deck is not in
// trackPoints and stays paid. A card without an entry changes nothing.
void PlayerScore::SubstractPointsOnUndoAction(RAVazuruzud::Card* card) {
  PlayerGameData& data = *player->gameData;
  auto at = FindTracked(data, card);
  if (at == data.trackPoints.end()) return;
  const std::int64_t points = at->second;
  const std::int64_t old = data.GetPlayerScore();
  data.SetPlayerScore(old - points);
  BoardBus()->Publish(BoardChannel::ScoreUpdateEvent(data.GetPlayerScore(), old, player, {card}, false));
  Logger::Info("ScoreManager - " + player->GetFirstName() + "performed undo - substracted " + std::to_string(points) +
               "points");
  --data.CardsSent;
  // More than the base means the card had the first-sender bonus: an entry of 2 lowers
  // CardsSentFirst, an entry of 1 does not.
  if (points > BASE_POINTS) --data.CardsSentFirst;
  data.trackPoints.erase(at);
}

void PlayerScoreWithAiHelper::AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e) {
  if (player == nullptr || e.cards.empty()) return;
  RAVazuruzud::Card* card = e.cards.front();
  PlayerGameData& data = *player->gameData;
  // Here CardsSent follows the cards lying on foundations: it falls when one leaves, even though
  // the score stays, and a move between two foundations cancels out.
  if (IsFoundation(e.GetOriginalFrom())) --data.CardsSent;
  if (IsFoundation(e.pileTo)) {
    ++data.CardsSent;
    const bool tracked = FindTracked(data, card) != data.trackPoints.end();
    if (!gameStarted || bonusManager == nullptr) {
      // An entry of 0 points marks the card as used, so sending it again after the start earns
      // nothing.
      if (!tracked) data.trackPoints.emplace_back(card, 0);
      ++data.CardsSentByAiHelper;
      return;
    }
    if (!tracked) ScoreCard(e, card);
  }
  // Reached for tracked cards too, since a card that earns nothing on its return can still
  // complete the deck. GiveAllCardsBonus itself refuses to pay twice.
  if (bonusManager != nullptr && data.CardsSent == playerBoard->GetDeckCardsCount()) GiveAllCardsBonus(e);
}

}  // namespace Quenfold
