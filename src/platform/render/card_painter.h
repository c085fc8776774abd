#pragma once

#include <memory>
#include <string_view>

#include "platform/maths/affine.h"
#include "platform/maths/color.h"
#include "platform/maths/rect.h"

namespace platform {

class Renderer;
class Texture;

// Playing cards drawn by code until art exists: a white face with the rank and suit in two corners
// and a large pip, or a blue back. `local` is the card's rectangle in a space where y grows
// upwards and `localToScreen` carries it to the screen, so cards may be turned and scaled. Every
// colour is multiplied by `tint`. Suits: Spade 0, Diamond 1, Heart 2, Club 3; ranks 1 to 13.
void DrawCardFace(Renderer& renderer, const Affine2& localToScreen, const Rect& local, int suit, int rank,
                  Color tint = Color::White());
void DrawCardBack(Renderer& renderer, const Affine2& localToScreen, const Rect& local,
                  Color tint = Color::White());

// A card drawn once into a texture of width x height pixels (rank 0: the back), for drawing it as
// a free quad (a card turned in depth) with Renderer::DrawTriangles. Null when SDL cannot draw
// off screen.
std::shared_ptr<const Texture> RenderCardToTexture(int suit, int rank, int width, int height);

std::string_view CardRankText(int rank);    // "A", "2" ... "10", "J", "Q", "K"; "?" out of range
std::string_view CardSuitSymbol(int suit);  // the suit's symbol in UTF-8
bool IsRedSuit(int suit);
Color CardSuitColor(int suit);

}  // namespace platform
