#pragma once

#include "core/bus/game_event.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

namespace RAVazuruzud {
class Card;
}

// The selection shadow of a card focused by a remote or a gamepad; published on the user's board bus.
struct SolitaireBoardCardShadowsChannel : GameEvent {
  struct AddShadow;
  struct RemoveShadow;
};

struct SolitaireBoardCardShadowsChannel::AddShadow : SolitaireBoardCardShadowsChannel {
  // World centre and size of the cards the shadow lies under.
  platform::Vector3 shadowCenter;
  platform::Vector2 shadowSize;
  RAVazuruzud::Card* card = nullptr;
  platform::SceneObject* target = nullptr;
};

struct SolitaireBoardCardShadowsChannel::RemoveShadow : SolitaireBoardCardShadowsChannel {
  RAVazuruzud::Card* card = nullptr;
};

}  // namespace Quenfold
