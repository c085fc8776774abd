#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "board/model/solitaire_board_go_component.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

namespace BoardV2 {
class Pile;
}
class CardView;

// The scene component that shows one pile: its decoration by kind and, in `containerCards`, the
// card views of its cards, whose local positions the pile layout gives.
class PileView : public BoardV2::SolitaireBoardGOComponent {
 public:
  PileView();
  void Init(BoardV2::SolitaireBoardModel* board) override;
  virtual void ReleaseObject();

  void AttachPile(std::shared_ptr<BoardV2::Pile> pile);
  void UpdateCustomUI();
  void DisableCustomUI();
  void SetBackgroundActive(bool active);
  platform::SceneObject* GetContainer() const { return containerCards.Get(); }
  void AddCard(CardView& cardView);
  void AddCard(CardView& cardView, int siblingIndex, platform::Vector3 localPosition);
  void SetHeight(float height);
  bool SetHighlight(bool on);
  int CardViewCount() const;
  // The card-count label of a development build's draw and discard piles, named "DebugCount",
  // above the pile (below it with `debugBelow`).
  void AddDebugCount();
  void RemoveDebugCount();
  static constexpr const char* kDebugCountName = "DebugCount";
  platform::RectTransform* rectTransform();

  platform::Handle<platform::SceneObject> containerCards;
  platform::Handle<platform::SceneObject> containerFoundation;
  platform::Handle<platform::SceneObject> containerTableau;
  platform::Handle<platform::SceneObject> containerDraw;
  platform::Handle<platform::SceneObject> containerDiscard;
  platform::Handle<platform::SceneObject> highlightContainer;
  std::shared_ptr<BoardV2::Pile> myPile;
  bool addDebugNumbers = true;
  bool debugBelow = false;

 private:
  platform::SceneObject* Background() const;
  // A foundation takes one suit: its empty place shows which.
  void ShowFoundationSuit();
  platform::RectTransform* rectTransform_ = nullptr;
  // The card view each card object in the container was found to carry. A component stays on its
  // object until the object goes, and later ones come after it, so a live, found view is still the
  // object's first; a view gone, or an object on its way out, is looked up again. A flat list with
  // room for a board's cards: a card landing on the pile mid-round takes no heap.
  CardView* CardViewOn(const platform::SceneObject& child) const;
  mutable std::vector<std::pair<const platform::SceneObject*, platform::Handle<CardView>>> viewsOn_;
  // The same for the container's children by their places at the last count: most keep their
  // places from one count to the next, and a child in its place needs no look in the map.
  mutable std::vector<std::pair<const platform::SceneObject*, platform::Handle<CardView>>> countedAt_;
};

}  // namespace Quenfold
