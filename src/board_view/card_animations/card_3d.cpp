/*
 * Builds the object tree of a 3D card and swaps the meshes shown on it. Build() makes quads that
 * have a colour and the shared atlas texture but no mesh yet. The setters then hand in meshes
 * shared between cards, and ClearMeshes() drops them again so that the same tree can serve as
 * another card.
 */
#include "board_view/card_animations/card_3d.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/util/logger.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/system/resources.h"

namespace Quenfold::CardAnimations {

using platform::MeshRenderer;

namespace {

constexpr const char* kAtlasPath = "kings/card_atlas.png";
constexpr platform::Color kRed = platform::Color::FromBytes(198, 26, 38);
constexpr platform::Color kBlack = platform::Color::FromBytes(26, 26, 34);

// A missing object or renderer is passed over silently, so the setters also work on a partly built
// card. A null mesh empties the renderer.
void SetMesh(platform::SceneObject* object, std::shared_ptr<const platform::Mesh> mesh) {
  if (object == nullptr) return;
  if (auto* r = object->GetComponent<platform::MeshRenderer>()) r->mesh = std::move(mesh);
}

platform::SceneObject* Quad(const char* name, platform::SceneObject* parent, platform::Color color) {
  platform::SceneObject* o = platform::SceneObject::Create(name, parent);
  auto* r = o->AddComponent<platform::MeshRenderer>();
  r->texture = Card3D::AtlasTexture();
  r->color = color;
  return o;
}

}  // namespace

void Card3D::SetFront(std::shared_ptr<const platform::Mesh> mesh) { SetMesh(front.Get(), std::move(mesh)); }

void Card3D::SetBack(std::shared_ptr<const platform::Mesh> mesh) { SetMesh(back.Get(), std::move(mesh)); }

void Card3D::ApplyNumberMesh(std::shared_ptr<const platform::Mesh> mesh) {
  // The suit must be set before this call, since it picks the quad. For a heart, NumberRed gets
  // the mesh and NumberBlack is switched off. The chosen quad is not switched on here: that relies
  // on ClearMeshes() having run since the card last had the other colour.
  const bool red = suit == CardSuit::DIAMOND || suit == CardSuit::HEART;
  platform::SceneObject* shown = red ? numberValueRed.Get() : numberValueBlack.Get();
  platform::SceneObject* hidden = red ? numberValueBlack.Get() : numberValueRed.Get();
  if (hidden != nullptr) hidden->SetActive(false);
  SetMesh(shown, std::move(mesh));
}

void Card3D::ClearMeshes() {
  // Dropping these references lets a mesh be freed once its other holders let go too.
  for (platform::SceneObject* o : {front.Get(), back.Get(), numberValueRed.Get(), numberValueBlack.Get()}) SetMesh(o, nullptr);
  // The next card of the pool may be of the other colour.
  if (numberValueRed.Get() != nullptr) numberValueRed->SetActive(true);
  if (numberValueBlack.Get() != nullptr) numberValueBlack->SetActive(true);
}

std::shared_ptr<const platform::Texture> Card3D::AtlasTexture() {
  // Runs on the first call only. A failed load is kept as well: later calls return the same null
  // texture without a new attempt or a second log line.
  static std::shared_ptr<const platform::Texture> texture = [] {
    std::shared_ptr<const platform::Texture> made;
    const auto path = platform::Resources::Locate(kAtlasPath);
    std::string error;
    std::optional<platform::PixelBuffer> pixels;
    // If the file was not located, no load is tried and error stays empty, so the message below
    // ends without a reason.
    if (path) pixels = platform::LoadPng(*path, &error);
    if (pixels) {
      made = platform::Texture::Create(std::move(*pixels));
    } else {
      Logger::Error(std::string("The card atlas ") + kAtlasPath + " cannot be read" + (error.empty() ? "" : ": " + error));
    }
    return made;
  }();
  return texture;
}

platform::SceneObject* Card3D::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::SceneObject::Create("3DCard", parent);
  auto* card = root->AddComponent<Card3D>();
  root->AddComponent<Card3DSelectionBase>();
  card->front = Quad("Front", root, platform::Color::White());
  platform::SceneObject* backObject = Quad("Back", root, platform::Color::White());
  // Turned half about y: it faces the camera once the card shows its back.
  backObject->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  card->back = backObject;
  // This parent has no renderer of its own. It gives both colour quads one common offset and one
  // scale, so resizing the number means scaling this object alone.
  platform::SceneObject* number = platform::SceneObject::Create("Number", root);
  // Over the face's top-left corner, a hair in front of it.
  number->GetTransform().SetLocalPosition({-0.23f, 0.37f, -0.001f});
  card->numberValue = number;
  card->numberValueRed = Quad("NumberRed", number, kRed);
  card->numberValueBlack = Quad("NumberBlack", number, kBlack);
  // The card's quads sort as one, in the order made: the number over the face.
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) r->depthOrigin = root;
  return root;
}

}  // namespace Quenfold::CardAnimations
