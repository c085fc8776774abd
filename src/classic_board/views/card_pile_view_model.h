#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_behaviours.h"
#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CardViewModel;
class DrawTouchInput;

// Bounds in world space; zero when empty.
struct CardViewBounds {
  platform::Vector3 center;
  platform::Vector2 size;
};

// The view of one classic pile: its card views in model order as children, laid out by a
// behaviour chosen by the pile type, with the pile's highlight, the letter of an empty pile and
// the pile's draw input.
class CardPileViewModel : public QFBehaviour, public IPoolRelease {
 public:
  void AttachModel(CardPileModel* model);
  void SetNewBehaviour(std::unique_ptr<ICardPileViewBehaviour> behaviour);
  void SetNewBehaviourDynamic(float maxHeightForTableau, bool firstCardMoreSpace);

  void AddCardView(CardViewModel* view);
  void AddCardViews(const std::vector<CardViewModel*>& views);
  void RemoveCardView(CardViewModel* view);
  void RemoveCardViews(const std::vector<CardViewModel*>& views);
  void ArrangeCardViews();
  void ForceArrangeCards();

  CardPileModel* GetModel() const { return pileModel; }
  int GetCardViewCount() const { return static_cast<int>(cardViews.size()); }
  std::vector<CardViewModel*>& GetCardViews() { return cardViews; }
  std::vector<CardViewModel*> GetAllCardViews() const { return cardViews; }
  CardViewModel* GetFirstCardView() const { return cardViews.empty() ? nullptr : cardViews.front(); }
  CardViewModel* GetLastCardView() const { return cardViews.empty() ? nullptr : cardViews.back(); }
  // The views of interactable cards, bottom first.
  std::vector<CardViewModel*> GetVisibleCardViews() const;
  // The view and the ones above it when its card can be moved (or the pile is the draw pile).
  std::vector<CardViewModel*> GetCardsAfterCardView(const CardViewModel* view) const;
  platform::Vector3 GetNextVisibleCardPosition(int movingCardViewCount);
  CardViewBounds GetVisibleCardsBounds(const CardViewModel* view) const;
  std::string ToString() const;
  ICardPileViewBehaviour* Behaviour() const { return viewBehaviour.get(); }
  // The parent of the card views: the child "Container", else the pile view itself.
  platform::SceneObject* container();

  void Reset();
  // Raises while a card view is still its child.
  void ReleaseObject() override;

  CardPileModel* pileModel = nullptr;
  platform::Handle<platform::SceneObject> ui_highlight;
  // Bottom to top.
  std::vector<CardViewModel*> cardViews;
  bool _movingPileReserved = false;
  bool canArrangeCards = false;
  platform::Handle<DrawTouchInput> drawFunction;
  platform::Handle<platform::Text> letterText;

 private:
  void InsertView(CardViewModel* view);
  void ListenToCard(CardViewModel* view);
  void ForgetCard(CardViewModel* view);
  void UpdateLetterText();
  void UpdateDrawFunction();
  void AtCardFaceChanged(CardViewModel* view);

  std::unique_ptr<ICardPileViewBehaviour> viewBehaviour;
  platform::Handle<platform::SceneObject> _container;
};

// Lights the pile while its view is selected.
class CardPileHighlighter : public QFBehaviour {
 public:
  void AtSelect();
  void AtDeselect();
  CardPileViewModel* pile = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
