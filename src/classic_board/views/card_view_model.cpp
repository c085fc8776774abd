#include "classic_board/views/card_view_model.h"

#include "platform/scene/object_pool.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace Quenfold {

void CardViewModel::AttachModel(RAVazuruzud::Card* model) {
  card = model;
  UpdateUINow();
}

void CardViewModel::Update() {
  if (uiDirty) UpdateUINow();
}

void CardViewModel::ReleaseObject() {
  platform::KillTarget(this);
  if (platform::CanvasGroup* group = ui_canvas_group.Get()) group->SetAlpha(1.0f);
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
