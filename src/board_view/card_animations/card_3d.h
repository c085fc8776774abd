#pragma once

#include <memory>

#include "board_view/card_animations/card_3d_assets.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Texture;
}  // namespace platform

namespace Quenfold::CardAnimations {

// One 3D card of the celebration (the pooled template "3DCard"): a front and a back quad and the
// number over the front, drawn red or black by the suit.
class Card3D : public platform::Component {
 public:

  void SetFront(std::shared_ptr<const platform::Mesh> mesh);
  void SetBack(std::shared_ptr<const platform::Mesh> mesh);
  void ApplyNumberMesh(std::shared_ptr<const platform::Mesh> mesh);
  // Empties every mesh, as the pool takes the card back.
  void ClearMeshes();

  platform::Handle<platform::SceneObject> front;
  platform::Handle<platform::SceneObject> back;
  platform::Handle<platform::SceneObject> numberValue;
  platform::Handle<platform::SceneObject> numberValueRed;
  platform::Handle<platform::SceneObject> numberValueBlack;
  CardSuit suit = CardSuit::SPADE;
  CardValue value = CardValue::ACE;

  // The card texture every 3D card draws from, read from resources/ once.
  static std::shared_ptr<const platform::Texture> AtlasTexture();
  // Builds the template's object tree (registered with the celebration's templates).
  static platform::SceneObject* Build(platform::SceneObject* parent);
};

// Marks a 3D card object that can be picked out; no behaviour.
class Card3DSelectionBase : public platform::Component {};

}  // namespace Quenfold::CardAnimations
