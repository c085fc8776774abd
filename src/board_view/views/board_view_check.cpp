/*
 * Walks the piles of a settled board and compares each card's scene objects with the model,
 * gathering one line of text per mismatch. Run sends each pile to CheckPile, which looks up the
 * views and the laid-out places and hands each card to CheckCard; cards that have to be visible go
 * on to CheckShown. CheckLocks then looks for input and pile locks still held. The steps append to
 * one shared list, so a bad card does not keep the next from being checked. BoardViewSettled tells
 * when the comparison makes sense, and DescribeBoardViewCheck joins its lines.
 */
#include "board_view/views/board_view_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/animation_queue_manager.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

using BoardV2::Card;
using BoardV2::Pile;

// Shared by the checks of places, angles and scales, so raising it loosens all three.
constexpr float kPlaceTolerance = 0.5f;

bool Near(float a, float b) { return std::fabs(a - b) <= kPlaceTolerance; }
bool NearZero(platform::Vector3 v) { return Near(v.x, 0.0f) && Near(v.y, 0.0f) && Near(v.z, 0.0f); }

// Which cards of a pile must be seen: a stacked pile shows its top two (the top one and the one a
// moving top card uncovers), a tableau every card, an event deck none.
bool MustShow(const Pile& pile, std::size_t index) {
  const std::size_t count = pile.cards.size();
  switch (pile.type) {
    case Pile::Type::Tableau: return true;
    case Pile::Type::Foundation:
    case Pile::Type::DeckDiscard:
    // Adding to the index instead of subtracting from the unsigned count keeps short piles from
    // wrapping round. With 5 cards, index 3 gives 5 >= 5 and must show, while index 2 gives 4 and
    // need not; a single card gives 2 >= 1 and must show.
    case Pile::Type::DeckDraw: return index + 2 >= count;
    default: return false;
  }
}

class Checker {
 public:
  explicit Checker(SolitaireBoardView& view) : view_(view) {}

  std::vector<std::string> Run() {
    BoardV2::SolitaireBoardModel* board = view_.board;
    if (!board || !board->boardController || !board->boardController->boardState) {
      problems_.push_back("the view shows no board");
      return problems_;
    }
    for (const auto& [type, piles] : board->boardController->boardState->Piles()) {
      // Piles of other types are not compared at all, so a new pile type has to be added here as
      // well as in MustShow.
      if (type != Pile::Type::Foundation && type != Pile::Type::Tableau && type != Pile::Type::DeckDiscard &&
          type != Pile::Type::DeckDraw) {
        continue;
      }
      for (const BoardV2::PilePtr& pile : piles) CheckPile(*pile);
    }
    CheckLocks(*board);
    return problems_;
  }

 private:
  void Report(const Card& card, const Pile& pile, std::size_t index, const std::string& what) {
    problems_.push_back(card.ToString() + " (" + pile.ToString() + " #" + std::to_string(index) + "): " + what);
  }

  void CheckPile(Pile& pile) {
    PileView* pileView = view_.GetPileView(&pile);
    if (!pileView) {
      problems_.push_back(pile.ToString() + ": no pile view");
      return;
    }
    PileViewHeightCalculator* layout = view_.pileViewHeightCalculator();
    // Without a calculator this stays null and only the comparison of places is skipped. It points
    // at the calculator's list rather than a copy, so that list has to stay valid until the loop
    // ends.
    const std::vector<platform::Vector3>* positions = layout ? &layout->GetCardPositions(pile) : nullptr;
    for (std::size_t i = 0; i < pile.cards.size(); ++i) {
      const Card& card = *pile.cards[i];
      CardView* cardView = nullptr;
      try {
        // A lookup that throws counts the same as one that finds nothing: cardView stays null, the
        // card is reported and the loop goes on.
        cardView = view_.GetCardView(&card);
      } catch (const std::exception&) {
      }
      if (!cardView) {
        Report(card, pile, i, "no card view");
        continue;
      }
      CheckCard(*cardView, *pileView, pile, i, positions);
    }
  }

  void CheckCard(CardView& cardView, PileView& pileView, const Pile& pile, std::size_t index,
                 const std::vector<platform::Vector3>* positions) {
    const Card& card = *pile.cards[index];
    platform::SceneObject* object = cardView.GetSceneObject();
    // Sibling index and local position only mean something under the right container, so a card
    // with another parent gets this one line and no further checks.
    if (object->Parent() != pileView.GetContainer()) {
      const platform::SceneObject* parent = object->Parent();
      Report(card, pile, index, "shown under " + (parent ? parent->Name() : std::string("nothing")));
      return;
    }
    // The container's children have to start with the cards in pile order; another child placed
    // ahead of them would shift every card's index and be reported here.
    if (object->SiblingIndex() != static_cast<int>(index)) {
      Report(card, pile, index, "shown at index " + std::to_string(object->SiblingIndex()));
    }
    // Cards beyond the end of the laid-out list have no place to compare with, and depth (z) is
    // not compared.
    if (positions && index < positions->size()) {
      const platform::Vector3 at = object->GetTransform().LocalPosition();
      const platform::Vector3 want = (*positions)[index];
      if (!Near(at.x, want.x) || !Near(at.y, want.y)) {
        Report(card, pile, index,
               "shown at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") instead of (" +
                   std::to_string(want.x) + ", " + std::to_string(want.y) + ")");
      }
    }
    if (MustShow(pile, index)) CheckShown(cardView, card, pile, index);
    if (auto* playing = dynamic_cast<PlayingCardView*>(&cardView); playing && playing->background) {
      const platform::SpriteRef sprite = playing->background->GetSprite();
      // A missing sprite counts as face down, so a card that is up in the model but has no sprite
      // is reported as "shown face down".
      const bool faceShown = sprite && sprite->GetKind() == platform::Sprite::Kind::CardFace;
      if (faceShown != (card.face == Card::Face::Up)) Report(card, pile, index, faceShown ? "shown face up" : "shown face down");
    }
    if (cardView.cardViewInput && !cardView.cardViewInput->inputEnabled) Report(card, pile, index, "input off");
  }

  // Works from the outside in: the card's object, then its picture, then the picture's parent.
  // Each of these ends the check when it fails, because the local values read afterwards would say
  // nothing useful. The turn, offset, scale and fade checks are independent, so one card can yield
  // several lines.
  void CheckShown(CardView& cardView, const Card& card, const Pile& pile, std::size_t index) {
    platform::SceneObject* object = cardView.GetSceneObject();
    if (!object->ActiveInHierarchy()) {
      Report(card, pile, index, "hidden");
      return;
    }
    platform::SceneObject* graphics = cardView.animationContainer.Get();
    if (!graphics || !graphics->ActiveInHierarchy()) {
      Report(card, pile, index, "picture hidden");
      return;
    }
    if (graphics->Parent() != object) {
      Report(card, pile, index, "picture away from its card");
      return;
    }
    platform::Transform& t = graphics->GetTransform();
    if (!NearZero(t.LocalEulerAngles())) Report(card, pile, index, "picture turned");
    if (const auto* rect = cardView.animationRectTransform()) {
      const platform::Vector2 at = rect->AnchoredPosition();
      const platform::Vector2 grown = rect->SizeDelta();
      if (!Near(at.x, 0.0f) || !Near(at.y, 0.0f) || !Near(grown.x, 0.0f) || !Near(grown.y, 0.0f)) {
        Report(card, pile, index, "picture off its card");
      }
    }
    const platform::Vector3 scale = t.LocalScale();
    if (!Near(scale.x, 1.0f) || !Near(scale.y, 1.0f)) Report(card, pile, index, "picture scaled");
    // Has its own limit because Near would accept an alpha of 0.5 as 1. An alpha of 0.98 is
    // reported.
    if (auto* group = graphics->GetComponent<platform::CanvasGroup>(); group && group->Alpha() < 0.99f) {
      Report(card, pile, index, "faded to " + std::to_string(group->Alpha()));
    }
  }

  void CheckLocks(BoardV2::SolitaireBoardModel& board) {
    if (board.managers) {
      if (auto* blocker = board.managers->GetComponent<InputBlocker>()) {
        // A board component holds an input by its own rule (undo with nothing to undo, hints with
        // none to give); what a move or an animation still holds once all is settled is stuck.
        const BoardV2::SolitaireBoardComponent* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(&board);
        std::vector<const void*> rules;
        for (auto* component : board.managers->GetAllComponents<BoardV2::SolitaireBoardComponent>()) {
          // The animator is itself a board component, but it is kept out of the rules so that a
          // lock it still holds is reported. Without an animator, every component counts as a
          // rule.
          if (component != animator) rules.push_back(component);
        }
        for (int i = 0; i < InputBlocker::kComponentCount; ++i) {
          const auto component = static_cast<InputBlocker::BlockedComponent>(i);
          std::vector<const void*> owners = blocker->LockOwners(component);
          // Owners are matched by address alone. If an input is held by one ordinary component and
          // by the animator, the first is erased and the line reads "locked by 1".
          std::erase_if(owners, [&](const void* owner) { return std::find(rules.begin(), rules.end(), owner) != rules.end(); });
          if (!owners.empty()) {
            problems_.push_back(std::string("input ") + InputBlocker::ToString(component) + " locked by " +
                                std::to_string(owners.size()));
          }
        }
      }
    }
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(&board)) {
      for (const auto& [pile, holders] : animator->lockedPiles) {
        // An entry whose set of holders is empty counts as unlocked, so a pile may stay in the map
        // after its last holder has gone.
        if (!holders.empty()) problems_.push_back(pile->ToString() + ": locked by " + std::to_string(holders.size()) + " moves");
      }
    }
  }

  SolitaireBoardView& view_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckBoardViewAgainstModel(SolitaireBoardView& view) { return Checker(view).Run(); }

// A board without an animator is never reported as settled. The queue is reached through a shared
// instance rather than through this board, so whatever is pending there delays the answer too.
bool BoardViewSettled(SolitaireBoardView& view) {
  BoardV2::SolitaireBoardModel* board = view.board;
  auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board);
  if (!animator || !animator->AnimationsSettled()) return false;
  return AnimationQueueManager::Instance().Pending() == 0;
}

std::string DescribeBoardViewCheck(const std::vector<std::string>& problems) {
  if (problems.empty()) return "ok";
  std::string text;
  for (const std::string& line : problems) {
    // The separator goes in front of every line but the first: "a" and "b" become "a; b".
    if (!text.empty()) text += "; ";
    text += line;
  }
  return text;
}

}  // namespace Quenfold
