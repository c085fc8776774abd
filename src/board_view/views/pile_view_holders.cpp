/*
 * Connects the board's piles to pooled pile views, with one holder class for each area of the
 * board. Each Init reads the piles from the board state, finds a named slot below the holder and
 * has AttachPileView spawn and bind a view there. Tableau and foundation views start hidden and
 * appear a frame after CopyGridLayoutValuesFromParent has taken over the grid spacing.
 * ReleaseObject hands the views back to the pool and has to come before another Init, which
 * overwrites the stored pointers without releasing them.
 */
#include "board_view/views/pile_view_holders.h"

#include <cctype>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/animation_queue_manager.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/util/exceptions.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

using BoardV2::Pile;
using BoardV2::PilePtr;

namespace {

// Searches depth first, beginning with the root itself, and returns the first match, so slot names
// should be unique below a holder.
platform::SceneObject* FindSlot(platform::SceneObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->Name() == name) return root;
  for (const auto& child : root->Children()) {
    if (platform::SceneObject* found = FindSlot(child.get(), name)) return found;
  }
  return nullptr;
}

// Takes a pile view from the pool into the named slot and binds it to the pile.
PileView* AttachPileView(platform::SceneObject* holder, const std::string& slotName, BoardV2::SolitaireBoardModel* board,
                         const PilePtr& pile) {
  platform::SceneObject* slot = FindSlot(holder, slotName);
  if (!slot) throw Exception("Slot " + slotName + " not found");
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(SolitaireBoardView::kPileTemplate, slot);
  auto* view = object ? object->GetComponent<PileView>() : nullptr;
  if (!view) throw Exception("PileView prefab missing the PileView!");
  object->GetTransform().SetLocalPosition({});
  // Init has to come before AttachPile, because attaching a draw pile passes the view's board on
  // to its input component. Init throws if the view still has a board, so a pooled view must have
  // gone through PileView::ReleaseObject since its last use.
  view->Init(board);
  view->AttachPile(pile);
  return view;
}

// Checks nothing: the board needs its controller and state in place before any holder is
// initialized.
const BoardV2::BoardState& StateOf(BoardV2::SolitaireBoardModel* board) { return *board->boardController->boardState; }

void ShowNextFrame(const std::vector<PileView*>& views) {
  // Handles, not the views: a round may end before the frame comes.
  std::vector<platform::Handle<platform::SceneObject>> objects;
  for (PileView* view : views) {
    if (view) objects.emplace_back(view->GetSceneObject());
  }
  AnimationQueueManager::Instance().WaitOneFrame([objects = std::move(objects)] {
    for (const auto& object : objects) {
      // An object destroyed in the meantime yields null here and is skipped.
      if (platform::SceneObject* shown = object.Get()) shown->SetActive(true);
    }
  });
}

// A holder that lays its piles out on a grid takes the spacing of the nearest grid above it, so
// its piles line up with the board's own columns. Its own grid is not a parent's: looking from the
// holder itself would always find its own and copy nothing.
void CopyGridSpacingFromParent(platform::SceneObject* holder) {
  auto* own = holder->GetComponent<platform::GridLayoutGroup>();
  if (!own || !own->Enabled()) return;
  for (platform::SceneObject* above = holder->Parent(); above; above = above->Parent()) {
    auto* grid = above->GetComponent<platform::GridLayoutGroup>();
    // Disabled grids are passed over and the search goes on upwards. If no enabled one is found,
    // the holder keeps its own spacing.
    if (grid && grid->Enabled()) {
      own->SetSpacing(grid->Spacing());
      return;
    }
  }
}

// Null entries are skipped, and the list is emptied so that a second call releases nothing twice.
void ReleasePileViews(std::vector<PileView*>& views) {
  for (PileView* view : views) {
    if (view) platform::ObjectPool::Instance().Release(view->GetSceneObject());
  }
  views.clear();
}

}  // namespace

void PlayerTableauView::ReleaseObject() { ReleasePileViews(pileViews); }
void PlayerFoundationView::ReleaseObject() { ReleasePileViews(pileViews); }
void PlayerDiscardView::ReleaseObject() {
  // Wraps the single view in a list to share the release code. That code clears only this local
  // list, so the member has to be reset separately; a null member is simply skipped.
  std::vector<PileView*> views{pileView};
  ReleasePileViews(views);
  pileView = nullptr;
}
void PlayerDrawView::ReleaseObject() {
  std::vector<PileView*> views{pileView};
  ReleasePileViews(views);
  pileView = nullptr;
}

void TheTreasureHuntCardPileView::ReleaseObject() {
  std::vector<PileView*> views{pileView};
  ReleasePileViews(views);
  pileView = nullptr;
}
void PlayerLightCardPileView::ReleaseObject() {
  std::vector<PileView*> views{pileView};
  ReleasePileViews(views);
  pileView = nullptr;
}

void PlayerTableauView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  pileViews.clear();
  const auto& piles = StateOf(board).GetTableauPiles();
  for (std::size_t i = 0; i < piles.size(); ++i) {
    // Slots are numbered from 0 in the order of the board's tableau piles, so the holder needs a
    // slot for each index; a missing one throws.
    PileView* view = AttachPileView(GetSceneObject(), kSlotPrefix + std::to_string(i), board, piles[i]);
    pileViews.push_back(view);
    // Hidden until the frame after the spacing is copied, so the piles aren't seen at their old
    // places.
    view->GetSceneObject()->SetActive(false);
  }
}

void PlayerTableauView::CopyGridLayoutValuesFromParent() {
  CopyGridSpacingFromParent(GetSceneObject());
  ShowNextFrame(pileViews);
}

std::string PlayerFoundationView::GetSlotNameFromPile(BoardV2::PlayingCard::Suit suit) {
  std::string name = BoardV2::PlayingCard::SuitName(suit);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void PlayerFoundationView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  pileViews.clear();
  for (const PilePtr& pile : StateOf(board).GetFoundations()) {
    // The suit is known only to the foundation type, and it picks the slot by name, so the order
    // of the foundations doesn't affect where they land.
    auto* foundation = dynamic_cast<Pile::Foundation*>(pile.get());
    if (!foundation) throw Exception("Not a foundation pile: " + pile->ToString());
    PileView* view =
        AttachPileView(GetSceneObject(), kSlotPrefix + GetSlotNameFromPile(foundation->suit), board, pile);
    pileViews.push_back(view);
    view->GetSceneObject()->SetActive(false);
  }
}

void PlayerFoundationView::CopyGridLayoutValuesFromParent() {
  CopyGridSpacingFromParent(GetSceneObject());
  ShowNextFrame(pileViews);
}

void PlayerDiscardView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  // This view isn't hidden, as no later layout step in this class would show it again.
  pileView = AttachPileView(GetSceneObject(), kSlotName, board, StateOf(board).GetPile(Pile::Type::DeckDiscard, 0));
}

void PlayerDrawView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  pileView = AttachPileView(GetSceneObject(), kSlotName, board, StateOf(board).GetPile(Pile::Type::DeckDraw, 0));
}

void TheTreasureHuntCardPileView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  pileView = AttachPileView(GetSceneObject(), kSlotName, board, StateOf(board).GetPile(Pile::Type::TreasureHuntDeck, 0));
  // Hides the whole holder, not just the pile view, so activating the view alone wouldn't make the
  // deck visible.
  GetSceneObject()->SetActive(false);
}

void PlayerLightCardPileView::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  pileView = AttachPileView(GetSceneObject(), kSlotName, board, StateOf(board).GetPile(Pile::Type::LightDeck, 0));
  // Consumed light cards gather there unseen.
  GetSceneObject()->SetActive(false);
}

}  // namespace Quenfold
