#pragma once

namespace Quenfold {

// The board's object templates: the card views ("Card/Card" and the event cards with their faces),
// the pile view ("Pile/Pile"), the board with its pile slots ("PlayerBoard/SolitaireBoard") and the
// event decks' holders. Registered at start-up; tests
// that reset the registry register them again.
void RegisterBoardViewTemplates();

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
  // Centre of column i from the board's left edge.
  static constexpr float ColumnCentre(int i) { return kSideMargin + kCardWidth / 2.0f + kColumnPitch * i; }
};

inline constexpr const char* kBoardTemplate = "PlayerBoard/SolitaireBoard";
// The same board with the view of a board that holds event cards, its layers filled in.
inline constexpr const char* kEventsBoardTemplate = "PlayerBoard/EventsSolitaireBoard";
// The holders of the event decks, placed on the board by the round driver.
inline constexpr const char* kLightDeckTemplate = "PlayerBoard/LightDeckPile";
inline constexpr const char* kTreasureHuntDeckTemplate = "PlayerBoard/TreasureHuntDeckPile";

}  // namespace Quenfold
