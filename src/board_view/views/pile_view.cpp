#include "board_view/views/pile_view.h"

#include <algorithm>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/debug/pile_view_debug_count.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

using BoardV2::Pile;

namespace {
// More than a board's cards: past it the views of objects gone are dropped.
constexpr std::size_t kKeptViews = 64;
}  // namespace

PileView::PileView() {
  viewsOn_.reserve(kKeptViews);
  countedAt_.reserve(kKeptViews);
}

void PileView::Init(BoardV2::SolitaireBoardModel* board) {
  if (myBoard) throw Exception("PileView myBoard is not null. Did you call Init twice or did you not recyle correctly?");
  myBoard = board;
}

void PileView::AttachPile(std::shared_ptr<Pile> pile) {
  myPile = std::move(pile);
  DisableCustomUI();
  UpdateCustomUI();
  SetBackgroundActive(true);
  if (platform::Application::IsDebugBuild() && addDebugNumbers) AddDebugCount();
}

void PileView::AddDebugCount() {
  if (!myPile || (myPile->type != Pile::Type::DeckDiscard && myPile->type != Pile::Type::DeckDraw)) return;
  RemoveDebugCount();
  platform::SceneObject* label = platform::CreateUiObject(kDebugCountName, GetSceneObject());
  label->SetAsLastSibling();
  label->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  label->GetTransform().SetLocalPosition({});
  auto* rect = label->GetComponent<platform::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({200.0f, 75.0f});
  rect->SetAnchoredPosition({0.0f, debugBelow ? -150.0f : 150.0f});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(60);
  text->SetBestFit(true);
  text->SetBestFitSizes(20, 80);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(platform::Color::Black());
  text->SetRaycastTarget(false);
  label->AddComponent<BoardV2::Test::PileViewDebugCount>()->Init(myPile.get());
}

void PileView::RemoveDebugCount() {
  for (std::size_t i = GetSceneObject()->ChildCount(); i-- > 0;) {
    platform::SceneObject* child = GetSceneObject()->Child(i);
    if (child->Name() != kDebugCountName || child->IsPendingDestroy()) continue;
    // Unbound at once: the pile may be gone before the label is.
    if (auto* count = child->GetComponent<BoardV2::Test::PileViewDebugCount>()) count->Init(nullptr);
    child->SetActive(false);
    platform::SceneObject::Destroy(child);
  }
}

void PileView::DisableCustomUI() {
  for (auto* decoration : {&containerFoundation, &containerTableau, &containerDraw, &containerDiscard}) {
    if (platform::SceneObject* object = decoration->Get()) object->SetActive(false);
  }
}

void PileView::UpdateCustomUI() {
  if (!myPile) return;
  auto show = [](platform::Handle<platform::SceneObject>& decoration) {
    if (platform::SceneObject* object = decoration.Get()) object->SetActive(true);
  };
  switch (myPile->type) {
    case Pile::Type::Tableau: show(containerTableau); break;
    case Pile::Type::Foundation: {
      show(containerFoundation);
      ShowFoundationSuit();
      break;
    }
    case Pile::Type::DeckDiscard: show(containerDiscard); break;
    case Pile::Type::DeckDraw: {
      show(containerDraw);
      auto* input = GetSceneObject()->GetComponent<DrawDeckInput>();
      if (!input) input = GetSceneObject()->AddComponent<DrawDeckInput>();
      input->Init(myBoard);
      break;
    }
    default: break;
  }
}

void PileView::ShowFoundationSuit() {
  static constexpr const char* kSuitMarks[] = {"\u2660", "\u2666", "\u2665", "\u2663"};  // Spade, Diamond, Heart, Club
  const auto* foundation = dynamic_cast<const Pile::Foundation*>(myPile.get());
  platform::SceneObject* decoration = containerFoundation.Get();
  auto* mark = decoration ? decoration->GetComponentInChildren<platform::Text>(true) : nullptr;
  const auto suit = foundation ? static_cast<std::size_t>(foundation->suit) : 4u;
  if (mark && suit < 4) mark->SetText(kSuitMarks[suit]);
}

platform::SceneObject* PileView::Background() const {
  if (!myPile) return nullptr;
  switch (myPile->type) {
    case Pile::Type::Tableau: return containerTableau.Get();
    case Pile::Type::DeckDraw: return containerDraw.Get();
    case Pile::Type::Foundation: return containerFoundation.Get();
    default: return nullptr;
  }
}

void PileView::SetBackgroundActive(bool active) {
  platform::SceneObject* background = Background();
  if (background && background->ActiveSelf() != active) background->SetActive(active);
}

void PileView::AddCard(CardView& cardView) {
  const int index = myPile && cardView.myCard ? myPile->GetCardIndex(cardView.myCard.get()) : 0;
  AddCard(cardView, index, cardView.GetTransform().LocalPosition());
}

namespace {

// Into `container`, turned as it stood in the world. Its place and scale are set anew right after,
// and a rectangle anchored at one point keeps its size under any parent: such a card needs none of
// the world place a keeping SetParent works out. A stretched one takes the whole of it.
void MoveInto(platform::SceneObject& card, platform::SceneObject& container) {
  const platform::RectTransform* rect = platform::RectTransform::Of(&card);
  if (rect && !(rect->AnchorMin() == rect->AnchorMax())) {
    card.SetParent(&container, true);
    return;
  }
  platform::Transform& transform = card.GetTransform();
  const float turn = transform.RotationZ();
  card.SetParent(&container, false);
  transform.SetRotationZ(turn);
}

}  // namespace

void PileView::AddCard(CardView& cardView, int siblingIndex, platform::Vector3 localPosition) {
  platform::SceneObject* container = containerCards.Get();
  platform::SceneObject* card = cardView.GetSceneObject();
  if (!container || !card) return;
  if (card->Parent() != container) MoveInto(*card, *container);
  platform::Transform& transform = card->GetTransform();
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  card->SetSiblingIndex(siblingIndex);
  transform.SetLocalPosition(localPosition);
}

void PileView::SetHeight(float height) {
  if (platform::RectTransform* rect = rectTransform()) {
    rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
  }
}

bool PileView::SetHighlight(bool on) {
  platform::SceneObject* highlight = highlightContainer.Get();
  if (!highlight || highlight->ActiveSelf() == on) return false;
  highlight->SetActive(on);
  return true;
}

CardView* PileView::CardViewOn(const platform::SceneObject& child) const {
  // The destroy callbacks of an object's subtree run only once it is being destroyed; from then
  // on a view found before may be one the object no longer answers with.
  if (child.BeingDestroyed()) return child.GetComponent<CardView>();
  auto at = std::find_if(viewsOn_.begin(), viewsOn_.end(), [&child](const auto& entry) { return entry.first == &child; });
  if (at != viewsOn_.end()) {
    if (CardView* known = at->second.Get(); known != nullptr && known->GetSceneObject() == &child) return known;
  }
  CardView* view = child.GetComponent<CardView>();
  // An object without one is asked again next time: a view may be added to it.
  if (view == nullptr) {
    if (at != viewsOn_.end()) {
      *at = std::move(viewsOn_.back());
      viewsOn_.pop_back();
    }
    return nullptr;
  }
  if (at != viewsOn_.end()) {
    at->second = view;
    return view;
  }
  // Views of objects gone since go first, so the list holds no more than the cards passing through.
  if (viewsOn_.size() >= kKeptViews) std::erase_if(viewsOn_, [](const auto& entry) { return entry.second.IsDestroyed(); });
  viewsOn_.emplace_back(&child, view);
  return view;
}

int PileView::CardViewCount() const {
  platform::SceneObject* container = containerCards.Get();
  if (!container) return 0;
  int count = 0;
  std::size_t place = 0;
  for (const auto& child : container->Children()) {
    if (child->ChildCount() == 0) continue;
    CardView* view = nullptr;
    if (place < countedAt_.size() && countedAt_[place].first == child.get() && !child->BeingDestroyed()) {
      if (CardView* known = countedAt_[place].second.Get(); known != nullptr && known->GetSceneObject() == child.get()) {
        view = known;
      }
    }
    if (view == nullptr) {
      view = CardViewOn(*child);
      if (place == countedAt_.size()) countedAt_.emplace_back();
      countedAt_[place] = {child.get(), view};
    }
    ++place;
    if (view && view->myCard && view->myCard->IsValid()) ++count;
  }
  return count;
}

platform::RectTransform* PileView::rectTransform() {
  if (!rectTransform_) rectTransform_ = GetSceneObject()->GetComponent<platform::RectTransform>();
  return rectTransform_;
}

void PileView::ReleaseObject() {
  if (auto* input = GetSceneObject()->GetComponent<DrawDeckInput>()) {
    // Components cannot be taken off an object here: the next draw pile reuses this one.
    input->Release();
  }
  SetHighlight(false);
  myBoard = nullptr;
  myPile.reset();
  viewsOn_.clear();
  countedAt_.clear();
  if (platform::Application::IsDebugBuild()) RemoveDebugCount();
}

}  // namespace Quenfold
