/*
 * Plays a bounded number of operations on the board before the player takes over. Run alternates
 * between asking the hint strategy for a proposal and playing it through the controller, with
 * magic spent between them by dice or by scenario. Extra magic, the optional deck reset and the
 * puzzle moves follow in that order. The counters are members that Run does not clear, so one
 * instance stands for one run.
 */
#include "board/player_helper/player_helper.h"

#include <algorithm>
#include <optional>

#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper_controller.h"
#include "core/random/qf_random.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"

namespace Quenfold::BoardV2 {
namespace {

using HintType = HintPowerUp::HintType;

Hint::HintStrategy* StrategyOf(SolitaireBoardModel* board) {
  auto* manager = board && board->managers ? board->managers->GetComponent<Hint::HintManager>() : nullptr;
  return manager ? manager->strategy.get() : nullptr;
}

// Casting a null card also gives null, so callers test one result for both "no card" and "not a
// playing card".
const PlayingCard* AsPlaying(const CardPtr& card) { return dynamic_cast<const PlayingCard*>(card.get()); }

}  // namespace

PlayerHelper::PlayerHelper(SolitaireBoardModel* board, PlayerAutoHintStrategyOptions helperOptions)
    : SolitaireBoardComponent(board), options(std::move(helperOptions)) {
  // The pointer is borrowed and read once here; a strategy the hint manager gets later is not
  // picked up.
  hintStrategy = StrategyOf(board);
  if (hintStrategy == nullptr) throw Exception("PlayerHelper initialized before hint strategy, move init after hint!");
  playerHelperController = std::make_unique<PlayerHelperController>(board);
}

PlayerHelper::~PlayerHelper() = default;

void PlayerHelper::Start() { Run(); }

std::string PlayerHelper::Scenario() const {
  // The scenario of the shuffle the board was dealt from.
  if (!myBoard || !myBoard->Deal() || !myBoard->Deal()->shuffle) return std::string();
  return myBoard->Deal()->shuffle->scenario;
}

void PlayerHelper::UseMagic(int atOperation) {
  playerHelperController->UseMagic();
  ++magicUsed;
  moveMagicUsage.push_back(atOperation);
}

void PlayerHelper::Run() {
  Logger::Info("Starting with player level : " + std::to_string(options.playerLevel));
  std::optional<QFRandom> seeded;
  // A seed of 0 means unseeded: the rolls then come from the platform's generator and differ
  // between runs.
  if (options.useMagic && options.randomSeed != 0) seeded.emplace(options.randomSeed);
  QFRandom* random = seeded ? &*seeded : nullptr;
  const std::string scenario = Scenario();
  const int every = options.magicOperationsCount;

  Hint::Hint* next = nullptr;
  // Fetching and playing a hint take a pass each, and the limit is inclusive. With
  // maxOperationCount 4 and a strategy that always proposes, passes 0, 2 and 4 fetch while 1 and 3
  // play, so five passes make two moves.
  while (operationCount <= options.maxOperationCount) {
    const int c = operationCount;
    if (scenario.empty()) {
      // The order of the tests matters: every != 0 guards the modulo, and GetPlayerMagicUsage
      // throws for a count without a chance entry, so it may be asked only at multiples of the
      // interval. An interval of 50 needs entries for 50, 100 and so on up to maxOperationCount.
      if (options.useMagic && c != 0 && every != 0 && c % every == 0 &&
          GetPlayerMagicUsage(c, testOverrideChangeRandomUseMagic, random).CanUse) {
        Logger::Info("PlayerHelper use magic at: " + std::to_string(c));
        UseMagic(c);
      }
    } else if (CanUseMagic(scenario, c) && every != 0 && c % every == 0) {
      Logger::Info("PlayerHelper use magic at: " + std::to_string(c) + " scenario: " + scenario);
      UseMagic(c);
    }
    ++operationCount;
    if (next != nullptr) {
      Hint::Hint* hint = next;
      next = nullptr;
      // Moves the counter past the limit to end the loop, the same value it has after running to
      // the end.
      if (!DoNextHintMove(hint)) operationCount = options.maxOperationCount + 1;
    } else {
      // A strategy may have nothing to propose; the next pass asks again.
      next = hintStrategy->GetAvailableHint();
      if (next != nullptr) next->releaseAfterProcessing = true;
    }
  }
  // A hint fetched on the last pass is never played, so it has to be released here.
  if (next != nullptr) next->ReleaseNow();

  if (options.useMagic && options.extraMagicOperationCount >= 1) {
    // operationCount does not advance in this loop, so all extra uses are recorded under the same
    // operation number; only n picks the chance.
    for (int n = 1; n <= options.extraMagicOperationCount; ++n) {
      if (scenario.empty()) {
        if (GetPlayerExtraMagicUsage(n, testOverrideChangeRandomUseMagic, random).CanUse) {
          Logger::Info("PlayerHelper use extra magic at: " + std::to_string(operationCount));
          UseMagic(operationCount);
        }
      } else if (CanUseExtraMagic(scenario, operationCount)) {
        Logger::Info("PlayerHelper use extra magic at: " + std::to_string(operationCount) + " scenario: " + scenario);
        UseMagic(operationCount);
      }
    }
  }
  DoExtraActionsBefreDeckReset();
  if (options.resetDeckAtEnd) playerHelperController->ResetDeck(MovePayload::Source::PlayerHelper, MovePayload::Type::PileToPile);
  DoExtraActionsAfterDeckReset();
}

// Uses up the hint on every path, either through DoMove or with ReleaseNow, so the caller must not
// touch it afterwards. False tells Run to stop playing.
bool PlayerHelper::DoNextHintMove(Hint::Hint* hint) {
  switch (hint->type) {
    case HintType::CardMove:
    case HintType::DrawCard:
      playerHelperController->DoMove(hint, MovePayload::Source::PlayerHelper);
      return true;
    case HintType::ResetDeck:
      // With a maximum of 2, two reset hints are played and the third ends the run.
      if (deckResetTriggeredCount >= options.deckResetMaxCount) {
        Logger::Info("Ai exiting because we reached deck reset limit");
        hint->ReleaseNow();
        return false;
      }
      ++deckResetTriggeredCount;
      playerHelperController->DoMove(hint, MovePayload::Source::PlayerHelper);
      return true;
    // A magic hint is not played as magic: it becomes a draw while the draw pile has cards,
    // otherwise a deck reset while the discard pile has some. With both empty the run ends.
    case HintType::Magic: {
      const BoardState& state = *myBoard->boardController->boardState;
      Hint::Hint* converted = nullptr;
      if (state.GetDrawPileCardsCount() > 0) {
        converted = Hint::Hint::DrawHint(state.GetDrawPile().GetLastCard(), state.GetPile(Pile::Type::DeckDraw, 0),
                                         state.GetPile(Pile::Type::DeckDiscard, 0));
      } else if (state.GetDiscardPileCardsCount() > 0) {
        converted = Hint::Hint::DeckResetHint();
      }
      hint->ReleaseNow();
      if (converted == nullptr) {
        Logger::Info("Ai exiting because magic hint and draw and discard are empty!");
        return false;
      }
      converted->releaseAfterProcessing = true;
      playerHelperController->DoMove(converted, MovePayload::Source::PlayerHelper);
      return true;
    }
  }
  // Reached only by a type without a case above; the hint is dropped and the run goes on.
  Logger::Error("AIHINT got hint type not implemented");
  hint->ReleaseNow();
  return true;
}

// Gives only the window of operations; Run also applies the interval. For "B" with an interval of
// 25, magic falls on 50 and 75, while 100 is already outside.
bool PlayerHelper::CanUseMagic(const std::string& scenario, int c) const {
  if (scenario == "B") return c >= 50 && c <= 99;
  if (scenario == "C" || scenario == "E") return c >= 100;
  if (scenario == "D" || scenario == "F") return c >= 50;
  return false;
}

bool PlayerHelper::CanUseExtraMagic(const std::string& scenario, int c) const {
  if (scenario == "E" || scenario == "F") return c <= options.maxOperationCount + options.extraMagicOperationCount;
  return false;
}

MagicUsage PlayerHelper::Roll(int chance, bool ignoreChances, QFRandom* random, const std::string& what) {
  (void)ignoreChances;
  // A higher level lowers the chance, and a fixedAiLevel other than -1 replaces the scaled player
  // level. Chance 60 with player level 5 and modifier 1.5 gives 60 - 7.5 = 52.5, cut to 52.
  float level = options.fixedAiLevel == -1 ? static_cast<float>(options.playerLevel) * options.levelModifier
                                           : static_cast<float>(options.fixedAiLevel);
  int probability = std::max(0, static_cast<int>(static_cast<float>(chance) - level));
  int roll = random != nullptr ? random->Range(0, 100) : platform::Random::Range(0, 100);
  // A roll equal to the probability still succeeds, so a probability of 0 needs its own test or a
  // roll of 0 would pass. The roll is drawn before this test, so a seeded sequence advances once
  // per call whatever the outcome.
  bool failed = probability < roll || probability == 0;
  const std::string prefix = std::to_string(operationCount) + " -> AI ";
  if (failed) {
    Logger::Info(prefix + what + " failed, probability = " + std::to_string(roll) + " > " + std::to_string(probability));
  } else {
    Logger::Info(prefix + "Action is " + what + ", probability = " + std::to_string(roll) +
                 " <= " + std::to_string(probability));
  }
  return {!failed, probability};
}

MagicUsage PlayerHelper::GetPlayerMagicUsage(int moveCount, bool ignoreChances, QFRandom* random) {
  if (ignoreChances) return {true, 100};
  for (const auto& [count, chance] : options.aiLevelMagicChances) {
    if (count == moveCount) return Roll(chance, false, random, "UseMagic");
  }
  throw Exception("Magic chance not implemented from " + std::to_string(moveCount) + "th move!");
}

MagicUsage PlayerHelper::GetPlayerExtraMagicUsage(int n, bool ignoreChances, QFRandom* random) {
  if (ignoreChances) return {true, 100};
  if (n < 1 || n > static_cast<int>(options.extraMagicAiLevelChances.size())) {
    throw Exception("Magic chance not implemented for " + std::to_string(n) + "th extra magic move!");
  }
  // n counts from 1 and the table from 0, so the first extra magic reads entry 0.
  return Roll(options.extraMagicAiLevelChances[static_cast<std::size_t>(n - 1)], false, random,
              "UseExtraMagic " + std::to_string(n));
}

void PlayerHelper::DoExtraActionsAfterDeckReset() {
  if (options.doExtraMoves) DoPuzzleMoves_V1();
}

void PlayerHelper::DoPuzzleMoves_V1() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr draw = state.GetPile(Pile::Type::DeckDraw, 0);
  // The lowest top card among the tableau piles with two face-up cards or more, leftmost on ties.
  CardPtr lowest;
  PilePtr lowestPile;
  for (const PilePtr& pile : state.GetTableauPiles()) {
    // Two face-up cards are required so that one remains face up on the pile after its top card is
    // taken.
    if (static_cast<int>(pile->GetCards(Card::Face::Up).size()) < 2) continue;
    CardPtr top = pile->GetLastCard();
    const PlayingCard* playing = AsPlaying(top);
    if (playing == nullptr) continue;
    if (!lowest || playing->value < AsPlaying(lowest)->value) {
      lowest = top;
      lowestPile = pile;
    }
  }
  // Index 0 is the far end from the last card, which is the one drawn next.
  if (lowest) playerHelperController->DoPuzzleMove(lowest, lowestPile, draw, 0);

  // The highest top card among the foundations, in suit order, the first on ties.
  CardPtr highest;
  PilePtr highestPile;
  for (PlayingCard::Suit suit : {PlayingCard::Suit::Heart, PlayingCard::Suit::Club, PlayingCard::Suit::Diamond,
                                 PlayingCard::Suit::Spade}) {
    Pile& foundation = state.GetFoundation(suit);
    const PlayingCard* playing = AsPlaying(foundation.GetLastCard());
    if (playing == nullptr) continue;
    if (!highest || playing->value > AsPlaying(highest)->value) {
      highest = foundation.GetLastCard();
      // The controller takes a shared pile pointer, so the one belonging to this reference is
      // looked up.
      highestPile = state.GetPile(&foundation);
    }
  }
  // The count is read after the first puzzle move: 20 cards plus the one just added make 21, so
  // this card goes to index 10.
  if (highest) playerHelperController->DoPuzzleMove(highest, highestPile, draw, draw->Count() / 2);
}

void PlayerHelper::CustomRelease() {
  if (playerHelperController) playerHelperController->Release();
}

}  // namespace Quenfold::BoardV2
