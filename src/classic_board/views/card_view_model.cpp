/*
 * Shows one card: its sprite, value text, highlight and marks, kept up to date through the card's
 * bus. AttachModel binds a card, finds the child objects and draws at once; later redraws happen
 * in Update when uiDirty is set. Flips and growth run as tween pairs recorded in
 * runningAnimations, and a flip holds back the face until the card stands edge-on. ReleaseObject
 * ends those tweens, clears the card's bus and returns the object to the pool.
 */
#include "classic_board/views/card_view_model.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_debug.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_attributes.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {

using RAVazuruzud::Card;
using RAVazuruzud::CardFace;

// Leaves the old card's bus before taking the new card. The new card must not be null, since
// UpdateUINow throws without one.
void CardViewModel::AttachModel(Card* newCard) {
  if (card != nullptr) {
    DetachListeners();
    card = nullptr;
  }
  card = newCard;
  AttachListeners();
  Init();
  UpdateUINow();
}

// Searches the scene parents on each call, so the answer follows the view when a pile takes it as
// a child.
CardPileViewModel* CardViewModel::GetCardPileParentView() const {
  platform::SceneObject* object = GetSceneObject();
  return object != nullptr ? object->GetComponentInParent<CardPileViewModel>() : nullptr;
}

void CardViewModel::SetInteractibility(bool newValue) {
  if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetInteractable(newValue);
}

// Runs the search again when one of the three main handles is empty. The four named children are
// required, and a template without one of them throws.
void CardViewModel::Init() {
  if (ui_img && ui_txt && ui_highlight) return;
  if (!container) container = GetSceneObject();
  platform::SceneObject* holder = container.Get();
  auto child = [holder](const char* name, const char* message) {
    platform::SceneObject* found = holder->Find(name);
    if (found == nullptr) throw Exception(message);
    return found;
  };
  platform::SceneObject* image = child("Image", "CardViewModel malformed prefab, no Image child");
  platform::SceneObject* text = child("Text", "CardViewModel malformed prefab, no Text child");
  platform::SceneObject* highlight = child("Highlight", "CardViewModel malformed prefab, no Highlight child");
  platform::SceneObject* stars = child("CardTrailStars", "CardViewModel malformed prefab, no CardTrailStars child");
  ui_img = image->GetComponent<platform::Image>();
  ui_txt = text->GetComponent<platform::Text>();
  ui_highlight = highlight;
  ui_card_stars_trail = stars;
  // The canvas group and the attributes may be absent; the code that uses them tests for null.
  ui_canvas_group = GetSceneObject()->GetComponent<platform::CanvasGroup>();
  attributes = GetSceneObject()->GetComponent<RAVazuruzud::CardViewAttributes>();
}

// Draws the card's present state in two guarded halves, so an exception in the sprite or text part
// is logged and the highlight and marks are still updated.
void CardViewModel::UpdateUINow() {
  if (!ui_img) Init();
  if (card == nullptr) throw Exception("Cannot update UI because no model card");
  GetSceneObject()->SetName(card->ToString());
  try {
    // The old face stays during the first half of a flip. DoFlipAnimation clears the flag at the
    // turning point and then runs the callback that asks for the redraw.
    if (flipAnimationInprogress) {
      Log("Ignoring updateUI for " + card->ToString());
    } else {
      if (const RAVazuruzud::CardViewAttributes* sprites = attributes.Get()) {
        if (platform::Image* image = ui_img.Get()) image->SetSprite(sprites->GetResourceSprite(*card));
      }
      if (platform::Text* text = ui_txt.Get()) {
        if (card->IsFaceUp()) {
          Log("VM turn face up " + card->ToString());
          text->SetEnabled(true);
          text->SetText(RAVazuruzud::CardDebug::CardValueText(card->Value()));
        } else {
          text->SetEnabled(false);
          text->SetText("");
        }
      }
    }
    if (platform::Text* text = ui_txt.Get()) text->SetColor(RAVazuruzud::CardViewAttributes::GetCardColor(*card));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  try {
    if (platform::SceneObject* highlight = ui_highlight.Get()) highlight->SetActive(card->IsHighlighted());
    if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetAlpha(1.0f);
    if (platform::SceneObject* mark = notInteractable.Get()) {
      CardPileViewModel* pile = GetCardPileParentView();
      // The mark is meant for face-up tableau cards that cannot be moved, so other pile types and
      // a view outside a pile switch it off.
      const bool onTableau =
          pile != nullptr && pile->GetModel() != nullptr && pile->GetModel()->pileType == CardPileType::Pile;
      mark->SetActive(onTableau && card->IsFaceUp() && !card->IsInteractable());
    } else {
      Logger::Warn("Card prefab does not have notInteractable GO");
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  // Reached even when a half above logged an exception, so a failing redraw is not repeated on
  // each Update.
  uiDirty = false;
}

void CardViewModel::Update() {
  if (uiDirty) UpdateUINow();
}

void CardViewModel::OnEnable() {
  if (card != nullptr) {
    // Detaching first keeps the listeners from being registered twice when AttachModel has already
    // added them.
    DetachListeners();
    AttachListeners();
  }
}

void CardViewModel::OnDisable() {
  if (card != nullptr) DetachListeners();
}

void CardViewModel::AttachListeners() {
  if (card == nullptr || !card->myBus) return;
  // Remembers the bus that was joined, so DetachListeners leaves that same one without going
  // through the card. The reference does not keep the bus alive.
  cardBus_ = card->myBus;
  IEventBus& bus = *card->myBus;
  bus.AddListener<PrivateChannel::PropertyUpdateForView<CardFace>>(
      this, [this](PrivateChannel::PropertyUpdateForView<CardFace>& e) { AtCardFaceChanged(e); });
  bus.AddListener<PrivateChannel::PropertyUpdate<RAVazuruzud::CardValue>>(this, [this](auto&) { UpdateUI(); });
  bus.AddListener<PrivateChannel::PropertyUpdate<RAVazuruzud::CardHighlight>>(this, [this](auto&) { UpdateUI(); });
  bus.AddListener<PrivateChannel::PropertyUpdate<RAVazuruzud::CardStarsTrail>>(this, [this](auto&) {
    // Reads card without a check, which holds because the listeners are removed before card is
    // cleared.
    if (platform::SceneObject* stars = ui_card_stars_trail.Get()) stars->SetActive(card->HasStarsTrail());
  });
  bus.AddListener<PrivateChannel::PropertyUpdate<bool>>(this, [this](PrivateChannel::PropertyUpdate<bool>& e) {
    // Boolean properties share one event type, so the name picks out the one that matters here.
    if (e.name == "interactable") UpdateUI();
  });
}

void CardViewModel::DetachListeners() {
  if (std::shared_ptr<IEventBus> bus = cardBus_.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  cardBus_.reset();
}

void CardViewModel::AtCardFaceChanged(PrivateChannel::PropertyUpdateForView<CardFace>& e) {
  if (e.withAnimation) {
    // The redraw is handed to the flip as its midpoint callback, since a redraw now would show the
    // new face too early.
    DoFlipAnimation(flipDuration, [this] { UpdateUI(); });
  } else {
    UpdateUI();
  }
}

void CardViewModel::Track(platform::Tween tween) { runningAnimations.push_back(tween); }

// A tween that is no longer in the list is ignored, so a late completion does no harm.
void CardViewModel::Untrack(const platform::Tween& tween) {
  auto at = std::find(runningAnimations.begin(), runningAnimations.end(), tween);
  if (at != runningAnimations.end()) runningAnimations.erase(at);
}

// Turns the card to -90 degrees, where it is edge-on, and then back to 0. For a duration of 1
// second the first turn takes 0.45 and the second waits 0.45 and takes 0.55. The flag is up during
// the first turn only.
void CardViewModel::DoFlipAnimation(float duration, std::function<void()> step1Callback) {
  flipAnimationInprogress = true;
  const float d = 0.45f * duration;
  platform::Transform& transform = GetSceneObject()->GetTransform();
  // The x and z of the world rotation as a quaternion, reused as angles: zero on an upright card.
  const platform::Vector3 euler = transform.LocalEulerAngles();
  // Turns degrees into radians and halves them in one factor, as quaternion parts use half angles:
  // 90 degrees gives about 0.785.
  constexpr float kHalfRadian = 3.14159265f / 360.0f;
  const float qx = std::sin(euler.x * kHalfRadian) * std::cos(euler.y * kHalfRadian);
  const float qz = std::sin(transform.RotationZ() * kHalfRadian);
  platform::Tween first = platform::LocalRotate(transform, {qx, -90.0f, qz}, d).SetEase(platform::Ease::Linear);
  Track(first);
  first.OnComplete([this, first, callback = std::move(step1Callback)] {
    // The flag must drop before the callback, or a redraw made by it would be ignored.
    flipAnimationInprogress = false;
    if (callback) callback();
    Untrack(first);
  });
  first.Play();
  platform::Tween second =
      platform::LocalRotate(transform, {0.0f, 0.0f, 0.0f}, duration - d).SetEase(platform::Ease::Linear).SetDelay(d);
  Track(second);
  second.OnComplete([this, second] { Untrack(second); });
  second.Play();
}

// Scales up to growAnimationMaxSize and back to 1, split 45 to 55 like the flip. The card is
// turned face up at its largest size, between the two tweens.
void CardViewModel::DoGrowAnimation(float duration) {
  const float d = 0.45f * duration;
  platform::Transform& transform = GetSceneObject()->GetTransform();
  platform::Tween grow = platform::ScaleTo(transform, growAnimationMaxSize, d).SetEase(platform::Ease::Linear);
  Track(grow);
  grow.OnComplete([this, grow] {
    if (card != nullptr) card->TurnFaceUp(false);
    Untrack(grow);
  });
  grow.Play();
  platform::Tween shrink =
      platform::ScaleTo(transform, 1.0f, duration - d).SetEase(platform::Ease::Linear).SetDelay(d);
  Track(shrink);
  shrink.OnComplete([this, shrink] { Untrack(shrink); });
  shrink.Play();
}

// Recycling the discard pile and drawing from the deck flip the card, and a move to a foundation
// makes it grow. Other moves start no animation here.
void CardViewModel::AtMoveCardsFromPileToPileStart(const BoardChannel::MoveCardsFromPileToPileStart& e) {
  if (e.fromPile == nullptr || e.toPile == nullptr || card == nullptr) return;
  const CardPileType from = e.fromPile->pileType;
  const CardPileType to = e.toPile->pileType;
  if (from == CardPileType::Deck_Discard && to == CardPileType::Deck_Draw) {
    // The flip starts before the card is turned, so the flag is already up when the face change is
    // announced and the old face stays until mid-turn.
    DoFlipAnimation(e.animationDuration, [this] { UpdateUI(); });
    card->TurnFaceDown();
  } else if (from == CardPileType::Deck_Draw && to == CardPileType::Deck_Discard) {
    DoFlipAnimation(e.animationDuration, [this] { UpdateUI(); });
    card->TurnFaceUp(false);
  } else if (to == CardPileType::Foundation) {
    DoGrowAnimation(e.animationDuration);
  }
}

void CardViewModel::ReleaseObject() {
  // Loops over a copy, because a completion callback run by Kill calls Untrack and would erase
  // from the list being walked. The card is still set here, so such callbacks can use it.
  const std::vector<platform::Tween> running = runningAnimations;
  for (platform::Tween tween : running) tween.Kill(true);
  runningAnimations.clear();
  flipAnimationInprogress = false;
  // Clears the listeners of every owner, including the one the pile view added for this card. This
  // needs the card, so it comes before the pointer is dropped.
  if (card != nullptr && card->myBus) card->myBus->ClearAllEventListeners();
  card = nullptr;
  if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetAlpha(1.0f);
  // A view focused by the controller goes back to its pool unfocused.
  if (auto* state = GetSceneObject()->GetComponent<SelectableStateGraphic>()) {
    state->DoTransition(SelectableStateGraphic::SelectionState::Normal);
  }
  // Comes last, as the object may be handed out again once it is in the pool.
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
