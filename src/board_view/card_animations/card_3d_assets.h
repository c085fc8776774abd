#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classic_board/card_enums.h"
#include "platform/maths/vector.h"
#include "platform/render/mesh.h"

namespace Quenfold::CardAnimations {

using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

// Damage in a content file, named by the path of the bad field ("cards[3].suit: ...").
class KingsContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The enum name of a value ("KING"), as cards are named after it.
const char* CardValueName(CardValue value);

// Where one card of a 3D figure stands under the figure's container.
struct CardData {
  CardData() = default;
  CardData(platform::Vector3 position, platform::Vector3 rotation, platform::Vector3 scale, bool backFace)
      : position(position), rotation(rotation), scale(scale), backFace(backFace) {}
  CardData(platform::Vector3 position, platform::Vector3 rotation, platform::Vector3 scale, int suit, int value)
      : position(position), rotation(rotation), scale(scale), suit(suit), value(value) {}

  platform::Vector3 position{};
  platform::Vector3 rotation{};
  platform::Vector3 scale{1.0f, 1.0f, 1.0f};
  bool backFace = false;
  int suit = 0;
  int value = 0;

  platform::Vector3 GetPosition() const { return position; }
  platform::Vector3 GetRotation() const { return rotation; }
  platform::Vector3 GetScale() const { return scale; }
  bool IsBackFace() const { return backFace; }
  CardSuit GetCardSuit() const { return static_cast<CardSuit>(suit); }
  CardValue GetCardValue() const { return static_cast<CardValue>(value); }
  std::string ToString() const;
};

// One 3D figure: the pose of each card.
struct Card3DAnimationObject {
  std::string name;
  std::vector<CardData> cards;

  // The first entry of that card, or none.
  const CardData* GetCardData(CardSuit suit, CardValue value) const;
};

// Named rectangles of the card texture, (u, v) their bottom-left corner, and the quads made of them.
class Card3DMeshBuilder {
 public:
  struct Card3DMeshData {
    std::string name;
    std::array<float, 4> values{};
  };

  platform::Vector3 cardScale{1.0f, 1.0f, 1.0f};
  platform::Vector3 cardNumberRelativeSize{1.0f, 1.0f, 1.0f};
  std::vector<Card3DMeshData> meshDataRaw;

  // Name to rectangle in list order; a repeated name raises.
  std::vector<std::pair<std::string, std::array<float, 4>>> meshData() const;
  static platform::Mesh GenerateQuadMesh(const std::string& meshName, platform::Vector2 bottomLeft, float width,
                                         float height);
  static std::string GetMeshNameForCard(CardSuit suit, CardValue value);
  static std::string GetMeshNameForCardExceptKing(CardSuit suit, CardValue value);
  void ClearData() { meshDataRaw.clear(); }
  void AddData(std::string name, std::array<float, 4> values) { meshDataRaw.push_back({std::move(name), values}); }
  std::array<float, 4> GetMeshData(std::string_view name) const;
};

// The strict readers of the content files; each raises KingsContentError on damage.
Card3DAnimationObject ReadCard3DAnimationObject(std::string_view json);
Card3DMeshBuilder ReadCard3DMeshBuilder(std::string_view json);
// Every name 4.165's players look up, missing ones listed (empty when the builder is complete).
std::vector<std::string> MissingMeshNames(const Card3DMeshBuilder& builder);

}  // namespace Quenfold::CardAnimations
