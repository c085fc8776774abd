#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

namespace RAVazuruzud {
class Card;
class CardViewAttributes;
}  // namespace RAVazuruzud

// Stand-in: the classic card view, with what the controller's card view builds on; the classic board
// grows its drawing, input and move animations.
class CardViewModel : public QFBehaviour, public IPoolRelease {
 public:
  // Binds the card and redraws at once.
  void AttachModel(RAVazuruzud::Card* model);
  // Finds the view's parts.
  virtual void Init() {}
  // Redraws now.
  virtual void UpdateUINow() { uiDirty = false; }
  // Redraws at the next update.
  void UpdateUI() { uiDirty = true; }
  // Kills its tweens, resets the alpha and hands the view back to the object pool.
  void ReleaseObject() override;

  RAVazuruzud::Card* card = nullptr;
  platform::Handle<RAVazuruzud::CardViewAttributes> attributes;
  platform::Handle<platform::Image> ui_img;
  platform::Handle<platform::SceneObject> ui_highlight;
  platform::Handle<platform::SceneObject> ui_card_stars_trail;
  platform::Handle<platform::CanvasGroup> ui_canvas_group;
  bool uiDirty = false;
  // The input's tutorial switch: false makes the card neither draggable nor tappable.
  bool canDragAndTouchDuringTutorial = true;

 protected:
  void Update() override;
};

}  // namespace Quenfold
