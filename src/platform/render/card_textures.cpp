/*
 * Keeps painted card pictures in one shared cache and drops the longest unused when they outgrow
 * the budget. A list holds the pictures in order of use, and a map sorted by key points into its
 * nodes, so both must change together with the byte count. A lookup clamps the size and searches
 * the map; a hit moves to the front of the list, a miss is painted, entered and trimmed. Nothing
 * here takes a lock, so calls must not overlap.
 */
#include "platform/render/card_textures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <map>

#include "platform/render/card_art.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

struct Entry {
  std::uint64_t key;
  std::shared_ptr<const Texture> texture;
};

// Keys sort by card, then width, then height, so one card's sizes sit together.
std::uint64_t CardKey(int suit, int rank) {
  // The back is 0 whatever the suit, faces are 1 to 52: suit 2, rank 12 gives 1 + 26 + 11 = 38.
  const int card = rank <= 0 ? 0 : 1 + std::clamp(suit, 0, 3) * 13 + std::clamp(rank, 1, 13) - 1;
  return static_cast<std::uint64_t>(card) << 32;
}

std::uint64_t Key(int suit, int rank, int width, int height) {
  // Side keeps both sizes at 2048 or less, so each fits its 16 bits and cannot spill into the next
  // field.
  return CardKey(suit, rank) | static_cast<std::uint64_t>(width) << 16 | static_cast<std::uint64_t>(height);
}

std::size_t Cost(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

struct Cache {
  std::list<Entry> used;  // most recently drawn first
  std::map<std::uint64_t, std::list<Entry>::iterator> byKey;
  std::size_t bytes = 0;
  std::size_t budget = CardTextures::kDefaultBudgetBytes;

  const std::shared_ptr<const Texture>& Touch(std::list<Entry>::iterator it) {
    // splice relinks the node without copying it, so the iterators in byKey stay valid.
    used.splice(used.begin(), used, it);
    return it->texture;
  }

  void Trim() {
    // The picture just asked for stays, even alone over the budget.
    while (bytes > budget && used.size() > 1) {
      const Entry& last = used.back();
      bytes -= Cost(last.texture->Width(), last.texture->Height());
      // The map entry goes first: last lives in the list node, and its key is gone after pop_back.
      byKey.erase(last.key);
      used.pop_back();
    }
  }

  const std::shared_ptr<const Texture>& Paint(int suit, int rank, int width, int height) {
    const bool back = rank <= 0;
    auto texture = Texture::CreatePainted(width, height, [suit, rank, back](PixelBuffer& pixels) {
      if (back) {
        PaintCardBack(pixels);
      } else {
        PaintCardFace(pixels, suit, rank);
      }
    });
    const std::uint64_t key = Key(suit, rank, width, height);
    used.push_front({key, std::move(texture)});
    byKey[key] = used.begin();
    bytes += Cost(width, height);
    Trim();
    return used.front().texture;
  }
};

Cache& Instance() {
  static Cache cache;
  return cache;
}

int Side(int v) { return std::clamp(v, 1, CardTextures::kMaxSide); }

}  // namespace

std::shared_ptr<const Texture> CardTextures::Exact(int suit, int rank, int width, int height) {
  width = Side(width);
  height = Side(height);
  Cache& cache = Instance();
  if (auto it = cache.byKey.find(Key(suit, rank, width, height)); it != cache.byKey.end()) {
    return cache.Touch(it->second);
  }
  return cache.Paint(suit, rank, width, height);
}

std::shared_ptr<const Texture> CardTextures::Nearest(int suit, int rank, int width, int height) {
  width = Side(width);
  height = Side(height);
  Cache& cache = Instance();
  const std::uint64_t card = CardKey(suit, rank);
  auto best = cache.byKey.end();
  int bestDistance = 0;
  // The low 32 bits of card are zero, so lower_bound finds its narrowest kept size. Wanting 100 x
  // 140, a kept 90 x 126 is 24 away and 120 x 168 is 48; a tie keeps the earlier key.
  for (auto it = cache.byKey.lower_bound(card); it != cache.byKey.end() && (it->first >> 32) == (card >> 32); ++it) {
    const Texture& t = *it->second->texture;
    const int distance = std::abs(t.Width() - width) + std::abs(t.Height() - height);
    if (best == cache.byKey.end() || distance < bestDistance) {
      best = it;
      bestDistance = distance;
    }
  }
  if (best != cache.byKey.end()) return cache.Touch(best->second);
  return cache.Paint(suit, rank, width, height);
}

std::size_t CardTextures::Count() { return Instance().used.size(); }
std::size_t CardTextures::Bytes() { return Instance().bytes; }

void CardTextures::SetBudget(std::size_t bytes) {
  // A lower budget takes effect at once, though one picture may stay above it.
  Instance().budget = bytes;
  Instance().Trim();
}

void CardTextures::ResetForTests() {
  Cache& cache = Instance();
  cache.used.clear();
  cache.byKey.clear();
  cache.bytes = 0;
  cache.budget = kDefaultBudgetBytes;
}

}  // namespace platform
