#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classic_board/card_hint.h"
#include "core/base/qf_behaviour.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/i_pool_release.h"

namespace platform {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CardPileModel;
class SolitaireBoardCardHint;

// What a label draws with: the sign of each value and suit (our card art is drawn by code, so a
// sign is a glyph of the label's font) and the two ink colours.
class CardHintViewAttributes : public platform::Component {
 public:
  static constexpr const char* kSuitMissing = "Suit not found in cardSuits - CartHintViewAttributes";
  static constexpr const char* kValuesMissing = "cardViewValues is null or empty in CardHintViewAttributes!";
  static constexpr int numSuits = 4;

  struct CardViewValue {
    RAVazuruzud::CardValue value;
    std::string sign;
  };
  struct CardViewSuit {
    RAVazuruzud::CardSuit suit;
    std::string sign;
  };

  CardHintViewAttributes();

  std::string GetSuitFoundation(const RAVazuruzud::CardHint& hint) const;
  std::string GetSuitTableau(const RAVazuruzud::CardHint& hint, bool isUpSuit) const;
  std::string GetSpriteForSuit(RAVazuruzud::CardSuit suit) const;
  platform::Color GetCardColor(const RAVazuruzud::CardHint& hint) const;
  std::string GetValueSprite(const RAVazuruzud::CardHint& hint) const;

  std::vector<CardViewValue> cardViewValues;
  std::vector<CardViewSuit> cardSuits;
  platform::Color redColor = platform::Color::FromBytes(198, 26, 38);
  platform::Color blackColor = platform::Color::FromBytes(26, 26, 34);
};

// A small card-shaped label over a pile showing the card that would fit there: it fades in, stays
// four seconds and fades out. Pooled.
class CardHintViewModel : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kNoCardMessage = "Cannot update UI because no model card!";

  void Show(CardPileModel* pile, std::shared_ptr<RAVazuruzud::CardHint> hint, platform::SceneObject* target,
            SolitaireBoardCardHint* boardCardHint);
  void Hide(bool removedFromExpiredTime);
  void ReleaseObject() override;
  virtual void Init();
  virtual void UpdateUINow();
  void AttachModel(std::shared_ptr<RAVazuruzud::CardHint> hint);
  void SetInteractibility(bool value);
  std::shared_ptr<RAVazuruzud::CardHint> GetCardHint() const { return card; }
  void SetCardHint(std::shared_ptr<RAVazuruzud::CardHint> hint) { card = std::move(hint); }
  float GetViewTimeElapsed() const;

  // Builds the label template's object tree.
  static platform::SceneObject* Build(platform::SceneObject* parent);

  std::shared_ptr<RAVazuruzud::CardHint> card;
  platform::Handle<CardHintViewAttributes> attributes;
  platform::Handle<platform::SceneObject> hintKing;
  platform::Handle<platform::SceneObject> hintTableau;
  platform::Handle<platform::Text> cardValueTableau, suitUpTableau, suitDownTableau;
  platform::Handle<platform::SceneObject> hintFoundation;
  platform::Handle<platform::Text> cardValueFoundation, suitFoundation;
  platform::Handle<platform::CanvasGroup> uiCanvasGroup;
  float fadeDuration = 0.25f;
  float cardHintRemoveDuration = 4.0f;
  platform::Tween removeSequence, fadeInSequence, fadeOutSequence;
  CardPileModel* pileCardBelongsTo = nullptr;
};

}  // namespace Quenfold
