/*
 * Shows one card hint over a pile: picks one of three layouts, fills in its signs, fades it in and
 * starts a timer for its removal. The attributes component supplies signs and colours, and the
 * view model reads them whenever a hint is attached. On expiry the timer calls the board's hint
 * object, not Hide directly. Hide ends in ReleaseObject, at once or after a fade, which drops the
 * hint and returns the view to the pool.
 */
#include "classic_board/card_hints/card_hint_view_model.h"

#include <stdexcept>

#include "classic_board/card_hints/solitaire_board_card_hint.h"
#include "core/util/logger.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace Quenfold {

using RAVazuruzud::CardHint;
using RAVazuruzud::CardValue;

CardHintViewAttributes::CardHintViewAttributes() {
  static const char* const kValues[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  for (int v = 0; v < 13; ++v) cardViewValues.push_back({static_cast<CardValue>(v), kValues[v]});
  // Must stay in the numeric order of CardSuit, because GetSuitFoundation uses the suit's number
  // as an index.
  cardSuits = {{RAVazuruzud::CardSuit::SPADE, "\u2660"}, {RAVazuruzud::CardSuit::DIAMOND, "\u2666"}, {RAVazuruzud::CardSuit::HEART, "\u2665"}, {RAVazuruzud::CardSuit::CLUB, "\u2663"}};
}

std::string CardHintViewAttributes::GetSuitFoundation(const CardHint& hint) const {
  // The unsigned cast turns a negative number into a huge one, so the single bound check catches
  // both ends and gives an empty string.
  const auto i = static_cast<std::size_t>(hint.Suit());
  return i < cardSuits.size() ? cardSuits[i].sign : std::string();
}

// Shows both suits of the hint's colour, as a tableau hint is about colour. A spade or club hint
// gives a club for the up sign and a spade for the down sign; a red one gives diamond and heart.
std::string CardHintViewAttributes::GetSuitTableau(const CardHint& hint, bool isUpSuit) const {
  const bool red = hint.Suit() == RAVazuruzud::CardSuit::DIAMOND || hint.Suit() == RAVazuruzud::CardSuit::HEART;
  const RAVazuruzud::CardSuit suit = red ? (isUpSuit ? RAVazuruzud::CardSuit::DIAMOND : RAVazuruzud::CardSuit::HEART) : (isUpSuit ? RAVazuruzud::CardSuit::CLUB : RAVazuruzud::CardSuit::SPADE);
  std::string sign = GetSpriteForSuit(suit);
  if (sign.empty()) sign = GetSuitFoundation(hint);
  return sign;
}

// Throws for a suit missing from the table, unlike GetSuitFoundation, which returns an empty
// string. UpdateUINow catches and logs it.
std::string CardHintViewAttributes::GetSpriteForSuit(RAVazuruzud::CardSuit suit) const {
  for (const CardViewSuit& s : cardSuits) {
    if (s.suit == suit) return s.sign;
  }
  throw std::runtime_error(kSuitMissing);
}

platform::Color CardHintViewAttributes::GetCardColor(const CardHint& hint) const {
  return hint.Suit() == RAVazuruzud::CardSuit::DIAMOND || hint.Suit() == RAVazuruzud::CardSuit::HEART ? redColor : blackColor;
}

std::string CardHintViewAttributes::GetValueSprite(const CardHint& hint) const {
  // An empty table is an error, but a value merely missing from a filled table gives an empty
  // sign.
  if (cardViewValues.empty()) throw std::runtime_error(kValuesMissing);
  for (const CardViewValue& v : cardViewValues) {
    if (v.value == hint.Value()) return v.sign;
  }
  return {};
}

void CardHintViewModel::Show(CardPileModel* pile, std::shared_ptr<CardHint> hint, platform::SceneObject* target,
                             SolitaireBoardCardHint* boardCardHint) {
  // The hint must be set before UpdateUINow, which throws without one.
  card = std::move(hint);
  Init();
  UpdateUINow();
  pileCardBelongsTo = pile;
  if (platform::CanvasGroup* group = uiCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    fadeInSequence = platform::FadeTo(*group, 1.0f, fadeDuration);
  }
  if (target != nullptr) GetTransform().SetPosition(target->GetTransform().Position());
  // Captured as a handle, so a timer that fires after the hint object is gone does nothing. The
  // pile is a plain pointer that is just passed along.
  platform::Handle<SolitaireBoardCardHint> manager = boardCardHint;
  removeSequence = DelayedCall(cardHintRemoveDuration, [manager, pile] {
    if (SolitaireBoardCardHint* m = manager.Get()) m->RemoveCardHintFromPile(pile, true);
  });
}

float CardHintViewModel::GetViewTimeElapsed() const { return removeSequence ? removeSequence.Elapsed(true) : 0.0f; }

// Fades out only when the hint expired; any other removal releases the view immediately, as does a
// missing canvas group. The removal timer is killed first so that it cannot fire for a hint
// already being hidden.
void CardHintViewModel::Hide(bool removedFromExpiredTime) {
  if (removeSequence) removeSequence.Kill();
  if (fadeInSequence) fadeInSequence.Kill();
  platform::CanvasGroup* group = uiCanvasGroup.Get();
  if (!removedFromExpiredTime || group == nullptr) {
    ReleaseObject();
    return;
  }
  // The fade may outlast the view, so its callback goes through a handle instead of this.
  platform::Handle<CardHintViewModel> self = this;
  fadeOutSequence = platform::FadeTo(*group, 0.0f, fadeDuration);
  fadeOutSequence.OnComplete([self] {
    if (CardHintViewModel* me = self.Get()) me->ReleaseObject();
  });
}

void CardHintViewModel::ReleaseObject() {
  // The hint is shared and may live on elsewhere, so its listeners are removed before this
  // reference is dropped.
  if (card && card->myBus) card->myBus->ClearAllEventListeners();
  card.reset();
  pileCardBelongsTo = nullptr;
  if (platform::CanvasGroup* group = uiCanvasGroup.Get()) group->SetAlpha(0.0f);
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  // A view that the pool did not spawn is switched off instead of being handed to it.
  if (pool.IsSpawned(GetSceneObject())) {
    pool.Release(GetSceneObject());
  } else {
    GetSceneObject()->SetActive(false);
  }
}

void CardHintViewModel::Init() {
  if (attributes.Get() == nullptr) attributes = GetSceneObject()->GetComponent<CardHintViewAttributes>();
}

void CardHintViewModel::AttachModel(std::shared_ptr<CardHint> hint) {
  card = std::move(hint);
  Init();
  UpdateUINow();
}

void CardHintViewModel::SetInteractibility(bool value) {
  if (platform::CanvasGroup* group = uiCanvasGroup.Get()) group->SetInteractable(value);
}

void CardHintViewModel::UpdateUINow() {
  if (attributes.Get() == nullptr) Init();
  // Thrown outside the try block, so a missing hint reaches the caller, while missing signs are
  // only logged below.
  if (!card) throw std::logic_error(kNoCardMessage);
  GetSceneObject()->SetName(card->ToString());
  try {
    const CardHintViewAttributes* a = attributes.Get();
    if (a == nullptr) throw std::runtime_error(CardHintViewAttributes::kValuesMissing);
    // Leaves one layout active and switches off the others. If the wanted layout is missing, all
    // of them end up off.
    auto show = [this](platform::SceneObject* shown) {
      for (platform::SceneObject* o : {hintKing.Get(), hintTableau.Get(), hintFoundation.Get()}) {
        if (o != nullptr) o->SetActive(o == shown);
      }
    };
    // Kings come first whatever their suit or pile. Their layout has fixed signs, so there is no
    // text to fill in.
    if (card->Value() == CardValue::KING) {
      show(hintKing.Get());
    } else if (card->fromFoundation) {
      if (suitFoundation.Get()) {
        suitFoundation->SetText(a->GetSuitFoundation(*card));
        suitFoundation->SetColor(a->GetCardColor(*card));
      }
      if (cardValueFoundation.Get()) {
        cardValueFoundation->SetText(a->GetValueSprite(*card));
        cardValueFoundation->SetColor(a->GetCardColor(*card));
      }
      // Called after the texts are set, so a sign that throws leaves the previous layout in place.
      show(hintFoundation.Get());
    } else {
      if (suitUpTableau.Get()) suitUpTableau->SetText(a->GetSuitTableau(*card, true));
      if (suitDownTableau.Get()) suitDownTableau->SetText(a->GetSuitTableau(*card, false));
      for (platform::Text* t : {suitUpTableau.Get(), suitDownTableau.Get()}) {
        if (t != nullptr) t->SetColor(a->GetCardColor(*card));
      }
      if (cardValueTableau.Get()) {
        cardValueTableau->SetText(a->GetValueSprite(*card));
        cardValueTableau->SetColor(a->GetCardColor(*card));
      }
      show(hintTableau.Get());
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

namespace {

platform::Text* Sign(const char* name, platform::SceneObject* parent, int size, platform::Vector2 at) {
  platform::SceneObject* o = platform::CreateUiObject(name, parent);
  // The box is 1.3 times the font size in height: size 40 gives 52 units.
  o->GetComponent<platform::RectTransform>()->SetSizeDelta({100.0f, static_cast<float>(size) * 1.3f});
  o->GetComponent<platform::RectTransform>()->SetAnchoredPosition(at);
  auto* t = o->AddComponent<platform::Text>();
  t->SetFontSize(size);
  t->SetFontStyle(platform::FontStyle::Bold);
  t->SetAlignment(platform::TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

// All three layouts start active; the zero alpha keeps them unseen until Show has picked one and
// begun the fade.
platform::SceneObject* CardHintViewModel::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("CardHint", parent);
  root->GetComponent<platform::RectTransform>()->SetSizeDelta({104.0f, 146.0f});
  auto* group = root->AddComponent<platform::CanvasGroup>();
  // Lets touches pass through the hint to what lies beneath it.
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0.0f);
  root->AddComponent<CardHintViewAttributes>();
  auto* view = root->AddComponent<CardHintViewModel>();
  view->uiCanvasGroup = group;
  platform::SceneObject* container = platform::CreateUiObject("Container", root);
  container->GetComponent<platform::RectTransform>()->SetSizeDelta({104.0f, 146.0f});
  auto* face = container->AddComponent<platform::Image>();
  face->SetSprite(platform::Sprite::Solid("card_hint_face", {104.0f, 146.0f}, platform::Color::FromBytes(255, 251, 232, 225)));
  face->SetRaycastTarget(false);
  // A king waits on an empty tableau.
  platform::SceneObject* king = platform::CreateUiObject("HintKing", container);
  Sign("Value", king, 56, {0.0f, 10.0f})->SetText("K");
  Sign("Crown", king, 34, {0.0f, -40.0f})->SetText("\u265A");
  view->hintKing = king;
  platform::SceneObject* tableau = platform::CreateUiObject("HintTableau", container);
  view->cardValueTableau = Sign("Value", tableau, 54, {0.0f, 22.0f});
  // Despite their names, the two suit signs sit side by side at the same height, up on the left
  // and down on the right.
  view->suitUpTableau = Sign("SuitUp", tableau, 30, {-22.0f, -38.0f});
  view->suitDownTableau = Sign("SuitDown", tableau, 30, {22.0f, -38.0f});
  view->hintTableau = tableau;
  platform::SceneObject* foundation = platform::CreateUiObject("HintFoundation", container);
  view->cardValueFoundation = Sign("Value", foundation, 54, {0.0f, 22.0f});
  view->suitFoundation = Sign("Suit", foundation, 40, {0.0f, -36.0f});
  view->hintFoundation = foundation;
  return root;
}

}  // namespace Quenfold
