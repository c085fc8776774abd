/*
 * Gives a card board its visual feedback: floating score numbers, highlight clean-up, a layered
 * tilt and a particle pull. A score message from the board's bus takes a number from the object
 * pool, places it, starts its tween and sets its text; the number goes back to the pool when the
 * owning view is released. The highlight manager follows change messages on the same kind of bus
 * and clears what it has gathered once cards land or the deck resets. The tilt and the particle
 * pull use no bus and work only on scene objects.
 */
#include "classic_board/views/scoring_effects.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/animation/transform_tweens.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

using RAVazuruzud::Card;

namespace {
constexpr const char* kNoNumber = "lastFloatingScoreInstance is null after generate";

void PlayTweensUnder(platform::SceneObject& object) {
  for (platform::TweenAnimation* animation : object.GetComponentsInChildren<platform::TweenAnimation>(true))
    animation->CreateTween();
}
}  // namespace

// --- floating scores ---

void ScoringAnimationsViewModel::AttachToBoardBus(SolitaireBoardKlondikeVM* board) {
  // The old bus is left before the new one is stored, so attaching again neither doubles the
  // listener nor keeps the former board's scores coming. A null board or model leaves no bus, and
  // AddListeners then does nothing.
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  boardView = board;
  boardBus = board != nullptr && board->getModel() != nullptr ? board->getModel()->myBus : nullptr;
  AddListeners();
}

void ScoringAnimationsViewModel::AddListeners() {
  if (!boardBus) return;
  boardBus->AddListener<BoardChannel::ScoreUpdateEvent>(
      static_cast<ListenerOwner*>(this), [this](BoardChannel::ScoreUpdateEvent& e) { AtScoreUpdateEvent(e); });
}

void ScoringAnimationsViewModel::AtScoreUpdateEvent(BoardChannel::ScoreUpdateEvent& e) {
  try {
    if (GetSceneObject() == nullptr || !IsActiveAndEnabled()) return;
    // Only a gain shows a number; an undo or penalty that lowers the score, or an unchanged score,
    // ends here.
    if (e.score <= e.oldScore) return;
    if (e.cards.empty()) {
      Logger::Error("ScoringAnimationsViewModel score update without cards");
      return;
    }
    if (e.cards.front() == nullptr) return;
    platform::SceneObject* parent = boardView != nullptr ? boardView->animationLayer.Get() : nullptr;
    platform::SceneObject* number = platform::ObjectPool::Instance().Spawn(kNumberTemplate, parent);
    if (number == nullptr) {
      Logger::Error("ScoringAnimationsViewModel could not take a number from the pool");
      return;
    }
    lastFloatingScoreInstance = number;
    // The pool can hand out an object that this view has used before, so the list takes it only if
    // it is not there yet and ReleaseObject meets each number once.
    if (std::none_of(allFloatingScores.begin(), allFloatingScores.end(),
                     [number](const auto& kept) { return kept.Get() == number; }))
      allFloatingScores.emplace_back(number);
    if (number->GetComponent<ScoringAnimationsNumber>() == nullptr) number->AddComponent<ScoringAnimationsNumber>();
    number->SetActive(true);
    number->SetName("ScoreAnimationNumber(on)");
    if (parent != nullptr) number->SetParent(parent, false);
    // A reused number still carries the transform of its last flight, so it is reset before the
    // new start position is worked out.
    GameObjectHelper::ResetLocalPositionScaleRotation(number);
    // Virtual, so a subclass can choose another path. Exceptions it throws for a missing board,
    // player or card view are caught and logged below, which keeps them away from the bus.
    PositionAnStartAnimate(number, e.cards, e.isBonus ? bonusPointAnimationDelay : 0.0f);
    if (auto* text = number->GetComponent<platform::Text>()) {
      // The text shows the difference, not the total: going from 100 to 115 gives "+15".
      text->SetText("+" + std::to_string(e.score - e.oldScore));
    } else {
      Logger::Error("Floating text does not have Text component");
    }
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

float ScoringAnimationsViewModel::RandomOffset(platform::SceneObject& number) {
  // The range is taken from the first number that has a width and then kept: a width of 200 with
  // factor 0.3 gives offsets from -60 to 60. While it is still zero, each call tries again and the
  // result is no offset.
  if (maxRandomOffset == 0.0f)
    if (const platform::RectTransform* rect = platform::RectTransform::Of(&number))
      maxRandomOffset = rect->GetRect().width * widthRandomFactor;
  if (maxRandomOffset <= 0.0f) return 0.0f;
  return std::uniform_real_distribution<float>(-maxRandomOffset, maxRandomOffset)(random_);
}

void ScoringAnimationsViewModel::PositionAnStartAnimate(platform::SceneObject* instance, const std::vector<Card*>& cards,
                                                        float animationDelay) {
  if (instance == nullptr) throw Exception(kNoNumber);
  RAVazuruzud::SolitaireBoardModel* model = boardView != nullptr ? boardView->getModel() : nullptr;
  if (model == nullptr || model->player == nullptr) throw Exception("boardView/is null after cards destination");
  platform::Transform& transform = instance->GetTransform();
  Card* first = cards.front();
  // The local player's number starts at the card itself. For an opponent it starts at the
  // foundation of the card's suit, and if that foundation has no view it stays at the reset
  // position.
  if (model->player->IsLocalPlayer()) {
    if (boardView->cardModelToViewModel.empty()) {
      Logger::Warn("ScoringAnimationsViewModel CardsReach The game is finished or not started");
      return;
    }
    CardViewModel* view = boardView->ViewOf(first);
    if (view == nullptr) throw Exception("ScoringAnim cannot find the model for card " + first->ToString());
    transform.SetPosition(view->GetSceneObject()->GetTransform().Position());
  } else if (CardPileViewModel* foundation = boardView->ViewOf(model->pileFoundations.at(first->Suit()))) {
    transform.SetPosition(foundation->GetSceneObject()->GetTransform().Position());
  }
  // The scatter is added in local space after the world position is set, with a separate random
  // draw for each axis.
  platform::Vector3 local = transform.LocalPosition();
  local.x += RandomOffset(*instance);
  local.y += RandomOffset(*instance);
  transform.SetLocalPosition(local);
  // The callback may run after the delay, when the number could already be destroyed, so it holds
  // a handle and checks it instead of keeping the raw pointer.
  platform::Handle<platform::SceneObject> number(instance);
  const platform::Vector3 end = GetSceneObject()->GetTransform().Position();
  platform::Sequence sequence = platform::CreateSequence();
  // A delayed number stays hidden until its callback runs. With the default values a bonus waits
  // 0.5 s, then moves for 2 s, and arrives 2.5 s after the message.
  if (animationDelay != 0.0f) {
    instance->SetActive(false);
    sequence.AppendInterval(animationDelay);
  }
  sequence.AppendCallback([number] {
    if (platform::SceneObject* live = number.Get()) {
      live->SetActive(true);
      if (auto* mark = live->GetComponent<ScoringAnimationsNumber>()) mark->AtStartAnim();
      PlayTweensUnder(*live);
    }
  });
  sequence.Append(platform::MoveTo(transform, end, numberMoveAnimDuration));
  sequence.Play();
}

// Listeners go first, while the bus pointer is still held, so no score message can start a number
// during the teardown. The numbers are handed back next, and this view's own object last, and only
// if it came from the pool.
void ScoringAnimationsViewModel::ReleaseObject() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus) boardBus->RemoveAllListeners(self);
  boardBus.reset();
  EventBus::Instance().RemoveAllListeners(self);
  boardView = nullptr;
  for (const auto& handle : allFloatingScores)
    if (platform::SceneObject* number = handle.Get())
      if (auto* release = number->GetComponent<ScoringAnimationsNumber>()) release->ReleaseObject();
  allFloatingScores.clear();
  if (platform::ObjectPool::Instance().IsSpawned(GetSceneObject())) platform::ObjectPool::Instance().Release(GetSceneObject());
}

void ScoringAnimationsViewModel::OnDestroy() {
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

namespace RAVazuruzud {

// Starts at the foundation of the first card's suit, whichever pile the card went to, and ignores
// the delay. With the defaults, a foundation at local y 50 gives a start at 150 and an end at 250.
void SinglePlayerScoringAnimationsVM::PositionAnStartAnimate(platform::SceneObject* instance,
                                                             const std::vector<Card*>& cards, float) {
  if (!IsActiveAndEnabled()) return;
  try {
    if (instance == nullptr) throw Exception(kNoNumber);
    SolitaireBoardModel* model = boardView != nullptr ? boardView->getModel() : nullptr;
    if (model == nullptr) throw Exception("boardView/is null after cards destination");
    platform::Transform& transform = instance->GetTransform();
    if (CardPileViewModel* foundation = boardView->ViewOf(model->pileFoundations.at(cards.front()->Suit())))
      transform.SetPosition(foundation->GetSceneObject()->GetTransform().Position());
    platform::Vector3 local = transform.LocalPosition();
    local.y += foundationYOffset;
    if (addRandomXOffset) local.x += RandomOffset(*instance);
    transform.SetLocalPosition(local);
    instance->SetActive(true);
    if (auto* mark = instance->GetComponent<ScoringAnimationsNumber>()) mark->AtStartAnim();
    platform::LocalMoveY(transform, local.y + static_cast<float>(verticalMovement), numberMoveAnimDuration, true);
    AnimationHelper::StartAllAnimationsInChildren(instance, "SCORE");
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace RAVazuruzud

void ScoringAnimationsNumber::ReleaseObject() {
  // Makes a second release harmless: the flag is cleared at once, so the object is handed back
  // only once per started animation.
  if (!used) return;
  used = false;
  platform::SceneObject* object = GetSceneObject();
  for (platform::TweenAnimation* animation : object->GetComponentsInChildren<platform::TweenAnimation>(true))
    if (platform::Tween tween = animation->GetTween()) tween.Rewind();
  if (resetAlphaOnRelease)
    if (auto* graphic = object->GetComponentInChildren<platform::Graphic>(true)) {
      platform::Color color = graphic->GetColor();
      color.a = 0.0f;
      graphic->SetColor(color);
    }
  object->SetName("ScoreAnimationNumber(outoforder)");
  if (platform::ObjectPool::Instance().IsSpawned(object)) platform::ObjectPool::Instance().Release(object);
}

void ScoringAnimationsNumber::OnDestroy() {
  // A number destroyed with its parent is gone: the pool drops its handle, nothing to hand back.
  used = false;
}

// --- highlight clean-up ---

CardHighlightManager::CardHighlightManager(std::shared_ptr<IEventBus> userBoardBus)
    : solitaireBoardBus(std::move(userBoardBus)) {
  if (solitaireBoardBus) {
    solitaireBoardBus->AddListener<BoardChannel::AfterCardHighlightChanged>(
        this, [this](BoardChannel::AfterCardHighlightChanged& e) {
          if (e.card == nullptr) return;
          // Erasing before the possible push keeps each card in the list at most once, however
          // often its highlight changes, and drops it when the highlight goes off.
          std::erase(highlightedCards, e.card);
          if (e.card->IsHighlighted()) highlightedCards.push_back(e.card);
        });
    solitaireBoardBus->AddListener<BoardChannel::AfterPileHighlightChanged>(
        this, [this](BoardChannel::AfterPileHighlightChanged& e) {
          if (e.pile == nullptr) return;
          std::erase(highlightedPiles, e.pile);
          if (e.pile->IsHighlighted()) highlightedPiles.push_back(e.pile);
        });
    solitaireBoardBus->AddListener<BoardChannel::AfterCardsReachedDestination>(this, [this](auto&) { ClearAll(); });
    solitaireBoardBus->AddListener<BoardChannel::DeckReset>(this, [this](auto&) { ClearAll(); });
  }
  // Listened for on the global bus, so it is registered even when there is no board bus.
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](auto&) { gameStarted = true; });
}

// The listeners capture this object, so both buses must forget it before it goes away.
CardHighlightManager::~CardHighlightManager() {
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

void CardHighlightManager::ClearAll() {
  // Until the start message arrives, landing cards and deck resets leave the highlights alone.
  if (!gameStarted) return;
  // Copies: each change message shrinks the lists meanwhile.
  for (Card* card : std::vector<Card*>(highlightedCards)) card->SetHighlight(RAVazuruzud::CardHighlight::NOT_HIGHLIGHTED);
  for (CardPileModel* pile : std::vector<CardPileModel*>(highlightedPiles)) pile->SetHighlight(PileHighlight::NOT_HIGHLIGHTED);
}

// --- tilt ---

void CardParallax::SetOffsets(float horizontal, float vertical) {
  pressHorizontal = std::clamp(horizontal, -1.0f, 1.0f);
  pressVertical = std::clamp(vertical, -1.0f, 1.0f);
  Apply();
}

void CardParallax::Apply() {
  // Vertical input turns the layers about x and horizontal input about y. At full input with
  // factor 0.1 the back layer turns 18 degrees and the front layer 9, and the difference gives the
  // depth. Each layer keeps its own z angle.
  const float x = pressVertical * offsetRotateXFactor * 180.0f;
  const float y = pressHorizontal * offsetRotateYFactor * 180.0f;
  if (platform::SceneObject* back = backLayer.Get()) {
    platform::Transform& t = back->GetTransform();
    t.SetLocalEulerAngles({x, y, t.LocalEulerAngles().z});
  }
  if (platform::SceneObject* front = frontLayer.Get()) {
    platform::Transform& t = front->GetTransform();
    t.SetLocalEulerAngles({x * 0.5f, y * 0.5f, t.LocalEulerAngles().z});
  }
}

// --- particle pull ---

void ParticleAttractor::Start() {
  QFBehaviour::Start();
  system_ = GetSceneObject()->GetComponent<platform::ParticleSystem>();
  if (platform::ParticleSystem* system = system_.Get()) {
    // A negative maximum is raised to zero before the cast, which would otherwise turn it into a
    // huge size. Doubling leaves spare room: 100 particles reserve 200 entries.
    const std::size_t room = static_cast<std::size_t>(std::max(system->maxParticles, 0)) * 2;
    toPositions_.reserve(room);
    fromPosition_.reserve(room);
    timers_.reserve(room);
  }
}

// Clamps each axis to the box, so a point already inside stays where it is. With centre x 300 and
// half size 50, x 100 becomes 250 and x 320 stays. The target must be alive, which Update checks
// first, and the half sizes must not be negative.
platform::Vector3 ParticleAttractor::ClosestPoint(platform::Vector3 from) const {
  const platform::Vector3 centre = target.Get()->GetTransform().Position();
  return {std::clamp(from.x, centre.x - targetExtents.x, centre.x + targetExtents.x),
          std::clamp(from.y, centre.y - targetExtents.y, centre.y + targetExtents.y),
          std::clamp(from.z, centre.z - targetExtents.z, centre.z + targetExtents.z)};
}

void ParticleAttractor::Update() {
  platform::ParticleSystem* system = system_.Get();
  if (system == nullptr || !target) return;
  const float dt = platform::Engine::Current().GetTime().DeltaTime();
  const int count = system->GetParticles(particles_);
  const float pull = system->startLifetime - delay;
  for (int i = 0; i < count; ++i) {
    platform::Particle& particle = particles_[static_cast<std::size_t>(i)];
    // Per-particle state is keyed by the seed rather than by the place in the array, so it does
    // not depend on a particle keeping its index between frames.
    const std::uint32_t key = particle.randomSeed;
    if (particle.remainingLifetime <= 0.0f) {
      toPositions_.erase(key);
      fromPosition_.erase(key);
      timers_.erase(key);
      continue;
    }
    // Still in free flight: with a lifetime of 5 s and a delay of 2 s, the pull starts once 3 s or
    // less remain.
    if (particle.remainingLifetime > particle.startLifetime - delay) continue;
    // Start and end points are fixed on the first pulled frame, so a target that moves later does
    // not bend the path of this particle.
    if (!fromPosition_.contains(key)) {
      fromPosition_[key] = particle.position;
      toPositions_[key] = ClosestPoint(particle.position);
      timers_[key] = 0.0f;
    }
    float& timer = timers_[key];
    timer += dt;
    // With a pull of 3 s, a timer at 1.5 s gives 0.5, which InQuad eases to 0.25 of the way. If
    // the delay uses up the whole lifetime there is no time to ease, so the particle goes straight
    // to its end point.
    const float k = pull > 0.0f ? static_cast<float>(platform::Evaluate(ease, std::min(timer / pull, 1.0f))) : 1.0f;
    const platform::Vector3 a = fromPosition_[key];
    const platform::Vector3 b = toPositions_[key];
    particle.position = {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
  }
  // The loop changed only the local copies, so they are written back for the new positions to
  // show.
  system->SetParticles(particles_, count);
  // Particles can vanish without being seen here with an expired lifetime; an empty system is the
  // moment to drop any entries they left.
  if (count == 0 && !timers_.empty()) {
    toPositions_.clear();
    fromPosition_.clear();
    timers_.clear();
  }
}

}  // namespace Quenfold
