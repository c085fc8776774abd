/*
 * Animates a balance display: the number counts up while pooled icons fly into it. Start lets the
 * subclass supply the first amount, then builds the icon pool and a few containers, one of which
 * is reserved for each running receipt. AddToQuantityText takes a free container, runs the count
 * as a tween and launches icons from it through FlyIcon. Overlapping receipts share currentAmount,
 * so the last one to finish sets it to the newest balance.
 */
#include "economy/views/base_currency_balance_vm.h"

#include <cmath>
#include <memory>
#include <random>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/iap_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/tween_position_animator.h"

namespace Quenfold {

namespace {
float RandomBetween(float low, float high) {
  static std::mt19937 generator{std::random_device{}()};
  // uniform_real_distribution needs low <= high; an empty or reversed range gives low instead, as
  // with a negative maxRandomIconsOffset.
  if (!(low < high)) return low;
  return std::uniform_real_distribution<float>(low, high)(generator);
}
}  // namespace

void BaseCurrencyBalanceVM::Start() {
  QFBehaviour::Start();
  // Must come before ShowAmount: the subclass can set currentAmount here, and without that the
  // display would start with the default -1.
  AttachListenersAndGetAmount();
  ShowAmount(currentAmount);
  BuildIconPool();
  eventBus->AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart&) { purchaseInprogress = true; });
  eventBus->AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd&) {
    // The update runs before the flag is cleared, so an override can still see that it was caused
    // by a purchase.
    UpdateTheCurrencyUI(true);
    purchaseInprogress = false;
  });
}

void BaseCurrencyBalanceVM::ShowAmount(int value) {
  if (amount != nullptr) amount->SetText(std::to_string(value));
}

int BaseCurrencyBalanceVM::FlyingIcons() const {
  int flying = 0;
  for (platform::SceneObject* pooled : iconsGO) flying += pooled != nullptr && pooled->ActiveSelf();
  return flying;
}

void BaseCurrencyBalanceVM::BuildIconPool() {
  if (iconAnimated.empty()) {
    Logger::Error("iconAnimated is null!");
    return;
  }
  while (static_cast<int>(iconsGO.size()) < iconPoolSize) {
    if (parentForIcon == nullptr) {
      Logger::Error("parentForIcon is null!");
      // A null entry still counts towards iconPoolSize; without it this loop would not end. Users
      // of the pool therefore test each entry for null.
      iconsGO.push_back(nullptr);
      continue;
    }
    platform::SceneObject* pooled = platform::TemplateRegistry::Instantiate(iconAnimated, parentForIcon);
    if (pooled == nullptr) {
      iconsGO.push_back(nullptr);
      continue;
    }
    pooled->GetTransform().ResetLocal();
    pooled->SetActive(false);
    iconsGO.push_back(pooled);
  }
  if (parentForIcon == nullptr) return;
  // The containers are siblings of parentForIcon with its position and scale. The bool marks a
  // container as busy, so iconParentsMaxCount limits how many receipts can animate at once.
  for (int i = 0; i < iconParentsMaxCount; ++i) {
    auto* container = platform::SceneObject::Create(parentForIcon->Name() + "(Clone " + std::to_string(i) + ")",
                                                    parentForIcon->Parent());
    container->AddComponent<platform::RectTransform>();
    container->GetTransform().SetLocalPosition(parentForIcon->GetTransform().LocalPosition());
    container->GetTransform().SetLocalScale(parentForIcon->GetTransform().LocalScale());
    iconParents.emplace_back(container, false);
  }
}

platform::Vector3 BaseCurrencyBalanceVM::TakeStartPoint() const {
  if (!randomIconPositions) return startPosition;
  // With the default offset of 50, a start at (200, 300) gives x between 150 and 250 and y between
  // 250 and 350.
  return {startPosition.x + RandomBetween(-maxRandomIconsOffset, maxRandomIconsOffset),
          startPosition.y + RandomBetween(-maxRandomIconsOffset, maxRandomIconsOffset), 0.0f};
}

platform::Routine BaseCurrencyBalanceVM::AddToQuantityText(int currencyToAdd, int allCurrency, bool waitForStartPosition) {
  // Stored before the first wait, so a count that finishes meanwhile already knows the newest
  // balance.
  latestBalance_ = allCurrency;
  if (icon != nullptr) AnimationHelper::StartAllAnimationsInChildren(icon, startAnimationId);
  platform::Vector3 start;
  // With true, startPosition is read after the delay, which leaves the caller time to set it. With
  // false it is read at once, so a later change does not move this receipt.
  if (waitForStartPosition) {
    co_await platform::Seconds(0.1f);
    start = TakeStartPoint();
  } else {
    start = TakeStartPoint();
    co_await platform::Seconds(0.1f);
  }
  std::pair<platform::SceneObject*, bool>* free = nullptr;
  for (auto& entry : iconParents) {
    if (!entry.second) {
      free = &entry;
      break;
    }
  }
  if (free == nullptr) {
    // Every container is busy: the number is right at once, without icons, rather than stale.
    Logger::Error(noContainerMessage);
    shownAtOnce_ = true;
    currentAmount = allCurrency;
    ShowAmount(allCurrency);
    co_return;
  }
  // Reserved before the next wait; otherwise another receipt could pick the same container in the
  // meantime.
  free->second = true;
  platform::SceneObject* container = free->first;
  container->GetTransform().SetPosition(start);
  platform::Vector3 local = container->GetTransform().LocalPosition();
  container->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});

  // Gives a running count a head start of one second, but does not wait for its end, so counts can
  // still overlap.
  if (runningAnimations > 0) co_await platform::Seconds(1.0f);
  ++runningAnimations;
  const int step = animationIconStep;
  // A step of 0 would divide by zero, so it gives no further icons. Halves round to the even
  // number by default: 12 units at step 5 give 2 (2.4), and 25 at step 10 also give 2 (2.5).
  const int icons = step == 0 ? 0 : static_cast<int>(std::nearbyint(static_cast<float>(currencyToAdd) / static_cast<float>(step)));
  int started = 1;
  int marker = currentAmount;
  FlyIcon(container);

  platform::Sequence sequence = platform::CreateSequence();
  // At most icons + 1 fly: the first at once, then one each time the count has risen by a step.
  sequence.Append(platform::To<int>([this] { return currentAmount; },
                                    [this, container, step, icons, started, marker](int x) mutable {
                                      if (shownAtOnce_) return;
                                      // The test uses the amount of the previous tick. From 100 to
                                      // 120 at step 5, icons is 4: the first has already flown,
                                      // the next leaves on the tick after the count reaches 105,
                                      // and at most 4 follow. started and marker live in the
                                      // lambda between ticks.
                                      if (x != currentAmount && currentAmount - marker >= step && icons >= started) {
                                        FlyIcon(container);
                                        ++started;
                                        marker = currentAmount;
                                      }
                                      currentAmount = x;
                                      ShowAmount(x);
                                    },
                                    allCurrency, totalAnimationDuration)
                      .SetEase(platform::Ease::Linear));
  // Keeps the container reserved until icons launched late in the count have landed: 0.5 + 1.0 =
  // 1.5 seconds with the defaults.
  sequence.AppendInterval(individualIconAnimationDuration + animationFinishedDelay);
  sequence.AppendCallback([this, container] {
    AnimationForIconsFinished();
    for (auto& entry : iconParents) {
      if (entry.first == container) entry.second = false;
    }
    --runningAnimations;
    if (runningAnimations == 0) {
      shownAtOnce_ = false;
      // Overlapping counts may write in either order. If receipts ending at 110 and 130 leave 110
      // on display, the last one to finish corrects it to 130 here.
      if (latestBalance_ >= 0 && currentAmount != latestBalance_) {
        currentAmount = latestBalance_;
        ShowAmount(currentAmount);
      }
    }
    addToQuantityTextSequence = platform::Sequence();
  });
  sequence.SetTarget(this);
  addToQuantityTextSequence = sequence;
}

// An inactive pool entry is a free one. When none is left, the icon is skipped and the count goes
// on without it.
void BaseCurrencyBalanceVM::FlyIcon(platform::SceneObject* container) {
  platform::SceneObject* flying = nullptr;
  for (platform::SceneObject* pooled : iconsGO) {
    if (pooled != nullptr && !pooled->ActiveSelf()) {
      flying = pooled;
      break;
    }
  }
  if (flying == nullptr) return;
  flying->SetActive(true);
  flying->SetParent(container);
  flying->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  const float offset = randomIconPositions ? RandomBetween(maxLeftOffsetFromCenter, maxRightOffsetFromCenter) : 0.0f;
  flying->GetTransform().SetLocalPosition({offset, 0.0f, 0.0f});
  platform::Vector3 target{};
  if (parentForIcon != nullptr && parentForIcon->Parent() != nullptr) target = parentForIcon->Parent()->GetTransform().Position();
  target.x += 10.0f;
  auto* mover = flying->GetComponent<TweenPositionAnimator>();
  if (mover == nullptr) mover = flying->AddComponent<TweenPositionAnimator>();
  AnimationHelper::StartAllAnimationsInChildren(flying, fadeAnimationId);
  mover->AnimateAtPosition(TweenPositionAnimatorStep(target, individualIconAnimationDuration, platform::Ease::Linear),
                           [this, flying](bool) {
                             // Deactivating the icon returns it to the pool; parent, scale and
                             // position are reset so that the next flight starts clean.
                             flying->SetActive(false);
                             flying->SetParent(parentForIcon);
                             flying->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
                             flying->GetTransform().SetLocalPosition({});
                           },
                           false);
}

void BaseCurrencyBalanceVM::OnDestroy() {
  // The sequence's callbacks use this, so it is stopped before the object is torn down.
  addToQuantityTextSequence.Kill(false);
  QFBehaviour::OnDestroy();
}

void BaseCurrencyBalanceVM::RemoveListeners() {
  addToQuantityTextSequence.Kill(false);
  if (parentForIcon != nullptr) {
    for (const auto& child : parentForIcon->Children()) platform::SceneObject::Destroy(child.get());
    // The pointers to destroyed icons must go too; with an empty pool FlyIcon finds nothing to
    // launch.
    iconsGO.clear();
  }
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
