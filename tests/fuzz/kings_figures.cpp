// A four-kings content file from any text, read as a 3D figure, as the card atlas's rectangles and
// as the 2D path templates: each reads into a well-formed value, or is refused as damage named by
// the path of the bad field; nothing else.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/path_template.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Quenfold::CardAnimations;

template <class Read>
void Refused(Read read) {
  try {
    read();
  } catch (const KingsContentError& e) {
    QuenfoldFuzz::Check(std::string(e.what()).rfind("$", 0) == 0, "damage is named by its path");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  const std::string_view text = QuenfoldFuzz::Text(data, size);
  Refused([&] {
    const Card3DAnimationObject figure = ReadCard3DAnimationObject(text);
    QuenfoldFuzz::Check(figure.cards.size() <= 52, "at most one entry a card");
    std::set<std::pair<int, int>> seen;
    for (const CardData& c : figure.cards) {
      QuenfoldFuzz::Check(c.suit >= 0 && c.suit <= 3 && c.value >= 0 && c.value <= 12, "cards in range");
      QuenfoldFuzz::Check(seen.insert({c.suit, c.value}).second, "no card twice");
      QuenfoldFuzz::Check(figure.GetCardData(c.GetCardSuit(), c.GetCardValue()) != nullptr, "every entry is found");
    }
  });
  Refused([&] {
    const Card3DMeshBuilder builder = ReadCard3DMeshBuilder(text);
    // A builder that reads makes its meshes without raising.
    for (const auto& [name, v] : builder.meshData()) {
      const platform::Mesh mesh = Card3DMeshBuilder::GenerateQuadMesh(name, {v[0], v[1]}, v[2], v[3]);
      QuenfoldFuzz::Check(mesh.vertices.size() == 4 && mesh.triangles.size() == 6, "a quad");
    }
  });
  Refused([&] {
    for (const PathTemplateData& t : ReadPathTemplates(text)) {
      QuenfoldFuzz::Check(t.waypoints.size() >= 2 && t.cardCount >= 0 && t.cardCount <= 52, "a usable template");
    }
  });
  return 0;
}
