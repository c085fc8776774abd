#pragma once

#include <memory>
#include <string>

#include "board_view/views/board_view_rect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
class Text;
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

namespace BoardV2 {
class Card;
class PlayingCard;
class SmarterDragAndTouch;
}  // namespace BoardV2
class LightCardView;
class PlayingCardView;
class TreasureHuntCardView;

// The scene component that shows one card. Its graphics sit on `animationContainer`, the child
// that animations move, turn and fade, so the card view itself can stay in its pile.
class CardView : public platform::Component {
 public:
  enum class Face { Up, Down };

  void Start() override;

  virtual void Init() = 0;
  virtual void AttachCard(std::shared_ptr<BoardV2::Card> card) = 0;
  virtual void UpdateUI() = 0;
  virtual void ForceUIFace(Face face) = 0;
  // Back to the pool, ready for another card.
  virtual void ReleaseObject();

  // The view itself when it is exactly of that kind, else none.
  PlayingCardView* AsPlayingCardView();
  LightCardView* AsLightCardView();
  TreasureHuntCardView* AsTreasureHuntCardView();

  // The world rectangle of the card's graphics, for drop tests.
  virtual BoardViewRect GetRect() const;
  bool SetHighlight(bool on);
  platform::RectTransform* animationRectTransform() const;
  // Puts the graphics back on the card, filling it, wherever an animation left them.
  void TakeGraphicsBack();

  BoardV2::SmarterDragAndTouch* cardViewInput = nullptr;
  std::shared_ptr<BoardV2::Card> myCard;
  platform::Handle<platform::SceneObject> highlightContainer;
  platform::Handle<platform::SceneObject> animationContainer;
};

// Chooses the pictures of a playing card: painted faces by suit and value, and the back.
class CardViewAttributes : public platform::Component {
 public:
  static constexpr int numSuits = 4;
  platform::SpriteRef GetBackgroundSprite(const BoardV2::PlayingCard& card) const;
  platform::SpriteRef GetFaceSprite(const BoardV2::PlayingCard& card) const;
  platform::SpriteRef cardBack = platform::Sprite::CardBack();
};

// A playing card: one picture, its face or its back.
class PlayingCardView : public CardView {
 public:
  void Init() override;
  void AttachCard(std::shared_ptr<BoardV2::Card> card) override;
  void UpdateUI() override;
  void ForceUIFace(Face face) override;

  platform::Image* background = nullptr;
  CardViewAttributes* attributes = nullptr;
};

// A playing card of the developers' debug board: it always shows the card's face, darkened by an
// overlay while the card lies face down, and carries a label that debug tools write on.
class DebugPlayingCardView : public PlayingCardView {
 public:
  void UpdateUI() override;
  // Overlay and label only for a face-down card; the label is emptied; the face is shown either way.
  void ForceUIFace(Face face) override;

  platform::SpriteRef GetCardFace() const;
  platform::SpriteRef GetCardBackground(Face) const { return GetCardFace(); }
  static bool IsDebugScene() { return true; }
  void SetCardText(const std::string& text);

  platform::Image* debugCardOverlay = nullptr;
  platform::Text* debugCardText = nullptr;
};

}  // namespace Quenfold
