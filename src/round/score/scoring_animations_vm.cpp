#include "round/score/scoring_animations_vm.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/cards/pile.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/animation/transform_tweens.h"
#include "platform/animation/tween_animation.h"
#include "platform/render/renderer.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::BoardV2::Score {

namespace {

// How many boards are being played, each wanting a round's numbers from the pool.
int playingBoards = 0;

constexpr const char* kNoNumberMessage = "lastFloatingScoreInstance is null after generate";
constexpr const char* kNoBoardMessage = "boardView/is null after cards destination";

bool RoundStarted(const SolitaireBoardModel* board) { return board && RoundPhases::IsStarted(board->Phase()); }

// Every tween animation under the object, inactive ones included.
void PlayAllTweenAnimations(platform::SceneObject& object) {
  for (platform::TweenAnimation* animation : object.GetComponents<platform::TweenAnimation>()) animation->CreateTween();
  for (const auto& child : object.Children()) PlayAllTweenAnimations(*child);
}

platform::SceneObject* MakeFloatingScore(platform::SceneObject* parent) {
  platform::SceneObject* number = platform::CreateUiObject("ScoreAnimationNumber", parent);
  number->GetComponent<platform::RectTransform>()->SetSizeDelta({220.0f, 90.0f});
  auto* text = number->AddComponent<platform::Text>();
  text->SetFontSize(64);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(platform::Color{1.0f, 0.86f, 0.3f, 1.0f});
  text->SetRaycastTarget(false);
  // Dark edges keep it readable over a white card as over the felt.
  auto* outline = number->AddComponent<platform::OutlineEffect>();
  outline->SetEffectColor(platform::Color{0.1f, 0.08f, 0.0f, 0.85f});
  outline->SetEffectDistance({3.0f, 3.0f});
  // Seen at once, then fading away as it rises: the numbers of a round stay out of the pool
  // until the round stops, so they must not stay on the board.
  platform::Handle<platform::CanvasGroup> group(number->AddComponent<platform::CanvasGroup>());
  auto* fade = number->AddComponent<platform::TweenAnimation>();
  fade->id = "SCORE";
  fade->kind = platform::TweenAnimation::Kind::Float;
  fade->isFrom = true;
  fade->endFloat = 1.0f;
  fade->delay = 0.8f;
  fade->duration = 1.2f;
  fade->autoGenerate = false;
  fade->SetFloatAccessor([] { return 0.0f; }, [group](float alpha) {
    if (platform::CanvasGroup* live = group.Get()) live->SetAlpha(alpha);
  });
  return number;
}

// The numbers' generator of a game screen, stretched over the slot it is put in.
platform::SceneObject* MakeGenerator(platform::SceneObject* parent) {
  platform::SceneObject* generator = platform::CreateUiObject(ScoringAnimationsVM::kGeneratorTemplate, parent);
  platform::RectTransform::Of(generator)->Stretch();
  // The head-to-head screen has one for each board.
  generator->AddComponent<Insertable>()->labels =
      std::vector<std::string>{ScoringAnimationsVM::kGeneratorSlot, ScoringAnimationsVM::kOpponentGeneratorSlot};
  // The game screen's foundations stand right under its menu bar: the numbers rise from the card's
  // lower half and end on the card, short of the bar that would hide them.
  auto* numbers = generator->AddComponent<SinglePlayerScoringAnimationsVM>();
  numbers->foundationYOffset = -120.0f;
  // A narrow spread keeps the numbers of the leftmost foundation on the screen.
  numbers->widthRandomFactor = 0.08f;
  return generator;
}

const bool scoringAnimationsVmRegistered = [] {
  RegisterFloatingScoreTemplate();
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  bundle.AddTemplate(ScoringAnimationsVM::kFeature, "default", ScoringAnimationsVM::kGeneratorTemplate, MakeGenerator);
  // Listed by feature too, so the game screens' preload warms the pool the numbers come from.
  bundle.AddAsset(ScoringAnimationsVM::kFeature, "default", "ScoreAnimationNumber",
                  std::make_shared<const platform::TemplateAsset>(ScoringAnimationsVM::kTemplate));
  return true;
}();

}  // namespace

void RegisterFloatingScoreTemplate() { platform::TemplateRegistry::Register(ScoringAnimationsVM::kTemplate, MakeFloatingScore); }

void ScoringAnimationsVM::Init(SolitaireBoardModel* board) {
  myBoard = board;
  // Room for a round's numbers: one a card and the kings bonus.
  constexpr std::size_t kNumbersARound = 64;
  allFloatingScores.reserve(kNumbersARound);
  tweens_.reserve(16);
  // The numbers of every board being played wait in the pool before the round starts, and this
  // board's layer has room for its own, so scoring makes no objects and grows no list.
  if (!playing_) {
    playing_ = true;
    ++playingBoards;
  }
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  const int made = pool.WarmUp(kTemplate, playingBoards * static_cast<int>(kNumbersARound));
  // The numbers just made, the last parked and so the first handed out, get a spawned number's
  // name now: a name that long takes heap, which the move that first shows one must not.
  if (made > 0) {
    std::vector<platform::SceneObject*> named;
    named.reserve(static_cast<std::size_t>(made));
    for (int i = 0; i < made; ++i) {
      platform::SceneObject* number = pool.Spawn(kTemplate);
      if (number == nullptr) break;
      number->SetName(kSpawnedName);
      named.push_back(number);
    }
    for (platform::SceneObject* number : named) pool.Release(number);
  }
  SolitaireBoardView* view = boardView_.Of(myBoard);
  if (platform::SceneObject* layer = view ? view->animationContainer.Get() : nullptr) {
    layer->ReserveChildren(kNumbersARound);
  }
  AddListeners();
}

void ScoringAnimationsVM::AddListeners() {
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(
        this, [this](BoardV2Channel::ScoreUpdateEvent& e) { AtScoreUpdateEvent(e); });
  }
  EventBus::Instance().AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { AtStopGame(); });
}

void ScoringAnimationsVM::AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) {
  try {
    if (!GetSceneObject() || !IsActiveAndEnabled() || !RoundStarted(myBoard)) return;
    if (!e.isPositive() || !e.movePayload || !e.movePayload->HasCards()) return;
    platform::SceneObject* number = GenerateFloatingScore();
    lastFloatingScoreInstance = number;
    if (!number) {
      Logger::Error("AtScoreUpdateEvent but lastFloatingScoreInstance is null ");
      return;
    }
    PositionAndStartAnimate(e, e.isBonus ? bonusPointAnimationDelay : 0.0f);
    if (auto* text = number->GetComponent<platform::Text>()) {
      text->SetText("+" + std::to_string(e.score - e.oldScore));
    } else {
      Logger::Error("Floating text does not have Text component");
    }
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

platform::SceneObject* ScoringAnimationsVM::GenerateFloatingScore() {
  // Straight into the board's animation layer: by way of the scene's root it could not go while
  // the game ends, when a round finishing its moves still scores.
  SolitaireBoardView* view = boardView_.Of(myBoard);
  platform::SceneObject* layer = view ? view->animationContainer.Get() : nullptr;
  platform::SceneObject* number = platform::ObjectPool::Instance().Spawn(kTemplate, layer);
  if (!number) {
    Logger::Error(std::string("The template ") + kTemplate + " was destroyed while pooled");
    return nullptr;
  }
  bool known = false;
  for (const auto& kept : allFloatingScores) known = known || kept.Get() == number;
  if (!known) allFloatingScores.emplace_back(number);
  number->SetActive(true);
  if (number->Name() != kSpawnedName) number->SetName(kSpawnedName);
  number->GetTransform().ResetLocal();
  return number;
}

float ScoringAnimationsVM::RandomOffset(platform::SceneObject& number) {
  if (maxRandomOffset == 0.0f) {
    if (auto* rect = number.GetComponent<platform::RectTransform>()) maxRandomOffset = rect->GetRect().width * widthRandomFactor;
  }
  if (maxRandomOffset <= 0.0f) return 0.0f;
  return std::uniform_real_distribution<float>(-maxRandomOffset, maxRandomOffset)(random_);
}

void ScoringAnimationsVM::PositionAndStartAnimate(BoardV2Channel::ScoreUpdateEvent& e, float delay) {
  platform::SceneObject* number = lastFloatingScoreInstance.Get();
  if (!number) throw Exception(kNoNumberMessage);
  SolitaireBoardView* view = boardView_.Of(myBoard);
  if (!myBoard || !view || !myBoard->player) throw Exception(kNoBoardMessage);
  if (CardView* card = view->GetCardView(e.movePayload->cards.front().get())) {
    number->GetTransform().SetPosition(card->GetSceneObject()->GetTransform().Position());
  }
  platform::Vector3 local = number->GetTransform().LocalPosition();
  local.x += RandomOffset(*number);
  local.y += RandomOffset(*number);
  local.z = 0.0f;
  number->GetTransform().SetLocalPosition(local);
  platform::Sequence sequence = platform::CreateSequence();
  if (delay != 0.0f) sequence.AppendInterval(delay);
  platform::Handle<platform::SceneObject> handle(number);
  sequence.AppendCallback([this, handle] {
    if (!RoundStarted(myBoard)) return;
    platform::SceneObject* shown = handle.Get();
    if (!shown) throw Exception(std::string(kNoNumberMessage) + " (2)");
    shown->SetActive(true);
    tweens_.push_back(platform::MoveTo(shown->GetTransform(), GetSceneObject()->GetTransform().Position(), numberMoveAnimDuration));
    PlayAllTweenAnimations(*shown);
  });
  tweens_.push_back(sequence);
}

void SinglePlayerScoringAnimationsVM::PositionAndStartAnimate(BoardV2Channel::ScoreUpdateEvent& e, float) {
  if (!IsActiveAndEnabled()) return;
  try {
    platform::SceneObject* number = lastFloatingScoreInstance.Get();
    if (!number) throw Exception(kNoNumberMessage);
    SolitaireBoardView* view = boardView_.Of(myBoard);
    if (!myBoard || !view || !myBoard->player) throw Exception(kNoBoardMessage);
    if (PileView* foundation = e.movePayload->destination ? view->GetPileView(e.movePayload->destination.get()) : nullptr) {
      number->GetTransform().SetPosition(foundation->GetSceneObject()->GetTransform().Position());
    }
    platform::Vector3 local = number->GetTransform().LocalPosition();
    local.y += foundationYOffset;
    local.z += foundationZOffset;
    if (addRandomXOffset) local.x += RandomOffset(*number);
    number->GetTransform().SetLocalPosition(local);
    number->SetActive(true);
    // Risen by whole units, as the label's pixels are.
    const float endY = local.y + static_cast<float>(verticalMovement);
    // Those done make room, so the list keeps its size through the round.
    std::erase_if(tweens_, [](const platform::Tween& tween) { return !tween.IsActive(); });
    tweens_.push_back(platform::LocalMoveY(number->GetTransform(), endY, numberMoveAnimDuration, true));
    AnimationHelper::StartAllAnimationsInChildren(number, "SCORE");
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void ScoringAnimationsVM::StopPlaying() {
  if (!playing_) return;
  playing_ = false;
  --playingBoards;
}

void ScoringAnimationsVM::AtStopGame() {
  StopPlaying();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  lastFloatingScoreInstance.Reset();
  for (platform::Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  for (const auto& kept : allFloatingScores) {
    platform::SceneObject* number = kept.Get();
    if (!number) continue;
    platform::KillTarget(number);
    if (pool.IsSpawned(number)) pool.Release(number);
  }
  allFloatingScores.clear();
  if (pool.IsSpawned(GetSceneObject())) pool.Release(GetSceneObject());
}

void ScoringAnimationsVM::OnDestroy() {
  StopPlaying();
  for (platform::Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  SolitaireBoardGOComponent::OnDestroy();
}

}  // namespace Quenfold::BoardV2::Score
