/*
 * Decides which board message, if any, answers a card arrival or a score check. The constructor
 * turns the message table into seven conditions, Init picks the user's player, and the checks then
 * draw against a condition's chance and pick one of its messages. CheckCardsReachedDestination
 * fills lastCardsSentToFoundation, which the delayed check reads for quick runs and CheckScore for
 * a card to test, so it has to run before them. Clear belongs between rounds, because Init resets
 * neither that record nor localPlayerWasBehind.
 */
#include "classic_board/board_messages/board_message_conditions.h"

#include <cstdlib>
#include <utility>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/scene/engine.h"
#include "round/players/player.h"
#include "services/sound/sound_manager.h"
#include "services/sound_channel.h"

namespace Quenfold {

using RAVazuruzud::Card;
using RAVazuruzud::SolitaireBoardModel;

namespace {

// Ties a message to its background and to the condition numbers, counted from 1, that may show it.
struct MessageRow {
  const char* id;
  std::vector<std::int32_t> conditions;
  const char* image;
};

const std::vector<MessageRow>& MessageTable() {
  static const std::vector<MessageRow> rows = {
      {"BOARD_MESSAGE_1", {1, 2, 3}, "BOARD_MESSAGE_IMAGE_1"},  {"BOARD_MESSAGE_2", {1, 3, 4, 5}, "BOARD_MESSAGE_IMAGE_1"},
      {"BOARD_MESSAGE_3", {1, 3, 4}, "BOARD_MESSAGE_IMAGE_1"},  {"BOARD_MESSAGE_4", {3, 4, 5}, "BOARD_MESSAGE_IMAGE_1"},
      {"BOARD_MESSAGE_5", {1, 3, 4}, "BOARD_MESSAGE_IMAGE_1"},  {"BOARD_MESSAGE_6", {4, 5}, "BOARD_MESSAGE_IMAGE_1"},
      {"BOARD_MESSAGE_7", {1, 3, 4, 5}, "BOARD_MESSAGE_IMAGE_1"}, {"BOARD_MESSAGE_8", {4, 5}, "BOARD_MESSAGE_IMAGE_1"},
      {"BOARD_MESSAGE_9", {1, 2}, "BOARD_MESSAGE_IMAGE_1"},     {"BOARD_MESSAGE_10", {2}, "BOARD_MESSAGE_IMAGE_1"},
      {"BOARD_MESSAGE_11", {6, 7}, "BOARD_MESSAGE_IMAGE_2"},    {"BOARD_MESSAGE_12", {6, 7}, "BOARD_MESSAGE_IMAGE_2"},
      {"BOARD_MESSAGE_13", {7}, "BOARD_MESSAGE_IMAGE_2"},
  };
  return rows;
}

bool IsFoundation(const CardPileModel* pile) { return pile && pile->pileType == CardPileType::Foundation; }

std::int64_t ScoreOf(const Player* player) {
  return player && player->gameData ? player->gameData->GetPlayerScore() : 0;
}

}  // namespace

bool BoardMessageCondition::IsValid(const BoardMessageRandom& random) const {
  if (messageIds.empty()) return false;
  // The upper bound is exclusive, so the draw is one of 101 values: a chance of 5 passes on 0 to
  // 5, six of them, and 100 passes on every draw.
  return static_cast<float>(random(0, 101)) <= chance;
}

std::string BoardMessageCondition::GetMessageId(const BoardMessageRandom& random) const {
  // Needs at least one message, since at() throws on an empty list; IsValid answers false in that
  // case.
  return messageIds.at(static_cast<std::size_t>(random(0, static_cast<std::int32_t>(messageIds.size()))));
}

BoardMessageConditionsBase::BoardMessageConditionsBase()
    : random([](std::int32_t min, std::int32_t max) { return platform::Random::Range(min, max); }),
      now([] { return platform::Engine::Current().GetTime().TimeSinceStart(); }) {}

BoardMessageEvent BoardMessageConditionsBase::GetShowMessageEvent(const BoardMessageCondition& condition) const {
  // Draws anew even when the caller has just tested IsValid, so both draws have to pass: a chance
  // of 40 then shows a message about 16 times in 100, as 41/101 squared is 0.165.
  if (!condition.IsValid(random)) return std::nullopt;
  std::string id = condition.GetMessageId(random);
  auto image = messageToBackgroundImageMapping.find(id);
  std::optional<std::string> imageId;
  if (image != messageToBackgroundImageMapping.end()) imageId = image->second;
  return BoardMessagesChannel::ShowMessage(std::move(id), std::move(imageId));
}

// With three or more boards, the order of allBoards decides whom the user's score is compared
// with.
const Player* BoardMessageConditionsBase::FirstOtherPlayer() const {
  for (const SolitaireBoardModel* board : allBoards) {
    if (board && board->player && board->player != localPlayer) return board->player;
  }
  return nullptr;
}

bool BoardMessageConditionsBase::IsLocalPlayerInTheLead() const {
  if (!localPlayer) {
    Logger::Error(kNoLocalPlayerLead);
    return false;
  }
  const std::int64_t own = ScoreOf(localPlayer);
  for (const SolitaireBoardModel* board : allBoards) {
    if (board && board->player && board->player != localPlayer && ScoreOf(board->player) > own) return false;
  }
  return true;
}

std::int64_t BoardMessageConditionsBase::ScoreDifference() const {
  if (!localPlayer) {
    Logger::Error(kNoLocalPlayerScore);
    return 0;
  }
  const Player* other = FirstOtherPlayer();
  return other ? ScoreOf(localPlayer) - ScoreOf(other) : 0;
}

DefaultBoardMessagesConditions::DefaultBoardMessagesConditions(bool hasSounds) {
  // Has to fill the mapping before the conditions are built, as GetMessagesForCondition reads it.
  for (const MessageRow& row : MessageTable()) {
    messageToConditionMapping.emplace_back(row.id, row.conditions);
    messageToBackgroundImageMapping[row.id] = row.image;
  }
  // The order gives the ids: the first entry becomes 1 and Condition reads index id - 1, so moving
  // an entry would pair it with another's messages and checks. Entry 2, for example, gets
  // BOARD_MESSAGE_1, 9 and 10.
  const std::pair<const char*, float> named[] = {{"aceToFoundationInLead", 70.0f},
                                                 {"aceToFoundationNotInLead", 40.0f},
                                                 {"cardToFoundationInTheLead", 5.0f},
                                                 {"fourCardsInLessThan3Seconds", 100.0f},
                                                 {"cardToFoundationAndTakeTheLead", 60.0f},
                                                 {"AIcardToFoundationAheadBy6Points", 10.0f},
                                                 {"AI45PointsAheadBy25Points", 100.0f}};
  std::int32_t id = 1;
  for (const auto& [name, chance] : named) conditions.emplace_back(name, chance, GetMessagesForCondition(id++));
  if (hasSounds) {
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<SoundManager>& e) {
          if (SoundManager* sounds = e.Instance(); sounds && sounds->soundBus) RegisterSounds(*sounds->soundBus);
        });
  }
}

// The sound listener captures this, so it must not outlive the object.
DefaultBoardMessagesConditions::~DefaultBoardMessagesConditions() { EventBus::Instance().RemoveAllListeners(this); }

void DefaultBoardMessagesConditions::RegisterSounds(IEventBus& soundBus) {
  for (const MessageRow& row : MessageTable()) soundBus.Publish(SoundChannel::RegisterSoundClip(row.id, row.id, kFeatureName));
}

std::vector<std::string> DefaultBoardMessagesConditions::GetMessagesForCondition(std::int32_t condition) const {
  std::vector<std::string> ids;
  for (const auto& [id, ofConditions] : messageToConditionMapping) {
    for (std::int32_t c : ofConditions)
      if (c == condition) ids.push_back(id);
  }
  return ids;
}

// Without a local player localPlayer stays null, and IsUsersBoard then answers false for every
// board.
void DefaultBoardMessagesConditions::Init(const std::vector<SolitaireBoardModel*>& boards) {
  allBoards = boards;
  localPlayer = nullptr;
  for (SolitaireBoardModel* board : allBoards) {
    if (board && board->player && board->player->IsLocalPlayer()) {
      localPlayer = board->player;
      break;
    }
  }
}

bool DefaultBoardMessagesConditions::IsUsersBoard(const SolitaireBoardModel* board) const {
  return board && localPlayer && board->player == localPlayer;
}

BoardMessageEvent DefaultBoardMessagesConditions::CheckCardsMovedFromPileToPile(
    const BoardChannel::MoveCardsFromPileToPileWithAnimation&) {
  return std::nullopt;
}

BoardMessageEvent DefaultBoardMessagesConditions::CheckCardsReachedDestination(
    const BoardChannel::AfterCardsReachedDestination& e) {
  const bool single = e.cards.size() == 1 && IsFoundation(e.pileTo);
  if (!IsUsersBoard(e.board)) {
    // The user must trail by six or more: 20 against 26 qualifies, 20 against 25 does not.
    if (single && ScoreDifference() <= -6 && Condition(6).IsValid(random)) return GetShowMessageEvent(Condition(6));
    return std::nullopt;
  }
  const bool lead = IsLocalPlayerInTheLead();
  if (!single) return std::nullopt;
  Card* card = e.cards.front();
  // Stays null for a card other than an ace sent while behind, which goes straight to the record.
  const BoardMessageCondition* branch = nullptr;
  if (card->Value() == RAVazuruzud::CardValue::ACE) {
    branch = lead ? &Condition(1) : &Condition(2);
  } else if (lead) {
    branch = &Condition(3);
  }
  if (branch && branch->IsValid(random)) return GetShowMessageEvent(*branch);
  // Reached when no branch applies or its first draw fails; a card whose first draw passes is not
  // recorded.
  lastCardsSentToFoundation.Add(CardSentWithTimeStamp{now(), card});
  return std::nullopt;
}

BoardMessageEvent DefaultBoardMessagesConditions::CheckCardsReachedDestinationWithDelay(
    const BoardChannel::AfterCardsReachedDestination& e) {
  if (!IsUsersBoard(e.board) || e.cards.size() != 1 || !IsFoundation(e.pileTo)) return std::nullopt;
  const int count = lastCardsSentToFoundation.Count();
  if (count < 4) return std::nullopt;
  const float t = now();
  // For cards at 10.0, 10.8, 11.5 and 12.0, checked at 12.5, the fourth newest is 2.5 old and the
  // newest 0.5, so both limits hold. One more card at 12.3 would be just 0.2 old and fail the
  // second limit.
  const CardSentWithTimeStamp& fourthNewest = lastCardsSentToFoundation[static_cast<std::size_t>(count - 4)];
  const CardSentWithTimeStamp& newest = lastCardsSentToFoundation[static_cast<std::size_t>(count - 1)];
  if (t - fourthNewest.timestamp <= 3.0f && t - newest.timestamp >= 0.45f && Condition(4).IsValid(random))
    return GetShowMessageEvent(Condition(4));
  return std::nullopt;
}

BoardMessageEvent DefaultBoardMessagesConditions::CheckScore() {
  const std::int64_t d = ScoreDifference();
  // Taking the lead needs an earlier check that saw the user behind: differences of -3 then 2
  // qualify, while -3, 0, 2 do not, because 0 clears the flag. The count test keeps Peek off an
  // empty record.
  if (d > 0 && localPlayerWasBehind && lastCardsSentToFoundation.Count() > 0 &&
      lastCardsSentToFoundation.Peek().card->Value() != RAVazuruzud::CardValue::ACE && Condition(5).IsValid(random)) {
    if (BoardMessageEvent message = GetShowMessageEvent(Condition(5))) return message;
  }
  const std::int64_t other = ScoreOf(FirstOtherPlayer());
  // The other score must lie within 45 to 50: 48 against the user's 23 qualifies, 51 against 20
  // does not.
  if (other >= 45 && other <= 50 && std::llabs(d) >= 25 && Condition(7).IsValid(random)) {
    if (BoardMessageEvent message = GetShowMessageEvent(Condition(7))) return message;
  }
  // Skipped when a message was returned above, so the flag then keeps its old value.
  localPlayerWasBehind = d < 0;
  return std::nullopt;
}

void DefaultBoardMessagesConditions::Clear() {
  // A stale flag would let the next round's first lead "take the lead".
  localPlayerWasBehind = false;
  // These hold raw pointers to the round's boards, player and cards, so none may be carried into
  // the next round.
  allBoards.clear();
  localPlayer = nullptr;
  lastCardsSentToFoundation.Clear();
}

}  // namespace Quenfold
