#pragma once

#include <string>

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The board's object templates: the card views ("Card/Card", the debug board's "Card/DebugCard"
// and the event cards with their faces), the star trail of a magic move ("Card/CardStarTrail"), the
// pile view ("Pile/Pile"), the board with its pile slots ("PlayerBoard/SolitaireBoard") and the
// event decks' holders. Registered at start-up; tests that reset the registry register them again.
void RegisterBoardViewTemplates();

// The templates of feature "PlayerBoard" that a game screen attaches into its slots: the board
// view and the pile holders, each fitting the slot named below (a full-width band of the screen,
// in which the holder puts its pile slots at their columns).
struct PlayerBoardTemplates {
  static constexpr const char* kFeatureSlug = "PlayerBoard";
  static constexpr const char* kSkin = "default";
  static constexpr const char* kEventsBoard = "EventsSolitaireBoard";
  static constexpr const char* kDebugBoard = "DebugSolitaireBoard";
  // A computer opponent's board: its view and its four foundations, drawn at half size.
  static constexpr const char* kOpponentBoard = "SolitaireBoardOpponent";
  static constexpr const char* kFoundation = "PlayerFoundation";
  static constexpr const char* kTableau = "GameboardPiles";
  static constexpr const char* kDiscard = "PlayerDiscard";
  static constexpr const char* kDraw = "PlayerDraw";
  static constexpr const char* kLightDeck = "LightDeckPile";
  static constexpr const char* kHuntDeck = "TreasureHuntDeckPile";
  static constexpr const char* kFoundationSlot = "slot_foundation_user";
  static constexpr const char* kOpponentFoundationSlot = "slot_foundation_opponent";
  static constexpr const char* kTableauSlot = "slot_tableau";
  static constexpr const char* kDiscardSlot = "slot_discard_user";
  static constexpr const char* kDrawSlot = "slot_draw_user";
  static constexpr const char* kLightDeckSlot = "slot_light_deck";
  static constexpr const char* kHuntDeckSlot = "treasure_hunt_deck";
};
// In the bundle given (the build's at start-up; tests that reset it register them again).
void RegisterPlayerBoardTemplates(RuntimeFeatureBundle& bundle);

// The board's measures in canvas units, for a canvas of 1080 by 1920.
struct BoardLayout {
  static constexpr float kCardWidth = 140.0f;
  static constexpr float kCardHeight = 196.0f;
  static constexpr float kColumnPitch = 150.0f;
  static constexpr float kSideMargin = 20.0f;
  static constexpr float kTopRowTop = 150.0f;  // room for the top bar
  static constexpr float kTableauTop = kTopRowTop + kCardHeight + 44.0f;
  static constexpr float kBottomRoom = 180.0f;  // room for the board buttons
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  // The least room the tableau keeps when the board grows on a wide screen: four cards high.
  static constexpr float kMinTableauRoom = 4.0f * kCardHeight;
  static constexpr float kMinBoardHeight = kTableauTop + kMinTableauRoom + kBottomRoom;
  // Centre of column i from the board's left edge.
  static constexpr float ColumnCentre(int i) { return kSideMargin + kCardWidth / 2.0f + kColumnPitch * i; }
  // A full-width band `top` units below the parent's top, `height` tall (the rows of a board).
  static platform::SceneObject* Band(const std::string& name, platform::SceneObject* parent, float top, float height);
};

inline constexpr const char* kBoardTemplate = "PlayerBoard/SolitaireBoard";
// The same board with the view of a board that holds event cards, its layers filled in.
inline constexpr const char* kEventsBoardTemplate = "PlayerBoard/EventsSolitaireBoard";
// The holders of the event decks, placed on the board by the round driver.
inline constexpr const char* kLightDeckTemplate = "PlayerBoard/LightDeckPile";
inline constexpr const char* kTreasureHuntDeckTemplate = "PlayerBoard/TreasureHuntDeckPile";

}  // namespace Quenfold
