/*
 * Plays a celebration in which pooled 3D cards leave the foundations for the places an animation
 * asset gives them, then turn and shrink away together. Play() starts a routine that sets up the
 * camera and container, builds meshes, spawns cards and starts their tweens, with frame waits
 * between the stages. The foundation positions come from either of two board implementations,
 * whose own card views are hidden on the way. FinalAnimation() ends the run through Finished(),
 * while Release() returns the cards to the pool and takes back the camera and container.
 */
#include "board_view/card_animations/card_3d_animation_player.h"

#include <stdexcept>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/card_animations/card_3d.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "classic_board/card_debug.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/resource_loader.h"
#include "platform/animation/transform_tweens.h"
#include "platform/maths/random.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "round/game/game_klondike_base.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::CardAnimations {

namespace {

constexpr const char* kFeature = "4kingsAnimation";
constexpr const char* kCardResource = "3DCard";
constexpr const char* kRecycledName = "Card3D Recycled";

platform::Vector3 Times(platform::Vector3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }

// A throw and an empty result from the loader both lead to the fallback name,
// "4kingsAnimation/default/3DCard".
std::string CardTemplateName() {
  try {
    if (auto prefab = ResourceLoader::LoadPrefab(std::string(kFeature), std::string(kCardResource))) return prefab->Name();
  } catch (const std::exception&) {
    // Not in this build's inventory: the template registered under its own name serves.
  }
  return std::string(kFeature) + "/default/" + kCardResource;
}

CardSuit SuitOf(BoardV2::PlayingCard::Suit suit) {
  switch (suit) {
    case BoardV2::PlayingCard::Suit::Spade: return CardSuit::SPADE;
    case BoardV2::PlayingCard::Suit::Diamond: return CardSuit::DIAMOND;
    case BoardV2::PlayingCard::Suit::Heart: return CardSuit::HEART;
    case BoardV2::PlayingCard::Suit::Club: return CardSuit::CLUB;
  }
  throw std::logic_error("The method or operation is not implemented.");
}

// Asks the bus for the current game by adding a listener and removing it at once, so an answer
// counts only if it arrives during AddListener. The lambda writes to a local by reference, which
// is why the listener must be gone before the function returns. With no bus or no answer, the
// board is looked up by object name, and the result may still be null.
SolitaireBoardKlondikeVM* ClassicUserBoard(IEventBus* bus, const void* owner) {
  SolitaireBoardKlondikeVM* view = nullptr;
  if (bus != nullptr) {
    bus->AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
        owner, [&view](StickyChannel::ProviderRequestAsync<GameKlondikeBase>& e) {
          if (e.Instance() != nullptr && e.Instance()->userSolitaireBoardViewModel != nullptr) {
            view = e.Instance()->userSolitaireBoardViewModel;
          }
        });
    bus->RemoveListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(owner, {});
  }
  if (view == nullptr) {
    if (platform::SceneObject* o = platform::Engine::Current().FindObject("SolitaireBoardUser")) {
      view = o->GetComponent<SolitaireBoardViewModel>();
    }
  }
  return view;
}

}  // namespace

void Card3DAnimationPlayer::Play(int index) {
  // An inactive player ignores the request: no routine starts and Finished() is not called.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(PlayRoutine(index));
}

void Card3DAnimationPlayer::Stop() { throw std::logic_error("Card3DAnimationPlayer Stop Not implemented!"); }

platform::Routine Card3DAnimationPlayer::PlayRoutine(int index) {
  co_await platform::NextFrame();
  // AnimateCard() does nothing while this optional is empty, so it has to be filled before any
  // card is animated.
  animationTweens.emplace();
  const int count = AnimationCount();
  if (index == -1) index = platform::Random::Range(0, count);
  // By now -1 has become a random pick. With three animations, 0 to 2 pass, while 3 or -2 ends the
  // run at once, as do an empty list and an empty slot.
  if (count == 0 || index < 0 || index >= count || !fourKings3DAnimations[static_cast<std::size_t>(index)]) {
    Finished();
    co_return;
  }
  // This reference is used again after two frame waits, so the list must keep the animation alive
  // until the cards have been started.
  const Card3DAnimationObject& asset = *fourKings3DAnimations[static_cast<std::size_t>(index)];
  if (auto* scaler = GetMyCustomCanvasScaler()) {
    if (platform::SceneObject* holder = scaler->GetScaledHolder()) customScalerScale = holder->GetTransform().LocalScale().x;
  }
  platform::SceneObject& root = platform::Engine::Current().Root();
  if (platform::Camera3D* camera = cameraToUse.Get()) {
    platform::Transform& t = camera->GetTransform();
    // Saved once, before the camera moves under the root, because local values depend on the
    // parent. A later run must not overwrite them with the pose used for playing.
    if (!cameraSaved_) {
      cameraSaved_ = true;
      cameraPosition_ = t.LocalPosition();
      cameraScale_ = t.LocalScale();
    }
    camera->GetSceneObject()->SetParent(&root, true);
    t.SetPosition(global3dCameraPosition);
    // Multiplies the scale the camera has now, so Release() must restore the saved one between
    // runs. At a factor of 0.5, two runs without it would leave a quarter of the original scale.
    t.SetLocalScale(Times(t.LocalScale(), customScalerScale));
    camera->SetEnabled(true);
  }
  if (platform::SceneObject* container = scaleContainer.Get()) {
    // The container takes its final pose before any card is parented to it, since the cards'
    // targets are local to it.
    container->SetParent(&root, true);
    container->GetTransform().SetPosition(finishedObjectPosition);
    container->GetTransform().SetLocalScale(Times(cardScale, customScalerScale));
    container->GetTransform().SetLocalEulerAngles(finishedObjectRotation);
  }
  // Must come before GenerateCards(), which looks its meshes up by name in the map filled here.
  GenerateMeshes();
  co_await platform::NextFrame();
  GenerateCards();
  co_await platform::NextFrame();
  if (cards.empty()) {
    // No foundation to stand the cards on: nothing to show.
    Finished();
    co_return;
  }
  float delay = 0.0f;
  for (Card3D* card : cards) {
    const CardData* data = asset.GetCardData(card->suit, card->value);
    // A card the asset does not mention stays where it was spawned and uses up no time slot. If
    // the second of three cards has no data, the others start at 0 and at one interval.
    if (data == nullptr) continue;
    AnimateCard(card, data, animationDuration, delay);
    delay += kCardInterval;
  }
  // The delay is already one interval past the last card's start, so the finale begins one
  // interval and half a second after that card has landed.
  FinalAnimation(delay + animationDuration + 0.5f);
}

void Card3DAnimationPlayer::GenerateMeshes() {
  meshes.clear();
  if (!card3DMeshBuilder) return;
  for (const auto& [name, v] : card3DMeshBuilder->meshData()) {
    // One mesh per name, shared by all the cards that show it; the back cover, for example, is
    // built once.
    meshes[name] = std::make_shared<const platform::Mesh>(Card3DMeshBuilder::GenerateQuadMesh(name, {v[0], v[1]}, v[2], v[3]));
  }
}

std::shared_ptr<const platform::Mesh> Card3DAnimationPlayer::MeshNamed(const std::string& name) const {
  // An unknown name gives null, which leaves that part of the card without a mesh.
  auto it = meshes.find(name);
  return it != meshes.end() ? it->second : nullptr;
}

void Card3DAnimationPlayer::GenerateCards() {
  // Cards of an earlier run are kept and used again until Release() empties the list.
  if (!cards.empty()) return;
  GetFoundationPositions();
  // Runs second so that it wins: once it finds its board view it clears what the classic lookup
  // stored. If it returns early, the classic positions stand.
  GetFoundationPositionsBoardV2();
  cards.clear();
  if (foundationPositions.empty()) {
    Logger::Info(kNoPositionsLine);
    return;
  }
  const std::string templateName = CardTemplateName();
  const platform::Vector3 scale = Times(cardScale, customScalerScale);
  const platform::Vector3 numberScale = card3DMeshBuilder ? card3DMeshBuilder->cardNumberRelativeSize : platform::Vector3{1, 1, 1};
  for (CardSuit suit : RAVazuruzud::kCardSuits) {
    auto at = foundationPositions.find(suit);
    // King first, and this order is also the order of flight, because PlayRoutine() walks the list
    // from the front.
    for (int v = static_cast<int>(CardValue::KING); v >= static_cast<int>(CardValue::ACE); --v) {
      const auto value = static_cast<CardValue>(v);
      platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(templateName, nullptr);
      Card3D* card = object != nullptr ? object->GetComponent<Card3D>() : nullptr;
      // A failed spawn only makes the list shorter; the remaining cards still play.
      if (card == nullptr) continue;
      card->suit = suit;
      card->value = value;
      object->SetParent(&platform::Engine::Current().Root(), true);
      object->GetTransform().SetLocalScale(scale);
      object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      // A suit whose foundation was not found starts at the first one found.
      const platform::Vector3 base = at != foundationPositions.end() ? at->second : foundationPositions.begin()->second;
      // Each lower value stands 0.7 further along z: 13 gets an offset of 0, 12 gets 0.7 and 1
      // gets 8.4. This keeps the cards of a suit from sharing one plane.
      object->GetTransform().SetPosition({base.x, base.y, base.z + static_cast<float>(13 - v) * 0.7f});
      card->SetBack(MeshNamed("backcover"));
      card->SetFront(MeshNamed(Card3DMeshBuilder::GetMeshNameForCard(suit, value)));
      card->ApplyNumberMesh(MeshNamed(RAVazuruzud::CardDebug::CardValueText(value)));
      if (card->numberValue.Get() != nullptr) card->numberValue->GetTransform().SetLocalScale(numberScale);
      object->SetName(std::string(CardValueName(value)) + " " + RAVazuruzud::CardSuitName(suit));
      cards.push_back(card);
    }
  }
}

void Card3DAnimationPlayer::GetFoundationPositions() {
  SolitaireBoardKlondikeVM* view = ClassicUserBoard(eventBus, this);
  if (view == nullptr) {
    Logger::Info("SolitaireBoardViewModel is null!");
    return;
  }
  if (view->pileFoundationsView.empty()) return;
  foundationPositions.clear();
  for (const auto& [suit, pile] : view->pileFoundationsView) {
    if (pile == nullptr) continue;
    foundationPositions[suit] = pile->GetTransform().Position();
    for (CardViewModel* card : pile->GetAllCardViews()) {
      // Hidden so that the 3D cards can stand in for the pile; Release() does not show them again.
      if (card != nullptr) card->GetSceneObject()->SetActive(false);
    }
  }
}

void Card3DAnimationPlayer::GetFoundationPositionsBoardV2() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  // Any missing link in this chain means this kind of board is not in use, and the positions found
  // so far stay untouched.
  if (board == nullptr || !board->boardController || !board->boardController->boardState) return;
  SolitaireBoardView* view = game->GetBoardView(board);
  if (view == nullptr) {
    Logger::Info("Could not find user board view");
    return;
  }
  foundationPositions.clear();
  for (const auto& pile : board->boardController->boardState->GetFoundations()) {
    // The suit is read from the Foundation type, so a pile of another type is skipped.
    const auto* foundation = dynamic_cast<const BoardV2::Pile::Foundation*>(pile.get());
    if (foundation == nullptr) continue;
    PileView* pileView = view->GetPileView(pile.get());
    platform::SceneObject* container = pileView != nullptr ? pileView->GetContainer() : nullptr;
    if (container == nullptr) continue;
    foundationPositions[SuitOf(foundation->suit)] = container->GetTransform().Position();
    for (const auto& card : pile->cards) {
      if (CardView* cardView = view->GetCardView(card.get())) cardView->GetSceneObject()->SetActive(false);
    }
  }
}

void Card3DAnimationPlayer::AnimateCard(Card3D* card, const CardData* data, float duration, float delay) {
  if (card == nullptr || data == nullptr || !animationTweens) return;
  platform::Transform& t = card->GetTransform();
  // All cards are reparented at once, even those whose delay has yet to run. From here on the
  // asset's position, rotation and scale are relative to the container, and its final turn and
  // shrink carry every animated card along.
  card->GetSceneObject()->SetParent(scaleContainer.Get(), true);
  platform::Tween move = platform::LocalMoveTo(t, data->position, duration);
  move.SetDelay(delay);
  platform::Tween turn = platform::LocalRotate(t, data->rotation, duration, platform::RotateMode::Fast);
  turn.SetDelay(delay);
  platform::Tween grow = platform::ScaleTo(t, data->scale, duration);
  grow.SetDelay(delay);
  animationTweens->push_back(move);
  animationTweens->push_back(turn);
  animationTweens->push_back(grow);
}

// Waits for the given delay, turns the container for 3 seconds, shrinks it for 0.3 and then
// reports the end. With a delay of 5, the turn runs from 5 to 8 and Finished() comes at about 8.3.
// Without a container it comes at once.
void Card3DAnimationPlayer::FinalAnimation(float delay) {
  platform::SceneObject* container = scaleContainer.Get();
  if (container == nullptr) {
    Finished();
    return;
  }
  platform::Transform& t = container->GetTransform();
  // A full turn ends at the angle it began from, so a mode that takes the shortest way round would
  // show no movement.
  platform::Tween spin = platform::LocalRotate(t, {0.0f, 360.0f, 0.0f}, 3.0f, platform::RotateMode::FastBeyond360);
  spin.SetRelative(true);
  platform::Tween shrink = platform::ScaleTo(t, platform::Vector3{0.0f, 0.0f, 0.0f}, 0.3f);
  shrink.SetEase(platform::Ease::InQuad);
  // The callback runs seconds later, when the player may be gone. The handle is checked then,
  // where a captured this could dangle.
  platform::Handle<Card3DAnimationPlayer> self = this;
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(delay);
  sequence.Append(spin);
  sequence.Append(shrink);
  sequence.AppendCallback([self] {
    if (Card3DAnimationPlayer* me = self.Get()) me->Finished();
  });
  finalSequence_ = sequence;
}

void Card3DAnimationPlayer::ReleaseMeshes() { meshes.clear(); }

void Card3DAnimationPlayer::Release() {
  for (Card3D* card : cards) {
    if (card == nullptr) continue;
    // Tweens stop before the card goes back to the pool; otherwise they would go on moving an
    // object that may already be in use as another card.
    platform::KillTarget(card->GetSceneObject());
    card->ClearMeshes();
    card->GetSceneObject()->SetName(kRecycledName);
    platform::ObjectPool::Instance().Release(card->GetSceneObject());
  }
  // The pool owns these objects again, so the pointers must not be kept. The empty list also lets
  // GenerateCards() spawn a new set.
  cards.clear();
  ReleaseMeshes();
  if (platform::Camera3D* camera = cameraToUse.Get()) {
    // The parent is set first because the saved position and scale are local values.
    camera->GetSceneObject()->SetParent(GetSceneObject(), false);
    if (cameraSaved_) {
      camera->GetTransform().SetLocalPosition(cameraPosition_);
      camera->GetTransform().SetLocalScale(cameraScale_);
    }
    camera->SetEnabled(false);
  }
  if (platform::SceneObject* container = scaleContainer.Get()) {
    platform::KillTarget(container);
    // The container may be left at zero scale by the finale. That does no harm, as PlayRoutine()
    // sets its position, scale and rotation anew on the next run.
    container->SetParent(GetSceneObject(), false);
  }
  if (eventBus != nullptr) eventBus->RemoveAllListeners(this);
  if (animationTweens) animationTweens->clear();
}

}  // namespace Quenfold::CardAnimations
