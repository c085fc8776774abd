/*
 * Reads the JSON text of a 3D card figure, or of the card texture's named rectangles, into plain
 * structs, and makes quad meshes and mesh names for the cards. Both readers work alike: they parse
 * the text, pass each field through a small checker that throws KingsContentError with the field's
 * path, and append an entry once its fields have passed. A caller thus gets a complete object or
 * an exception. The names made from suit and value are keys into the rectangle list, and
 * MissingMeshNames tests a builder against them.
 */
#include "board_view/card_animations/card_3d_assets.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "classic_board/card_debug.h"

namespace Quenfold::CardAnimations {

namespace {

using nlohmann::json;

using RAVazuruzud::CardDebug;

// Being noreturn, it lets the checkers below carry on as if the test had passed; Field, for
// instance, dereferences its iterator right after the check.
[[noreturn]] void Damage(const std::string& path, const std::string& what) { throw KingsContentError(path + ": " + what); }

json Parse(std::string_view text) {
  // The last argument turns the parser's own exceptions off, so broken text comes back as a
  // discarded value and is reported in the same form as other damage.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) Damage("$", "not JSON");
  if (!root.is_object()) Damage("$", "not an object");
  return root;
}

const json& Field(const json& object, const char* name, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) Damage(path + "." + name, "missing");
  return *it;
}

float Number(const json& value, const std::string& path) {
  if (!value.is_number()) Damage(path, "not a number");
  // Read and bounded as a double, so that a value too big for a float is refused before the
  // narrowing cast.
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e6) Damage(path, "out of range");
  return static_cast<float>(d);
}

int Whole(const json& value, const std::string& path, int low, int high) {
  // A number written 2.0 is refused too, since the JSON library holds it as a float. The range is
  // tested in 64 bits, before the cast to int could cut a large value down to one that fits.
  if (!value.is_number_integer()) Damage(path, "not a whole number");
  const auto n = value.get<std::int64_t>();
  if (n < low || n > high) Damage(path, "out of range");
  return static_cast<int>(n);
}

platform::Vector3 Vector(const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 3) Damage(path, "not three numbers");
  return {Number(value[0], path + "[0]"), Number(value[1], path + "[1]"), Number(value[2], path + "[2]")};
}

std::string Text(const json& value, const std::string& path) {
  if (!value.is_string()) Damage(path, "not a text");
  std::string s = value.get<std::string>();
  if (s.empty()) Damage(path, "empty");
  return s;
}

}  // namespace

const char* CardValueName(CardValue value) {
  static const char* const kNames[] = {"ACE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN",
                                       "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING"};
  const auto i = static_cast<int>(value);
  // CardData keeps its value as a bare int, so an index outside 0 to 12 can arrive here and gives
  // "?" instead of a read past the table.
  return i >= 0 && i < 13 ? kNames[i] : "?";
}

std::string CardData::ToString() const {
  return std::string("[CardData] ") + RAVazuruzud::CardSuitName(GetCardSuit()) + " " + CardValueName(GetCardValue());
}

// The pointer leads into this figure's own list, so it holds while the figure lives and its list
// is not changed.
const CardData* Card3DAnimationObject::GetCardData(CardSuit suit, CardValue value) const {
  for (const CardData& d : cards) {
    if (d.GetCardSuit() == suit && d.GetCardValue() == value) return &d;
  }
  return nullptr;
}

std::vector<std::pair<std::string, std::array<float, 4>>> Card3DMeshBuilder::meshData() const {
  std::vector<std::pair<std::string, std::array<float, 4>>> out;
  for (const Card3DMeshData& d : meshDataRaw) {
    for (const auto& [name, values] : out) {
      // AddData takes names unchecked, so a repeat among entries added by hand shows up here. A
      // list from ReadCard3DMeshBuilder has had its repeats refused already.
      if (name == d.name) throw std::invalid_argument("An item with the same key has already been added. Key: " + d.name);
    }
    out.emplace_back(d.name, d.values);
  }
  return out;
}

platform::Mesh Card3DMeshBuilder::GenerateQuadMesh(const std::string& meshName, platform::Vector2 bottomLeft,
                                                   float width, float height) {
  platform::Mesh mesh;
  mesh.name = meshName;
  // The quad is one unit high and as wide as the rectangle's aspect: width 0.2 and height 0.4 give
  // a = 0.5, so x runs from -0.25 to 0.25. A zero height gives a quad without width instead of a
  // division by zero.
  const float a = height != 0.0f ? width / height : 0.0f;
  const float u = bottomLeft.x;
  const float v = bottomLeft.y;
  // The corners go top left, top right, bottom left, bottom right. The uv list must keep the same
  // order, and both triangles wind the same way, so that they face the same side.
  mesh.vertices = {{-a / 2, 0.5f, 0.0f}, {a / 2, 0.5f, 0.0f}, {-a / 2, -0.5f, 0.0f}, {a / 2, -0.5f, 0.0f}};
  mesh.uv = {{u, v + height}, {u + width, v + height}, {u, v}, {u + width, v}};
  mesh.triangles = {0, 1, 2, 1, 3, 2};
  return mesh;
}

std::string Card3DMeshBuilder::GetMeshNameForCard(CardSuit suit, CardValue value) {
  std::string name = CardDebug::CardSuitVerbose(suit);
  // The unsigned char parameter matters: tolower and toupper are undefined for negative values,
  // which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Jack, queen and king get a name of their own; the other ten values share the bare suit name.
  if (value == CardValue::JACK || value == CardValue::QUEEN || value == CardValue::KING) {
    std::string suffix = CardDebug::CardValueText(value);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    name += suffix;
  }
  return name;
}

std::string Card3DMeshBuilder::GetMeshNameForCardExceptKing(CardSuit suit, CardValue value) {
  std::string name = CardDebug::CardSuitVerbose(suit);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The value text goes on as CardValueText gives it, without the upper-casing done in
  // GetMeshNameForCard.
  if (value == CardValue::KING) name += CardDebug::CardValueText(value);
  return name;
}

std::array<float, 4> Card3DMeshBuilder::GetMeshData(std::string_view name) const {
  for (const Card3DMeshData& d : meshDataRaw) {
    if (d.name == name) return d.values;
  }
  // Four zeros mean that the name is unknown. The reader refuses rectangles without width or
  // height, so a builder it made holds no such entry.
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

Card3DAnimationObject ReadCard3DAnimationObject(std::string_view text) {
  const json root = Parse(text);
  Card3DAnimationObject figure;
  figure.name = Text(Field(root, "name", "$"), "$.name");
  const json& cards = Field(root, "cards", "$");
  if (!cards.is_array()) Damage("$.cards", "not a list");
  if (cards.size() > 52) Damage("$.cards", "more than 52 cards");
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string path = "$.cards[" + std::to_string(i) + "]";
    const json& c = cards[i];
    if (!c.is_object()) Damage(path, "not an object");
    CardData d;
    d.position = Vector(Field(c, "position", path), path + ".position");
    d.rotation = Vector(Field(c, "rotation", path), path + ".rotation");
    d.scale = Vector(Field(c, "scale", path), path + ".scale");
    const json& back = Field(c, "backFace", path);
    if (!back.is_boolean()) Damage(path + ".backFace", "not true or false");
    d.backFace = back.get<bool>();
    d.suit = Whole(Field(c, "suit", path), path + ".suit", 0, 3);
    d.value = Whole(Field(c, "value", path), path + ".value", 0, 12);
    // GetCardData returns the first match, so a second entry for a card could not be reached. Suit
    // and value have passed their range checks by now, which lets ToString name the card.
    if (!seen.insert({d.suit, d.value}).second) Damage(path, "repeated card " + d.ToString());
    figure.cards.push_back(d);
  }
  return figure;
}

Card3DMeshBuilder ReadCard3DMeshBuilder(std::string_view text) {
  const json root = Parse(text);
  Card3DMeshBuilder builder;
  builder.cardScale = Vector(Field(root, "cardScale", "$"), "$.cardScale");
  builder.cardNumberRelativeSize = Vector(Field(root, "cardNumberRelativeSize", "$"), "$.cardNumberRelativeSize");
  const json& list = Field(root, "meshDataRaw", "$");
  if (!list.is_array()) Damage("$.meshDataRaw", "not a list");
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "$.meshDataRaw[" + std::to_string(i) + "]";
    const json& e = list[i];
    if (!e.is_object()) Damage(path, "not an object");
    Card3DMeshBuilder::Card3DMeshData d;
    d.name = Text(Field(e, "name", path), path + ".name");
    if (!names.insert(d.name).second) Damage(path + ".name", "repeated name " + d.name);
    const json& values = Field(e, "values", path);
    if (!values.is_array() || values.size() != 4) Damage(path + ".values", "not four numbers");
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string at = path + ".values[" + std::to_string(k) + "]";
      // The four values are u, v, width and height, in that order.
      d.values[k] = Number(values[k], at);
      if (d.values[k] < 0.0f || d.values[k] > 1.0f) Damage(at, "outside the texture");
    }
    if (d.values[2] <= 0.0f || d.values[3] <= 0.0f) Damage(path + ".values", "an empty rectangle");
    // The far edges must stay on the texture too: u 0.75 with width 0.25 ends at 1 and passes, u
    // 0.8 with width 0.25 ends at 1.05 and is refused. The extra 0.0001 absorbs float rounding in
    // the sum.
    if (d.values[0] + d.values[2] > 1.0001f || d.values[1] + d.values[3] > 1.0001f) Damage(path + ".values", "outside the texture");
    builder.meshDataRaw.push_back(std::move(d));
  }
  return builder;
}

std::vector<std::string> MissingMeshNames(const Card3DMeshBuilder& builder) {
  std::vector<std::string> wanted{"backcover"};
  for (CardSuit suit : RAVazuruzud::kCardSuits) {
    // The ace stands in for all values without a picture, since they yield the same bare suit
    // name. With four suits the list comes to 1 + 4 * 4 + 13 = 30 names.
    wanted.push_back(Card3DMeshBuilder::GetMeshNameForCard(suit, CardValue::ACE));
    for (CardValue v : {CardValue::JACK, CardValue::QUEEN, CardValue::KING}) {
      wanted.push_back(Card3DMeshBuilder::GetMeshNameForCard(suit, v));
    }
  }
  for (int v = 0; v < 13; ++v) wanted.push_back(CardDebug::CardValueText(static_cast<CardValue>(v)));
  std::vector<std::string> missing;
  for (const std::string& name : wanted) {
    const bool found = std::any_of(builder.meshDataRaw.begin(), builder.meshDataRaw.end(),
                                   [&](const Card3DMeshBuilder::Card3DMeshData& d) { return d.name == name; });
    if (!found) missing.push_back(name);
  }
  return missing;
}

}  // namespace Quenfold::CardAnimations
