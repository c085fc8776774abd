#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

// What a deck needs of its item type: the suits and values in enum order and a maker. The card
// type of a board specialises it.
template <class T>
struct DeckTraits;

// An ordered 52-card deck, value-major: every suit of the Ace, then of the Two, up to the King.
template <class T>
class Deck : public QFModel {
 public:
  void Init() {
    deckItems.emplace();
    for (auto value : DeckTraits<T>::Values()) {
      for (auto suit : DeckTraits<T>::Suits()) deckItems->push_back(DeckTraits<T>::Make(suit, value));
    }
  }

  const std::vector<T>& GetItems() const { return Items(); }
  void SetItems(std::vector<T> items) { deckItems = std::move(items); }
  int GetItemsCount() const { return static_cast<int>(Items().size()); }

  // Takes the first item; none when the deck is empty.
  std::optional<T> ExtractItem() {
    if (!deckItems || deckItems->empty()) return std::nullopt;
    T item = std::move(deckItems->front());
    deckItems->erase(deckItems->begin());
    return item;
  }

 private:
  const std::vector<T>& Items() const {
    static const std::vector<T> kEmpty;
    return deckItems ? *deckItems : kEmpty;
  }

  std::optional<std::vector<T>> deckItems;  // absent until Init
};

}  // namespace Quenfold
