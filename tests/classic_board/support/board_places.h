#pragma once

#include <functional>
#include <string>

#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "round/solitaire_channel.h"

namespace qftest {

// The places a classic board's view finds its piles in, as the game screen's slots give them: the
// four foundations, seven tableau columns, the deck's draw and discard, and the moving layer.
// `shape` sizes or places each pile's place by its column (0–6) and row (0 the top row, 1 the tableau).
// A board that is not the user's is told of its foundations and moving layer only.
struct BoardPlaces {
  using Shape = std::function<void(platform::RectTransform&, int column, int row)>;

  static BoardPlaces Build(platform::SceneObject* board, Quenfold::IEventBus& bus, const Shape& shape = {},
                           bool usersBoard = true) {
    auto place = [&](const std::string& name, platform::SceneObject* parent, int column, int row) {
      platform::SceneObject* made = platform::CreateUiObject(name, parent);
      if (shape) shape(*platform::RectTransform::Of(made), column, row);
    };
    BoardPlaces places;
    places.foundations = platform::CreateUiObject("Foundations", board);
    const char* homes[] = {"Pile_spade", "Pile_diamond", "Pile_heart", "Pile_club"};
    for (int i = 0; i < 4; ++i) place(homes[i], places.foundations, i, 0);
    places.tableau = platform::CreateUiObject("Tableau", board);
    for (int i = 0; i < 7; ++i) place("Pile" + std::to_string(i), places.tableau, i, 1);
    places.deck = platform::CreateUiObject("Deck", board);
    place("Draw", places.deck, 6, 0);
    place("Discard", places.deck, 5, 0);

    Quenfold::SolitaireChannel::AttachedFoundation foundations;
    foundations.view = places.foundations;
    bus.Publish(foundations);
    if (usersBoard) {
      Quenfold::SolitaireChannel::AttachedTableau tableau;
      tableau.view = places.tableau;
      bus.Publish(tableau);
      Quenfold::SolitaireChannel::AttachedDrawAndDiscard deck;
      deck.view = places.deck;
      bus.Publish(deck);
    }
    Quenfold::SolitaireChannel::AttachedMovingLayer moving;
    places.moving = moving.view = platform::CreateUiObject("Moving", board);
    bus.Publish(moving);
    return places;
  }

  platform::SceneObject* foundations = nullptr;
  platform::SceneObject* tableau = nullptr;
  platform::SceneObject* deck = nullptr;
  platform::SceneObject* moving = nullptr;
};

}  // namespace qftest
