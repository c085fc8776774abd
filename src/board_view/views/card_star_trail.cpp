/*
 * Makes a moving card glitter, taking its objects from a pool where it can. Take supplies a trail
 * and restarts it; the trail's Update then twinkles its halo children and counts time towards the
 * next Shed. Shed puts a sparkle on the flight layer, not under the trail, gives it a random look
 * and motion, and leaves it to its own Update, which animates it and gives it back when its life
 * is over. The trail must sit three levels below that layer, under graphics and container, or
 * nothing is shed.
 */
#include "board_view/views/card_star_trail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/maths/color.h"
#include "platform/render/effect_art.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

using platform::Color;

constexpr int kSparklePixels = 96;
constexpr Color kStarGold = Color::FromBytes(255, 222, 96);
constexpr Color kStarGlow = Color::FromBytes(255, 200, 70, 210);
// The sparkles' tints, from white-hot to deep gold.
constexpr Color kTints[] = {Color::FromBytes(255, 255, 255), Color::FromBytes(255, 244, 190),
                            Color::FromBytes(255, 226, 120), Color::FromBytes(255, 200, 90)};
// The twinkling stars round the card, from its centre in canvas units: the corners and the sides.
constexpr platform::Vector2 kHalo[] = {{-74.0f, 92.0f}, {76.0f, 60.0f}, {-70.0f, -50.0f}, {72.0f, -96.0f}};

// Zero without a current engine, so ages, turns and drifts stand still.
float DeltaTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().DeltaTime() : 0.0f;
}

platform::Image* AddSparkleImage(platform::SceneObject* object, Color tint, float size) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetSprite(CardStarTrail::SparkleSprite());
  image->SetColor(tint);
  // The stars lie over and around cards, so they must not catch the pointer in their place.
  image->SetRaycastTarget(false);
  auto* rect = object->GetComponent<platform::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({size, size});
  return image;
}

// Through the pool when the template is registered (a registry emptied by a test makes each one).
platform::SceneObject* TakeFromPool(const char* templateName, platform::SceneObject* parent,
                                    platform::SceneObject* (*make)(platform::SceneObject*)) {
  if (platform::TemplateRegistry::Has(templateName)) {
    // A spawn that yields nothing falls through to the factory, so the caller still gets an
    // object.
    if (platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(templateName, parent)) return object;
  }
  return make(parent);
}

void GiveToPool(platform::SceneObject* object) {
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  // Objects made directly by a factory are unknown to the pool and are destroyed instead, unless
  // their destruction has already begun.
  if (pool.IsSpawned(object)) {
    pool.Release(object);
  } else if (!object->BeingDestroyed()) {
    platform::SceneObject::Destroy(object);
  }
}

}  // namespace

platform::SpriteRef CardStarTrail::SparkleSprite() {
  // Painted once, on the first call; later calls share the same sprite.
  static const platform::SpriteRef sprite = platform::Sprite::FromTexture(
      "card_star_sparkle", platform::Texture::CreatePainted(kSparklePixels, kSparklePixels, [](platform::PixelBuffer& p) {
        platform::PaintSparkle(p, kStarGold, kStarGlow);
      }));
  return sprite;
}

platform::SceneObject* CardStarTrail::Make(platform::SceneObject* parent) {
  platform::SceneObject* trail = platform::CreateUiObject("CardStarTrail", parent);
  auto* rect = trail->GetComponent<platform::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  // A point at the parent's centre: the kHalo offsets are then measured from the middle of the
  // card.
  rect->SetSizeDelta({0.0f, 0.0f});
  int i = 0;
  for (platform::Vector2 at : kHalo) {
    platform::SceneObject* star = platform::CreateUiObject("HaloStar", trail);
    // Even stars are 64 units wide and odd ones 48; the four tints go round by index.
    AddSparkleImage(star, kTints[i % 4], i % 2 == 0 ? 64.0f : 48.0f);
    star->GetComponent<platform::RectTransform>()->SetAnchoredPosition(at);
    ++i;
  }
  trail->AddComponent<CardStarTrail>();
  return trail;
}

platform::SceneObject* CardStarTrail::MakeSparkle(platform::SceneObject* parent) {
  platform::SceneObject* star = platform::CreateUiObject(kSparkleName, parent);
  AddSparkleImage(star, kTints[0], 40.0f);
  star->AddComponent<CardStarSparkle>();
  return star;
}

// May return null, which Give accepts.
platform::SceneObject* CardStarTrail::Take(platform::SceneObject* parent) {
  // As the template's instance always was: none without the template.
  if (!platform::TemplateRegistry::Has(kTemplate)) return nullptr;
  platform::SceneObject* trail = TakeFromPool(kTemplate, parent, &Make);
  if (auto* component = trail->GetComponent<CardStarTrail>()) component->Restart();
  return trail;
}

void CardStarTrail::Give(platform::SceneObject* trail) {
  if (trail) GiveToPool(trail);
}

void CardStarTrail::Restart() {
  sinceShed_ = 0.0f;
  age_ = 0.0f;
  // The seed must not be zero: the shifts and xors in Random01 would keep a zero at zero for good.
  // Resetting it here makes each flight repeat the same sequence.
  seed_ = 0x2545F491u;
  // The halo as Make left it: upright and at its size.
  for (std::size_t i = 0; i < GetSceneObject()->ChildCount(); ++i) {
    platform::Transform& t = GetSceneObject()->Child(i)->GetTransform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalRotationZ(0.0f);
  }
}

float CardStarTrail::Random01() {
  // A small fixed sequence: the same move sheds the same sparkles.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1, and a float holds
  // it exactly.
  return static_cast<float>(seed_ & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Climbs from the trail to the graphics, their container and its parent; null as soon as one of
// them is missing.
platform::SceneObject* CardStarTrail::FlightLayer() const {
  platform::SceneObject* graphics = GetSceneObject()->Parent();
  platform::SceneObject* container = graphics ? graphics->Parent() : nullptr;
  return container ? container->Parent() : nullptr;
}

void CardStarTrail::Update() {
  const float dt = DeltaTime();
  age_ += dt;
  // The halo twinkles: each star swells and turns at its own pace.
  for (std::size_t i = 0; i < GetSceneObject()->ChildCount(); ++i) {
    platform::Transform& t = GetSceneObject()->Child(i)->GetTransform();
    // The 1.7 radians between neighbours keep the stars out of step; the scale swings between 0.40
    // and 1.10.
    const float phase = age_ * 9.0f + static_cast<float>(i) * 1.7f;
    const float s = 0.75f + 0.35f * std::sin(phase);
    t.SetLocalScale({s, s, 1.0f});
    t.SetLocalRotationZ(age_ * 120.0f * (i % 2 == 0 ? 1.0f : -1.0f));
  }
  sinceShed_ += dt;
  // A long frame sheds at most two, not a burst: that is every one a frame at 30 a second sheds.
  int shed = 0;
  // With an interval of 0.018, a frame of 0.033 sheds one sparkle and carries 0.015 over, so the
  // next such frame sheds two.
  while (sinceShed_ >= interval && shed < 2) {
    sinceShed_ -= interval;
    Shed();
    ++shed;
  }
  // Drops the backlog of a long frame: after 0.1 seconds two are shed and the 0.064 left is
  // cleared, or the following frames would go on catching up.
  if (sinceShed_ > interval) sinceShed_ = 0.0f;
}

void CardStarTrail::Shed() {
  platform::SceneObject* layer = FlightLayer();
  platform::SceneObject* container = GetSceneObject()->Parent() ? GetSceneObject()->Parent()->Parent() : nullptr;
  if (!layer || !container) return;
  platform::SceneObject* star = TakeFromPool(kSparkleTemplate, layer, &MakeSparkle);
  // Under the flying card, so the trail comes out from behind it.
  star->SetSiblingIndex(container->SiblingIndex());
  const float size = 40.0f + 44.0f * Random01();
  auto* image = star->GetComponent<platform::Image>();
  // The product stays below 3.99, so the index runs from 0 to 3. Setting the colour also undoes
  // the fade a pooled sparkle ended with.
  image->SetColor(kTints[static_cast<int>(Random01() * 3.99f)]);
  star->GetComponent<platform::RectTransform>()->SetSizeDelta({size, size});
  // Anywhere over the card, a little more towards its middle.
  const platform::Vector3 local{(Random01() - 0.5f) * 130.0f, (Random01() - 0.5f) * 170.0f, 0.0f};
  // The point is picked in the trail's space but set in world space, so the sparkle stays behind
  // when the card moves on.
  star->GetTransform().SetPosition(GetTransform().TransformPoint(local));
  // Hidden until its own Update grows it in; a pooled one would otherwise flash at its last size.
  star->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  star->GetTransform().SetLocalRotationZ(0.0f);
  auto* sparkle = star->GetComponent<CardStarSparkle>();
  sparkle->Restart();
  // Between 0.7 and 1.3 times sparkleLife: about 0.46 to 0.85 seconds at the default.
  sparkle->life = sparkleLife * (0.7f + 0.6f * Random01());
  sparkle->spin = (Random01() < 0.5f ? -1.0f : 1.0f) * (90.0f + 180.0f * Random01());
  // Up to 30 units a second sideways, and 20 to 60 downwards.
  sparkle->drift = {(Random01() - 0.5f) * 60.0f, -20.0f - 40.0f * Random01()};
}

void CardStarSparkle::Update() {
  const float dt = DeltaTime();
  age_ += dt;
  // Tested before the division below, so a life of zero ends here. The object has been given back
  // by then, hence the return.
  if (age_ >= life) {
    GiveToPool(GetSceneObject());
    return;
  }
  const float t = age_ / life;
  // In within the first tenth of its life, then away.
  const float scale = t < 0.1f ? t / 0.1f : 1.0f - (t - 0.1f) / 0.9f * 0.8f;
  platform::Transform& transform = GetTransform();
  transform.SetLocalScale({scale, scale, 1.0f});
  transform.SetLocalRotationZ(transform.LocalRotationZ() + spin * dt);
  const platform::Vector3 p = transform.LocalPosition();
  transform.SetLocalPosition({p.x + drift.x * dt, p.y + drift.y * dt, p.z});
  if (auto* image = GetSceneObject()->GetComponent<platform::Image>()) {
    // The fade starts slowly: alpha is still 0.75 at half the life, then drops to 0.
    image->SetColor(image->GetColor().WithAlpha(std::clamp(1.0f - t * t, 0.0f, 1.0f)));
  }
}

}  // namespace Quenfold
