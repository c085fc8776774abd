/*
 * Plays the helper's hints in one blocking call, passing null callbacks so that no step waits for
 * the one before. Run alternates between fetching a hint and playing it, and tries magic at fixed
 * operation counts. After the loop come the extra magic uses, the hook before the deck reset, the
 * optional reset and the hook after it, in that order. Both kinds of magic are decided by Roll,
 * from one random source per run. The derived strategy uses the last hook to send up to two cards
 * back to the draw pile.
 */
#include "round/opponents/player_auto_hint_strategy.h"

#include <algorithm>
#include <memory>
#include <string>

#include "classic_board/hints/hint_strategy.h"
#include "classic_board/solitaire_board_model.h"
#include "core/random/qf_random.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/scene/engine.h"
#include "round/players/player.h"

namespace Quenfold {

using HintPowerUp::HintType;
using RAVazuruzud::Card;

PlayerAutoHintStrategy::PlayerAutoHintStrategy(IPlayerAutoController* controller, HintPowerUp::HintStrategy* hints,
                                               const PlayerAutoHintStrategyOptions& options)
    : useMagic(options.useMagic),
      maxOperationCount(options.maxOperationCount),
      aiLevelMagicChance(options.aiLevelMagicChances),
      fixedAiLevel(options.fixedAiLevel),
      extraMagicOperationCount(options.extraMagicOperationCount),
      extraMagicAiLevelChances(options.extraMagicAiLevelChances),
      resetDeckAtEnd(options.resetDeckAtEnd),
      randomSeed(options.randomSeed) {
  playerAutoController = controller;
  hintStrategy = hints;
  localMagic = options.magicCount;
  nrOfOperationsToUseMagic = options.magicOperationsCount;
  playerLevel = options.playerLevel;
  // The cast drops the fraction, so a modifier of 1.5 counts as 1 when Roll multiplies the player
  // level by it.
  levelModifier = static_cast<std::int32_t>(options.levelModifier);
}

PlayerAutoHintStrategy::~PlayerAutoHintStrategy() = default;

void PlayerAutoHintStrategy::Stop() { Logger::Info("Stub method : Strategy cannot be stopped!"); }
void PlayerAutoHintStrategy::Pause() { Logger::Info("Stub method : Strategy cannot be paused!"); }
void PlayerAutoHintStrategy::Resume() { Logger::Info("Stub method : Strategy cannot be resumed!"); }

void PlayerAutoHintStrategy::UseMagic(const MagicUsage& usage) {
  --localMagic;
  // The operation number is captured by value, so the recorded move stays the one at which magic
  // was asked for, even if the answer comes later.
  playerAutoController->UseMagicAtChance(usage.Probability, [this, at = operationCount](bool success) {
    if (success) playerAutoController->AddMagicUsedAtMove(at);
  });
}

void PlayerAutoHintStrategy::Run(std::int32_t moveCount) {
  std::unique_ptr<QFRandom> random;
  // A seed of 0 leaves random null, and Roll then draws from platform::Random. A seeded generator
  // lives for the whole run, so regular and extra rolls share one sequence.
  if (useMagic && randomSeed != 0) {
    Logger::Info("Init random with seed " + std::to_string(randomSeed));
    random = std::make_unique<QFRandom>(randomSeed);
  }
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  timeStarted = engine != nullptr ? static_cast<float>(engine->GetTime().TimeSinceStartPrecise()) : 0.0f;
  // The bound is inclusive: counting from 0 with a moveCount of 100, the passes are 0 to 100. Even
  // passes fetch and odd ones play, so at most 50 hints are played and a hint fetched on pass 100
  // stays unplayed.
  while (operationCount <= moveCount) {
    // Count 0 is excluded because 0 divides by any interval. Unless magic is forced,
    // aiLevelMagicChance needs an entry for each multiple reached, since GetPlayerMagicUsage
    // throws otherwise: an interval of 50 and a moveCount of 100 need entries for 50 and 100.
    if (operationCount != 0 && useMagic && nrOfOperationsToUseMagic != 0 &&
        operationCount % nrOfOperationsToUseMagic == 0) {
      const MagicUsage usage = GetPlayerMagicUsage(operationCount, testOverrideChangeRandomUseMagic, random.get());
      if (usage.CanUse) UseMagic(usage);
    }
    ++operationCount;
    if (nextHintMove) {
      // Setting the count past the bound ends the loop. A loop that runs out normally ends on the
      // same value, so the extra magic below is recorded at moveCount + 1 either way.
      if (!DoNextHintMove()) operationCount = moveCount + 1;
      nextHintMove.reset();
    } else {
      nextHintMove = hintStrategy != nullptr ? hintStrategy->getAvailableHint() : nullptr;
      if (!nextHintMove) operationCount = moveCount + 1;
    }
  }
  if (useMagic) {
    for (std::int32_t k = 1; k <= extraMagicOperationCount; ++k) {
      const MagicUsage usage = GetPlayerExtraMagicUsage(k, testOverrideChangeRandomUseMagic, random.get());
      if (usage.CanUse) UseMagic(usage);
    }
  }
  DoExtraActionsBefreDeckReset();
  if (resetDeckAtEnd) playerAutoController->ResetDeck(true, nullptr);
  DoExtraActionsAfterDeckReset();
}

// Returns false only when Magic hints reach their limit. A hint type it doesn't know is logged and
// dropped, and the run goes on.
bool PlayerAutoHintStrategy::DoNextHintMove() {
  const HintPowerUp::Hint& hint = *nextHintMove;
  switch (hint.GetHintType()) {
    case HintType::CardMove:
      oneCard_.assign(1, hint.cardToMove);
      playerAutoController->MoveCards(oneCard_, hint.pileSource, hint.pileDestination, nullptr);
      return true;
    case HintType::DrawCard: playerAutoController->DrawCard(nullptr); return true;
    case HintType::ResetDeck: playerAutoController->ResetDeck(false, nullptr); return true;
    case HintType::Magic:
      if (++deckResetTriggeredCount >= deckResetMaxCount) return false;
      playerAutoController->DrawCard(nullptr);
      return true;
  }
  Logger::Error("AIHINT got hint type not implemented");
  return true;
}

// The level lowers the base chance, and a fixed level other than -1 replaces the computed one. A
// base of 140 at level 50 gives 90, so a roll of 90 passes and 91 fails. At level 30 it gives 110,
// which no roll exceeds. A base of 100 at level 120 is held at 0 and fails even on a roll of 0.
MagicUsage PlayerAutoHintStrategy::Roll(std::int32_t base, QFRandom* random, const std::string& allowed,
                                        const std::string& refused) const {
  const std::int32_t level = fixedAiLevel != -1 ? fixedAiLevel : playerLevel * levelModifier;
  const std::int32_t a = std::max(0, base - level);
  const std::int32_t b = random != nullptr ? random->Range(0, 100) : platform::Random::Range(0, 100);
  const bool use = b <= a && a != 0;
  Logger::Info(std::to_string(operationCount) + (use ? allowed : refused) + std::to_string(b) + (use ? " <= " : " > ") +
               std::to_string(a));
  return {use, a};
}

MagicUsage PlayerAutoHintStrategy::GetPlayerMagicUsage(std::int32_t moveCount, bool ignoreChances,
                                                       QFRandom* random) const {
  if (ignoreChances) {
    Logger::Info(std::to_string(operationCount) + " -> AI Action is UseMagic FORCED!");
    return {true, 100};
  }
  // Only an exact operation count matches; nothing is interpolated between entries.
  for (const auto& [operation, base] : aiLevelMagicChance)
    if (operation == moveCount)
      return Roll(base, random, " -> AI Action is UseMagic, probability = ", " -> AI UseMagic failed, probability = ");
  throw Exception("Magic chance not implemented from " + std::to_string(moveCount) + "th move!");
}

MagicUsage PlayerAutoHintStrategy::GetPlayerExtraMagicUsage(std::int32_t k, bool ignoreChances, QFRandom* random) const {
  if (ignoreChances) {
    Logger::Info(std::to_string(operationCount) + " -> AI Action is UseSecondMagic FORCED!");
    return {true, 100};
  }
  // k counts from 1 while the list is indexed from 0, so k = 2 reads the second entry and the
  // range is checked before the subtraction.
  if (k < 1 || k > static_cast<std::int32_t>(extraMagicAiLevelChances.size()))
    throw Exception("Magic chance not implemented for " + std::to_string(k) + "th extra magic move!");
  const std::string n = std::to_string(k);
  return Roll(extraMagicAiLevelChances[static_cast<std::size_t>(k - 1)], random,
              " -> AI Action is UseExtraMagic " + n + ", probability = ",
              " -> AI UseExtraMagic " + n + " failed, probability = ");
}

// Picks one card from the tableau and one from the foundations, and turns each face down and makes
// it non-interactive before moving it to the draw pile. Either move is skipped when no card
// qualifies.
void PlayerAutoHintStrategyExtraMoves::DoExtraActionsAfterDeckReset() {
  RAVazuruzud::SolitaireBoardModel* board = playerAutoController->GetPlayer()->ClassicBoard();
  CardPileModel* draw = board->pileDraw;
  // The lowest top card of a face-up run of two or more, the earlier pile on a tie.
  Card* lowest = nullptr;
  CardPileModel* lowestPile = nullptr;
  for (CardPileModel* pile : board->pilesTableau) {
    const auto run = pile->GetListOfVisibleCards();
    if (run.size() < 2) continue;
    Card* top = run.back();
    if (lowest == nullptr || static_cast<int>(top->Value()) < static_cast<int>(lowest->Value())) {
      lowest = top;
      lowestPile = pile;
    }
  }
  if (lowest != nullptr) {
    lowest->TurnFaceDown();
    lowest->IsInteractable(false);
    playerAutoController->MoveCards(0, {lowest}, lowestPile, draw, nullptr);
  }
  if (!board->leftToRightFoundationSuitOrder || board->leftToRightFoundationSuitOrder->empty())
    throw Exception(kNoSuitOrder);
  Card* highest = nullptr;
  CardPileModel* highestPile = nullptr;
  for (RAVazuruzud::CardSuit suit : *board->leftToRightFoundationSuitOrder) {
    auto at = board->pileFoundations.find(suit);
    if (at == board->pileFoundations.end() || at->second->cards.empty()) continue;
    Card* top = at->second->GetLastCard();
    // The strict comparison keeps the earlier suit on a tie: with two fives on top, the one
    // further left in the suit order is taken. That makes the choice depend on the order, which is
    // why an unset or empty one throws above.
    if (highest == nullptr || static_cast<int>(top->Value()) > static_cast<int>(highest->Value())) {
      highest = top;
      highestPile = at->second;
    }
  }
  if (highest != nullptr) {
    highest->TurnFaceDown();
    highest->IsInteractable(false);
    // The division drops the remainder, so a count of 21 gives 10.
    playerAutoController->MoveCards(draw->GetCardsCount() / 2, {highest}, highestPile, draw, nullptr);
  }
}

}  // namespace Quenfold
